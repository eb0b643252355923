// The colour window's mode buttons and the mode change, the bank bars of both colour windows,
// the switch between the large and the small window with their title arrows and saved place,
// and the small window's grid and row strip.
#include "editor/cge/bank_changes.hpp"
#include "editor/cge/cge_windows.hpp"
#include "editor/cge/colour_making_view.hpp"
#include "editor/cge/palette_changes.hpp"
#include "editor/cge/undo.hpp"

namespace {

// Turns presses in the colour windows into state changes and redraws. Mode presses set col_mode
// and go through ColorMenuChange, while bank presses clear recovsw and call the matching bank
// change. The large and small windows are kept in step: each bank redraw repaints both bars and
// each title arrow moves both frames. The small window's sizes and grid follow the bit mode of the
// current bank.
constexpr int csdwidth[3] = {63, 255, 255}, csdheight[3] = {127, 127, 255};
constexpr int cslnwidth[3] = {63, 255, 255}, cshnheight[3] = {127, 127, 255};
constexpr int cssheight[3] = {189, 189, 317};

// Gives an index from 0 to 2 for the three-entry size tables; a bit mode outside that range, such
// as -1 or 3, counts as 2.
int bit_mode()
{
    int m = cgbank[char_bank & 3].bitmode;
    return m < 0 || m > 2 ? 2 : m;
}

Pixmap mode_picture(int mode)
{
    return mode == 0 ? g_downarrow_pix : mode == 1 ? g_uparrow_pix : g_twoarror_pix;
}

// Moves the own colour window to x and the other one to the same place.
void move_both(const EXMoveWindow* own, const EXMoveWindow* other, int x)
{
    // y is read from the window whose arrow was pressed, so both frames end at the same place and
    // a later switch does not jump.
    if (Event.type != ButtonPress) return;
    int ox = 0, y = 0;
    EXMoveWindow_PositionGet(own, &ox, &y);
    EXMoveWindow_Move(own, x, y);
    EXMoveWindow_Move(other, x, y);
}

}  // namespace

void ColorMenu01BackgroundSet(Window w, int mode)
{
    if (w && mode >= 0 && mode <= 3) ChangeBackgroundPixmap(w, mode_picture(mode));
}

void ColorMenu02BackgroundSet(Window w)
{
    if (w) ChangeBackgroundPixmap(w, g_coltone_pix);
}

// Callers set col_mode first. Entering tone mode prepares the tone colours before its window is
// mapped; any other mode stores the bank's colours back into the colormap before the tone window
// is hidden.
void ColorMenuChange()
{
    if (col_mode == Col_tone) {
        AreaRamClear();
        ToneColorInitialSet();
        ToneColorSet();
        ToneColorDisplay(31 + ToneBright);
        if (ColorToneStage.window) Map_window0(ColorToneStage.window);
    } else {
        colours_to_cmap();
        if (ColorToneStage.window) Unmap_window(ColorToneStage.window);
    }
    ColorMenu01BackgroundSet(ColorMenu01.window, col_mode);
    for (XButton* b : {&ColorMenu01, &ColorMenu02, &ColorMenu03}) cge_repaint(b->window);
}

void _NewColMenu01Press(long)
{
    if (col_mode == Col_tone || col_mode == Col_flip) {
        col_mode = col_mode_stack;
    } else {
        unsigned b = Event.xbutton.button;
        // Tablet buttons are folded onto two: 1 and 2 act as 1, 3 and 4 as 2, anything else as 0,
        // which leaves the mode alone.
        if (optparam.tablet == 1) b = b == 1 || b == 2 ? 1 : b == 3 || b == 4 ? 2 : 0;
        if (b == 1)
            col_mode = col_mode == Col_get ? Col_put : Col_get;
        else if (b == 2 || b == 3)
            col_mode = Col_mov;
    }
    ColorMenuChange();
}

void _NewColMenuPress(long value_address)
{
    col_mode = *reinterpret_cast<const int*>(value_address);
    ColorMenuChange();
}

void _ColorWindowBank1Press(long)
{
    recovsw = 0;
    colorbank_change(CGEWindows, &col_wind);
}

void _ColorWindowBank2Press(long)
{
    recovsw = 0;
    bg_obj_color_change(CGEWindows);
}

void _ColorWindowBank3Press(long)
{
    recovsw = 0;
    cell_change(CGEWindows);
}

