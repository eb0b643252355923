// The bank and option controls' press handlers.
#include "editor/cge/bank_changes.hpp"

#include "editor/cge/bank_image.hpp"
#include "editor/cge/bank_steps.hpp"
#include "editor/cge/canvas_view.hpp"
#include "editor/cge/cge_windows.hpp"
#include "editor/cge/dot_zoom.hpp"
#include "editor/cge/palette_table_view.hpp"
#include "editor/cge/tool_menu.hpp"

namespace {

// The handlers fetch the current record through this call after a step, so they see the new bank
// or value. The mask keeps the index within the four records.
BankRecord& bank() { return cgbank[char_bank & 3]; }

// Hooks of windows that are not installed are null and are skipped.
void call(void (*f)())
{
    if (f) f();
}

void tone_or_colours()
{
    // The tone colours are rebuilt only in colour menu mode 4 with all three hooks present;
    // otherwise the record's bit mode, colour bank, half and quarter choose the colours.
    if (col_mode == 4 && ToneColorInitialSet && ToneColorSet && ToneColorDisplay) {
        ToneColorInitialSet();
        ToneColorSet();
        ToneColorDisplay(ToneBright + 31);
    } else {
        const BankRecord& r = bank();
        colors_set(r.bitmode, r.colbank, r.half, r.quarter);
    }
}

void colour_menu_reset()
{
    col_mode = 0;
    call(ColorMenuChange);
}

// The bank labels and the current-colour windows, while their own repaint is not built.
void bank_controls(void (*own)())
{
    // An installed repaint replaces the window list below entirely, so it has to cover the same
    // controls itself.
    if (own) {
        own();
        return;
    }
    for (int i : {25, 27, 28, 29, 30, 46, 47, 48, 50}) cge_repaint(CGEWindows[i]);
}

void canvas_again()
{
    // The zoomed picture is built in Work_Image first, because the next call takes that buffer to
    // the window pixmap.
    dot_zoom(CGimage[char_bank & 3], Work_Image);
    workpixmap_image_write(CGEWindows, work_pix, X_Image, Work_Image);
}

void palette_table_again()
{
    // Every row is rewritten before the two windows are repainted, so they do not show rows of the
    // former mode or bank.
    pallette_table_reset();
    for (int e = 0; e < kPaletteRows; ++e) pallette_table_write(e);
    cge_repaint(Pallette.window);
    cge_repaint(PalletteAttribute.window);
}

void bitbig_and_colour_windows()
{
    call(BitBigWindowSizeChange);
    call(BitBigAllExchange);
    call(ColorWindowBankWrite);
    call(SmallColorWindowDispChange);
    call(SmallColorWrite);
}

}  // namespace

void bitmode_change()
{
    // A zero step leaves the record alone and returns before any repaint.
    if (!bitmode_step(bank(), get_ud(Event.xbutton))) return;
    // Leaving the tone menu comes first, so the repaints that follow already find col_mode at 0.
    colour_menu_reset();
    if (resize_color_window) resize_color_window(&col_wind);
    bank_controls(bitchange_changedisp);
    call(mixcolor_display);
    cge_colours_to_screen();
    canvas_again();
    palette_table_again();
    // The bit numbers are masked to the new mode here only while the bit tool is current.
    if ((CGEMainMode >> 4) == BitMode) bitno_redisplay(CGEWindows);
    call(BitBigWindowSizeChange);
    call(BitBigAllExchange);
    call(SubCGDotZoom);
    call(ColorWindowBankWrite);
    call(SmallColorWindowDispChange);
    call(SmallColorWrite);
}

void colorbank_change(Window*, ColorWindows*)
{
    // This control passes the raw button instead of an up or down step, since button 3 has its own
    // meaning in 8-bit mode.
    if (!colorbank_step(bank(), static_cast<int>(Event.xbutton.button), optparam.tablet == 1))
        return;
    bank_controls(colbchange_changedisp);
    call(mixcolor_display);
    pixel_set(bank().bitmode);
    tone_or_colours();
    palette_table_again();
    call(ColorWindowBank1Write);
}

