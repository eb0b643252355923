// The screen tools on the edit area: the rubber-band box, the nine tools' pointer loops around
// the cell edits of screen_tools, the Point readout, the tool tables and the ALL button's table.
// Every changed cell is rendered into the edit bytes by the model; here the changed rectangle
// is put into the edit pixmap and copied to the window.
#include "editor/scr/screen_raster.hpp"
#include "editor/scr/screen_tools.hpp"
#include "editor/scr/scr_windows.hpp"
#include "editor/shell/mode_entries.hpp"

namespace {

// Reduced to 0 or 1 for the functions that map a button to a tool's action.
int tablet() { return optparam.tablet != 0; }
BankRecord& cur() { return scbank[scr_bank & 3]; }
Window edit_area() { return SCREdit[2].window; }

Cursor drag_cursor()
{
    static Cursor c;
    if (!c) Cursorset(&c, 132);
    return c;
}

// Takes the pointer for a drag and returns 0 on success. With confine the pointer can't leave the
// window; without it a drag can end outside, which move_paste() uses to cancel. Events may still
// name another of the program's windows, so the loops check the window.
int grab(Window w, Time t, bool confine)
{
    return Pointergrab(w, 1, ButtonReleaseMask | ButtonMotionMask, GrabModeAsync, GrabModeAsync,
                       confine ? w : None, drag_cursor(), t);
}

bool button_held(Window w)
{
    PointerState ps;
    Mousepointer(w, &ps);
    // 0x700 joins the masks of buttons 1, 2 and 3. After a quick click the button may already be
    // up, and a loop waiting for its release is then skipped.
    return (ps.mask & 0x700) != 0;
}

// Puts the edit bytes of a pixel rectangle into the pixmap and onto the edit area.
void redraw_rect(const ScreenToolArgs& a, int x, int y, int w, int h)
{
    // The width must shrink before x is reset: x = -16 and w = 64 give w = 48 and x = 0.
    if (x < 0) w += x, x = 0;
    if (y < 0) h += y, y = 0;
    if (x + w > kScrImageW) w = kScrImageW - x;
    if (y + h > kScrImageH) h = kScrImageH - y;
    // A rectangle wholly outside the image is left with no size by the clipping and ends here.
    if (w <= 0 || h <= 0) return;
    // The pixmap comes first because the window is copied from it, and later Expose redraws use it
    // too.
    scr_image_write2(*a.pixmap, a.image, x, y, x, y, w, h);
    work_area_draw(edit_area(), *a.pixmap, x, y, w, h, x, y, frame_sw);
}

// Uses the box's view cells, vc and vr; col and row count from the bank's corner and would be
// wrong once the view has scrolled.
void redraw_box(const ScreenToolArgs& a, const ScrBox& b)
{
    int px = scr_current_geometry().cell_px;
    redraw_rect(a, b.vc * px, b.vr * px, b.width * px, b.height * px);
}

// Plain division rounds towards zero and would put a pixel just left of the window in cell 0. Here
// -1 with a cell of 32 gives -1, and -33 gives -2, so move_select() can tell that the release was
// outside.
int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Selects a box in the edit area limited to the bank's last cell, 63 in each direction. A negative
// result means no box, and the tools then change nothing.
int box_of(XEvent* ev, ScrBox* b)
{
    const ScrViewGeometry& g = scr_current_geometry();
    return scr_box_select(ev, edit_area(), cur().view_x, cur().view_y, g.cell_px, 63, 63, b);
}

// ---- the tools -------------------------------------------------------------------------------

void tool_put(ScreenToolArgs a)
{
    const ScrViewGeometry& g = scr_current_geometry();
    int px = g.cell_px;
    int c = a.event.xbutton.x / px, r = a.event.xbutton.y / px;
    if (c < 0) c = 0;
    if (r < 0) r = 0;
    // A nonzero result skips the redraw.
    if (scr_put_at(a.bytes, c, r) != 0) return;
    // The block may reach past the right or lower edge; redraw_rect() cuts off that part.
    redraw_rect(a, c * px, r * px, scr_pick_block.width * px, scr_pick_block.height * px);
}

// The common pattern of the box tools: select first, change the cells and the edit bytes, then
// redraw just that box.
void tool_full_put(ScreenToolArgs a)
{
    ScrBox b;
    if (box_of(&a.event, &b) < 0) return;
    scr_full_put(a.bytes, b);
    redraw_box(a, b);
}

void tool_clear_put(ScreenToolArgs a)
{
    ScrBox b;
    if (box_of(&a.event, &b) < 0) return;
    scr_clear_put(a.bytes, b);
    redraw_box(a, b);
}

// Move's first half: drags a box and stores its cells for pasting. If the grab is refused or the
// button is already up, no drag is followed and the pressed cell alone is taken.
void move_select(const ScreenToolArgs& a, int c, int r)
{
    const ScrViewGeometry& g = scr_current_geometry();
    const int px = g.cell_px;
    Window w = edit_area();
    int ec = c, er = r;
    bool valid = true;
    if (grab(w, a.event.xbutton.time, true) == 0) {
        int x0 = c * px, y0 = r * px, x1 = x0 + px, y1 = y0 + px;
        Imagebox(w, x0, y0, x1, y1);
        if (button_held(w)) {
            XEvent e;
            for (;;) {
                event_set(&e);
                if (e.type == MotionNotify && e.xmotion.window == w) {
                    Imagebox(w, x0, y0, x1, y1);
                    scr_box_span(c, e.xmotion.x, px, &x0, &x1);
                    scr_box_span(r, e.xmotion.y, px, &y0, &y1);
                    Imagebox(w, x0, y0, x1, y1);
                } else if (e.type == ButtonRelease) {
                    if (e.xbutton.window != w) {
                        valid = false;
                    } else {
                        ec = floor_div(e.xbutton.x, px);
                        er = floor_div(e.xbutton.y, px);
                    }
                    break;
                }
            }
        }
        Imagebox(w, x0, y0, x1, y1);
        Pointerungrab(CurrentTime);
    }
    // A release outside the view takes nothing. scr_tool_ready then stays at the 1 set by
    // tool_move(), so no paste is offered for a failed selection.
    if (!valid || ec < 0 || ec > g.cols - 1 || er < 0 || er > g.rows - 1) return;
    ScrBox b;
    b.vc = c < ec ? c : ec;
    b.vr = r < er ? r : er;
    b.width = (c < ec ? ec - c : c - ec) + 1;
    b.height = (r < er ? er - r : r - er) + 1;
    // The view origin turns view cells into bank cells; the taking works on the bank.
    b.col = b.vc + cur().view_x;
    b.row = b.vr + cur().view_y;
    scr_move_take(b);
    scr_tool_ready = 2;
}

// Move's second half: a box of the stored size follows the pointer, and the cells are put down on
// release. The bank changes only if the release is inside the edit area.
void move_paste(const ScreenToolArgs& a, int c, int r)
{
    const int px = scr_current_geometry().cell_px;
    const int w = smove.width, h = smove.height;
    Window win = edit_area();
    int left = c * px, top = r * px, right = left + w * px, bottom = top + h * px;
    Imagebox(win, left, top, right, bottom);
    // If the pointer can't be taken, the box just drawn must be removed again before leaving.
    if (grab(win, a.event.xbutton.time, false) != 0) {
        Imagebox(win, left, top, right, bottom);
        return;
    }
    bool paste = false;
    for (;;) {
        event_set(&Event);
        if (Event.type == MotionNotify && Event.xmotion.window == win) {
            Imagebox(win, left, top, right, bottom);
            scr_paste_span(c, Event.xmotion.x, w, px, &left, &right);
            scr_paste_span(r, Event.xmotion.y, h, px, &top, &bottom);
            Imagebox(win, left, top, right, bottom);
        } else if (Event.type == Expose) {
            // Only the last Expose of a series, the one with count 0, counts; drawing the box for
            // each one would switch it on and off.
            bool on_edit = Event.xexpose.window == win && Event.xexpose.count == 0;
            screen_expose();
            // The repaint wiped the band: draw it again so that the next erase finds it.
            if (on_edit) Imagebox(win, left, top, right, bottom);
        } else if (Event.type == ButtonRelease) {
            Pointerungrab(CurrentTime);
            int x = Event.xbutton.x, y = Event.xbutton.y;
            paste = Event.xbutton.window == win && x >= 0 && x <= 1024 && y >= 0 && y <= 896;
            break;
        }
    }
    // Removed before the redraw, since drawing it over freshly painted cells would leave its trace
    // there.
    Imagebox(win, left, top, right, bottom);
    if (!paste) return;
    // The final box, turned from pixels back into cells, decides what is written.
    scr_move_put(a.bytes, left / px, top / px, (right - left) / px, (bottom - top) / px);
    redraw_rect(a, left, top, right - left, bottom - top);
}

void tool_move(ScreenToolArgs a)
{
    // The button and the current ready state together choose the step: 0 does nothing, 1 selects,
    // anything else pastes.
    int step = scr_move_step_for_button(a.event.xbutton.button, tablet(), scr_tool_ready);
    if (!step) return;
    const ScrViewGeometry& g = scr_current_geometry();
    int c = a.event.xbutton.x / g.cell_px, r = a.event.xbutton.y / g.cell_px;
    c = c < 0 ? 0 : c > g.cols - 1 ? g.cols - 1 : c;
    r = r < 0 ? 0 : r > g.rows - 1 ? g.rows - 1 : r;
    if (step == 1) {
        // Set before the drag so that a failed selection leaves no paste pending; move_select()
        // raises it to 2 when it has taken cells.
        scr_tool_ready = 1;
        move_select(a, c, r);
    } else {
        scr_tool_ready = 2;
        // The bank is saved before the paste loop starts, so a paste cancelled later has still
        // replaced the backup.
        scr_backup_bank();
        move_paste(a, c, r);
    }
}

void tool_attribute(ScreenToolArgs a)
{
    // The button is decoded before the box is drawn, so a button with no meaning here starts no
    // drag. Flip and priority do the same.
    int p = scr_attr_for_button(a.event.xbutton.button, tablet(), scr_atr);
    if (p < 0) return;
    ScrBox b;
    if (box_of(&a.event, &b) < 0) return;
    scr_attribute_box(a.bytes, b, p);
    redraw_box(a, b);
}

void tool_flip(ScreenToolArgs a)
{
    int bit = scr_flip_for_button(a.event.xbutton.button, tablet());
    if (bit < 0) return;
    ScrBox b;
    if (box_of(&a.event, &b) < 0) return;
    scr_flip_box(a.bytes, b, bit);
    redraw_box(a, b);
}

void tool_priority(ScreenToolArgs a)
{
    int q = scr_priority_for_button(a.event.xbutton.button, tablet());
    if (q < 0) return;
    ScrBox b;
    if (box_of(&a.event, &b) < 0) return;
    // Takes no edit bytes: the priority doesn't alter the picture, so only the cell labels may
    // need redrawing.
    scr_priority_box(b, q);
    // The same condition under which work_area_draw() adds the labels: cells must be over 16
    // pixels. charsize 0 passes at zoom 0 (32) and fails at zoom 1 (16), while charsize 1 passes
    // at both (64 and 32).
    if (allpoint_sw == 1 && (cur().charsize == 0 || cur().charsize == 1) &&
        (1 << cur().charsize) * (32 >> (scr_zoom & 1)) > 16) {
        int px = scr_current_geometry().cell_px;
        work_area_draw(edit_area(), *a.pixmap, b.vc * px, b.vr * px, b.width * px, b.height * px,
                       b.vc * px, b.vr * px, frame_sw);
    }
}

// Packs the cell under a pixel into one number, row * 64 + column, held to the bank's edge. With
// 32-pixel cells and the view at 0, x = 70 and y = 40 give column 2 and row 1, so 66.
int point_cell(int x, int y)
{
    const int px = scr_current_geometry().cell_px;
    int c = (x < 0 ? 0 : x / px) + cur().view_x, r = (y < 0 ? 0 : y / px) + cur().view_y;
    if (c > 63) c = 63;
    if (r > 63) r = 63;
    return r * 64 + c;
}

void tool_point(ScreenToolArgs a)
{
    Window readout = SCRScom[1].window;
    XWindowAttributes wa{};
    Get_window_atr(readout, &wa);
    int shown = point_cell(a.event.xbutton.x, a.event.xbutton.y);
    // Shown before the grab, so a short click or a refused grab still gives a readout.
    scr_cell_readout(readout, shown, wa.width);
    Window w = edit_area();
    if (grab(w, a.event.xbutton.time, true) != 0) return;
    if (!button_held(w)) {
        Pointerungrab(CurrentTime);
        return;
    }
    XEvent e;
    for (;;) {
        event_set(&e);
        if (e.type == ButtonRelease) break;
        if (e.type == MotionNotify && e.xmotion.window == w) {
            int n = point_cell(e.xmotion.x, e.xmotion.y);
            // Redrawn only when the pointer enters another cell, which avoids flicker while moving
            // inside one.
            if (n != shown) scr_cell_readout(readout, shown = n, wa.width);
        }
    }
    Pointerungrab(CurrentTime);
}

void tool_charchange(ScreenToolArgs a)
{
    ScrBox b;
    if (box_of(&a.event, &b) < 0) return;
    scr_charchange_box(a.bytes, b);
    redraw_box(a, b);
}

// Fills the entries of tools that have no action for ALL, so the table can be called without a
// null test.
void all_nothing(XEvent) {}
void all_charchange(XEvent)
{
    // The change can touch cells anywhere in the bank, so the whole edit area is refreshed instead
    // of one box.
    scr_charchange_all();
    scr_edit_refresh();
}

}  // namespace