void ColorWindowBank1Write()
{
    cge_repaint(ColorDispBank1.window);
    cge_repaint(ColorDispSBank1.window);
}

void ColorWindowBank2Write()
{
    cge_repaint(ColorDispBank2.window);
    cge_repaint(ColorDispSBank2.window);
}

void ColorWindowBank3Write()
{
    cge_repaint(ColorDispBank3.window);
    cge_repaint(ColorDispSBank3.window);
}

void ColorWindowBankWrite()
{
    ColorWindowBank1Write();
    ColorWindowBank2Write();
    ColorWindowBank3Write();
}

void _ColorZoomPress(long zoom)
{
    ColorZoom = static_cast<int>(zoom);
    ColorWindowChange();
}

void _ColorLeftMove(long) { move_both(&ColorMakeStage, &Color2Stage, 10); }
void _ColorRightMove(long) { move_both(&ColorMakeStage, &Color2Stage, 548); }
void _Color2LeftMove(long) { move_both(&Color2Stage, &ColorMakeStage, 10); }
void _Color2RightMove(long) { move_both(&Color2Stage, &ColorMakeStage, 548); }

void ColorWindowPositionSave()
{
    const EXMoveWindow* shown = ColorZoom == ColorDefault ? &ColorMakeStage
                                : ColorZoom == ColorSmall ? &Color2Stage
                                                          : nullptr;
    // With no matching zoom or no built frame the saved place stays as it was, which is why
    // col_disp_close calls this before destroying the frames.
    if (!shown || !shown->frame.window) return;
    int place[4];
    EXMoveWindowPositionSave(shown, place);
    coldispsw.x = place[0];
    coldispsw.y = place[1];
    coldispsw.width = place[2];
    coldispsw.height = place[3];
}

void SmallColorWindowDispChange()
{
    if (!Color2Stage.frame.window) return;
    const int m = bit_mode();
    Window_resize(ColorDispSmall.window, csdwidth[m], csdheight[m]);
    Window_resize(ColorDispSLnum.window, cslnwidth[m], 16);
    Window_resize(ColorDispSHnum.window, 16, cshnheight[m]);
    MoveWindow_Resize(&Color2Stage, 299, cssheight[m]);
    cge_repaint(ColorDispSHnum.window);
}

void SmallColorWrite()
{
    if (!ColorDispSmall.window) return;
    const int m = bit_mode();
    const ColourGrid g = colour_grid(m, 0, 0);
    Pixmap p = g_work255x255_pix;
    Fillboxp(p, gc, 0, 0, csdwidth[m], csdheight[m], back);
    XRectangle frames[256];
    int n = 0;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c) {
            Fillboxp(p, gc, 16 * c + 1, 16 * r + 1, 13, 13,
                     static_cast<unsigned long>(grid_number(g, c, r)));
            // Frames sit one pixel outside the 16-pixel raster so that neighbours share a line:
            // column 0 spans -1 to 15, column 1 spans 15 to 31. The 13-pixel squares keep a
            // one-pixel gap inside.
            frames[n++] = {static_cast<short>(16 * c - 1), static_cast<short>(16 * r - 1), 16, 16};
        }
    boxsp(p, gc, frames, n, fore);
    ChangeBackgroundPixmap(ColorDispSmall.window, p);
    // A new background is not painted until the window is cleared.
    Clearwindow(ColorDispSmall.window);
}

void _SmallColorGet(long)
{
    const int m = bit_mode();
    const ColourGrid g = colour_grid(m, 0, 0);
    const int x = Event.xbutton.x, y = Event.xbutton.y;
    const unsigned b = Event.xbutton.button;
    // Negative positions must go before the division: -5 / 16 is 0 and would pick column 0. A
    // press at 37, 20 gives column 2, row 1.
    if (!PInputSW || x < 0 || y < 0 || b < 1 || b > 3) return;
    const int c = x / 16, r = y / 16;
    if (!cell_inside(g, c, r)) return;
    const int d = static_cast<int>(b) - 1;
    // The backup comes before pick_into_slot makes its change; buttons 1 to 3 use slots 0 to 2.
    backup_type3(d);
    pick_into_slot(m, c, r, d);
    pallette_entry_redraw(true);
}

void _ColorSmallWindowHnumPress(long)
{
    const int m = bit_mode();
    if (!PInputSW || m == 2) return;
    recovsw = 0;
    if (entry_palette_number(m, Event.xbutton.y, 16)) pallette_entry_redraw(true);
}
