// trv: the interactive colour-reduction converter. Loads one picture into the source pane,
// reduces its colours into the result pane and saves the result as the editor's files. One
// window record table, one redraw pass over the dirty records and one event loop.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/replace_file.hpp"
#include "converters/imageio/image_readers.hpp"
#include "converters/quant/quant_state.hpp"
#include "converters/trv/trv_texts.hpp"
#include "converters/trv/trv_windows.hpp"
#include "converters/trvcore/conversions.hpp"
#include "converters/trvcore/file_model.hpp"
#include "editor/shell/xlayer/fontset_text.hpp"
#include "editor/shell/xlayer/visual_screen.hpp"

// Draws the converter's screen with Xlib and turns X events into calls on the loading, conversion
// and saving code. Pane pixels go from the picture banks through imagedisplay() into a client-side
// buffer, and screeninit() copies that to the main window. Handlers change shared state, mark
// records and call screeninit(); in a record's state, 1 means its window exists, 2 that it needs
// drawing, 4 that the busy icon is wanted and 8 that it is disabled. main() finds the record under
// an event before calling a handler, while modal() and getsize() run event loops of their own.
// ginit() must come before drawing.
WinRec winrec[kRecords];
Display* dpy;
// winshot is the record hit by the current event and winshod the one hit by the previous motion;
// 116 means none, one past the last file row, 61 + 54. MOUSEMOVE is the highlighted menu entry or
// -1. subwindowflag is 0 with no menu open, else the title's record minus 13. msgwindowflag is -1
// with no dialog open, else the highest button record minus 39.
int winshot = 116, winshod = 116, MOUSEMOVE = -1, subwindowflag = 0, msgwindowflag = -1;
// buttonsw is the push button being held, or -1. barflg numbers the scroll bar being dragged from
// 1 to 5, with 0 for none. inputmode is 1 while a colour count is typed and 2 for a file name; 3
// and 4 are the same two fields once accepted, waiting for the key to come up.
int buttonsw = -1, barflg = 0, bar_y = 0, bao_y = 0, inputmode = 0;
// Working copies of the options, so that Cancel can drop them without touching the real settings.
int tmpsel = 0, tmpbit2 = 0, tmpmask = 1;
std::string message_target;
// The event main() is handling. The handlers read it directly; the nested loops use a local event,
// so it survives a dialog opened from a handler.
XEvent e;

