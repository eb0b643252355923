// Helpers both converters' window sides share: their texts in the font set's encoding and the
// placement of a colour channel in a true-colour pixel.
#pragma once

#include <string>

// `utf8` in EUC-JP, the encoding the font set draws (unchanged when no converter exists).
std::string euc(const char* utf8);

// Left shift that puts an 8-bit channel under visual mask `m` (negative: shift right).
inline int shift_of(unsigned long m) {
    int s = 0;
    while (m && !(m & 1)) m >>= 1, ++s;
    return s - (8 - __builtin_popcountl(m));
}
