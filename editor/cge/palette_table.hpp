// The palette table: 32 remembered sets of drawing colours (the palette-table rows of colour
// bank 0), shown eight to a page; the boxes drawn for an entry, entry selection, page steps and
// the palette-number drag. No X here: the window side (palette_table_view.hpp) draws the boxes
// into the table pixmap and repaints the windows.
#pragma once

#include <cstdint>

#include "editor/cge/cge_state.hpp"

// The three box values of entry e (0-31) for a bit mode: every box in word 0's palette.
void pallette_box_values(int e, int bitmode, int out[3]);
// The column 0-7 under a press at x of an eight-entry row (20 pixels a column).
int pallette_column(int x);
// Selects column c of the shown page: plt_pnt_pos and pl_number.
void pallette_select(int column);
// One page up (+1) or down (-1): false at the end of the table; the column stays, pl_number
// follows.
bool pallette_page_step(int step);
// The page label: one digit of (plt_pix_pos >> 3) & 15.
void pallette_page_text(char out[2]);
// Press on the palette-number row at column c with a press step (0: a button that does not
// step): records the column and the entry's palette; a step changes the entry's words 0-2.
// Returns true when the entry changed. Nothing in 8-bit mode.
bool pallette_attr_press(int column, int step, int bitmode);
// Release at column c: the entries from the press column to c get the dragged palette. Returns
// false in 8-bit mode, where nothing changes.
bool pallette_attr_release(int column, int bitmode);
