// A ".szp" compressed file of random codes, and decoders of both packswap forms written from
// their layouts, for the packswap tests, the fuzz seeds and the packswap harness.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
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

inline uint32_t szp_be32(const uint8_t* in, size_t at)
{
    return uint32_t(in[at]) << 24 | uint32_t(in[at + 1]) << 16 | uint32_t(in[at + 2]) << 8 | in[at + 3];
}

// Codes decoded to `size` bytes: flag bytes from `f`, 2-byte references from `r`, literals and
// length bytes from `b` (one stream where the three are the same cursor). False where a stream
// ends, a copy reaches before the start or the bytes overrun the size.
inline bool decode_codes(const uint8_t* in, size_t in_size, size_t size, size_t& f, size_t& r, size_t& b,
                         std::vector<uint8_t>& out)
{
    out.clear();
    while (out.size() < size) {
        if (f >= in_size) return false;
        uint8_t flags = in[f++];
        for (int i = 0; i < 8 && out.size() < size; ++i, flags = uint8_t(flags << 1)) {
            if (flags & 0x80) {
                if (b >= in_size) return false;
                out.push_back(in[b++]);
                continue;
            }
            if (r + 2 > in_size) return false;
            unsigned code = unsigned(in[r]) << 8 | in[r + 1];
            r += 2;
            size_t n = code >> 12, back = (code & 0xFFF) + 1;
            if (n == 0) {
                if (b >= in_size) return false;
                n = in[b++] + 18u;
            } else {
                n += 2;
            }
            if (back > out.size()) return false;
            for (size_t k = 0; k < n; ++k) out.push_back(out[out.size() - back]);
        }
    }
    return out.size() == size;
}

// ".szp": flags from 16, references and bytes from the offsets in the header.
inline bool decode_szp(const uint8_t* in, size_t in_size, std::vector<uint8_t>& out)
{
    out.clear();
    if (in_size < 16) return false;
    size_t f = 16, r = szp_be32(in, 8), b = szp_be32(in, 12);
    return decode_codes(in, in_size, szp_be32(in, 4), f, r, b, out);
}

// ".szs": "Yaz0", the size, 8 zero bytes, then one stream of flag bytes and their codes, which
// ends exactly at the file's end.
inline bool decode_szs(const uint8_t* in, size_t in_size, std::vector<uint8_t>& out)
{
    out.clear();
    if (in_size < 16 || std::string(in, in + 4) != "Yaz0") return false;
    for (int i = 8; i < 16; ++i)
        if (in[i]) return false;
    size_t p = 16;
    return decode_codes(in, in_size, szp_be32(in, 4), p, p, p, out) && p == in_size;
}

}  // namespace bttest
