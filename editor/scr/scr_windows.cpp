// The screen editor's own windows (tool column, Character Change fields, command row, transmit
// buttons), their registration with the shared window set, and what the Expose entries draw:
// the highlighted tool, the settings fields, the position field, the rulers, the edit area with
// its grid and cell labels, the option windows and the pointer readouts.
#include <cstdio>
#include <cstring>

#include "editor/scr/screen_raster.hpp"
#include "editor/scr/screen_tools.hpp"
#include "editor/scr/scr_windows.hpp"

XButton SCRMenu[16], SCRCchg[3], SCRSubcom[3], SCRTransm[3];
// These arrays sit on windows opened by scrmap_windows_open(); the ones above have windows of
// their own.
XButton SCRSubMenu[14], SCRPos[3], SCREdit[3], SCRScom[4], SCRSchr[17], SCRSscr[17];
Window SCRMenuStage, SCRCchgStage, SCRTransmitStage;
Window SCRSchrStage, SCRSscrStage;

namespace {

int lh() { return scrmap_lh(); }
int tw(const char* t) { return text_width(font0, t); }
int widest() { return font0->max_bounds.width; }

struct Size {
    int w, h;
};
Size size_of(Window w)
{
    XWindowAttributes a{};
    Get_window_atr(w, &a);
    return {a.width, a.height};
}

// A text centred across the window at top y, measured as `as` (or itself when null).
void centre(Window w, int y, const char* text, const char* as = nullptr)
{
    Size s = size_of(w);
    text_write(w, gc, (s.w - tw(as ? as : text)) / 2, y, text, font0);
}

void acentre(Window w, int y, const char* text, const char* as = nullptr)
{
    Size s = size_of(w);
    text_write(w, agcs, (s.w - text_width(afonts, as ? as : text)) / 2, y, text, afonts);
}

// Writes two digits and the end mark, so buf needs three chars. It returns buf for use inside a
// call, and the next call with the same buffer overwrites the text.
const char* hex2(int v, char* buf)
{
    std::snprintf(buf, 3, "%02X", v & 0xFF);
    return buf;
}

// Event lists, one per window, filled once.
EventEntry menu_ev[16][3], cchg_ev[3][3], subcom_ev[3][3], transm_ev[3][3];
// The second size leaves room for the longest list plus its empty end entry: expose, press and end
// make 3, and a motion entry makes it 4.
EventEntry submenu_ev[14][3], pos_ev[3][4], edit_ev[3][4], scom_ev[4][3];
EventEntry chr_ev[17][5], sscr_ev[17][5];

// Builds one window's event list and closes it with an empty entry; a null handler leaves its
// entry out. The motion entry has no handler: it only adds the mask, and the tools' pointer loops
// read the motion themselves.
void list2(EventEntry* e, void (*expose)(long), void (*press)(long), long arg, bool motion = false)
{
    int n = 0;
    if (expose) e[n++] = {ExposureMask, Expose, nullptr, expose, arg};
    if (press) e[n++] = {ButtonPressMask, ButtonPress, nullptr, press, arg};
    if (motion) e[n++] = {ButtonMotionMask, MotionNotify, nullptr, nullptr, arg};
    e[n] = {};
}

// Puts the window into scrsavewind, the table pass_expose() searches during a drag.
void reg(XButton* b, Window w, const EventEntry* list)
{
    SetXButton(b, w, list, scrsavewind, kSubSaveWindows);
}

}  // namespace

// 0 hides the window and 1 shows it; any other value changes nothing.
void window_map(Window w, int flag)
{
    if (flag == 0) Unmap_window(w);
    if (flag == 1) Map_window0(w);
}

