// The colour panels' and colour windows' rules as plain code: the full-width value texts,
// swatch places, PUT and fix over a rectangle of swatches, removal from the fixed-colour
// list and the continuous-import box from a drag in the image window.
#pragma once

#include <string>

// A byte as two full-width hexadecimal digits ("００" .. "ＦＦ"), EUC-JP.
std::string color_numtxt(int value);
// Swatches covered by a dragged rectangle of w x h pixels, per axis: (size + 10) div 21.
int swatch_span(int size);
// Swatch index under a press at (x, y) of a view scrolled by (ox, oy), and its corner in the view.
int swatch_index(int x, int y, int ox, int oy);
void swatch_corner(int x, int y, int ox, int oy, int* sx, int* sy);
// Every palette entry of the rectangle (cols x rows from swatch i) takes the COLOR CONTROL
// colour; the image is rebuilt from the colour numbers and analysed again.
void swatches_put(int i, int cols, int rows);
// Palette entries of the rectangle not yet fixed are appended, row by row (at most 256).
void swatches_fix(int i, int cols, int rows);
// List entries of the rectangle are removed, last row and last column first.
void fix_swatches_remove(int i, int cols, int rows);
// The continuous-import box from a drag in the doubled image: corner (bx, by) (multiples of
// 16) and the dragged size, rounded up to multiples of 16.
void import_box_from_drag(int bx, int by, int w, int h);
