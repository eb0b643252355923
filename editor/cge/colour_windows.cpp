// The character editor's two colour windows, each in a movable frame: the large one with the
// colour grid, its digit strips, the mixing panel and the mode and bank buttons, and the small
// one with its bank bar and digit strips; their redraw and the switch between them.
#include <cstdio>

#include "editor/cge/cge_windows.hpp"
#include "editor/cge/colour_making_view.hpp"
#include "editor/cge/tone.hpp"
#include "editor/shell/xlayer/move_window.hpp"

// Builds the large and small colour windows, repaints the large one's parts and switches between
// the two. col_disp opens both frames at the saved place, with their controls, the gradation and
// tone windows and the digit strips, and col_disp_close saves the place and tears them down.
// col_exp finds the part to repaint by comparing the event's window with the members of col_wind;
// the buttons use event tables instead. ColorZoom decides which frame ColorWindowChange shows, and
// the bit mode of the current bank sets the sizes.
EXMoveWindow ColorMakeStage, Color2Stage;
XButton ColorMenu01, ColorMenu02, ColorMenu03;
XButton ColorDispBank, ColorDispBank1, ColorDispBank2, ColorDispBank3, ColorDispZoom;
XButton ColorDispSBank, ColorDispSBank1, ColorDispSBank2, ColorDispSBank3, ColorDispSZoom;
XButton ColorDispSmall, ColorDispSLnum, ColorDispSHnum;

