// PIC pictures: run lengths, a 128-entry colour cache kept in most-recent order, and chains
// of pixels that take the colour of the pixel they start from.
#include <cstdint>
#include <vector>

#include "converters/imageio/bank_pixels.hpp"
#include "converters/imageio/image_readers.hpp"

namespace {

// The bit reader: a buffer refilled from the file, bits taken from the top of each byte. Past
// the end of the file it gives 0 bits.
struct BitReader {
    FILE* f = nullptr;
    unsigned char buf[4096] = {};
    int buf_l = 0;   // bytes left in the buffer after the current one
    int bit_l = 0;   // bits left in the current byte
    int at = -1;     // the current byte
    bool ended = false;

    void next_byte() {
        if (buf_l == 0) {
            size_t n = std::fread(buf, 1, sizeof buf, f);
            if (n == 0) {
                ended = true;
                buf[0] = 0;
                n = 1;
            }
            buf_l = static_cast<int>(n);
            at = -1;
        }
        ++at;
        --buf_l;
        bit_l = 8;
    }
};

uint32_t bits(BitReader& r, int n) {
    uint32_t v = 0;
    while (n > r.bit_l) {
        v = (v << r.bit_l) | (r.buf[r.at < 0 ? 0 : r.at] & ((1u << r.bit_l) - 1));
        n -= r.bit_l;
        r.next_byte();
    }
    r.bit_l -= n;
    v = (v << n) | ((r.buf[r.at] >> r.bit_l) & ((1u << n) - 1));
    return v;
}

}  // namespace

int readpic(FILE* f, int bank) {
    BitReader r;
    r.f = f;
    bits(r, 24);  // "PIC"
    // The comment and what follows it up to a 0 byte: a text longer than any is no picture.
    long text = 0;
    while (!r.ended && bits(r, 8) != 0x1A)
        if (++text > kPictureMaxText) return -1;
    while (!r.ended && bits(r, 8) != 0x00)
        if (++text > kPictureMaxText) return -1;
    bits(r, 16);  // picture type
    const int depth = static_cast<int>(bits(r, 16));
    const int w = static_cast<int>(bits(r, 16));
    const int h = static_cast<int>(bits(r, 16));
    // Larger pictures than any this format was made for are refused rather than allocated.
    if (r.ended || w == 0 || h == 0 || w > kPictureMaxSide || h > kPictureMaxSide) return -1;
    set_picture_size(w, h);
    // Runs go forward and chains down, so the rows below the bank's are never needed.
    const int rows = std::min(h, kBankShownRows);
    std::vector<uint16_t> pixel(static_cast<size_t>(w) * rows, 0);

    struct Entry {
        uint16_t colour = 0;
        int prev = 0, next = 0;
    } cache[128];
    for (int i = 0; i < 128; ++i) {
        cache[i].next = (i + 1) % 128;
        cache[i].prev = (i + 127) % 128;
    }
    int head = 0;

    long x = -1, y = 0;
    auto advance = [&] {
        if (++x == w) {
            x = 0;
            ++y;
        }
        return y < rows;
    };
    uint16_t v = 0;
    for (;;) {
        int k = 1;
        while (bits(r, 1) == 1) {
            if (++k > 24 || r.ended) goto done;  // no picture has runs that long
        }
        const long run = static_cast<long>(bits(r, k)) + (1L << k) - 2;
        // Past the end of the data there is nothing more to decode.
        if (r.ended) break;
        for (long i = 0; i < run; ++i) {
            if (!advance()) goto done;
            uint16_t& p = pixel[static_cast<size_t>(y) * w + x];
            if (p != 0) v = static_cast<uint16_t>(p & ~1u);
            p = v;
        }
        if (!advance()) break;
        if (bits(r, 1) == 1) {
            const int e = static_cast<int>(bits(r, 7));
            if (e != head) {
                cache[cache[e].prev].next = cache[e].next;
                cache[cache[e].next].prev = cache[e].prev;
                const int after = cache[head].next;
                cache[e].prev = head;
                cache[e].next = after;
                cache[head].next = e;
                cache[after].prev = e;
                head = e;
            }
            v = static_cast<uint16_t>(cache[e].colour << 1);
        } else {
            const uint16_t colour = static_cast<uint16_t>(bits(r, 15));
            head = cache[head].next;
            cache[head].colour = colour;
            v = static_cast<uint16_t>(colour << 1);
            if (depth == 16) bits(r, 1);
        }
        if (r.ended) break;
        pixel[static_cast<size_t>(y) * w + x] = v;
        if (bits(r, 1) == 1) {
            long cx = x, cy = y;
            for (;;) {
                const int code = static_cast<int>(bits(r, 2));
                if (code == 0) {
                    if (bits(r, 1) == 0) break;
                    cx += bits(r, 1) ? 2 : -2;
                } else {
                    cx += code - 2;
                }
                if (cx >= w || r.ended) break;
                ++cy;
                // Chains left of the first column or below the last row place nothing.
                if (cx >= 0 && cy < rows) pixel[static_cast<size_t>(cy) * w + cx] = static_cast<uint16_t>(v | 1);
            }
        }
    }
done:
    for (int py = 0; py < ywide; ++py)
        for (int px = 0; px < xwide; ++px) {
            const uint16_t p = pixel[static_cast<size_t>(py) * w + px];
            bank_put(bank, px, py, static_cast<uint8_t>(((p >> 6) & 31) * 8),
                     static_cast<uint8_t>(((p >> 11) & 31) * 8), static_cast<uint8_t>(((p >> 1) & 31) * 8));
        }
    return 0;
}
