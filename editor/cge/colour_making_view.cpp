// The colour window's presses and drawing: get, put, move and flip in the colour grid, the
// mixing colour's labels, gauges and digits, the current-colour swatches and the palette
// column; the swatch pixmaps and gauges; the redraw requests after the bank changes.
#include "editor/cge/colour_making_view.hpp"

#include <X11/cursorfont.h>

#include <algorithm>
#include <initializer_list>

#include "editor/cge/bank_image.hpp"
#include "editor/cge/cge_windows.hpp"
#include "editor/cge/palette_changes.hpp"
#include "editor/cge/palette_table_view.hpp"
#include "editor/cge/undo.hpp"

namespace {

// Values outside 0-2 count as 2, the same choice colour_grid makes, so the result can index the
// three-entry size tables further down.
int bit_mode()
{
    int m = cgbank[char_bank & 3].bitmode;
    return m < 0 || m > 2 ? 2 : m;
}

Cursor arrow_cursor()
{
    // The cursor is made on the first call and reused by all later grabs.
    static Cursor c = Fontcursor(XC_top_left_arrow);
    return c;
}

bool held(const PointerState& s)
{
    // Asked after a grab to learn whether the button is still down. If it was released before the
    // grab took hold, a loop waiting for the release could wait without end.
    return (s.mask & (Button1Mask | Button2Mask | Button3Mask)) != 0;
}

// Repaints one part of the colour window at once, without waiting for its Expose.
void repaint_now(Window w)
{
    if (!w) return;
    Clearwindow(w);
    // The made-up Expose goes straight to the drawing routine. Its zeroed count marks it as the
    // last of its series.
    XEvent e{};
    e.type = Expose;
    e.xany.window = w;
    col_exp(&col_wind, e);
}

Window label_of(int k)
{
    return k == 0 ? col_wind.r_number : k == 1 ? col_wind.g_number : col_wind.b_number;
}
Window gauge_of(int k)
{
    return k == 0 ? col_wind.r_gauge : k == 1 ? col_wind.g_gauge : col_wind.b_gauge;
}

// The two digit windows that show component k's bits.
void component_digits(int k, bool now)
{
    // Digits 0 to 3 are worth 0x1000, 0x100, 0x10 and 1, and a five-bit component straddles two of
    // them: green, bits 5 to 9, shows in digits 2 and 1.
    static const int digits[3][2] = {{2, 3}, {1, 2}, {0, 1}};
    for (int d : digits[k]) {
        if (now)
            repaint_now(col_wind.digit[d]);
        else
            cge_repaint(col_wind.digit[d]);
    }
}

void color_menu_mode1()
{
    // Once the mixing colour has been changed by its controls, the next press in the grid fills
    // with it.
    col_mode = Col_put;
    if (ColorMenuChange) ColorMenuChange();
}

// The swatch backgrounds 46-48 and 70 from now_colours, each repainted.
void swatches(bool with_palette_number)
{
    const int m = bit_mode();
    for (int k = 0; k < 3; ++k)
        if (CGEWindows[46 + k]) {
            // In X a new background does not alter what is already on screen, so the repaint has
            // to follow.
            SetBackground(CGEWindows[46 + k], static_cast<unsigned long>(now_colours[k] & 0xff));
            cge_repaint(CGEWindows[46 + k]);
        }
    if (with_palette_number) cge_repaint(CGEWindows[50]);
    if (CGEWindows[70]) {
        SetBackground(CGEWindows[70], static_cast<unsigned long>(palette_mask(m) & now_colours[0]));
        cge_repaint(CGEWindows[70]);
    }
}

// ---- the colour grid ----------------------------------------------------------------------

void color_get(int c, int r, XEvent event)
{
    const ColourGrid g = current_colour_grid();
    // The test uses the colour number, not the table entry, because the interface colours are
    // reserved by colormap cell.
    if (reserved_cell(grid_number(g, c, r))) return;
    unsigned b = event.xbutton.button;
    if (b < 1 || b > 3) return;
    const int d = static_cast<int>(b) - 1;
    // The mixing colour is taken whether or not PInputSW is set; that switch governs just the
    // palette slot below.
    mixcolor_pick(current_pick_table(), grid_entry(g, c, r));
    ColorElementDisplay();
    if (!PInputSW) return;
    // The undo copy is taken before the slot changes. Buttons 1 to 3 address slots 0 to 2.
    backup_type3(d);
    pick_into_slot(bit_mode(), c, r, d);
    // In 8-bit mode only the changed slot's swatch is refreshed; the other modes pass -1, which
    // refreshes the whole group.
    pallette_entry_redraw(false, bit_mode() == 2 ? d : -1);
}

void color_put(ModelColor* table, int c, int r, XEvent event)
{
    G_color_stack[0] = mixcolor.red;
    G_color_stack[1] = mixcolor.green;
    G_color_stack[2] = mixcolor.blue;
    const ColourGrid g = current_colour_grid();
    Window grid = col_wind.grid;
    // The grid is also the confining window, so the pointer stays in it until the release.
    Pointergrab(grid, True, ButtonReleaseMask, GrabModeAsync, GrabModeAsync, grid, arrow_cursor(),
                event.xbutton.time);
    int c1 = c, r1 = r;
    for (;;) {
        event_set(&Event);
        if (Event.type != ButtonRelease) continue;
        c1 = Event.xbutton.x / 24;
        r1 = Event.xbutton.y / 24;
        if (Event.xbutton.x < 0) c1 = 0;
        if (Event.xbutton.y < 0) r1 = 0;
        // A release beyond the edge counts as the edge cell, so unlike color_area_select this drag
        // cannot be cancelled by leaving the grid.
        clamp_cell(g, &c1, &r1);
        break;
    }
    // Entry and colormap cell have the same number only in the 8-bit grid, whose offset is 0, so
    // the interface cells are spared only there.
    colour_put_area(table, g, {c, r, c1, r1}, bit_mode() == 2);
    // Put mode lasts for one fill and then falls back to get.
    col_mode = Col_get;
    if (ColorMenuChange) ColorMenuChange();
    Pointerungrab(CurrentTime);
    Displaycursor(m_window, cursor);
}

void color_move_select(const ModelColor* table)
{
    CellArea a{};
    // A cancelled selection leaves the earlier block in mv_color untouched.
    if (color_area_select(&a) < 0) return;
    colour_move_copy(table, current_colour_grid(), a, &mv_color);
}

// The paste drag: a box of at least the block's size follows the pointer; the release tiles
// the block over it.
void color_move_drag(ModelColor* table, int c, int r)
{
    const ColourGrid g = current_colour_grid();
    Window grid = col_wind.grid;
    const int x1 = 24 * c, y1 = 24 * r;
    int x2 = x1, y2 = y1;
    auto box = [&] {
        PixelBox b = colour_move_box(x1, y1, x2, y2, mv_color.width, mv_color.height);
        // Drawing the same box twice is relied on to remove it, so each change of the corner is
        // framed by two calls, one with the old and one with the new corner.
        Imagebox(grid, b.left, b.top, b.right, b.bottom);
    };
    auto on_grid = [&](const XEvent& e, int x, int y) {
        // Another window reports positions in its own coordinates, so the window is compared
        // first. The sign is tested before dividing because -5 / 24 is 0 and would pass as a cell.
        return e.xany.window == grid && x >= 0 && y >= 0 && cell_inside(g, x / 24, y / 24);
    };
    box();
    for (;;) {
        event_set(&Event);
        if (Event.type == MotionNotify) {
            int x = Event.xmotion.x, y = Event.xmotion.y;
            if (!on_grid(Event, x, y)) continue;
            box();
            // Snaps to the cell's left edge: 100 becomes 96.
            x2 = x - x % 24;
            y2 = y - y % 24;
            box();
        } else if (Event.type == ButtonRelease) {
            // Erases the box before the position is judged, so neither way out leaves it on the
            // grid.
            box();
            int x = Event.xbutton.x, y = Event.xbutton.y;
            // Releasing outside the grid cancels the paste.
            if (!on_grid(Event, x, y)) return;
            PixelBox b = colour_move_box(x1, y1, x2, y2, mv_color.width, mv_color.height);
            colour_move_paste(table, g, b.left / 24, b.top / 24, (b.right - b.left) / 24,
                              (b.bottom - b.top) / 24, mv_color);
            return;
        }
    }
}

void color_move_put(ModelColor* table, int c, int r, XEvent event)
{
    const unsigned b = event.xbutton.button;
    const bool tablet = optparam.tablet == 1;
    const bool paste = tablet ? (b == 1 || b == 2) : b == 1;
    const bool select = tablet ? (b == 3 || b == 4) : (b == 2 || b == 3);
    if (paste) {
        // The undo copy comes before the drag, since color_move_drag writes the table itself at
        // the release. The colormap is loaded afterwards, when the table is final.
        backup_type2();
        color_move_drag(table, c, r);
        colours_to_cmap();
    } else if (select) {
        color_move_select(table);
    }
}

void color_flip(ModelColor* table, XEvent event)
{
    // The event is a copy, so its button is still that of the press after color_area_select has
    // overwritten the global Event.
    const ColourFlip kind = flip_kind(event.xbutton.button, optparam.tablet == 1);
    CellArea a{};
    // A cancelled selection returns before the undo copy, so it leaves no undo step behind.
    if (color_area_select(&a) < 0) return;
    backup_type2();
    colour_flip(table, current_colour_grid(), a, kind);
    colours_to_cmap();
}

// ---- the mixing area --------------------------------------------------------------------

void rgb_count_make(int k, XEvent event)
{
    Window w = label_of(k);
    // The right-hand strip, one "X" wide, is the part that sets the component to 0; elsewhere
    // get_ud gives the direction.
    const bool last = event.xbutton.x > cge_window_width(w) - text_width(font0, "X");
    const int ud = get_ud(event.xbutton);
    if (!last && ud == 0) return;
    set_mix_component(k, label_value(mix_component(k), ud, last));
    cge_repaint(w);
    cge_repaint(gauge_of(k));
    // Must follow set_mix_component, because it copies the component's present value into the word
    // that the digits show.
    mixcolor_word_update(k);
    component_digits(k, false);
}

void gauge_to(int k, int x)
{
    set_mix_component(k, gauge_value(x));
    // The drag loop draws at once rather than by request, so the gauge keeps up with the pointer.
    // The word is updated before the digits are drawn, as they would otherwise show the old value.
    repaint_now(gauge_of(k));
    repaint_now(label_of(k));
    mixcolor_word_update(k);
    component_digits(k, true);
    mixcolor_set();
}

void rgb_gauge_make(int k, XEvent event)
{
    Window w = gauge_of(k);
    // The press takes effect before the grab is tried, so a plain click works even when the grab
    // fails.
    gauge_to(k, event.xbutton.x);
    if (Pointergrab(w, True, ButtonMotionMask | ButtonReleaseMask, GrabModeAsync, GrabModeAsync, w,
                    arrow_cursor(), event.xbutton.time) != 0)
        return;
    PointerState s;
    Mousepointer(w, &s);
    if (held(s)) {
        for (;;) {
            event_set(&Event);
            if (Event.type == ButtonRelease) break;
            if (Event.type == MotionNotify) {
                // One step covers 8 pixels, so motion within the same step is dropped instead of
                // repainting four windows again.
                if (gauge_value(Event.xmotion.x) != mix_component(k)) gauge_to(k, Event.xmotion.x);
            } else if (Event.type == Expose) {
                // Exposures are still served during the drag; a series is drawn once, at its last
                // event.
                if (Event.xexpose.count == 0) col_exp(&col_wind, Event);
            }
        }
    }
    Pointerungrab(CurrentTime);
}

void count_digit(int k, XEvent event)
{
    const int ud = get_ud(event.xbutton);
    if (ud == 0) return;
    digit_step(k, ud);
    // digit_step brings word and components into line but does not touch G_color_stack, so that is
    // done here.
    G_color_stack[0] = mixcolor.red;
    G_color_stack[1] = mixcolor.green;
    G_color_stack[2] = mixcolor.blue;
    ColorElementDisplay();
}

// ---- palette changes ----------------------------------------------------------------------

void pallette_table_attribute_change(XEvent event, Window*)
{
    if (!PInputSW) return;
    if (entry_palette_number(bit_mode(), event.xbutton.y, 24)) pallette_entry_redraw(false);
}

void color_change(XEvent event, int k)
{
    const int m = bit_mode();
    Window w = CGEWindows[46 + k];
    const int s = colour_step_of(m, get_ud(event.xbutton), event.xbutton.x, cge_window_width(w));
    // A step of 0 means the press asks for no change, and nothing is redrawn.
    if (s == 0) return;
    colour_step(m, k, s);
    SetBackground(w, static_cast<unsigned long>(now_colours[k] & 0xff));
    cge_repaint(w);
}

void color_attribute_change(Window*, XEvent event)
{
    if (palette_step(bit_mode(), get_ud(event.xbutton))) swatches(true);
}

}  // namespace

