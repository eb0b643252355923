// Tool menu, tool options, send buttons and the tools' part of the press dispatch.
#include "editor/cge/tool_menu_view.hpp"

#include "editor/cge/auto_transmit.hpp"
#include "editor/cge/bank_changes.hpp"
#include "editor/cge/bank_image.hpp"
#include "editor/cge/cge_windows.hpp"
#include "editor/cge/drawing_tools.hpp"
#include "editor/cge/palette_table_view.hpp"
#include "editor/cge/tool_menu.hpp"
#include "editor/cge/undo_view.hpp"

namespace {

// Turns a mouse press on a tool control into a change of the editor's shared state and a repaint
// of the windows that show it. Handlers that take an address receive the button's value or
// variable as a long and cast it back to an int pointer; the others read the global Event.
// Choosing a tool also swaps one set of mapped option windows for another. The dispatch at the end
// compares the pressed window with entries of CGEWindows, runs the matching handler and tells the
// caller whether the press was used up.
void map_raised(Window w, bool show)
{
    if (!w) return;
    if (show)
        Map_window0(w);
    else
        Unmap_window(w);
}

// The MWindow counterpart of map_raised: a frame whose window is still 0 is skipped, so a tool may
// name an option window that has not been created.
void map_m(MWindow& m, bool show)
{
    if (!m.frame.window) return;
    if (show)
        Map_M_Window(m);
    else
        Unmap_M_Window(m);
}

}  // namespace

void tool_option_windows_show(int tool, bool show)
{
    // The set is a bit mask, and each bit is tested on its own, so one tool can own several
    // windows and several tools can share one.
    unsigned set = tool_option_windows(tool);
    if (set & kOptPaintModeStage) map_raised(PaintModeStage.window, show);
    if (set & kOptCircleModeButton) map_raised(CircleModeButton.window, show);
    if (set & kOptAngleButton) map_raised(AngleButton.window, show);
    if (set & kOptScrollPanel) map_raised(CGEWindows[68], show);
    if (set & kOptBitNumberPanel) map_raised(CGEWindows[51], show);
    if (set & kOptBitTypeSwitch) map_raised(BitTypeSwitch.window, show);
    if (set & kOptTranspPanel) map_raised(CGEWindows[55], show);
    if (set & kOptSizePanel) map_raised(CGEWindows[62], show);
    if (set & kOptSizeModeButton) map_raised(SizeModeButton.window, show);
    if (set & kOptPointPanel) map_raised(CGEWindows[58], show);
    if (set & kOptSprayMenuStage) map_raised(SprayMenuStage.window, show);
    if (set & kOptBitBigWindow) map_m(BitBigButton, show);
    if (set & kOptSearchWindow) map_m(CharSearchStage, show);
    if (set & kOptCharSortStage) map_raised(CharSortStage.window, show);
}

void _CGEMenuPress(long tool_address)
{
    const int tool = *reinterpret_cast<const int*>(tool_address);
    const ToolSelection s = tool_select(tool);
    // Pressing the current tool again leaves its option windows mapped as they are; only
    // BitBigMode maps its window once more.
    if (s.same) {
        if (tool == BitBigMode) map_m(BitBigButton, true);
        return;
    }
    for (XButton& b : CGEMenuButton) cge_repaint(b.window);
    // The old tool's windows must go before the new tool's are mapped. In the other order, a panel
    // both tools use would end up unmapped.
    tool_option_windows_show(s.old_tool, false);
    if (tool == BitMode) bitno_change();
    // The two window hooks are optional, so each is tested for null before the call.
    if (tool == PointMode && point_window_clear) point_window_clear();
    if (tool == BitBigMode && BitBigWindowSizeChange) BitBigWindowSizeChange();
    tool_option_windows_show(tool, true);
    if (s.dot_chr_set) cge_repaint(CGEWindows[32]);
}

void _SprayMenuPress(long value_address)
{
    const int v = *reinterpret_cast<const int*>(value_address);
    if (v == Spray) return;
    Spray = v;
    for (XButton& b : SprayMenu) cge_repaint(b.window);
}

void _PaintModeButtonPress(long value_address)
{
    const int v = *reinterpret_cast<const int*>(value_address);
    // The old button is found from PaintType, so this has to happen before the new value is
    // stored.
    Window old = PaintModeButton[PaintType & 1].window;
    if (old) Clearwindowarea(old, 0, 0, 0, 0, 0);
    PaintType = v;
    cge_repaint(Event.xany.window);
}

void spuitswset(long sw_address)
{
    *reinterpret_cast<int*>(sw_address) ^= 1;
    cge_repaint(SpuitButton.window);
}

void angle_set(long)
{
    const int step = get_ud(Event.xbutton);
    // A step of 0 means the press asks for no change, so neither the value nor the window is
    // touched.
    if (step == 0) return;
    angle = angle_step_value(angle, Event.xbutton.x, cge_window_width(AngleButton.window), step);
    angle_text_set();
    cge_repaint(AngleButton.window);
}

void _ScrollTypePress(long type_address)
{
    *reinterpret_cast<int*>(type_address) ^= 1;
    cge_repaint(ScrollTypeButton.window);
}

