// The window side of the map editor's tools: the rubber band, the pressed cell, the nine tools
// with their redraws, and undo.
#include <algorithm>

#include "editor/map/map_windows.hpp"

namespace {

struct Size {
    int w, h;
};
// The attributes start at zero, so a query that fills nothing gives 0 x 0; redraw_panel_rect then
// clips to an empty rectangle and draws nothing.
Size size_of(Window w)
{
    XWindowAttributes a{};
    Get_window_atr(w, &a);
    return {a.width, a.height};
}

// Bits 8 to 10 of a code hold the sub-window index: 0x308 gives 3. The edit area has index 0 and
// is therefore matched first; any other index outside 1 to 4 yields None, which select_rect tests
// for.
Window code_window(int code)
{
    if (code == kMapCodeEdit) return MAPEdit[2].window;
    int k = (code >> 8) & 7;
    if (k < 1 || k > 4) return None;
    return map_subwin(k)[kSwClient].window;
}

// The flush sends the cursor request out before the slow work starts; otherwise it could sit in
// the Xlib buffer until that work is over.
void busy()
{
    Displaycursor(m_window, curwait);
    flush();
}
// Counterpart of busy(). The tools make their early returns before busy(), so every path that
// shows the wait cursor also reaches this.
void done()
{
    del_buttonpress();
    Displaycursor(m_window, cursor);
}

int pw() { return panel_w(cur_prec()); }
int ph() { return panel_h(cur_prec()); }
int map_cs() { return map_cell_px(cur_prec(), map_zoom); }
int pnl_cs(int code) { return map_cell_px(cur_prec(), code == kMapCodeSpl ? spl_zoom : pnl_zoom); }
// Pixels per character cell: 8, 16 or 32 for zoom 0 to 2. chr_top_clamp uses the same formula, and
// the two must stay equal.
int chr_cs() { return 8 << std::clamp(chr_zoom, 0, 2); }

// The tools share the spos records, so a slot may hold a move selection (state 2) or nothing
// (255). Only put and full put selections count as a source here.
bool is_char_sel(const SelRect& s) { return s.code == kMapCodeChr && (s.state == 0 || s.state == 1); }
bool is_panel_sel(const SelRect& s) { return s.code == kMapCodePnl && (s.state == 0 || s.state == 1); }

// The panel view's window-cell rectangle into pixmap and window, with its grid.
void redraw_panel_rect(int code, int x0, int y0, int x1, int y1)
{
    bool second = code == kMapCodeSpl;
    int c = pnl_cs(code);
    // The low five bits of a panel origin are its column. The image holds the sheet's full width
    // but starts at the origin row, so only x needs this shift: with origin column 5 and 16-pixel
    // cells, window column 3 is read at x = 128 and drawn at x = 48.
    int ocol = (second ? spl_top : pnl_top) & 31;
    Window w = code_window(code);
    Size s = size_of(w);
    // Clips to the columns right of the origin and to whole cells in the window. Origin column 4,
    // 16-pixel cells and a 400-pixel window give min(27, 24) = 24.
    x1 = std::min({x1, 31 - ocol, s.w / c - 1});
    y1 = std::min(y1, s.h / c - 1);
    if (x0 > x1 || y0 > y1) return;
    panel_view_rect(code, x0, y0, x1, y1);
    int sx = (ocol + x0) * c, sy = y0 * c, ww = (x1 - x0 + 1) * c, hh = (y1 - y0 + 1) * c;
    Pixmap p = second ? splpmap : pnlpmap;
    Imageputp(p, gc, second ? splimg : pnlimg, sx, sy, sx, sy, ww, hh);
    XCopyArea(display, p, w, gc, sx, sy, static_cast<unsigned>(ww), static_cast<unsigned>(hh), x0 * c, y0 * c);
    // The copy has just painted over the grid, so the lines come last.
    line_writew(code, second ? spl_zoom : pnl_zoom);
}

// The whole edit area from the current marks.
void redraw_edit_marked()
{
    // Leaves wr_tbl alone and renders from the marks found there, so it must run before the caller
    // clears the table. map_view_refresh is the variant that sets every mark itself.
    map_data_cnv(map_dbuf);
    Imageputp(mappmap, gc, mapimg, 0, 0, 0, 0, kMapW, kMapH);
    XCopyArea(display, mappmap, MAPEdit[2].window, gc, 0, 0, kMapW, kMapH, 0, 0);
    line_writew(kMapCodeEdit, map_zoom);
}

// The map rectangle (absolute cells) of the edit area, every position drawn.
void redraw_map_rect(int x0, int y0, int x1, int y1)
{
    // Leaves every mark set; the tool that called clears the table when it ends.
    tbl_data_set(wr_tbl, 1);
    map_view_rect(x0, y0, x1, y1);
    int c = map_cs();
    int tc = map_top & 0xff, tr = (map_top >> 8) & 0xff;
    // Turns absolute cells into view cells and cuts off what lies before the origin. With map_top
    // 0x0803 the origin is column 3, row 8, so columns 1 to 6 become 0 to 3.
    x0 = std::max(x0, tc) - tc;
    y0 = std::max(y0, tr) - tr;
    x1 = std::min({x1 - tc, kMapW / c - 1});
    y1 = std::min({y1 - tr, kMapH / c - 1});
    if (x0 <= x1 && y0 <= y1) {
        int sx = x0 * c, sy = y0 * c, ww = (x1 - x0 + 1) * c, hh = (y1 - y0 + 1) * c;
        Imageputp(mappmap, gc, mapimg, sx, sy, sx, sy, ww, hh);
        XCopyArea(display, mappmap, MAPEdit[2].window, gc, sx, sy, static_cast<unsigned>(ww),
                  static_cast<unsigned>(hh), sx, sy);
        line_writew(kMapCodeEdit, map_zoom);
    }
}

void copy_whole_panel(int code)
{
    bool second = code == kMapCodeSpl;
    int c = pnl_cs(code);
    int ocol = (second ? spl_top : pnl_top) & 31;
    // Renders the whole view into its pixmap first, since the copy below reads only the pixmap.
    if (second) spl_view_refresh(); else pnl_view_refresh();
    Window w = code_window(code);
    Size s = size_of(w);
    XCopyArea(display, second ? splpmap : pnlpmap, w, gc, ocol * c, 0,
              static_cast<unsigned>(std::min(s.w, 32 * c)), static_cast<unsigned>(s.h), 0, 0);
    line_writew(code, second ? spl_zoom : pnl_zoom);
}

void refresh_second_panel(int bank)
{
    // The low two bits of spl_bank choose the sheet. A closed window or a different sheet needs no
    // work.
    if (splmp_flg && (spl_bank & 3) == bank) copy_whole_panel(kMapCodeSpl);
}

// After a change of the current map's panel sheet: the panel rectangle, the marked map
// positions, the second panel view when it shows the same sheet.
void after_panel_edit(const SelRect& r)
{
    // r is in window cells, not sheet cells. The flush sends the small panel update out before the
    // map render begins, and the map render depends on the marks still being set.
    redraw_panel_rect(kMapCodePnl, r.x0, r.y0, r.x1, r.y1);
    flush();
    redraw_edit_marked();
    flush();
    refresh_second_panel(cur_pbank());
}

// The rubber band over a window, in cells of `cell` pixels.
int select_rect(XEvent ev, int code, int cell, SelRect& out)
{
    // Fills only the four corners of out, in window cells, and returns 0. On -1 out is untouched,
    // which is why callers that keep a selection pass a copy and store it only after success.
    Cursor arrow = Fontcursor(132);
    Displaycursor(m_window, arrow);
    Window w = code_window(code);
    // The window and cell size are tested before the grab is tried, and a positive cell also
    // guards the divisions below. This exit holds no grab, so it only resets the cursor; the next
    // one must release the pointer too.
    if (w == None || cell <= 0 ||
        Pointergrab(w, 1, ButtonReleaseMask | ButtonMotionMask, GrabModeAsync, GrabModeAsync, w, arrow,
                    ev.xbutton.time) != GrabSuccess) {
        Displaycursor(m_window, cursor);
        return -1;
    }
    Size s = size_of(w);
    int u = cell;
    // In the character window a nonzero map_csize makes the box grow in steps of two cells, while
    // its anchor still falls on a single cell.
    if (code == kMapCodeChr && map_csize(cur_prec())) u = 2 * cell;
    int pcol = ev.xbutton.x / cell, prow = ev.xbutton.y / cell;
    // Last valid column of the grid: 16 columns of characters, 32 of panel cells, 64 of map cells.
    // A window can be wider than its grid, so a press beyond that column is refused.
    int limit = code == kMapCodeChr ? 15 : (code == kMapCodePnl || code == kMapCodeSpl) ? 31 : 63;
    if (ev.xbutton.x < 0 || ev.xbutton.y < 0 || pcol > limit) {
        Pointerungrab(CurrentTime);
        Displaycursor(m_window, cursor);
        return -1;
    }
    const int ax = pcol * cell, ay = prow * cell;
    int bx = ax, by = ay, bw = u, bh = u;
    int lastc = ax / u, lastr = ay / u;
    // The box is drawn with rgc and removed by drawing it again with the same numbers. Each draw
    // needs its matching second draw before bx, by, bw or bh change, or traces stay on screen.
    boxww(w, rgc, bx, by, bw, bh);
    for (;;) {
        event_set(&Event);
        if (Event.type == MotionNotify) {
            boxww(w, rgc, bx, by, bw, bh);
            // Motion reported for another window leaves the box as it is, but the erase and redraw
            // around this test still run as a pair.
            if (Event.xmotion.window == w) {
                int x = std::clamp(Event.xmotion.x, 0, std::max(0, s.w - 1));
                int y = std::clamp(Event.xmotion.y, 0, std::max(0, s.h - 1));
                int col = x / u, row = y / u;
                if (col != lastc) {
                    lastc = col;
                    // The anchor cell stays inside the box whichever way the drag goes. With
                    // 16-pixel cells and an anchor at x = 48, column 5 gives bx 48 and bw 48
                    // (columns 3 to 5); column 1 gives bx 16 and bw 48 (columns 1 to 3).
                    if (ax < u * col) bx = ax, bw = u * col - ax + u;
                    else bx = u * col, bw = ax - u * col + u;
                    bw = std::max(bw, u);
                }
                if (row != lastr) {
                    lastr = row;
                    if (ay < u * row) by = ay, bh = u * row - ay + u;
                    else by = u * row, bh = ay - u * row + u;
                    bh = std::max(bh, u);
                }
            }
            boxww(w, rgc, bx, by, bw, bh);
        } else if (Event.type == ButtonRelease) {
            boxww(w, rgc, bx, by, bw, bh);
            // One unit is taken off to make the far corner inclusive: bx 48, bw 48 and u 16 give
            // (48 + 48 - 16) / 16 = 5. With two-cell units the corner is the first cell of the
            // last unit, not its final cell.
            int x0 = bx / cell, y0 = by / cell, x1 = (bx + bw - u) / cell, y1 = (by + bh - u) / cell;
            if (x0 > x1) std::swap(x0, x1);
            if (y0 > y1) std::swap(y0, y1);
            // The drag is clamped to the window, not to the grid, so the far column needs its own
            // limit.
            x1 = std::min(x1, limit);
            out.x0 = static_cast<uint16_t>(x0);
            out.y0 = static_cast<uint16_t>(y0);
            out.x1 = static_cast<uint16_t>(x1);
            out.y1 = static_cast<uint16_t>(y1);
            break;
        }
    }
    Displaycursor(m_window, cursor);
    Pointerungrab(CurrentTime);
    return 0;
}

// Takes a single cell without a drag: x = 50 with 16-pixel cells gives column 3, still counted
// from the view's origin. On -1 col and row keep their old values.
int pick_cell(XEvent ev, int code, int cell, uint16_t& col, uint16_t& row)
{
    Size s = size_of(code_window(code));
    int x = ev.xbutton.x, y = ev.xbutton.y;
    if (x < 0 || y < 0 || x > s.w || y > s.h || cell <= 0) return -1;
    if (code == kMapCodePnl && x > 32 * cell) return -1;
    col = static_cast<uint16_t>(x / cell);
    row = static_cast<uint16_t>(y / cell);
    return 0;
}

// Button group 0 fills spos2 and the other groups spos1. The drag works on a copy, so a refused
// one keeps the earlier selection.
void chr_select(XEvent ev, int state)
{
    int g = tool_button_group(static_cast<int>(ev.xbutton.button));
    if (g < 0) return;
    SelRect& r = g == 0 ? spos2 : spos1;
    SelRect t = r;
    if (select_rect(ev, kMapCodeChr, chr_cs(), t) < 0) return;
    t.code = kMapCodeChr;
    t.state = static_cast<int16_t>(state);
    r = t;
}

void panel_select(XEvent ev, SelRect& r, int state)
{
    SelRect t = r;
    if (select_rect(ev, kMapCodePnl, pnl_cs(kMapCodePnl), t) < 0) return;
    t.code = kMapCodePnl;
    t.state = static_cast<int16_t>(state);
    // Passing the view's origin turns window cells into absolute sheet cells, with the corners
    // moved to panel boundaries.
    snap_rect(t, pw(), ph(), pnl_top & 31, (pnl_top >> 5) & 511);
    // After the snap x1 and y1 name the first cell of the last panel. A full put selection is
    // widened to that panel's last cell: with panels two cells wide, x1 = 6 becomes 7.
    if (state == 1) {
        t.x1 = static_cast<uint16_t>(t.x1 + pw() - 1);
        t.y1 = static_cast<uint16_t>(t.y1 + ph() - 1);
    }
    r = t;
}

// Group 0 marks a panel source in spos3, which map_put looks at first. Other groups write
// characters if a character selection exists, with spos2 going before spos1; without one they mark
// a panel source in spos1.
void pnl_put(XEvent ev, int full)
{
    int g = tool_button_group(static_cast<int>(ev.xbutton.button));
    if (g < 0) return;
    if (g == 0) {
        panel_select(ev, spos3, full);
        return;
    }
    const SelRect* src = is_char_sel(spos2) ? &spos2 : is_char_sel(spos1) ? &spos1 : nullptr;
    if (!src) {
        panel_select(ev, spos1, full);
        return;
    }
    int c = pnl_cs(kMapCodePnl);
    Size s = size_of(code_window(kMapCodePnl));
    SelRect dst{};
    if (full) {
        if (select_rect(ev, kMapCodePnl, c, dst) < 0) return;
        busy();
        // The undo record must be taken before the cells change. 0xffff for column and row means
        // that the rectangle is itself the target; otherwise the source's size is placed at the
        // given cell.
        save_panel_undo(dst, 0xffff, 0xffff, kMapCodePnl);
        pnl_fill_chars(*src, dst, s.w / c, s.h / c);
    } else {
        uint16_t col = 0, row = 0;
        if (pick_cell(ev, kMapCodePnl, c, col, row) < 0) return;
        busy();
        save_panel_undo(*src, col, row, kMapCodePnl);
        pnl_put_chars(*src, col, row, s.w / c, s.h / c);
        // The redraw covers the source's extent moved to the target: source columns 2 to 5 put at
        // column 10 give 10 to 13.
        dst = SelRect{col, row, static_cast<uint16_t>(col + src->x1 - src->x0),
                      static_cast<uint16_t>(row + src->y1 - src->y0), 0, 0};
    }
    after_panel_edit(dst);
    done();
}

// Needs a panel selection made earlier in the panel window, and does nothing without one. spos3
// goes before spos1.
void map_put(XEvent ev, int full)
{
    if (ev.xbutton.button != 1 && ev.xbutton.button != 2) return;
    const SelRect* src = is_panel_sel(spos3) ? &spos3 : is_panel_sel(spos1) ? &spos1 : nullptr;
    if (!src) return;
    int c = map_cs();
    int ocol = map_top & 0xff, orow = (map_top >> 8) & 0xff;
    if (full) {
        SelRect dst{};
        if (select_rect(ev, kMapCodeEdit, c, dst) < 0) return;
        snap_rect(dst, pw(), ph(), ocol, orow);
        busy();
        save_map_undo(dst, 0xffff, 0xffff);
        map_fill_panels(*src, dst, pw(), ph());
        redraw_map_rect(dst.x0, dst.y0, dst.x1, dst.y1);
    } else {
        uint16_t col = 0, row = 0;
        if (pick_cell(ev, kMapCodeEdit, c, col, row) < 0) return;
        snap_point(col, row, pw(), ph(), ocol, orow);
        busy();
        save_map_undo(*src, col, row);
        map_put_panels(*src, col, row, pw(), ph());
        // Source corners can name the first cell of the last panel, so the far side is extended by
        // one panel less a cell to take in the rest of it.
        redraw_map_rect(col, row, col + src->x1 - src->x0 + pw() - 1, row + src->y1 - src->y0 + ph() - 1);
    }
    done();
}

// The pressed window decides the action: the edit area receives panels, the character window only
// marks a source, and the panel window does either. The marks are cleared at the end on each path
// so that none carry over into a later render.
void put_tool(int code, XEvent ev, int full)
{
    if (code == kMapCodeEdit) {
        tbl_data_set(wr_tbl, 1);
        map_put(ev, full);
    } else if (code == kMapCodeChr) {
        chr_select(ev, full);
    } else if (code == kMapCodePnl) {
        pnl_put(ev, full);
    }
    tbl_data_set(wr_tbl, 0);
}

void put(int code, XEvent ev) { put_tool(code, ev, 0); }
void full_put(int code, XEvent ev) { put_tool(code, ev, 1); }

// In the edit area the rectangle is snapped to whole panels; in the two panel windows single cells
// are cleared.
void clr_put(int code, XEvent ev)
{
    if (code == kMapCodeEdit) {
        tbl_data_set(wr_tbl, 1);
        SelRect r{};
        if (select_rect(ev, code, map_cs(), r) == 0) {
            snap_rect(r, pw(), ph(), map_top & 0xff, (map_top >> 8) & 0xff);
            busy();
            save_map_undo(r, 0xffff, 0xffff);
            map_clear_cells(r, pw(), ph());
            redraw_map_rect(r.x0, r.y0, r.x1 + pw() - 1, r.y1 + ph() - 1);
            done();
        }
    } else if (code == kMapCodePnl || code == kMapCodeSpl) {
        SelRect r{};
        if (select_rect(ev, code, pnl_cs(code), r) == 0) {
            busy();
            save_panel_undo(r, 0xffff, 0xffff, code);
            pnl_clear_cells(r, code);
            if (code == kMapCodePnl) {
                after_panel_edit(r);
            } else {
                redraw_panel_rect(code, r.x0, r.y0, r.x1, r.y1);
                // Both panel views can show the same sheet. When they do, an edit in the second
                // one also changes the main view and the map drawn from it.
                if ((spl_bank & 3) == cur_pbank()) {
                    copy_whole_panel(kMapCodePnl);
                    redraw_edit_marked();
                }
            }
            done();
        }
    }
    tbl_data_set(wr_tbl, 0);
}

// Works in two drags: the first copies a block into the move buffer, the second pastes it. Group 0
// always takes a new block into spos2; other groups paste if a move selection exists and otherwise
// take one into spos1.
void pnl_move(int code, XEvent ev)
{
    int g = tool_button_group(static_cast<int>(ev.xbutton.button));
    if (g < 0) return;
    int c = pnl_cs(code);
    auto take = [&](SelRect& r) {
        SelRect t = r;
        if (select_rect(ev, code, c, t) < 0) return;
        t.code = static_cast<int16_t>(code);
        t.state = 2;
        r = t;
        copy_panel_block(r, code);
    };
    if (g == 0) {
        take(spos2);
        return;
    }
    // Either panel window is accepted as the source, so a block taken in one can be pasted in the
    // other.
    auto is_move = [](const SelRect& s) { return (s.code == kMapCodePnl || s.code == kMapCodeSpl) && s.state == 2; };
    const SelRect* src = is_move(spos2) ? &spos2 : is_move(spos1) ? &spos1 : nullptr;
    if (!src) {
        take(spos1);
        return;
    }
    SelRect dst{};
    if (select_rect(ev, code, c, dst) < 0) return;
    busy();
    // The cap matches the 32 x 32 cells of the move buffer. A target smaller than the block grows
    // to its size, so a one-cell drag at column 10 with a block four wide covers 10 to 13; a
    // larger target stays as drawn.
    int sw = std::min(src->x1 - src->x0 + 1, 32), sh = std::min(src->y1 - src->y0 + 1, 32);
    if (dst.x1 - dst.x0 + 1 < sw) dst.x1 = static_cast<uint16_t>(dst.x0 + sw - 1);
    if (dst.y1 - dst.y0 + 1 < sh) dst.y1 = static_cast<uint16_t>(dst.y0 + sh - 1);
    // Saved after the target has grown, so that the record covers the enlarged rectangle.
    save_panel_undo(dst, 0xffff, 0xffff, code);
    Size s = size_of(code_window(code));
    pnl_paste_block(sw, sh, dst, code, s.w / c, s.h / c);
    if (code == kMapCodePnl) {
        after_panel_edit(dst);
    } else {
        redraw_panel_rect(code, dst.x0, dst.y0, dst.x1, dst.y1);
        if ((spl_bank & 3) == cur_pbank()) {
            copy_whole_panel(kMapCodePnl);
            redraw_edit_marked();
        }
    }
    done();
}

// Same two drags as pnl_move, but the sample map is only a source: a drag there takes a block and
// never pastes.
void map_move(int code, XEvent ev)
{
    int g = tool_button_group(static_cast<int>(ev.xbutton.button));
    if (g < 0) return;
    int c = map_cell_px(cur_prec(), code == kMapCodeSmp ? smp_zoom : map_zoom);
    // Each window scrolls separately, so the snap has to use the origin of the one that was
    // pressed.
    int16_t top = code == kMapCodeSmp ? smp_top : map_top;
    auto take = [&](SelRect& r) {
        SelRect t = r;
        if (select_rect(ev, code, c, t) < 0) return;
        flush();
        t.code = static_cast<int16_t>(code);
        t.state = 2;
        snap_rect(t, pw(), ph(), top & 0xff, (top >> 8) & 0xff);
        r = t;
        copy_map_block(r, code);
    };
    if (g == 0) {
        take(spos2);
        return;
    }
    if (code == kMapCodeSmp) {
        take(spos1);
        return;
    }
    auto is_move = [](const SelRect& s) { return (s.code == kMapCodeEdit || s.code == kMapCodeSmp) && s.state == 2; };
    const SelRect* src = is_move(spos2) ? &spos2 : is_move(spos1) ? &spos1 : nullptr;
    if (!src) {
        take(spos1);
        return;
    }
    SelRect dst{};
    if (select_rect(ev, code, c, dst) < 0) return;
    busy();
    snap_rect(dst, pw(), ph(), map_top & 0xff, (map_top >> 8) & 0xff);
    // The cap matches the 64 x 56 cells of the map move buffer. The grown target also stops at the
    // map's edge: a block 8 wide at column 60 ends at 63, not 67.
    int sw = std::min(src->x1 - src->x0 + 1, 64), sh = std::min(src->y1 - src->y0 + 1, 56);
    if (dst.x1 - dst.x0 + 1 < sw) dst.x1 = static_cast<uint16_t>(std::min(63, dst.x0 + sw - 1));
    if (dst.y1 - dst.y0 + 1 < sh) dst.y1 = static_cast<uint16_t>(std::min(63, dst.y0 + sh - 1));
    save_map_undo(dst, 0xffff, 0xffff);
    map_paste_block(sw, sh, dst, pw(), ph());
    redraw_map_rect(dst.x0, dst.y0, dst.x1, dst.y1);
    done();
}

void move(int code, XEvent ev)
{
    if (code == kMapCodeEdit || code == kMapCodeSmp) {
        tbl_data_set(wr_tbl, 1);
        map_move(code, ev);
    } else if (code == kMapCodePnl || code == kMapCodeSpl) {
        pnl_move(code, ev);
    }
    tbl_data_set(wr_tbl, 0);
}

// Attribute, flip and priority: one rectangle of the panel sub-window.
void panel_cells_tool(int code, XEvent ev, int kind)
{
    // One routine for three tools: kind 0 sets the palette, 1 flips, 2 sets the priority. The
    // button selects the value, and a negative value means that it has no function here.
    if (code != kMapCodePnl) return;
    int b = static_cast<int>(ev.xbutton.button);
    bool tab = optparam.tablet != 0;
    int value = -1;
    if (kind == 0) {
        // Indexed by button number, with entry 0 as padding because buttons count from 1. Button 3
        // gives 2 with a mouse and 3 with a tablet; button 4 works only with a tablet.
        static const int off[] = {-1, 0, 1, 2, -1}, on[] = {-1, 1, 0, 3, 2};
        if (b >= 1 && b <= 4) value = tab ? on[b] : off[b];
    } else if (kind == 1) {
        static const int off[] = {-1, 2, 1, 1, -1}, on[] = {-1, 1, 2, 1, 2};
        if (b >= 1 && b <= 4) value = tab ? on[b] : off[b];
    } else {
        int g = tool_button_group(b);
        value = g < 0 ? -1 : g == 1 ? 0 : 1;
    }
    if (value < 0) return;
    SelRect r{};
    if (select_rect(ev, code, pnl_cs(code), r) < 0) return;
    busy();
    save_panel_undo(r, 0xffff, 0xffff, code);
    if (kind == 2) {
        // Set after the save so that it belongs to the new record. This path redraws nothing, and
        // the flag lets recover() skip the redraw as well.
        rcv[kRcvNoRedraw] = 1;
        pnl_set_priority(r, value);
        done();
        return;
    }
    if (kind == 0) pnl_set_palette(r, value); else pnl_flip_cells(r, value);
    after_panel_edit(r);
    tbl_data_set(wr_tbl, 0);
    done();
}

void attribute(int code, XEvent ev) { panel_cells_tool(code, ev, 0); }
void flip(int code, XEvent ev) { panel_cells_tool(code, ev, 1); }
void priority(int code, XEvent ev) { panel_cells_tool(code, ev, 2); }

// The point tool's readout.
void info_text(Window w, int width, int line, const char* text, const char* templ)
{
    // Centred by the width of the template instead of the text, so a value keeps its place on the
    // line whatever characters it contains.
    int lh = font0->ascent + font0->descent;
    text_write(w, gc, width / 2 - text_width(font0, templ) / 2, line * lh, text, font0);
}

void point_show(int x, int y, int code, int width)
{
    Window info = MAPScom[1].window;
    char buf[8];
    if (code == kMapCodeEdit) {
        int c = map_cs();
        // Adds the origin and rounds down to the panel's first cell: origin column 3 plus view
        // column 4 is 7, which with panels two cells wide becomes 6. Positions beyond the 64 x 64
        // map leave the last readout standing.
        int col = ((map_top & 0xff) + x / c) / pw() * pw();
        int row = (((map_top >> 8) & 0xff) + y / c) / ph() * ph();
        if (col > 63 || row > 63) return;
        const MapCell& m = map_cell(map_bank, row * 64 + col);
        if (m.used) {
            htos(static_cast<unsigned>(panel_number(m.column & 31, m.row & 511, pw(), ph())), buf, 4);
            info_text(info, width, 4, buf, "XXXX");
        } else {
            info_text(info, width, 4, "CLR ", "XXXX");
        }
        return;
    }
    int c = pnl_cs(code);
    int col = x / c, row = y / c;
    if (col > 31) return;
    int bank = code == kMapCodeSpl ? (spl_bank & 3) : cur_pbank();
    int top = (code == kMapCodeSpl ? spl_top : pnl_top) & 0x3fff;
    // The origin already contains its column, so adding 32 per row gives the sheet position
    // directly. Positions past the end of the sheet are ignored.
    int p = top + row * 32 + col;
    if (p >= kPanelCells) return;
    const ScreenCell& s = sheet_cell(bank, p);
    // In bit mode 2 the palette line is left out, matching the blank label that point() writes for
    // it.
    bool eight = cur_prec().bitmode == 2;
    if (s.set) {
        htos(s.character & 1023, buf, 3);
        info_text(info, width, 1, buf, "XXX");
        static const char* flips[] = {"  ", " H", "V ", "VH"};
        info_text(info, width, 5, flips[s.flip & 3], "XX");
        htos(s.priority & 15, buf, 1);
        info_text(info, width, 7, buf, "X");
        if (!eight) {
            htos(s.palette & 15, buf, 1);
            info_text(info, width, 3, buf, "X");
        }
    } else {
        info_text(info, width, 1, "CLR", "XXX");
        info_text(info, width, 5, "--", "XX");
        info_text(info, width, 7, "-", "X");
        if (!eight) info_text(info, width, 3, "-", "X");
    }
}

// Writes the labels once, shows the pressed cell at once and then follows the pointer in its own
// event loop until a button is released. Motion in other windows or outside this one is ignored.
void point(int code, XEvent ev)
{
    if (code != kMapCodeEdit && code != kMapCodePnl && code != kMapCodeSpl) return;
    Window info = MAPScom[1].window;
    Clearwindow(info);
    int width = size_of(info).w;
    if (code == kMapCodeEdit) {
        info_text(info, width, 0, "PANEL", "XXXXX");
    } else {
        info_text(info, width, 0, "ChNo", "XXXX");
        info_text(info, width, 2, cur_prec().bitmode == 2 ? "   " : "Atr", "XXXX");
        info_text(info, width, 4, "Flip", "XXXX");
        info_text(info, width, 6, "Pri", "XXXX");
    }
    Window w = code_window(code);
    Size s = size_of(w);
    point_show(ev.xbutton.x, ev.xbutton.y, code, width);
    for (;;) {
        event_set(&Event);
        if (Event.type == ButtonRelease) break;
        if (Event.type == MotionNotify && Event.xmotion.window == w && Event.xmotion.x >= 0 &&
            Event.xmotion.x < s.w && Event.xmotion.y >= 0 && Event.xmotion.y < s.h)
            point_show(Event.xmotion.x, Event.xmotion.y, code, width);
    }
}

// map_chgsw 0 renumbers characters, other values panels. A press in the window that supplies the
// numbers picks one end of the range; a drag in the window that uses them applies the change.
void data_chg(int code, XEvent ev)
{
    int g = tool_button_group(static_cast<int>(ev.xbutton.button));
    if (map_chgsw == 0) {
        if (code == kMapCodeChr) {
            int c = chr_cs();
            int col = ev.xbutton.x / c, row = ev.xbutton.y / c;
            if (col > 15 || g < 0) return;
            // Converts the view cell to a character number, 16 per row: with chr_top 32, row 3 and
            // column 5 give 5 + (3 + 2) * 16 = 85.
            chr_pick((col + (row + (chr_top & 0x3ff) / 16) * 16) & 1023, g);
            sendevent(MAPCchg[4].window);
        } else if (code == kMapCodePnl) {
            SelRect r{};
            if (select_rect(ev, code, pnl_cs(code), r) == 0) {
                busy();
                save_panel_undo(r, 0xffff, 0xffff, code);
                pnl_chg_cells(r, 0);
                after_panel_edit(r);
                done();
            }
            tbl_data_set(wr_tbl, 0);
        }
        return;
    }
    if (code == kMapCodeEdit) {
        tbl_data_set(wr_tbl, 1);
        SelRect r{};
        if (select_rect(ev, code, map_cs(), r) == 0) {
            busy();
            snap_rect(r, pw(), ph(), map_top & 0xff, (map_top >> 8) & 0xff);
            save_map_undo(r, 0xffff, 0xffff);
            // Each corner is packed with its column in the upper 16 bits and its row in the lower:
            // column 4, row 6 is 0x00040006.
            map_chg_cells((static_cast<uint32_t>(r.x0) << 16) | r.y0, (static_cast<uint32_t>(r.x1) << 16) | r.y1,
                          pw(), ph());
            redraw_map_rect(r.x0, r.y0, r.x1 + pw() - 1, r.y1 + ph() - 1);
            done();
        }
        tbl_data_set(wr_tbl, 0);
    } else if (code == kMapCodePnl) {
        int c = pnl_cs(code);
        int col = ev.xbutton.x / c;
        if (col > 31 || g < 0) return;
        // The column limit is tested in view cells above; only then is the origin added and the
        // result rounded down to the panel's first cell.
        col = (col + (pnl_top & 31)) / pw() * pw();
        int row = (ev.xbutton.y / c + ((pnl_top >> 5) & 511)) / ph() * ph();
        pnl_pick(panel_number(col, row, pw(), ph()), g);
        sendevent(MAPCchg[4].window);
    }
}

}  // namespace