// ---- shared with the other colour windows ---------------------------------------------------

void mixcolor_set()
{
    XColor c{};
    c.pixel = mixc;
    // Five bits move to the top of X's 16-bit intensity, so 31 becomes 0xf800. Storing the cell
    // recolours whatever is drawn with pixel mixc, without a repaint.
    c.red = static_cast<unsigned short>((mixcolor.red & 31) << 11);
    c.green = static_cast<unsigned short>((mixcolor.green & 31) << 11);
    c.blue = static_cast<unsigned short>((mixcolor.blue & 31) << 11);
    c.flags = DoRed | DoGreen | DoBlue;
    Colorstore(&cmap, &c);
}

void ColorElementDisplay()
{
    mixcolor_set();
    for (int k = 0; k < 3; ++k) {
        cge_repaint(label_of(k));
        cge_repaint(gauge_of(k));
    }
    for (Window d : col_wind.digit) cge_repaint(d);
}

// The grid operations change only the tables in memory; this loads the current bank's colours so
// that the change becomes visible. It has to follow each of them.
void colours_to_cmap()
{
    const BankRecord& r = cgbank[char_bank & 3];
    colors_set(r.bitmode, r.colbank, r.half, r.quarter);
}

void col_hno_dispchange(Window w)
{
    if (!w) return;
    XWindowAttributes a{};
    if (!Get_window_atr(w, &a)) return;
    // Only the left half is cleared, and the request for exposure has that half drawn again.
    Clearwindowarea(w, 0, 0, a.width / 2, a.height, 1);
}

