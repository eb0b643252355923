// The map editor's windows: building and registering them, their redraw functions and the
// press handlers of the tool column, the settings, the character-change and conversion fields
// and the four sub-windows.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include <poll.h>

#include "editor/map/map_rulers.hpp"
#include "editor/map/map_windows.hpp"
#include "editor/shell/xlayer/tablet_events.hpp"
#include "editor/shell/xlayer/window_lookup.hpp"

// Registers the map editor's windows with a redraw and a press function, and holds those
// functions. map_disp has to run first, because the handlers draw into and measure the windows it
// enters in these arrays. A press handler typically changes shared state such as map_top, a zoom
// or the current bank record, clamps the origin, renders the view's pixmap again and then asks for
// exposures. The redraw functions run later from those exposures and read the same state, so a
// change becomes visible only once the windows showing it are repainted. Drags run their own event
// loops inside the press handler and pass exposures on through dispatch_map_list.
XButton MAPMenu[15], MAPBank[2], MAPCchg[5];
XButton MAPSubMenu[14], MAPPos[3], MAPEdit[3], MAPScom[4];
XButton MAPSchr[17], MAPSmap[17], MAPSpnl[17], MAPEpnl[17];
Window MAPMenuStage, MAPBankStage, MAPCchgStage;
Window MAPSchrStage, MAPSmapStage, MAPSpnlStage, MAPEpnlStage;

void map_chg_all_view();
void scr_map_cnv();

// The number k names a sub-window throughout: 1 characters, 2 sample map, 3 panels, 4 second
// panels. It is also the high byte of the event argument built in map_disp, so map_subwin,
// map_substage and map_place have to agree on it. Any value other than 1 to 3 ends up at the
// second panel view.
XButton* map_subwin(int k)
{
    switch (k) {
    case 1: return MAPSchr;
    case 2: return MAPSmap;
    case 3: return MAPSpnl;
    default: return MAPEpnl;
    }
}

Window map_substage(int k)
{
    switch (k) {
    case 1: return MAPSchrStage;
    case 2: return MAPSmapStage;
    case 3: return MAPSpnlStage;
    default: return MAPEpnlStage;
    }
}

