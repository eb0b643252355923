// The auto-transmit toggle ("Manual"/"Auto") with its "QV" and "All" sub-buttons, the transmit-
// all handler, and the square windows of the tool-icon columns.
#pragma once

#include <X11/Xlib.h>

#include "editor/shell/xlayer/xlayer_state.hpp"

extern const char* const Trans_Menu[2];  // the toggle's labels by AutoTransmitSW
extern XButton AutoTransmitButton;       // the toggle
extern XButton AutoTransmitSub;          // "QV"
extern XButton AutoTransmitSub2;         // "All"
extern const EventEntry TransButton_event[3];

// Opens the toggle at (x, y) on the main window with the sub-buttons' event lists; 1, or -1
// after the out-of-memory dialog when a button cannot be registered.
int AutoTransmitButtonOpen(int x, int y, const EventEntry* first, const EventEntry* second);
// The toggle's Expose and ButtonPress handlers; the argument is the address of the flag.
void _TransButtonExpose(long flag);
void _TransButtonPress(long flag);
// Sends every marked entry of the selected program's transfer lists.
void AllTransButton(long ignored);
// An unmapped 40 x 40 icon window at (x, y) in `parent`.
void OpenMenuIcon(Window* out, Window parent, int x, int y);
