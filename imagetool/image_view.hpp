// What the image window shows, as plain data: the 512x512 cell buffer of the working image
// (2x2 screen pixels a pixel, the character grid over it) and the colour cells it uses.
#pragma once

#include <cstdint>

constexpr int kViewSide = 512;

extern uint8_t print_image_buf[kViewSide * kViewSide];  // one cell number per screen pixel

// 16-bit red, green and blue of the 256 colour cells the image tool sets.
using CellColours = uint16_t[256][3];

// Cells 2-13: the grey ramp, 0xA7A7 at cell 2 up to 0xFFFF at cell 13.
void set_color(CellColours cells);
// Fills print_image_buf from the colour numbers: cell (number + 16) mod 256, grid lines in
// the background cell on columns and rows 16, 32, ..., 496.
void print_image_fill();
// Cells 16-255: black, then colours 0 .. min(count, 240) - 1 of the list.
void colour_cells(CellColours cells, const uint8_t (*colours)[3], int count);
// The same with the working palette.
void print_image_cells(CellColours cells);