namespace {

struct Size {
    int w, h;
};
// The size is asked for at each use instead of being stored, so the redraw and scroll code follows
// a sub-window that has just been resized.
Size size_of(Window w)
{
    XWindowAttributes a{};
    Get_window_atr(w, &a);
    return {a.width, a.height};
}

void repaint(Window w) { sendevent(w); }
// Width and height 0 reach to the window's edge, and the last argument asks for exposures, as with
// XClearArea. The redraw function therefore starts on an empty window, which matters where the new
// text can be shorter than the old.
void clear_repaint(Window w) { Clearwindowarea(w, 0, 0, 0, 0, 1); }
int fh0() { return font0->ascent + font0->descent; }
int fhs() { return afonts->ascent + afonts->descent; }

// The text `as` is measured in place of t when given, so a value that changes keeps its starting
// point: "2 bit" and "8 bit" are both placed as if they were "4 bit". A GC passed without a font
// is ignored, since a missing font sets both to the defaults.
void centred(Window w, int y, const char* t, XFontStruct* f = nullptr, GC g = nullptr, const char* as = nullptr)
{
    if (!f) f = font0, g = gc;
    Size s = size_of(w);
    text_write(w, g, (s.w - text_width(f, as ? as : t)) / 2, y, t, f);
}
void reversed(Window w, int y, const char* t)
{
    Size s = size_of(w);
    text_write_color(w, agcs, (s.w - text_width(afonts, t)) / 2, y, t, afonts, back, fore);
}

// Event lists, one per window, filled once.
EventEntry menu_ev[15][3], bank_ev[2][3], cchg_ev[5][4];
// The last dimension includes the empty entry that ends a list: 3 for windows with a redraw and a
// press function, 4 where list2 adds the motion entry as well.
EventEntry submenu_ev[14][3], pos_ev[3][4], edit_ev[3][4], scom_ev[4][3];
EventEntry sub_ev[4][17][4];

// Entries are packed from the front, so leaving out a function leaves no gap before the
// terminator. The argument goes into each entry and is what the handler later receives to tell its
// window from the others.
void list2(EventEntry* e, void (*expose)(long), void (*press)(long), long arg, bool motion = false)
{
    int n = 0;
    if (expose) e[n++] = {ExposureMask, Expose, nullptr, expose, arg};
    if (press) e[n++] = {ButtonPressMask, ButtonPress, nullptr, press, arg};
    // This entry has no handler of its own. It adds the motion and release masks for press
    // handlers that read those events themselves until the button comes up.
    if (motion) e[n++] = {ButtonMotionMask | ButtonReleaseMask, MotionNotify, nullptr, nullptr, arg};
    e[n] = {};
}
void reg(XButton* b, Window w, const EventEntry* list) { SetXButton(b, w, list, mapsavewind, kSubSaveWindows); }

// It looks at the global Event, so a drag loop that wants exposures served must read into Event
// and not into a local copy. Windows that are not found, or have no dispatcher, are passed over.
void dispatch_map_list()
{
    XButton* b = nullptr;
    if (FindSaveWindow2(display, Event.xany.window, &b, mapsavewind, kSubSaveWindows) == 1 && b->dispatcher)
        b->dispatcher(b);
}

void busy()
{
    Displaycursor(m_window, curwait);
    // Without the flush the new cursor could wait in the output buffer until after the slow
    // rendering it is meant to announce.
    flush();
}
void done()
{
    del_buttonpress();
    Displaycursor(m_window, cursor);
}

// Reads the global Event, so it has to be called before a drag or hold loop overwrites that event.
// Handlers that step a value treat 0 as a button without a direction and leave.
int step_of_press() { return get_ud(Event.xbutton); }
// mask_chged and cchg_press use this count minus 1 as a bit mask, which works only while the count
// is a power of two. With 256 panels, for example, the mask is 0xff.
int panels_of_sheet() { return kPanelCells / (panel_w(cur_prec()) * panel_h(cur_prec())); }
int edit_cell() { return map_cell_px(cur_prec(), map_zoom); }

// ---- Redraws -------------------------------------------------------------------------------

void mapmenu_exp(long n)
{
    // The icon is the window's background pixmap, so an unselected tool needs no drawing at all.
    // The test uses menu_no at the time of the exposure, which is why tool_highlight can clear the
    // old tool before it stores the new number.
    if (n != menu_no) return;
    Window w = MAPMenu[n].window;
    Size s = size_of(w);
    // Clearing restores the plain icon first; an XOR fill over an icon that is already marked
    // would remove the mark instead.
    Clearwindow(w);
    XFillRectangle(display, w, xorgc, 0, 0, static_cast<unsigned>(s.w), static_cast<unsigned>(s.h));
}

// Directions are 0 up, 1 down, 2 left and anything else right. The corners keep 3 pixels from the
// edge and are computed from the current size, so the same code serves the position arrows and the
// sub-window arrows.
void triangle(Window w, int dir)
{
    Size s = size_of(w);
    XPoint p[3];
    switch (dir) {
    case 0: p[0] = {short(s.w / 2), 3}; p[1] = {3, short(s.h - 3)}; p[2] = {short(s.w - 3), short(s.h - 3)}; break;
    case 1: p[0] = {3, 3}; p[1] = {short(s.w - 3), 3}; p[2] = {short(s.w / 2), short(s.h - 3)}; break;
    case 2: p[0] = {3, short(s.h / 2)}; p[1] = {short(s.w - 3), 3}; p[2] = {short(s.w - 3), short(s.h - 3)}; break;
    default: p[0] = {3, 3}; p[1] = {3, short(s.h - 3)}; p[2] = {short(s.w - 3), short(s.h / 2)}; break;
    }
    Fillpolygon(w, gc, p, 3, fore);
}

void arow_exp(long n) { triangle(MAPPos[n].window, static_cast<int>(n)); }

void mappos_exp(long)
{
    Window w = MAPPos[2].window;
    Clearwindow(w);
    int s = edit_cell();
    // The field uses 2 pixels per map cell after a 1 pixel margin. map_top holds the column in its
    // low byte and the row in its high byte, so 0x0810 (column 16, row 8) puts the box at x 33, y
    // 17. The box is as large as the part of the map that the edit area shows.
    Fillboxw(w, gc, 2 * (map_top & 0xff) + 1, 2 * ((map_top >> 8) & 0xff) + 1, 2 * (kMapW / s), 2 * (kMapH / s), fore);
    Size z = size_of(w);
    XDrawLine(display, w, xorgc, 0, z.h / 2, z.w, z.h / 2);
    XDrawLine(display, w, xorgc, z.w / 2, 0, z.w / 2, z.h);
}

void map_no_exp(long n)
{
    Window w = MAPEdit[n].window;
    Size s = size_of(w);
    // Number 0 is the ruler along the top and takes the column, number 1 is the one at the side
    // and takes the row. Labels are centred in a 32 pixel span, hence the 16 for columns and the
    // 32 in the row formula.
    const int origin = n == 0 ? (map_top & 0x3f) : ((map_top >> 8) & 0x3f);
    char buf[4];
    for (const RulerLabel& l : map_ruler_labels(origin, map_zoom, map_csize(cur_prec()), n == 0 ? s.w : s.h)) {
        htos(l.value, buf, 2);
        if (n == 0)
            text_write(w, gc, l.at + 16 - text_width(font0, buf) / 2, (s.h - fh0()) / 2, buf, font0);
        else
            text_write(w, gc, s.w - text_width(font0, buf), (32 - fh0()) / 2 + l.at, buf, font0);
    }
}

void map_win_exp(long)
{
    // The map is not rendered here but copied from mappmap, so map_view_refresh must have run
    // after any change before this window is repainted. line_writew follows the copy because the
    // copy covers the whole area.
    XCopyArea(display, mappmap, MAPEdit[2].window, gc, 0, 0, kMapW, kMapH, 0, 0);
    line_writew(kMapCodeEdit, map_zoom);
}

// The index n is the one settings_press switches on, so a field's drawing and its press handling
// must keep the same number. Values are masked or clamped before they index a label table.
void submenu_exp(long n)
{
    Window w = MAPSubMenu[n].window;
    Size s = size_of(w);
    const BankRecord& r = cur_prec();
    char buf[16];
    static const char* bits[] = {"2 bit", "4 bit", "8 bit"};
    static const char* sizes[] = {" 8*8 ", "16*16"};
    static const char* psz[] = {"1", "2", "4", "8", "16", "32"};
    switch (n) {
    case 0:
        centred(w, 0, "MAP");
        std::snprintf(buf, sizeof buf, "%d", map_bank & 3);
        centred(w, s.h / 2, buf);
        break;
    case 1: centred(w, (s.h - fh0()) / 2, bits[std::clamp(r.bitmode, 0, 2)], nullptr, nullptr, "4 bit"); break;
    case 2: centred(w, s.h / 2, sizes[map_csize(r)]); break;
    // The record stores the panel size as an exponent, so 3 is shown as 8 and 5 as 32.
    case 3: centred(w, (s.h - fh0()) / 2, psz[std::clamp(r.pnl_w, 0, 5)]); break;
    case 4: centred(w, (s.h - fh0()) / 2, "*"); break;
    case 5: centred(w, (s.h - fh0()) / 2, psz[std::clamp(r.pnl_h, 0, 5)]); break;
    case 6: centred(w, (s.h - fh0()) / 2, "color"); break;
    case 7:
        // Bit 0x80 selects the other kind of colour bank, shown with a D and three bits: 0x83
        // appears as D3. Without it two bits are shown, so 2 appears as 2.
        if (r.colbank & 0x80) std::snprintf(buf, sizeof buf, "D%d", r.colbank & 7);
        else std::snprintf(buf, sizeof buf, "%d", r.colbank & 3);
        centred(w, (s.h - fh0()) / 2, buf);
        break;
    // In 2 bit mode both parts of the palette choice are shown, in 4 bit mode just the half, and
    // in 8 bit mode nothing. Because the field can become empty, repaint_settings clears it before
    // the redraw.
    case 8:
        if (r.bitmode == 0) {
            std::snprintf(buf, sizeof buf, "%d-%d", r.half & 1, r.quarter & 3);
            centred(w, (s.h - fh0()) / 2, buf, nullptr, nullptr, "0-0");
        } else if (r.bitmode == 1) {
            std::snprintf(buf, sizeof buf, "%d", r.half & 1);
            centred(w, (s.h - fh0()) / 2, buf, nullptr, nullptr, "0");
        }
        break;
    case 9: {
        centred(w, 0, "CLR");
        htos(static_cast<unsigned>(r.clrchar & 1023), buf, 3);
        // The digits start where "CLR" starts because that label's width is used for both lines.
        text_write(w, gc, (s.w - text_width(font0, "CLR")) / 2, s.h / 2, buf, font0);
        break;
    }
    case 10: centred(w, (s.h - fh0()) / 2, "CELL"); break;
    case 11:
        std::snprintf(buf, sizeof buf, "%d", (((map_top & 0xff) >> 5) | (((map_top >> 8) & 0xff) >> 4)) & 3);
        centred(w, (s.h - fh0()) / 2, buf, nullptr, nullptr, "0");
        break;
    case 12:
    case 13: {
        char hx[4];
        htos(static_cast<unsigned>(n == 12 ? (map_top & 0xff) : ((map_top >> 8) & 0xff)), hx, 2);
        std::snprintf(buf, sizeof buf, "%s%s", n == 12 ? "X:" : "Y:", hx);
        centred(w, (s.h - fh0()) / 2, buf, nullptr, nullptr, "X:00");
        break;
    }
    default: break;
    }
}

void subbank_exp(long n)
{
    Window w = MAPBank[n].window;
    centred(w, 0, n ? "PNL" : "CHR", nullptr, nullptr, "XXX");
    char buf[4];
    std::snprintf(buf, sizeof buf, "%d", n ? cur_pbank() : (cur_prec().charbank & 3));
    centred(w, fh0(), buf);
}

void chrchg_exp(long n)
{
    Window w = MAPCchg[n].window;
    Size s = size_of(w);
    char buf[12];
    bool mapmode = map_chgsw != 0;
    int y = (s.h - fh0()) / 2;
    switch (n) {
    case 0: centred(w, y, mapmode ? "MAP" : "PNL"); break;
    case 1: centred(w, y, "ALL"); break;
    case 2:
    case 3: {
        // The limits are kept in int16_t, so they go through uint16_t first; a value from 0x8000
        // up would otherwise be widened as a negative number. Map values take 4 digits and
        // character numbers 3, and cchg_press relies on these widths to find the digit under the
        // pointer.
        int v = static_cast<uint16_t>(n == 2 ? (mapmode ? map_chgst : pnl_chgst) : (mapmode ? map_chged : pnl_chged));
        htos(static_cast<unsigned>(v), buf, mapmode ? 4 : 3);
        centred(w, y, buf);
        break;
    }
    default: {
        char hx[6];
        htos(static_cast<uint16_t>(mapmode ? map_chgof : pnl_chgof), hx, 4);
        std::snprintf(buf, sizeof buf, "%s%s", (mapmode ? map_chgpm : pnl_chgpm) ? "-" : "+", hx);
        centred(w, y, buf);
        break;
    }
    }
}

void scom_exp(long n)
{
    Window w = MAPScom[n].window;
    Size s = size_of(w);
    char buf[4];
    if (n == 0 || n == 2) {
        centred(w, 0, n == 0 ? "ATR" : "SCR");
        htos(static_cast<unsigned>(n == 0 ? (attr_no & 7) : (sbank & 3)), buf, 1);
        centred(w, s.h / 2, buf, nullptr, nullptr, "0");
    } else if (n == 3) {
        centred(w, (s.h - fh0()) / 2, "OK");
    }
}

// The panel pixmap is 32 columns wide and starts at the view's top row, so the source is shifted
// by the column but its y is 0. A new top row therefore needs the pixmap updated before this copy,
// while a new column is just a different source position.
void pnl_client_exp(int k)
{
    bool second = k == 4;
    Window w = map_subwin(k)[kSwClient].window;
    Size s = size_of(w);
    int c = map_cell_px(cur_prec(), second ? spl_zoom : pnl_zoom);
    int ocol = (second ? spl_top : pnl_top) & 31;
    XCopyArea(display, second ? splpmap : pnlpmap, w, gc, ocol * c, 0,
              static_cast<unsigned>(std::min(s.w, 32 * c)), static_cast<unsigned>(s.h), 0, 0);
    line_writew(second ? kMapCodeSpl : kMapCodePnl, second ? spl_zoom : pnl_zoom);
}

// A column label centred on `centre` below the ruler's middle, or a row label right-aligned at
// `top`, in the ruler font.
void ruler_label(Window w, Size s, bool columns, int centre_or_top, unsigned value, int digits)
{
    char buf[8];
    htos(value, buf, digits);
    const int x = columns ? centre_or_top - text_width(f8x13b, buf) / 2 : s.w - text_width(f8x13b, buf);
    text_write(w, gc813b, x, columns ? s.h / 2 + 2 : centre_or_top, buf, f8x13b);
}

// The rulers along a sub-window's top edge (columns) and left edge (rows); a panel view's top
// edge also names its sheet on the first line.
void sub_ruler_exp(int k, bool columns, Window w, Size s)
{
    const int extent = columns ? s.w : s.h;
    if (k == 1) {
        // The step is the pixel distance between two labels at this zoom. Half of it centres a
        // column label, and the step less the font height, halved, centres a row label.
        const int z = std::clamp(chr_zoom, 0, 2), step = chr_label_step(z);
        const int fh = f8x13b->ascent + f8x13b->descent;
        for (const RulerLabel& l : columns ? chr_column_labels(chr_top, z, extent) : chr_row_labels(chr_top, z, extent))
            ruler_label(w, s, columns, columns ? l.at + step / 2 : l.at + (step - fh) / 2, l.value, columns ? 1 : 3);
        return;
    }
    if (k == 2) {
        const int origin = columns ? (smp_top & 0x3f) : ((smp_top >> 8) & 0x3f);
        for (const RulerLabel& l : map_ruler_labels(origin, smp_zoom, map_csize(cur_prec()), extent))
            ruler_label(w, s, columns, l.at + (columns ? 16 : 9), l.value, 2);
        return;
    }
    const bool second = k == 4;
    // A panel origin holds the column in its low 5 bits and the row in the 9 bits above them, so
    // 0x45 means row 2, column 5. The two rulers below take their part with the matching mask and
    // shift.
    const int top = second ? spl_top : pnl_top, zoom = second ? spl_zoom : pnl_zoom;
    const BankRecord& rec = cur_prec();
    if (columns) {
        for (const RulerLabel& l : pnl_column_labels(rec, top & 31, zoom, extent))
            ruler_label(w, s, true, l.at + 16, l.value, 2);
        const std::string name = pnl_sheet_name(second ? spl_bank : cur_pbank());
        centred(w, 0, name.c_str(), afonts, agcs);
    } else {
        for (const RulerLabel& l : pnl_row_labels(rec, (top >> 5) & 511, zoom, extent))
            ruler_label(w, s, false, l.at + 9, l.value, 4);
    }
}

void sub_exp(long arg)
{
    // The argument is the one map_disp builds as (k << 8) | part, so 0x301 is part 1 of the panel
    // sub-window. sub_press takes it apart in the same way.
    int k = static_cast<int>(arg >> 8) & 7, part = static_cast<int>(arg & 0xff);
    Window w = map_subwin(k)[part].window;
    Size s = size_of(w);
    char buf[8];
    switch (part) {
    case kSwTopLeft:
        if (k == 4) {
            reversed(w, 0, "EDIT");
            reversed(w, fhs(), "PNL");
        } else {
            reversed(w, (s.h - fhs()) / 2, k == 1 ? "CHR" : k == 2 ? "MAP" : "PNL");
        }
        break;
    case kSwBank: {
        centred(w, 0, "bank", afonts, agcs);
        int v = k == 1 ? cur_prec().charbank & 3 : k == 2 ? smp_bank & 3 : k == 3 ? cur_pbank() : spl_bank & 3;
        std::snprintf(buf, sizeof buf, "%d", v);
        centred(w, fhs(), buf, afonts, agcs);
        break;
    }
    case kSwResize:
        if (k <= 2) subwindow_arrow(w); else subwindow_arrow2(w);
        break;
    case kSwTop:
    case kSwLeft: sub_ruler_exp(k, part == kSwTop, w, s); break;
    case kSwZoom: reversed(w, 0, "ZOOM"); break;
    case kSwUp: triangle(w, 0); break;
    case kSwDown: triangle(w, 1); break;
    case kSwLeftArrow: triangle(w, 2); break;
    case kSwRightArrow: triangle(w, 3); break;
    // This part has a different use in each view: the number of the first character for k 1,
    // nothing for the sample map, and for the panel views a CHR label whose press opens or closes
    // the character sub-window.
    case kSwReadout:
        if (k == 1) {
            htos(static_cast<unsigned>(chr_top & 0x3ff), buf, 3);
            text_write(w, agcs, (s.w - text_width(afonts, buf)) / 2, (s.h - fhs()) / 2, buf, afonts);
        } else if (k >= 3) {
            reversed(w, 0, "CHR");
        }
        break;
    case kSwClient:
        if (k == 1) {
            // Here the scroll position is applied at copy time in both directions. The origin has
            // the column in 4 bits and the row above them, so chr_top 0x123 is column 3, row 18;
            // at zoom 1 (factor 2) the copy starts at x 48, y 288.
            int z = 1 << std::clamp(chr_zoom, 0, 2);
            XCopyArea(display, chrpmap, w, gc, (chr_top & 0xf) * 8 * z, ((chr_top >> 4) & 0x3f) * 8 * z,
                      static_cast<unsigned>(std::min(s.w, 128 * z)), static_cast<unsigned>(s.h), 0, 0);
        } else if (k == 2) {
            XCopyArea(display, smppmap, w, gc, 0, 0, kSmpW, kSmpH, 0, 0);
            line_writew(kMapCodeSmp, smp_zoom);
        } else {
            pnl_client_exp(k);
        }
        break;
    case kSwVBar: {
        int H = s.h;
        if (k == 1) {
            // One row is u pixels of the bar. The thumb starts at the top row and is as long as
            // the number of rows that fit into the client window.
            int u = H / 64, z = 1 << std::clamp(chr_zoom, 0, 2);
            Fillboxw(w, gc, 0, ((chr_top >> 4) & 0x3f) * u, s.w, u * (size_of(MAPSchr[kSwClient].window).h / (8 * z)), fore);
        } else if (k == 2) {
            int u = H / 64, c = map_cell_px(cur_prec(), smp_zoom);
            Fillboxw(w, gc, 0, ((smp_top >> 8) & 0x3f) * u, s.w, u * (size_of(MAPSmap[kSwClient].window).h / c), fore);
        } else {
            int16_t top = k == 3 ? pnl_top : spl_top;
            int c = map_cell_px(cur_prec(), k == 3 ? pnl_zoom : spl_zoom);
            int u = std::max(1, H / 512);
            // Multiplying by H before dividing by 512 keeps the position right on a bar with less
            // than one pixel per row: with H 300, row 256 lands at 150, while H / 512 alone would
            // be 0. The thumb is kept at least u high so that it stays visible.
            Fillboxw(w, gc, 0, ((top >> 5) & 511) * H / 512, s.w, std::max(u, H * (size_of(map_subwin(k)[kSwClient].window).h / c) / 512), fore);
        }
        break;
    }
    case kSwHBar: {
        int W = s.w;
        if (k == 2) {
            int u = W / 64, c = map_cell_px(cur_prec(), smp_zoom);
            Fillboxw(w, gc, (smp_top & 0x3f) * u, 0, u * (size_of(MAPSmap[kSwClient].window).w / c), s.h, fore);
        } else if (k >= 3) {
            int16_t top = k == 3 ? pnl_top : spl_top;
            int c = map_cell_px(cur_prec(), k == 3 ? pnl_zoom : spl_zoom);
            int u = W / 32;
            // A panel window can be wide enough for more than the 32 columns, so the thumb is
            // limited to the bar's width.
            Fillboxw(w, gc, (top & 31) * u, 0, std::min(W, u * (size_of(map_subwin(k)[kSwClient].window).w / c)), s.h, fore);
        }
        break;
    }
    default: break;
    }
}

// ---- Presses -------------------------------------------------------------------------------

void unmap_options()
{
    Unmap_window(MAPScom[0].window);
    Unmap_window(MAPScom[1].window);
    Unmap_window(MAPCchgStage);
    Unmap_window(SCRMAPFromStage);
}

// Both clears merely ask for exposures. By the time these are handled menu_no is already the new
// tool, so the old icon comes back plain and the new one is marked. The range test on `from`
// covers the nine tools, which are the buttons that carry a mark.
void tool_highlight(int from, int to)
{
    if (from >= 0 && from < 9) clear_repaint(MAPMenu[from].window);
    menu_no = static_cast<int16_t>(to);
    clear_repaint(MAPMenu[to].window);
}

void mapmenu0_chg(long n)
{
    if (n == menu_no) return;
    int old = menu_no;
    unmap_options();
    // The attribute option is not offered in 8 bit mode (bitmode 2).
    if (n == 4 && cur_prec().bitmode != 2) Map_window0(MAPScom[0].window);
    if (n == 7) {
        Map_window0(MAPScom[1].window);
        // This option window has no redraw function, so it is cleared by hand once it is mapped.
        Clearwindow(MAPScom[1].window);
    }
    if (n == 8) Map_window0(MAPCchgStage);
    // State 255 marks a selection as absent. Changing between tools 0 and 1 keeps the selections,
    // so the same source can be used with either; any other change of tool drops them.
    if (!((old == 0 && n == 1) || (old == 1 && n == 0))) spos1.state = spos2.state = spos3.state = 255;
    tool_highlight(old, static_cast<int>(n));
}

// The common end of every change to map_top or map_zoom. Clamping comes before rendering, because
// the permitted origin depends on how many cells fit, and the pixmap has to be ready before the
// edit window copies it. Settings 11 to 13 are repainted because they show the origin.
void edit_changed()
{
    busy();
    map_top_clamp();
    map_view_refresh();
    clear_repaint(MAPEdit[0].window);
    clear_repaint(MAPEdit[1].window);
    repaint(MAPEdit[2].window);
    repaint(MAPPos[2].window);
    for (int i : {11, 12, 13}) clear_repaint(MAPSubMenu[i].window);
    done();
}

void toggle_sub(int k, int& flag, bool on)
{
    flag = on ? 1 : 0;
    if (on) Map_window0(map_substage(k)); else Unmap_window(map_substage(k));
}

// A frame to the place and client size of its rectangle in wdt.
void frame_to(int k, const WindowPlace& r)
{
    WindowPlace& p = map_place(k);
    p.x = r.x;
    p.y = r.y;
    Window_move(map_substage(k), r.x, r.y);
    Size c = size_of(map_subwin(k)[kSwClient].window);
    // change_size takes differences, not sizes: going from a client width of 384 to 256 passes
    // -128. The place record p goes along with the ids of the 17 part windows.
    if (r.width != c.w || r.height != c.h) {
        Window ids[17];
        for (int i = 0; i < 17; ++i) ids[i] = map_subwin(k)[i].window;
        change_size(ids, map_substage(k), r.width - c.w, r.height - c.h, &p);
    }
}

// Opening the second panel sub-window makes room for it: the character sub-window shrinks to
// 256 x 256 at the top and the panel sub-window moves down left; closing puts both back.
void second_panel_switch()
{
    // These keep the arrangement from before the second panel view opened. They are copies, since
    // frame_to writes into the records that map_place returns.
    static WindowPlace saved_chr, saved_pnl;
    static bool saved = false;
    splmp_flg ^= 1;
    busy();
    if (splmp_flg) {
        saved_chr = map_place(1);
        saved_pnl = map_place(3);
        saved = true;
        frame_to(1, WindowPlace{275, 18, 256, 256, 0});
        // A copy of the current place keeps its width and height, so frame_to has just the
        // position to change, unless the window no longer has the recorded size.
        WindowPlace p = map_place(3);
        p.x = 54;
        p.y = 373;
        frame_to(3, p);
        // The shrunk character window shows fewer rows, so its origin is checked against the new
        // size. The same is needed after closing, when the window may have grown back.
        chr_top_clamp();
        spl_top_clamp();
        // The second panel view is rendered before it is mapped, because views_changed skips it
        // while it is closed and its pixmap may be out of date.
        spl_view_refresh();
        Map_window0(MAPEpnlStage);
    } else {
        Unmap_window(MAPEpnlStage);
        if (saved) {
            frame_to(1, saved_chr);
            frame_to(3, saved_pnl);
            saved = false;
        }
        chr_top_clamp();
    }
    for (int p = 0; p < 17; ++p) clear_repaint(MAPSchr[p].window);
    done();
}

// Buttons 9 to 14 are commands, not tools: they leave menu_no alone and get no mark. Any of them
// first closes the from-screen window, which number 10 then opens again.
void mapmenu1_chg(long n)
{
    Unmap_window(SCRMAPFromStage);
    switch (n) {
    case 9:
        map_zoom ^= 1;
        edit_changed();
        break;
    case 10: Map_window0(SCRMAPFromStage); break;
    case 11:
        // The sample map is closed before either panel view is opened or closed, and case 13
        // closes the other three sub-windows before it opens the sample map.
        if (smpmp_flg) toggle_sub(2, smpmp_flg, false);
        toggle_sub(3, pnlmp_flg, !pnlmp_flg);
        // Closing the panel sub-window takes the character sub-window with it.
        if (!pnlmp_flg && chrmp_flg) toggle_sub(1, chrmp_flg, false);
        break;
    case 12:
        if (smpmp_flg) toggle_sub(2, smpmp_flg, false);
        second_panel_switch();
        break;
    case 13:
        for (int k : {3, 1, 4}) {
            int& f = k == 3 ? pnlmp_flg : k == 1 ? chrmp_flg : splmp_flg;
            if (f) toggle_sub(k, f, false);
        }
        if (!smpmp_flg) {
            // While closed the sample map is left out by views_changed, so it is clamped and
            // rendered here before it appears.
            busy();
            smp_top_clamp();
            smp_view_refresh();
            done();
        }
        toggle_sub(2, smpmp_flg, !smpmp_flg);
        break;
    case 14: recover(); break;
    default: break;
    }
}

void mappos_step(long n)
{
    // The mask finds the start of the block of rows that the current row lies in. Up goes to that
    // start, down to the start plus the added rows, so neither button leaves the block. With entry
    // 0 (8*8 cells, zoom 0), row 35 goes up to 32 and down to 36; a repeated press changes nothing
    // and returns below.
    static const int mask[] = {0xe0, 0xc0, 0xf0, 0xe0}, add[] = {4, 8, 2, 4};
    int i = (map_zoom & 1) + 2 * map_csize(cur_prec());
    int row = (map_top >> 8) & 0xff;
    int nr = n == 0 ? (row & mask[i]) : ((row & mask[i]) | add[i]);
    nr = std::min(nr, 63);
    if (nr == row) return;
    map_top = static_cast<int16_t>((nr << 8) | (map_top & 0xff));
    edit_changed();
}

// A drag in the position field moves the shown part of the map with the pointer; the edit
// area is rendered at the release.
void mappos_move(long)
{
    Window field = MAPPos[2].window;
    Cursor arrow = Fontcursor(132);
    Displaycursor(m_window, arrow);
    // The grab keeps motion and release coming to the field even when the pointer leaves it, so
    // the loop below is sure to see its end. If it fails the cursor is put back and the map stays
    // where it is.
    if (Pointergrab(field, 1, ButtonReleaseMask | ButtonMotionMask, GrabModeAsync, GrabModeAsync, field, arrow,
                    Event.xbutton.time) != GrabSuccess) {
        Displaycursor(m_window, cursor);
        return;
    }
    // The inverse of the drawing in mappos_exp: 2 pixels per cell after the 1 pixel margin, held
    // within 0 to 63 when the pointer is outside the field.
    auto cell = [](int p) { return std::clamp((p - 1) / 2, 0, 63); };
    int s = edit_cell();
    int vc = kMapW / s, vr = kMapH / s;
    const int start = map_top & 0x3f3f;
    // The distance from the origin to the pressed cell is kept, so the box does not jump to the
    // pointer. With origin column 10 and a press on column 14, dx is 4, and moving to column 20
    // gives origin 16.
    int dx = cell(Event.xbutton.x) - (map_top & 0xff), dy = cell(Event.xbutton.y) - ((map_top >> 8) & 0xff);
    for (;;) {
        event_set(&Event);
        if (Event.type == MotionNotify) {
            // The last permitted origin still fills the edit area: 64 less the visible columns, or
            // 0 when the whole map fits.
            int col = std::min(std::max(cell(Event.xmotion.x) - dx, 0), std::max(0, 64 - vc));
            int row = std::min(std::max(cell(Event.xmotion.y) - dy, 0), std::max(0, 64 - vr));
            // Motion inside the same cell changes nothing and causes no redraw. During the drag
            // the field, rulers and numbers follow; edit_changed does the costly rendering once,
            // and not at all if the origin is back where it began.
            if (((row << 8) | col) != (map_top & 0x3f3f)) {
                map_top = static_cast<int16_t>((row << 8) | col);
                clear_repaint(field);
                clear_repaint(MAPEdit[0].window);
                clear_repaint(MAPEdit[1].window);
                for (int i : {11, 12, 13}) clear_repaint(MAPSubMenu[i].window);
            }
        } else if (Event.type == Expose) {
            dispatch_map_list();
        } else if (Event.type == MappingNotify) {
            RefreshKeyboardMapping(&Event);
        } else if (Event.type == ButtonRelease) {
            if ((map_top & 0x3f3f) != start) edit_changed();
            break;
        }
    }
    Displaycursor(m_window, cursor);
    Pointerungrab(CurrentTime);
}

// The cells a ruler drag covers: press cell minus release cell, -1 when the grab fails.
int ruler_drag(Window ruler, bool columns, int s)
{
    Cursor arrow = Fontcursor(132);
    Displaycursor(m_window, arrow);
    // The release is read into a separate event, and the press is copied here for its time and
    // position.
    XButtonEvent press = Event.xbutton;
    if (Pointergrab(ruler, 1, ButtonReleaseMask, GrabModeAsync, GrabModeAsync, ruler, arrow, press.time) !=
        GrabSuccess) {
        Displaycursor(m_window, cursor);
        return -1;
    }
    XEvent ev;
    do {
        event_set(&ev);
    } while (ev.type != ButtonRelease);
    Pointerungrab(CurrentTime);
    Displaycursor(m_window, cursor);
    // Dragging towards the left or top gives a positive number, as if the map were pulled along:
    // with 32 pixel cells, a press at 96 and a release at 32 give 3 - 1 = 2 cells forward.
    return columns ? press.x / s - ev.xbutton.x / s : press.y / s - ev.xbutton.y / s;
}

// A ruler press moves the origin by the dragged distance, or by one cell in the button's
// direction without one.
void ruler_press(long n)
{
    // With 8*8 cells at zoom 1 the column ruler does not respond; settings_press refuses to change
    // field 11 in the same case.
    if (n == 0 && map_csize(cur_prec()) == 0 && map_zoom == 1) return;
    int step = step_of_press();
    if (!step) return;
    int s = edit_cell();
    int d = ruler_drag(MAPEdit[n].window, n == 0, s);
    if (d) step = d;
    int col = map_top & 0xff, row = (map_top >> 8) & 0xff;
    // v refers to the coordinate this ruler controls, so the checks below serve both and the
    // origin can be put together from col and row afterwards.
    int& v = n == 0 ? col : row;
    int vis = n == 0 ? kMapW / s : kMapH / s;
    int nv = v + step;
    if (nv < 0) {
        if (v == 0) return;
        // A step past the end stops at the last origin that fills the view: with 32 visible cells,
        // 30 + 5 becomes 32. A step below 0 stops at 0.
        nv = 0;
    } else if (nv + vis > 64) {
        nv = std::max(0, 64 - vis);
    }
    if (nv == v) return;
    v = nv;
    map_top = static_cast<int16_t>((row << 8) | col);
    edit_changed();
}

void repaint_settings()
{
    for (int i : {0, 1, 2, 7, 9, 11, 12, 13}) repaint(MAPSubMenu[i].window);
    // These texts differ in length ("1" and "16") or can be empty, so they are cleared first;
    // otherwise parts of the old text could remain.
    for (int i : {3, 5, 8}) clear_repaint(MAPSubMenu[i].window);
    repaint(MAPBank[0].window);
    repaint(MAPBank[1].window);
    // The upper limit of the conversion range is repainted because mask_chged may have changed it
    // along with the map bank or panel size.
    clear_repaint(MAPCchg[3].window);
}

// Everything the current map's panel bank shows, rendered again.
void views_changed()
{
    busy();
    // The palette and the clamped origins come first because the renders after them depend on
    // both. The second panel view and the sample map are rendered just while open; the code that
    // opens them renders them at that moment.
    map_palette_load();
    chr_top_clamp();
    pnl_top_clamp();
    map_top_clamp();
    chr_view_refresh();
    pnl_view_refresh();
    map_view_refresh();
    if (splmp_flg) spl_view_refresh();
    if (smpmp_flg) smp_view_refresh();
    repaint_settings();
    for (int k = 1; k <= 4; ++k)
        for (int p = 0; p < 17; ++p) clear_repaint(map_subwin(k)[p].window);
    clear_repaint(MAPEdit[0].window);
    clear_repaint(MAPEdit[1].window);
    repaint(MAPEdit[2].window);
    repaint(MAPPos[2].window);
    done();
}

// Keeps the upper limit inside the sheet after its number of panels changed. The surplus bits are
// cut off, not clamped: with 256 panels 0x120 becomes 0x20.
void mask_chged() { map_chged = static_cast<int16_t>(static_cast<uint16_t>(map_chged) & (panels_of_sheet() - 1)); }

// Cases that change how the views look end with break and reach views_changed at the bottom. Those
// that return have either changed nothing or repainted what they touched.
void settings_press(long n)
{
    int step = step_of_press();
    BankRecord& r = cur_prec();
    switch (n) {
    case 0:
        if (!step) return;
        map_bank = (map_bank + step) & 3;
        mask_chged();
        // What was received is dropped when its source changes: kind 1 with the map or sample
        // bank, kind 0 with the panel bank or panel size, kind 2 with the second panel bank. A
        // change of cell size drops it whatever its kind.
        if (rcv_kind() == 1) rcv_drop();
        break;
    case 1:
        if (!step) return;
        r.bitmode += step;
        // The mode goes round through 0, 1 and 2 in either direction.
        if (r.bitmode < 0) r.bitmode = 2;
        if (r.bitmode > 2) r.bitmode = 0;
        // Brings a D bank or a larger number back to the four plain banks, so 0x83 becomes 3.
        if (r.colbank >= 4) r.colbank &= 3;
        break;
    case 2:
        if (!step) return;
        r.charsize = (r.charsize + step) & 1;
        rcv_drop();
        break;
    case 3:
    case 5: {
        if (!step) return;
        int& sh = n == 3 ? r.pnl_w : r.pnl_h;
        sh += step;
        if (sh < 0) sh = 5;
        if (sh > 5) sh = 0;
        // Has to follow the change of size, since the mask is computed from the new panel
        // dimensions.
        mask_chged();
        map_round_to_panels();
        if (rcv_kind() == 0) rcv_drop();
        break;
    }
    case 7:
        if (!step) return;
        r.colbank = (r.colbank + step) & 3;
        break;
    case 8:
        if (!step) return;
        if (r.bitmode == 1) {
            r.half = (r.half + step) & 1;
        } else if (r.bitmode == 0) {
            Size s = size_of(MAPSubMenu[8].window);
            // In 2 bit mode the field shows "half-quarter", so its left part steps the half and
            // its right part the quarter. The width test prevents a division by zero in a very
            // narrow window.
            if (s.w / 2 > 0 && Event.xbutton.x / (s.w / 2) != 0) r.quarter = (r.quarter + step) & 3;
            else r.half = (r.half + step) & 1;
        } else {
            return;
        }
        break;
    case 9: {
        if (menu_no != 0) return;
        // The clear character is taken from a selection in the character sheet with state 0. spos2
        // is preferred and spos1 used if it does not qualify; with neither, the press has no
        // effect.
        const SelRect* s = (spos2.state == 0 && spos2.code == kMapCodeChr) ? &spos2
                           : (spos1.state == 0 && spos1.code == kMapCodeChr) ? &spos1 : nullptr;
        if (!s) return;
        // The top left cell of the selection counts, at 16 characters per row from the first one
        // shown: chr_top 0x40 with x0 3 and y0 2 gives 64 + 32 + 3 = 99. The mask keeps the number
        // in 10 bits.
        r.clrchar = ((chr_top & 0x3ff) + s->y0 * 16 + s->x0) & 1023;
        repaint(MAPSubMenu[9].window);
        return;
    }
    case 11: {
        if (map_zoom == 1 && map_csize(r) == 0) return;
        if (!step) return;
        int cell = (((map_top & 0xff) >> 5) | (((map_top >> 8) & 0xff) >> 4)) & 3;
        int m = (cell + step) & 3;
        // Bit 0 of the chosen quarter moves the origin to column 32 and bit 1 to row 32, so
        // quarter 3 gives 0x2020.
        map_top = static_cast<int16_t>(((m & 2) ? 32 << 8 : 0) | ((m & 1) ? 32 : 0));
        edit_changed();
        return;
    }
    default: return;
    }
    views_changed();
}

// While the button is held: the change, a pause of 200 ms, the change again, ...; exposures
// are served meanwhile and the release ends it.
void hold_loop(const std::function<void()>& change)
{
    // The first change comes at once, so that a click whose release is already queued counts.
    change();
    bool apply = false;
    for (;;) {
        // Waiting events are handled before any further change, so a release is noticed before the
        // value steps again. The loop overwrites Event, which means `change` must not read it;
        // cchg_press works out step and digit beforehand.
        if (Event_queued(display, QueuedAfterFlush) > 0) {
            event_set(&Event);
            if (Event.type == ButtonRelease) break;
            if (Event.type == Expose) dispatch_map_list();
            else if (Event.type == MappingNotify) RefreshKeyboardMapping(&Event);
            continue;
        }
        flush();
        if (apply) change();
        else poll(nullptr, 0, 200);
        apply = !apply;
        get_tabdat2();
    }
}

void cchg_press(long n)
{
    bool mapmode = map_chgsw != 0;
    if (n == 0) {
        map_chgsw ^= 1;
        for (int i = 0; i < 5; ++i) clear_repaint(MAPCchg[i].window);
        return;
    }
    if (n == 1) {
        map_chg_all_view();
        return;
    }
    int step = step_of_press();
    if (!step) return;
    // Panel numbers wrap at the size of the sheet, character numbers at 1024.
    int mask = mapmode ? panels_of_sheet() - 1 : 1023;
    int wz = std::max(1, text_width(font0, "0"));
    if (n == 4) {
        int pos = Event.xbutton.x / wz;
        // The sign and four digits fill the five character field, so position 0 is the sign and
        // the rest are hexadecimal places. A press on position 2 with step 1 turns 0x0010 into
        // 0x0110.
        static const int weight[] = {0, 4096, 256, 16, 1};
        int16_t& pm = mapmode ? map_chgpm : pnl_chgpm;
        int16_t& of = mapmode ? map_chgof : pnl_chgof;
        hold_loop([&] {
            if (pos == 0) pm = static_cast<int16_t>(pm ? 0 : 1);
            else if (pos < 5) of = static_cast<int16_t>((static_cast<uint16_t>(of) + step * weight[pos]) & mask);
            clear_repaint(MAPCchg[4].window);
        });
        return;
    }
    // The field is five characters wide and its text is centred. Four map digits therefore begin
    // half a digit in, which the subtraction below removes; three character digits begin one whole
    // digit in, so place 0 has no weight.
    static const int wmap[] = {4096, 256, 16, 1}, wpnl[] = {0, 256, 16, 1};
    int pos = mapmode ? (Event.xbutton.x - wz / 2) / wz : Event.xbutton.x / wz;
    // A press beside the digits gets weight 0 and leaves the value as it is.
    int weight = pos >= 0 && pos < 4 ? (mapmode ? wmap[pos] : wpnl[pos]) : 0;
    int16_t& st = mapmode ? map_chgst : pnl_chgst;
    int16_t& ed = mapmode ? map_chged : pnl_chged;
    hold_loop([&] {
        if (n == 2) {
            st = static_cast<int16_t>((static_cast<uint16_t>(st) + step * weight) & mask);
            // The range never runs backwards: a start moved past the end takes the end along, and
            // below an end moved before the start takes the start along. Both are compared as
            // unsigned because they are stored in int16_t.
            if (static_cast<uint16_t>(ed) < static_cast<uint16_t>(st)) ed = st;
        } else {
            ed = static_cast<int16_t>((static_cast<uint16_t>(ed) + step * weight) & mask);
            if (static_cast<uint16_t>(st) > static_cast<uint16_t>(ed)) st = ed;
        }
        clear_repaint(MAPCchg[2].window);
        clear_repaint(MAPCchg[3].window);
    });
}

void scom_press(long n)
{
    if (n == 3) {
        // The chosen screen bank's display settings go into the current record before the
        // conversion. The panel width and height are not copied, so the map keeps its own panel
        // size.
        BankRecord& p = cur_prec();
        const BankRecord& s = scbank[sbank & 3];
        p.bitmode = s.bitmode;
        p.charbank = s.charbank;
        p.colbank = s.colbank;
        p.half = s.half;
        p.quarter = s.quarter;
        p.charsize = s.charsize;
        p.clrchar = s.clrchar;
        scr_map_cnv();
        views_changed();
        return;
    }
    int step = step_of_press();
    if (!step) return;
    if (n == 0) attr_no = static_cast<int16_t>((attr_no + step) & 7);
    if (n == 2) sbank = static_cast<int16_t>((sbank + step) & 3);
    // Exposing a single pixel is enough to run the redraw function, which then writes the whole
    // field.
    Clearwindowarea(MAPScom[n].window, 0, 0, 1, 1, 1);
}




void subwin_move(int k)
{
    Window stage = map_substage(k);
    // A reference into the stored places, so the drag updates the remembered position while it
    // runs. The window itself moves once, at the release, and just if the position differs.
    WindowPlace& r = map_place(k);
    window_raise(stage);
    Size s = size_of(stage);
    const int ox = r.x, oy = r.y;
    int px = 0, py = 0;
    Mousepointer3(m_window, &px, &py);
    write_swin_rbox_BS(r.x, r.y, s.w, s.h);
    for (;;) {
        event_set(&Event);
        if (Event.type == Expose) {
            dispatch_map_list();
        } else if (Event.type == MotionNotify) {
            // The same outline call both draws and removes the frame, so it must be made with the
            // old rectangle before the position changes and again afterwards. The release removes
            // the last one.
            write_swin_rbox_BS(r.x, r.y, s.w, s.h);
            swin_move_pos_BS(&r.x, &r.y, &px, &py);
            write_swin_rbox_BS(r.x, r.y, s.w, s.h);
            del_motionnotify();
        } else if (Event.type == ButtonRelease) {
            write_swin_rbox_BS(r.x, r.y, s.w, s.h);
            if (r.x != ox || r.y != oy) Window_move(stage, r.x, r.y);
            del_buttonpress();
            break;
        }
    }
}

// The common end of a changed zoom, size or scroll position. Clamping goes first because the
// permitted origin depends on the client size and zoom, and all 17 parts are repainted since
// rulers, bars and readout follow the origin too.
void clamp_and_render(int k)
{
    busy();
    switch (k) {
    case 1: chr_top_clamp(); chr_view_refresh(); break;
    case 2: smp_top_clamp(); smp_view_refresh(); break;
    case 3: pnl_top_clamp(); pnl_view_refresh(); break;
    default: spl_top_clamp(); spl_view_refresh(); break;
    }
    for (int p = 0; p < 17; ++p) clear_repaint(map_subwin(k)[p].window);
    done();
}

void subwin_resiz(int k)
{
    Window stage = map_substage(k);
    const int W = text_width(afonts, "bank"), A = fhs();
    const bool panel = k >= 3;
    const int minw = 2 * W + 140, maxw = 2 * W + (panel ? 1036 : 524);
    // For the panel views the least and greatest height are equal, so they can be resized in width
    // alone; dh is set to 0 below for the same reason.
    const int minh = 4 * A + (panel ? 524 : 140), maxh = 4 * A + 524;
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
            dispatch_map_list();
        } else if (Event.type == MotionNotify) {
            write_swin_rbox_BS(a.x, a.y, w, h);
            swin_rr_rsize(&px, &py, &w, &h, minw, minh, maxw, maxh);
            write_swin_rbox_BS(a.x, a.y, w, h);
            del_motionnotify();
        } else if (Event.type == ButtonRelease) {
            write_swin_rbox_BS(a.x, a.y, w, h);
            int dw = 0, dh = 0;
            swin_rr_revition(&dw, &dh, w, h, ow, oh, 64);
            if (panel) dh = 0;
            // The window is resized when the outline moved and the corrected difference is not
            // zero; a drag too small for a correction leaves the size as it was.
            if ((w != ow || h != oh) && (dw || dh)) {
                Window ids[17];
                for (int i = 0; i < 17; ++i) ids[i] = map_subwin(k)[i].window;
                change_size(ids, stage, dw, dh, &map_place(k));
            }
            del_buttonpress();
            break;
        }
    }
    clamp_and_render(k);
}

