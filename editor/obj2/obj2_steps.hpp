// The value steps of the OBJ2 mode's controls as plain code: bank settings, view scroll and
// zoom with the zoom memory, object numbers, the option values, the character-change range,
// the group number, the put block and change pick on the character sheet, and the sequence
// editor's list edits, copies and pastes. The window side reads the press and calls these.
#pragma once

#include "editor/obj2/obj2_model.hpp"

// (value + step) modulo m, never negative.
int obj2_wrap(int value, int step, int m);
// Size mode: above 5 becomes 0, below 0 becomes 5.
int obj2_sizemode_step(int v, int step);
// Zoom: below 0 becomes 2, above 2 becomes 0.
int obj2_zoom_step(int v, int step);
// Shift size 1-8: 8 + 1 gives 1, 1 - 1 gives 8.
int obj2_shift_size_step(int v, int step);
// Angle by the digit zone of press x in a field of width w (cw the font's character width);
// above 3595 becomes 0, below 0 becomes 3595.
int obj2_angle_step(int angle, int x, int w, int cw, int step);

// View controls; `big` picks the big view's limits.
void OBJ2CenterPositionPush(const Obj2View& v);
void OBJ2CenterPositionPull(Obj2View& v);
void OBJ2CenterPositionReset(const Obj2View& v);
// Arrow: dx/dy of +1 or -1 applied unless at the limit; 1 when the scroll changed.
int obj2_scroll_arrow(Obj2View& v, int dx, int dy, int big);
// Zoom step with the zoom memory and the new zoom's limits.
void obj2_zoom_change(Obj2View& v, int step, int big);
// Candidate scroll of a position drag, clamped to the zoom's limits.
int obj2_drag_scroll(int old, int pointer, int press, int zoom, int big, int yaxis);
// Object number step of a press in the number field: +-1 right of the middle, +-16 left.
int obj2_objnum_step(int x, int width, int group);
// Up/down: pages the views' object numbers.
void obj2_updown(int step);
// Group number step: 1 right of the middle, 16 left, signed by the group.
int obj2_groupnum_step(int x, int width, int group);

// Character-change range: the step of a press in a start/end field (0x100, 0x10, 1), and the
// start and end changes with the other end following.
int obj2_range_digit_step(int x, int width, int cw);
void obj2_range_start_step(int step);
void obj2_range_end_step(int step);
// Offset field: zone 0 sign, else the step 1000, 100, 10, 1.
int obj2_offset_zone_step(int x, int width, int cw);
int obj2_offset_apply(int offset, int step);

// Character number of a sheet cell (column 0-63, row 0-31) under a character bank.
int obj2_sheet_character(int column, int row, int charbank);
// Change pick with the press cell's character: group 1 sets both ends, 2 the end only.
void obj2_change_pick(int character, int group);
// Put block from the press and release cells.
void obj2_put_block(int pcol, int prow, int lcol, int lrow, int charbank);

// Sequence editor.
// Column (0 interval, 1 object) and step of a press in the list; 0 when the press does nothing.
int obj2_seq_column_step(int x, int width, int group, int* column, int* step);
void obj2_seq_apply(Sequence& s, int start, int end, int column, int step);
int OBJ2SEQRowCopy(const Sequence& s, int first, int count);
int OBJ2SEQRowPaste(Sequence& s, int target);
void OBJ2SEQPageCopy(const Sequence& s);
void OBJ2SEQPagePaste(Sequence& s);
uint8_t obj2_disp_switch(uint8_t byte);
uint8_t obj2_disp_number(uint8_t byte, int step);
