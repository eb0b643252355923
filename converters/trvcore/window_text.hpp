// Helpers both converters' window sides share: their texts in the font set's encoding, the
// placement of a colour channel in a true-colour pixel and the shapes of the green frame.
#pragma once

#include <string>
#include <vector>

// `utf8` in EUC-JP, the encoding the font set draws (unchanged when no converter exists).
std::string euc(const char* utf8);

// Left shift that puts an 8-bit channel under visual mask `m` (negative: shift right).
inline int shift_of(unsigned long m) {
    int s = 0;
    while (m && !(m & 1)) m >>= 1, ++s;
    return s - (8 - __builtin_popcountl(m));
}

// One stroke of the green frame of the message and busy windows, in drawing order.
struct FrameStroke {
    enum Kind { kOutline, kFill, kLine } kind;
    unsigned long rgb;
    int x, y, a, b;  // outline and fill: x, y, width, height; line: from (x, y) to (a, b)
};
// The frame of a w x h window: two black outlines, the 0x006600 band between them and its four
// bevel lines on each side (0x009900, 0x008800 lit; 0x004400, 0x003300 shaded).
std::vector<FrameStroke> green_frame(int w, int h);
