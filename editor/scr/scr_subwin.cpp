// The screen editor's two sub windows: the character window (a zoomable view of the current
// bank's characters, where Put's block is picked) and the sub-screen window (a second view of
// any screen bank, where Move's cells are picked): their bank and zoom fields, scrolling, the
// two picks, moving and resizing the frames, and the Expose drawing of their parts.
#include <cstdio>

#include "editor/scr/screen_raster.hpp"
#include "editor/scr/screen_tools.hpp"
#include "editor/scr/scr_windows.hpp"
#include "editor/shell/mode_entries.hpp"

namespace {

struct Size {
    int w, h;
};
// Asks for the size on each call, so the drawing and scroll code sees the new size straight after
// a resize and nothing has to be kept in step.
Size size_of(Window w)
{
    XWindowAttributes a{};
    Get_window_atr(w, &a);
    return {a.width, a.height};
}
// Draws nothing itself: it clears the window so that an Expose follows, and the picture comes from
// scr_chr_exp or scr_scr_exp.
void repaint(Window w) { Clearwindowarea(w, 0, 0, 0, 0, 1); }
BankRecord& cur() { return scbank[scr_bank & 3]; }
int chr_c() { return chr_char_pixels(c_element.zoom); }
// The cell size follows the edited bank's charsize, even when s_element.extra makes the sub window
// show another bank.
int sub_q() { return scr_geometry(cur().charsize, s_element.zoom).cell_px; }
// Index 0 to 3 into the tables by cell size: 8*8 cells at the two zooms give 0 and 1, 16*16 cells
// give 2 and 3.
int sub_k() { return (cur().charsize & 1) * 2 + (s_element.zoom & 1); }
Size chr_client() { return size_of(SCRSchr[kSwClient].window); }
Size sub_client() { return size_of(SCRSscr[kSwClient].window); }

Cursor drag_cursor()
{
    // Made on first use and then kept, so repeated drags don't create a new cursor each time.
    static Cursor c;
    if (!c) Cursorset(&c, 132);
    return c;
}

// A repeating bank field: the value stepped at once and every half second while held.
int bank_field_step(Window field, int value, void (*draw)(Window, int))
{
    int step = ButtonIncType1();
    if (!step) return value;
    do {
        // The mask wraps both ways: 3 + 1 becomes 0, and 0 - 1 becomes 3.
        value = (value + step) & 3;
        draw(field, value);
        // The new digit has to reach the screen before the wait for the held button, or the user
        // would step blind.
        flush();
    } while (NowMouseAnyButtonPress(field, 500000));
    return value;
}

}  // namespace

// ---- character window ------------------------------------------------------------------------

int scr_chrb_change()
{
    if (!ButtonIncType1()) return 0;
    int v = bank_field_step(SCRSchr[kSwBank].window, cur().charbank, ScreenCharcterBankDisp);
    // A field held right round, such as 1, 2, 3, 0, 1, ends where it began and counts as no
    // change.
    if (v == cur().charbank) return 0;
    cur().charbank = v;
    repaint(SCRSchr[kSwBank].window);
    // The command row shows the same character bank, so both fields are refreshed together.
    repaint(SCRSubcom[1].window);
    return 1;
}

int scr_chr_zoom()
{
    int step = ButtonIncType1();
    if (!step) return 0;
    int z = c_element.zoom + step;
    // The three zoom levels form a ring: stepping down from 0 gives 2, and stepping up from 2
    // gives 0.
    if (z < 0) z = 2;
    if (z > 2) z = 0;
    c_element.zoom = z;
    Size s = chr_client();
    // A smaller zoom shows more characters, so an origin that was valid before can now leave space
    // past the last row or column.
    scr_clamp_chr_origin(c_element, s.w, s.h);
    for (int p : {4, 6, 10}) repaint(SCRSchr[p].window);
    return 1;
}

// Vertical scroll by dragging. The bar gives each of the 64 rows u = height / 64 pixels, and the
// thumb is as long as the visible rows. With a 256-pixel bar and 16-pixel characters, u is 4, 16
// rows are visible and the thumb is 64 pixels. A negative result leaves the origin alone.
int hscr_chr_scroll(Window bar)
{
    Size s = size_of(bar);
    int u = s.h / 64;
    int t = scroll_longitude_move(bar, c_element.y, u, (s.h / chr_c()) * u, &Event);
    if (t < 0) return 0;
    c_element.y = t;
    return 1;
}

