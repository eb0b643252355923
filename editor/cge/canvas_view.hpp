// Canvas view arithmetic: the origin limits of each zoom, the per-zoom origin memory, the zoom
// step and the steps of the position window and the two scroll bars. No X here.
#pragma once

#include "editor/shell/shell_state.hpp"

// Largest view origin, in characters, that keeps the view inside the bank image at a zoom.
int view_max_x(int zoom);
int view_max_y(int zoom);
// Pixels per character on the canvas at a zoom (32, 64, 128).
int canvas_char_pixels(int zoom);
// Keeps a bank's view origin inside 0..maximum of the zoom on both sides.
void clamp_view_origin(BankRecord& r, int zoom);
// A zoom step: stores the origin at the old zoom, steps the zoom cyclically by `step` (+1 or
// -1), loads and clamps the origin of the new zoom. Returns the new zoom; a step of 0 changes
// nothing.
int zoom_step(BankRecord& r, int zoom, int step);
// The origin after a drag in the position window (4 pixels per character) from press p0 to
// pointer p1, starting at origin o, limited to 0..max.
int position_drag_origin(int o, int p0, int p1, int max);
// The origin after a scroll-bar press at p and release at q (pixels), P pixels per character:
// the view moves against the drag in whole characters; without movement by `step` (+1/-1).
int scroll_bar_origin(int o, int p, int q, int P, int step, int max);
// Sets one coordinate of every ZoomStack entry (0 x, 1 y), as the drags do.
void zoom_stack_set_all(int coordinate, int value);
