// SGI files written by hand for the tests: verbatim or run-length encoded, channel planes of
// bottom-first scanlines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace animtest {

// planes[c][row][x], rows from the top of the picture.
using Planes = std::vector<std::vector<std::vector<uint8_t>>>;

inline void put16(std::string& s, unsigned v) {
    s += static_cast<char>(v >> 8);
    s += static_cast<char>(v & 0xFF);
}
inline void put32(std::string& s, unsigned long v) {
    put16(s, static_cast<unsigned>(v >> 16));
    put16(s, static_cast<unsigned>(v & 0xFFFF));
}

inline std::string sgi_header(bool rle, int w, int h, int z) {
    std::string s;
    put16(s, 474);
    put16(s, rle ? 0x0101 : 0x0001);
    put16(s, 3);
    put16(s, static_cast<unsigned>(w));
    put16(s, static_cast<unsigned>(h));
    put16(s, static_cast<unsigned>(z));
    s.resize(512, '\0');
    return s;
}

inline std::string sgi_verbatim(const Planes& p) {
    const int z = static_cast<int>(p.size()), h = static_cast<int>(p[0].size()),
              w = static_cast<int>(p[0][0].size());
    std::string s = sgi_header(false, w, h, z);
    for (int c = 0; c < z; ++c)
        for (int r = h - 1; r >= 0; --r)
            for (int x = 0; x < w; ++x) s += static_cast<char>(p[c][r][x]);
    return s;
}

// Each scanline as one literal run of its bytes, then the closing 0.
inline std::string sgi_rle(const Planes& p) {
    const int z = static_cast<int>(p.size()), h = static_cast<int>(p[0].size()),
              w = static_cast<int>(p[0][0].size());
    std::string s = sgi_header(true, w, h, z);
    const size_t tables = 512 + static_cast<size_t>(h) * z * 8;
    std::string data;
    std::vector<unsigned long> offsets;
    for (int c = 0; c < z; ++c)
        for (int r = h - 1; r >= 0; --r) {
            offsets.push_back(tables + data.size());
            data += static_cast<char>(0x80 | w);
            for (int x = 0; x < w; ++x) data += static_cast<char>(p[c][r][x]);
            data += '\0';
        }
    for (unsigned long o : offsets) put32(s, o);
    for (size_t i = 0; i < offsets.size(); ++i) put32(s, 0);
    return s + data;
}

}  // namespace animtest