void scr_disp()
{
    // The windows are opened once; later calls return here, and the flag is set at the very end.
    if (scr_winopen_flag) return;
    const int L = lh(), w0 = tw("00000"), wX = tw("X");
    // Tool column.
    static const int mx[16] = {0, 42, 0, 42, 0, 42, 0, 42, 0, 0, 42, 0, 42, 0, 42, 0};
    // The 42-pixel pitch makes neighbours share a border: a 40-pixel button with borders of 2 is
    // 44 wide, so two of them overlap by exactly one border.
    static const int my[16] = {0, 0, 42, 42, 84, 84, 126, 126, 168, 252, 252, 294, 294, 336, 336, 420};
    static const int icon[16] = {18, 19, 20, 10, 12, 6, 21, 13, 22, 23, 24, 25, 26, 27, 41, 39};
    Open_window1(&SCRMenuStage, m_window, 1139, 300, 86, 464, 0, fore, back, 0);
    for (int i = 0; i < 16; ++i) {
        Window w;
        Open_window1(&w, SCRMenuStage, mx[i], my[i], 40, 40, 2, fore, back, ExposureMask);
        // The icon is the window's background, so the X server repaints it and no Expose handler
        // is needed for that.
        ChangeBackgroundPixmap(w, g_cmenu_pix[icon[i]]);
        // The first nine buttons are the tools and need an Expose entry for their highlight; the
        // others have only a press entry.
        list2(menu_ev[i], i < 9 ? scrmenu_exp : nullptr, i < 9 ? scrmenu0_chg : scrmenu1_chg, i);
        reg(&SCRMenu[i], w, menu_ev[i]);
    }
    Map_subwindow(SCRMenuStage);
    // Character Change fields.
    Open_window1(&SCRCchgStage, m_window, 1, 600, w0 + 2, 4 * L + 6, 1, fore, back, 0);
    for (int i = 0; i < 3; ++i) {
        Window w;
        // The third field is two lines high. With the gaps the heights add up to the stage's 4 * L
        // + 6: (L + 2) + (L + 2) + (2 * L + 2).
        Open_window1(&w, SCRCchgStage, 0, i * (L + 2), w0, i == 2 ? 2 * L : L, 1, fore, back,
                     ExposureMask);
        list2(cchg_ev[i], scrchrchg_exp, chrchg_press, i);
        reg(&SCRCchg[i], w, cchg_ev[i]);
    }
    Map_subwindow(SCRCchgStage);
    // Command row.
    const int cx[3] = {94, w0 + 100, w0 + 7 * wX + 106};
    const int cw[3] = {w0, 7 * wX, 7 * wX};
    for (int i = 0; i < 3; ++i) {
        Window w;
        Open_window1(&w, m_window, cx[i], 2, cw[i], L, 2, fore, back, ExposureMask);
        // The third window has no handlers: it is the position readout, whose text is kept in its
        // background by readout_into().
        list2(subcom_ev[i], i < 2 ? subbutton_exp : nullptr,
              i == 0 ? all_press : i == 1 ? chrbank2_press : nullptr, i);
        reg(&SCRSubcom[i], w, subcom_ev[i]);
    }
    // Transmit buttons.
    const int a = 5 * wX / 2;
    Open_window1(&SCRTransmitStage, m_window, 1, 526, 5 * wX + 2, 2 * L + 4, 1, fore, back, 0);
    // The first button takes the full width, and the other two share the line below, split at a =
    // 5 * wX / 2.
    const int tx[3] = {0, 0, a + 1}, ty[3] = {0, L + 2, L + 2}, tw3[3] = {5 * wX, a - 1, a - 1};
    for (int i = 0; i < 3; ++i) {
        Window w;
        Open_window1(&w, SCRTransmitStage, tx[i], ty[i], tw3[i], L, 1, fore, back, ExposureMask);
        list2(transm_ev[i], scrtransm_exp, transm_press, i);
        reg(&SCRTransm[i], w, transm_ev[i]);
    }
    Map_subwindow(SCRTransmitStage);

    // The shared set, then the screen editor's lists on it.
    scrmap_windows_open();
    SCRSchrStage = SCRMAPSubWin1Stage;
    SCRSscrStage = SCRMAPSubWin2Stage;
    for (int i = 0; i < 14; ++i) {
        // Slots that match no test keep both pointers null and get a list holding only its end
        // entry.
        void (*ex)(long) = nullptr;
        void (*pr)(long) = nullptr;
        if (i <= 2) ex = scrsubmenu_exp;
        if (i == 0) pr = scrbank_press;
        if (i == 1) pr = scrbitmode_press;
        if (i == 2) pr = scrdspmode_press;
        if (i >= 6 && i <= 8) ex = scrcolor_exp;
        if (i == 7 || i == 8) pr = scrcolor_press;
        if (i == 9) ex = scrclrchr_exp, pr = scrclrchr_press;
        if (i >= 10) ex = scrcell_exp;
        if (i == 11) pr = scrcell_press;
        list2(submenu_ev[i], ex, pr, i);
        reg(&SCRSubMenu[i], SCRMAPSubMenu[i], submenu_ev[i]);
    }
    for (int i = 0; i < 3; ++i) {
        // Only window 2 of the position and edit sets asks for motion, being the one that is
        // dragged in.
        list2(pos_ev[i], scrpos_exp, scrpos_press, i, i == 2);
        reg(&SCRPos[i], SCRMAPPos[i], pos_ev[i]);
        list2(edit_ev[i], scredit_exp, scredit_press, i, i == 2);
        reg(&SCREdit[i], SCRMAPEdit[i], edit_ev[i]);
    }
    for (int i = 0; i < 4; ++i) {
        // Window 1 gets no Expose entry; it is the Point tool's readout, drawn by
        // scr_cell_readout().
        void (*pr)(long) = i == 0 ? attrnum_chg : i == 2 ? frommapbank_chg : i == 3 ? frmmap_start : nullptr;
        list2(scom_ev[i], i == 1 ? nullptr : scrsubcom_exp, pr, i);
        reg(&SCRScom[i], SCRMAPScom[i], scom_ev[i]);
    }
    for (int p = 0; p < 17; ++p) {
        // The offsets 256 and 512 let the shared press entry tell the two sub windows apart; the
        // Expose entries keep just the low byte.
        list2(chr_ev[p], scr_chr_exp, scrsubwin_press, 256 + p);
        reg(&SCRSchr[p], SCRMAPSubWin[0][p], chr_ev[p]);
        list2(sscr_ev[p], scr_scr_exp, scrsubwin_press, 512 + p);
        reg(&SCRSscr[p], SCRMAPSubWin[1][p], sscr_ev[p]);
    }
    scr_winopen_flag = 1;
}

