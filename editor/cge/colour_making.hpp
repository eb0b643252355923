// Colour making as plain code: the colour grid's geometry by bit mode, the mixing colour and
// its controls' arithmetic, and the grid operations (fill, block copy, tiled paste, flip) on a
// colour table. No X here: the window side (colour_making_view.cpp) reads the presses, draws
// the rubber bands and stores the tables into the colormap.
#pragma once

#include <cstdint>

#include "editor/cge/cge_state.hpp"

// The colour modes of the colour window.
constexpr int Col_get = 0, Col_put = 1, Col_mov = 2, Col_tone = 4, Col_flip = 5;
// Col_mov with a block held has no name of its own.
constexpr int kColMoveHeld = 3;
// Which colour window is shown.
constexpr int ColorDefault = 0, ColorSmall = 1;

// The grid of one bit mode: columns, rows, the row shift, and the visible part of the table.
struct ColourGrid {
    int columns, rows, shift, offset, count;
};

// A rectangle of grid cells as the selection gives it: start and end, not ordered.
struct CellArea {
    int c0, r0, c1, r1;
};

// The move block: colours row by row, `width` per row; only red, green and blue are pasted.
struct MoveColors {
    ModelColor colors[256];
    int width, height;
};

// The flip kinds.
enum ColourFlip { kFlipVertical, kFlipHorizontal, kFlipBoth };

extern int G_color_stack[3];  // red, green, blue last taken into the mixing colour
extern MoveColors mv_color;   // the move block

// The grid of a bit mode (others count as 8-bit) with the bank's half and quarter.
ColourGrid colour_grid(int bitmode, int half, int quarter);
// The grid of the current bank.
ColourGrid current_colour_grid();
// Table entry of cell (c, r).
inline int grid_entry(const ColourGrid& g, int c, int r) { return g.offset + (r << g.shift) + c; }
// Colour number (also the colormap cell) of cell (c, r).
inline int grid_number(const ColourGrid& g, int c, int r) { return (r << g.shift) + c; }
// Clamps a cell into the grid.
void clamp_cell(const ColourGrid& g, int* c, int* r);
// True when the cell lies inside the grid.
bool cell_inside(const ColourGrid& g, int c, int r);

// The colour table the editing modes change: the current bank's colour bank when it names one
// of the four tables, null while the direct-colour flag is set (that word is no table index).
ModelColor* current_colour_table();
// The table a get reads: the direct-colour table while the flag is set.
const ModelColor* current_pick_table();
// True when the cell number is one of the interface cells fore, back or mixc.
bool reserved_cell(int number);

// The mixing colour. Components 0-31; the word red + 32 green + 1024 blue.
void mixcolor_word_make();
// Replaces the word's bits of component k (0 red, 1 green, 2 blue); G_color_stack follows.
void mixcolor_word_update(int k);
// Splits the word (masked to 15 bits) into the components.
void mixcolor_word_split();
// The component k of the mixing colour and its setter (the value taken modulo 32).
int mix_component(int k);
void set_mix_component(int k, int value);
// Copies entry `entry` of a table into the mixing colour; G_color_stack follows.
void mixcolor_pick(const ModelColor* table, int entry);

// Label press: the new component for step +1/-1 (modulo 32); `last_cell` sets 0.
int label_value(int value, int step, bool last_cell);
// Gauge press at x: (x + 7) / 8 clamped to 0-31.
int gauge_value(int x);
// Digit press on digit k (0 the digit worth 0x1000 ... 3 worth 1) with step d: the word with
// carries and borrows, split into the components.
void digit_step(int k, int d);

// The operations on a colour table. The fill and the flip take the rectangle spanned by both
// cells inclusive.
void colour_put_area(ModelColor* table, const ColourGrid& g, CellArea a, bool skip_reserved);
void colour_move_copy(const ModelColor* table, const ColourGrid& g, CellArea a, MoveColors* mv);
// Tiles the block over `columns` x `rows` cells from cell (c, r); stops at the grid's edge.
void colour_move_paste(ModelColor* table, const ColourGrid& g, int c, int r, int columns, int rows,
                       const MoveColors& mv);
void colour_flip(ModelColor* table, const ColourGrid& g, CellArea a, ColourFlip kind);
// The flip kind of a press button (tablet: the option record's switch).
ColourFlip flip_kind(unsigned button, bool tablet);

// The press on a signed value -31..31 (tone and gradation steps): button 1 adds, 2 subtracts,
// 3 sets 0; with the tablet 1 and 3 set 0, 2 adds, 4 subtracts. True when it changed.
bool signed_step_press(int* value, unsigned button, bool tablet);
// Three characters of such a value: the sign, the tens digit or a blank, the units digit.
void signed_text(int value, char out[4]);

// The paste drag's box from the anchor (x1, y1) and the corner (x2, y2), in pixels.
struct PixelBox {
    int left, top, right, bottom;
};
PixelBox colour_move_box(int x1, int y1, int x2, int y2, int block_width, int block_height);
