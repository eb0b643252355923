// The character-number widgets: the signed increment field, the two linked hexadecimal range
// fields and the increment set from two picked characters, each stepping the caller's value
// while the button is held.
#include "editor/scr/char_widgets.hpp"

#include "editor/scr/screen_tools.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

namespace {

// A press becomes a direction through scr_button_step, and a zero direction ends the handler
// before anything changes. The two stepping handlers then write the caller's value and draw it at
// least once, repeating while NowMouseAnyButtonPress reports a held button. The final repaint
// hands the field back to its ordinary redraw.
int tablet() { return optparam.tablet != 0; }
void repaint(Window w) { Clearwindowarea(w, 0, 0, 0, 0, 1); }
int width_of(Window w)
{
    XWindowAttributes a{};
    Get_window_atr(w, &a);
    return a.width;
}

}  // namespace

void CharChangePress(XButtonEvent ev, int maximum, int* value)
{
    int dir = scr_button_step(ev.button, tablet());
    if (!dir) return;
    // The column is taken from the press alone, so moving the pointer while holding does not
    // change the step.
    int amount = char_change_column(ev.x, font0->max_bounds.width);
    do {
        *value = char_change_step(*value, amount, dir, maximum);
        NumberWC00(ev.window, *value, gc, font0);
        flush();
    } while (NowMouseAnyButtonPress(ev.window, tablet() ? 0 : 150000));
    repaint(ev.window);
}

namespace {

void range_press(XButtonEvent ev, int maximum, int* value, int* other, Window other_field, int is_end)
{
    int dir = scr_button_step(ev.button, tablet());
    if (!dir) return;
    int step = range_digit_step(ev.x, width_of(ev.window), font0->max_bounds.width) * dir;
    do {
        // The other field is redrawn only when range_step reports that it had to move the other
        // end.
        if (range_step(value, other, step, maximum, is_end)) NumberWriteHEX3(other_field, *other, gc, font0);
        NumberWriteHEX3(ev.window, *value, gc, font0);
        flush();
    } while (NowMouseAnyButtonPress(ev.window, tablet() ? 0 : 150000));
    repaint(other_field);
    repaint(ev.window);
}

}  // namespace

void CharChangePressH3_00(XButtonEvent ev, int maximum, int* start, int* end, Window end_field)
{
    range_press(ev, maximum, start, end, end_field, 0);
}

void CharChangePressH3_01(XButtonEvent ev, int maximum, int* end, int* start, Window start_field)
{
    range_press(ev, maximum, end, start, start_field, 1);
}

void AddNumberGet(int* first, int* second, int* increment, int (*pick)(XEvent*), XEvent* arg,
                  Window field, XButtonEvent ev)
{
    int dir = scr_button_step(ev.button, tablet());
    if (!dir) return;
    int s = pick(arg);
    if (s < 0) return;
    *second = s;
    // The second number is stored before the first is asked for, so a negative value here leaves
    // the increment as it was. If both picks give 32 the increment is 0; a later 36 in the other
    // direction makes it 4.
    if (dir > 0) {
        int f = pick(arg);
        if (f < 0) return;
        *first = f;
    }
    *increment = *second - *first;
    repaint(field);
}