void pallette_entry_redraw(bool small, int only_swatch)
{
    pallette_table_write(pl_number);
    cge_repaint(Pallette.window);
    cge_repaint(PalletteAttribute.window);
    cge_repaint(CGEWindows[40]);
    // A slot number refreshes that one swatch; a negative value refreshes them all along with the
    // palette number.
    if (only_swatch >= 0) {
        Window w = CGEWindows[46 + only_swatch];
        if (w) {
            SetBackground(w, static_cast<unsigned long>(now_colours[only_swatch] & 0xff));
            cge_repaint(w);
        }
    } else {
        swatches(true);
    }
    if (CGEWindows[49])
        SetBackground(CGEWindows[49], static_cast<unsigned long>(now_colours[3] & 0xff));
    col_hno_dispchange(col_wind.palette);
    if (small) cge_repaint(ColorDispSHnum.window);
}

int color_area_select(CellArea* out)
{
    const ColourGrid g = current_colour_grid();
    // The press is read from the global Event, so this must be called before another event is
    // fetched. The loop below overwrites it, which is why the window is kept in w.
    Window w = Event.xany.window;
    int c0 = Event.xbutton.x / 24, r0 = Event.xbutton.y / 24;
    if (Event.xbutton.x < 0) c0 = 0;
    if (Event.xbutton.y < 0) r0 = 0;
    clamp_cell(g, &c0, &r0);
    int c1 = c0, r1 = r0;
    auto band = [&] {
        // The box runs to the last pixel of the last cell: columns 2 to 4 give 48 to 119.
        Imagebox(w, 24 * std::min(c0, c1), 24 * std::min(r0, r1), 24 * std::max(c0, c1) + 23,
                 24 * std::max(r0, r1) + 23);
    };
    *out = {c0, r0, c1, r1};
    if (Pointergrab(w, True, ButtonMotionMask | ButtonReleaseMask, GrabModeAsync, GrabModeAsync,
                    None, arrow_cursor(), Event.xbutton.time) != 0)
        return -1;
    // The band is drawn once here and removed once at the end; in between calls come in pairs.
    // Adding or dropping a single call would leave a box on the grid.
    band();
    int result = 1;
    PointerState s;
    Mousepointer(w, &s);
    // If the button is already up the loop is skipped, and the result is the single cell that was
    // pressed.
    if (held(s)) {
        for (;;) {
            event_set(&Event);
            // With owner events another window of the editor may report the pointer, in its
            // own coordinates: only the grid's own events give cells.
            if (Event.type == MotionNotify && Event.xany.window == w) {
                band();
                c1 = Event.xmotion.x / 24;
                r1 = Event.xmotion.y / 24;
                band();
            } else if (Event.type == ButtonRelease) {
                band();
                c1 = Event.xbutton.x / 24;
                r1 = Event.xbutton.y / 24;
                // Ending outside the grid reports -1. The corner in *out may then lie off the
                // grid, so the caller must not use it.
                if (Event.xany.window != w || !cell_inside(g, c1, r1)) result = -1;
                band();
                break;
            }
        }
    }
    band();
    Pointerungrab(CurrentTime);
    *out = {c0, r0, c1, r1};
    return result;
}

