// The value steps of the character editor's bank and option controls: bit mode, colour bank,
// BG/OBJ half, quarter, character bank, the bit tool's numbers and mode, transparency, the size
// factors and the nuki switch. No X here: the window side passes the step of the press (+1, -1,
// or 0 for a button that does not step, from get_ud) or the button itself where a control
// gives buttons meanings of their own, and repaints what changed.
#pragma once

#include "editor/shell/shell_state.hpp"

// The 30 size factors 0.1 ... 3.0.
extern const double sizemag[30];

// The step of a two-digit hexadecimal field: 16 when the bank is in 8-bit mode and the press is
// in the field's left half (x at most half the width), else 1; times the direction.
int half_rule_step(int step, int bitmode, int x, int width);

// Each returns true when the value changed (false: the press does nothing, no repaint).
bool bitmode_step(BankRecord& r, int step);
// The colour bank by the pressed button: with the mouse button 1 up, 2 down and 3 (also the
// tablet's 3) toggling direct colour in 8-bit mode; with the tablet 1 and 2 up, 4 down.
bool colorbank_step(BankRecord& r, int button, bool tablet);
bool half_toggle(BankRecord& r);
bool quarter_step(BankRecord& r, int step);
bool charbank_step(int* bank, int step);

// bitno0/bitno1 of the bit tool: stepped by the half rule, masked by the bit mode's colours.
int bitno_step_value(int number, int step, int bitmode, int x, int width);
int bchgmod_step_value(int mode, int step);
// transp_sw -1 (off) and 0 (on) alternate; transp is masked with the colour mask.
void transp_switch_value(int* sw, int* number, int bitmode);
// Off: a stepping press only switches transparency on; on: the number steps by the half rule.
bool transp_step_value(int* sw, int* number, int step, int bitmode, int x, int width);
// A size factor index 0-29 stepped by 10 in the field's left half, else by 1, wrapping; the
// factor follows the index.
bool size_factor_step_value(int* index, double* factor, int step, int x, int width);