// Codes 0 and 1 come from the two bank buttons, the others are sub-window arguments (k << 8) |
// kSwBank. Both ways change the same character or panel bank; the sub-window codes also raise
// their window.
void bank_step(int code)
{
    int step = step_of_press();
    if (!step) return;
    if (code == 0 || code == 0x101) {
        if (code == 0x101) window_raise(MAPSchrStage);
        cur_prec().charbank = (cur_prec().charbank + step) & 3;
    } else if (code == 1 || code == 0x301) {
        if (code == 0x301) window_raise(MAPSpnlStage);
        mask_chged();
        // The panel bank is remembered per map bank, so changing the map bank also brings back its
        // panel bank.
        map_pbank[map_bank & 3] = (map_pbank[map_bank & 3] + step) & 3;
        if (rcv_kind() == 0) rcv_drop();
    } else if (code == 0x201) {
        window_raise(MAPSmapStage);
        smp_bank = (smp_bank + step) & 3;
        if (rcv_kind() == 1) rcv_drop();
    } else if (code == 0x401) {
        window_raise(MAPEpnlStage);
        spl_bank = (spl_bank + step) & 3;
        if (rcv_kind() == 2) rcv_drop();
    }
    views_changed();
}

void bank_press(long n) { bank_step(static_cast<int>(n)); }

