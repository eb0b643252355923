// The character-number widgets of the Character Change commands (the screen editor's with the
// maximum 1023, the object editor's with 511): each steps a plain int of the caller's by the
// press's mouse button, draws it into the caller's field and repeats every 100 ms while the
// button is held; the steps themselves are char_change_step and range_step (screen_tools.hpp).
#pragma once

#include <X11/Xlib.h>

// The signed increment ("+0000"): the column under the press steps by 1000, 100, 10 or 1; the
// sign column reverses the sign. Magnitudes stay within 0..maximum.
void CharChangePress(XButtonEvent ev, int maximum, int* value);
// The range start and end (three hexadecimal digits): the digit under the press steps, wrapping
// at 0 and the maximum; the other end follows so that start <= end, redrawn in its field.
void CharChangePressH3_00(XButtonEvent ev, int maximum, int* start, int* end, Window end_field);
void CharChangePressH3_01(XButtonEvent ev, int maximum, int* end, int* start, Window start_field);
// The increment from two picks: the up button sets both picks to pick(arg), the down button the
// second; increment = second - first, the field repainted. A negative pick changes nothing more.
void AddNumberGet(int* first, int* second, int* increment, int (*pick)(XEvent*), XEvent* arg,
                  Window field, XButtonEvent ev);
