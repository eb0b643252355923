// The Sub CG window's model: its rendering of a bank image into the 512 x 512 view, the bank
// and zoom steps with the remembered scroll per zoom, the scroll drag's value, and the get and
// put of whole characters through the move buffer shared with the canvas's move tools. No X.
#pragma once

#include <cstdint>

#include "editor/cge/tool_dots.hpp"

constexpr int kSubCGSide = 512;  // the view is 512 x 512 pixels

extern int SubCGZoomStack[4][2];  // the {h, v} last used at each zoom

// Renders the view of `image` at WorkSubCG's zoom, h and v into `out` (512 x 512, rows 512
// apart), with the masks of `bitmode` (the canvas bank's).
void subcg_render(const uint8_t* image, uint8_t* out, int bitmode);
// Bank step: bank + step, wrapping in 0-3.
void subcg_bank_step(int step);
// Zoom step: keeps h and v for the old zoom, takes the new zoom's, limited to its maximum.
void subcg_zoom_step(int step);
// The scroll drag: the first column (or row) for a pointer at `pos` after a press at `press`.
int subcg_scroll_value(int first, int press, int pos, int max);
// Sets h (or v) after a scroll, in WorkSubCG and every zoom's stack entry.
void subcg_set_h(int h);
void subcg_set_v(int v);

// The character (column, row) of the view under a view pixel, clamped to the visible ones.
int subcg_cell(int pixel);

// The bank-image dots of the characters between view cells (c0, r0) and (c1, r1).
DotRect subcg_cells_dots(int c0, int r0, int c1, int r1);
// The put's target in view dots for the press cell and the pointer's cell: at least the
// move buffer's size.
DotRect subcg_put_target(int pc, int pr, int qc, int qr);
// Pastes the move buffer, tiled, into `image` at the view-dot rectangle `t` (cut at the view's
// edge), by atr_sw and transp_sw with the masks of `bitmode`.
void subcg_paste(uint8_t* image, DotRect t, int bitmode);
// The sorted put's pair targets: the cells of the view-dot rectangle, rows from the top.
void subcg_sort_targets(DotRect t);