int hscr_chr_scroll_1up()
{
    if (c_element.y <= 0) return 0;
    --c_element.y;
    return 1;
}

int hscr_chr_scroll_1down()
{
    int H = chr_client().h, c = chr_c(), u = H / 64;
    // For a height that is a multiple of 64 the limit equals 64 - H / c: with H = 256 and c = 16
    // it is (256 - 64) / 4 = 48. The test on u comes first because a client under 64 pixels high
    // would otherwise divide by zero.
    if (u < 1 || c_element.y >= (H - (H / c) * u) / u) return 0;
    ++c_element.y;
    return 1;
}

int wscr_chr_scroll_1left()
{
    if (c_element.x <= 0) return 0;
    --c_element.x;
    return 1;
}

int wscr_chr_scroll_1right()
{
    int W = chr_client().w, c = chr_c();
    // There is nothing to scroll once all 16 columns fit. Otherwise the last origin leaves the
    // window full: 256 pixels with 32-pixel characters show 8 columns, so x stops at 8.
    if (W >= 16 * c || c_element.x >= 16 - W / c) return 0;
    ++c_element.x;
    return 1;
}

// The scroll functions above only change the origin and return 1; this sends the repaints for a
// vertical move, and wscr_chr_move() those for a horizontal one.
void hscr_chr_move()
{
    for (int p : {6, 8, 10, 15}) repaint(SCRSchr[p].window);
}

void wscr_chr_move()
{
    for (int p : {4, 8, 15}) repaint(SCRSchr[p].window);
}

// Runs the whole drag itself, from the press in ev to the release, and reports through block:
// status -1 means nothing was picked. The block is side x side characters, snapped to the
// character grid, and the origin in c_element turns window positions into bank positions.
void get_character(Window w, XEvent* ev, int c, int side, ScrPickBlock* block)
{
    block->status = 0;
    Displaycursor(w, drag_cursor());
    const int x = ev->xbutton.x, y = ev->xbutton.y;
    int col = (x < 0 ? 0 : x / c) + c_element.x, row = (y < 0 ? 0 : y / c) + c_element.y;
    // The bank is 16 columns by 64 rows; a press beyond it ends before any box is drawn, with the
    // normal cursor put back.
    if (col >= 16 || row >= 64) {
        block->status = -1;
        Displaycursor(w, cursor);
        return;
    }
    // Rounds the press down to its character's corner: x = 37 with c = 16 gives 32.
    const int ax = x - x % c, ay = y - y % c;
    int bx0 = ax, by0 = ay, bx1 = ax + side * c, by1 = ay + side * c;
    Imagebox(w, bx0, by0, bx1, by1);
    XEvent e;
    bool other_window = false;
    for (;;) {
        event_set(&e);
        if (e.type == MotionNotify && e.xmotion.window == w) {
            // Drawing the box a second time at the same place removes it, so each move erases with
            // the old corners before the spans change them. Changing the corners first would leave
            // a stale box on the screen.
            Imagebox(w, bx0, by0, bx1, by1);
            scr_pick_span(ax, e.xmotion.x, c, side, &bx0, &bx1);
            scr_pick_span(ay, e.xmotion.y, c, side, &by0, &by1);
            Imagebox(w, bx0, by0, bx1, by1);
        } else if (e.type == ButtonRelease) {
            // A release ends the drag wherever it happens, but one over another window cancels the
            // pick.
            other_window = e.xbutton.window != w;
            break;
        }
    }
    // The order matters: after a release elsewhere scr_pick_result() isn't called at all, and only
    // the status is set.
    if (other_window || scr_pick_result(bx0, by0, bx1, by1, c, side, c_element.x, c_element.y, block) < 0)
        block->status = -1;
    Imagebox(w, bx0, by0, bx1, by1);
    Displaycursor(w, cursor);
}

// ---- sub-screen window -----------------------------------------------------------------------

int scr_scrb_change()
{
    if (!ButtonIncType1()) return 0;
    int v = bank_field_step(SCRSscr[kSwBank].window, s_element.extra, SubScreenBankDisp);
    if (v == s_element.extra) return 0;
    // s_element.extra is the sub window's own bank, so the bank being edited stays as it is.
    s_element.extra = v;
    repaint(SCRSscr[kSwBank].window);
    repaint(SCRSscr[kSwClient].window);
    return 1;
}

