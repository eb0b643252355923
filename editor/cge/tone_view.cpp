// The tone window: its number buttons and decide button, the area selection in the colour
// grid, and the preview stored straight into the editor's colormap.
#include <vector>

#include "editor/cge/cge_windows.hpp"
#include "editor/cge/colour_making_view.hpp"
#include "editor/cge/tone.hpp"
#include "editor/cge/undo.hpp"

// Builds the tone window and ties its events to the tone calculation. Selecting cells in the
// colour grid sets the area and loads its colours; a press on a number steps that value, rebuilds
// the levels and stores the new preview in the colormap. The colour table stays untouched until
// the decide button writes the chosen level into it. The handlers share the area, the levels and
// the step values as globals, so the initial set must have run before a preview means anything.
XButton ColorToneStage, ColorToneBrightLabel, ColorToneBright, ColorToneRedLabel, ColorToneRed,
    ColorToneGreenLabel, ColorToneGreen, ColorToneBlueLabel, ColorToneBlue, ColorToneButton;

namespace {

// Vertical position of the stage for bit modes 0, 1 and 2.
constexpr int cetcstagey[3] = {430, 430, 610};

void _NumberWrite(long value_address)
{
    // One buffer serves all four number fields; its text lasts only until the next field is drawn.
    static char text[4];
    signed_text(*reinterpret_cast<const int*>(value_address), text);
    _MojiWriteCenter(reinterpret_cast<long>(text));
}

void _ToneNumberAddr(long value_address)
{
    if (!signed_step_press(reinterpret_cast<int*>(value_address), Event.xbutton.button,
                           optparam.tablet == 1))
        return;
    // A new colour step changes every level but 31, so the levels are rebuilt before one is shown.
    // A new ToneBright only picks another level.
    ToneColorSet();
    ToneColorDisplay(31 + ToneBright);
    cge_repaint(Event.xany.window);
}

void _ToneButtonPress(long)
{
    Window w = Event.xany.window;
    // Fills the button as pressed feedback and flushes it out before the work below; the release
    // handler repaints it.
    Fillboxw(w, xorgc, 0, 0, 32, 80, fore);
    flush();
    // The undo copy has to be taken before the decision overwrites the table.
    backup_type4();
    tone_decide(current_colour_table(), current_colour_grid());
    // Without emptying the area, the reload would take the decided colours as level 31 and the
    // preview would shift them again: red 10 with step 1 and brightness 5 is decided as 15 and
    // would then show as 20. With no area, the preview simply shows the table.
    AreaRamClear();
    ToneColorInitialSet();
    ToneColorSet();
    ToneColorDisplay(31 + ToneBright);
}

void _ToneButtonRelease(long) { cge_repaint(Event.xany.window); }

const char kBright[] = "Bright", kRed[] = "Red   :", kGreen[] = "Green :", kBlue[] = "Blue  :";

EventEntry tonebrightlabel_event[] = {
    {ExposureMask, Expose, nullptr, _MojiWriteCenter, reinterpret_cast<long>(kBright)},
    {ButtonPressMask, ButtonPress, nullptr, nullptr, 0},
    {}};
EventEntry toneredlabel_event[] = {
    {ExposureMask, Expose, nullptr, _MojiWriteCenter, reinterpret_cast<long>(kRed)}, {}};
EventEntry tonegreenlabel_event[] = {
    {ExposureMask, Expose, nullptr, _MojiWriteCenter, reinterpret_cast<long>(kGreen)}, {}};
EventEntry tonebluelabel_event[] = {
    {ExposureMask, Expose, nullptr, _MojiWriteCenter, reinterpret_cast<long>(kBlue)}, {}};

// Drawing and stepping reach the value through the same address, passed as a long and read back as
// an int pointer, so `value` must be an int that outlives the table.
#define TONE_NUMBER_EVENT(name, value)                                                            \
    EventEntry name[] = {                                                                         \
        {ExposureMask, Expose, nullptr, _NumberWrite, reinterpret_cast<long>(&value)},            \
        {ButtonPressMask, ButtonPress, nullptr, _ToneNumberAddr, reinterpret_cast<long>(&value)}, \
        {}};
TONE_NUMBER_EVENT(tonebright_event, ToneBright)
TONE_NUMBER_EVENT(tonered_event, ToneRed)
TONE_NUMBER_EVENT(tonegreen_event, ToneGreen)
TONE_NUMBER_EVENT(toneblue_event, ToneBlue)
#undef TONE_NUMBER_EVENT

EventEntry tonebutton_event[] = {{ButtonPressMask, ButtonPress, nullptr, _ToneButtonPress, 0},
                                 {ButtonReleaseMask, ButtonRelease, nullptr, _ToneButtonRelease, 0},
                                 {}};

// Asks the colormap for the cell's present colour, since the interface cells need not match the
// colour table. Flags 7 marks red, green and blue as all valid.
ModelColor cell_colour(unsigned long cell)
{
    XColor c{};
    c.pixel = cell;
    QueryColor(cmap, &c);
    return ModelColor{cell, c.red, c.green, c.blue, 7};
}

}  // namespace

