// The bit tool's colour-number exchange and replace as plain code: the rule of one dot and
// its application over a rectangle. No X here.
#pragma once

#include <cstdint>

#include "editor/cge/brush.hpp"
#include "editor/cge/tool_dots.hpp"

// The new byte of dot b in a character whose top-left dot is t under operation `mode`
// (bchgmod: 0 exchange, 1 bitno0 -> bitno1, 2 bitno1 -> bitno0), or -1 when it stays.
int bit_rule(int b, int t, int mode, int bitmode);
// Applies the rule of bchgmod at one dot and repaints it; returns whether it changed.
bool bit_dot(uint8_t* image, uint8_t* work, const CanvasGeometry& g, int x, int y);
// Applies it over the rectangle, rows from the top, columns from the left.
void bit_area(uint8_t* image, uint8_t* work, const CanvasGeometry& g, DotRect r);
