// MAG pictures ("MAKI02"): flag streams that copy pixel groups from 16 fixed earlier places,
// 16 or 256 palette colours.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "converters/imageio/bank_pixels.hpp"
#include "converters/imageio/image_readers.hpp"

namespace {

// The first `use` bytes of a stream of `size` bytes (fewer at the file's end), read in pieces so
// that a size the header claims costs no memory the file does not back, and the file left after
// the stream: the part no picture can use is seeked over, not read. A stream that cannot be
// passed leaves `stuck` set, and nothing after it is taken.
std::vector<unsigned char> take(FILE* f, long size, long use, bool& stuck) {
    std::vector<unsigned char> v;
    if (stuck) return v;
    long n = std::min(size, use);
    while (n > 0) {
        const size_t at = v.size(), piece = static_cast<size_t>(std::min<long>(n, 1L << 16));
        v.resize(at + piece);
        const size_t got = std::fread(v.data() + at, 1, piece, f);
        v.resize(at + got);
        if (got < piece) return v;  // the file's end: nothing follows
        n -= static_cast<long>(piece);
    }
    if (size > use && std::fseek(f, size - use, SEEK_CUR) != 0) stuck = true;
    return v;
}

// Copy places by flag value: columns to the left (in 16-colour pixels) and rows up.
const int kCopy[16][2] = {{0, 0}, {4, 0}, {8, 0}, {16, 0}, {0, 1}, {4, 1}, {0, 2}, {4, 2},
                          {8, 2}, {0, 4}, {4, 4}, {8, 4}, {0, 8}, {4, 8}, {8, 8}, {0, 16}};

}  // namespace

int readmag(FILE* f, int bank) {
    for (int i = 0; i < 8; ++i) std::fgetc(f);  // "MAKI02" and two more
    // The machine code, user name and comment: a text longer than any of them is no picture.
    int c;
    long text = 0;
    while ((c = std::fgetc(f)) >= 0 && c != 0x1A)
        if (++text > kPictureMaxText) return -1;
    if (c < 0) return -1;
    std::fgetc(f);  // header start
    std::fgetc(f);  // machine code
    std::fgetc(f);  // machine flags
    const int mode = std::fgetc(f);
    const int x0 = get_w(f), y0 = get_w(f), x1 = get_w(f), y1 = get_w(f);
    const long flag_a = get_l(f), flag_b = get_l(f), flag_b_size = get_l(f);
    get_l(f);  // pixel offset
    const long pixel_size = get_l(f);
    if (mode < 0 || x1 < x0 || y1 < y0) return -1;
    const bool colours256 = mode & 0x80;
    const int w = ((x1 - x0) | 7) + 1, h = y1 - y0 + 1;
    // Larger pictures than any this format was made for are refused rather than allocated.
    if (w > kPictureMaxSide || h > kPictureMaxSide) return -1;

    unsigned char palette[256][3] = {};
    for (int i = 0; i < (colours256 ? 256 : 16); ++i) {
        const int g = std::fgetc(f), r = std::fgetc(f), b = std::fgetc(f);
        palette[i][0] = static_cast<unsigned char>(r < 0 ? 0 : r);
        palette[i][1] = static_cast<unsigned char>(g < 0 ? 0 : g);
        palette[i][2] = static_cast<unsigned char>(b < 0 ? 0 : b);
    }
    // Copies come only from rows above, so the rows below the bank's are never needed.
    const int rows = std::min(h, kBankShownRows);
    const int group = colours256 ? 4 : 8;  // pixels a flag position covers
    const int half = group / 2;
    // What those rows can use: a flag A bit and at most a flag B byte per flag position, and
    // two pixel bytes per half group.
    const long positions = static_cast<long>(w / group) * rows;
    bool stuck = false;
    const std::vector<unsigned char> a = take(f, flag_b - flag_a, (positions + 7) / 8, stuck);
    const std::vector<unsigned char> b = take(f, flag_b_size, positions, stuck);
    if ((flag_b_size & 1) && !stuck) std::fgetc(f);
    const std::vector<unsigned char> px = take(f, pixel_size, positions * 4, stuck);

    set_picture_size(w, h);
    std::vector<unsigned char> index(static_cast<size_t>(w) * rows, 0);
    std::vector<unsigned char> line(static_cast<size_t>(w / group), 0);
    size_t ia = 0, ib = 0, ip = 0;
    unsigned bit = 0x80;
    // Decoding stops where a stream ends: the rest of the picture stays colour 0.
    bool ended = false;
    auto next_pixel_byte = [&]() -> unsigned char {
        if (ip < px.size()) return px[ip++];
        ended = true;
        return 0;
    };
    for (int y = 0; y < rows && !ended; ++y) {
        unsigned char* row = &index[static_cast<size_t>(y) * w];
        for (size_t k = 0; k < line.size() && !ended; ++k) {
            if (ia >= a.size() || ((a[ia] & bit) && ib >= b.size())) {
                ended = true;
                break;
            }
            if (a[ia] & bit) line[k] ^= b[ib++];
            bit >>= 1;
            if (bit == 0) {
                bit = 0x80;
                ++ia;
            }
            for (int part = 0; part < 2; ++part) {
                const int flag = part == 0 ? line[k] >> 4 : line[k] & 15;
                const int x = static_cast<int>(k) * group + part * half;
                if (flag == 0) {
                    if (colours256) {
                        row[x] = next_pixel_byte();
                        row[x + 1] = next_pixel_byte();
                    } else {
                        for (int i = 0; i < 2; ++i) {
                            const unsigned char v = next_pixel_byte();
                            row[x + 2 * i] = v >> 4;
                            row[x + 2 * i + 1] = v & 15;
                        }
                    }
                } else {
                    const int dx = colours256 ? kCopy[flag][0] / 2 : kCopy[flag][0];
                    const int sy = y - kCopy[flag][1];
                    for (int i = 0; i < half; ++i) {
                        const int sx = x + i - dx;
                        // Places above the first row or left of the first column are outside
                        // the picture and give colour 0.
                        row[x + i] = sx >= 0 && sy >= 0 ? index[static_cast<size_t>(sy) * w + sx] : 0;
                    }
                }
            }
        }
    }
    for (int y = 0; y < ywide; ++y)
        for (int x = 0; x < xwide; ++x) {
            const unsigned char* p = palette[index[static_cast<size_t>(y) * w + x]];
            bank_put(bank, x, y, p[0], p[1], p[2]);
        }
    return 0;
}
