// A ".szp" compressed file of random codes, for the packswap tests and the fuzz seeds.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace bttest {

// A ".szp" of random codes that decodes to exactly `size` bytes.
inline std::vector<uint8_t> random_szp(std::mt19937& rng, size_t size)
{
    std::vector<uint8_t> flags, refs, bytes;
    size_t produced = 0;
    int bit = 8;
    while (produced < size) {
        if (bit == 8) {
            flags.push_back(uint8_t(rng()));  // unused flags of the last byte stay random
            bit = 0;
        }
        uint8_t mask = uint8_t(0x80 >> bit++);
        size_t left = size - produced;
        bool literal = produced == 0 || rng() % 3 == 0;
        if (literal) {
            flags.back() |= mask;
            bytes.push_back(uint8_t(rng()));
            ++produced;
            continue;
        }
        flags.back() &= uint8_t(~mask);
        unsigned back = 1 + unsigned(rng() % std::min<size_t>(produced, 4096));
        size_t n = 3 + rng() % 271;
        if (n > left) n = left;
        if (n < 3) {  // too short for a reference: a literal instead
            flags.back() |= mask;
            bytes.push_back(uint8_t(rng()));
            ++produced;
            continue;
        }
        if (n <= 17) {
            unsigned code = unsigned(n - 2) << 12 | (back - 1);
            refs.push_back(uint8_t(code >> 8));
            refs.push_back(uint8_t(code));
        } else {
            unsigned code = back - 1;
            refs.push_back(uint8_t(code >> 8));
            refs.push_back(uint8_t(code));
            bytes.push_back(uint8_t(n - 18));
        }
        produced += n;
    }
    std::vector<uint8_t> out;
    for (uint32_t v : {0x534D5031u, uint32_t(size), uint32_t(16 + flags.size()), uint32_t(16 + flags.size() + refs.size())})
        for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
    out.insert(out.end(), flags.begin(), flags.end());
    out.insert(out.end(), refs.begin(), refs.end());
    out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

}  // namespace bttest
