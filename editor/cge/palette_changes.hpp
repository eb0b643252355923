// Changes of the current drawing colours and of the selected palette-table entry, as plain
// code: a colour grid pick into one button's slot, the palette number of the entry, the step of
// one current colour and of the palette of all three. The window side repaints afterwards.
#pragma once

#include "editor/cge/cge_state.hpp"

// Cell (c, r) of a colour grid into slot d (0-2) of entry pl_number; now_colours 0-2 follow the
// entry. In 2- and 4-bit banks the row is the palette of all three colours.
void pick_into_slot(int bitmode, int c, int r, int d);
// The palette (y / row_height) & 7 for words 0-2 of entry pl_number; now_colours follow.
// False (nothing changed) in 8-bit banks.
bool entry_palette_number(int bitmode, int y, int row_height);
// The step of a swatch press: +1/-1 by get_ud's rule, by 16 in the left half of an 8-bit
// swatch; 0 for a button that does not step.
int colour_step_of(int bitmode, int ud, int x, int width);
// now_colours word k (0-2) stepped by s within button 1's palette.
void colour_step(int bitmode, int k, int s);
// The palette of now_colours 0-2 stepped by ud (+1/-1); false in 8-bit banks or for ud 0.
bool palette_step(int bitmode, int ud);