// Indexed by tool number. SCRAllMenu uses the same order: entry 8 is the character change in both.
void (*const scr_menu[9])(ScreenToolArgs) = {tool_put,       tool_full_put, tool_clear_put,
                                             tool_move,      tool_attribute, tool_flip,
                                             tool_priority,  tool_point,    tool_charchange};
void (*const SCRAllMenu[9])(XEvent) = {all_nothing, all_nothing, all_nothing, all_nothing,
                                       all_nothing, all_nothing, all_nothing, all_nothing,
                                       all_charchange};

int scr_box_select(XEvent* ev, Window w, int x0, int y0, int px, int last_col, int last_row,
                   ScrBox* out)
{
    if (grab(w, ev->xbutton.time, true) != 0) return -1;
    // Cells here are relative to the view; x0 and y0 are added only for the limit test and the
    // final col and row.
    int sc = ev->xbutton.x / px, sr = ev->xbutton.y / px;
    if (sc < 0) sc = 0;
    if (sr < 0) sr = 0;
    // The pointer is already taken at this point and has to be freed before a refused press
    // returns.
    if (sc + x0 > last_col || sr + y0 > last_row) {
        Pointerungrab(CurrentTime);
        return -1;
    }
    int bx0 = sc * px, by0 = sr * px, bx1 = bx0 + px, by1 = by0 + px;
    int ec = sc, er = sr;
    Imagebox(w, bx0, by0, bx1, by1);
    // With the button already up the box stays at the one pressed cell, and the call still
    // succeeds.
    if (button_held(w)) {
        XEvent e;
        for (;;) {
            event_set(&e);
            bool release = e.type == ButtonRelease;
            // A release in the window also updates the box, so its end is the release point and
            // not the last motion. A release elsewhere keeps the last one tracked.
            if ((e.type == MotionNotify && e.xmotion.window == w) || (release && e.xbutton.window == w)) {
                int x = release ? e.xbutton.x : e.xmotion.x, y = release ? e.xbutton.y : e.xmotion.y;
                if (release) {
                    x = x < 0 ? 0 : x > 1023 ? 1023 : x;
                    y = y < 0 ? 0 : y > 895 ? 895 : y;
                }
                Imagebox(w, bx0, by0, bx1, by1);
                scr_box_span(sc, x, px, &bx0, &bx1);
                scr_box_span(sr, y, px, &by0, &by1);
                Imagebox(w, bx0, by0, bx1, by1);
                ec = (x < 0 ? 0 : x) / px;
                er = (y < 0 ? 0 : y) / px;
            }
            if (release) break;
        }
    }
    out->vc = sc < ec ? sc : ec;
    out->vr = sr < er ? sr : er;
    out->width = (sc < ec ? ec - sc : sc - ec) + 1;
    out->height = (sr < er ? er - sr : sr - er) + 1;
    out->col = out->vc + x0;
    out->row = out->vr + y0;
    // Trims the box to the bank: with the view at 40, vc = 20 and width 10, col is 60 and the
    // width becomes 4.
    if (out->col + out->width > last_col + 1) out->width = last_col + 1 - out->col;
    if (out->row + out->height > last_row + 1) out->height = last_row + 1 - out->row;
    Imagebox(w, bx0, by0, bx1, by1);
    Pointerungrab(CurrentTime);
    return 0;
}

