// Plain decoders of MAG, PIC, PPM, SGI and (through libtiff's RGBA reading) TIFF pictures, and
// the check of a reader's bank against them.
#include "fuzz/picture_reference.hpp"

#include <tiffio.h>

#include <algorithm>
#include <cstring>

#include "converters/imageio/image_readers.hpp"
#include "converters/imageio/imageio_state.hpp"
#include "converters/quant/quant_state.hpp"
#include "fuzz/harness.hpp"
#include "fuzz/sgi_rows.hpp"

namespace fuzz {

// Negative sizes become 0 and large ones are cut to what the bank shows. The picture starts white,
// so a pixel a decoder leaves out is expected white, as in a cleared bank.
void ExpectedPicture::size(int w, int h) {
    width = std::clamp(w, 0, kBankRowPixels);
    height = std::clamp(h, 0, kBankShownRows);
    rgb.assign(size_t(width) * height * 3, 255);
}

void ExpectedPicture::put(int x, int y, int r, int g, int b) {
    put_channel(x, y, 0, r);
    put_channel(x, y, 1, g);
    put_channel(x, y, 2, b);
}

// Positions outside the cut size are dropped here, so the decoders may pass coordinates of the
// full picture. The value keeps its low 8 bits.
void ExpectedPicture::put_channel(int x, int y, int c, int v) {
    if (x >= 0 && y >= 0 && x < width && y < height) rgb[(size_t(y) * width + x) * 3 + c] = uint8_t(v);
}

namespace {

void quiet(const char*, const char*, va_list) {}

// No size is set: check_bank then wants a negative return and a bank that stayed white.
ExpectedPicture refused() {
    ExpectedPicture e;
    e.refused = true;
    return e;
}

}  // namespace

// ---- MAG ---------------------------------------------------------------------------------

ExpectedPicture mag_reference(Bytes in) {
    uint64_t p = 8;  // "MAKI02" and two more
    // The text may hold kPictureMaxText bytes; one more, or the file's end before the 0x1A,
    // refuses the picture. The loop leaves p on the 0x1A itself.
    for (long text = 0;; ++p) {
        const int c = in.at(p);
        if (c < 0) return refused();
        if (c == 0x1A) break;
        if (++text > kPictureMaxText) return refused();
    }
    p += 4;  // the 0x1A, header start, machine code, machine flags
    const int mode = in.at(p++);
    if (mode < 0) return refused();
    const long x0 = in.le16(p), y0 = in.le16(p + 2), x1 = in.le16(p + 4), y1 = in.le16(p + 6);
    const long flag_a = in.le32(p + 8), flag_b = in.le32(p + 12), flag_b_size = in.le32(p + 16);
    const long pixel_size = in.le32(p + 24);
    p += 28;
    if (x1 < x0 || y1 < y0) return refused();
    // The corners are inclusive, and the width is rounded up to a multiple of 8 so that a row is
    // whole groups: x1 - x0 = 9 gives 15 + 1 = 16 pixels.
    const long w = ((x1 - x0) | 7) + 1, h = y1 - y0 + 1;
    if (w > kPictureMaxSide || h > kPictureMaxSide) return refused();
    const bool colours256 = mode & 0x80;
    const int colours = colours256 ? 256 : 16;
    uint8_t palette[256][3] = {};
    // Each entry is stored green, red, blue and turned into red, green, blue here.
    for (int i = 0; i < colours; ++i, p += 3) {
        palette[i][0] = uint8_t(in.byte0(p + 1));
        palette[i][1] = uint8_t(in.byte0(p));
        palette[i][2] = uint8_t(in.byte0(p + 2));
    }
    // The streams follow one another: flag A (as long as the offsets make it), flag B, a padding
    // byte after an odd flag B, the pixels.
    const uint64_t a_at = p, a_end = a_at + uint64_t(std::max(0L, flag_b - flag_a));
    const uint64_t b_at = a_end, b_end = b_at + uint64_t(flag_b_size);
    const uint64_t px_at = b_end + uint64_t(flag_b_size & 1), px_end = px_at + uint64_t(pixel_size);
    ExpectedPicture e;
    e.size(int(w), int(h));
    const int rows = int(std::min<long>(h, kBankShownRows));
    // One flag byte covers a group and each of its nibbles a half. A half is two bytes of pixel
    // data either way: 4 pixels of 4 bits or 2 pixels of 8 bits.
    const int group = colours256 ? 4 : 8, half = group / 2;
    // The line holds one flag byte per group and is not cleared between rows, because a row's
    // flags are stored as the difference from the row above. A row of 640 pixels in 16 colours has
    // 80 of them.
    std::vector<uint8_t> index(size_t(w) * rows, 0), line(size_t(w / group), 0);
    uint64_t ia = a_at, ib = b_at, ip = px_at;
    int mask = 0x80;
    auto take = [&](uint64_t& at, uint64_t end, int& v) {
        if (at >= end || at >= in.size) return false;
        v = in.data[at++];
        return true;
    };
    // Where a nibble copies from, as pixels to the left and rows up, counted in 16-colour pixels.
    // Flag 1 is 4 pixels left in the same row, flag 4 the same place one row up; flag 0 means new
    // pixel data instead.
    static const int kFrom[16][2] = {{0, 0}, {4, 0}, {8, 0}, {16, 0}, {0, 1}, {4, 1}, {0, 2}, {4, 2},
                                     {8, 2}, {0, 4}, {4, 4}, {8, 4}, {0, 8}, {4, 8}, {8, 8}, {0, 16}};
    for (int y = 0; y < rows; ++y)
        for (size_t k = 0; k < line.size(); ++k) {
            if (ia >= a_end || ia >= in.size) return e;  // the data end first: left to the reader
            // A set bit of flag A takes the next byte of flag B and flips those bits of the
            // group's flags; a clear bit keeps the flags of the row above.
            if (in.data[ia] & mask) {
                int xor_with;
                if (!take(ib, b_end, xor_with)) return e;
                line[k] = uint8_t(line[k] ^ xor_with);
            }
            // The mask runs on from row to row without a restart, so a 16-colour picture 8 pixels
            // wide uses one flag A byte for 8 rows.
            mask >>= 1;
            if (!mask) {
                mask = 0x80;
                ++ia;
            }
            for (int part = 0; part < 2; ++part) {
                const int flag = part ? line[k] & 15 : line[k] >> 4;
                const long x = long(k) * group + part * half;
                uint8_t* at = &index[size_t(y) * w + size_t(x)];
                if (flag == 0) {
                    int b0, b1;
                    if (!take(ip, px_end, b0) || !take(ip, px_end, b1)) return e;
                    if (colours256) {
                        at[0] = uint8_t(b0), at[1] = uint8_t(b1);
                    } else {
                        at[0] = uint8_t(b0 >> 4), at[1] = uint8_t(b0 & 15), at[2] = uint8_t(b1 >> 4), at[3] = uint8_t(b1 & 15);
                    }
                    continue;
                }
                // A 256-colour pixel fills a whole byte, so the table's distance to the left is
                // halved: flag 1 means 2 pixels there.
                const long dx = colours256 ? kFrom[flag][0] / 2 : kFrom[flag][0], sy = y - kFrom[flag][1];
                // Within one row the distance is at least a half, so the source is already
                // decoded. A source left of the picture or above it gives index 0.
                for (int i = 0; i < half; ++i) {
                    const long sx = x + i - dx;
                    at[i] = sx < 0 || sy < 0 ? 0 : index[size_t(sy) * w + size_t(sx)];
                }
            }
        }
    for (int y = 0; y < e.height; ++y)
        for (int x = 0; x < e.width; ++x) {
            const uint8_t* c = palette[index[size_t(y) * w + x]];
            e.put(x, y, c[0], c[1], c[2]);
        }
    e.known = true;
    return e;
}

// ---- PIC ---------------------------------------------------------------------------------

namespace {

// Bits from the top of each byte; a read past the end sets `past`.
struct BitStream {
    Bytes in;
    uint64_t pos = 0;
    bool past = false;
    // Takes n bits, crossing bytes as needed: at bit 6, take(4) joins the last two bits of one
    // byte with the top two of the next. Bits past the end read as 0, and `past` stays set, so a
    // caller may check once after several reads.
    uint32_t take(int n) {
        uint32_t v = 0;
        while (n > 0) {
            const int left = 8 - int(pos % 8), k = std::min(n, left);  // from the current byte
            const unsigned byte = pos / 8 < in.size ? in.data[pos / 8] : 0;
            past = past || pos / 8 >= in.size;
            v = v << k | ((byte >> (left - k)) & ((1u << k) - 1));
            pos += uint64_t(k);
            n -= k;
        }
        return v;
    }
};

}  // namespace

ExpectedPicture pic_reference(Bytes in) {
    BitStream s{in};
    s.take(24);
    long text = 0;
    // Two texts follow one another, the first ended by 0x1A and the second by 0x00; the length
    // limit counts both together.
    for (int end : {0x1A, 0x00})
        while (true) {
            const uint32_t c = s.take(8);
            if (s.past) return refused();
            if (int(c) == end) break;
            if (++text > kPictureMaxText) return refused();
        }
    s.take(16);
    const uint32_t depth = s.take(16), w = s.take(16), h = s.take(16);
    if (s.past || w == 0 || h == 0 || w > uint32_t(kPictureMaxSide) || h > uint32_t(kPictureMaxSide)) return refused();
    ExpectedPicture e;
    e.size(int(w), int(h));
    const long rows = std::min<long>(h, kBankShownRows);
    // A colour sits in bits 1 to 15 and bit 0 marks a place set by a chain. The mark keeps a black
    // chain pixel, stored as 1, apart from an untouched 0.
    std::vector<uint16_t> value(size_t(w) * rows, 0);
    // The colour cache: a ring of 128 entries in most-recent order.
    uint16_t colour[128] = {};
    // The slot after `head` is the oldest entry, and going back through `prev` leads from the
    // newest to older ones.
    int prev[128], next[128];
    for (int i = 0; i < 128; ++i) next[i] = (i + 1) % 128, prev[i] = (i + 127) % 128;
    int head = 0;
    // One before the first pixel, so that the first step lands on (0, 0).
    long x = -1, y = 0;
    auto step = [&] {  // the next position; false past the last shown row
        if (++x == long(w)) x = 0, ++y;
        return y < rows;
    };
    uint16_t v = 0;
    bool complete = false;
    while (!complete) {
        // The count of leading 1 bits gives the length's size: "0" and one bit mean 0 or 1, "10"
        // and two bits mean 2 to 5, "110" and three bits mean 6 to 13.
        int k = 1;
        while (s.take(1) == 1)
            if (++k > 24) break;
        if (k > 24 || s.past) return e;  // no picture's runs are that long; the data end first
        const long run = long(s.take(k)) + (1L << k) - 2;
        if (s.past) return e;
        for (long i = 0; i < run && !complete; ++i) {
            if (!step()) {
                complete = true;
                break;
            }
            uint16_t& at = value[size_t(y) * w + size_t(x)];
            // A pixel marked by an earlier chain changes the run's colour from here on; writing
            // the colour back drops the mark.
            if (at) v = uint16_t(at & 0xFFFE);
            at = v;
        }
        // The pixel after a run is where a new colour starts. Reaching the end of the shown rows
        // here finishes the picture.
        if (complete || !step()) break;
        if (s.take(1)) {
            const int r = int(s.take(7));
            // A cached colour is unlinked and put in again right after the head, then becomes the
            // head. The head itself must be skipped, since it would be linked to itself.
            if (r != head) {
                next[prev[r]] = next[r];
                prev[next[r]] = prev[r];
                prev[r] = head;
                next[r] = next[head];
                prev[next[head]] = r;
                next[head] = r;
                head = r;
            }
            v = uint16_t(colour[r] << 1);
        } else {
            // A new colour overwrites the oldest slot, which thereby becomes the newest. At depth
            // 16 one more bit follows the 15 and is dropped.
            head = next[head];
            colour[head] = uint16_t(s.take(15));
            v = uint16_t(colour[head] << 1);
            if (depth == 16) s.take(1);
        }
        if (s.past) return e;
        value[size_t(y) * w + size_t(x)] = v;
        if (s.take(1)) {
            // The chain carries the colour down from this pixel, one row per code: 1, 2 and 3 move
            // by -1, 0 and +1, and 0 followed by a 1 bit moves by 2 either way. Rows below the
            // shown ones are still read, to keep the bits in step.
            long cx = x, cy = y;
            for (;;) {
                const uint32_t code = s.take(2);
                if (code == 0) {
                    if (s.take(1) == 0) break;
                    cx += s.take(1) ? 2 : -2;
                } else {
                    cx += long(code) - 2;
                }
                if (s.past) return e;
                if (cx >= long(w)) break;
                ++cy;
                if (cx >= 0 && cy < rows) value[size_t(cy) * w + size_t(cx)] = uint16_t(v | 1);
            }
            // Checked again because the zero bits read past the end look like the chain's end code
            // and leave the loop before the check inside it.
            if (s.past) return e;
        }
    }
    for (int py = 0; py < e.height; ++py)
        for (int px = 0; px < e.width; ++px) {
            const unsigned c = value[size_t(py) * w + px];
            // Above the mark bit lie 5 bits each of blue, red and green. Each is scaled by 8, so
            // 31 becomes 248.
            e.put(px, py, ((c >> 6) & 31) * 8, ((c >> 11) & 31) * 8, ((c >> 1) & 31) * 8);
        }
    e.known = true;
    return e;
}

// ---- PPM ---------------------------------------------------------------------------------

ExpectedPicture ppm_reference(Bytes in) {
    uint64_t p = 1;  // 'P'
    // A decimal number and the one character after it; digits past 100000 are not taken.
    auto number = [&] {
        long v = 0;
        // It does not skip blanks: a second space in a row reads as the number 0.
        for (int c; (c = in.at(p)) >= '0' && c <= '9'; ++p) v = v < 100000 ? v * 10 + (c - '0') : v;
        if (p < in.size) ++p;
        return v;
    };
    number();
    // The height is cut down to a multiple of 8, so 405 rows become 400.
    const long w = number(), h = number() / 8 * 8;
    number();
    ExpectedPicture e;
    e.size(int(w), int(h));
    for (int y = 0; y < e.height; ++y)
        for (int x = 0; x < e.width; ++x) {
            // The row length is the file's own width, not the cut one. A pixel that is not whole
            // before the file's end stays white.
            const uint64_t at = p + (uint64_t(y) * uint64_t(w) + uint64_t(x)) * 3;
            if (at + 2 < in.size) e.put(x, y, in.data[at], in.data[at + 1], in.data[at + 2]);
        }
    e.known = true;
    return e;
}

// ---- SGI ---------------------------------------------------------------------------------

ExpectedPicture sgi_reference(Bytes in) {
    const unsigned storage = in.be16(2), w = in.be16(6), h = in.be16(8), z = in.be16(10);
    // The low byte must be 1, one byte per sample; bit 0x100, tested below, selects run-length
    // rows.
    if ((storage & 0xFF) != 1 || z < 1) return refused();
    ExpectedPicture e;
    e.size(int(w), int(h));
    const int planes = z < 3 ? 1 : 3;
    // Stored row r of channel c is picture row h - 1 - r; one channel gives all three components.
    auto put = [&](int c, unsigned x, unsigned r, int v) {
        const int y = int(h) - 1 - int(r);
        if (planes == 1)
            e.put(int(x), y, v, v, v);
        else
            e.put_channel(int(x), y, c, v);
    };
    // Rows are stored bottom first, so the surplus that falls below the shown part comes first:
    // with 10 rows too many, stored rows 0 to 9 are skipped.
    const unsigned first = h > unsigned(kBankShownRows) ? h - kBankShownRows : 0;
    const unsigned cols = std::min<unsigned>(w, kBankRowPixels);
    for (int c = 0; c < planes; ++c)
        for (unsigned r = first; r < h; ++r) {
            if (storage & 0x100) {
                // A row runs from its offset in the table; bytes past the file's end stay white.
                const SgiRow row = sgi_row(in, in.be32(512 + 4 * (uint64_t(c) * h + r)), cols);
                for (size_t x = 0; x < row.bytes.size(); ++x) put(c, unsigned(x), r, row.bytes[x]);
            } else {
                // Bytes past the file's end stay white.
                const uint64_t at = 512 + (uint64_t(c) * h + r) * w;
                const uint64_t n = at < in.size ? std::min<uint64_t>(cols, in.size - at) : 0;
                for (unsigned x = 0; x < n; ++x) put(c, x, r, in.data[at + x]);
            }
        }
    e.known = true;
    return e;
}

// ---- TIFF --------------------------------------------------------------------------------

ExpectedPicture tiff_reference(const std::string& path) {
    ExpectedPicture e;
    const TiffColours t = tiff_colours(path);
    if (!t.opened) return e;
    // Capped before the conversion to int, as a width above 2^31 would turn negative and be
    // clamped to 0.
    e.size(int(std::min<uint32_t>(t.width, 65535)), int(std::min<uint32_t>(t.height, 65535)));
    // The size is still checked when the colours cannot be compared.
    if (!t.known) return e;
    for (int y = 0; y < e.height; ++y)
        for (int x = 0; x < e.width; ++x) {
            const uint8_t* p = &t.rgb[3 * (size_t(y) * t.width + x)];
            e.put(x, y, p[0], p[1], p[2]);
        }
    e.known = true;
    return e;
}

TiffColours tiff_colours(const std::string& path) {
    TiffColours out;
    // The handlers are libtiff's process-wide ones and are not put back afterwards.
    TIFFSetWarningHandler(quiet);
    TIFFSetErrorHandler(quiet);
    // No more memory for a claimed array than the readers allow themselves.
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(kTiffMaxAllocation));
    TIFF* t = TIFFOpenExt(path.c_str(), "r", options);
    TIFFOpenOptionsFree(options);
    if (!t) return out;
    out.opened = true;
    uint16_t photometric = 0, orientation = ORIENTATION_TOPLEFT, format = SAMPLEFORMAT_UINT, extra = 0;
    uint16_t* kinds = nullptr;
    TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &out.width);
    TIFFGetField(t, TIFFTAG_IMAGELENGTH, &out.height);
    out.photometric = TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &photometric);
    // The defaulted calls fill in the standard's value where the tag is missing; the photometric
    // tag has none, so its presence is kept instead.
    TIFFGetFieldDefaulted(t, TIFFTAG_ORIENTATION, &orientation);
    TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLEFORMAT, &format);
    TIFFGetFieldDefaulted(t, TIFFTAG_EXTRASAMPLES, &extra, &kinds);
    bool alpha_scaled = false;
    for (uint16_t i = 0; i < extra && kinds; ++i) alpha_scaled |= kinds[i] == EXTRASAMPLE_UNASSALPHA;
    // What libtiff's RGBA reading gives the same colours for as the readers' own: a picture
    // stored top row first in strips, of unsigned samples whose alpha scales nothing.
    const bool comparable = (photometric == PHOTOMETRIC_RGB || photometric == PHOTOMETRIC_PALETTE) && !TIFFIsTiled(t) &&
                            orientation == ORIENTATION_TOPLEFT && format == SAMPLEFORMAT_UINT && !alpha_scaled &&
                            out.width > 0 && out.height > 0 && uint64_t(out.width) * out.height <= (uint64_t(1) << 21);
    if (comparable) {
        std::vector<uint32_t> abgr(size_t(out.width) * out.height);
        // The last argument stops at the first error, so a damaged picture leaves `known` false
        // and its colours are not compared.
        out.known = TIFFReadRGBAImageOriented(t, out.width, out.height, abgr.data(), ORIENTATION_TOPLEFT, 1);
        for (uint32_t p : out.known ? abgr : std::vector<uint32_t>())
            out.rgb.insert(out.rgb.end(), {uint8_t(TIFFGetR(p)), uint8_t(TIFFGetG(p)), uint8_t(TIFFGetB(p))});
    }
    TIFFClose(t);
    return out;
}