void zoom_press(int k)
{
    window_raise(map_substage(k));
    if (k == 1) {
        int step = step_of_press();
        if (!step) return;
        chr_zoom += step;
        // The character zoom goes round through three sizes, so 2 + 1 returns to 0; the other
        // views switch between two.
        if (chr_zoom < 0) chr_zoom = 2;
        if (chr_zoom > 2) chr_zoom = 0;
    } else if (k == 2) {
        smp_zoom ^= 1;
    } else if (k == 3) {
        pnl_zoom ^= 1;
    } else {
        spl_zoom ^= 1;
    }
    clamp_and_render(k);
}

// One cell per arrow press.
void arrow_press(int k, int part)
{
    int cols = k == 1 ? 16 : k == 2 ? 64 : 32, rows = k == 1 ? 64 : k == 2 ? 64 : 512;
    int u = k == 1 ? 8 << std::clamp(chr_zoom, 0, 2) : 8 * map_q(k == 2 ? smp_zoom : k == 3 ? pnl_zoom : spl_zoom);
    Size s = size_of(map_subwin(k)[kSwClient].window);
    int vc = s.w / u, vr = s.h / u;
    int16_t& top = k == 1 ? chr_top : k == 2 ? smp_top : k == 3 ? pnl_top : spl_top;
    // The row's place in the origin differs: 4 bits above the characters' 16 columns, 8 for the
    // map and 5 for the panels' 32 columns. For panels 0x45 is row 2, column 5, and one step down
    // gives 0x65.
    int cshift = k == 1 ? 0 : 0, rshift = k == 1 ? 4 : k == 2 ? 8 : 5;
    int cmask = cols - 1;
    int col = (top >> cshift) & cmask, row = (top >> rshift) & (rows - 1);
    if (part == kSwUp && row > 0) --row;
    else if (part == kSwDown && row + vr < rows) ++row;
    else if (part == kSwLeftArrow && col > 0) --col;
    // The character sheet scrolls right only while the bank's columns are wider than the window.
    else if (part == kSwRightArrow && col + vc < cols && (k != 1 || (128 << std::clamp(chr_zoom, 0, 2)) >= s.w)) ++col;
    else return;
    const int old_top = top;
    top = static_cast<int16_t>((row << rshift) | col);
    // A vertical step in a panel view takes a shorter path: panel_scroll_row gets the old origin
    // after the new one is stored. The column is unchanged, so repainting the client, the row
    // ruler and the vertical bar is enough.
    if (k >= 3 && (part == kSwUp || part == kSwDown)) {
        busy();
        panel_scroll_row(k == 3 ? kMapCodePnl : kMapCodeSpl, old_top);
        for (int p : {kSwClient, kSwLeft, kSwVBar}) clear_repaint(map_subwin(k)[p].window);
        done();
        return;
    }
    clamp_and_render(k);
}