namespace {

constexpr unsigned long kGrey = 0xCCCCCC;
Visual* visual;
Colormap cmap;
Window root;
int screen_no;
GC gc1, gc2, gc3;
EucFontSet xfs;
XFontStruct* fallback_font;
XImage* xi;
// Backing store of both panes, one 32-bit pixel per element and win_sx per row. Row 0 is window
// row 24, below the title strip. xi points into this memory.
std::vector<uint32_t> bz;
int rshift, gshift, bshift;
// ExposureMask is absent, so exposures are taken from the two top-level windows.
// OwnerGrabButtonMask makes events during a held button go to the window under the pointer, which
// lets a release name the menu entry it happened on.
const long kEventMask = KeyPressMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | OwnerGrabButtonMask;

// Moves the 8-bit parts of 0xRRGGBB to where the visual's masks want them; a negative shift moves
// right. With shifts of 0, 8 and 16 for red, green and blue, 0xDDAA33 becomes 0x33AADD.
unsigned long px(unsigned long rgb) {
    auto put = [](unsigned long v, int s) { return s >= 0 ? v << s : v >> -s; };
    return put((rgb >> 16) & 255, rshift) | put((rgb >> 8) & 255, gshift) | put(rgb & 255, bshift);
}
void setcolor(unsigned long fg, unsigned long bg, GC gc) {
    XSetForeground(dpy, gc, px(fg));
    XSetBackground(dpy, gc, px(bg));
}
// The first n bytes of an EUC-JP text (`name`: a file name, in the user's own encoding).
void printl(int x, int y, int n, const std::string& text, GC gc, Window w, bool name = false) {
    // x and y give the top left of the text cell, and the baseline lies 14 pixels lower. n counts
    // bytes, not characters. The image-string calls also paint the background, so new text covers
    // what stood there.
    const int len = std::min<int>(n, static_cast<int>(text.size()));
    if (len <= 0) return;
    if (!xfs.set)
        XDrawImageString(dpy, w, gc, x, y + 14, text.data(), len);
    else if (name)
        name_draw_image_string(dpy, w, xfs, gc, x, y + 14, text.data(), len);
    else
        euc_draw_image_string(dpy, w, xfs, gc, x, y + 14, text.data(), len);
}
void prints(int x, int y, const std::string& text, GC gc, Window w) { printl(x, y, 1 << 20, text, gc, w); }
// Prints the last n characters of a five-wide, right-aligned number, so n must be 1 to 5. For n =
// 3, 37 gives " 37" and 1234 gives "234".
void dspbcd(int x, int y, int n, int value, GC gc, Window w) {
    char s[16];
    std::snprintf(s, sizeof s, "%5d", value % 100000);
    prints(x, y, s + 5 - n, gc, w);
}
// The same cut on a four-wide hexadecimal number: 0x1A2 with n = 3 prints "1A2".
void dsphex(int x, int y, int n, int value, GC gc, Window w) {
    char s[16];
    std::snprintf(s, sizeof s, "%4X", value & 0xFFFF);
    prints(x, y, s + 4 - n, gc, w);
}

// ---- records -----------------------------------------------------------------------------------
void setrec(int n, int x, int y, int w, int h, int parent, int kind, int tx = 0, int ty = 0, std::string label = "") {
    // The window and state fields are left alone. Callers can therefore lay out a record while its
    // old window still exists and let winbreak() destroy that window afterwards.
    WinRec& r = winrec[n];
    r.x = x, r.y = y, r.width = w, r.height = h, r.parent = parent, r.kind = kind, r.textx = tx, r.texty = ty;
    r.label = std::move(label);
}
// The parent record must already have its window, as its id is used here. Sizes are raised to at
// least 1 because X refuses a window with zero width or height. The window is not mapped; the
// callers do that, mostly through XMapSubwindows().
void registwin(int n) {
    WinRec& r = winrec[n];
    XSetWindowAttributes a{};
    a.background_pixel = px(kGrey);
    a.border_pixel = 0;
    a.colormap = cmap;
    r.window = XCreateWindow(dpy, winrec[r.parent].window, r.x, r.y, std::max(1, r.width), std::max(1, r.height), 0, 24,
                             InputOutput, visual, CWBackPixel | CWBorderPixel | CWColormap, &a);
    XSelectInput(dpy, r.window, kEventMask);
    // A new window starts out needing a drawing. Just the disabled bit is carried over, so a
    // caller can set it beforehand.
    r.state = 3 | (r.state & 8);
}
// Clears the disabled bit too; whoever needs it after a rebuild must save it first. The window
// field keeps its old id, so a record with state 0 must not be matched by that id.
void winbreak(int n) {
    if (winrec[n].state & 1) XDestroyWindow(dpy, winrec[n].window);
    winrec[n].state = 0;
}
// Marking a record whose state is 0 does nothing, so callers can mark whole ranges without
// checking which windows exist.
void dirty(int n) {
    if (winrec[n].state) winrec[n].state |= 2;
}

// ---- drawing -----------------------------------------------------------------------------------
void line(Window w, GC gc, unsigned long c, int x1, int y1, int x2, int y2) {
    XSetForeground(dpy, gc, px(c));
    XDrawLine(dpy, w, gc, x1, y1, x2, y2);
}
void fill(Window w, GC gc, unsigned long c, int x, int y, int wd, int ht) {
    if (wd <= 0 || ht <= 0) return;
    XSetForeground(dpy, gc, px(c));
    XFillRectangle(dpy, w, gc, x, y, wd, ht);
}
void rect(Window w, GC gc, unsigned long c, int x, int y, int wd, int ht) {
    XSetForeground(dpy, gc, px(c));
    XDrawRectangle(dpy, w, gc, x, y, wd, ht);
}
void bevel(Window w, GC gc, int wd, int h, unsigned long hi, unsigned long lo) {
    line(w, gc, hi, 0, 0, wd - 1, 0), line(w, gc, hi, 0, 1, wd - 2, 1);
    line(w, gc, hi, 0, 2, 0, h - 1), line(w, gc, hi, 1, 2, 1, h - 2);
    line(w, gc, lo, wd - 1, 1, wd - 1, h - 1), line(w, gc, lo, wd - 2, 2, wd - 2, h - 1);
    line(w, gc, lo, 2, h - 2, wd - 3, h - 2), line(w, gc, lo, 1, h - 1, wd - 3, h - 1);
}
// Paints the look of one record by kind: 4 is a raised button, 17 the same button pressed, 5 a
// dialog, 8 to 11 arrows up, down, left and right, 12 and 13 an empty and a filled option circle,
// 14 a zoom box, 15 and 16 a vertical and a horizontal scroll bar. Other kinds are plain grey.
void drawwin(int kind, int wd, int h, GC gc, Window w, int n) {
    const WinRec& r = winrec[n];
    switch (kind) {
    case 4:
        fill(w, gc, kGrey, 0, 0, wd, h);
        // XDrawRectangle() covers one pixel more than the size it is given, so wd - 2 ends on
        // column wd - 2 and leaves column wd - 1 for the shadow. Kind 17 moves the outline by one
        // pixel and puts the shadow on the top and left.
        rect(w, gc, 0, 0, 0, wd - 2, h - 2);
        line(w, gc, 0, wd - 1, 1, wd - 1, h - 1), line(w, gc, 0, 1, h - 1, wd - 2, h - 1);
        break;
    case 17:
        fill(w, gc, kGrey, 0, 0, wd, h);
        rect(w, gc, 0, 1, 1, wd - 2, h - 2);
        line(w, gc, 0, 0, 0, 0, h - 2), line(w, gc, 0, 1, 0, wd - 2, 0);
        break;
    case 5:
        fill(w, gc, kGrey, 0, 0, wd, h);
        // a and b are a width and height for outlines and fills, but the second end point for
        // lines.
        for (const FrameStroke& f : green_frame(wd, h)) {
            if (f.kind == FrameStroke::kOutline) rect(w, gc, f.rgb, f.x, f.y, f.a, f.b);
            else if (f.kind == FrameStroke::kFill) fill(w, gc, f.rgb, f.x, f.y, f.a, f.b);
            else line(w, gc, f.rgb, f.x, f.y, f.a, f.b);
        }
        break;
    case 8: case 9: case 10: case 11: {
        fill(w, gc, kGrey, 0, 0, wd, h);
        bevel(w, gc, wd, h, 0xFFFFFF, 0x888888);
        XPoint p[3];
        if (kind == 8) p[0] = {short(wd / 2), 4}, p[1] = {4, short(h - 5)}, p[2] = {short(wd - 5), short(h - 5)};
        if (kind == 9) p[0] = {4, 4}, p[1] = {short(wd / 2), short(h - 5)}, p[2] = {short(wd - 5), 4};
        if (kind == 10) p[0] = {4, short(h / 2)}, p[1] = {short(wd - 5), short(h - 5)}, p[2] = {short(wd - 5), 4};
        if (kind == 11) p[0] = {short(wd - 5), short(h / 2)}, p[1] = {5, 5}, p[2] = {5, short(h - 5)};
        XSetForeground(dpy, gc, px(0x888888));
        XFillPolygon(dpy, w, gc, p, 3, Convex, CoordModeOrigin);
        break;
    }
    case 12: case 13:
        fill(w, gc, kGrey, 0, 0, wd, h);
        XSetForeground(dpy, gc, px(0));
        XDrawArc(dpy, w, gc, 0, 0, 15, 15, 0, 360 * 64);
        if (kind == 13) XFillArc(dpy, w, gc, 2, 2, 11, 11, 0, 360 * 64);
        break;
    case 14:
        fill(w, gc, kGrey, 0, 0, wd, h);
        fill(w, gc, 0x88CC00, 2, 2, wd - 2, h - 2);
        bevel(w, gc, wd, h, 0xCCFF00, 0x448800);
        break;
    case 15: case 16: {
        const bool v = kind == 15;
        // For scroll bars textx and texty hold the thumb's position and length along the bar
        // instead of a text position. A length under 4 is drawn as 4; the core below then has
        // height 0, which fill() skips.
        const int t = r.textx, len = std::max(r.texty, 4);
        const int along = v ? h : wd, across = v ? wd : h;
        // The thumb is described once, for a vertical bar. For a horizontal one these two helpers
        // swap the coordinates, and the sizes with them.
        auto R = [&](unsigned long c, int a, int b, int aw, int bh) {  // (across, along) to (x, y)
            if (v) fill(w, gc, c, a, b, aw, bh); else fill(w, gc, c, b, a, bh, aw);
        };
        auto L = [&](unsigned long c, int a1, int b1, int a2, int b2) {
            if (v) line(w, gc, c, a1, b1, a2, b2); else line(w, gc, c, b1, a1, b2, a2);
        };
        // The trough is cleared before and after the thumb but not beneath it, so the strokes that
        // follow have to cover the thumb's whole area. The last two lines clear its outermost
        // columns for that reason.
        R(kGrey, 0, 0, across, t);
        R(kGrey, 0, t + len, across, along - t - len);
        if (v) rect(w, gc, 0, 1, t, across - 3, len - 1); else rect(w, gc, 0, t, 1, len - 1, across - 3);
        R(0xBBBBBB, 4, t + 3, across - 6, len - 4);
        L(0xEEEEEE, 2, t + 1, across - 3, t + 1), L(0xEEEEEE, 2, t + 2, across - 4, t + 2);
        L(0xEEEEEE, 2, t + 3, 2, t + len - 2), L(0xEEEEEE, 3, t + 3, 3, t + len - 3);
        L(0x777777, across - 3, t + 2, across - 3, t + len - 2), L(0x777777, across - 4, t + 3, across - 4, t + len - 2);
        L(0x777777, 4, t + len - 3, across - 5, t + len - 3), L(0x777777, 3, t + len - 2, across - 4, t + len - 2);
        L(kGrey, 0, t, 0, t + len - 1), L(kGrey, across - 1, t, across - 1, t + len - 1);
        break;
    }
    default: fill(w, gc, kGrey, 0, 0, wd, h);
    }
}

// The busy icon: 29 rows of 30 pixels, one colour number (hexadecimal) each; 0 is not drawn.
const char* const kBusyIcon[29] = {
    "001111111111111111111111111100",
    "001111111111111111111111111100",
    "000233333333333333333333332000",
    "000233333333333333333333332000",
    "000233333333333333333333332000",
    "000233333333333333333333332000",
    "000023333333333333333333320000",
    "000002333333333333333333200000",
    "000000244444444444444442000000",
    "000000024444444444444420000000",
    "000000002444444444444200000000",
    "000000000244444444442000000000",
    "000000000024444444420000000000",
    "000000000002444444200000000000",
    "000000000000243342000000000000",
    "000000000002443344200000000000",
    "000000000024443344420000000000",
    "000000000244443344442000000000",
    "000000002444443344444200000000",
    "000000024444443344444420000000",
    "000000244444443344444442000000",
    "000002333333333333333333200000",
    "000023333333333333333333320000",
    "000233333333333333333333332000",
    "000233333333333333333333332000",
    "000233333333333333333333332000",
    "000233333333333333333333332000",
    "001111111111111111111111111100",
    "001111111111111111111111111100",
};
// Indexed by the icon's digits. The picture uses 0 to 4, and 0 is skipped before the lookup.
const unsigned long kIconColours[16] = {0, 0x553300, 0x333333, 0xDDAA33, 0xEEFFFF, 0, 0, 0,
                                        0, 0, 0, 0, 0, 0, 0, 0};

void dspiconic(Window w, GC gc) {
    for (int r = 0; r < 29; ++r)
        for (int c = 0; c < 30; ++c) {
            const char d = kBusyIcon[r][c];
            const int v = d <= '9' ? d - '0' : d - 'a' + 10;
            if (!v) continue;
            XSetForeground(dpy, gc, px(kIconColours[v]));
            XDrawPoint(dpy, w, gc, 24 + c, 24 + r);
        }
}

// Besides the entry under the pointer, the title of the open menu stays lit: subwindowflag 1, 2
// and 3 stand for records 14, 15 and 16.
bool highlighted(int n) { return n == MOUSEMOVE || (subwindowflag && n == subwindowflag + 13); }

void draw_message(const WinRec& r, GC gc) {
    // texty carries the message number here, and textx tells the two users apart: -1 is a dialog
    // on grey, -2 a zoom box, whose text needs the green that drawwin() filled it with.
    setcolor(0, r.textx == -2 ? 0x88CC00 : kGrey, gc);
    for (const MsgText& t : message_texts(r.texty)) printl(t.x, t.y, 1 << 20, t.text, gc, r.window, t.name);
}

// Redraws the strip at the top from the bits of inf: 1 shows colours and size, 4 and 8 the two
// groups of counts, 0x60 the kind of result, and 0x80 the corner of the region square. Bit 2 is
// the request to redraw and is cleared at the end.
void draw_status() {
    Window w = winrec[0].window;
    const int M = win_sx / 2, W = win_sx;
    fill(w, gc1, kGrey, 0, 0, win_sx, 24);
    setcolor(0, kGrey, gc1);
    if (inf & 1) {
        dspbcd(M - 212, 4, 5, colors, gc1, w);
        // The text is drawn first with gaps and the numbers are then written into them, because
        // the text's own background would wipe the numbers out. Columns are 8 pixels wide: eight
        // columns precede the first gap, so it starts at M - 168 + 64 = M - 104.
        prints(M - 168, 4, euc("色使用 [   x   ]"), gc1, w);
        dspbcd(M - 104, 4, 3, xdx[0], gc1, w);
        dspbcd(M - 72, 4, 3, ydy[0], gc1, w);
    }
    const int kind = inf & 0x60;
    if (kind == 0x20 || kind == 0x40) {
        prints(W - 160, 4, euc(kind == 0x20 ? "2bit  ﾊﾟﾚｯﾄ使用" : "4bit  ﾊﾟﾚｯﾄ使用"), gc1, w);
        int used = 0;
        // The digit goes into the sixth column of the text, W - 160 + 40 = W - 120.
        for (int p = 0; p < 8; ++p) used += usep[p] ? 1 : 0;
        dspbcd(W - 120, 4, 1, used, gc1, w);
    } else if (kind == 0x60) {
        prints(W - 160, 4, euc("8bit     色使用"), gc1, w);
        dspbcd(W - 120, 4, 4, newcolors, gc1, w);
    }
    if (inf & 4) {
        prints(W - 208, 4, euc("大   個 小   個(    H)"), gc1, w);
        dspbcd(W - 192, 4, 3, ominb, gc1, w);
        dspbcd(W - 128, 4, 3, omins, gc1, w);
        dsphex(W - 80, 4, 4, obyte, gc1, w);
    }
    if (inf & 8) {
        dsphex(W - 304, 4, 3, smax, gc1, w);
        prints(W - 280, 4, euc("H個(    Hbyte)"), gc1, w);
        dsphex(W - 248, 4, 4, sbyte, gc1, w);
    }
    if (inf & 0x80) {
        prints(M - 296, 4, "[   ,   ]", gc1, w);
        dspbcd(M - 288, 4, 3, xtop[0] + slx, gc1, w);
        dspbcd(M - 256, 4, 3, ytop[0] + sly, gc1, w);
    }
    inf &= ~2;
}

// Draws on record 1 itself, around its child windows: the frames of the scroll bar, the title and
// the list, then the last part of the current directory.
void draw_file_frame() {
    Window w = winrec[1].window;
    const int X = win_fx, Y = win_fy;
    fill(w, gc2, kGrey, 0, 0, X, Y);
    rect(w, gc2, 0, X - 105, 31, 17, Y - 87);
    rect(w, gc2, 0, 23, 7, X - 124, 18);
    rect(w, gc2, 0, 15, 30, X - 126, 16 * fmax_rows + 7);
    std::string d = cdir;
    const size_t slash = d.rfind('/');
    std::string last = slash == std::string::npos ? d : d.substr(slash + 1);
    // The name ends at the first control byte. "/home/pic" shows "pic"; a path ending in a slash
    // gives an empty name, for which printl() draws nothing.
    size_t end = 0;
    while (end < last.size() && static_cast<unsigned char>(last[end]) >= 0x20) ++end;
    setcolor(0, kGrey, gc2);
    printl(29, 9, std::min<int>(static_cast<int>(end), flen), last, gc2, w, true);
}

// Row j shows entry ftop + j. Rows use records 61 to 115, which is where the limit of 55 comes
// from.
void draw_rows() {
    for (int j = 0; j < fmax_rows && j < 55; ++j) {
        WinRec& r = winrec[61 + j];
        if (!(r.state & 1)) continue;
        if (j < allfile - ftop) {
            const FileEntry& f = files[ftop + j];
            std::string text = f.name.substr(0, flen);
            // Padding with blanks to the full row width lets the text's background cover a longer
            // name left from before.
            text.resize(static_cast<size_t>(std::max(flen, 0)), ' ');
            // 0x4000 under the 0xF000 mask is the directory type of a Unix file mode. A marked
            // entry swaps ink and ground.
            const bool dir = (f.mode & 0xF000) == 0x4000;
            const unsigned long ink = dir ? 0x0044FF : 0;
            if (f.mark) setcolor(kGrey, ink, gc2); else setcolor(ink, kGrey, gc2);
            printl(0, 0, flen, text, gc2, r.window, true);
        }
        r.state &= ~2;
    }
}

// The one redraw pass. Mode 0 draws what is marked, mode 1 first copies the panes and marks
// everything, and mode 2 copies the panes and stops there. It reads bz as it stands, so a change
// to a picture needs imagedisplay() before it.
void screeninit(int mode) {
    if (mode == 1 || mode == 2) {
        XPutImage(dpy, winrec[0].window, gc1, xi, 0, 0, 0, 24, win_sx, win_sy - 48);
        if (mode == 2) return;
        for (int n = 2; n < kRecords; ++n) dirty(n);
        inf |= 2;
        // The copy above has painted over the region square, so an active one must be drawn again.
        slf |= 2;
    }
    if (inf & 2) draw_status();
    // Record 50 stands for the frame of the file window, since records 0 and 1 are outside the
    // loop. This must precede the loop, which clears the mark on record 50.
    if ((winrec[50].state & 3) == 3) draw_file_frame();
    for (int n = 2; n <= 60; ++n) {
        WinRec& r = winrec[n];
        if ((r.state & 3) == 3) {
            GC gc = n >= 50 ? gc2 : gc1;
            // Records from 50 up belong to the file window, which has its own graphics context.
            const bool hl = r.kind == 1 && highlighted(n) && !(r.state & 8);
            drawwin(r.kind, r.width, r.height, gc, r.window, n);
            if (hl) fill(r.window, gc, 0, 0, 0, r.width, r.height);
            // A negative texty marks a menu panel: grooves are drawn every 24 pixels between its
            // entries. A height of 76 gives y = 25 and 49, two grooves for three entries. This
            // test has to come before the one on textx.
            if (r.texty < 0) {
                for (int y = 25; y < r.height - 24; y += 24) {
                    line(r.window, gc, 0x888888, 3, y, r.width - 4, y);
                    line(r.window, gc, 0xFFFFFF, 3, y + 1, r.width - 4, y + 1);
                }
            } else if (r.textx < 0) {
                draw_message(r, gc);
            } else if (!r.label.empty()) {
                if (hl) setcolor(kGrey, 0, gc);
                else setcolor(r.state & 8 ? 0xAAAAAA : 0, kGrey, gc);
                prints(r.textx, r.texty, r.label, gc, r.window);
            }
            if (n == 37 && (r.state & 4)) dspiconic(r.window, gc);
            // The caret is shown while typing is possible and disappears in modes 3 and 4. It
            // starts at the label's offset of 4 plus 8 pixels per character, so iptr = 3 puts it
            // at 28.
            if ((n == 40 || n == 52) && (inputmode == 1 || inputmode == 2)) {
                fill(r.window, gc, 0xEE0000, 8 * iptr + 4, 3, 7, 17);
            }
        }
        // Clears the mark and the icon request together, so the busy icon belongs to a single
        // drawing.
        r.state &= ~6;
    }
    // The mark on row 61 decides for the whole list, so a caller that changes the rows has to mark
    // at least that one.
    if ((winrec[61].state & 3) == 3) draw_rows();
    if ((slf & 3) == 3) {
        setcolor(kGrey, 0, gc3);
        // gc3 draws with XOR, so a second drawing at the same place removes the square. The old
        // corner is drawn to erase it and the new one to show it; -1 means there is nothing to
        // erase. A size of 255 gives an outline 256 pixels wide.
        if (slox >= 0 && sloy >= 0) XDrawRectangle(dpy, winrec[0].window, gc3, slox, sloy + 24, 255, 255);
        XDrawRectangle(dpy, winrec[0].window, gc3, slx, sly + 24, 255, 255);
        slox = sloy = -1;
        slf &= ~2;
    }
    XFlush(dpy);
}

// ---- panes -------------------------------------------------------------------------------------
void imageset(int cx, int cy, int m, uint32_t pixel) {
    // Writes one source pixel as an m by m block; cx and cy count blocks, not display pixels. Rows
    // below the pane end the work at once, while columns past the right edge are skipped one by
    // one.
    for (int dy = 0; dy < m; ++dy) {
        const int y = cy * m + dy;
        if (y >= win_sy - 48) return;
        uint32_t* row = bz.data() + static_cast<size_t>(y) * win_sx;
        for (int dx = 0; dx < m; ++dx) {
            const int x = cx * m + dx;
            if (x < win_sx) row[x] = pixel;
        }
    }
}

// Frame of an s-pixel square from source (x, y) over the result pane: one display pixel thick,
// white where source column + row is odd, black where even, only inside the visible part.
void trace_square(int x, int y, int s) {
    const int m = magnif[1], vx = xtop[1], vy = ytop[1], half = win_sx / 2;
    // The limits leave out the 24-pixel scroll bar beside the pane, and the title strip and bottom
    // bar, 48 pixels together.
    const int cols = (half - 24) / m, rows = (win_sy - 48) / m;
    // across picks the line inside the enlarged pixel. At m = 2 the top edge uses 0 and the bottom
    // edge 1, which puts the frame on the outer border of the square.
    auto dot = [&](int sx, int sy, int across, bool horizontal) {
        const int rx = sx - vx, ry = sy - vy;
        if (rx < 0 || ry < 0 || rx >= cols || ry >= rows) return;
        const uint32_t c = static_cast<uint32_t>(px((sx + sy) % 2 ? 0xFFFFFF : 0));
        for (int k = 0; k < m; ++k) {
            const int dx = half + rx * m + (horizontal ? k : across), dy = ry * m + (horizontal ? across : k);
            if (dx < win_sx && dy < win_sy - 48) bz[static_cast<size_t>(dy) * win_sx + dx] = c;
        }
    };
    for (int k = 0; k < s; ++k) {
        dot(x + k, y, 0, true);
        dot(x + k, y + s - 1, m - 1, true);
        dot(x, y + k, 0, false);
        dot(x + s - 1, y + k, m - 1, false);
    }
}

void objtrace() {
    if (objmode != 1) return;
    // The first number of an axis entry chooses the size, 16 when nonzero and 8 otherwise; the
    // other two are x and y in source pixels.
    for (int i = 0; i < omax; ++i) trace_square(axis[i][1], axis[i][2], axis[i][0] ? 16 : 8);
}

// The BG view: a frame on the first cell that uses each character, and the cells of the picked
// character shown in complement while the button is held.
void bgtrace() {
    bool seen[1024] = {};
    for (int i = 0; i < 1024; ++i) {
        // The low ten bits of a cell are its character number, which also keeps the index inside
        // seen[]. The 1024 cells are 32 rows of 32, each cell 8 by 8 pixels.
        const int ch = szsc[i] & 0x3FF;
        if (seen[ch]) continue;
        seen[ch] = true;
        trace_square(8 * (i % 32), 8 * (i / 32), 8);
    }
    if (sflg < 0) return;
    const int m = magnif[1], vx = xtop[1], vy = ytop[1], half = win_sx / 2;
    const int cols = (half - 24) / m, rows = (win_sy - 48) / m;
    const uint32_t flip = static_cast<uint32_t>(px(0xFFFFFF));
    for (int i = 0; i < 1024; ++i) {
        if ((szsc[i] & 0x3FF) != sflg) continue;
        const int x0 = (8 * (i % 32) - vx) * m, y0 = (8 * (i / 32) - vy) * m;
        for (int dy = 1; dy < 8 * m - 1; ++dy)
            for (int dx = 1; dx < 8 * m - 1; ++dx) {
                const int x = x0 + dx, y = y0 + dy;
                if (x < 0 || y < 0 || x >= cols * m || y >= rows * m) continue;
                // XOR complements the pixel in place. It works because imagedisplay() has just
                // rewritten the pane from its bank; running it twice on the same pixels would undo
                // it. The outermost display pixel of the cell is left out, so its frame remains
                // visible.
                bz[static_cast<size_t>(y) * win_sx + half + x] ^= flip;
            }
    }
}

// Enlarges the visible part of bank p into bz, then adds the frames for the result pane. A bank is
// 512 by 512 pixels of three bytes, and positions beyond it are white.
void imagedisplay(int p) {
    const int m = magnif[p], M = win_sx / 2;
    // first is the pane's left edge in blocks. With win_sx = 1200 and m = 2, pane 1 starts at
    // block 300, which is display column 600, and shows (600 - 24) / 2 = 288 blocks.
    const int R = (win_sy - 48) / m, N = (M - 24) / m, first = p * M / m;
    for (int i = 0; i < R; ++i)
        for (int k = first; k < first + N; ++k) {
            const int j = xtop[p] + (k - first), row = ytop[p] + i;
            uint32_t c;
            if (j >= 512 || row >= 512) {
                c = static_cast<uint32_t>(px(0xFFFFFF));
            } else {
                const unsigned char* b = bk[p] + (static_cast<size_t>(row) * 512 + j) * 3;
                c = static_cast<uint32_t>(px((b[0] << 16) | (b[1] << 8) | b[2]));
            }
            imageset(k, i, m, c);
        }
    xdx[p] = xwide;
    ydy[p] = ywide;
    if (p == 1 && objmode == 1) objtrace();
    if (p == 1 && objmode == 2) bgtrace();
}

void bars() {
    for (int b = 0; b < 4; ++b) {
        printdbar(b);
        // Bars 0 to 3 are records 6, 7, 12 and 13: even numbers are vertical, and the second pane
        // adds 6.
        const int n = b % 2 == 0 ? 6 + 6 * (b / 2) : 7 + 6 * (b / 2);
        winrec[n].textx = bar_pos[b];
        winrec[n].texty = bar_len[b];
        dirty(n);
    }
}

void new_display_image() {
    if (xi) {
        // bz owns the pixels, but XDestroyImage() would free them. Detaching the pointer first
        // leaves the memory to the vector. The image is rebuilt on every call because assign() may
        // move the buffer.
        xi->data = nullptr;
        XDestroyImage(xi);
    }
    bz.assign(static_cast<size_t>(win_sx) * std::max(1, win_sy - 48), static_cast<uint32_t>(px(0xFFFFFF)));
    xi = XCreateImage(dpy, visual, 24, ZPixmap, 0, reinterpret_cast<char*>(bz.data()), win_sx, std::max(1, win_sy - 48),
                      32, 0);
}

// The zoom boxes show messages 3 to 6 for factors 1, 2, 4 and anything else.
void zoom_label(int p) {
    winrec[48 + p].texty = magnif[p] == 1 ? 3 : magnif[p] == 2 ? 4 : magnif[p] == 4 ? 5 : 6;
    dirty(48 + p);
}

// Throws away the child records up to 49 and lays them out again for the window's present size,
// then renders both panes. It serves both the first layout and later resizes.
void makemainwindow() {
    // A disabled title stays disabled across the rebuild.
    const int saved15 = winrec[15].state & 8, saved16 = winrec[16].state & 8;
    for (int n = 2; n < 50; ++n) winbreak(n);
    Window r;
    int x, y;
    unsigned w, h, b, d;
    XGetGeometry(dpy, winrec[0].window, &r, &x, &y, &w, &h, &b, &d);
    win_sx = static_cast<int>(w), win_sy = static_cast<int>(h);
    // At 1200 by 816, M is 600, the vertical bars are 720 high and the horizontal ones 528 wide.
    // fixbar() and movebar() compute the same lengths from the window size, so a change here has
    // to be made there as well.
    const int W = win_sx, H = win_sy, M = W / 2;
    setrec(2, M - 24, 24, 24, 24, 0, 8), setrec(3, M - 24, H - 48, 24, 24, 0, 9);
    setrec(4, 0, H - 24, 24, 24, 0, 10), setrec(5, M - 48, H - 24, 24, 24, 0, 11);
    setrec(6, M - 24, 48, 24, H - 96, 0, 15), setrec(7, 24, H - 24, M - 72, 24, 0, 16);
    setrec(8, W - 24, 24, 24, 24, 0, 8), setrec(9, W - 24, H - 48, 24, 24, 0, 9);
    setrec(10, M, H - 24, 24, 24, 0, 10), setrec(11, W - 48, H - 24, 24, 24, 0, 11);
    setrec(12, W - 24, 48, 24, H - 96, 0, 15), setrec(13, M + 24, H - 24, M - 72, 24, 0, 16);
    setrec(14, 32, 0, 64, 24, 0, 1, 0, 3, euc("ファイル"));
    setrec(15, 112, 0, 64, 24, 0, 1, 0, 3, euc("色数変換"));
    setrec(16, 192, 0, 48, 24, 0, 1, 0, 3, euc("最適化"));
    setrec(48, M - 24, H - 24, 24, 24, 0, 14, -2, 4), setrec(49, W - 24, H - 24, 24, 24, 0, 14, -2, 4);
    for (int n = 2; n <= 16; ++n) registwin(n);
    winrec[15].state |= saved15;
    winrec[16].state |= saved16;
    registwin(48), registwin(49);
    zoom_label(0), zoom_label(1);
    new_display_image();
    XMapSubwindows(dpy, winrec[0].window);
    imagedisplay(0);
    imagedisplay(1);
    bars();
    screeninit(1);
}

void render_pane(int p) {
    imagedisplay(p);
    bars();
    screeninit(1);
}

// ---- dialogs -----------------------------------------------------------------------------------
void msgwinbreak() {
    if (msgwindowflag < 0) return;
    winbreak(38);
    for (int n = 39; n <= 39 + msgwindowflag; ++n) winbreak(n);
    winbreak(37);
    msgwindowflag = -1;
    inputmode = 0;
}

// Replaces an open dialog by a new one. The button records must be laid out beforehand. A caller
// that wants typing sets inputmode afterwards, since closing the old dialog resets it.
void open_message(int x, int w, int h, int message, std::vector<int> buttons) {
    msgwinbreak();
    setrec(37, x, 80, w, h, 0, 5, -1, message);
    registwin(37);
    for (int n : buttons) registwin(n);
    msgwindowflag = 0;
    // The highest button also identifies the dialog: 39 gives 0, 40 gives 1 for the colour count,
    // and 47 gives 8 for the options. buttonpress() and buttonrelease() depend on these numbers.
    for (int n : buttons) msgwindowflag = std::max(msgwindowflag, n - 39);
    XMapSubwindows(dpy, winrec[37].window);
    XMapWindow(dpy, winrec[37].window);
}

// Drops queued events of the given kinds without waiting for new ones.
void discard(long mask) {
    XEvent dummy;
    while (XCheckMaskEvent(dpy, mask, &dummy)) {
    }
}

// Shows a message and waits, returning 1 for No and 2 for OK. The first press on a button fixes
// the choice, and the next release ends the loop wherever it happens. Keys and other events are
// read and dropped meanwhile.
int modal(int message, bool yes_no) {
    if (yes_no) {
        setrec(38, 280, 80, 56, 24, 37, 4, 4, 4, "  No  ");
        setrec(39, 208, 80, 56, 24, 37, 4, 4, 4, "  OK");
        open_message(192, 360, 128, message, {38, 39});
    } else {
        setrec(39, 240, 80, 56, 24, 37, 4, 4, 4, "  OK");
        open_message(200, 320, 128, message, {39});
    }
    screeninit(1);
    int choice = 0;
    for (;;) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == ButtonPress && !choice) {
            if (yes_no && ev.xbutton.window == winrec[38].window) choice = 1;
            if (ev.xbutton.window == winrec[39].window) choice = 2;
            if (choice) {
                winrec[choice == 1 ? 38 : 39].kind = 17;
                dirty(choice == 1 ? 38 : 39);
                screeninit(0);
            }
        } else if (ev.type == ButtonRelease && choice) {
            winrec[38].kind = winrec[39].kind = 4;
            break;
        } else if (ev.type == Expose) {
            screeninit(1);
            discard(ExposureMask | StructureNotifyMask);
        }
    }
    msgwinbreak();
    screeninit(1);
    return choice;
}
int selyesno(int m) { return modal(m, true); }
void dsperror(int m) { modal(m, false); }