void color_make(ColorWindows*, Window*, XEvent event)
{
    const ColourGrid g = current_colour_grid();
    int c = event.xbutton.x / 24, r = event.xbutton.y / 24;
    if (event.xbutton.x < 0) c = 0;
    if (event.xbutton.y < 0) r = 0;
    clamp_cell(g, &c, &r);
    // The editing modes change a colour bank's table; with the direct-colour flag set the bank
    // word names none, so only a get does something then.
    ModelColor* table = current_colour_table();
    switch (col_mode) {
    case Col_get: color_get(c, r, event); break;
    case Col_put:
        if (!table) break;
        // The order matters: undo copy of the old table, then the fill, then the load into the
        // colormap.
        backup_type2();
        color_put(table, c, r, event);
        colours_to_cmap();
        break;
    case Col_mov:
        if (!table) break;
        color_move_select(table);
        // Moving takes two stages: the first press selects a block, and later presses paste it or
        // select another. The held mode stays until something else sets col_mode.
        col_mode = kColMoveHeld;
        break;
    case kColMoveHeld:
        if (table) color_move_put(table, c, r, event);
        break;
    case Col_tone:
        if (table) color_tone(event);
        break;
    case Col_flip:
        if (table) color_flip(table, event);
        break;
    default: break;
    }
}

