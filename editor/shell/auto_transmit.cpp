// The shared auto-transmit toggle of the editing modes, its transmit-all action, and the tool-
// icon windows of the character and object editors' tool columns.
#include "editor/shell/auto_transmit.hpp"

#include "editor/shell/end_dialog.hpp"
#include "editor/shell/mode_entries.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

// Builds a two-state toggle with two smaller buttons in its lower half, and keeps the toggle's
// label in step with a flag. The flag's address travels through the event table as a long, and
// both handlers cast it back to int*. A press flips the flag and leaves the drawing to the Expose
// handler.
const char* const Trans_Menu[2] = {"Manual", "Auto"};
XButton AutoTransmitButton;
XButton AutoTransmitSub;
XButton AutoTransmitSub2;
const EventEntry TransButton_event[3] = {
    {ExposureMask, Expose, nullptr, _TransButtonExpose, reinterpret_cast<long>(&AutoTransmitSW)},
    {ButtonPressMask, ButtonPress, nullptr, _TransButtonPress,
     reinterpret_cast<long>(&AutoTransmitSW)},
    {}};

namespace {

// A sub-button's face: `back` with the text in the small font, then the window's background.
void sub_face(Window w, int width, int height, const char* text) {
    // The face becomes the window's background, so the X server repaints it after exposure without
    // a handler drawing it.
    Pixmap p = 0;
    Open_pixmap(&p, width, height);
    Fillboxp(p, agcs, 0, 0, width, height, back);
    int hs = afonts->max_bounds.ascent + afonts->max_bounds.descent;
    // 11 is the middle row of a 23-pixel face; a font 13 high starts at row 11 - 6 = 5.
    text_write_color(p, agcs, width / 2 - text_width(afonts, text) / 2, 11 - hs / 2, text, afonts,
                     fore, back);
    ChangeBackgroundPixmap(w, p);
    Free_pixmap(p);
    Clearwindow(w);
}

}  // namespace

int AutoTransmitButtonOpen(int x, int y, const EventEntry* first, const EventEntry* second) {
    const int w0 = font0->max_bounds.width;
    if (!MakeXButton2(&AutoTransmitButton, x, y, 8 * w0, 50, 2, fore, back, m_window,
                      TransButton_event, 1)) {
        err_main();
        return -1;
    }
    // Each sub-button plus its 1-pixel borders takes 4 * w0 by 25, so two fill the lower half:
    // with w0 = 8, 30 + 2 = 32 of 64 pixels.
    const int sw = 4 * w0 - 2, sh = 23;
    if (!MakeXButton2(&AutoTransmitSub, 0, 25, sw, sh, 1, fore, back, AutoTransmitButton.window,
                      first, 1)) {
        err_main();
        return -1;
    }
    sub_face(AutoTransmitSub.window, sw, sh, "QV");
    if (!MakeXButton2(&AutoTransmitSub2, 4 * w0, 25, sw, sh, 1, fore, back,
                      AutoTransmitButton.window, second, 1)) {
        err_main();
        return -1;
    }
    sub_face(AutoTransmitSub2.window, sw, sh, "All");
    return 1;
}

void _TransButtonExpose(long flag) {
    Window w = Event.xany.window;
    XWindowAttributes a;
    if (!Get_window_atr(w, &a)) return;
    Clearwindow(w);
    const char* label = Trans_Menu[*reinterpret_cast<int*>(flag) ? 1 : 0];
    text_write_color3(w, gc, a.width / 2 - text_width(font0, label) / 2, 0, label, font0, fore);
}

void _TransButtonPress(long flag) {
    int* sw = reinterpret_cast<int*>(flag);
    *sw = *sw ? 0 : 1;
    // Zero width and height reach to the window's edges, and the final 1 requests an Expose event,
    // which redraws the label from the new flag.
    Clearwindowarea(Event.xany.window, 0, 0, 0, 0, 1);
}

void AllTransButton(long) { transm_main2(); }

void OpenMenuIcon(Window* out, Window parent, int x, int y) {
    Open_window1(out, parent, x, y, 40, 40, 2, fore, back, ExposureMask);
}