// A drag of a scroll bar's thumb moves the view's origin along the bar.
void bar_press(int k, int part)
{
    bool vertical = part == kSwVBar;
    // The character view has no horizontal bar, and sub_exp draws nothing there either.
    if (k == 1 && !vertical) return;
    Window bar = map_subwin(k)[part].window;
    Size b = size_of(bar), c = size_of(map_subwin(k)[kSwClient].window);
    int u = k == 1 ? 8 << std::clamp(chr_zoom, 0, 2) : 8 * map_q(k == 2 ? smp_zoom : k == 3 ? pnl_zoom : spl_zoom);
    int cells = vertical ? (k == 1 || k == 2 ? 64 : 512) : (k == 2 ? 64 : 32);
    int length = vertical ? b.h : b.w;
    // At least one pixel per cell, so the drag still has a usable unit on a bar shorter than its
    // number of cells.
    int unit = std::max(1, length / cells);
    int visible = vertical ? c.h / u : c.w / u;
    int thumb = std::min(unit * visible, vertical ? length : 1024);
    int16_t& top = k == 1 ? chr_top : k == 2 ? smp_top : k == 3 ? pnl_top : spl_top;
    int rshift = k == 1 ? 4 : k == 2 ? 8 : 5;
    int cmask = k == 1 ? 15 : k == 2 ? 0xff : 31;
    int rmask = k == 1 ? 63 : k == 2 ? 0xff : 511;
    int col = top & cmask, row = (top >> rshift) & rmask;
    XEvent ev = Event;
    int n = vertical ? scroll_longitude_move(bar, row, unit, thumb, &ev) : scroll_weft_move(bar, col, unit, thumb, &ev);
    // A negative result means there is no new position, and the view is left untouched.
    if (n < 0) return;
    if (vertical) row = n; else col = n;
    top = static_cast<int16_t>((row << rshift) | col);
    clamp_and_render(k);
}