int scr_scr_zoom()
{
    // There are just two levels here, so any button toggles the zoom and no step is read.
    s_element.zoom ^= 1;
    Size s = sub_client();
    scr_clamp_sub_origin(s_element, cur().charsize, s.w, s.h);
    for (int p : {4, 6, 8, 10, 16}) repaint(SCRSscr[p].window);
    return 1;
}

// Works like hscr_chr_scroll() with the sub-screen's cell size: a 512-pixel bar and 32-pixel cells
// give u = 8, 16 visible rows and a thumb of 128 pixels.
int hscr_scr_scroll(Window bar)
{
    Size s = size_of(bar);
    int u = s.h / 64;
    int t = scroll_longitude_move(bar, s_element.y, u, (s.h / sub_q()) * u, &Event);
    if (t < 0) return 0;
    s_element.y = t;
    return 1;
}

int wscr_scr_scroll(Window bar)
{
    Size s = size_of(bar);
    int u = s.w / 64;
    int t = scroll_weft_move(bar, s_element.x, u, (s.w / sub_q()) * u, &Event);
    if (t < 0) return 0;
    s_element.x = t;
    return 1;
}

int hscr_scr_scroll_1up()
{
    if (s_element.y <= 0) return 0;
    --s_element.y;
    return 1;
}

int hscr_scr_scroll_1down()
{
    // The last origin is 64 minus the visible rows: 512 pixels of 32-pixel cells show 16 rows, so
    // y stops at 48. When all 64 rows fit the limit is 0 and nothing scrolls.
    if (s_element.y >= 64 - sub_client().h / sub_q()) return 0;
    ++s_element.y;
    return 1;
}

int wscr_scr_scroll_1left()
{
    if (s_element.x <= 0) return 0;
    --s_element.x;
    return 1;
}

int wscr_scr_scroll_1right()
{
    if (s_element.x >= 64 - sub_client().w / sub_q()) return 0;
    ++s_element.x;
    return 1;
}

// As with the character window, the vertical and horizontal moves each repaint their own parts;
// part 8 is in both lists.
void hscr_scr_move()
{
    for (int p : {6, 8, 10}) repaint(SCRSscr[p].window);
}

void wscr_scr_move()
{
    for (int p : {4, 8, 16}) repaint(SCRSscr[p].window);
}

// Picks Move's cells from the sub window: drags a box over whole cells, then copies the cells
// beneath it from bank s_element.extra into smove. A return of 0 means smove is unchanged.
int subscr_move_get(XEvent* ev)
{
    const unsigned button = ev->xbutton.button;
    if (button < 1 || button > 4) return 0;
    Window w = SCRSscr[kSwClient].window;
    const int q = sub_q();
    // Turns a pixel into a cell and holds it inside an image n pixels long: with q = 32, columns
    // end at 31 (1024) and rows at 27 (896). A drag past the edge thus picks the edge cell.
    auto cell = [q](int v, int n) {
        int c = v < 0 ? 0 : v / q;
        return c > n / q - 1 ? n / q - 1 : c;
    };
    const int sc = cell(ev->xbutton.x, 1024), sr = cell(ev->xbutton.y, 896);
    Displaycursor(w, drag_cursor());
    int bx0 = sc * q, by0 = sr * q, bx1 = bx0 + q, by1 = by0 + q;
    Imagebox(w, bx0, by0, bx1, by1);
    XEvent e;
    int ec = sc, er = sr;
    bool other = false;
    for (;;) {
        event_set(&e);
        if (e.type == MotionNotify && e.xmotion.window == w) {
            Imagebox(w, bx0, by0, bx1, by1);
            scr_box_span(sc, e.xmotion.x, q, &bx0, &bx1);
            scr_box_span(sr, e.xmotion.y, q, &by0, &by1);
            Imagebox(w, bx0, by0, bx1, by1);
        } else if (e.type == ButtonRelease) {
            other = e.xbutton.window != w;
            ec = cell(e.xbutton.x, 1024);
            er = cell(e.xbutton.y, 896);
            break;
        }
    }
    // The box and cursor are put back before the cancel test, so that both outcomes leave the
    // window as it was.
    Imagebox(w, bx0, by0, bx1, by1);
    Displaycursor(w, cursor);
    if (other) return 0;
    // The area is kept inside the bank's 64 x 64 cells, whatever the window shows.
    int left = (sc < ec ? sc : ec) + s_element.x, top = (sr < er ? sr : er) + s_element.y;
    // The window can show positions past the bank's last cell; an area that starts there holds
    // nothing to take.
    if (left > 63 || top > 63) return 0;
    int width = (sc < ec ? ec - sc : sc - ec) + 1, height = (sr < er ? er - sr : sr - er) + 1;
    // Only the part inside the bank is kept: left = 60 with width 8 becomes 4.
    if (left + width > 64) width = 64 - left;
    if (top + height > 64) height = 64 - top;
    smove.width = width;
    smove.height = height;
    // The cells are packed row by row with the trimmed width as the stride, so smove.width must be
    // set along with them for a reader to find row i at i * width.
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j)
            smove.cells[i * width + j] = scr_cell(s_element.extra, top + i, left + j);
    return 1;
}

