// The attribute and point tools' model: the palette bits a press chooses, their writing over a
// rectangle of characters, and the point readout's value and texts. No X here.
#pragma once

#include <cstdint>

#include "editor/cge/brush.hpp"
#include "editor/cge/tool_dots.hpp"

// The palette bits chosen by `button` from now_colours word 0 (2-bit and 4-bit modes).
int attribute_palette(int button, bool tablet, int word0, int bitmode);
// Gives every character whose origin lies in the rectangle the palette bits; returns the canvas
// rectangle of those characters.
CanvasRect attribute_cells(uint8_t* image, uint8_t* work, const CanvasGeometry& g, DotRect r,
                           int palette);

// The readout of a dot: the three texts of the palette, separator and colour boxes.
struct PointTexts {
    char palette[2], separator[3], colour[2];
};
// The value shown for dot (x, y): its colour number in its character's palette (8-bit: the
// byte).
int point_value(const uint8_t* image, int x, int y, int bitmode);
PointTexts point_texts(int value, int bitmode);
