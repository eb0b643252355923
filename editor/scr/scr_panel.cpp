// The press handlers of the screen editor's controls: the tool column, the settings column,
// the position window, the rulers and edit area, the command row, the Character Change fields
// and their widgets, the option windows, the transmit buttons and the sub windows' parts.
#include "editor/scr/screen_raster.hpp"
#include "editor/scr/screen_tools.hpp"
#include "editor/scr/scr_windows.hpp"
#include "editor/shell/auto_transmit.hpp"
#include "editor/shell/mode_entries.hpp"

namespace {

// Handlers take an item number and read the press from the global Event. Those for the screen
// bank, bit mode, cell size and character bank step a local copy while the button is held, drawing
// each value directly, and store it only after the release and only if it differs. After a change
// the order is record, origin, palette, renders, because later steps read what earlier ones set.
// The edit area's tools and the map import run after scr_backup_bank, which serves Recover. Drags
// take the pointer with drag_grab and must give it up with Pointerungrab.
int tablet() { return optparam.tablet != 0; }
// 0x700 is the Button1, Button2 and Button3 state bits, 0x100, 0x200 and 0x400, so other buttons
// and modifier keys do not count as held.
bool held(unsigned mask) { return (mask & 0x700) != 0; }
void repaint(Window w) { Clearwindowarea(w, 0, 0, 0, 0, 1); }
int width_of(Window w)
{
    XWindowAttributes a{};
    Get_window_atr(w, &a);
    return a.width;
}
// Returns a reference into the model, so handlers edit the current bank in place; the mask keeps
// the index within 0..3.
BankRecord& cur() { return scbank[scr_bank & 3]; }
// Row of scr_view_geometry: 16 x 16 cells at zoom 0 give 1 * 2 + 0 = 2, the row with 64 pixel
// cells.
int cur_k() { return (cur().charsize & 1) * 2 + (scr_zoom & 1); }

void rerender_chr() { scr_chr_write_change(chr_pix, chr_ximg, chr_image); }
void rerender_sub()
{
    scr_scr_data_cnv(scr_pix, scr_ximg, scrn_image);
    repaint(SCRSscr[kSwClient].window);
}

// Grab of a drag: button release and motion, confined to `w`, the top-left arrow.
int drag_grab(Window w, Time t, bool confine = true)
{
    static Cursor c;
    if (!c) Cursorset(&c, 132);
    return Pointergrab(w, 1, ButtonReleaseMask | ButtonMotionMask, GrabModeAsync, GrabModeAsync,
                       confine ? w : None, c, t);
}

// A ruler drag: the cells between press and release, or the button's default step.
int ruler_scroll(Window w, int unit, XEvent* ev, bool along_x)
{
    int dflt = scr_button_step(ev->xbutton.button, tablet());
    if (dflt == 0) dflt = 1;
    if (unit < 1) unit = 1;
    if (drag_grab(w, ev->xbutton.time) != 0) return 0;
    int press = along_x ? ev->xbutton.x : ev->xbutton.y, release = press;
    PointerState ps;
    Mousepointer(w, &ps);
    // If the button is already up after the grab, no release is waited for and the press position
    // serves as both ends.
    if (held(ps.mask)) {
        XEvent e;
        for (;;) {
            event_set(&e);
            if (e.type == ButtonRelease) {
                release = along_x ? e.xbutton.x : e.xbutton.y;
                break;
            }
        }
    }
    Pointerungrab(CurrentTime);
    // Counts cells, not pixels: with 32 pixel cells, a drag from 100 back to 30 is 3 - 0 = 3. A
    // negative cell counts as 0, and a drag within one cell gives the default step.
    int a = press / unit, b = release / unit;
    int step = (a < 0 ? 0 : a) - (b < 0 ? 0 : b);
    return step == 0 ? dflt : step;
}

}  // namespace

int weft_scroll(Window w, int unit, XEvent* ev) { return ruler_scroll(w, unit, ev, true); }
int longitude_scroll(Window w, int unit, XEvent* ev) { return ruler_scroll(w, unit, ev, false); }

// Reads the global Event, so it has to be called before anything replaces the press there.
int ButtonIncType1() { return scr_button_step(Event.xbutton.button, tablet()); }

// ---- tool column -----------------------------------------------------------------------------

void ScreenSubWindowUnmap(int tool)
{
    // Also maps: each of these windows belongs to one tool, and any other tool hides it.
    window_map(SCRMAPScom[0], tool == 4);
    window_map(SCRMAPScom[1], tool == 7);
    window_map(SCRCchgStage, tool == 8);
}