int ColorToneWindowOpen()
{
    const int W = cge_W(), H = cge_H();
    int m = cgbank[char_bank & 3].bitmode;
    // Any bit mode outside 0 to 2 counts as 2, which keeps the index inside cetcstagey.
    m = m < 0 || m > 2 ? 2 : m;
    Window stage = ColorMakeStage.client.window;
    if (cge_button(&ColorToneStage, 35, cetcstagey[m], 399, 3 * H + 30, 2, stage, M_Dummy_event,
                   0) < 0)
        return -1;
    Window s = ColorToneStage.window;
    // Positions are relative to the stage, which must therefore exist first. The decide button
    // starts at 3 * H - 56, and its 80 rows and two borders of 2 end at 3 * H + 28, inside the
    // stage's 3 * H + 30.
    struct Part {
        XButton* b;
        int x, y, w, h, border;
        const EventEntry* events;
    } parts[] = {
        {&ColorToneBrightLabel, 1, 1, 8 * W, H + 4, 0, tonebrightlabel_event},
        {&ColorToneBright, 8 * W + 6, H + 10, 5 * W, 50, 2, tonebright_event},
        {&ColorToneRedLabel, 200, 1, 8 * W, H + 4, 0, toneredlabel_event},
        {&ColorToneRed, 8 * W + 205, 1, 5 * W, H + 4, 0, tonered_event},
        {&ColorToneGreenLabel, 200, H + 10, 8 * W, H + 4, 0, tonegreenlabel_event},
        {&ColorToneGreen, 8 * W + 205, H + 10, 5 * W, H + 4, 0, tonegreen_event},
        {&ColorToneBlueLabel, 200, 2 * H + 19, 8 * W, H + 4, 0, tonebluelabel_event},
        {&ColorToneBlue, 8 * W + 205, 2 * H + 19, 5 * W, H + 4, 0, toneblue_event},
        {&ColorToneButton, 361, 3 * H - 56, 32, 80, 2, tonebutton_event},
    };
    for (const Part& p : parts)
        if (cge_button(p.b, p.x, p.y, p.w, p.h, p.border, s, p.events, 1) < 0) return -1;
    ChangeBackgroundPixmap(ColorToneButton.window, g_Kettei32x80_pix);
    return 1;
}

void tone_close() { ColorToneStage = XButton{}; }

void color_tone(XEvent)
{
    CellArea a{};
    // A negative result leaves the previous area and preview as they were.
    if (color_area_select(&a) < 0) return;
    tone_area_set(a);
    ToneColorInitialSet();
    ToneColorSet();
    ToneColorDisplay(31 + ToneBright);
    cge_repaint(col_wind.grid);
}

void AreaRamClear()
{
    ToneArea = ToneAreaRec{};
    cge_repaint(col_wind.grid);
}

void ToneColorInitialSet()
{
    const ModelColor* table = current_colour_table();
    // tone_initial_set also returns on a null table; stopping here spares the two colour queries.
    if (!table) return;
    tone_initial_set(table, current_colour_grid(), cell_colour(fore), cell_colour(back));
}

void ToneColorSet() { tone_levels(); }

void ToneColorDisplay(int level)
{
    // With the direct-colour flag set the bank word names no table: no preview then.
    if (!current_colour_table()) {
        colours_to_cmap();
        return;
    }
    const ColourGrid g = current_colour_grid();
    tone_preview(g, level);
    std::vector<XColor> out;
    out.reserve(g.count);
    // k indexes ToneXColor directly, so the grid's count must not exceed its 256 entries.
    for (int k = 0; k < g.count; ++k) {
        const ModelColor& m = ToneXColor[k];
        // Cells without flags are left out, and their colormap entries stay as they are.
        if (!m.flags) continue;
        XColor c{};
        c.pixel = m.pixel;
        c.red = m.red;
        c.green = m.green;
        c.blue = m.blue;
        c.flags = static_cast<char>(m.flags);
        out.push_back(c);
    }
    if (!out.empty()) Colorstores(&cmap, out.data(), static_cast<int>(out.size()));
}