// ---- Expose entries --------------------------------------------------------------------------

void scrmenu_exp(long i)
{
    // An unselected tool needs nothing, as its icon is the background.
    if (i != scrmnno) return;
    Window w = SCRMenu[i].window;
    // The highlight inverts the icon, so a clean icon must come first; inverting twice would
    // switch the highlight off.
    Clearwindow(w);
    Size s = size_of(w);
    Fillboxw(w, xorgc, 0, 0, s.w, s.h, fore);
}

void scrchrchg_exp(long i)
{
    Window w = SCRCchg[i].window;
    if (i == 0) NumberWriteHEX3(w, SCRCharINCStart, gc, font0);
    if (i == 1) NumberWriteHEX3(w, SCRCharINCEnd, gc, font0);
    if (i == 2) NumberWC00(w, SCRCharINCData, gc, font0);
}

void subbutton_exp(long i)
{
    Window w = SCRSubcom[i].window;
    if (i == 0) {
        Size s = size_of(w);
        centre(w, (s.h - lh()) / 2, "ALL");
    } else if (i == 1) {
        ScreenCharcterBankDisp2(w, scbank[scr_bank & 3].charbank);
    }
}

void ScreenBankDisp(Window w, int bank)
{
    char d[2] = {static_cast<char>('0' + (bank & 3)), 0};
    Clearwindow(w);
    centre(w, 0, "SCR");
    centre(w, lh(), d);
}