void makemsgwin(int flag) {
    open_message(flag ? 216 : 544, 320, 112, 7, {});
    // Has to follow open_message(), as registwin() sets the state afresh.
    winrec[37].state |= 4;
    screeninit(1);
    // XSync() waits until the server has handled the requests. The window is then drawn before
    // control returns to the caller, and the events its appearance caused are already queued for
    // discard().
    XSync(dpy, False);
    discard(ExposureMask | StructureNotifyMask);
}

void selipt() {
    if (fileformat < 0) {
        dsperror(10);
        return;
    }
    setrec(38, 288, 24, 56, 24, 37, 4, 4, 4, "Cancel");
    setrec(39, 288, 56, 56, 24, 37, 4, 4, 4, "  OK");
    setrec(40, 16, 48, 256, 24, 37, 4, 4, 4);
    // The field is a fixed 30 characters, filled with blanks and ended by a zero byte.
    std::memset(strings, ' ', 30);
    strings[30] = '\0';
    iptr = 0;
    winrec[40].label = strings;
    open_message(192, 360, 96, 1, {38, 39, 40});
    inputmode = 1;
    screeninit(1);
}

// The six circles 40 to 45 show one choice. 46 and 47 are filled when their flag is 0.
void option_looks() {
    for (int i = 0; i < 6; ++i) winrec[40 + i].kind = i == tmpsel ? 13 : 12, dirty(40 + i);
    winrec[46].kind = tmpbit2 ? 12 : 13;
    winrec[47].kind = tmpmask ? 12 : 13;
    dirty(46), dirty(47), dirty(37);
}

