// Small test pictures of exact 5-bit colours with a white corner, as PPM and SGI files.
#pragma once

#include <string>

#include "converters/imageio/tests/pic_mag_fixture.hpp"

namespace tolvtest {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Four colours in bands, the 4 x 4 top-left corner white.
inline Rgb picture_at(int x, int y) {
    if (x < 4 && y < 4) return {255, 255, 255};
    static const Rgb bands[4] = {{248, 0, 0}, {0, 128, 8}, {80, 80, 240}, {16, 200, 96}};
    return bands[(x / 5 + y / 7) % 4];
}

inline std::string ppm(int w, int h) {
    std::string s = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb c = picture_at(x, y);
            s += static_cast<char>(c.r);
            s += static_cast<char>(c.g);
            s += static_cast<char>(c.b);
        }
    return s;
}

// A verbatim SGI file of three channels, bottom row first.
inline std::string sgi(int w, int h) {
    std::string s(512, '\0');
    auto put16 = [&](size_t at, int v) {
        s[at] = static_cast<char>(v >> 8);
        s[at + 1] = static_cast<char>(v & 0xFF);
    };
    put16(0, 0x01DA);
    put16(2, 0x0001);
    put16(4, 3);
    put16(6, w);
    put16(8, h);
    put16(10, 3);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < h; ++r)
            for (int x = 0; x < w; ++x) {
                const Rgb p = picture_at(x, h - 1 - r);
                s += static_cast<char>(c == 0 ? p.r : c == 1 ? p.g : p.b);
            }
    return s;
}

// A 256-colour MAG file whose flags are all zero, so that every pixel is stored as it is;
// w a multiple of 4. Palette entries 0-3 the bands, 4 white, in green, red, blue order.
inline std::string mag(int w, int h) {
    using imageiotest::le16;
    using imageiotest::le32;
    const Rgb colours[5] = {picture_at(5 * 0, 4), picture_at(5 * 1, 4), picture_at(5 * 2, 4), picture_at(5 * 3, 4),
                            {255, 255, 255}};
    const size_t flag_bytes = (static_cast<size_t>(w / 4) * h + 7) / 8;
    std::string pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb c = picture_at(x, y);
            int i = 0;
            while (i < 4 && !(colours[i] == c)) ++i;
            pixels += static_cast<char>(i);
        }
    std::string s = "MAKI02  PC98 user comment\x1a";
    s += std::string(3, '\0');
    s += static_cast<char>(0x80);
    le16(s, 0);
    le16(s, 0);
    le16(s, static_cast<unsigned>(w - 1));
    le16(s, static_cast<unsigned>(h - 1));
    le32(s, 100);                // flag A
    le32(s, 100 + flag_bytes);   // flag B
    le32(s, 0);
    le32(s, 999);                // pixels: read from where flag B ends
    le32(s, pixels.size());
    for (int i = 0; i < 256; ++i) {
        const Rgb c = i < 5 ? colours[i] : Rgb{0, 0, 0};
        s += static_cast<char>(c.g);
        s += static_cast<char>(c.r);
        s += static_cast<char>(c.b);
    }
    s += std::string(flag_bytes, '\0');
    return s + pixels;
}

// A PIC file of depth 15 that gives every pixel as a new colour: a run of 0, the colour (0 and
// green, red, blue in 5 bits each), no chain; a last run of 0 ends the picture.
inline std::string pic(int w, int h) {
    imageiotest::Bits b;
    b.text("PIC made by hand\x1a");
    b.put(0, 8);
    b.put(0, 16);
    b.put(15, 16);
    b.put(static_cast<unsigned>(w), 16);
    b.put(static_cast<unsigned>(h), 16);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb c = picture_at(x, y);
            b.put(0, 2);  // run length 0
            b.put(0, 1);  // a new colour
            b.put(static_cast<unsigned>((c.g >> 3) << 10 | (c.r >> 3) << 5 | (c.b >> 3)), 15);
            b.put(0, 1);  // no chain
        }
    b.put(0, 2);
    return b.bytes;
}

}  // namespace tolvtest