int cge_colour_press_dispatch(Window w)
{
    // A window that does not exist has id 0, so a zero w would match the first such entry below.
    if (!w) return 0;
    Window* cw = CGEWindows;
    for (int k = 0; k < 3; ++k)
        if (w == cw[46 + k]) {
            recovsw = 0;
            color_change(Event, k);
            nuki_sw = 0;
            cge_repaint(cw[69]);
            return 1;
        }
    if (w == cw[50]) {
        recovsw = 0;
        // With 8 bits the press does nothing, yet 1 is returned so that it counts as handled.
        if (bit_mode() != 2) color_attribute_change(cw, Event);
        return 1;
    }
    const ColorWindows& c = col_wind;
    // Without a frame the colour window is not open, and its part of the search is left out.
    if (!c.frame) return 0;
    if (w == c.grid) {
        recovsw = 0;
        color_make(&col_wind, cw, Event);
        cge_repaint(SpuitButton.window);
        return 1;
    }
    if (w == c.palette) {
        recovsw = 0;
        if (bit_mode() != 2) pallette_table_attribute_change(Event, cw);
        return 1;
    }
    for (int k = 0; k < 3; ++k) {
        if (w == label_of(k)) {
            recovsw = 0;
            rgb_count_make(k, Event);
            // rgb_count_make changes only the numbers; this stores the new colour into the mixc
            // cell.
            mixcolor_set();
            color_menu_mode1();
            return 1;
        }
        if (w == gauge_of(k)) {
            recovsw = 0;
            rgb_gauge_make(k, Event);
            mixcolor_set();
            color_menu_mode1();
            return 1;
        }
    }
    for (int k = 0; k < 4; ++k)
        if (w == c.digit[k]) {
            recovsw = 0;
            // No separate mixcolor_set is needed here, because count_digit ends in
            // ColorElementDisplay, which calls it.
            count_digit(k, Event);
            color_menu_mode1();
            return 1;
        }
    return 0;
}