void scr_tool_select(int tool)
{
    // Choosing the current tool again does nothing, except for tool 3, whose initialiser runs
    // afresh.
    if (tool == scrmnno && tool != 3) return;
    // A negative result refuses the tool before scrmnno or the tool windows change.
    if (scr_menu_initial[tool]() < 0) return;
    int old = scrmnno;
    scrmnno = tool;
    recovsw = 0;
    ScreenSubWindowUnmap(tool);
    if (old >= 0 && old < 9) Clearwindow(SCRMenu[old].window);
    // Drawn at once rather than by its Expose: a pick that follows the selection drops the
    // events that come meanwhile.
    scrmenu_exp(tool);
}

void scrmenu0_chg(long i) { scr_tool_select(static_cast<int>(i)); }

void scrmenu1_chg(long i)
{
    switch (i) {
    case 9:
        scr_zoom ^= 1;
        // Zoom changes the largest origin: 8 x 8 cells allow x up to 32 at zoom 0 but only 0 at
        // zoom 1, so the origin is clipped before rendering.
        scr_clip_origin();
        scr_edit_refresh();
        break;
    case 10:
        chm_sw ^= 1;
        if (chm_sw) {
            scm_sw = 0;
            Unmap_window(SCRSscrStage);
        }
        window_map(SCRSchrStage, chm_sw);
        break;
    case 11:
        scm_sw ^= 1;
        if (scm_sw) {
            chm_sw = 0;
            Unmap_window(SCRSchrStage);
            rerender_sub();
        }
        window_map(SCRSscrStage, scm_sw);
        break;
    case 12:
        frame_sw ^= 1;
        repaint(SCREdit[2].window);
        break;
    case 13:
        Map_window0(SCRMAPFromStage);
        // Tells scr_loop to close the window at the next press outside its controls.
        from_window_sw = 1;
        break;
    case 14:
        // Labels need cells above 16 pixels: 8 x 8 at zoom 0 gives 1 * 32 and passes, at zoom 1
        // gives 1 * 16 and is refused, while 16 x 16 at zoom 1 gives 2 * 16 and passes.
        if ((cur().charsize == 0 || cur().charsize == 1) &&
            (1 << cur().charsize) * (32 >> (scr_zoom & 1)) > 16) {
            allpoint_sw ^= 1;
            repaint(SCREdit[2].window);
        }
        break;
    case 15:
        if (recovsw) scr_recover_bank(SCRwork_pix, work_image, scr_image);
        break;
    default: break;
    }
}

// ---- settings column -------------------------------------------------------------------------

void scrbank_press(long)
{
    Window w = SCRSubMenu[0].window;
    int step = ButtonIncType1();
    if (!step) return;
    int v = scr_bank;
    for (;;) {
        v = (v + step) & 3;
        ScreenBankDisp(w, v);
        flush();
        if (!held(MousePointerGetV2(w, 500).mask)) break;
    }
    del_buttonpress();
    if (v == scr_bank) return;
    // The bank is set first because the palette and the character render below read scr_bank.
    scr_bank = v;
    scr_clip_origin();
    for (int i : {0, 1, 2, 7, 8, 9}) repaint(SCRSubMenu[i].window);
    repaint(SCRSubcom[1].window);
    repaint(SCRSchr[kSwBank].window);
    recovsw = 0;
    scr_palette_set();
    rerender_chr();
    scr_edit_refresh();
}

void scrbitmode_press(long)
{
    Window w = SCRSubMenu[1].window;
    int step = ButtonIncType1();
    if (!step) return;
    int v = cur().bitmode;
    do {
        v += step;
        if (v > 2) v = 0;
        if (v < 0) v = 2;
        ScreenBitmodeDisp(w, v);
        flush();
    } while (NowMouseAnyButtonPress(w, 500000));
    if (v == cur().bitmode) return;
    cur().bitmode = v;
    // Only mode 2 uses values above 3 here: leaving it turns 0x85 into 1.
    if (v != 2) cur().colbank &= 3;
    for (int i : {1, 7, 8}) repaint(SCRSubMenu[i].window);
    scr_palette_set();
    rerender_chr();
    scr_edit_redraw(SCRwork_pix, work_image, scr_image);
}

