// The editor's character files, shown through the screen and colour files beside them, and
// the OBJ conversion's source taken from such a picture.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "converters/imageio/bank_pixels.hpp"
#include "converters/imageio/image_readers.hpp"

namespace {

constexpr size_t kCharFileMax = 65792;
// Bytes to read, by depth. The 1,024 characters take 16384, 32768 or 65536 of them; what follows
// is read but not decoded here.
const size_t kCharFileSize[3] = {0x4500, 0x8500, kCharFileMax};

}  // namespace

// Returns 0, or -1 for a depth outside 0 to 2, no memory or a file that yields no bytes. In the
// last two cases `usep`, `scr` and `szcl` have already been replaced.
int readcgx(FILE* f, int depth, int bank) {
    if (depth < 0 || depth > 2) return -1;
    std::memset(usep, 0, sizeof usep);
    std::string base = cfile;
    size_t dot = base.rfind('.');
    // The name up to its last dot, dot included: "a.b" leads to "a.SCR" and "a.COL".
    base = dot == std::string::npos ? base + "." : base.substr(0, dot + 1);

    if (FILE* s = std::fopen((base + "SCR").c_str(), "rb")) {
        for (uint16_t& w : scr) w = static_cast<uint16_t>(get_w(s));
        std::fclose(s);
    } else {
        // Four blocks of 256 characters in rows of 16.
        for (int j = 0; j < 32; ++j)
            for (int k = 0; k < 32; ++k)
                scr[32 * j + k] = static_cast<uint16_t>(16 * (j % 16) + (k % 16) + (k >= 16 ? 256 : 0) +
                                                        (j >= 16 ? 512 : 0));
    }

    std::vector<unsigned char> palette(768);
    if (FILE* c = std::fopen((base + "COL").c_str(), "rb")) {
        for (int n = 0; n < 256; ++n) {
            int v = get_w(c);
            palette[n * 3] = static_cast<unsigned char>((v & 31) * 8);
            palette[n * 3 + 1] = static_cast<unsigned char>(((v >> 5) & 31) * 8);
            palette[n * 3 + 2] = static_cast<unsigned char>(((v >> 10) & 31) * 8);
        }
        std::fclose(c);
    } else {
        // Without a colour file, a grey ramp that wraps: entry 85 is 255, entry 86 is 258 % 256 =
        // 2.
        for (int n = 0; n < 256; ++n)
            palette[n * 3] = palette[n * 3 + 1] = palette[n * 3 + 2] = static_cast<unsigned char>((3 * n) % 256);
    }
    // The palette packed back to five bits a component, red lowest; readobj takes its entry 0 from
    // here.
    for (int n = 0; n < 256; ++n)
        szcl[n] = static_cast<uint16_t>(palette[n * 3] / 8 + (palette[n * 3 + 1] / 8) * 32 +
                                        (palette[n * 3 + 2] / 8) * 1024);

    if (!szcg) szcg = static_cast<unsigned char*>(std::calloc(kCharFileMax, 1));
    if (!szcg) return -1;
    // The buffer outlives the call, so it is cleared: a shorter file then leaves zero pixels
    // instead of the previous picture's characters.
    std::memset(szcg, 0, kCharFileMax);
    if (std::fread(szcg, 1, kCharFileSize[depth], f) == 0) return -1;

    // One byte a pixel of the 1,024 characters.
    const int planes = 2 << depth;
    const int char_bytes = 8 * planes;
    std::vector<unsigned char> pixels(1024 * 64);
    for (int ch = 0; ch < 1024; ++ch) {
        const unsigned char* c = szcg + static_cast<size_t>(ch) * char_bytes;
        for (int k = 0; k < 8; ++k)
            for (int l = 0; l < 8; ++l) {
                int v = 0;
                for (int p = 0; p < planes; ++p) {
                    // Planes lie in pairs, 16 bytes a pair, with the two bytes of a row side by
                    // side. Plane 3 of row 2 is at 16 + 4 + 1 = 21.
                    const int at = (p / 2) * 16 + 2 * k + (p & 1);
                    v |= ((c[at] >> (7 - l)) & 1) << p;
                }
                pixels[static_cast<size_t>(ch) * 64 + k * 8 + l] = static_cast<unsigned char>(v);
            }
    }

    set_picture_size(256, 256);
    const int colours = 1 << planes;  // per sub-palette: 4, 16 or 256
    for (int row = 0; row < 32; ++row)
        for (int col = 0; col < 32; ++col) {
            const uint16_t w = scr[32 * row + col];
            // Bits 10 to 12 choose the sub-palette: a 3 there starts at colour 12 with 4 colours
            // and at 48 with 16. With 256 colours there is only one, so the bits are ignored.
            const int offset = depth == 2 ? 0 : colours * ((w >> 10) & 7);
            usep[offset / colours] = 1;
            const int ch = w & 0x3FF;
            const bool hflip = w & 0x4000, vflip = w & 0x8000;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    // A flip mirrors the pixel taken from the character, not its place on the
                    // screen: with a horizontal flip, column 0 shows pixel 7.
                    const int sx = hflip ? 7 - x : x, sy = vflip ? 7 - y : y;
                    const int colour = (offset + pixels[static_cast<size_t>(ch) * 64 + sy * 8 + sx]) & 255;
                    bank_put(bank, col * 8 + x, row * 8 + y, palette[colour * 3], palette[colour * 3 + 1],
                             palette[colour * 3 + 2]);
                }
        }
    return 0;
}

void readobj() {
    // The size is clamped for the copy because bank_pixel gives null outside the bank and memcpy
    // would write through it.
    const int w = std::clamp(xdx[0], 0, kBankRowPixels), h = std::clamp(ydy[0], 0, kBankShownRows);
    for (int y = 0; y < h; ++y)
        std::memcpy(bank_pixel(1, 0, y), bank_pixel(0, 0, y), static_cast<size_t>(w) * 3);
    xdx[1] = xdx[0];
    ydy[1] = ydy[0];
    xwide = ywide = 128;
    // Colour 0 is expanded by the same times-eight rule as in readcgx, so its pixels match
    // exactly. The mask compares colours, not indices: another entry of the same colour is marked
    // 1 too.
    const uint16_t c = szcl[0];
    const unsigned char r = static_cast<unsigned char>((c & 31) * 8),
                        g = static_cast<unsigned char>(((c >> 5) & 31) * 8),
                        b = static_cast<unsigned char>(((c >> 10) & 31) * 8);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const unsigned char* p = bank_pixel(0, x, y);
            mask[y * 128 + x] = p[0] == r && p[1] == g && p[2] == b ? 1 : 0;
        }
}