// A press in the character sheet works with tools 0, 1 and 8; from any other the editor first
// falls back to tool 0 and hides its options. Old selections are dropped before the press goes on
// to menu_func, so it starts without them.
void put_ajst(int code)
{
    if (menu_no != 0 && menu_no != 1 && menu_no != 8) {
        tool_highlight(menu_no, 0);
        Unmap_window(MAPScom[1].window);
        Unmap_window(MAPScom[0].window);
    }
    spos1.state = spos2.state = 255;
    menu_func(code);
}

// A press in the sample map selects tool 3 first, whatever was active, and drops all three
// selections before menu_func receives it.
void move_ajst(int code)
{
    if (menu_no != 3) {
        unmap_options();
        tool_highlight(menu_no, 3);
    }
    spos1.state = spos2.state = spos3.state = 255;
    menu_func(code);
}

void sub_press(long arg)
{
    int k = static_cast<int>(arg >> 8) & 7, part = static_cast<int>(arg & 0xff);
    // The frame's plain edges and its title part serve as handles for moving it; the remaining
    // parts have a function of their own.
    switch (part) {
    case kSwTopLeft:
    case kSwBottomLeft:
    case kSwTop:
    case kSwBottom:
    case kSwLeft:
    case kSwRight: subwin_move(k); break;
    case kSwBank: bank_step(static_cast<int>(arg)); break;
    case kSwResize: subwin_resiz(k); break;
    case kSwClient:
        if (k == 1) put_ajst(static_cast<int>(arg));
        else if (k == 2) move_ajst(static_cast<int>(arg));
        else menu_func(arg);
        break;
    case kSwZoom: zoom_press(k); break;
    case kSwUp:
    case kSwDown:
    case kSwLeftArrow:
    case kSwRightArrow: arrow_press(k, part); break;
    case kSwVBar:
    case kSwHBar: bar_press(k, part); break;
    case kSwReadout:
        if (k >= 3) {
            chrmp_flg ^= 1;
            if (chrmp_flg) Map_window0(MAPSchrStage); else Unmap_window(MAPSchrStage);
        }
        break;
    default: break;
    }
}

}  // namespace

