// The console's own formats of the editor's data: bit planes, colour and map words, the OBJ,
// OBJ2 and mode-7 images. Every output buffer is written whole (zeros where nothing goes).
#include "editor/target/console_formats.hpp"

#include <cstring>

namespace {

// Eight pixel bytes of one row, leftmost first, to their eight plane bytes: a transpose of the
// 8x8 bit matrix (plane k in byte k, leftmost pixel in bit 7).
inline uint64_t row_planes(const uint8_t* p)
{
    uint64_t x = 0;
    for (int i = 0; i < 8; ++i) x |= static_cast<uint64_t>(p[i]) << (8 * (7 - i));
    uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAULL;
    x = x ^ t ^ (t << 7);
    t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCULL;
    x = x ^ t ^ (t << 14);
    t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ULL;
    x = x ^ t ^ (t << 28);
    return x;
}

inline void put16le(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace

void pixels_to_planar(const uint8_t* pixels, int count, int bitmode, uint8_t* out)
{
    const int planes = bitmode == 0 ? 2 : bitmode == 1 ? 4 : 8;
    const int per_char = planes * 8;
    for (int c = 0; c < count; ++c) {
        const uint8_t* src = pixels + 64 * c;
        uint8_t* dst = out + per_char * c;
        for (int r = 0; r < 8; ++r) {
            uint64_t bits = row_planes(src + 8 * r);
            for (int k = 0; k < planes; ++k)
                dst[16 * (k >> 1) + 2 * r + (k & 1)] = static_cast<uint8_t>(bits >> (8 * k));
        }
    }
}

void planar8_to_pixels(const uint8_t* planar, int count, uint8_t* pixels)
{
    for (int c = 0; c < count; ++c) {
        const uint8_t* src = planar + 64 * c;
        uint8_t* dst = pixels + 64 * c;
        for (int r = 0; r < 8; ++r) {
            for (int x = 0; x < 8; ++x) {
                uint8_t v = 0;
                for (int k = 0; k < 8; ++k)
                    v |= static_cast<uint8_t>(((src[16 * (k >> 1) + 2 * r + (k & 1)] >> (7 - x)) & 1) << k);
                dst[8 * r + x] = v;
            }
        }
    }
}

void colour_words(const uint16_t words[256], uint8_t out[COL_WORDS_BYTES])
{
    for (int i = 0; i < 256; ++i) put16le(out + 2 * i, words[i]);
}

uint16_t map_word(const CellIn& cell, int offset)
{
    return static_cast<uint16_t>(((cell.character - offset) & 0x3FF) | (cell.flip & 3) << 14 |
                                 (cell.priority & 1) << 13 | (cell.palette & 7) << 10);
}

void screen_words(const CellIn cells[4096], int offset, uint8_t out[SCR_WORDS_BYTES])
{
    uint8_t* p = out;
    for (int q = 0; q < 4; ++q) {
        int row0 = (q >> 1) * 32, col0 = (q & 1) * 32;
        for (int r = 0; r < 32; ++r)
            for (int c = 0; c < 32; ++c, p += 2)
                put16le(p, map_word(cells[(row0 + r) * 64 + col0 + c], offset));
    }
}

void obj_image(const ObjPartIn* const objects[64], const ObjBankIn& bank, const int display[16],
               const uint8_t sequences[16 * 128], uint8_t out[OBJ_IMAGE_BYTES])
{
    std::memset(out, 0, OBJ_IMAGE_BYTES);
    for (int o = 0; o < 64; ++o) {
        uint8_t* slot = out + 768 * o;
        for (int i = 127; i >= 0; --i) {
            const ObjPartIn& part = objects[o][i];
            if (!(part.flags & 0x80)) continue;
            uint16_t attr = static_cast<uint16_t>((part.character & 0x1FF) | (part.flip & 3) << 14 |
                                                  (part.priority & 3) << 12 | (part.palette & 7) << 9);
            slot[0] = part.flags;
            slot[1] = part.reserved;
            slot[2] = part.y;
            slot[3] = part.x;
            slot[4] = static_cast<uint8_t>(attr >> 8);
            slot[5] = static_cast<uint8_t>(attr);
            slot += 6;
        }
    }
    uint8_t* block = out + 49152;
    block[80] = static_cast<uint8_t>(bank.size_pair);
    block[81] = static_cast<uint8_t>(bank.char_bank);
    block[82] = static_cast<uint8_t>(bank.colour_bank);
    block[83] = static_cast<uint8_t>(bank.colour_half);
    block[84] = static_cast<uint8_t>(bank.vmode);
    block[85] = static_cast<uint8_t>(bank.name_base1);
    block[86] = static_cast<uint8_t>(bank.name_base2);
    for (int i = 0; i < 16; ++i) block[128 + i] = static_cast<uint8_t>(display[i]);
    std::memcpy(out + 49408, sequences, 16 * 128);
}

void obj2_image(const uint8_t* const objects[64], const uint8_t sequences[16 * 128],
                const uint8_t display[16], int colour_bank, int colour_half, int vmode,
                int size_mode, uint8_t out[OBJ2_IMAGE_BYTES])
{
    std::memset(out, 0, OBJ2_IMAGE_BYTES);
    for (int o = 0; o < 64; ++o) {
        uint8_t* slot = out + 384 * o;
        for (int i = 0; i < 64; ++i) {
            const uint8_t* part = objects[o] + 6 * i;
            if (!(part[0] & 0x80)) continue;
            uint16_t word = static_cast<uint16_t>(0x8000 | (part[0] & 0x03) << 13 | part[1] << 5 |
                                                  ((part[0] >> 2) & 0x03));
            put16le(slot, word);
            slot[2] = part[2];
            slot[3] = part[3];
            slot[4] = part[4];
            slot[5] = static_cast<uint8_t>(((part[0] >> 6) & 1) << 1);
            slot += 6;
        }
    }
    for (int i = 0; i < 16; ++i) {
        if (!(display[i] & 0x80)) continue;
        const uint8_t* seq = sequences + 128 * (display[i] & 0x0F);
        uint8_t* dst = out + 24576 + 128 * i;
        for (int s = 0; s < 64; ++s)
            if (seq[2 * s] != 0) {
                dst[2 * s] = seq[2 * s];
                dst[2 * s + 1] = seq[2 * s + 1];
            }
    }
    out[26624] = static_cast<uint8_t>(colour_bank);
    out[26625] = static_cast<uint8_t>(colour_half);
    out[26626] = static_cast<uint8_t>(vmode);
    out[26627] = static_cast<uint8_t>(size_mode);
}

void md7_image(const uint8_t pixels[256 * 64], const CellIn cells[4096], int clear_char,
               uint8_t out[MD7_IMAGE_BYTES])
{
    for (int n = 0; n < 16384; ++n) {
        int row = n / 128, col = n % 128;
        uint8_t m = static_cast<uint8_t>(clear_char);
        if (row < 64 && col < 64) {
            const CellIn& cell = cells[row * 64 + col];
            if (cell.set != 0) m = static_cast<uint8_t>(cell.character);
        }
        out[2 * n] = m;
        out[2 * n + 1] = pixels[n];
    }
}