// ---- both windows ----------------------------------------------------------------------------

int mapswitch_change(int* sw)
{
    *sw ^= 1;
    return 1;
}

namespace {

// The drag loops below take events themselves, so other windows would stay blank during a drag.
// This hands an Expose to the dispatcher registered for its window. It looks at the global Event,
// which is why those loops read into Event and not into a local one.
void pass_expose()
{
    XButton* b = nullptr;
    if (FindSaveWindow2(display, Event.xany.window, &b, scrsavewind, kSubSaveWindows) == 1 && b->dispatcher)
        b->dispatcher(b);
}

}  // namespace

// Only an outline follows the pointer; the window itself moves once, on release. rect is updated
// during the drag and holds the final place afterwards.
void move_sub_win_scr(Window stage, WindowPlace* rect)
{
    window_raise(stage);
    Size s = size_of(stage);
    const int ox = rect->x, oy = rect->y;
    int px = 0, py = 0;
    Mousepointer3(m_window, &px, &py);
    write_swin_rbox_BS(rect->x, rect->y, s.w, s.h);
    for (;;) {
        event_set(&Event);
        if (Event.type == Expose) {
            pass_expose();
        } else if (Event.type == MotionNotify) {
            write_swin_rbox_BS(rect->x, rect->y, s.w, s.h);
            swin_move_pos_BS(&rect->x, &rect->y, &px, &py);
            write_swin_rbox_BS(rect->x, rect->y, s.w, s.h);
            del_motionnotify();
        } else if (Event.type == ButtonRelease) {
            write_swin_rbox_BS(rect->x, rect->y, s.w, s.h);
            // A click without a move leaves rect at its old values, and the window isn't touched.
            if (rect->x != ox || rect->y != oy) Window_move(stage, rect->x, rect->y);
            del_buttonpress();
            Displaycursor(m_window, cursor);
            break;
        }
        Displaycursor(m_window, cursor);
    }
}

void swin_resiz_scr(Window parts[17], Window stage, WindowPlace* rect, int handle)
{
    // E and F are the width and height taken up around the client, worked out from the label font,
    // so the limits below are client limits plus this frame.
    const int E = 2 * text_width(afonts, "bank") + 12;
    const int F = 4 * (afonts->ascent + afonts->descent) + 12;
    // 259 is 256 + 3, the argument scr_disp() gives to part 3 of the character window; the
    // sub-screen window's arguments start at 512.
    const bool chr = handle == 259;
    const int minw = E + 128, maxw = E + (chr ? 512 : 1024);
    const int minh = F + 128, maxh = F + (chr ? 512 : 768);
    window_raise(stage);
    XWindowAttributes a{};
    Get_window_atr(stage, &a);
    const int ow = a.width, oh = a.height;
    int w = ow, h = oh;
    int px = 0, py = 0;
    Mousepointer3(m_window, &px, &py);
    write_swin_rbox_BS(a.x, a.y, w, h);
    for (;;) {
        event_set(&Event);
        if (Event.type == Expose) {
            pass_expose();
        } else if (Event.type == MotionNotify) {
            write_swin_rbox_BS(a.x, a.y, w, h);
            swin_rr_rsize(&px, &py, &w, &h, minw, minh, maxw, maxh);
            write_swin_rbox_BS(a.x, a.y, w, h);
            del_motionnotify();
        } else if (Event.type == ButtonRelease) {
            write_swin_rbox_BS(a.x, a.y, w, h);
            int dw = 0, dh = 0;
            // The dragged size is turned into steps of 64. The scroll bars use size / 64 pixels
            // per cell, so each step adds exactly one pixel per cell.
            swin_rr_revition(&dw, &dh, w, h, ow, oh, 64);
            // The snapped size stays inside the limits.
            if (ow + dw > maxw) dw -= 64;
            if (oh + dh > maxh) dh -= 64;
            // A snap can land one step below the minimum: from E + 192, a dw of -128 would give E
            // + 64, so it is cut to -64 and the width ends at E + 128.
            if (ow + dw < minw) dw += 64;
            if (oh + dh < minh) dh += 64;
            // Both tests must pass: a drag too short to reach the next step gives zero for dw and
            // dh and changes nothing.
            if ((w != ow || h != oh) && (dw || dh)) change_size(parts, stage, dw, dh, rect);
            del_buttonpress();
            Displaycursor(m_window, cursor);
            break;
        }
        Displaycursor(m_window, cursor);
    }
}