void selalg() {
    setrec(38, 240, 120, 56, 24, 37, 4, 4, 4, "Cancel");
    setrec(39, 240, 152, 56, 24, 37, 4, 4, 4, "  OK");
    // One number stands for two settings: meanmode 2 with axisflag 1 is choice 5, and OK splits it
    // again as 5 / 2 and 5 % 2.
    tmpsel = 2 * meanmode + axisflag;
    tmpbit2 = bit2flag;
    tmpmask = maskflag;
    for (int i = 0; i < 6; ++i) setrec(40 + i, 24, 48 + 24 * i, 16, 16, 37, 12);
    setrec(46, 192, 48, 16, 16, 37, 12), setrec(47, 192, 72, 16, 16, 37, 12);
    open_message(224, 320, 200, 0, {38, 39, 40, 41, 42, 43, 44, 45, 46, 47});
    option_looks();
    screeninit(1);
}

void getalg(int n) {
    if (inputmode) return;
    if (n < 6) tmpsel = n;
    if (n == 6) tmpbit2 ^= 1;
    if (n == 7) tmpmask ^= 1;
    option_looks();
}

// ---- menus -------------------------------------------------------------------------------------
void filewinbreak();

// Entries are destroyed before their panels 18, 21 and 31, as in msgwinbreak(). The title is
// marked so that it loses its highlight at the next drawing.
void subwinbreak() {
    if (!subwindowflag) return;
    for (int n : {19, 17, 20, 22, 23, 24, 25, 26, 27, 28, 29, 30, 32, 33, 35, 18, 21, 31, 34, 36}) winbreak(n);
    dirty(subwindowflag + 13);
    subwindowflag = 0;
    MOUSEMOVE = -1;
}

