// The known character pattern the GUI tests' host program puts into the pool.
#pragma once

#include <cstdint>

// Byte i of character n of bank b for a seed.
inline uint8_t host_pattern(int seed, int b, int n, int i)
{
    return static_cast<uint8_t>(seed * 31 + b * 7 + n * 5 + i * 3 + (n >> 4) + (i >> 3) * 11);
}