void ScreenBitmodeDisp(Window w, int mode)
{
    Clearwindow(w);
    // An unknown mode leaves the field blank. The text is 2 << mode, so modes 0, 1 and 2 read
    // 2bit, 4bit and 8bit.
    if (mode < 0 || mode > 2) return;
    char t[8];
    std::snprintf(t, sizeof t, "%dbit", 2 << mode);
    centre(w, 0, t);
}

void ScreenDisplaymodeDisp(Window w, int size)
{
    Clearwindow(w);
    static const char* const kFirst[3] = {"", "INTER", "NON"};
    // The value holds two settings: size / 2 picks the first line and the lowest bit the cell
    // size, so 3 reads INTER over 16*16.
    if (size >= 0 && size < 6 && *kFirst[size / 2]) centre(w, 0, kFirst[size / 2]);
    centre(w, lh(), (size & 1) ? "16*16" : "8*8");
}

void scrsubmenu_exp(long i)
{
    Window w = SCRSubMenu[i].window;
    const BankRecord& r = scbank[scr_bank & 3];
    if (i == 0) ScreenBankDisp(w, scr_bank);
    if (i == 1) ScreenBitmodeDisp(w, r.bitmode);
    if (i == 2) ScreenDisplaymodeDisp(w, r.charsize);
}

void scrcolor_exp(long i)
{
    Window w = SCRSubMenu[i].window;
    const BankRecord& r = scbank[scr_bank & 3];
    Clearwindow(w);
    char t[8];
    if (i == 6) {
        centre(w, 0, "color");
    } else if (i == 7) {
        // Only in 8bit mode does the top bit of colbank add a D. The number itself is the low
        // three bits in either case.
        if (r.bitmode == 2 && (r.colbank & 0x80)) {
            std::snprintf(t, sizeof t, "D%d", r.colbank & 7);
            centre(w, 0, t, "XX");
        } else {
            std::snprintf(t, sizeof t, "%d", r.colbank & 7);
            centre(w, 0, t);
        }
    } else if (i == 8) {
        // A 2bit bank shows half and quarter, and a 4bit bank only the half. For 8bit the field
        // stays empty after the clear.
        if (r.bitmode == 0) {
            std::snprintf(t, sizeof t, "%d-%d", r.half & 1, r.quarter & 3);
            centre(w, 0, t, "XXX");
        } else if (r.bitmode == 1) {
            std::snprintf(t, sizeof t, "%d", r.half & 1);
            centre(w, 0, t);
        }
    }
}

void scrclrchr_exp(long)
{
    Window w = SCRSubMenu[9].window;
    char t[4];
    number_text_hex3(scbank[scr_bank & 3].clrchar, t);
    centre(w, 0, "CLR");
    centre(w, lh(), t, "XXX");
}

void ScreenCellNumberDisp(Window w, int quadrant)
{
    Size s = size_of(w);
    char d[2] = {static_cast<char>('0' + (quadrant & 3)), 0};
    Clearwindow(w);
    text_write(w, gc, s.w / 2 - widest() / 2, s.h / 2 - lh() / 2, d, font0);
}

void ScreenPositionNumberDisp(Window w, const char* prefix, int value)
{
    Size s = size_of(w);
    char t[8], h[3];
    std::snprintf(t, sizeof t, "%s%s", prefix, hex2(value, h));
    Clearwindow(w);
    // The text is four characters, such as X:1F, so half of it is two of the widest character.
    text_write(w, gc, s.w / 2 - 2 * widest(), s.h / 2 - lh() / 2, t, font0);
}

void scrcell_exp(long i)
{
    Window w = SCRSubMenu[i].window;
    const BankRecord& r = scbank[scr_bank & 3];
    if (i == 10) centre(w, 0, "CELL");
    // Numbers the bank's four 32 x 32 quarters from the view's origin: a column of 32 or more adds
    // 1, and a row of 32 or more adds 2. A view at column 40, row 10 gives 1.
    if (i == 11) ScreenCellNumberDisp(w, ((r.view_y & 32) >> 4) | ((r.view_x & 32) >> 5));
    if (i == 12) ScreenPositionNumberDisp(w, "X:", r.view_x);
    if (i == 13) ScreenPositionNumberDisp(w, "Y:", r.view_y);
}