// Opening a title first closes whatever dialog, file window or menu is open. For a disabled title
// it stops there.
void open_menu(int title) {
    msgwinbreak();
    filewinbreak();
    subwinbreak();
    if (winrec[title].state & 8) return;
    std::vector<int> entries;
    if (title == 14) {
        setrec(18, 32, 24, 80, 76, 0, 4, 0, -1);
        setrec(19, 3, 3, 74, 22, 18, 1, 0, 3, euc("　開く"));
        setrec(17, 3, 27, 74, 22, 18, 1, 0, 3, euc("　保存"));
        setrec(20, 3, 51, 74, 22, 18, 1, 0, 3, euc("　終了"));
        registwin(18);
        entries = {19, 17, 20};
        // Set after subwinbreak(), which would have cleared it, and before the loop below, which
        // keeps bit 8 when it creates the entry.
        winrec[17].state = henkan ? 0 : 8;
    } else if (title == 15) {
        setrec(21, 112, 24, 104, 244, 0, 4, 0, -1);
        const char* names[] = {"　１ﾊﾟﾚｯﾄ", "　２ﾊﾟﾚｯﾄ", "　３ﾊﾟﾚｯﾄ", "　４ﾊﾟﾚｯﾄ",
                               "　５ﾊﾟﾚｯﾄ", "　６ﾊﾟﾚｯﾄ", "　７ﾊﾟﾚｯﾄ", "　８ﾊﾟﾚｯﾄ"};
        for (int k = 0; k < 8; ++k) setrec(22 + k, 3, 3 + 24 * k, 98, 22, 21, 1, 0, 3, euc(names[k]));
        setrec(30, 3, 195, 98, 22, 21, 1, 0, 3, euc("　色数指定"));
        setrec(35, 3, 219, 98, 22, 21, 1, 0, 3, euc("　オプション"));
        registwin(21);
        entries = {22, 23, 24, 25, 26, 27, 28, 29, 30, 35};
    } else {
        setrec(31, 192, 24, 128, 52, 0, 4, 0, -1);
        setrec(32, 3, 3, 122, 22, 31, 1, 0, 3, euc("　ＯＢＪ変換"));
        setrec(33, 3, 27, 122, 22, 31, 1, 0, 3, euc("　ＢＧ変換"));
        registwin(31);
        entries = {32, 33};
        winrec[32].state = fileformat == 6 ? 0 : 8;
    }
    for (int n : entries) {
        const int disabled = winrec[n].state & 8;
        winrec[n].state = disabled;
        registwin(n);
    }
    subwindowflag = title - 13;
    dirty(title);
    // The entries are mapped before their panel, so the panel appears complete.
    XMapSubwindows(dpy, winrec[title == 14 ? 18 : title == 15 ? 21 : 31].window);
    XMapSubwindows(dpy, winrec[0].window);
    screeninit(0);
}

