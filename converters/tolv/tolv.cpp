// tolv: the batch converter's windows. A menu bar over the 512 x 512 display image (source and
// three result quadrants), the file window that marks pictures for a batch, the colour-count
// and switch dialogs, and the busy window; texts in EUC-JP through a font set.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/replace_file.hpp"
#include "converters/quant/quant_state.hpp"
#include "converters/tolv/tolv_core.hpp"
#include "converters/trvcore/file_model.hpp"
#include "converters/trvcore/trv_state.hpp"
#include "converters/trvcore/window_text.hpp"
#include "editor/shell/xlayer/fontset_text.hpp"
#include "editor/shell/xlayer/visual_screen.hpp"

using namespace tolv;

namespace {

// Positions are relative to the parent slot, and parent is an index into wc, so a parent's window
// must exist before its children are made. An empty label marks a slot that screeninit paints as a
// bevelled panel instead of text.
struct Slot {
    int x, y, w, h, parent;
    const char* label;
};
// The window table: 0 main window, 1-3 titles, 4/8/18 menu panels with their items.
const Slot kTable[21] = {
    {0, 0, 512, 528, -1, ""},       {32, 0, 64, 16, 0, "ファイル"}, {112, 0, 32, 16, 0, "変換"},
    {160, 0, 80, 16, 0, "オプション"}, {32, 16, 80, 76, 0, ""},     {3, 3, 74, 22, 4, "　表示"},
    {3, 27, 74, 22, 4, "　−−"},   {3, 51, 74, 22, 4, "　終了"},   {112, 16, 80, 220, 0, ""},
    {3, 3, 74, 22, 8, "　１"},      {3, 27, 74, 22, 8, "　２"},     {3, 51, 74, 22, 8, "　３"},
    {3, 75, 74, 22, 8, "　４"},     {3, 99, 74, 22, 8, "　５"},     {3, 123, 74, 22, 8, "　６"},
    {3, 147, 74, 22, 8, "　７"},    {3, 171, 74, 22, 8, "　８"},    {3, 195, 74, 22, 8, "　その他"},
    {160, 16, 136, 52, 0, ""},      {3, 3, 130, 22, 18, "　変換画面"}, {3, 27, 130, 22, 18, "　アルゴリズム"},
};
// One past the last slot number. slot_of also returns 28 for a window that is no slot, so the two
// must stay equal.
constexpr int kSlots = 28;

Display* dpy;
int screen_no;
Visual* visual;
Colormap cmap;
Window wc[kSlots];           // slot windows
int winflag[kSlots];         // slot exists
// A second top-level window, made once in ginit. cmdfile maps and unmaps it, while its child
// windows are made anew on each opening and resize.
Window filewin;              // the file window
GC gc, gcf;                  // main window and dialogs; file window
EucFontSet xfs;
XImage* xi;
// Shared by box and the print routines, which take no window argument. Set it before drawing into
// a child window and put it back to wc[0] afterwards, as the callers here do.
Window target;               // window the text routines draw into
int rshift, gshift, bshift;
// subwindowflag is 1 while a menu is open and MOUSEMOVE is the highlighted item's slot, 0 for
// none. winshot is the slot of the event being handled, winshod that of the previous motion event.
int subwindowflag, MOUSEMOVE, winshot, winshod;
std::string labels[21];      // the labels in EUC-JP
Window msgwin;               // busy window
std::vector<uint32_t> shown; // the display image in the server's pixel form

// Takes 0xRRGGBB and moves each 8-bit part to its place in the visual. A negative shift goes right
// and drops low bits: with -3, 255 becomes 31. With shifts 16, 8 and 0 the value comes back
// unchanged.
unsigned long px(unsigned long rgb) {
    auto put = [](unsigned long v, int s) { return s >= 0 ? v << s : v >> -s; };
    return put((rgb >> 16) & 255, rshift) | put((rgb >> 8) & 255, gshift) | put(rgb & 255, bshift);
}

void setcolor(unsigned long fg, unsigned long bg, GC g) {
    XSetForeground(dpy, g, px(fg));
    XSetBackground(dpy, g, px(bg));
}
// The first `length` bytes of an EUC-JP text (`name`: a file name, in the user's own encoding).
void printl(int x, int y, int length, const std::string& text, GC g, bool name = false) {
    // length counts bytes, not characters, so a two-byte kanji uses up two. The 14 added to y
    // below turns the top of a 16-pixel text cell into the baseline Xlib expects.
    const int n = std::min<int>(length, static_cast<int>(text.size()));
    if (n <= 0) return;
    if (!xfs.set)
        XDrawImageString(dpy, target, g, x, y + 14, text.data(), n);
    else if (name)
        name_draw_image_string(dpy, target, xfs, g, x, y + 14, text.data(), n);
    else
        euc_draw_image_string(dpy, target, xfs, g, x, y + 14, text.data(), n);
}
void prints(int x, int y, const std::string& text, GC g) { printl(x, y, 1 << 20, text, g); }
void printname(int x, int y, const std::string& name, GC g) { printl(x, y, 1 << 20, name, g, true); }
// Leaves rgb behind as the GC's foreground, so text drawn next with the same GC needs setcolor
// first.
void fill(Window w, GC g, unsigned long rgb, int x, int y, int wd, int ht) {
    XSetForeground(dpy, g, px(rgb));
    XFillRectangle(dpy, w, g, x, y, wd, ht);
}
void line(Window w, GC g, unsigned long rgb, int x0, int y0, int x1, int y1) {
    XSetForeground(dpy, g, px(rgb));
    XDrawLine(dpy, w, g, x0, y0, x1, y1);
}
// XDrawRectangle reaches x + w and y + h inclusive, so the two extra lines fall one pixel outside
// it, on the right and at the bottom, as a shadow.
void box(int x, int y, int w, int h, GC g) {
    XDrawRectangle(dpy, target, g, x, y, w, h);
    XDrawLine(dpy, target, g, x + w + 1, y + 1, x + w + 1, y + h + 1);
    XDrawLine(dpy, target, g, x + 1, y + h + 1, x + w + 1, y + h + 1);
}
// Fills the window with the GC's foreground and draws the green frame over it.
void extrawin(Window w, GC g, int wd, int ht) {
    XFillRectangle(dpy, w, g, 0, 0, wd, ht);
    for (const FrameStroke& f : green_frame(wd, ht)) {
        XSetForeground(dpy, g, px(f.rgb));
        if (f.kind == FrameStroke::kOutline) XDrawRectangle(dpy, w, g, f.x, f.y, f.a, f.b);
        else if (f.kind == FrameStroke::kFill) XFillRectangle(dpy, w, g, f.x, f.y, f.a, f.b);
        else XDrawLine(dpy, w, g, f.x, f.y, f.a, f.b);
    }
}

// Makes the slot's window but does not map it; wininit and open_menu do that once a whole group
// exists. The parent must already be registered. Slot 0 has parent -1 and is made in ginit
// instead.
void registwin(int slot) {
    const Slot& s = kTable[slot];
    XSetWindowAttributes a{};
    a.background_pixel = px(0xFFFFFF);
    a.border_pixel = 0;
    a.colormap = cmap;
    wc[slot] = XCreateWindow(dpy, wc[s.parent], s.x, s.y, s.w, s.h, 0, 24, InputOutput, visual,
                             CWBackPixel | CWBorderPixel | CWColormap, &a);
    // OwnerGrabButtonMask lets events during a held button go to whichever of the program's
    // windows is under the pointer. Without it the release of a press on a title would be reported
    // to the title, and buttonrelease would never learn which item was meant.
    XSelectInput(dpy, wc[slot], KeyPressMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                                    OwnerGrabButtonMask);
    winflag[slot] = 1;
}
void winbreak(int slot) {
    // The flag guards against destroying a window that was never made or is already gone, which
    // the X server answers with a BadWindow error.
    if (winflag[slot]) XDestroyWindow(dpy, wc[slot]);
    winflag[slot] = 0;
}
void subwinbreak() {
    if (!subwindowflag) return;
    // Items come before their panels 4, 8 and 18. Destroying a panel destroys its children in the
    // server too, so the other order would leave winbreak destroying items that no longer exist.
    for (int s : {5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 4, 8, 18, 21, 22, 23, 24, 25, 26, 27}) winbreak(s);
    subwindowflag = 0;
}

void readout() {
    target = wc[0];
    setcolor(0, 0xCCCCCC, gc);
    // The bracketed text goes first because its blanks are painted as well and would wipe the
    // digits. With 8-pixel cells from 424, its gaps fall at 432, 456 and 480, just where the three
    // mask values are drawn.
    prints(424, 0, "[  :  :  ]", gc);
    prints(432, 0, dsphex(2, maskr), gc);
    prints(456, 0, dsphex(2, maskg), gc);
    prints(480, 0, dsphex(2, maskb), gc);
    prints(352, 0, dsphex(2, colorr), gc);
    prints(376, 0, dsphex(2, colorg), gc);
    prints(400, 0, dsphex(2, colorb), gc);
}

// The type sets how much is painted: 2 is the colour readout alone, 0 adds the menu bar and open
// menus, and 1 also converts and sends the display image. Motion over the image uses 2, which
// keeps it cheap.
void screeninit(int type) {
    readout();
    if (type == 2) return;
    if (type == 1) {
        // The display image's bytes (-, blue, green, red) in this visual's pixel layout.
        for (size_t i = 0; i < shown.size(); ++i) {
            // xi reads its pixels straight from shown, so filling shown is all that is needed
            // before XPutImage. The image goes 16 rows down, below the menu bar.
            const uint8_t* p = image + 4 * i;
            shown[i] = static_cast<uint32_t>(px(static_cast<unsigned long>(p[3]) << 16 | p[2] << 8 | p[1]));
        }
        XPutImage(dpy, wc[0], gc, xi, 0, 0, 0, 16, kSide, kSide);
    }
    // This wipes the readout drawn at the top of the function, hence the second call to readout.
    fill(wc[0], gc, 0xCCCCCC, 0, 0, 512, 16);
    readout();
    for (int s = 1; s < 21; ++s) {
        if (!winflag[s]) continue;
        const Slot& t = kTable[s];
        const Window w = wc[s];
        fill(w, gc, 0xCCCCCC, 0, 0, t.w, t.h);
        if (!*t.label) {
            XSetForeground(dpy, gc, px(0));
            XDrawRectangle(dpy, w, gc, 0, 0, t.w - 1, t.h - 1);
            for (int k : {1, 2}) {
                line(w, gc, 0xFFFFFF, 1, k, t.w - 2, k);
                line(w, gc, 0xFFFFFF, k, 1, k, t.h - 2);
            }
            for (int k : {2, 3}) {
                line(w, gc, 0x888888, t.w - k, 1, t.w - k, t.h - 2);
                line(w, gc, 0x888888, 1, t.h - k, t.w - 2, t.h - k);
            }
            // Separators fill the two-pixel gaps between items. An item at y 3 is 22 high and ends
            // at 24, the lines go to 25 and 26, and the next item starts at 27. A panel 76 high
            // gets them at 25 and 49.
            for (int y = 25; y < t.h - 24; y += 24) {
                line(w, gc, 0x888888, 3, y, t.w - 4, y);
                line(w, gc, 0xFFFFFF, 3, y + 1, t.w - 4, y + 1);
            }
            continue;
        }
        target = w;
        setcolor(0, 0xCCCCCC, gc);
        // Titles are 16 pixels high, as the text is, while items are 22 high, so 3 pixels centre
        // the text there.
        prints(0, s < 5 ? 0 : 3, labels[s], gc);
        // The item under the pointer gets light upper-left and dark lower-right edges. They are
        // drawn after the text so that its background does not cover them.
        if (s == MOUSEMOVE) {
            for (int k : {0, 1}) {
                line(w, gc, 0xFFFFFF, 0, k, t.w - 1, k);
                line(w, gc, 0xFFFFFF, k, 0, k, t.h - 1);
            }
            for (int k : {1, 2}) {
                line(w, gc, 0x888888, t.w - k, 0, t.w - k, t.h - 1);
                line(w, gc, 0x888888, 0, t.h - k, t.w - 1, t.h - k);
            }
        }
    }
    target = wc[0];
    XFlush(dpy);
}

// Each list starts with the panel, because registwin needs the parent's window for the items that
// follow.
void open_menu(int title) {
    static const std::vector<int> menus[4] = {{}, {4, 5, 6, 7}, {8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, {18, 19, 20}};
    for (int s : menus[title]) registwin(s);
    subwindowflag = 1;
    // Items are mapped while their panel is still unmapped, so they show together with it when
    // XMapSubwindows maps the main window's children. XMapSubwindows reaches direct children only,
    // which is why the items need their own calls.
    for (int s : menus[title])
        if (kTable[s].parent != 0) XMapWindow(dpy, wc[s]);
    XMapSubwindows(dpy, wc[0]);
    screeninit(0);
}

// The busy window and its picture: 86 x 77 pixels of 4 bits.
void makemsgwin() {
    XSetWindowAttributes a{};
    a.background_pixel = px(0xFFEEDD);
    a.border_pixel = 0;
    a.colormap = cmap;
    msgwin = XCreateWindow(dpy, wc[0], 64, 80, 320, 112, 0, 24, InputOutput, visual,
                           CWBackPixel | CWBorderPixel | CWColormap, &a);
    XSelectInput(dpy, msgwin, ExposureMask);
    XMapWindow(dpy, msgwin);
}
// Must follow makemsgwin: the loop below blocks until an Expose arrives, and mapping the busy
// window is what brings one.
void dspmsgwin() {
    XEvent ev;
    // Drawing into a window that is not yet viewable is lost, so this waits for an Expose. Other
    // events read on the way, such as clicks, are dropped.
    do XNextEvent(dpy, &ev);
    while (ev.type != Expose);
    screeninit(1);
    XSetForeground(dpy, gc, px(0xFFEEDD));
    extrawin(msgwin, gc, 320, 112);
    target = msgwin;
    setcolor(0, 0xFFEEDD, gc);
    prints(104, 16, euc("ただ今、計算中"), gc);
    static const unsigned long palette[16] = {0,        0x000000, 0x444444, 0x888888, 0xCCCCCC, 0xFFFFFF,
                                              0xCC3300, 0xFF6600, 0xFFCC00, 0x33CC33, 0x006600, 0x3399FF,
                                              0x0033CC, 0x9933CC, 0xFF99CC, 0x663300};
    // An hourglass of bands in the busy palette.
    for (int row = 0; row < 77; ++row)
        for (int x = 0; x < 86; ++x) {
            // half is the distance from the waist at row 38. Row 0 gives 38 and a band from 1 to
            // 84; row 38 gives 0 and a band from 39 to 46.
            const int half = row < 38 ? 38 - row : row - 38;
            const int from = 43 - half - 4, to = 43 + half + 4;
            int v = 0;
            // The rim takes colour 1 and the inside runs through colours 6 to 15 by row. 0 means
            // outside the glass, and those points are skipped to keep the window's background.
            if (x >= from && x < to) v = (x == from || x == to - 1 || row == 0 || row == 76) ? 1 : 6 + row % 10;
            if (!v) continue;
            XSetForeground(dpy, gc, px(palette[v]));
            XDrawPoint(dpy, msgwin, gc, 8 + x, 16 + row);
        }
    target = wc[0];
    XFlush(dpy);
    // Everything has just been painted, so exposures already queued are discarded. XCheckMaskEvent
    // does not block when none is left.
    while (XCheckMaskEvent(dpy, ExposureMask | StructureNotifyMask, &ev)) {
    }
}
void busy_open() {
    makemsgwin();
    dspmsgwin();
}
void busy_close() {
    XDestroyWindow(dpy, msgwin);
    XMapSubwindows(dpy, wc[0]);
    XFlush(dpy);
}
void redraw() { screeninit(1); }

// ---- The file window ----
Window wcf[10 + 64];
int win_fx_ = 256, win_fy_ = 256;
// fmax is the number of visible rows and flen_ the characters that fit in one. Both follow the
// window's size and are set in makefilewindow.
int fmax, flen_;
int subdrag, bar_y, bao_y;

// Rebuilds the controls and rows for the window's present size and returns first pulled back so
// the last page stays full. It paints nothing; fwinmake and printfname must follow.
int makefilewindow(int first) {
    XDestroySubwindows(dpy, filewin);
    XWindowAttributes at;
    XGetWindowAttributes(dpy, filewin, &at);
    win_fx_ = at.width;
    win_fy_ = at.height;
    // 96 pixels go to the parts above and below the list. A window 256 high gives (256 - 96) / 16
    // = 10 rows, and one 256 wide gives (256 - 136) / 8 = 15 characters.
    fmax = std::clamp((win_fy_ - 96) / 16, 1, 64);
    flen_ = std::max(1, (win_fx_ - 136) / 8);
    struct R {
        int x, y, w, h;
    };
    const R r[10] = {{0, 0, 0, 0},
                     {win_fx_ - 104, 33, 16, 16},
                     {win_fx_ - 104, win_fy_ - 72, 16, 16},
                     {16, win_fy_ - 48, win_fx_ - 112, 16},
                     {win_fx_ - 160, win_fy_ - 24, 64, 16},
                     {win_fx_ - 72, win_fy_ - 80, 56, 24},
                     {win_fx_ - 72, win_fy_ - 40, 56, 24},
                     {win_fx_ - 104, 51, 16, std::max(1, win_fy_ - 125)},
                     {win_fx_ - 72, win_fy_ / 2 - 24, 16, 16},
                     {win_fx_ - 72, win_fy_ / 2, 16, 16}};
    XSetWindowAttributes a{};
    a.background_pixel = px(0xFFEEDD);
    a.border_pixel = 0;
    a.colormap = cmap;
    wcf[0] = filewin;
    auto make = [&](int x, int y, int w, int h, long mask) {
        Window c = XCreateWindow(dpy, filewin, x, y, std::max(1, w), std::max(1, h), 0, 24, InputOutput, visual,
                                 CWBackPixel | CWBorderPixel | CWColormap, &a);
        XSelectInput(dpy, c, mask);
        return c;
    };
    // Only the scroll bar, 7, reports motion and release, which dragging needs. The other children
    // answer to the press alone.
    for (int i = 1; i < 10; ++i)
        wcf[i] = make(r[i].x, r[i].y, r[i].w, r[i].h,
                      i == 7 ? ButtonPressMask | ButtonReleaseMask | PointerMotionMask : ButtonPressMask);
    for (int k = 0; k < fmax; ++k) wcf[10 + k] = make(20, 32 + 16 * k, win_fx_ - 136, 16, ButtonPressMask);
    XMapSubwindows(dpy, filewin);
    return std::max(0, std::min(first, allfile - fmax));
}

// Without at the thumb follows the list position; with at it is drawn at that pixel offset, for a
// drag that has not yet changed first.
void printbar(int first, int at = -1) {
    const int h = win_fy_ - 125;
    fill(wcf[7], gcf, 0x7F7F7F, 0, 0, 16, h);
    if (allfile <= 0 || h <= 0) return;
    const int top = at >= 0 ? at : first * h / allfile;
    // At rest the length is the difference of two rounded ends, so the thumb's lower edge matches
    // the last visible entry. With h 131, 10 rows, 40 files and first 5, the ends are 16 and 49,
    // length 33. In a drag the length is a constant 32 so the thumb does not change size as it
    // moves.
    const int len = at >= 0 ? fmax * h / allfile : (first + fmax) * h / allfile - top;
    // With fewer files than rows the computed length exceeds the bar, so it is cut to what is left
    // below top.
    fill(wcf[7], gcf, 0x99FF00, 0, top, 16, std::min(len, h - top));
}

std::string padded(const std::string& s, int n) {
    std::string t = s.substr(0, static_cast<size_t>(std::max(0, n)));
    t.resize(static_cast<size_t>(std::max(0, n)), ' ');
    return t;
}

// Repaints all visible rows, the chosen name and the bar from files, so it may be called after any
// change of first, chosen or a mark. Rows past the end of the listing are left blank.
void printfname(int first, int chosen) {
    for (int k = 0; k < fmax; ++k) {
        fill(wcf[10 + k], gcf, 0xFFEEDD, 0, 0, win_fx_ - 136, 16);
        const int e = first + k;
        if (e >= allfile) continue;
        const bool dir = (files[e].mode & S_IFMT) == S_IFDIR;
        const unsigned long ink = dir ? 0x0044FF : 0x000000;
        if (files[e].mark)
            setcolor(0xFFEEDD, ink, gcf);
        else
            setcolor(ink, 0xFFEEDD, gcf);
        target = wcf[10 + k];
        // Image text paints its background too, so padding the name to flen_ characters carries a
        // marked row's dark bar to the row's end and not just under the letters.
        printname(0, 0, padded(files[e].name, flen_), gcf);
    }
    fill(wcf[3], gcf, 0xFFEEDD, 0, 0, 144, 16);
    if (chosen >= 0 && chosen < allfile) {
        target = wcf[3];
        setcolor(0, 0xFFEEDD, gcf);
        printname(4, 0, files[chosen].name.substr(0, static_cast<size_t>(flen_ + 2)), gcf);
    }
    printbar(first);
    target = wc[0];
}

void printcmask() {
    fill(filewin, gcf, 0xFFEEDD, win_fx_ - 48, win_fy_ / 2 - 24, 48, 40);
    // Clears only the inside of each round mark, leaving the ring around it. A filled disc is
    // drawn again below when the flag is 1.
    for (int i : {8, 9}) fill(wcf[i], gcf, 0xFFEEDD, 2, 2, 12, 12);
    if (fmode != 0)
        for (int i : {8, 9}) {
            XSetForeground(dpy, gcf, px(0));
            XDrawArc(dpy, wcf[i], gcf, 0, 0, 15, 15, 0, 360 * 64);
        }
    target = filewin;
    setcolor(0, 0xFFEEDD, gcf);
    if (cgxflag == 1) {
        XSetForeground(dpy, gcf, px(0));
        XFillArc(dpy, wcf[8], gcf, 2, 2, 11, 11, 0, 360 * 64);
    }
    setcolor(0, 0xFFEEDD, gcf);
    prints(win_fx_ - 48, win_fy_ / 2 - 24, cgxflag == 1 ? "4bit" : "2bit", gcf);
    if (maskflag == 1) {
        XSetForeground(dpy, gcf, px(0));
        XFillArc(dpy, wcf[9], gcf, 2, 2, 11, 11, 0, 360 * 64);
    }
    setcolor(0, 0xFFEEDD, gcf);
    prints(win_fx_ - 48, win_fy_ / 2, euc(maskflag == 1 ? "ﾏｽｸON" : "ﾏｽｸOFF"), gcf);
    target = wc[0];
}

// Paints the frame and button texts, then reads the directory again, so it must run before
// printfname, which draws from files and allfile. Since Expose calls it too, an exposure also
// loses the marks.
void fwinmake() {
    fill(filewin, gcf, 0xFFEEDD, 0, 0, win_fx_, win_fy_);
    fill(wcf[7], gcf, 0x7F7F7F, 0, 0, 16, win_fy_ - 125);
    target = filewin;
    setcolor(0, 0xFFEEDD, gcf);
    box(23, 7, win_fx_ - 124, 18, gcf);
    box(15, 31, win_fx_ - 126, 16 * fmax + 8, gcf);
    box(15, win_fy_ - 49, win_fx_ - 110, 18, gcf);
    box(win_fx_ - 73, win_fy_ - 81, 58, 26, gcf);
    box(win_fx_ - 73, win_fy_ - 41, 58, 26, gcf);
    XDrawRectangle(dpy, filewin, gcf, win_fx_ - 105, 32, 17, win_fy_ - 88);
    XDrawLine(dpy, filewin, gcf, win_fx_ - 105, 50, win_fx_ - 88, 50);
    XDrawLine(dpy, filewin, gcf, win_fx_ - 105, win_fy_ - 74, win_fx_ - 88, win_fy_ - 74);
    target = wcf[5];
    prints(4, 4, "Cancel", gcf);
    target = wcf[6];
    prints(4, 4, fmode == 0 ? " Load " : "Select", gcf);
    target = wcf[1];
    prints(0, 0, euc("▲"), gcf);
    target = wcf[2];
    prints(0, 0, euc("▼"), gcf);
    if (fmode != 0) printcmask();
    // The directory's last component; the listing read again with every mark cleared.
    char here[4096];
    std::string path = getcwd(here, sizeof here) ? here : "";
    std::string last = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    // The name is cut at the first control byte or at flen_ bytes. For "/home/pics" the text is
    // "pics"; for the root directory it is empty.
    size_t n = 0;
    while (n < last.size() && static_cast<unsigned char>(last[n]) >= 0x20 && n < static_cast<size_t>(flen_)) ++n;
    last.resize(n);
    if (!older_build) last = padded(last, flen_);
    fileget();
    target = filewin;
    setcolor(0, 0xFFEEDD, gcf);
    printname(28, 8, last, gcf);
    target = wc[0];
}

// Only the entries in use are searched, so ids left in wcf from a taller window do not match. The
// result 10 + fmax means no known window, which file_press ignores.
int index_of(Window w) {
    for (int i = 0; i < 10 + fmax; ++i)
        if (wcf[i] == w) return i;
    return 10 + fmax;
}

// A press in the file window: 0 going on, 1 OK, 2 Cancel.
int file_press(const XButtonEvent& b, int& first, int& chosen) {
    const int i = index_of(b.window);
    const int h = win_fy_ - 125;
    // The arrows move by one row less than a page, so one entry stays in view. With 10 rows and 15
    // files, the down arrow from 0 asks for 9 but gets 5, the last full page.
    if (i == 1) first = std::max(0, first - (fmax - 1));
    else if (i == 2) first = std::max(0, std::min(first + fmax - 1, allfile - fmax));
    else if (i == 5) return 2;
    else if (i == 6) {
        // Loading needs a chosen entry that lies within the listing; otherwise the press is
        // ignored and the window stays open.
        if (fmode == 0) return chosen >= 0 && chosen < allfile ? 1 : 0;
        return select_ok(chosen) ? 1 : 0;
    } else if (i == 7) {
        // Stores the thumb's top in pixels and the pointer's height. Motion events add their
        // differences to bar_y, so the thumb does not jump to the pointer when grabbed.
        bar_y = allfile > 0 ? first * h / allfile : 0;
        bao_y = b.y;
        subdrag = 1;
        return 0;
    } else if (i == 8 || i == 9) {
        (i == 8 ? cgxflag : maskflag) ^= 1;
        printcmask();
        return 0;
    } else if (i >= 10 && i < 10 + fmax) {
        const int e = first + i - 10;
        if (e >= allfile) return 0;
        const bool entered = fmode == 0 ? press_load(e, chosen) : press_select(e, chosen);
        // The press changed the directory, so the heading and listing are read anew, and the old
        // position and choice, which index the former listing, are dropped.
        if (entered) {
            fwinmake();
            first = 0;
            chosen = -1;
        }
    } else {
        return 0;
    }
    printfname(first, chosen);
    return 0;
}

// Runs its own event loop until the user accepts or cancels, and only then does the work for mode.
// Meanwhile the main loop is not reading events, so menus and keys in the main window do nothing.
void cmdfile(int mode) {
    XMapRaised(dpy, filewin);
    int chosen = -1;
    int first = makefilewindow(0);
    // file_press flips these two flags at once when their marks are pressed, so the old values are
    // kept for Cancel to put back.
    const int keep_mask = maskflag, keep_cgx = cgxflag;
    int result = 0;
    while (result == 0) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        switch (ev.type) {
        case ButtonPress: result = file_press(ev.xbutton, first, chosen); break;
        case ButtonRelease:
            if (subdrag && index_of(ev.xbutton.window) == 7) {
                subdrag = 0;
                const int h = win_fy_ - 125;
                // Turns the thumb's pixel offset back into an entry. With 40 files, 10 rows and h
                // 131, bar_y 64 gives 64 * 40 / 131 = 19; the result is held between 0 and 30.
                first = h > 0 ? std::max(0, std::min(bar_y * allfile / h, allfile - fmax)) : 0;
            }
            printfname(first, chosen);
            break;
        case MotionNotify:
            if (subdrag && index_of(ev.xmotion.window) == 7) {
                const int h = win_fy_ - 125;
                const int t = allfile > 0 ? fmax * h / allfile : h;
                bar_y += ev.xmotion.y - bao_y;
                if (bar_y < 0) bar_y = 0;
                // When there are fewer files than rows, t is larger than h and this makes bar_y
                // negative. printbar then falls back to drawing from first, and the release still
                // ends at entry 0.
                if (bar_y > h - t) bar_y = h - t;
                printbar(first, bar_y);
                bao_y = ev.xmotion.y;
            }
            break;
        case ConfigureNotify:
            if (ev.xconfigure.window != filewin) break;
            // A new size changes the number of rows, so the child windows are rebuilt before the
            // shared painting code below draws into them.
            first = makefilewindow(first);
            [[fallthrough]];
        case Expose:
            screeninit(1);
            fwinmake();
            printfname(first, chosen);
            // One pass has repainted both windows completely, so the exposures still queued for
            // their children need no pass of their own.
            while (XCheckMaskEvent(dpy, ExposureMask | StructureNotifyMask, &ev)) {
            }
            break;
        default: break;
        }
    }
    XUnmapWindow(dpy, filewin);
    XFlush(dpy);
    if (result == 2) {
        maskflag = keep_mask;
        cgxflag = keep_cgx;
        return;
    }
    if (mode == 0) {
        // The name has no path, so it is looked up in the current directory, the one the listing
        // shows. A file that cannot be read ends the program with status 1.
        if (load_image(files[chosen].name.c_str()) == -1) {
            std::fputs("FILE READ ERROR!\n", stdout);
            std::exit(1);
        }
        imagebackup();
    } else if (mode == 1) {
        cmdconv(chosen);
    } else {
        conv4bit(mode);
    }
    screeninit(1);
}

// ---- Colour-count and switch dialogs ----
Window make_dialog(int w, int h) {
    XSetWindowAttributes a{};
    a.background_pixel = px(0xFFEEDD);
    a.border_pixel = 0;
    a.colormap = cmap;
    Window d = XCreateWindow(dpy, wc[0], 64, 80, w, h, 0, 24, InputOutput, visual, CWBackPixel | CWBorderPixel | CWColormap, &a);
    // The dialog is returned unmapped so that its children can be mapped first. Its own Expose is
    // the signal for the callers to paint it together with the children, which report no exposures
    // themselves.
    XSelectInput(dpy, d, ExposureMask);
    return d;
}
Window make_child(Window parent, int x, int y, int w, int h, long mask) {
    XSetWindowAttributes a{};
    a.background_pixel = px(0xFFEEDD);
    a.border_pixel = 0;
    a.colormap = cmap;
    Window c = XCreateWindow(dpy, parent, x, y, w, h, 0, 24, InputOutput, visual, CWBackPixel | CWBorderPixel | CWColormap, &a);
    XSelectInput(dpy, c, mask);
    return c;
}

int cmdinput() {
    Window d = make_dialog(360, 96);
    const long m = KeyPressMask | ButtonPressMask | ButtonReleaseMask;
    Window cancel = make_child(d, 288, 24, 56, 24, m), ok = make_child(d, 288, 64, 56, 24, m),
           field = make_child(d, 16, 56, 256, 16, m);
    XMapSubwindows(dpy, d);
    XMapWindow(dpy, d);
    CountEntry in;
    auto printifile = [&]() {
        target = field;
        setcolor(0, 0xFFEEDD, gc);
        // The field is 256 pixels wide, room for 32 characters of 8 pixels. The cursor block is
        // drawn after the text so that it stays visible over it.
        printl(0, 0, 32, in.text, gc);
        fill(field, gc, 0xEF0000, 8 * in.pos, 0, 8, 16);
        target = wc[0];
    };
    int result = 0;
    while (result == 0) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == KeyPress) {
            char buf[8];
            KeySym ks = 0;
            const int n = XLookupString(&ev.xkey, buf, sizeof buf, &ks, nullptr);
            // Shift yields no character but is passed on with 0, so the entry sees it as a key
            // symbol. Other keys without a one-byte character are left out.
            if (n == 1 || ks == XK_Shift_L || ks == XK_Shift_R) {
                const int v = in.key(ks, n == 1 ? static_cast<unsigned char>(buf[0]) : 0);
                if (v) result = v;
            }
            printifile();
        } else if (ev.type == ButtonPress) {
            // OK is ignored while the entry's value is 0, since a result of 0 would mean that the
            // dialog goes on.
            if (ev.xbutton.window == cancel) result = -1;
            else if (ev.xbutton.window == ok && in.value()) result = in.value();
        } else if (ev.type == Expose) {
            screeninit(1);
            fill(d, gc, 0xFFEEDD, 0, 0, 360, 96);
            for (Window w : {cancel, ok}) fill(w, gc, 0xFFEEDD, 0, 0, 56, 24);
            target = d;
            setcolor(0, 0xFFEEDD, gc);
            box(287, 23, 58, 26, gc);
            box(287, 63, 58, 26, gc);
            XDrawRectangle(dpy, d, gc, 14, 54, 259, 19);
            prints(24, 24, euc("変換色数："), gc);
            target = cancel;
            prints(4, 4, "Cancel", gc);
            target = ok;
            prints(4, 4, "  OK  ", gc);
            printifile();
            while (XCheckMaskEvent(dpy, ExposureMask, &ev)) {
            }
        }
    }
    XDestroyWindow(dpy, d);
    XMapSubwindows(dpy, wc[0]);
    // Returns the count less one: 16 comes back as 15, the value the first Convert item sets
    // directly. Cancel comes back as -2.
    return result - 1;
}