namespace {

const char kDigits[] = "0123456789ABCDEF";

// Sizes by the bit mode at the time the windows are built.
constexpr int csnheight[3] = {548, 548, 768};
// A grid cell is 24 pixels: 4 columns give 96 and 16 give 384, 8 rows give 192 and 16 give 384.
constexpr int grid_width[3] = {96, 384, 384};
constexpr int grid_height[3] = {192, 192, 384};
constexpr int cnormaly[3] = {270, 270, 450};
// The frame is 62 pixels taller than the small grid: 127 + 62 = 189 and 255 + 62 = 317.
// SmallColorWindowDispChange resizes with its own copy of these tables, so both must change
// together.
constexpr int cssheight[3] = {189, 189, 317};
constexpr int csdwidth[3] = {63, 255, 255};
constexpr int csdheight[3] = {127, 127, 255};
constexpr int cslnwidth[3] = {63, 255, 255};
constexpr int cshnheight[3] = {127, 127, 255};

// The event tables hold the addresses of these constants and _NewColMenuPress reads the mode
// through them, so they need static storage.
const int kTone = Col_tone, kFlip = Col_flip;

EventEntry ColMenu01Event[] = {
    {ExposureMask, Expose, nullptr, _NewColorMenu01Expose, reinterpret_cast<long>(&col_mode)},
    {ButtonPressMask, ButtonPress, nullptr, _NewColMenu01Press, 0}, {}};
EventEntry ColMenu02Event[] = {
    {ExposureMask, Expose, nullptr, _NewColorMenuExpose, reinterpret_cast<long>(&kTone)},
    {ButtonPressMask, ButtonPress, nullptr, _NewColMenuPress, reinterpret_cast<long>(&kTone)}, {}};
EventEntry ColMenu03Event[] = {
    {ExposureMask, Expose, nullptr, _NewColorMenuExpose, reinterpret_cast<long>(&kFlip)},
    {ButtonPressMask, ButtonPress, nullptr, _NewColMenuPress, reinterpret_cast<long>(&kFlip)}, {}};
EventEntry ColorWindowBank1Event[] = {
    {ExposureMask, Expose, nullptr, _ColorWindowBank1Expose, 0},
    {ButtonPressMask, ButtonPress, nullptr, _ColorWindowBank1Press, 0}, {}};
EventEntry ColorWindowBank2Event[] = {
    {ExposureMask, Expose, nullptr, _ColorWindowBank2Expose, 0},
    {ButtonPressMask, ButtonPress, nullptr, _ColorWindowBank2Press, 0}, {}};
EventEntry ColorWindowBank3Event[] = {
    {ExposureMask, Expose, nullptr, _ColorWindowBank3Expose, 0},
    {ButtonPressMask, ButtonPress, nullptr, _ColorWindowBank3Press, 0}, {}};
EventEntry ColorWindowZoomEvent[] = {
    {ButtonPressMask, ButtonPress, nullptr, _ColorZoomPress, ColorSmall}, {}};
EventEntry ColorSWindowZoomEvent[] = {
    {ButtonPressMask, ButtonPress, nullptr, _ColorZoomPress, ColorDefault}, {}};
EventEntry ColorSmallWindowEvent[] = {
    {ButtonPressMask, ButtonPress, nullptr, _SmallColorGet, 0}, {}};
EventEntry ColorSmallWindowHnumEvent[] = {
    {ButtonPressMask, ButtonPress, nullptr, _ColorSmallWindowHnumPress, 0}, {}};

// The "ZOOM" pictures of the two zoom buttons, made per visit and freed when the mode is left.
Pixmap zoom_pix[2];

int bit_mode() { int m = cgbank[char_bank & 3].bitmode; return m < 0 || m > 2 ? 2 : m; }
int font_h() { return font0->max_bounds.ascent + font0->max_bounds.descent; }

// The caller owns the returned pixmap; col_disp_close frees both through zoom_pix.
Pixmap zoom_picture()
{
    Pixmap p;
    Open_pixmap(&p, 40, 20);
    Fillboxw(p, gc813b, 0, 0, 40, 20, back);
    int h = f8x13b->max_bounds.ascent + f8x13b->max_bounds.descent;
    text_write_color(p, gc813b, 20 - text_width(f8x13b, "ZOOM") / 2, 10 - h / 2, "ZOOM", f8x13b,
                     fore, back);
    return p;
}

// The bank bar of three buttons both colour windows carry.
int bank_bar(XButton* bar, XButton* b1, XButton* b2, XButton* b3, Window parent,
             const EventEntry* events)
{
    // The bar comes first because the three buttons are its children; their widths 120 + 40 + 40
    // fill its 200. Both bars share the button tables, so a press acts alike in either window.
    if (cge_button(bar, 2, 2, 200, 20, 2, parent, events, 1) < 0 ||
        cge_button(b1, 0, 0, 120, 20, 0, bar->window, ColorWindowBank1Event, 1) < 0 ||
        cge_button(b2, 120, 0, 40, 20, 0, bar->window, ColorWindowBank2Event, 1) < 0 ||
        cge_button(b3, 160, 0, 40, 20, 0, bar->window, ColorWindowBank3Event, 1) < 0)
        return -1;
    return 1;
}

// Both records start at the same saved place. The record's address is kept as callback data, so r
// has to outlive the window; the two global records do.
int make_moving(EXMoveWindow* r, int width, int height, int max_height, void (*left)(long),
                void (*right)(long))
{
    *r = EXMoveWindow{};
    r->title = "Color";
    r->left_callback = left;
    r->left_data = reinterpret_cast<long>(r);
    r->right_callback = right;
    r->right_data = reinterpret_cast<long>(r);
    r->client_mask = ExposureMask;
    r->max_height = static_cast<unsigned>(max_height);
    if (MakeEXMove(r, coldispsw.x, coldispsw.y, static_cast<unsigned>(width),
                   static_cast<unsigned>(height), 0, fore, back, m_window) != 1) {
        err_main();
        return -1;
    }
    ChangeBackgroundPixmap(r->left_button.window, g_EXEtcLeftArrow_pix);
    ChangeBackgroundPixmap(r->right_button.window, g_EXEtcRightArrow_pix);
    return 1;
}

Pixmap mode_picture(int mode) { return mode == 0 ? g_downarrow_pix : mode == 1 ? g_uparrow_pix : g_twoarror_pix; }

}  // namespace