void bg_obj_color_change(Window*)
{
    // In 8-bit mode the toggle refuses, and the press repaints nothing.
    if (!half_toggle(bank())) return;
    if (b_ochange_dispchange)
        b_ochange_dispchange();
    else
        for (int i : {28, 46, 47, 48, 49, 50}) cge_repaint(CGEWindows[i]);
    tone_or_colours();
    call(ColorWindowBank2Write);
}

void cell_change(Window*)
{
    // The quarter counts only in 2-bit mode; in the other modes this returns early.
    if (!quarter_step(bank(), get_ud(Event.xbutton))) return;
    for (int i : {29, 46, 47, 48, 49, 50}) cge_repaint(CGEWindows[i]);
    const BankRecord& r = bank();
    colors_set(r.bitmode, r.colbank, r.half, r.quarter);
    call(ColorWindowBank3Write);
}

void charbank_change()
{
    // From here on bank() means the newly chosen bank, so everything below works on its record and
    // image.
    if (!charbank_step(&char_bank, get_ud(Event.xbutton))) return;
    colour_menu_reset();
    bank_controls(chrbchange_changedisp);
    // The colour window is resized here only when no separate bank repaint is installed.
    if (resize_color_window && !chrbchange_changedisp) resize_color_window(&col_wind);
    call(mixcolor_display);
    cge_colours_to_screen();
    // The new bank's record is clamped to the current zoom before the canvas is redrawn from it.
    clamp_view_origin(bank(), char_zoom);
    canvas_again();
    palette_table_again();
    bitbig_and_colour_windows();
}

void dot_chr_change(Window* windows)
{
    // The sorted move tool locks this switch, so a press changes nothing while it is active.
    if ((CGEMainMode >> 4) == kSortedMoveTool) return;
    d_c_sw ^= 1;
    cge_repaint(windows[32]);
}

void attr_mode_change(Window* windows)
{
    atr_sw ^= 1;
    cge_repaint(windows[33]);
}

int bitno_change()
{
    // Going from 8-bit to 2-bit mode, a number of 0x1f becomes 3.
    int mask = colour_mask(bank().bitmode);
    bitno0 &= mask;
    bitno1 &= mask;
    return mask;
}

void bitno_redisplay(Window* windows)
{
    bitno_change();
    cge_repaint(windows[52]);
    cge_repaint(windows[54]);
}

void bitno_step(XEvent event, int* number)
{
    int step = get_ud(event.xbutton);
    if (step == 0) return;
    // The window's width goes along with the press position because in 8-bit mode its left half
    // steps the high hex digit.
    Window w = event.xbutton.window;
    *number = bitno_step_value(*number, step, bank().bitmode, event.xbutton.x, cge_window_width(w));
    cge_repaint(w);
}

void bchgmod_step(XEvent event)
{
    int step = get_ud(event.xbutton);
    if (step == 0) return;
    bchgmod = bchgmod_step_value(bchgmod, step);
    cge_repaint(event.xbutton.window);
}

void transp_switch(Window* windows)
{
    transp_switch_value(&transp_sw, &transp, bank().bitmode);
    cge_repaint(windows[57]);
}

void transp_step(XEvent event)
{
    Window w = event.xbutton.window;
    // The repaint depends on the result, which is true even when the press only cleared the switch
    // and left the number as it was.
    if (transp_step_value(&transp_sw, &transp, get_ud(event.xbutton), bank().bitmode,
                          event.xbutton.x, cge_window_width(w)))
        cge_repaint(w);
}

void size_factor_step(XEvent event, double* factor, int* index)
{
    Window w = event.xbutton.window;
    if (size_factor_step_value(index, factor, get_ud(event.xbutton), event.xbutton.x,
                               cge_window_width(w)))
        cge_repaint(w);
}

void nuki_switch(XEvent event)
{
    nuki_sw ^= 1;
    cge_repaint(event.xbutton.window);
}
