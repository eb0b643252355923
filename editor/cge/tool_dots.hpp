// Shared dot helpers of the block and move tools: the canvas value of a dot, the repaint of a
// dot or a rectangle of characters into the canvas image, and the canvas rectangle of a block.
// No X here.
#pragma once

#include <cstdint>

#include "editor/cge/brush.hpp"

// An inclusive rectangle of bank-image dots.
struct DotRect {
    int left, top, right, bottom;
};

// The value the canvas shows for dot (x, y): its colour number in the palette of its
// character's top-left dot.
int shown_value(const uint8_t* image, int x, int y, int bitmode);
// Palette bits of the top-left dot of the character holding (x, y).
int cell_palette(const uint8_t* image, int x, int y, int bitmode);
// Repaints dot (x, y) into the canvas image when it is visible in g.
void show_dot(const uint8_t* image, uint8_t* work, const CanvasGeometry& g, int x, int y);
// Repaints every visible dot of the characters the rectangle touches and returns their canvas
// rectangle, clipped to the canvas (width 0 when nothing is visible).
CanvasRect show_cells(const uint8_t* image, uint8_t* work, const CanvasGeometry& g, DotRect r);
// The canvas rectangle of the visible part of a dot rectangle.
CanvasRect dots_rect(const CanvasGeometry& g, DotRect r);
// A rectangle with its corners put in order.
DotRect ordered(int x0, int y0, int x1, int y1);
// Widened to whole characters: left and top down to a multiple of 8, right and bottom to 8n + 7.
DotRect whole_cells(DotRect r);
// The bit mode of the current bank.
int current_bank_bitmode();
