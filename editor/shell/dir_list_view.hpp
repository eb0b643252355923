// The directory list on screen: the entries two to a row, the scroll-bar thumb and its drag.
#pragma once

#include <X11/Xlib.h>

#include "editor/shell/dir_list.hpp"

// Draws the visible part of the list into the list area (not cleared first); `mark` follows
// each file name.
void dirwin_drw(XWindowAttributes attr, Window w, DirList list, const char* mark);
// Draws the thumb into the scroll bar (not cleared first).
void scrolb_drw(XWindowAttributes attr, Window w, int count, int top);
// Drags the thumb from a press at `press_y` in the bar until the release; `expose` repaints the
// dialog meanwhile, `list_redraw(text)` redraws the list once at the end when the top line moved.
void dir_scroll(int press_y, Window bar, DirList* list, const char* text,
                void (*expose)(XEvent), void (*list_redraw)(const char*));
// Steps the list one line up or down every other 85 ms while the arrow stays held, redrawing
// the list (with `text`) and the bar after each step; returns at the release or at either end.
void dir_step(DirList* list, bool up, const char* text, void (*list_redraw)(const char*),
              void (*bar_redraw)());
