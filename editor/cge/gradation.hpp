// The gradation ramp as plain code: 63 brightness rows of up to 16 positions between a left
// and a right end colour, the controls' steps and the pick of ramp colours into the mixing
// colour or the move block. The window side (gradation_view.cpp) shows the shown row in
// colormap cells 224 onwards of its own colormap.
#pragma once

#include "editor/cge/cge_state.hpp"

constexpr int kGradationRows = 63;
constexpr int kGradationBase = 31;  // the row of the end colours as they are

extern ColorEntry G_color[kGradationRows][16];     // the rows; red, green, blue used
extern int G_step_now[kGradationRows];             // distinct colours of each row
extern int shading;                                // the row shown and used, 0-62
extern int L_red, L_green, L_blue;                 // per-row step of the left end
extern int R_red, R_green, R_blue;                 // and of the right end
extern int PressPoint, MotionPoint, ReleasePoint;  // ramp positions of a range pick
extern int* grsuu_adrs1;                           // the move block's width or height
extern int* grsuu_adrs2;                           // and the other one

// The state a new gradation window starts from: white to black, row 31, steps 1.
void gradation_reset();
// Recomputes all rows from the base row's two ends and the six steps.
void gradation_compute();
// The position under x in the bar, clamped to the shown row's distinct colours.
int gradation_position(int x);
// Position p of the shown row into the mixing colour.
void G_Color_Get(int p);
// Positions lo..hi of the shown row into the move block, as a row or a column.
void gradation_pick_range(int from, int to);
// Base-row end colours from G_color_stack: left (0) or right (G_step - 1); shading back to 31.
void gradation_set_end(bool right);
// The step count by ud (+1/-1), wrapping 3..16; the right end moves to the new last position.
bool gradation_step_change(int ud);
// Shading press by button; true when it changed.
bool gradation_shading_press(unsigned button, bool tablet);
// Points grsuu_adrs1 and grsuu_adrs2 for a direction (0 row, 1 column).
void GrsuuAddressSet(int direction);
// Toggles GrMukiMode and turns a held block from a row into a column or back.
void gradation_direction_toggle();
// The labels: two characters of G_step, the shading text, and a step with its letter.
void gradation_step_text(char out[3]);
void gradation_shading_text(char out[16]);
void gradation_signed_text(const char* prefix, int value, char out[8]);