void scrpos_exp(long i)
{
    Window w = SCRPos[i].window;
    Size s = size_of(w);
    const short W = static_cast<short>(s.w), H = static_cast<short>(s.h);
    if (i == 0) {
        XPoint p[3] = {{short(W / 2), 3}, {3, short(H - 3)}, {short(W - 3), short(H - 3)}};
        Fillpolygon(w, gc, p, 3, fore);
    } else if (i == 1) {
        XPoint p[3] = {{short(W / 2), short(H - 3)}, {3, 3}, {short(W - 3), 3}};
        Fillpolygon(w, gc, p, 3, fore);
    } else {
        const BankRecord& r = scbank[scr_bank & 3];
        const ScrViewGeometry& g = scr_current_geometry();
        Clearwindow(w);
        // The field is a map of the bank at two pixels per cell, shifted by one. A view at column
        // 10 showing 32 columns is drawn from x = 21, 64 pixels wide.
        Fillboxw(w, gc, 2 * r.view_x + 1, 2 * r.view_y + 1, 2 * g.cols, 2 * g.rows, fore);
        // Drawn inverting, so the cross that marks the four quarters stays visible over the filled
        // view. This relies on the clear above.
        Linewrite(w, xorgc, 0, H / 2, W, H / 2, fore);
        Linewrite(w, xorgc, W / 2, 0, W / 2, H, fore);
    }
}

void scredit_exp(long i)
{
    const BankRecord& r = scbank[scr_bank & 3];
    // Label spacing and cells per label, indexed like scr_scr_exp()'s tables: the smallest cells,
    // 16 pixels, get a label on every second one.
    static const int S[4] = {32, 32, 64, 32}, step[4] = {1, 2, 1, 1};
    int k = (r.charsize & 1) * 2 + (scr_zoom & 1);
    char h[3];
    if (i == 0) {
        for (int n = 0; n < 1024 / S[k]; ++n)
            text_write(SCREdit[0].window, gc, n * S[k], 0, hex2(r.view_x + n * step[k], h), font0);
    } else if (i == 1) {
        for (int n = 0; n < 1024 / S[k]; ++n)
            text_write(SCREdit[1].window, gc, 0, n * S[k], hex2(r.view_y + n * step[k], h), font0);
    } else {
        work_area_draw(SCREdit[2].window, SCRwork_pix, 0, 0, kScrImageW, kScrImageH, 0, 0, frame_sw);
    }
}

void scrsubcom_exp(long i)
{
    Window w = SCRScom[i].window;
    Size s = size_of(w);
    char d[2];
    if (i == 0) {
        d[0] = static_cast<char>('0' + (scr_atr & 7));
        d[1] = 0;
        centre(w, 3, "ATR");
        centre(w, lh() + 3, d);
    } else if (i == 2) {
        d[0] = static_cast<char>('0' + (from_bank & 3));
        d[1] = 0;
        centre(w, s.h / 4 - lh() / 2, "MAP");
        centre(w, 3 * s.h / 4 - lh() / 2, d);
    } else if (i == 3) {
        centre(w, s.h / 2 - lh() / 2, "OK");
    }
}

void scrtransm_exp(long i)
{
    Window w = SCRTransm[i].window;
    Size s = size_of(w);
    const int fh = afonts->ascent + afonts->descent;
    const char* t = i == 0 ? (AutoTransmitSW ? "Auto" : "Manual") : i == 1 ? "QV" : "ALL";
    acentre(w, (s.h - fh) / 2, t);
}

// ---- edit area ------------------------------------------------------------------------------