void cmdswitch(int s) {
    static const char* const titles[2] = {"変換結果出力画面選択：", "変換アルゴリズム選択："};
    static const char* const choices[2][6] = {{"画面Ａ", "画面Ｂ", "画面Ｃ"},
                                              {"変換方式その１", "変換方式その２", "変換方式その３", "変換方式その４",
                                               "変換方式その５", "変換方式その６"}};
    const int n = s == 0 ? 3 : 6;
    // The layout grows with the number of choices. Three give a height of 128 with Cancel at y 48
    // and OK at 88; six give 200, 120 and 160.
    const int w = 320, h = 24 * n + 56;
    Window d = make_dialog(w, h);
    const long m = ButtonPressMask | ButtonReleaseMask;
    Window cancel = make_child(d, 248, 24 * n - 24, 56, 24, m), ok = make_child(d, 248, 24 * n + 16, 56, 24, m);
    Window marks[6];
    for (int k = 0; k < n; ++k) marks[k] = make_child(d, 24, 48 + 24 * k, 16, 16, m);
    XMapSubwindows(dpy, d);
    XMapWindow(dpy, d);
    // A press on a mark writes swflag at once so the disc can follow it. The old choice is kept
    // here for Cancel.
    const int keep = swflag[s];
    auto printsmask = [&]() {
        for (int k = 0; k < n; ++k) fill(marks[k], gc, 0xFFEEDD, 2, 2, 12, 12);
        XSetForeground(dpy, gc, px(0));
        XFillArc(dpy, marks[swflag[s]], gc, 2, 2, 11, 11, 0, 360 * 64);
    };
    int result = 0;
    while (result == 0) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == ButtonPress) {
            if (ev.xbutton.window == cancel) result = 1;
            else if (ev.xbutton.window == ok) result = 2;
            for (int k = 0; k < n; ++k)
                if (ev.xbutton.window == marks[k]) {
                    swflag[s] = k;
                    printsmask();
                }
        } else if (ev.type == Expose) {
            screeninit(1);
            XSetForeground(dpy, gc, px(0xFFEEDD));
            extrawin(d, gc, w, h);
            for (Window b : {cancel, ok}) fill(b, gc, 0xFFEEDD, 0, 0, 56, 24);
            target = d;
            setcolor(0, 0xFFEEDD, gc);
            box(247, 24 * n - 25, 58, 26, gc);
            box(247, 24 * n + 15, 58, 26, gc);
            prints(16, 16, euc(titles[s]), gc);
            for (int k = 0; k < n; ++k) prints(44, 48 + 24 * k, euc(choices[s][k]), gc);
            target = cancel;
            prints(4, 4, "Cancel", gc);
            target = ok;
            prints(4, 4, "  OK  ", gc);
            XSetForeground(dpy, gc, px(0));
            for (int k = 0; k < n; ++k) {
                fill(marks[k], gc, 0xFFEEDD, 0, 0, 16, 16);
                XSetForeground(dpy, gc, px(0));
                XDrawArc(dpy, marks[k], gc, 0, 0, 15, 15, 0, 360 * 64);
            }
            printsmask();
            target = wc[0];
            while (XCheckMaskEvent(dpy, ExposureMask, &ev)) {
            }
        }
    }
    if (result == 1) swflag[s] = keep;
    XDestroyWindow(dpy, d);
    XMapSubwindows(dpy, wc[0]);
    if (s == 0) {
        // Choices count from 0 but convscreen from 1, so the third choice, index 2, gives 3. After
        // Cancel this works out the former value again.
        convscreen = swflag[0] + 1;
    } else {
        // One choice holds two settings: the low bit is axisflag and the rest meanmode. The fifth
        // choice, index 4, gives axisflag 0 and meanmode 2.
        axisflag = swflag[1] % 2;
        meanmode = swflag[1] / 2;
    }
    screeninit(1);
}