// ---- swatch pixmaps, grid lines and gauges ------------------------------------------------

void col_pix_write(Pixmap* pix)
{
    // The larger grid needs 16 + 16 = 32 segments. The array is shared, so n returns to 0 before
    // the second grid.
    XSegment s[34];
    // The squares are filled with colormap cell numbers, not fixed colours, so a change in the
    // colormap shows without rewriting the pixmaps. Each is 21 pixels wide inside a 24-pixel cell,
    // leaving room for the line at offset 23.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 4; ++c)
            Fillboxp(pix[0], gc, 24 * c + 1, 24 * r + 1, 21, 21,
                     static_cast<unsigned long>(4 * r + c));
    int n = 0;
    for (int m = 0; m < 4; ++m)
        s[n++] = {static_cast<short>(23 + 24 * m), 0, static_cast<short>(23 + 24 * m), 192};
    for (int m = 0; m < 8; ++m)
        s[n++] = {0, static_cast<short>(23 + 24 * m), 96, static_cast<short>(23 + 24 * m)};
    Drawsegmentsp(pix[0], gc, s, n, fore);
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c)
            Fillboxp(pix[1], gc, 24 * c + 1, 24 * r + 1, 21, 21,
                     static_cast<unsigned long>(16 * r + c));
    n = 0;
    for (int m = 0; m < 16; ++m)
        s[n++] = {static_cast<short>(23 + 24 * m), 0, static_cast<short>(23 + 24 * m), 384};
    for (int m = 0; m < 16; ++m)
        s[n++] = {0, static_cast<short>(23 + 24 * m), 384, static_cast<short>(23 + 24 * m)};
    Drawsegmentsp(pix[1], gc, s, n, fore);
}

void triangle_pix_write()
{
    // The 32 vertical and 4 horizontal lines fill the array exactly; a further line needs a larger
    // one.
    XSegment s[36];
    int n = 0;
    for (int k = 0; k < 32; ++k)
        s[n++] = {static_cast<short>(19 + 20 * k), 0, static_cast<short>(19 + 20 * k), 80};
    for (int y : {19, 39, 59, 79}) s[n++] = {0, static_cast<short>(y), 640, static_cast<short>(y)};
    Drawsegmentsp(PalletteTablePix, gc, s, n, fore);
}