// Indexed by menu_no, so the order here must follow the tool numbers.
void (*const map_tools[9])(int code, XEvent ev) = {put, full_put, clr_put, move, attribute,
                                                     flip, priority, point, data_chg};

void menu_func(long arg)
{
    // Copied because the tools read further events into the global Event while they still need the
    // coordinates, button and time of the press. arg is the code of the pressed window.
    XEvent ev = Event;
    map_tools[menu_no >= 0 && menu_no < 9 ? menu_no : 0](static_cast<int>(arg), ev);
}

int recover()
{
    Displaycursor(m_window, curwait);
    flush();
    // Kind and flag are read while the record is still intact, before the restore and the drop.
    // Kind 0 is the main panel view, 1 the map, 2 the second panel view.
    int kind = rcv_kind();
    bool quiet = rcv[kRcvNoRedraw] != 0;
    // A map restore needs every position marked beforehand; the panel kinds start from the marks
    // as they are.
    if (kind == 1) tbl_data_set(wr_tbl, 1);
    int done_kind = rcv_restore();
    if (!quiet && done_kind == 0) {
        copy_whole_panel(kMapCodePnl);
        flush();
        redraw_edit_marked();
        refresh_second_panel(cur_pbank());
    } else if (!quiet && done_kind == 2) {
        if (splmp_flg) copy_whole_panel(kMapCodeSpl);
        if (splmp_flg && (spl_bank & 3) == cur_pbank()) {
            copy_whole_panel(kMapCodePnl);
            redraw_edit_marked();
        }
    } else if (done_kind == 1) {
        map_view_refresh();
        XCopyArea(display, mappmap, MAPEdit[2].window, gc, 0, 0, kMapW, kMapH, 0, 0);
        line_writew(kMapCodeEdit, map_zoom);
    }
    tbl_data_set(wr_tbl, 0);
    // Dropped after use, so undo goes back one step and cannot be repeated as a redo.
    rcv_drop();
    del_buttonpress();
    Displaycursor(m_window, cursor);
    return 1;
}