// Returns a reference into wdt, so callers change the stored place itself. A k outside 1 to 4 gets
// the character view's place.
WindowPlace& map_place(int k)
{
    // wdt holds the character, panel, sample-map and second panel sub-windows in that order.
    static const int slot[5] = {0, 0, 2, 1, 3};
    return wdt[slot[k < 1 || k > 4 ? 1 : k]];
}

void map_disp()
{
    // The windows and event lists are set up once; further calls return here.
    if (map_winopen_flag) return;
    const int a = fh0();
    static const int mx[15] = {0, 42, 0, 42, 0, 42, 0, 42, 0, 0, 42, 0, 42, 0, 0};
    static const int my[15] = {0, 0, 42, 42, 84, 84, 126, 126, 168, 252, 252, 294, 294, 336, 420};
    // The tool icons: put, full put, clear, move, attribute, flip, priority, point, data change,
    // zoom, from screen, panel, second panel, sample map, undo.
    static const int g_map_iconpix_table[15] = {18, 19, 20, 10, 12, 6, 21, 13, 22, 23, 33, 34, 35, 36, 39};
    Open_window1(&MAPMenuStage, m_window, 1170, 300, 86, 464, 0, fore, back, 0);
    for (int i = 0; i < 15; ++i) {
        // The first nine buttons are tools and get a redraw function for their mark. The other six
        // are commands, for which the icon in the background is enough.
        list2(menu_ev[i], i < 9 ? mapmenu_exp : nullptr, i < 9 ? mapmenu0_chg : mapmenu1_chg, i);
        MakeXButton3(&MAPMenu[i], mx[i], my[i], 40, 40, 2, fore, back, MAPMenuStage, menu_ev[i], mapsavewind,
                     kSubSaveWindows, 1);
        ChangeBackgroundPixmap(MAPMenu[i].window, g_cmenu_pix[g_map_iconpix_table[i]]);
    }
    const int w5 = text_width(font0, "WWWWW");
    Open_window1(&MAPBankStage, m_window, 1, 18 * a + 72, w5 + 4, 5 * a + 16, 0, fore, back, 0);
    for (int i = 0; i < 2; ++i) {
        list2(bank_ev[i], subbank_exp, bank_press, i);
        MakeXButton3(&MAPBank[i], 0, i ? 3 * a + 8 : 0, w5, 2 * a + 4, 2, fore, back, MAPBankStage, bank_ev[i],
                     mapsavewind, kSubSaveWindows, 1);
    }
    const int w0 = text_width(font0, "00000");
    Open_window1(&MAPCchgStage, m_window, 0, 26 * a + 52, w0 + 2, 6 * a + 10, 1, fore, back, 0);
    for (int i = 0; i < 5; ++i) {
        // The three value fields need the release events, since hold_loop runs until it sees one.
        // The first two act once per press.
        list2(cchg_ev[i], chrchg_exp, cchg_press, i, i >= 2);
        MakeXButton3(&MAPCchg[i], 0, i * (a + 2), w0, i == 4 ? 2 * a : a, 1, fore, back, MAPCchgStage, cchg_ev[i],
                     mapsavewind, kSubSaveWindows, 1);
    }
    // The four stage variables below are copied from what this call opens, so it has to come
    // first.
    scrmap_windows_open();
    MAPSchrStage = SCRMAPSubWin1Stage;
    MAPSmapStage = SCRMAPSubWin2Stage;
    MAPSpnlStage = SCRMAPSubWin3Stage;
    MAPEpnlStage = SCRMAPSubWin4Stage;
    for (int i = 0; i < 14; ++i) {
        // The numbers left out (4, 6, 10, 12 and 13) are captions and the X and Y readouts, which
        // do not react to a press.
        void (*pr)(long) = (i <= 3 || i == 5 || i == 7 || i == 8 || i == 9 || i == 11) ? settings_press : nullptr;
        list2(submenu_ev[i], submenu_exp, pr, i);
        reg(&MAPSubMenu[i], SCRMAPSubMenu[i], submenu_ev[i]);
    }
    for (int i = 0; i < 3; ++i) {
        list2(pos_ev[i], i < 2 ? arow_exp : mappos_exp, i < 2 ? mappos_step : mappos_move, i, i == 2);
        reg(&MAPPos[i], SCRMAPPos[i], pos_ev[i]);
        list2(edit_ev[i], i < 2 ? map_no_exp : map_win_exp, i < 2 ? ruler_press : menu_func, i, true);
        reg(&MAPEdit[i], SCRMAPEdit[i], edit_ev[i]);
    }
    for (int i = 0; i < 4; ++i) {
        list2(scom_ev[i], i == 1 ? nullptr : scom_exp, i == 1 ? nullptr : scom_press, i);
        // The third window entry has neither function, so list2 wrote just the terminator. It is
        // replaced by a press entry without a handler, and the empty entry after it ends the list.
        if (i == 1) scom_ev[i][0] = {ButtonPressMask, ButtonPress, nullptr, nullptr, i};
        reg(&MAPScom[i], SCRMAPScom[i], scom_ev[i]);
    }
    for (int k = 1; k <= 4; ++k)
        for (int p = 0; p < 17; ++p) {
            // The part number stays below 17 and so fits the low byte, which lets sub_exp and
            // sub_press recover both numbers from one argument.
            long arg = (k << 8) | p;
            list2(sub_ev[k - 1][p], sub_exp, sub_press, arg, true);
            reg(&map_subwin(k)[p], SCRMAPSubWin[k - 1][p], sub_ev[k - 1][p]);
        }
    map_winopen_flag = 1;
}
