// Window services of the dialogs and of the screen and map editors: which of a dialog's windows
// an event belongs to, dragging a dialog by its title, and the outline, step and snapping
// functions of the sub-window move and resize drags. Outlines are drawn on the main window
// with the XOR GC rgc, so drawing one twice erases it.
#pragma once

#include <X11/Xlib.h>

// Index of the first of the n ids equal to `window`, or -1 (also for n <= 0).
int get_window(const Window* ids, int n, Window window);
// 0 when `window` is one of the n ids, else -1.
int get_basewindow(const Window* ids, int n, Window window);

// Drags a dialog window by its title until the button is released, then moves it there.
void swin_move(Window window, void (*expose)(XEvent));

// The outline of a screen or map sub-window of width x height at (x, y).
void write_swin_rbox_BS(int x, int y, int width, int height);
// One step of a sub-window move by the pointer's movement since the last step.
void swin_move_pos_BS(int* x, int* y, int* pointer_x, int* pointer_y);
// One step of a sub-window resize; returns the width change.
int swin_rr_rsize(int* pointer_x, int* pointer_y, int* width, int* height, int min_width,
                  int min_height, int max_width, int max_height);
// The size change of a finished resize, each snapped to a multiple of `unit`.
void swin_rr_revition(int* dw, int* dh, int width, int height, int start_width, int start_height,
                      int unit);

// Plain parts of the steps above, given the new pointer position.
// Keeps a dragged window's title corner (bw x bh) on the 1260 x 985 main window.
void keep_title_on_main(int* x, int* y, int bw, int bh);
int resize_step(int nx, int ny, int* pointer_x, int* pointer_y, int* width, int* height,
                int min_width, int min_height, int max_width, int max_height);