// ---- file window -------------------------------------------------------------------------------
void filewinbreak() {
    if (!(winrec[50].state & 1)) return;
    for (int n = 50; n < kRecords; ++n) winbreak(n);
    inputmode = 0;
    XUnmapWindow(dpy, winrec[1].window);
}

// Lays out the file window for its present size. The size is read and stored before
// makefilewindow() is called, and fflg = 5 selects the form for saving, where the name can be
// typed.
void build_file_window() {
    for (int n = 50; n < kRecords; ++n) winbreak(n);
    Window r;
    int x, y;
    unsigned w, h, b, d;
    XGetGeometry(dpy, winrec[1].window, &r, &x, &y, &w, &h, &b, &d);
    win_fx = static_cast<int>(w), win_fy = static_cast<int>(h);
    makefilewindow();
    const int X = win_fx, Y = win_fy;
    setrec(50, X - 104, 32, 16, 16, 1, 8), setrec(51, X - 104, Y - 72, 16, 16, 1, 9);
    setrec(52, 15, Y - 48, X - 108, 23, 1, 4, 4, 3, fflg == 5 ? std::string(strings) : std::string(cfile));
    setrec(54, X - 72, Y - 80, 56, 24, 1, 4, 4, 4, "Cancel");
    setrec(55, X - 72, Y - 40, 56, 24, 1, 4, 4, 4, fflg == 5 ? " Save" : " Load ");
    setrec(60, X - 104, 48, 16, Y - 120, 1, 15);
    inputmode = fflg == 5 ? 2 : 0;
    for (int n : {50, 51, 52, 54, 55, 60}) registwin(n);
    printfbar(winrec[60].textx, winrec[60].texty);
    for (int j = 0; j < fmax_rows; ++j) {
        setrec(61 + j, 20, 32 + 16 * j, X - 136, 16, 1, 0);
        registwin(61 + j);
    }
    XMapSubwindows(dpy, winrec[1].window);
}

void open_file_window(int mode) {
    Window child;
    int x = 0, y = 0;
    // Finds the main window's corner on the root, so that the file window opens 32 right of it and
    // 48 below.
    XTranslateCoordinates(dpy, winrec[0].window, root, 0, 0, &x, &y, &child);
    // filesini() comes before build_file_window(), which reads the mode, names and row numbers to
    // build the window.
    filesini(mode);
    XMoveWindow(dpy, winrec[1].window, x + 32, y + 48);
    XMapRaised(dpy, winrec[1].window);
    build_file_window();
    screeninit(0);
}

void refresh_file_rows() {
    printfbar(winrec[60].textx, winrec[60].texty);
    dirty(60);
    for (int j = 0; j < fmax_rows; ++j) dirty(61 + j);
    winrec[52].label = fflg == 5 ? std::string(strings) : std::string(cfile);
    dirty(52);
    // Marking record 50 also brings the directory name up to date, since screeninit() draws the
    // frame for it.
    dirty(50);
}

// Closes the file window, loads entry fsel and shows it from the top left corner. The two
// conversion titles then take their disabled bit from the flags.
void load_selected() {
    filewinbreak();
    fileload(fsel, 0);
    xtop[0] = ytop[0] = 0;
    winrec[15].state = (winrec[15].state & ~8) | (colour_title_off ? 8 : 0);
    winrec[16].state = (winrec[16].state & ~8) | (optim_title_off ? 8 : 0);
    render_pane(0);
}

// The file window is closed and the main window redrawn before the saving starts.
void save_now() {
    filewinbreak();
    XMapSubwindows(dpy, winrec[0].window);
    screeninit(1);
    filesave();
}

// ---- region choice -----------------------------------------------------------------------------
int getsize() {
    // At factor 1 with no scrolling, a display pixel is a source pixel, so slx and sly can be used
    // directly as the corner of the region.
    if (magnif[0] != 1) {
        magnif[0] = 1;
        xtop[0] = ytop[0] = 0;
        zoom_label(0);
        render_pane(0);
    }
    slx = sly = 0;
    slf = 3;
    slox = sloy = -1;
    inf |= 0x82;
    screeninit(0);
    bool drag = false;
    int lx = 0, ly = 0;
    for (;;) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == ButtonPress) {
            if (ev.xbutton.button == 3) break;
            const int x = ev.xbutton.x, y = ev.xbutton.y - 24;
            if (ev.xbutton.button == 1 && ev.xbutton.window == winrec[0].window && x >= slx && x < slx + 256 &&
                y >= sly && y < sly + 256)
                drag = true, lx = ev.xbutton.x, ly = ev.xbutton.y;
        } else if (ev.type == ButtonRelease) {
            // The square is drawn once more at the same place, which with XOR takes it off the
            // screen. Returning 1 means accepted, and a release ends the choice even when no drag
            // began. Button 3 cancels with -1.
            slf |= 2;
            inf |= 2;
            screeninit(0);
            return 1;
        } else if (ev.type == MotionNotify && drag) {
            // The old corner has to be kept before region_move() changes it, otherwise
            // screeninit() could not erase the old square.
            const int osx = slx, osy = sly;
            region_move(ev.xmotion.x - lx, ev.xmotion.y - ly);
            slox = osx, sloy = osy;
            lx = ev.xmotion.x, ly = ev.xmotion.y;
            inf |= 2;
            screeninit(0);
        } else if (ev.type == Expose) {
            screeninit(1);
            discard(ExposureMask);
        } else if (ev.type == ConfigureNotify && ev.xconfigure.window == winrec[0].window) {
            makemainwindow();
        }
    }
    slf = 0;
    inf &= ~0x80;
    inf |= 2;
    render_pane(0);
    return -1;
}

// ---- handlers ----------------------------------------------------------------------------------
void after_conversion() {
    msgwinbreak();
    XMapSubwindows(dpy, winrec[0].window);
    screeninit(1);
}

// Returns 0 when the program may end. With hsave at 0 it asks first; OK opens the save window and
// returns 1, which keeps the program running.
int endcheck() {
    if (hsave) return 0;
    if (selyesno(9) == 2) {
        open_file_window(5);
        return 1;
    }
    return 0;
}