// Compares in order the return value, the size and the pixels. The first difference ends the
// process through fail, so later steps may rely on the earlier ones.
void check_bank(const char* reader, const ExpectedPicture& want, int returned) {
    if ((returned < 0) != want.refused)
        fail("picture harness: %s returned %d where the file %s", reader, returned,
             want.refused ? "is no picture it takes" : "is a picture it takes");
    if (!want.refused && (xwide != want.width || ywide != want.height))
        fail("picture harness: %s gave a picture of %d x %d, not %d x %d", reader, xwide, ywide, want.width, want.height);
    // A refused picture counts as 0 x 0, so the whole shown bank has to be white.
    const int w = want.refused ? 0 : want.width, h = want.refused ? 0 : want.height;
    static const std::vector<uint8_t> white(size_t(kBankRowPixels) * 3, 255);
    const size_t inside = size_t(w) * 3;
    for (int y = 0; y < kBankShownRows; ++y) {
        const uint8_t* row = bk[0] + size_t(y) * kBankRowPixels * 3;
        // Row by row at once; a row that differs is looked at pixel by pixel for the report.
        const bool in_picture = y < h;
        const uint8_t* q = in_picture ? want.rgb.data() + size_t(y) * inside : nullptr;
        // Unknown colours count as the same: inside such a picture a reader may leave anything,
        // but what lies outside is still held to white.
        const bool same = !in_picture || !want.known || inside == 0 || std::memcmp(row, q, inside) == 0;
        // White is required from the picture's right edge on, or from column 0 in rows below it.
        const size_t from = in_picture ? inside : 0;
        if (same && std::memcmp(row + from, white.data(), white.size() - from) == 0) continue;
        for (int x = 0; x < kBankRowPixels; ++x) {
            const uint8_t* p = row + size_t(x) * 3;
            if (x < w && in_picture) {
                if (!want.known) continue;
                const uint8_t* e = q + size_t(x) * 3;
                for (int c = 0; c < 3; ++c)
                    if (p[c] != e[c])
                        fail("picture harness: %s gave pixel (%d, %d) as %d %d %d, not %d %d %d", reader, x, y, p[0], p[1],
                             p[2], e[0], e[1], e[2]);
            } else if (p[0] != 255 || p[1] != 255 || p[2] != 255) {
                fail("picture harness: %s wrote pixel (%d, %d) outside its %d x %d picture", reader, x, y, w, h);
            }
        }
    }
}

}  // namespace fuzz