// With charsize 1 a cell takes a 2 x 2 block of characters, otherwise one character. A cancelled
// pick leaves scr_picked and scr_tool_ready as they were.
void scr_char_block_pick(Window w, XEvent* ev)
{
    get_character(w, ev, chr_char_pixels(c_element.zoom), cur().charsize == 1 ? 2 : 1, &scr_pick_block);
    if (scr_pick_block.status != -1) {
        scr_picked = 1;
        scr_tool_ready = 1;
    }
}

void scr_cell_readout(Window w, int index, int width)
{
    Clearwindow(w);
    ScrReadoutLine lines[8];
    // Undoes the packing of point_cell(): 66 gives row 1 and column 2.
    scr_cell_readout_lines(scr_cell(scr_bank, (index >> 6) & 63, index & 63), cur().bitmode, lines);
    // Texts to measure in place of the real one, so a value stays put as its digits change. A null
    // entry, or an index out of range, means the text is measured itself.
    static const char* const kAs[5] = {nullptr, "X", "XX", nullptr, "XXXX"};
    const int lh = scrmap_lh();
    for (int k = 0; k < 8; ++k) {
        // An empty line is skipped but keeps its height, since y comes from k.
        if (!lines[k].text[0]) continue;
        int idx = lines[k].centre_as;
        const char* as = idx >= 0 && idx <= 4 ? kAs[idx] : nullptr;
        int tw = text_width(font0, as ? as : lines[k].text);
        text_write(w, gc, width / 2 - tw / 2, k * lh, lines[k].text, font0);
    }
}
