// The character rasterisers of the printed sheets without X: a character into a byte image
// enlarged and flipped, and the rectangles that draw its coloured pixels straight on a pixmap.
#pragma once

#include <cstdint>
#include <vector>

// One 8x8 character taken by value: 8 rows of 8 one-byte pixels.
struct PrintChar {
    uint8_t dot[64];
};

extern const uint8_t chrand[3];  // colour-number mask per bit mode
extern const uint8_t atrand[3];  // palette-bit mask per bit mode
extern const int shift0[3];      // palette shift per bit mode

// The palette bits of palette p in a bit mode (none in the 8-bit mode).
inline uint8_t palette_bits(int palette, int mode) {
    return shift0[mode] >= 8 ? 0 : static_cast<uint8_t>(palette << shift0[mode]);
}

// Write the character into `dst`, 8 x m bytes wide and 8 x (m / d) rows high.
void printer_chara_standard(uint8_t* dst, int palbits, PrintChar ch, int mode, int m, int d);
void printer_chara_hflip(uint8_t* dst, int palbits, PrintChar ch, int mode, int m, int d);
void printer_chara_vflip(uint8_t* dst, int palbits, PrintChar ch, int mode, int m, int d);
void printer_chara_vhflip(uint8_t* dst, int palbits, PrintChar ch, int mode, int m, int d);
using CharaRaster = void (*)(uint8_t*, int, PrintChar, int, int, int);
extern const CharaRaster printer_chara[4];  // index: flip value

// One filled rectangle of the rectangle rasterisers.
struct PixelRect {
    int x, y, width, height;
    unsigned long pixel;
    bool operator==(const PixelRect&) const = default;
};
// The rectangles that draw the character's non-zero pixels at (x, y) with flip 0-3.
std::vector<PixelRect> real_chara_rects(int flip, int palbits, const PrintChar& ch, int x, int y,
                                        int mode, int m, int d);
