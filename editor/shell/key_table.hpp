// The key table of the software keyboard: which character a press on the key area types, and
// the cap each key shows. Plain code.
#pragma once

constexpr int kKeyColumns = 26;
constexpr int kKeyRows = 3;
constexpr int kKeyCellWidth = 26;
constexpr int kKeyCellHeight = 28;

// The 78 characters of the keys, row after row.
extern const char kKeyChars[kKeyColumns * kKeyRows + 1];

// The character of the key under a press at (x, y) in the key area (0 outside the table).
char get_char(int x, int y);
// The cap of key `index`: a full-width Shift-JIS character for the first 74 keys,
// the 8-bit "C0" to "C3" for the last four (`is_sjis` tells which).
const char* key_cap(int index, bool* is_sjis);