// Returns 1, or -1 at the first part that fails, leaving the parts already made in place. Frames
// must precede their children, and ColorDispSmall must exist before SmallColorWrite, which
// otherwise does nothing.
int col_disp()
{
    const int W = cge_W(), H = cge_H(), m = bit_mode();
    col_wind = ColorWindows{};
    // The shared pixmaps are cleared at every mode switch: the grid pictures and the palette
    // table's lines are drawn again, and the mixing colour's cell is stored.
    mixcolor_set();
    col_pix_write(col_pix);
    triangle_pix_write();
    if (make_moving(&ColorMakeStage, 512, csnheight[m], 0, _ColorLeftMove, _ColorRightMove) < 0)
        return -1;
    Window client = ColorMakeStage.client.window;
    ColorWindows& c = col_wind;
    const long pe = ExposureMask, er = ExposureMask | ButtonReleaseMask;
    // This is 512 by 768 in every bit mode; the client area, 548 high in modes 0 and 1, clips the
    // rest.
    Open_window1(&c.frame, client, 0, 0, 512, 768, 0, fore, back, 0);
    Open_window1(&c.grid, c.frame, 2 * W + 10, 2 * H + 8, grid_width[m], grid_height[m], 2, fore,
                 back, pe | ButtonMotionMask | ButtonReleaseMask);
    Open_window1(&c.header, c.frame, 2 * W + 10, H + 4, grid_width[m], H, 0, fore, back, pe);
    Open_window1(&c.palette, c.frame, 10, 2 * H + 8, 2 * W, grid_height[m], 0, fore, back, pe);
    // The mixing controls are children of this panel, so their positions are counted from it and
    // one y value moves them all with the grid's height.
    Open_window1(&c.lower, c.frame, 0, cnormaly[m], 512, 150, 0, fore, back, 0);
    Open_window1(&c.mode, c.lower, 2 * W + 46, 3, 31, 23, 0, fore, back, er);
    Open_window1(&c.swatch, c.lower, 2 * W + 10, 30, 100, 80, 2, fore, back, er);
    Window* rgb[3][2] = {{&c.r_number, &c.r_gauge}, {&c.g_number, &c.g_gauge}, {&c.b_number, &c.b_gauge}};
    const int rgb_y[3] = {30, H + 37, 2 * H + 44};
    for (int k = 0; k < 3; ++k) {
        Open_window1(rgb[k][0], c.lower, 4 * W + 122, rgb_y[k], 4 * W, H, 0, fore, back, er);
        Open_window1(rgb[k][1], c.lower, 8 * W + 131, rgb_y[k], 249, H, 2, fore, back, er);
    }
    for (int k = 0; k < 4; ++k)
        Open_window1(&c.digit[k], c.lower, 62 + k * W, 3 * H + 47, W, H, 0, fore, back, er);
    Map_window0(c.frame);
    Map_subwindow(c.frame);
    // c.lower needs its own call, as its controls are not direct children of c.frame. c.mode gets
    // mapped along with them and is hidden again.
    Map_subwindow(c.lower);
    Unmap_window(c.mode);

    if (cge_button(&ColorMenu01, 450, 30, 31, 23, 2, c.frame, ColMenu01Event, 1) < 0 ||
        cge_button(&ColorMenu02, 450, 60, 31, 23, 2, c.frame, ColMenu02Event, 1) < 0 ||
        cge_button(&ColorMenu03, 450, 90, 31, 23, 2, c.frame, ColMenu03Event, 1) < 0)
        return -1;
    // When col_mode is outside 0 to 3, the icon shows col_mode_stack, the mode a press on this
    // button returns to from tone or flip.
    ChangeBackgroundPixmap(ColorMenu01.window,
                           mode_picture(col_mode >= 0 && col_mode <= 3 ? col_mode : col_mode_stack));
    ChangeBackgroundPixmap(ColorMenu02.window, g_coltone_pix);
    ChangeBackgroundPixmap(ColorMenu03.window, g_colflip_pix);
    if (bank_bar(&ColorDispBank, &ColorDispBank1, &ColorDispBank2, &ColorDispBank3, c.frame,
                 M_Dummy_event) < 0 ||
        cge_button(&ColorDispZoom, 208, 2, 40, 20, 2, c.frame, ColorWindowZoomEvent, 1) < 0)
        return -1;
    zoom_pix[0] = zoom_picture();
    ChangeBackgroundPixmap(ColorDispZoom.window, zoom_pix[0]);

    if (GradetionWindowOpen() < 0 || ColorToneWindowOpen() < 0) return -1;

    // 317 is the tallest small frame, which a later change to bit mode 2 needs even when this one
    // starts at 189.
    if (make_moving(&Color2Stage, 299, cssheight[m], 317, _Color2LeftMove, _Color2RightMove) < 0)
        return -1;
    Window small = Color2Stage.client.window;
    // The grid's outer corner is at 20, 42 and its border is 2, so its first cell begins at 22,
    // 44. The column strip starts at x 22 and the row strip at y 44 to line up with it.
    if (bank_bar(&ColorDispSBank, &ColorDispSBank1, &ColorDispSBank2, &ColorDispSBank3, small,
                 nullptr) < 0 ||
        cge_button(&ColorDispSZoom, 208, 2, 40, 20, 2, small, ColorSWindowZoomEvent, 1) < 0 ||
        cge_button(&ColorDispSmall, 20, 42, csdwidth[m], csdheight[m], 2, small,
                   ColorSmallWindowEvent, 1) < 0 ||
        cge_button(&ColorDispSLnum, 22, 26, cslnwidth[m], 16, 0, small, nullptr, 1) < 0 ||
        cge_button(&ColorDispSHnum, 4, 44, 16, cshnheight[m], 0, small, ColorSmallWindowHnumEvent,
                   1) < 0)
        return -1;
    zoom_pix[1] = zoom_picture();
    ChangeBackgroundPixmap(ColorDispSZoom.window, zoom_pix[1]);
    // The digit strips' pictures: "0" to "F" centred every 16 pixels.
    int dh = f8x13b->max_bounds.ascent + f8x13b->max_bounds.descent;
    // All 16 digits are drawn in every bit mode; a shorter strip just shows the first ones, 63
    // pixels reaching digit 3. Resizing therefore needs no new picture.
    Fillboxw(g_work255x16_pix, gc813b, 0, 0, 255, 16, back);
    Fillboxw(g_work16x255_pix, gc813b, 0, 0, 16, 255, back);
    for (int i = 0; i < 16; ++i) {
        char t[2] = {kDigits[i], 0};
        int tw = text_width(f8x13b, t);
        text_write_color(g_work255x16_pix, gc813b, 16 * i + 8 - tw / 2, 8 - dh / 2, t, f8x13b,
                         fore, back);
        text_write_color(g_work16x255_pix, gc813b, 8 - tw / 2, 16 * i + 8 - dh / 2, t, f8x13b,
                         fore, back);
    }
    ChangeBackgroundPixmap(ColorDispSLnum.window, g_work255x16_pix);
    ChangeBackgroundPixmap(ColorDispSHnum.window, g_work16x255_pix);

    SmallColorWrite();
    mixcolor_display();
    if (coldispsw.shown == 1) return ColorWindowChange();
    return 1;
}

