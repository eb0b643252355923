// The OBJ2 character sheet's picture as plain code: each character bank drawn as four 16 x 16
// pages side by side, 16 x 16 pixels a character, into one of two 1024 x 256 halves.
#pragma once

#include <cstdint>

#include "editor/shell/shell_state.hpp"

constexpr int kObj2SheetW = 1024, kObj2SheetH = 256;
extern uint8_t O2ChrImageData[2][kObj2SheetW * kObj2SheetH];  // the sheet's two bank pictures

// Draws one character at `dest` (rows 1024 bytes apart) with s x s pixels a dot; the value of a
// pixel is its colour number with the palette bits of the character's first pixel byte. Returns
// those palette bits (bits 4-6 in place).
int OBJ2OneCharImage(const Character* c, uint8_t* dest, int s);
// Draws the 1024 characters of a bank into one half of the sheet.
void OBJ2CharacterWrite(int bank, uint8_t* dest);
// Bank b into half b & 1 and bank (b + 1) & 3 into the other half.
void obj2_sheet_build(int bank);
