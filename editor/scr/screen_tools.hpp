// The cell algorithms of the screen editor's nine tools, the undo copy, the From Map import,
// the view origins and the button rules. They change the current bank's cells and render what
// changed into the edit-area bytes (`scr_image`); the window side only picks boxes and puts
// the bytes on the screen. Plain code, no X.
#pragma once

#include "editor/scr/scr_state.hpp"

// A box of cells: its first view cell, first absolute cell, and size (both ends included).
struct ScrBox {
    int vc, vr;    // view column and row
    int col, row;  // absolute column and row
    int width, height;
};

// ---- view origins ----------------------------------------------------------------------------

// Lowers each origin of the current bank to the largest of its cell size and zoom.
void scr_clip_origin();
// The origin + step, within 0 and the largest origin; 1 when it changed.
int scr_origin_step_x(int step);
int scr_origin_step_y(int step);
// The y origin after Up (0) or Down (1) of the position window.
int scr_pos_updown(int y, int k, int down);
// The screen quadrant (0-3) of the current origins, and the origins of quadrant q.
int scr_quadrant();
void scr_set_quadrant(int q);
// The first-column and row of the 130 x 130 position field's pointer position p.
inline int scr_pos_cell(int p) {
    int c = p >= 1 ? (p - 1) >> 1 : 0;
    return c > 63 ? 63 : c;
}
// The character and sub-screen windows' origins clamped to what a client of W x H shows.
void scr_clamp_chr_origin(ScrElement& e, int W, int H);
void scr_clamp_sub_origin(ScrElement& e, int charsize, int W, int H);

// ---- button rules ----------------------------------------------------------------------------

// +1, -1 or 0 for a mouse button without (tablet 0) or with the tablet option.
int scr_button_step(unsigned button, int tablet);
// The palette, flip bit and priority a box tool writes for a button; -1 when the button does
// nothing.
int scr_attr_for_button(unsigned button, int tablet, int atr);
int scr_flip_for_button(unsigned button, int tablet);
int scr_priority_for_button(unsigned button, int tablet);
// The Move step a button chooses when `ready` is not 1: 2 paste, 1 select anew, 0 nothing.
int scr_move_step_for_button(unsigned button, int tablet, int ready);

// ---- tools -----------------------------------------------------------------------------------

// The tool initialisers: 1 when the tool is accepted, -1 refused (Attribute in 8-bit banks).
extern int (*const scr_menu_initial[9])();

// Puts the picked block at absolute (col, row), shown at view (vc, vr), within the column and
// row limits of the view; renders the cells it writes into `img`.
void scr_put_block(uint8_t* img, int vc, int vr, int col, int row, int climit, int rlimit);
// Put at a press in view cell (c, r); 0 when written, -1 when outside the screen.
int scr_put_at(uint8_t* img, int c, int r);
// Full Put: the box tiled with the picked block from its top-left corner.
void scr_full_put(uint8_t* img, const ScrBox& box);
// Clear Put: the box filled with empty cells of the bank's clear character.
void scr_clear_put(uint8_t* img, const ScrBox& box);
// Move: copies the box's cells into `smove`.
void scr_move_take(const ScrBox& box);
// Move: pastes `smove` over W x H cells from view cell (vc, vr), the block repeating.
void scr_move_put(uint8_t* img, int vc, int vr, int W, int H);
// The box tools.
void scr_attribute_box(uint8_t* img, const ScrBox& box, int palette);
void scr_flip_box(uint8_t* img, const ScrBox& box, int bit);
void scr_priority_box(const ScrBox& box, int priority);
void scr_charchange_box(uint8_t* img, const ScrBox& box);
// Character Change over every cell of the bank (the ALL button).
void scr_charchange_all();
// The new character number of n under the Character Change range and increment.
int scr_changed_char(int n);

// ---- rubber bands --------------------------------------------------------------------------

// One side of the box band from start cell `start` to pointer position p (cells of px pixels).
void scr_box_span(int start, int p, int px, int* lo, int* hi);
// One side of the Move paste band: the pressed cell `start`, a block `n` cells long, pointer p.
void scr_paste_span(int start, int p, int n, int px, int* lo, int* hi);
// One side of the character window's pick band from the anchor pixel to pointer p, characters
// of c pixels, whole cells of `side` characters.
void scr_pick_span(int anchor, int p, int c, int side, int* lo, int* hi);
// The picked block of a band (corners in pixels) over a view from (ox, oy); 0, or -1 when a
// column falls outside 0-15 or a row outside 0-63 (the block is then left as it was).
int scr_pick_result(int x0, int y0, int x1, int y1, int c, int side, int ox, int oy,
                    ScrPickBlock* block);

// ---- Point readout ---------------------------------------------------------------------------

// The texts of the Point readout, line by line (8 lines; an empty text draws nothing) with how
// each is centred: its own width (0) or the width of "X", "XX" or "XXXX" (1, 2, 4).
struct ScrReadoutLine {
    char text[8];
    int centre_as;
};
void scr_cell_readout_lines(const ScreenCell& cell, int bitmode, ScrReadoutLine out[8]);

// ---- leaving the mode ------------------------------------------------------------------------

// The character editor takes the current screen bank's character bank and its colour bank, half
// and quarter.
void scr_hand_over_to_cge();

// ---- undo ------------------------------------------------------------------------------------

// Takes the undo copy of the current bank; recovsw 1, TransmitSW 1.
void scr_backup_bank();
// Swaps the current bank with the undo copy, value by value; TransmitSW 1.
void scr_swap_undo();

// ---- From Map --------------------------------------------------------------------------------

// Rewrites the current bank from map `from_bank`: its panel bank's settings and, block by
// block, the panels its cells name. Out-of-sheet panel cells read as empty cells.
void scr_map_import_cells();

// ---- character-number widgets ----------------------------------------------------------------

// The column amount (1000, 100, 10, 1; 0 the sign column) of a press at x, w the widest digit.
int char_change_column(int x, int w);
// One step of the signed increment: magnitude + step within 0..maximum, keeping the sign, or
// the sign reversed in the sign column (amount 0).
int char_change_step(int value, int amount, int dir, int maximum);
// The hexadecimal digit step of a range field press at x in a field of width fw, w the widest.
int range_digit_step(int x, int fw, int w);
// One step of the range start (is_end 0) or end (1), wrapping at 0 and the maximum, pulling
// the other end along; returns 1 when the other end moved.
int range_step(int* value, int* other, int step, int maximum, int is_end);