// Brings both origins back into range for the current sizes and zooms. It repaints nothing, so the
// caller still has to do that.
void scr_clamp_subwindows()
{
    Size c = chr_client(), s = sub_client();
    scr_clamp_chr_origin(c_element, c.w, c.h);
    scr_clamp_sub_origin(s_element, cur().charsize, s.w, s.h);
}

// ---- Expose drawing --------------------------------------------------------------------------

namespace {

void reversed_label(Window w, const char* text, const char* as)
{
    Size s = size_of(w);
    const int fh = afonts->ascent + afonts->descent;
    text_write_color(w, agcs, (s.w - text_width(afonts, as)) / 2, (s.h - fh) / 2, text, afonts,
                     back, fore);
}

void triangle(Window w, int part)
{
    Size s = size_of(w);
    const short W = static_cast<short>(s.w), H = static_cast<short>(s.h);
    XPoint p[3];
    if (part == kSwUp) {
        p[0] = {short(W / 2), 3}, p[1] = {3, short(H - 3)}, p[2] = {short(W - 3), short(H - 3)};
    } else if (part == kSwDown) {
        p[0] = {short(W / 2), short(H - 3)}, p[1] = {3, 3}, p[2] = {short(W - 3), 3};
    } else if (part == kSwLeftArrow) {
        p[0] = {3, short(H / 2)}, p[1] = {short(W - 3), 3}, p[2] = {short(W - 3), short(H - 3)};
    } else {
        p[0] = {short(W - 3), short(H / 2)}, p[1] = {3, 3}, p[2] = {3, short(H - 3)};
    }
    Fillpolygon(w, gc, p, 3, fore);
}

void label(Window w, int x, int y, const char* t) { text_write(w, gc813b, x, y, t, f8x13b); }

}  // namespace