// ---- Start-up and the main loop ----
void getarg(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if ((argv[i][0] == '-' || argv[i][0] == '/') && (argv[i][1] == 'D' || argv[i][1] == 'd')) debug = 1;
}

void ginit() {
    init();
    // X font sets depend on the locale, so it is taken from the environment before the font set is
    // made further down.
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
                   "tolv needs a screen with a 24-bit TrueColor visual on its display, such as the second "
                   "screen of the nested server that run-kiv starts on a 24-bit desktop.\n",
                   stdout);
        std::exit(1);
    }
    const Window root = RootWindow(dpy, screen_no);
    visual = got.visual;
    rshift = shift_of(got.red_mask), gshift = shift_of(got.green_mask), bshift = shift_of(got.blue_mask);
    cmap = XCreateColormap(dpy, root, visual, AllocNone);
    XSetWindowAttributes a{};
    a.background_pixel = px(0xFFFFFF);
    a.border_pixel = 0;
    a.colormap = cmap;
    // The chosen visual may differ from the root window's. Border pixel and colormap must then be
    // given explicitly, or XCreateWindow fails with BadMatch.
    const unsigned long attrs = CWBackPixel | CWBorderPixel | CWColormap;
    wc[0] = XCreateWindow(dpy, root, 0, 0, 512, 528, 0, 24, InputOutput, visual, attrs, &a);
    filewin = XCreateWindow(dpy, root, 32, 48, 256, 256, 0, 24, InputOutput, visual, attrs, &a);
    std::memset(winflag, 0, sizeof winflag);
    winflag[0] = 1;
    MOUSEMOVE = subwindowflag = 0;
    // xi is built on this vector's storage, so shown must keep its size from here on.
    // XDestroyImage must not be used on xi as it stands, since it would free memory the vector
    // owns.
    shown.assign(static_cast<size_t>(kSide) * kSide, 0);
    xi = XCreateImage(dpy, visual, 24, ZPixmap, 0, reinterpret_cast<char*>(shown.data()), kSide, kSide, 32, 2048);
    XSizeHints* hints = XAllocSizeHints();
    hints->flags = USPosition | USSize | PMinSize | PMaxSize;
    hints->x = hints->y = 32;
    // Equal minimum and maximum sizes ask the window manager to keep the main window fixed, as its
    // layout is made for 512 x 528.
    hints->width = hints->min_width = hints->max_width = 512;
    hints->height = hints->min_height = hints->max_height = 528;
    XSetStandardProperties(dpy, wc[0], "tolv", "tolv", None, nullptr, 0, hints);
    // The file window may grow, in steps of one 8 x 16 character cell, so each step adds whole
    // columns and rows. The minimum of 256 keeps the control positions in makefilewindow positive.
    hints->flags = USPosition | USSize | PMinSize | PResizeInc;
    hints->width = hints->height = hints->min_width = hints->min_height = 256;
    hints->width_inc = 8;
    hints->height_inc = 16;
    XSetStandardProperties(dpy, filewin, "tolv", "tolv", None, nullptr, 0, hints);
    XFree(hints);
    const char* title = "TOLV Revision$0.131610";
    XStoreName(dpy, wc[0], title);
    XStoreName(dpy, filewin, title);
    gc = XCreateGC(dpy, wc[0], 0, nullptr);
    gcf = XCreateGC(dpy, filewin, 0, nullptr);
    XSelectInput(dpy, wc[0], KeyPressMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | ExposureMask);
    XSelectInput(dpy, filewin, ButtonPressMask | ButtonReleaseMask | ExposureMask | StructureNotifyMask);
    XMapWindow(dpy, wc[0]);
    xfs = euc_font_set(dpy,
                       "-*-*-*-*-*--16-120-*-*-c-*-iso8859-1,-*-*-*-*-*--16-120-*-*-c-*-jisx0201.1976-0,"
                       "-*-*-*-*-*--16-*-*-*-c-*-jisx0208.1983-0");
    // Converted once here, since screeninit draws the labels on each repaint.
    for (int s = 0; s < 21; ++s) labels[s] = euc(kTable[s].label);
    hooks.busy_open = busy_open;
    hooks.busy_close = busy_close;
    hooks.redraw = redraw;
    target = wc[0];
}

