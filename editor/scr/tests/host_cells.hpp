// The character pattern of the screen editor's test host, shared with its tests.
#pragma once

#include <cstdint>

namespace scrtest {

inline uint8_t host_dot(int bank, int n, int i)
{
    return static_cast<uint8_t>((n * 7 + i * 3 + bank) & 255);
}

}  // namespace scrtest