void work_area_draw(Window w, Pixmap p, int sx, int sy, int width, int height, int dx, int dy,
                    int grid)
{
    // The copy also covers the old grid and labels in its area, so both have to be drawn after it.
    Copyarea2(p, &w, gc, sx, sy, width, height, dx, dy);
    // The grid goes over the whole window even when only a small rectangle was copied.
    if (grid == 1) line_draw(w, scr_zoom);
    const BankRecord& r = scbank[scr_bank & 3];
    if (allpoint_sw == 1 && (r.charsize == 0 || r.charsize == 1) &&
        (1 << r.charsize) * (32 >> (scr_zoom & 1)) > 16)
        point_draw();
}

void line_draw_k(Window w, int k, int width, int height)
{
    static const int S[4] = {32, 16, 64, 32};
    // s is the cell size for index k; a line lies on the last pixel of a cell, so 32-pixel cells
    // have lines at 31, 63 and so on.
    const int s = S[k & 3];
    XSegment seg[128];
    int n = 0;
    // The smallest cells need 1024 / 16 + 896 / 16 = 120 segments, within the 128; the test on n
    // guards other sizes.
    for (int i = 1; i <= width / s && n < 128; ++i)
        seg[n++] = {short(i * s - 1), 0, short(i * s - 1), short(height)};
    for (int i = 1; i <= height / s && n < 128; ++i)
        seg[n++] = {0, short(i * s - 1), short(width), short(i * s - 1)};
    Line_attrchange(gc, 0, LineDoubleDash, CapButt, JoinMiter);
    Drawsegmentsw(w, gc, seg, n, fore);
    // gc is shared with the other drawing code, so it must go back to solid lines.
    Line_attrchange(gc, 0, LineSolid, CapButt, JoinMiter);
}

void line_draw(Window w, int zoom)
{
    line_draw_k(w, (scbank[scr_bank & 3].charsize & 1) * 2 + (zoom & 1), kScrImageW, kScrImageH);
}

// Writes each set cell's character number, with palette, priority and flip on the line below. It
// covers the whole view, not only what was just copied.
void point_draw()
{
    const BankRecord& r = scbank[scr_bank & 3];
    if (r.charsize != 0 && r.charsize != 1) return;
    const int p = (1 << r.charsize) * (32 >> (scr_zoom & 1));
    const int fh = f6x13b->ascent + f6x13b->descent;
    const int wX = text_width(f6x13b, "X"), w3 = text_width(f6x13b, "XXX");
    Window w = SCREdit[2].window;
    static const char* const kFlip[4] = {"", "H", "V", "+"};
    for (int row = 0; row < 896 / p; ++row) {
        for (int col = 0; col < 1024 / p; ++col) {
            int ar = r.view_y + row, ac = r.view_x + col;
            // Positions past row or column 63 aren't part of the bank and must not be looked up.
            if (ar > 63 || ac > 63) continue;
            const ScreenCell& c = scr_cell(scr_bank, ar, ac);
            if (c.set != 1) continue;
            char t[4];
            number_text_hex3(c.character, t);
            int x1 = col * p + (p - w3) / 2, y = row * p;
            text_write(w, gc613b, x1, y, t, f6x13b);
            // The second line starts one character further left and places its items wX + 3 apart.
            // With a 6-pixel X and 32-pixel cells, the number starts at 7, and the items at 1, 10
            // and 19.
            int x2 = x1 - wX;
            // An 8bit bank shows a blank in the palette's place, which keeps the priority and flip
            // marks where they are.
            char d[2] = {static_cast<char>(r.bitmode == 2 ? ' ' : '0' + (c.palette & 7)), 0};
            text_write(w, gc613b, x2, y + fh, d, f6x13b);
            d[0] = static_cast<char>('0' + (c.priority & 1));
            text_write(w, gc613b, x2 + wX + 3, y + fh, d, f6x13b);
            if (c.flip & 3) text_write(w, gc613b, x2 + 2 * (wX + 3), y + fh, kFlip[c.flip & 3], f6x13b);
        }
    }
}

// ---- readouts -------------------------------------------------------------------------------

