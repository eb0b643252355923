// The message window of a sub-menu dialog as one piece: built and mapped, its current lines kept
// so that an exposure of the text area draws them again, the YES/NO wait, and its parts' repaint.
#pragma once

#include <X11/Xlib.h>

#include <functional>

#include "editor/shell/soft_keyboard.hpp"

// One dialog's message window: kind 0 YES/NO, kind 1 one confirm button.
struct MessageWindow {
    Window ids[kMassageParts] = {};
    Window frame = 0;
    int kind = 0;
    std::function<void(Window)> text;  // draws the current lines into the text area
};

// Builds and maps the window (closing one still open first).
void msgwin_open(MessageWindow& m, int kind);
void msgwin_close(MessageWindow& m);
// Draws the message's lines with `text` (one of the print_msg writers) and keeps it, so that an
// exposure of the text area draws them again.
void msgwin_write(MessageWindow& m, std::function<void(Window)> text);
// Waits for YES (true) or NO; for kind 1 the confirm button.
bool msgwin_wait(MessageWindow& m, void (*expose)(XEvent), void (*redraw)());
// Repaints part `part` (text area, YES or NO) for an Expose.
void msgwin_draw(const MessageWindow& m, int part, XWindowAttributes a, Window w);