void scrdspmode_press(long)
{
    Window w = SCRSubMenu[2].window;
    int step = ButtonIncType1();
    if (!step) return;
    int v = cur().charsize;
    do {
        v += step;
        if (v > 1) v = 0;
        if (v < 0) v = 1;
        ScreenDisplaymodeDisp(w, v);
        flush();
    } while (NowMouseAnyButtonPress(w, 500000));
    if (v == cur().charsize) return;
    cur().charsize = v;
    scr_clip_origin();
    repaint(w);
    recovsw = 0;
    rerender_chr();
    scr_edit_refresh();
}

void scrcolor_press(long i)
{
    BankRecord& r = cur();
    unsigned button = Event.xbutton.button;
    int step = ButtonIncType1();
    if (i == 7) {
        // Tested before the step, so button 3 flips the 0x80 flag whatever step it maps to; the
        // low bits stay.
        if (r.bitmode == 2 && button == 3) {
            r.colbank ^= 0x80;
        } else {
            if (!step) return;
            // With the flag set the low part runs over 0..7, so 0x87 plus 1 becomes 0x80; without
            // it the value runs over 0..3.
            if (r.bitmode == 2 && (r.colbank & 0x80))
                r.colbank = 0x80 | ((r.colbank + step) & 7);
            else
                r.colbank = (r.colbank + step) & 3;
        }
    } else {
        if (!step || r.bitmode == 2) return;
        // In mode 0 the right half of the field steps the quarter; the left half, and the whole
        // field in mode 1, flips the half.
        if (r.bitmode == 0 && Event.xbutton.x >= width_of(SCRSubMenu[8].window) / 2)
            r.quarter = (r.quarter + step) & 3;
        else
            r.half ^= 1;
    }
    repaint(SCRSubMenu[i].window);
    scr_palette_set();
}

void scrclrchr_press(long)
{
    if ((scrmnno != 0 && scrmnno != 1) || !scr_tool_ready) return;
    cur().clrchar = scr_pick_block.first;
    for (int n = 0; n < kScreenCells; ++n) {
        // Only unset cells take the new clear character; set cells keep theirs even if they show
        // the old one.
        ScreenCell& c = *scchar[(scr_bank & 3) * kScreenCells + n];
        if (c.set == 0) c.character = static_cast<uint16_t>(cur().clrchar);
    }
    Clearwindowarea(SCRSubMenu[9].window, 0, scrmap_lh(), 0, 0, 1);
}

void scrcell_press(long)
{
    // k = 1 shows all 64 columns at once, so the quadrant fields do not respond there.
    if (cur_k() == 1) return;
    int step = ButtonIncType1();
    if (!step) return;
    Window w = SCRSubMenu[11].window;
    const int q0 = scr_quadrant();
    int q = q0;
    do {
        q = (q + step) & 3;
        // The quadrant takes effect at each step, but the edit area is rendered only once, after
        // the release.
        scr_set_quadrant(q);
        for (int f : {11, 12, 13}) scrcell_exp(f);
        flush();
    } while (NowMouseAnyButtonPress(w, 500000));
    if (q != q0) scr_edit_refresh();
}

// ---- position window -------------------------------------------------------------------------

namespace {

void scr_origin_drag()
{
    Window w = SCRPos[2].window;
    const ScrViewGeometry& g = scr_current_geometry();
    BankRecord& r = cur();
    const int ox = r.view_x, oy = r.view_y;
    // Keeps the grip: with the origin at 10 and the press on cell 14, dx is -4, so moving to cell
    // 20 puts the origin at 16.
    const int dx = ox - scr_pos_cell(Event.xbutton.x), dy = oy - scr_pos_cell(Event.xbutton.y);
    if (drag_grab(w, Event.xbutton.time) != 0) return;
    PointerState ps;
    Mousepointer(w, &ps);
    if (held(ps.mask)) {
        for (;;) {
            // Events go into the global Event because screen_expose dispatches from there; this
            // keeps exposed windows drawn during the drag.
            event_set(&Event);
            if (Event.type == ButtonRelease) break;
            if (Event.type == Expose) {
                screen_expose();
                continue;
            }
            if (Event.type != MotionNotify) continue;
            int nx = scr_pos_cell(Event.xmotion.x < 0 ? 0 : Event.xmotion.x) + dx;
            int ny = scr_pos_cell(Event.xmotion.y < 0 ? 0 : Event.xmotion.y) + dy;
            nx = nx < 0 ? 0 : nx > g.max_x ? g.max_x : nx;
            ny = ny < 0 ? 0 : ny > g.max_y ? g.max_y : ny;
            if (nx != r.view_x || ny != r.view_y) {
                r.view_x = nx;
                r.view_y = ny;
                repaint(w);
                scr_rulers_and_cell_repaint();
            }
        }
    }
    if (r.view_x != ox || r.view_y != oy) scr_edit_refresh();
    Pointerungrab(CurrentTime);
}

}  // namespace

