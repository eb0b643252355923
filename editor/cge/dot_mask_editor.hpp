// The dot-mask editor and the brush-size menu as plain code: picking a stored mask as the
// active one (flipped or inverted), painting the 8 x 8 working pattern by press and by drag,
// storing it as one of the user's masks, and the brush the menu chooses. No X here.
#pragma once

#include <cstdint>

extern uint8_t DotMaskMake[64];  // the editor's working pattern, one byte per grid cell
extern int DMRevertSW;           // 1: a picked mask is inverted
extern int DMHFlipSW;            // 1: a picked mask is mirrored left to right
extern int DMVFlipSW;            // 1: a picked mask is mirrored top to bottom
extern int DotMaskMakeDone;      // 1 while the editor is open
extern int DotSizeMenuINF[7][2]; // per brush-size button: {0, brush}

// DotMask from stored mask n (0-15) through the three switches.
void dot_mask_pick(int n);

// What a grid press or a drag over a cell does.
enum DotCellAction { kCellNothing, kCellSet, kCellToggle, kCellClear };
// By the pressed button (1-5) and the tablet switch.
DotCellAction dot_cell_press_action(int button, bool tablet);
// By the button bits held when the pointer enters a cell; buttons 1 and 2 together count only
// from the tablet.
DotCellAction dot_cell_enter_action(unsigned held, bool tablet);
// Applies an action to cell k; returns whether the cell may have changed.
bool dot_cell_apply(int k, DotCellAction a);

// Copies the working pattern into mask n (13-15); other numbers change nothing.
bool dot_mask_store(int n);

// The brush-size menu: the index of the button showing `brush`, or -1.
int dot_size_button_of(int brush);
