// Dot zoom: the visible part of a bank image enlarged into the canvas image, each dot a square
// block with a one-pixel grid drawn by one of eight dot painters.
#pragma once

#include <cstdint>

// A painter fills the n x n block at `p` (rows `stride` bytes apart) for the value v.
using DotPainter = void (*)(uint8_t* p, int v, int n, int stride);

void dot_plain(uint8_t* p, int v, int n, int stride);
void dot_edge_r(uint8_t* p, int v, int n, int stride);
void dot_edge_b(uint8_t* p, int v, int n, int stride);
void dot_edge_rb(uint8_t* p, int v, int n, int stride);
void dot_grid(uint8_t* p, int v, int n, int stride);
void dot_grid_r(uint8_t* p, int v, int n, int stride);
void dot_grid_b(uint8_t* p, int v, int n, int stride);
void dot_grid_rb(uint8_t* p, int v, int n, int stride);

// The two painter tables, indexed by 8 x (row in the character) + (column in the character):
// A draws only character borders (small dots), B a grid around every dot (large dots).
extern const DotPainter dot_painters_a[64];
extern const DotPainter dot_painters_b[64];

// Dot size of a canvas zoom 0-2 (4, 8, 16) and the table of that zoom.
int canvas_dot_size(int zoom);
const DotPainter* canvas_painters(int zoom);

// Renders the visible part of a 256 x 256 bank image into a 1024 x 768 canvas image for a bit
// mode, a zoom 0-2 and a view origin in characters (limited to keep the view inside the image).
void dot_zoom_view(const uint8_t* image, uint8_t* out, int bitmode, int zoom, int origin_x,
                   int origin_y);
// The same, painter by painter, as the tests' reference for the fast path above.
void dot_zoom_view_painters(const uint8_t* image, uint8_t* out, int bitmode, int zoom,
                            int origin_x, int origin_y);
// The canvas of the current bank: its bit mode and origin, the current zoom.
void dot_zoom(const uint8_t* image, uint8_t* work_image);