void scrpos_press(long i)
{
    if (i == 2) {
        scr_origin_drag();
        return;
    }
    Window w = SCRPos[i].window;
    XWindowAttributes a{};
    Get_window_atr(w, &a);
    Fillboxw(w, xorgc, 0, 0, a.width, a.height, fore);
    flush();
    int y = scr_pos_updown(cur().view_y, cur_k(), i == 1);
    if (y != cur().view_y) {
        cur().view_y = y;
        scr_edit_refresh();
    }
    repaint(w);
}

// ---- edit window -----------------------------------------------------------------------------

void scredit_press(long i)
{
    const int px = scr_current_geometry().cell_px;
    if (i == 0) {
        if (scr_origin_step_x(weft_scroll(SCREdit[0].window, px, &Event))) scr_edit_refresh();
    } else if (i == 1) {
        if (scr_origin_step_y(longitude_scroll(SCREdit[1].window, px, &Event))) scr_edit_refresh();
    } else if (scr_tool_ready) {
        // The backup comes before the tool can touch a cell, so that Recover can return to the
        // state before this press.
        scr_backup_bank();
        scr_menu[scrmnno]({Event, &SCRwork_pix, work_image, scr_image});
    }
}

// ---- command row -----------------------------------------------------------------------------

void all_press(long)
{
    if (!scr_tool_ready) return;
    if (scrmnno == 8) scr_backup_bank();
    SCRAllMenu[scrmnno](Event);
}

void chrbank2_press(long)
{
    Window w = SCRSubcom[1].window;
    int step = ButtonIncType1();
    if (!step) return;
    int v = cur().charbank;
    do {
        v = (v + step) & 3;
        ScreenCharcterBankDisp2(w, v);
        flush();
    } while (NowMouseAnyButtonPress(w, 500000));
    if (v == cur().charbank) return;
    cur().charbank = v;
    repaint(w);
    repaint(SCRSchr[kSwBank].window);
    // The character, edit and sub-screen images are all rendered again, since each shows
    // characters of this bank.
    rerender_chr();
    scr_edit_redraw(SCRwork_pix, work_image, scr_image);
    rerender_sub();
}

// ---- Character Change fields and their widgets -----------------------------------------------

void chrchg_press(long i)
{
    XButtonEvent ev = Event.xbutton;
    if (i == 0) CharChangePressH3_00(ev, 1023, &SCRCharINCStart, &SCRCharINCEnd, SCRCchg[1].window);
    if (i == 1) CharChangePressH3_01(ev, 1023, &SCRCharINCEnd, &SCRCharINCStart, SCRCchg[0].window);
    if (i == 2) CharChangePress(ev, 1023, &SCRCharINCData);
}

int scr_char_pick(XEvent* ev)
{
    int P = chr_char_pixels(c_element.zoom);
    int col = ev->xbutton.x / P + c_element.x, row = ev->xbutton.y / P + c_element.y;
    // Negative coordinates need their own test, since -3 / 16 is 0 and would pass as a column.
    if (ev->xbutton.x < 0 || ev->xbutton.y < 0) return -1;
    if (col < 0 || col >= 16 || row < 0 || row >= 64) return -1;
    // Sixteen characters per row: column 5 of row 3 is 5 | 0x30 = 0x35, and the largest number is
    // 1023.
    return col | row << 4;
}

// ---- option windows and transmit buttons ----------------------------------------------------

void attrnum_chg(long)
{
    scr_atr = (scr_atr + get_ud(Event.xbutton)) & 7;
    repaint(SCRScom[0].window);
}

void frommapbank_chg(long)
{
    from_bank = (from_bank + get_ud(Event.xbutton)) & 3;
    repaint(SCRScom[2].window);
}

void frmmap_start(long)
{
    scr_backup_bank();
    scr_map_import(SCRwork_pix, work_image, scr_image);
}