void buttonpress() {
    const int n = winshot;
    const int p = (n >= 8 && n <= 13) ? 1 : 0;
    switch (n) {
    case 0:
        if (e.xbutton.button == 1 && objmode == 2) {  // pick a character in the BG view
            const int half = win_sx / 2, x = e.xbutton.x, y = e.xbutton.y, m = magnif[1];
            if (x >= half && x < win_sx - 24 && y >= 24 && y <= win_sy - 25) {
                // From display to source pixels to a cell. At 1200 wide, factor 2 and no
                // scrolling, a click at (640, 64) is source (20, 20), hence cell 2 * 32 + 2 = 66.
                const int sx = (x - half) / m + xtop[1], sy = (y - 24) / m + ytop[1];
                if (sx < 256 && sy < 256) sflg = szsc[(sy / 8) * 32 + sx / 8] & 0x3FF;
                render_pane(1);
            }
        } else if (zoom_at(e.xbutton.x, e.xbutton.y, static_cast<int>(e.xbutton.button))) {
            zoom_label(e.xbutton.x < win_sx / 2 ? 0 : 1);
            render_pane(e.xbutton.x < win_sx / 2 ? 0 : 1);
        }
        break;
    case 2: case 3: case 4: case 5: case 8: case 9: case 10: case 11: {
        // Maps records 2 to 5 and 8 to 11 both to directions 0 to 3; p already tells the pane.
        const int k = (n - 2) % 6;
        if (scroll_pane(p, k)) render_pane(p);
        break;
    }
    case 6: case 7: case 12: case 13:
        barflg = n == 6 ? 1 : n == 7 ? 2 : n == 12 ? 3 : 4;
        // bar_y is where the thumb stands and bao_y where the pointer was last seen along the bar;
        // movebar() works from the difference.
        bar_y = winrec[n].textx;
        bao_y = (n == 6 || n == 12) ? e.xbutton.y : e.xbutton.x;
        break;
    case 14: case 15: case 16: open_menu(n); break;
    case 38: case 39: case 54: case 55:
        // A press changes just the look. The action follows on release over the same button.
        buttonsw = n;
        winrec[n].kind = 17;
        dirty(n);
        break;
    case 40: case 41: case 42: case 43: case 44: case 45: case 46: case 47:
        // Record 40 is also the text field of the colour count dialog, so the options are changed
        // only while theirs is open.
        if (msgwindowflag == 8) getalg(n - 40);
        break;
    case 48: case 49:
        if (changemagnif(n - 48, static_cast<int>(e.xbutton.button)) == 0) {
            zoom_label(n - 48);
            render_pane(n - 48);
        }
        break;
    case 50: page_up(), refresh_file_rows(); break;
    case 51: page_down(), refresh_file_rows(); break;
    case 60:
        barflg = 5;
        bar_y = winrec[60].textx;
        bao_y = e.xbutton.y;
        break;
    default:
        if (n >= 61 && n < 61 + fmax_rows) {
            const int entry = markfile(n - 61);
            if (entry >= 0) {
                load_selected();
                return;
            }
            if (winrec[50].state & 1) {
                if (fsel < 0) {  // a new directory: rebuild the rows
                    build_file_window();
                }
                refresh_file_rows();
            }
        }
    }
    screeninit(0);
}

// Turns the thumb's position into a scroll position when the drag ends; until then the content
// stays where it is.
void fixbar() {
    const int b = barflg;
    barflg = 0;
    if (b == 5) {
        const int t = win_fy - 120;
        // With 100 files, a bar 136 long and the thumb at 68, the list starts at 50. The limit
        // below gives 0 when the files fit in the rows.
        ftop = t > 0 ? allfile * winrec[60].textx / t : 0;
        ftop = std::max(0, std::min(ftop, allfile - fmax_rows));
        refresh_file_rows();
        screeninit(0);
        return;
    }
    // Bars 1 and 2 belong to pane 0, 3 and 4 to pane 1, and odd numbers are vertical. With a
    // length of 720 and a picture 256 high, a thumb at 180 scrolls to 64.
    const int p = (b - 1) / 2, vertical = (b - 1) % 2 == 0;
    const int n = vertical ? 6 + 6 * p : 7 + 6 * p;
    const int t = vertical ? win_sy - 96 : win_sx / 2 - 72;
    if (t <= 0) return;
    if (vertical) ytop[p] = ydy[p] * winrec[n].textx / t;
    else xtop[p] = xdx[p] * winrec[n].textx / t;
    render_pane(p);
}

void movebar(int n) {
    const bool vertical = n == 6 || n == 12 || n == 60;
    const int pointer = vertical ? e.xmotion.y : e.xmotion.x;
    const int t = n == 60 ? win_fy - 120 : vertical ? win_sy - 96 : win_sx / 2 - 72;
    // The thumb follows the pointer's movement and is kept within the bar, its own length
    // included.
    bar_y = std::max(0, std::min(bar_y + (pointer - bao_y), t - winrec[n].texty));
    winrec[n].textx = bar_y;
    bao_y = pointer;
    dirty(n);
    screeninit(0);
}

// Handles movement: a drag while the pointer is over its own bar, and past the next test just
// changes from one record to another.
void heartmoving() {
    const int n = winshot;
    const int dragged[] = {0, 6, 7, 12, 13, 60};
    if (barflg && n == dragged[barflg]) movebar(n);
    if (n == winshod) return;
    // Leaving a held button releases it for good; coming back does not press it again.
    if (buttonsw >= 0 && n != buttonsw) {
        winrec[buttonsw].kind = 4;
        dirty(buttonsw);
        buttonsw = -1;
        screeninit(0);
    }
    int hl = -1;
    if (n < kRecords && !(winrec[n].state & 8)) {
        // With a menu open, sliding onto another enabled title opens that one instead.
        if (n >= 14 && n <= 16 && subwindowflag && n != subwindowflag + 13) open_menu(n);
        const bool entry = n == 17 || n == 19 || n == 20 || (n >= 22 && n <= 30) || n == 32 || n == 33 || n == 35;
        if (entry) hl = n;
    }
    if (hl != MOUSEMOVE) {
        MOUSEMOVE = hl;
        for (int k = 17; k <= 36; ++k) dirty(k);
        screeninit(0);
    }
}

// An unusable count leaves the dialog open for more typing. A usable one closes it before the
// conversion starts.
void count_ok() {
    const int v = checkstr(strings, iptr);
    if (v < 0) return;
    msgwinbreak();
    screeninit(1);
    newcolors = v;
    cmdconv(-1);
    after_conversion();
}

// Returns 0 when the end of the program is requested, else 1. A menu lives from press to release,
// so it is closed first; winshot was found before that and still names the entry.
int buttonrelease() {
    subwinbreak();
    XMapSubwindows(dpy, winrec[0].window);
    if (barflg) {
        fixbar();
        return 1;
    }
    const int held = buttonsw;
    buttonsw = -1;
    const bool over_held = held >= 0 && winshot == held;
    if (held >= 0) {
        winrec[held].kind = 4;
        dirty(held);
    }
    switch (winshot) {
    case 0:
        if (objmode == 2) {
            sflg = -1;
            render_pane(1);
        }
        break;
    case 17:
        if (!(winrec[17].state & 8) && checkconv() == 0) open_file_window(5);
        break;
    case 19: open_file_window(0); break;
    case 20: return 0;
    case 22:
        newcolors = bit2flag ? 3 : 15;
        cmdconv(-1);
        after_conversion();
        break;
    case 23: case 24: case 25: case 26: case 27: case 28: case 29:
        // Entries 23 to 29 stand for 2 to 8 palettes.
        conv4bit(winshot - 21);
        after_conversion();
        break;
    case 30: selipt(); break;
    case 32:
        if (!(winrec[32].state & 8)) condobj(0);
        after_conversion();
        break;
    case 33:
        condbgx();
        after_conversion();
        break;
    case 35: selalg(); break;
    case 38: case 54:
        if (over_held) {
            msgwinbreak();
            filewinbreak();
            screeninit(1);
        }
        break;
    case 39:
        if (over_held) {
            if (msgwindowflag == 1) {
                count_ok();
            } else if (msgwindowflag == 8) {
                meanmode = tmpsel / 2;
                axisflag = tmpsel % 2;
                bit2flag = tmpbit2;
                maskflag = tmpmask;
                msgwinbreak();
                filewinbreak();
                screeninit(1);
            }
        }
        break;
    case 55:
        if (over_held) {
            // Shows the button up again before loading or saving begins.
            screeninit(0);
            XFlush(dpy);
            if (fflg == 5) save_now();
            else load_selected();
        }
        break;
    default: break;
    }
    XMapSubwindows(dpy, winrec[0].window);
    screeninit(0);
    return 1;
}