void wininit() {
    for (int s : {1, 2, 3}) registwin(s);
    XMapSubwindows(dpy, wc[0]);
}

int slot_of(Window w) {
    // wc keeps the ids of destroyed windows, so the flag is checked as well. A late event from a
    // closed menu then gives 28 and not its old slot.
    for (int s = 0; s < kSlots; ++s)
        if (winflag[s] && wc[s] == w) return s;
    return 28;
}

void buttonpress(const XButtonEvent& b) {
    // Slots 1 to 3 are the titles and double as the menu numbers. An open menu is taken down
    // first, as open_menu would otherwise overwrite the ids of its windows.
    if (winshot >= 1 && winshot <= 3) {
        subwinbreak();
        open_menu(winshot);
        return;
    }
    if (winshot != 0) return;
    // The image starts below the 16-pixel menu bar, so window row 16 is image row 0. Presses on
    // the bar itself come out negative and are dropped.
    const int x = b.x, y = b.y - 16;
    if (x < 0 || x >= 512 || y < 0 || y >= 512) return;
    if (image_press(static_cast<int>(b.button), x, y))
        screeninit(1);
    else
        screeninit(2);
}

int buttonrelease() {
    // The menu is closed and the bar repainted before any command runs, because the commands have
    // event loops of their own in which nothing would remove it. A release outside the items
    // matches no case and just closes the menu.
    subwinbreak();
    XMapSubwindows(dpy, wc[0]);
    screeninit(0);
    const int s = winshot;
    if (s == 5) {
        fmode = 0;
        cmdfile(0);
    } else if (s == 7) {
        return 0;
    } else if (s == 9) {
        fmode = 2;
        newcolors = 15;
        cmdfile(1);
    } else if (s >= 10 && s <= 16) {
        fmode = 2;
        // Slots 10 to 16, the items 2 to 8, become modes 2 to 8, which cmdfile hands to conv4bit.
        cmdfile(s - 8);
    } else if (s == 17) {
        newcolors = cmdinput();
        fmode = 2;
        // cmdinput returns the count less one, so this needs a count of at least 3. Cancel's -2
        // fails it too, and no file window opens.
        if (newcolors > 1) cmdfile(1);
    } else if (s == 19) {
        cmdswitch(0);
    } else if (s == 20) {
        cmdswitch(1);
    }
    return 1;
}