void _ScrollWidthPress(long width_address)
{
    const int step = get_ud(Event.xbutton);
    if (step == 0) return;
    int* w = reinterpret_cast<int*>(width_address);
    *w = scroll_width_step_value(*w, step);
    cge_repaint(Event.xany.window);
}

// Flips the lowest bit, 0 to 1 and back, and repaints whichever window the event came from, so the
// handler is not tied to one button.
void _ModePress0(long mode_address)
{
    *reinterpret_cast<int*>(mode_address) ^= 1;
    cge_repaint(Event.xany.window);
}

void _BitMenuSwitchPress(long value_address)
{
    BitMenuSwitch = *reinterpret_cast<const int*>(value_address);
    for (XButton& b : BitTypeButton) cge_repaint(b.window);
}

void CharSortPress(long)
{
    // Only the second sort button steps the bank; a press that arrives for another window is
    // ignored.
    if (Event.xany.window != CharSortButton[1].window) return;
    const int step = get_ud(Event.xbutton);
    if (step == 0) return;
    cge_sort_bank = sort_bank_step_value(cge_sort_bank, step);
    cge_repaint(CharSortButton[1].window);
}

void _TransSubExpose(long) {}

void _TransSubPress(long)
{
    AutoTransmitCHR(xcolors, CGimage);
    AutoTransmitCOL(xcolors, CGimage);
}

void _TransSub2Press(long)
{
    const Window w = Event.xany.window;
    XWindowAttributes a{};
    Get_window_atr(w, &a);
    // The fill leaves a one-pixel rim: a window 40 wide is filled from x 1 for 38 pixels. The
    // flush sends it out before the longer work below, so the button looks pressed meanwhile.
    Fillboxw(w, xorgc, 1, 1, a.width - 2, a.height - 2, fore);
    flush();
    for (int i = 0; i < 4; ++i) {
        change_image_sub(CGimage[i], i);
        // A bank without a colour table still has its image processed; only the colour step is
        // skipped.
        if (xcolors[i]) color_change_sub(xcolors[i], i);
    }
    AllTransButton(0);
    Clearwindowarea(w, 0, 0, 0, 0, 0);
}

void _CGEHNumberStagePress(long)
{
    // Drops the undo record; with recovsw at 0 the undo button restores nothing.
    recovsw = 0;
    canvas_vscroll(CGEWindows, Event, &work_pix, X_Image, CGimage[char_bank & 3], Work_Image);
}

int cge_tools_press_dispatch(Window w, Pixmap* work_pixmap, uint8_t** images,
                             uint8_t* work_image, XImage* image)
{
    // A window of 0 would match an entry of CGEWindows that is itself 0, so it is turned away
    // first.
    if (!w) return 0;
    Window* cw = CGEWindows;
    if (w == cw[24]) {
        cge_undo_press(work_pixmap);
    } else if (w == cw[25]) {
        recovsw = 0;
        bitmode_change();
    } else if (w == cw[27]) {
        recovsw = 0;
        colorbank_change(cw, &col_wind);
    } else if (w == cw[28]) {
        bg_obj_color_change(cw);
    } else if (w == cw[29]) {
        cell_change(cw);
    } else if (w == cw[30]) {
        // An image snapshot does not record its bank: undo_swap_image exchanges it with whatever
        // bank is current. Kept across a bank change, it would put one bank's dots into another.
        recovsw = 0;
        charbank_change();
    } else if (w == cw[32]) {
        recovsw = 0;
        // Clears the low four bits and keeps the tool number above them: 0x53 becomes 0x50.
        CGEMainMode &= ~15;
        dot_chr_change(cw);
    } else if (w == cw[33]) {
        recovsw = 0;
        attr_mode_change(cw);
    } else if (w == cw[36]) {
        // The tool number sits above the low four bits, so 0x53 selects entry 5; the remainder
        // keeps the index inside the table. The tool gets the current bank's image, and the Sub CG
        // hook runs after it returns.
        cge_menu[(CGEMainMode >> 4) % kTools](work_pixmap, images[char_bank & 3], work_image,
                                             image);
        if (SubCGRewrite) SubCGRewrite();
    } else if (w == cw[40]) {
        recovsw = 0;
        pallette_table_change(cw);
    } else if (w == cw[43]) {
        recovsw = 0;
        pallette_table_change2(cw);
    } else if (w == cw[44]) {
        recovsw = 0;
        pallette_table_change3(cw);
    } else if (w == cw[52]) {
        bitno_step(Event, &bitno0);
    } else if (w == cw[53]) {
        bchgmod_step(Event);
    } else if (w == cw[54]) {
        bitno_step(Event, &bitno1);
    } else if (w == cw[56]) {
        transp_switch(cw);
    } else if (w == cw[57]) {
        transp_step(Event);
    } else if (w == cw[64]) {
        size_factor_step(Event, &sizew, &sizew_num);
    } else if (w == cw[67]) {
        size_factor_step(Event, &sizeh, &sizeh_num);
    } else if (w == cw[69]) {
        nuki_switch(Event);
    } else if (w == cw[70]) {
        nuki_sw = 1;
        cge_repaint(cw[69]);
        return 0;  // the colour windows' tests still run
    } else {
        return 0;
    }
    return 1;
}