// With no field open, a key press returns 0, which main() takes as a request to end. In modes 3
// and 4 further presses are ignored until the key is released.
int keyin() {
    char text[8] = {};
    KeySym ks = 0;
    const int len = XLookupString(&e.xkey, text, sizeof text - 1, &ks, nullptr);
    text[len > 0 ? len : 0] = '\0';
    if (inputmode == 0) return 0;
    if (inputmode != 1 && inputmode != 2) return 1;
    const int limit = inputmode == 1 ? 30 : 16;
    // A true result ends the entry. The matching button is shown pressed and the mode moves on by
    // 2, so that keyout() does the work on release. A count that checkstr() refuses stays open.
    if (entry_key(ks, len == 1 ? text : nullptr, limit)) {
        if (inputmode == 1 && checkstr(strings, iptr) >= 0) {
            winrec[39].kind = 17;
            dirty(39);
            inputmode = 3;
        } else if (inputmode == 2) {
            winrec[55].kind = 17;
            dirty(55);
            inputmode = 4;
        }
    }
    const int field = inputmode == 1 || inputmode == 3 ? 40 : 52;
    winrec[field].label = strings;
    dirty(field);
    screeninit(0);
    return 1;
}

int keyout() {
    if (inputmode == 3) {
        winrec[39].kind = 4;
        // Typing is restored before the check, so the field can still be edited if the count is
        // refused.
        inputmode = 1;
        count_ok();
    } else if (inputmode == 4) {
        winrec[55].kind = 4;
        save_now();
    }
    return 1;
}

void resizewindow() {
    // This event also arrives when a window is merely moved, so nothing is rebuilt unless the size
    // differs from the stored one.
    if (e.xconfigure.window == winrec[1].window) {
        if ((e.xconfigure.width != win_fx || e.xconfigure.height != win_fy) && (winrec[50].state & 1)) {
            build_file_window();
            screeninit(1);
        }
    } else if (e.xconfigure.window == winrec[0].window) {
        if (e.xconfigure.width != win_sx || e.xconfigure.height != win_sy) makemainwindow();
    }
}

void ginit() {
    win_sx = 1200, win_sy = 816, win_fx = win_fy = 256;
    if (!alloc_banks()) {
        std::fputs("out of memory.\n", stdout);
        std::exit(1);
    }
    // Must come before the font set is created, because Xlib chooses its character sets by the
    // locale.
    std::setlocale(LC_ALL, "");
    dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fputs("cannot open display.\n", stdout);
        std::exit(1);
    }
    // The default screen, or the display's true-colour screen beside an 8-bit one.
    XVisualInfo got{};
    screen_no = visual_screen(dpy, 24, TrueColor, &got);
    if (screen_no < 0) {
        std::fputs("cannot get visual class.\n"
                   "trv needs a screen with a 24-bit TrueColor visual on its display, such as the second "
                   "screen of the nested server that run-kiv starts on a 24-bit desktop.\n",
                   stdout);
        std::exit(1);
    }
    root = RootWindow(dpy, screen_no);
    visual = got.visual;
    rshift = shift_of(got.red_mask), gshift = shift_of(got.green_mask), bshift = shift_of(got.blue_mask);
    // The chosen visual need not be the root's. In that case X demands a colormap of that visual
    // and an explicit border pixel, or creating the window fails.
    cmap = XCreateColormap(dpy, root, visual, AllocNone);
    XSetWindowAttributes a{};
    a.background_pixel = px(kGrey);
    a.border_pixel = 0;
    a.colormap = cmap;
    const unsigned long attrs = CWBackPixel | CWBorderPixel | CWColormap;
    // Records 0 and 1 are the two top-level windows. They live as long as the program, and the
    // second is not mapped until a file is to be chosen.
    winrec[0].window = XCreateWindow(dpy, root, 0, 0, 1200, 816, 0, 24, InputOutput, visual, attrs, &a);
    winrec[1].window = XCreateWindow(dpy, root, 480, 48, 256, 256, 0, 24, InputOutput, visual, attrs, &a);
    winrec[0].state = winrec[1].state = 1;
    winrec[0].parent = winrec[1].parent = -1;
    XSizeHints* hints = XAllocSizeHints();
    hints->flags = USPosition | USSize | PMinSize | PResizeInc;
    hints->x = hints->y = 32;
    hints->width = 1200, hints->height = 816, hints->min_width = 1072, hints->min_height = 560;
    hints->width_inc = hints->height_inc = 16;
    const char* title = "TRV Revision$0.120217";
    XSetStandardProperties(dpy, winrec[0].window, "trv", "trv", None, nullptr, 0, hints);
    // The same hints are reused for the file window. Its height step stays at 16, the height of
    // one row.
    hints->width = hints->height = hints->min_width = hints->min_height = 256;
    hints->width_inc = 8;
    XSetStandardProperties(dpy, winrec[1].window, "trv", "trv", None, nullptr, 0, hints);
    XFree(hints);
    XStoreName(dpy, winrec[0].window, title);
    XStoreName(dpy, winrec[1].window, title);
    gc1 = XCreateGC(dpy, winrec[0].window, 0, nullptr);
    gc3 = XCreateGC(dpy, winrec[0].window, 0, nullptr);
    // XOR drawing, which lets screeninit() remove the region square by drawing it again.
    XSetFunction(dpy, gc3, GXxor);
    gc2 = XCreateGC(dpy, winrec[1].window, 0, nullptr);
    const long top = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                     ExposureMask | StructureNotifyMask;
    XSelectInput(dpy, winrec[0].window, top);
    XSelectInput(dpy, winrec[1].window, top);
    XMapWindow(dpy, winrec[0].window);
    xfs = euc_font_set(dpy,
                       "-*-*-*-*-*--16-120-*-*-c-*-iso8859-1,-*-*-*-*-*--16-120-*-*-c-*-jisx0201.1976-0,"
                       "-*-*-*-*-*--16-*-*-*-c-*-jisx0208.1983-0,-*-fixed-medium-r-normal--16-*");
    // Without a font set, printl() falls back to plain string drawing with this font.
    if (!xfs.set) {
        fallback_font = XLoadQueryFont(dpy, "fixed");
        if (fallback_font) XSetFont(dpy, gc1, fallback_font->fid), XSetFont(dpy, gc2, fallback_font->fid);
    }
    // Starting values: fileformat -1 makes selipt() refuse with a message, hsave 2 lets the
    // program end without a question, and sflg -1 means no character is picked.
    henkan = 0;
    hsave = 2;
    fileformat = -1;
    magnif[0] = magnif[1] = 2;
    xdx[0] = xdx[1] = ydy[0] = ydy[1] = 256;
    xwide = ywide = 256;
    sflg = -1;
    inf = 0;
}

}  // namespace

int main() {
    // A TERM, INT or HUP that ends the run takes the temporary of an output in progress with it.
    discard_replacements_on_termination();
    sysinit();
    ginit();
    trv_hooks.message = dsperror;
    trv_hooks.getsize = getsize;
    trv_hooks.busy = makemsgwin;
    trv_hooks.source_view = [] {
        xtop[0] = ytop[0] = 0;
        render_pane(0);
    };
    trv_hooks.result_view = [] {
        xtop[1] = ytop[1] = 0;
        render_pane(1);
    };
    file_hooks.selyesno = [](int m, const char* target) {
        // Stored before the dialog is opened. target must not be null here, while the next hook
        // accepts null and keeps the previous name.
        message_target = target;
        return selyesno(m);
    };
    file_hooks.dsperror = [](int m, const char* target) {
        if (target) message_target = target;
        dsperror(m);
    };
    // Both titles start disabled. They have no window yet, so makemainwindow() finds nothing to
    // destroy and carries the bit over.
    winrec[15].state = winrec[16].state = 8;
    makemainwindow();
    for (;;) {
        XNextEvent(dpy, &e);
        winshot = 116;
        // State is tested as well as the id, because a destroyed record keeps its old id. An event
        // for no record leaves winshot at 116.
        for (int n = 0; n < kRecords; ++n)
            if (winrec[n].state && winrec[n].window == e.xany.window) {
                winshot = n;
                break;
            }
        int go = 1;
        switch (e.type) {
        case KeyPress: go = keyin(); break;
        case KeyRelease: go = keyout(); break;
        case ButtonPress: buttonpress(); break;
        case ButtonRelease: go = buttonrelease(); break;
        case MotionNotify:
            heartmoving();
            winshod = winshot;
            break;
        case Expose:
            // Everything is redrawn at once, so exposures still waiting in the queue can be
            // dropped.
            screeninit(1);
            discard(ExposureMask);
            break;
        case ConfigureNotify: resizewindow(); break;
        default: break;
        }
        if (!go && endcheck() == 0) {
            XCloseDisplay(dpy);
            return 0;
        }
    }
}