void color_gauge(Window w, int value)
{
    // The mask limits the count to 255, the size of the array below.
    const int v = value & 0xff;
    if (!w || v <= 0) return;
    XRectangle r[255];
    const int h = font0->max_bounds.ascent + font0->max_bounds.descent - 2;
    // Bars are 7 wide at a pitch of 8: value 3 draws them at x = 1, 9 and 17, the positions
    // gauge_value turns back into steps.
    for (int i = 0; i < v; ++i)
        r[i] = {static_cast<short>(1 + 8 * i), 1, 7, static_cast<unsigned short>(h > 0 ? h : 1)};
    Fillboxsw(w, gc, r, v, fore);
}

// ---- the window hooks of the bank changes ---------------------------------------------------

namespace {

// Indexed by bit_mode(): columns and rows times the 24-pixel cell, so 4 x 8 cells make 96 x 192.
// The press handlers divide by the same 24.
constexpr int grid_w[3] = {96, 384, 384}, grid_h[3] = {192, 192, 384};
constexpr int cnormaly[3] = {270, 270, 450}, cetcstagey[3] = {430, 430, 610};
constexpr int csnheight[3] = {548, 548, 768};

void repaint_corner(Window w)
{
    // Clearing a single pixel is enough to raise an Expose, while the rest of the window keeps its
    // contents until it is redrawn.
    if (w) Clearwindowarea(w, 0, 0, 1, 1, 1);
}

void repaint_list(std::initializer_list<int> all, std::initializer_list<int> corner)
{
    for (int i : corner) repaint_corner(CGEWindows[i]);
    for (int i : all) cge_repaint(CGEWindows[i]);
}

}  // namespace

void resize_color_window(ColorWindows* colour)
{
    if (!colour || !colour->frame) return;
    const int m = bit_mode();
    const int W = cge_W(), H = cge_H();
    // The grid's size has to follow the bit mode, or presses would fall on cells the mode does not
    // have. What lies below moves with the grid's height.
    Window_resize(colour->grid, grid_w[m], grid_h[m]);
    Window_resize(colour->header, grid_w[m], H);
    Window_resize(colour->palette, 2 * W, grid_h[m]);
    Window_move(colour->lower, 0, cnormaly[m]);
    // The two stages are optional; one that has not been created has window 0 and is skipped.
    if (GradationStage.window) Window_move(GradationStage.window, 35, cetcstagey[m]);
    if (ColorToneStage.window) Window_move(ColorToneStage.window, 35, cetcstagey[m]);
    MoveWindow_Resize(&ColorMakeStage, 512, csnheight[m]);
    cge_repaint(colour->grid);
}

void mixcolor_display()
{
    if (!col_wind.lower) return;
    // With the direct-colour flag set there is no editable table, as current_colour_table returns
    // null then, so the lower part is hidden.
    if (cgbank[char_bank & 3].colbank & 0x80)
        Unmap_window(col_wind.lower);
    else
        Map_window1(col_wind.lower);
}

void bitchange_changedisp()
{
    repaint_list({27, 28, 29, 46, 47, 48, 49, 50, 57, 52, 53, 54}, {25, 40});
    if (point_window_clear) point_window_clear();
    cge_repaint(col_wind.grid);
    col_hno_dispchange(col_wind.palette);
}

void colbchange_changedisp() { repaint_list({27, 46, 47, 48, 49, 50}, {40}); }

void chrbchange_changedisp()
{
    repaint_list({27, 28, 29, 46, 47, 48, 49, 50, 57, 52, 53, 54}, {30, 25, 40});
    if (point_window_clear) point_window_clear();
    // Banks may differ in bit mode, so the window is fitted again. The mode is read through
    // char_bank, which must therefore already name the new bank.
    resize_color_window(&col_wind);
    col_hno_dispchange(col_wind.palette);
}

void b_ochange_dispchange() { repaint_list({46, 47, 48, 49, 50}, {28}); }

void point_window_clear()
{
    for (int i : {59, 60, 61})
        if (CGEWindows[i]) {
            // Gives the three windows the plain background colour and then asks for the repaint
            // that makes it visible.
            SetBackground(CGEWindows[i], back);
            cge_repaint(CGEWindows[i]);
        }
}
