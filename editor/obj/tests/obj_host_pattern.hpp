// The character pattern of the object editor's GUI tests: every pixel of character n carries
// palette 2 and a colour 1-15 from its number and place.
#pragma once

#include <cstdint>

inline uint8_t obj_host_pattern(int n, int i)
{
    return static_cast<uint8_t>(0x20 | ((n * 7 + i) % 15 + 1));
}
