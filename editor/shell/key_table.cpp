// The key table of the software keyboard.
#include "editor/shell/key_table.hpp"

#include <cstdio>

// One index ties the keys together: row times 26 plus column selects the character here, and
// key_cap takes the same index for the cap. The first 74 entries have full-width caps, while the
// last four, "^,<>", are shown as C0 to C3. A change to the order or number of characters must
// therefore be matched in Caps and kCodeCaps.
const char kKeyChars[kKeyColumns * kKeyRows + 1] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_/.-_/.-_/.^,<>";

namespace {

// Full-width caps, two Shift-JIS bytes each, of the 74 character keys.
struct Caps {
    char text[74][3];
    Caps() {
        for (int i = 0; i < 74; ++i) {
            unsigned code = 0;
            char c = kKeyChars[i];
            if (c >= 'A' && c <= 'Z') code = 0x8260 + (c - 'A');       // Ａ..Ｚ
            else if (c >= 'a' && c <= 'z') code = 0x8281 + (c - 'a');  // ａ..ｚ
            else if (c >= '0' && c <= '9') code = 0x824F + (c - '0');  // ０..９
            else if (c == '-') code = 0x817C;                          // −
            else if (c == '_') code = 0x8151;                          // ＿
            else if (c == '/') code = 0x815E;                          // ／
            else if (c == '.') code = 0x8144;                          // ．
            // Shift-JIS puts the high byte first: 'B' gives 0x8261, stored as 0x82, 0x61 and a
            // closing zero.
            text[i][0] = static_cast<char>(code >> 8);
            text[i][1] = static_cast<char>(code & 0xff);
            text[i][2] = 0;
        }
    }
};

const char* const kCodeCaps[4] = {"C0", "C1", "C2", "C3"};

}  // namespace

// Negative positions are refused before dividing, since -5 / 28 is 0 and would hit the first row.
// A press at (60, 30) is row 1, column 2, index 28: 'c'.
char get_char(int x, int y) {
    if (x < 0 || y < 0) return 0;
    int row = y / kKeyCellHeight, col = x / kKeyCellWidth;
    if (row >= kKeyRows || col >= kKeyColumns) return 0;
    return kKeyChars[row * kKeyColumns + col];
}

// The caps are built on the first call and last until the program ends, so callers may keep the
// pointer.
const char* key_cap(int index, bool* is_sjis) {
    static const Caps caps;
    if (index < 0 || index >= kKeyColumns * kKeyRows) {
        *is_sjis = false;
        return "";
    }
    *is_sjis = index < 74;
    return *is_sjis ? caps.text[index] : kCodeCaps[index - 74];
}
