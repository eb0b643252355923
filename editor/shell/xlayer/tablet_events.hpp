// The tablet as a mouse: each report warps the pointer and becomes synthetic presses, motions
// and releases on the deepest window under the pen.
#pragma once

#include <X11/Xlib.h>

// The tablet code's button number in synthetic button events ('J' 1, 'F' 2, 'b' 3, 'R' 4), 0 for
// codes without one.
int tablet_button_of(int code);
// The held-button mask of a tablet code for tablet-aware pointer queries ('B' 0, 'F' 0x100,
// 'J' 0x200, 'R' 0x300, 'b' 0x400); returns 0 and leaves `mask` for any other code.
int tablet_mask_of(int code, unsigned* mask);

// Synthetic ButtonPress or ButtonRelease (type 4 or 5) of the code's button; codes without a
// button number send nothing.
void SendEventB(Window w, int type, int code, int x, int y);
// Synthetic MotionNotify (type 6); the code is not used.
void SendEventM(Window w, int type, int code, int x, int y);
// The deepest window under the pointer and the pointer's position relative to it.
Window deepest_window_at_pointer(int* x, int* y);

// One tablet report for a mode loop's turn: returns 1 when it sent a synthetic event.
int get_tabdat2();
// Polls the tablet until an event is queued (returns at once with the tablet off or an event
// already there); the blocking fetch calls it before it waits.
void tablet_poll_events();
// For the non-blocking fetch when nothing is queued: one tablet report, then the number of events
// really queued (a synthetic event sent to another client's window or the root never comes back
// and is not counted).
int tablet_queued_events();
