// Byte-image and rectangle rasterisers of the characters on the printed sheets.
#include "printers/core/chara_raster.hpp"

// Turns 8x8 characters into printable pixels by two routes: raster fills a byte image for the four
// flip variants, and real_chara_rects lists rectangles for coloured pixels only. Both join colour
// and palette bits in page_value, using these masks indexed by bit mode.
const uint8_t chrand[3] = {0x03, 0x0F, 0xFF};
const uint8_t atrand[3] = {0x1C, 0x70, 0x00};
const int shift0[3] = {2, 4, 8};

namespace {

inline uint8_t page_value(uint8_t pixel, int palbits, int mode) {
    // The pixel's own palette bits are dropped, but palbits is not masked, so it must arrive
    // already shifted into place.
    return static_cast<uint8_t>((pixel & chrand[mode]) | palbits);
}

// Rows from the top or bottom, pixels from the left or right.
void raster(uint8_t* dst, int palbits, const PrintChar& ch, int mode, int m, int d, bool hflip,
            bool vflip) {
    const int width = 8 * m;
    // Whole-number division: m 4 and d 2 give 32 x 16 pixels, while d above m would give no
    // height.
    const int rep = m / d;
    uint8_t* out = dst;
    for (int r = 0; r < 8; ++r) {
        const uint8_t* src = ch.dot + 8 * (vflip ? 7 - r : r);
        uint8_t* row = out;
        for (int c = 0; c < 8; ++c) {
            uint8_t v = page_value(src[hflip ? 7 - c : c], palbits, mode);
            for (int k = 0; k < m; ++k) *row++ = v;
        }
        for (int k = 1; k < rep; ++k)
            for (int i = 0; i < width; ++i) out[k * width + i] = out[i];
        out += rep * width;
    }
}

}  // namespace

void printer_chara_standard(uint8_t* dst, int palbits, PrintChar ch, int mode, int m, int d) {
    raster(dst, palbits, ch, mode, m, d, false, false);
}
void printer_chara_hflip(uint8_t* dst, int palbits, PrintChar ch, int mode, int m, int d) {
    raster(dst, palbits, ch, mode, m, d, true, false);
}
void printer_chara_vflip(uint8_t* dst, int palbits, PrintChar ch, int mode, int m, int d) {
    raster(dst, palbits, ch, mode, m, d, false, true);
}
void printer_chara_vhflip(uint8_t* dst, int palbits, PrintChar ch, int mode, int m, int d) {
    raster(dst, palbits, ch, mode, m, d, true, true);
}

const CharaRaster printer_chara[4] = {printer_chara_standard, printer_chara_hflip,
                                      printer_chara_vflip, printer_chara_vhflip};

std::vector<PixelRect> real_chara_rects(int flip, int palbits, const PrintChar& ch, int x, int y,
                                        int mode, int m, int d) {
    std::vector<PixelRect> rects;
    rects.reserve(64);  // at most one a pixel: one allocation, not one a doubling
    const double h = static_cast<double>(m) / d;
    // Rounds a fractional height up so that rows leave no gap: m 3 and d 2 give h 1.5 and height
    // 2, with rows at y 0, 1, 3, 4.
    const int height = static_cast<int>(h + 0.9);
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            uint8_t pixel = ch.dot[8 * i + j];
            // Colour 0 is skipped whatever its palette bits, leaving the pixmap as it was; raster
            // writes palbits there instead.
            if ((pixel & chrand[mode]) == 0) continue;
            // Bit 0 mirrors columns and bit 1 rows, matching the order of printer_chara.
            int col = (flip & 1) ? 7 - j : j;
            int row = (flip & 2) ? 7 - i : i;
            rects.push_back({x + col * m, y + static_cast<int>(row * h), m, height,
                             page_value(pixel, palbits, mode)});
        }
    }
    return rects;
}