void heartmoving(const XMotionEvent& m) {
    const int s = winshot;
    const int before = MOUSEMOVE;
    if (s == 0) {
        const int x = m.x, y = m.y - 16;
        if (x >= 0 && x < 512 && y >= 0 && y < 512) {
            get_rgb(x, y, colorr, colorg, colorb);
            screeninit(2);
        }
        return;
    }
    if (s >= 1 && s <= 3) {
        // With a menu open, sliding onto another title swaps the menus. The comparison with the
        // previous motion's slot keeps movement within one title from rebuilding the menu each
        // time.
        if (subwindowflag && s != winshod) {
            subwinbreak();
            open_menu(s);
        }
        return;
    }
    // Panels and windows that are no slot carry no highlight. The menus are repainted only when
    // the highlighted item changes, which avoids flicker on each motion event.
    if (s == 4 || s == 8 || s == 18 || s == 28) MOUSEMOVE = 0;
    else MOUSEMOVE = s;
    if (MOUSEMOVE != before) screeninit(0);
}

}  // namespace

int main(int argc, char** argv) {
    // A TERM, INT or HUP that ends the run takes the temporary of an output in progress with it.
    discard_replacements_on_termination();
#ifdef TOLV_OLDER_BUILD
    older_build = true;
#endif
    getarg(argc, argv);
    ginit();
    wininit();
    files.clear();
    allfile = 0;
    for (;;) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        const Window w = ev.xany.window;
        // Set before any handler runs: buttonpress, buttonrelease and heartmoving read the slot
        // from winshot and not from the event.
        winshot = slot_of(w);
        if (ev.type == KeyPress) break;
        if (ev.type == ButtonPress) buttonpress(ev.xbutton);
        else if (ev.type == ButtonRelease) {
            if (buttonrelease() == 0) break;
        } else if (ev.type == MotionNotify) {
            heartmoving(ev.xmotion);
            // Updated after the call, so that heartmoving can compare the new slot with the one
            // before.
            winshod = winshot;
        } else if (ev.type == Expose) {
            screeninit(1);
            // The repaint above covers the whole main window and its slots, so the exposures
            // already waiting are dropped.
            while (XCheckMaskEvent(dpy, ExposureMask, &ev)) {
            }
        }
    }
    XCloseDisplay(dpy);
    return 0;
}
