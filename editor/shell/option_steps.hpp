// The value steps of the OPTION dialog's fields, apart from the windows that show them.
#pragma once

#include <cstdint>

// What a press on a colour field changed.
enum class ColourStep { NoChange, CellChanged, ComponentChanged };

// Steps the cell or one component of a colour field by the pressed column (in units of two
// characters) and direction d (+1/-1). A cell leaving 128-255 comes back at the other end;
// components wrap within a byte.
ColourStep option_colour_step(int column, int d, uint32_t* cell, uint8_t rgb[3]);

// Steps the automatic-transmission delay (ms) by the pressed column: the thousands at column 2,
// hundreds, tens and units at 4 to 6. Beyond 9999 it becomes 0, below 0 it becomes 9999.
int option_delay_step(int column, int d, int delay);

// The cursor, list-order, tablet and OBJ-transmit choices a press at `column` selects.
int option_cursor_choice(int column);            // 0 arrow, 1 cross
uint8_t option_list_order_toggle(int column, uint8_t order);
bool option_tablet_wanted(int column);           // true: switch the tablet on
int option_objtransmit_choice(int column);       // 0 fixed, 1 variable
