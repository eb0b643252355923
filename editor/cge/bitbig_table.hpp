// The bit-big table BitPara as plain code: the rows the bit mode uses, the drags on its
// number and direction columns, the copy and paste of right numbers through bbmp, and the
// rule that recolours one dot through the table. No X here.
#pragma once

#include <cstdint>

// Rows of the table the bit mode uses: 4 in 2-bit mode, 16 otherwise.
int bitbig_rows(int bitmode);

// The columns of a row.
enum BitBigColumn { kBitBigNone = 0, kBitBigLeft = 1, kBitBigRight = 2, kBitBigMode = 3 };

// The drag record: the column pressed, the row and the value to apply.
struct BitBigDrag {
    int kind, row, value;
};
extern BitBigDrag bitbig_drag;

// A press on a field of row `row`: `step` is +1, -1 or 0 (a button that does not step); `left
// half` tells whether the press lay in the left half of a right number. Sets the drag record.
void bitbig_number01_press(int row, int step, int bitmode);
void bitbig_number02_press(int row, int step, bool left_half, int bitmode);
void bitbig_mode_press(int row, int step);
// The release on row `row` of that column: applies the drag to every row between the pressed
// one and this one. `changed` gets a bit per row whose fields changed (number or direction);
// returns whether anything was applied.
bool bitbig_number01_release(int row, int bitmode, unsigned* changed);
bool bitbig_number02_release(int row, int bitmode, unsigned* changed);
bool bitbig_mode_release(int row, unsigned* changed);

// The copy buffer bbmp: [0] full flag, [1] count, [2..17] right numbers.
// Takes the right numbers of rows from `row_a` to `row_b` (either order).
void bitbig_copy_take(int row_a, int row_b);
// Pastes the buffer from row `row` on, stopping at the last row of the bit mode; returns the
// bits of the rows written.
unsigned bitbig_paste(int row, int bitmode);

// The new byte of dot b in a character whose top-left dot is t through the first table row
// that matches, or -1 when no row does.
int bitbig_rule(int b, int t, int bitmode);
// Whether some row used by the bit mode is switched on.
bool bitbig_any_active(int bitmode);
