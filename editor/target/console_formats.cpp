// The console's own formats of the editor's data: bit planes, colour and map words, the OBJ2
// and mode-7 images. Every output buffer is written whole (zeros where nothing goes).
#include "editor/target/console_formats.hpp"

#include <cstring>

#include "editor/files/file_io.hpp"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

#ifndef __SSE2__
// Eight pixel bytes of one row, leftmost first, to their eight plane bytes: a transpose of the
// 8x8 bit matrix (plane k in byte k, leftmost pixel in bit 7).
inline uint64_t row_planes(const uint8_t* p)
{
    uint64_t x;
    std::memcpy(&x, p, 8);
    x = __builtin_bswap64(x);  // leftmost pixel in the top byte: it lands in bit 7 of each plane
    uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAULL;
    x = x ^ t ^ (t << 7);
    t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCULL;
    x = x ^ t ^ (t << 14);
    t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ULL;
    x = x ^ t ^ (t << 28);
    return x;
}

template <int Planes>
void planar_chars(const uint8_t* pixels, int count, uint8_t* out)
{
    for (int c = 0; c < count; ++c) {
        const uint8_t* src = pixels + 64 * c;
        uint8_t* dst = out + Planes * 8 * c;
#pragma GCC unroll 8
        for (int r = 0; r < 8; ++r) {
            uint64_t bits = row_planes(src + 8 * r);
#pragma GCC unroll 8
            for (int k = 0; k < Planes; ++k)
                dst[16 * (k >> 1) + 2 * r + (k & 1)] = static_cast<uint8_t>(bits >> (8 * k));
        }
    }
}
#endif

}  // namespace

#ifdef __SSE2__
// One character's eight rows at once, two rows per register: each 64-bit lane is flipped about
// its anti-diagonal (plane k lands in byte 7 - k, the leftmost pixel in bit 7), the bytes of each
// 16-bit pair are swapped to put plane 2q below plane 2q + 1, and an 8x4 transpose of the 16-bit
// pairs gathers each plane pair's rows into the 16 bytes that follow each other in the output.
template <int Pairs>
void planar_chars_sse2(const uint8_t* pixels, int count, uint8_t* out)
{
    const __m128i k1 = _mm_set1_epi64x(static_cast<long long>(0xAA00AA00AA00AA00ULL));
    const __m128i k2 = _mm_set1_epi64x(static_cast<long long>(0xCCCC0000CCCC0000ULL));
    const __m128i k4 = _mm_set1_epi64x(static_cast<long long>(0xF0F0F0F00F0F0F0FULL));
    auto flip = [&](__m128i x) {
        __m128i t = _mm_xor_si128(x, _mm_slli_epi64(x, 36));
        x = _mm_xor_si128(x, _mm_and_si128(k4, _mm_xor_si128(t, _mm_srli_epi64(x, 36))));
        t = _mm_and_si128(k2, _mm_xor_si128(x, _mm_slli_epi64(x, 18)));
        x = _mm_xor_si128(x, _mm_xor_si128(t, _mm_srli_epi64(t, 18)));
        t = _mm_and_si128(k1, _mm_xor_si128(x, _mm_slli_epi64(x, 9)));
        x = _mm_xor_si128(x, _mm_xor_si128(t, _mm_srli_epi64(t, 9)));
        return _mm_or_si128(_mm_slli_epi16(x, 8), _mm_srli_epi16(x, 8));
    };
    for (int c = 0; c < count; ++c) {
        const __m128i* src = reinterpret_cast<const __m128i*>(pixels + 64 * c);
        __m128i v0 = flip(_mm_loadu_si128(src + 0));  // rows 0, 1
        __m128i v1 = flip(_mm_loadu_si128(src + 1));  // rows 2, 3
        __m128i v2 = flip(_mm_loadu_si128(src + 2));
        __m128i v3 = flip(_mm_loadu_si128(src + 3));
        __m128i a = _mm_unpacklo_epi16(v0, v1), b = _mm_unpackhi_epi16(v0, v1);
        __m128i d = _mm_unpacklo_epi16(v2, v3), e = _mm_unpackhi_epi16(v2, v3);
        __m128i a2 = _mm_unpacklo_epi16(a, b), a3 = _mm_unpackhi_epi16(a, b);
        __m128i d2 = _mm_unpacklo_epi16(d, e), d3 = _mm_unpackhi_epi16(d, e);
        __m128i* dst = reinterpret_cast<__m128i*>(out + 16 * Pairs * c);
        _mm_storeu_si128(dst + 0, _mm_unpackhi_epi64(a3, d3));  // planes 0, 1
        if constexpr (Pairs > 1) _mm_storeu_si128(dst + 1, _mm_unpacklo_epi64(a3, d3));
        if constexpr (Pairs > 2) {
            _mm_storeu_si128(dst + 2, _mm_unpackhi_epi64(a2, d2));
            _mm_storeu_si128(dst + 3, _mm_unpacklo_epi64(a2, d2));
        }
    }
}
#endif

void pixels_to_planar(const uint8_t* pixels, int count, int bitmode, uint8_t* out)
{
#ifdef __SSE2__
    if (bitmode == 0)
        planar_chars_sse2<1>(pixels, count, out);
    else if (bitmode == 1)
        planar_chars_sse2<2>(pixels, count, out);
    else
        planar_chars_sse2<4>(pixels, count, out);
#else
    if (bitmode == 0)
        planar_chars<2>(pixels, count, out);
    else if (bitmode == 1)
        planar_chars<4>(pixels, count, out);
    else
        planar_chars<8>(pixels, count, out);
#endif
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