void col_disp_close()
{
    // This reads the live frame, so it has to run before the frames are destroyed. Destroying a
    // frame takes its child windows with it.
    ColorWindowPositionSave();
    gradation_close();
    Destroy_window(ColorMakeStage.frame.window);
    Destroy_window(Color2Stage.frame.window);
    for (Pixmap& p : zoom_pix) {
        Free_pixmap(p);
        p = 0;
    }
    // With frame back at 0, col_exp ignores exposures still waiting.
    col_wind = ColorWindows{};
    tone_close();
}

// The wanted frame is mapped before the other is unmapped, so one stays visible during the switch.
// Any other ColorZoom leaves both as they are.
int ColorWindowChange()
{
    if (ColorZoom == 0) {
        EXMoveWindowMapRaised(&ColorMakeStage);
        EXMoveWindowUnmap(&Color2Stage);
    } else if (ColorZoom == 1) {
        EXMoveWindowMapRaised(&Color2Stage);
        EXMoveWindowUnmap(&ColorMakeStage);
    }
    return 1;
}

void col_windows_hide()
{
    EXMoveWindowUnmap(&Color2Stage);
    EXMoveWindowUnmap(&ColorMakeStage);
}

void col_exp(ColorWindows* colour, XEvent event)
{
    Window w = event.xany.window;
    if (!w || !colour->frame) return;
    const ColorWindows& c = *colour;
    const int m = bit_mode();
    XWindowAttributes a{};
    if (w == c.grid) {
        // Bit modes 1 and 2 share the second picture; mode 1 copies only its upper 192 lines.
        Copyarea2(col_pix[m == 0 ? 0 : 1], &w, gc, 0, 0, grid_width[m], grid_height[m], 0, 0);
        if (col_mode == Col_tone && ToneArea.width && ToneArea.height) {
            Line_attrchange(gc, 3, LineDoubleDash, CapButt, JoinMiter);
            // The tone area is in cells and its outline lies slightly outside them: column 2 and
            // width 3 give x 46 and width 75.
            boxw(w, gc, 24 * ToneArea.column - 2, 24 * ToneArea.row - 2, 24 * ToneArea.width + 3,
                 24 * ToneArea.height + 3, fore);
            // gc is shared with the other drawing here, so the thick dashes must not stay set.
            Line_attrchange(gc, 0, LineSolid, CapButt, JoinMiter);
        }
    } else if (w == c.r_gauge || w == c.g_gauge || w == c.b_gauge) {
        color_gauge(w, w == c.r_gauge   ? mixcolor.red
                       : w == c.g_gauge ? mixcolor.green
                                        : mixcolor.blue);
    } else if (w == c.header) {
        int n = m == 0 ? 4 : 16;
        for (int i = 0; i < n; ++i) {
            char t[2] = {kDigits[i], 0};
            text_write(w, gc, 6 + 24 * i, 0, t, font0);
        }
    } else if (w == c.palette) {
        Get_window_atr(w, &a);
        int n = m == 2 ? 16 : 8;
        for (int i = 0; i < n; ++i) {
            char t[2] = {kDigits[i], 0};
            text_write(w, gc, a.width - text_width(font0, "X"), 24 * i, t, font0);
        }
    } else if (w == c.mode) {
        Copyarea2(mode_picture(col_mode), &w, gc, 0, 0, 31, 23, 0, 0);
    } else if (w == c.swatch) {
        // mixc is the colormap cell that holds the mixing colour, so a new mix shows here without
        // a repaint.
        Fillboxw(w, gc, 1, 1, 98, 78, mixc);
    } else if (w == c.r_number || w == c.g_number || w == c.b_number) {
        int v = w == c.r_number ? mixcolor.red : w == c.g_number ? mixcolor.green : mixcolor.blue;
        char t[5] = {w == c.r_number ? 'R' : w == c.g_number ? 'G' : 'B', kDigits[(v >> 4) & 15],
                     kDigits[v & 15], 1, 0};
        Get_window_atr(w, &a);
        text_write(w, gc, a.width / 2 - 2 * font0->max_bounds.width, a.height / 2 - font_h() / 2, t,
                   font0);
    } else {
        for (int k = 0; k < 4; ++k)
            if (w == c.digit[k]) {
                // The highest digit comes first: for 0x3A7F, k = 1 shifts by 8 and gives A.
                char t[2] = {kDigits[(mixcolor.word >> (12 - 4 * k)) & 15], 0};
                text_write(w, gc, 0, 0, t, font0);
            }
    }
}