void transm_press(long i)
{
    Window w = SCRTransm[i].window;
    if (i == 0) {
        AutoTransmitSW ^= 1;
        repaint(w);
    } else if (i == 1) {
        AutoTransmitSCR();
    } else {
        XWindowAttributes a{};
        Get_window_atr(w, &a);
        Fillboxw(w, xorgc, 1, 1, a.width - 2, a.height - 2, fore);
        // AllTransButton runs before the event loop gets control again, so the filled button is
        // flushed out first.
        flush();
        AllTransButton(0);
        repaint(w);
    }
}

// ---- sub-window parts ------------------------------------------------------------------------

void scrsubwin_press(long arg)
{
    // The low byte is the part and the rest the window: 0x108 is part 8 of the character window,
    // 0x008 that of the screen window.
    const int part = static_cast<int>(arg & 255);
    const bool chr = (arg >> 8) == 1;
    XButton* parts = chr ? SCRSchr : SCRSscr;
    Window stage = chr ? SCRSchrStage : SCRSscrStage;
    WindowPlace* rect = &wsdt[chr ? 0 : 1];
    switch (part) {
    case 0: case 2: case 4: case 5: case 6: case 7:
        move_sub_win_scr(stage, rect);
        break;
    case 1:
        if (chr) {
            if (scr_chrb_change()) {
                rerender_chr();
                scr_edit_redraw(SCRwork_pix, work_image, scr_image);
            }
        } else if (scr_scrb_change()) {
            rerender_sub();
        }
        break;
    case 3: {
        Window ids[17];
        for (int k = 0; k < 17; ++k) ids[k] = parts[k].window;
        swin_resiz_scr(ids, stage, rect, static_cast<int>(arg));
        scr_clamp_subwindows();
        if (chr) {
            for (int k : {4, 6, 8, 10}) repaint(parts[k].window);
        } else {
            rerender_sub();
            for (int k : {4, 6, 16, 10}) repaint(parts[k].window);
        }
        break;
    }
    case 8:
        if (chr) {
            // Tools 0 and 1 take the pick as it is, 2 to 7 also go over to tool 0, and tool 8 uses
            // it for the increment.
            if (scrmnno <= 1) {
                scr_char_block_pick(parts[8].window, &Event);
            } else if (scrmnno <= 7) {
                scr_char_block_pick(parts[8].window, &Event);
                scr_tool_select(0);
            } else {
                // Both picks read this one copied press, so the up button sets them to the same
                // character and the increment to 0.
                XEvent ev = Event;
                AddNumberGet(&screenADDstart, &screenADDend, &SCRCharINCData, scr_char_pick, &ev,
                             SCRCchg[2].window, ev.xbutton);
            }
        } else {
            if (scrmnno != 3) scr_tool_select(3);
            // Tool 3 may have refused the selection, so it is tested again; 2 records that a block
            // is held.
            if (scrmnno == 3 && subscr_move_get(&Event) == 1) scr_tool_ready = 2;
        }
        break;
    case 9:
        if (chr ? scr_chr_zoom() : scr_scr_zoom()) {
            if (chr)
                rerender_chr();
            else
                rerender_sub();
        }
        break;
    case 10:
        if (chr) {
            // No render is needed here: the character pixmap holds the whole set whatever the
            // scroll position, unlike the sub-screen below.
            if (hscr_chr_scroll(parts[10].window)) hscr_chr_move();
        } else if (hscr_scr_scroll(parts[10].window)) {
            rerender_sub();
            hscr_scr_move();
        }
        break;
    case 16:
        if (!chr && wscr_scr_scroll(parts[16].window)) {
            rerender_sub();
            wscr_scr_move();
        }
        break;
    case 11: case 12: case 13: case 14: {
        int moved;
        if (chr) {
            moved = part == 11 ? hscr_chr_scroll_1up() : part == 12 ? hscr_chr_scroll_1down()
                  : part == 13 ? wscr_chr_scroll_1left() : wscr_chr_scroll_1right();
            if (moved) (part <= 12 ? hscr_chr_move : wscr_chr_move)();
        } else {
            moved = part == 11 ? hscr_scr_scroll_1up() : part == 12 ? hscr_scr_scroll_1down()
                  : part == 13 ? wscr_scr_scroll_1left() : wscr_scr_scroll_1right();
            // A zero from the scroll call skips both the render and the move.
            if (moved) {
                rerender_sub();
                (part <= 12 ? hscr_scr_move : wscr_scr_move)();
            }
        }
        break;
    }
    default: break;
    }
}