// Renumbering of the whole map or sheet, with its redraw.
void map_chg_all_view()
{
    busy();
    if (map_chgsw == 1) {
        map_chg_all_cells();
        map_view_refresh();
        XCopyArea(display, mappmap, MAPEdit[2].window, gc, 0, 0, kMapW, kMapH, 0, 0);
        line_writew(kMapCodeEdit, map_zoom);
    } else {
        pnl_chg_all_cells();
        // With the panel window closed only its pixmap is renewed, which keeps it current for
        // later use.
        if (pnlmp_flg) copy_whole_panel(kMapCodePnl); else pnl_view_refresh();
        flush();
        redraw_edit_marked();
    }
    // Has to wait until here, since redraw_edit_marked above renders from these marks.
    tbl_data_set(wr_tbl, 0);
    done();
}

// Screen-to-map conversion with its redraw.
void scr_map_cnv()
{
    busy();
    int r = scr_map_cnv_cells();
    // The views are redrawn only on result 0, but the marks and the cursor are reset either way.
    if (r == 0) {
        if (pnlmp_flg) copy_whole_panel(kMapCodePnl); else pnl_view_refresh();
        flush();
        map_view_refresh();
        XCopyArea(display, mappmap, MAPEdit[2].window, gc, 0, 0, kMapW, kMapH, 0, 0);
        line_writew(kMapCodeEdit, map_zoom);
        flush();
        refresh_second_panel(cur_pbank());
    }
    tbl_data_set(wr_tbl, 0);
    done();
}