void ScreenCharcterBankDisp2(Window w, int bank)
{
    char t[8];
    std::snprintf(t, sizeof t, "CHR %d", bank & 3);
    Clearwindow(w);
    Size s = size_of(w);
    centre(w, (s.h - lh()) / 2, t);
}

namespace {
void bank_field(Window w, int bank)
{
    Size s = size_of(w);
    const int fh = afonts->ascent + afonts->descent;
    char d[2] = {static_cast<char>('0' + (bank & 3)), 0};
    Clearwindow(w);
    acentre(w, s.h / 2 - fh, "bank", "XXXX");
    acentre(w, s.h / 2, d);
}

// Draws the text into a pixmap and makes that the window's background, so the server repaints it
// without an Expose entry. The background is set again each time because X doesn't promise that
// later drawing into the pixmap shows.
void readout_into(Window w, Pixmap p, const char* text)
{
    Size s = size_of(w);
    Fillboxp(p, agcs, 0, 0, s.w, s.h, back);
    const int fh = afonts->ascent + afonts->descent;
    text_write_color(p, agcs, (s.w - text_width(afonts, text)) / 2, (s.h - fh) / 2, text, afonts,
                     fore, back);
    ChangeBackgroundPixmap(w, p);
    Clearwindow(w);
}
}  // namespace

void ScreenCharcterBankDisp(Window w, int bank) { bank_field(w, bank); }
void SubScreenBankDisp(Window w, int bank) { bank_field(w, bank); }

void ScreenPressPositionDisplay(Window w, int column, int row)
{
    Pixmap p;
    // Each position readout has its own pixmap, so writing one can't change the other. Any other
    // window has none and is ignored.
    if (w == SCRSubcom[2].window)
        p = scr_work0_pix;
    else if (w == SCRSscr[kSwReadout].window)
        p = scr_work1_pix;
    else
        return;
    char t[16];
    std::snprintf(t, sizeof t, "X%02X,Y%02X", column & 0xFF, row & 0xFF);
    readout_into(w, p, t);
}

void ScreenCharPressPositionDisplay(Window w, int character)
{
    char t[4];
    number_text_hex3(character, t);
    readout_into(w, g_work70x62_pix, t);
}

// Puts all three readouts to zero, which also gives each its background for the first time if none
// was set before.
void scr_readouts_reset()
{
    ScreenPressPositionDisplay(SCRSubcom[2].window, 0, 0);
    ScreenPressPositionDisplay(SCRSscr[kSwReadout].window, 0, 0);
    ScreenCharPressPositionDisplay(SCRSchr[kSwReadout].window, 0);
}

void scr_pointer_readouts()
{
    Window w = Event.xbutton.window;
    int x = Event.xbutton.x, y = Event.xbutton.y;
    Size s = size_of(w);
    // During a drag the position can lie outside the window; such a point belongs to no cell, so
    // the last readout stays.
    if (x < 0 || y < 0 || x >= s.w || y >= s.h) return;
    if (w == SCREdit[2].window) {
        const BankRecord& r = scbank[scr_bank & 3];
        int S = scr_current_geometry().cell_px;
        ScreenPressPositionDisplay(SCRSubcom[2].window, r.view_x + x / S, r.view_y + y / S);
    } else if (w == SCRSscr[kSwClient].window) {
        // The same cell size as sub_q(), taken from the edited bank, so the readout agrees with
        // the cells drawn.
        int S = scr_geometry(scbank[scr_bank & 3].charsize, s_element.zoom).cell_px;
        ScreenPressPositionDisplay(SCRSscr[kSwReadout].window, s_element.x + x / S, s_element.y + y / S);
    } else if (w == SCRSchr[kSwClient].window) {
        int P = chr_char_pixels(c_element.zoom);
        int col = x / P + c_element.x, row = y / P + c_element.y;
        // The bank ends at column 15 and row 63. The number is the row in the upper digits and the
        // column in the lowest: column 5 in row 2 gives 025.
        if (col <= 15 && row < 64) ScreenCharPressPositionDisplay(SCRSchr[kSwReadout].window, col | row << 4);
    }
}
