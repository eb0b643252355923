// The texts of the OBJ2 mode's value fields, as plain code: prefixed digits, sizes, switch
// labels, the angle, the character-change numbers and offset, and the sequence list rows.
#pragma once

#include <string>

extern const char* const number[16];  // "0" .. "F"

// "<prefix><hex digit of value & 15>".
std::string obj2_prefixed_digit(const char* prefix, int value);
// Size text of a size mode and large flag ("8x8" .. "64x64").
const char* obj2_size_text(int sizemode, int large);
// Two hex digits of value & 255.
std::string obj2_hex2(int value);
// The angle field: five characters, e.g. " 90.0", "180.0", "  0.5".
std::string obj2_angle_text(int tenths);
// The offset field: sign ("-", "+", byte 8 for zero) and four characters of the magnitude.
std::string obj2_offset_text(int offset);
// Three hex digits of a character number (bits 8-11, 4-7, 0-3).
std::string obj2_change_number_text(int n);
// Switch labels by switch and value.
enum Obj2Switch { O2SW_SURFACE, O2SW_GROUP, O2SW_CHARMODE, O2SW_KATA, O2SW_SHIFT, O2SW_PUT,
                  O2SW_AUTO, O2SW_BIG };
const char* obj2_switch_text(Obj2Switch which, int value);
