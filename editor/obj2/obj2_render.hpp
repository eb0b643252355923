// The picture of one OBJ2 object view, painted into a byte buffer of colour cells: background,
// dashed character grid, the parts back to front (index 0 last, on top) with their characters,
// palettes and flips, the optional dashed part frames, the origin axes and, in the rotation
// mode, the rotation-centre cross. The window side puts the buffer into the view in one
// request. No X header.
#pragma once

#include <cstdint>

#include "editor/obj2/obj2_model.hpp"

struct Obj2Canvas {
    uint8_t* pix;   // rows of `stride` bytes
    int width, height, stride;
    uint8_t fore, back;  // interface cells of lines and background
};

// The colour number (0-15) of pixel (row, column) of character row i, column j of a part with
// its flips applied; n is the part's edge in characters.
int obj2_part_colour(const Obj2Part& p, int n, int i, int j, int row, int column);

// Draws one part with its box at (x, y) in the canvas, dots of dw by dh pixels; `real` 0 opaque
// (colour 0 included), 1 colour 0 left out.
void obj2_draw_part(Obj2Canvas& c, const Obj2Part& p, int n, int x, int y, int dw, int dh,
                    int real);

// Paints the whole view. `rota` draws the rotation-centre cross.
void obj2_render_view(Obj2Canvas& c, const Obj2View& v, const Obj2Object& o,
                      const Obj2BankRecord& r, int rota);