void scr_chr_exp(long arg)
{
    // The low byte is the part number; scr_disp() adds 256 or 512 on top to tell the two windows
    // apart.
    const int part = static_cast<int>(arg & 255);
    Window w = SCRSchr[part].window;
    Size s = size_of(w);
    // The zoom indexes the tables below, so it is held to 0..2 first.
    const int z = c_element.zoom < 0 ? 0 : c_element.zoom > 2 ? 2 : c_element.zoom;
    // Per zoom: columns or rows per label, pixels between labels, the number of labels and the
    // first label's x. At zoom 0 a label covers two 8-pixel characters, hence step 2 and spacing
    // 16; at zoom 2 each 32-pixel character has its own.
    static const int kStep[3] = {2, 1, 1}, kSpacing[3] = {16, 16, 32}, kCols[3] = {8, 16, 16},
                     kRows[3] = {32, 32, 64}, kFirst[3] = {2, 2, 10};
    char t[8];
    switch (part) {
    case kSwTopLeft: reversed_label(w, "CHR", "XXX"); break;
    case kSwZoom: reversed_label(w, "ZOOM", "XXXX"); break;
    case kSwBank: ScreenCharcterBankDisp(w, cur().charbank); break;
    case kSwResize: subwindow_arrow(w); break;
    case kSwTop: {
        int col = c_element.x;
        for (int i = 0; kFirst[z] + i * kSpacing[z] < s.w && i < kCols[z]; ++i, col += kStep[z]) {
            std::snprintf(t, sizeof t, "%X", col & 15);
            label(w, kFirst[z] + i * kSpacing[z], s.h - 14, t);
        }
        break;
    }
    case kSwLeft: {
        int row = c_element.y;
        const int x = s.w - text_width(f8x13b, "XXX") - 2;
        // Centres the 13-pixel font in its spacing: 16 gives a top of 1, and 32 gives 9.
        for (int i = 0; (kSpacing[z] - 13) / 2 + i * kSpacing[z] < s.h && i < kRows[z]; ++i, row += kStep[z]) {
            // The label is the number of the row's first character: row 5 reads 050, since a
            // character number is row * 16 + column.
            std::snprintf(t, sizeof t, "%02X0", row & 0xFF);
            label(w, x, (kSpacing[z] - 13) / 2 + i * kSpacing[z], t);
        }
        break;
    }
    case kSwClient: {
        const int c = chr_c();
        // chr_pix holds characters from the bank's start, so the copy begins at the origin. The
        // width, 128 << z, is 16 characters of 8, 16 or 32 pixels.
        Copyarea2(chr_pix, &w, gc, c * c_element.x, c * c_element.y, 128 << z, s.h, 0, 0);
        break;
    }
    case kSwVBar: {
        int u = s.h / 64;
        // Same unit and length as in hscr_chr_scroll(), so the thumb drawn is the one the drag
        // works with.
        Fillboxw(w, gc, 0, c_element.y * u, s.w, (s.h / chr_c()) * u, fore);
        break;
    }
    case kSwUp: case kSwDown: case kSwLeftArrow: case kSwRightArrow: triangle(w, part); break;
    default: break;
    }
}

void scr_scr_exp(long arg)
{
    const int part = static_cast<int>(arg & 255);
    Window w = SCRSscr[part].window;
    Size s = size_of(w);
    // Indexed by sub_k(). At index 1 the cells are 16 pixels, too narrow for a label each, so
    // every second one is labelled at 32-pixel spacing.
    static const int kStep[4] = {1, 2, 1, 1}, kSpacing[4] = {32, 32, 64, 32};
    const int k = sub_k();
    char t[8];
    switch (part) {
    case kSwTopLeft: reversed_label(w, "SCR", "XXX"); break;
    case kSwZoom: reversed_label(w, "ZOOM", "XXXX"); break;
    case kSwBank: SubScreenBankDisp(w, s_element.extra); break;
    case kSwResize: subwindow_arrow(w); break;
    case kSwTop: {
        int col = s_element.x;
        for (int i = 0; i < s.w / kSpacing[k]; ++i, col += kStep[k]) {
            std::snprintf(t, sizeof t, "%02X", col & 0xFF);
            label(w, 4 + i * kSpacing[k], s.h - 14, t);
        }
        break;
    }
    case kSwLeft: {
        int row = s_element.y;
        const int x = s.w - text_width(f8x13b, "XX") - 2;
        for (int i = 0; i < s.h / kSpacing[k]; ++i, row += kStep[k]) {
            std::snprintf(t, sizeof t, "%02X", row & 0xFF);
            label(w, x, 4 + i * kSpacing[k], t);
        }
        break;
    }
    case kSwClient:
        // Unlike chr_pix this is copied from its corner, so scr_pix must already hold the view
        // from s_element's origin. The copy covers the old grid, which is then drawn again on top.
        Copyarea2(scr_pix, &w, gc, 0, 0, s.w, s.h, 0, 0);
        line_draw_k(w, k, kScrImageW, kScrImageH);
        break;
    case kSwVBar: {
        int u = s.h / 64;
        Fillboxw(w, gc, 0, s_element.y * u, s.w, (s.h / sub_q()) * u, fore);
        break;
    }
    case kSwHBar: {
        int u = s.w / 64;
        Fillboxw(w, gc, s_element.x * u, 0, (s.w / sub_q()) * u, s.h, fore);
        break;
    }
    case kSwUp: case kSwDown: case kSwLeftArrow: case kSwRightArrow: triangle(w, part); break;
    default: break;
    }
}
