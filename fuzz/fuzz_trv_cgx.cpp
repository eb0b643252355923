// trv's reader of the editor's character files with the screen and colour files beside them.
// The input: a depth byte (0-2; bits 2 and 3: no screen file, no colour file), then the
// character file, the screen file and the colour file as parts. A file read must give a picture
// whose pixels, for a sample of them, are the colours the three files make: the screen's cell
// (little-endian words: character, palette, flips; without the file the four quarters of 256
// characters in rows of 16) names the character, whose bit planes give the colour number within
// the cell's palette, and the colour file's word (without it a grey ramp) gives the colour.
#include "converters/imageio/bank_pixels.hpp"
#include "fuzz/file_bytes.hpp"
#include "fuzz/picture_input.hpp"

namespace {

KIV_UNCHECKED void check(int depth, std::string_view cgx, std::string_view scr, bool with_scr, std::string_view col, bool with_col) {
    static const size_t kRead[3] = {0x4500, 0x8500, 65792};
    const int planes = 2 << depth, colours = 1 << planes;
    const fuzz::Bytes screen = fuzz::bytes_of(scr), colours_file = fuzz::bytes_of(col);
    for (int cell = 0; cell < 1024; cell += 5) {
        const int row = cell / 32, column = cell % 32;
        const int w = with_scr ? int(screen.le16(2 * static_cast<size_t>(cell)))
                               : 16 * (row % 16) + column % 16 + (column >= 16 ? 256 : 0) + (row >= 16 ? 512 : 0);
        const int ch = w & 1023, offset = depth == 2 ? 0 : colours * ((w >> 10) & 7);
        for (int y = 0; y < 8; ++y)
            for (int x = (y + cell) % 3; x < 8; x += 3) {
                const int sx = w & 0x4000 ? 7 - x : x, sy = w & 0x8000 ? 7 - y : y;
                int number = 0;
                for (int p = 0; p < planes; ++p) {
                    const size_t at = static_cast<size_t>(ch) * 8 * planes + (p / 2) * 16 + 2 * sy + (p & 1);
                    const int byte = at < cgx.size() && at < kRead[depth] ? static_cast<uint8_t>(cgx[at]) : 0;
                    number |= ((byte >> (7 - sx)) & 1) << p;
                }
                const int c = (offset + number) & 255;
                int rgb[3];
                if (with_col) {
                    const int v = int(colours_file.le16(2 * static_cast<size_t>(c)));
                    rgb[0] = (v & 31) * 8, rgb[1] = ((v >> 5) & 31) * 8, rgb[2] = ((v >> 10) & 31) * 8;
                } else {
                    rgb[0] = rgb[1] = rgb[2] = (3 * c) % 256;
                }
                const unsigned char* px = bank_pixel(0, column * 8 + x, row * 8 + y);
                if (!px || px[0] != rgb[0] || px[1] != rgb[1] || px[2] != rgb[2])
                    fuzz::fail("harness: pixel (%d, %d) is not the colour the files make", column * 8 + x, row * 8 + y);
            }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int depth = data[0] % 3;
    const std::vector<std::string_view> p = fuzz::parts(data + 1, size - 1, 3);
    auto beside = [&](const char* ext, std::string_view bytes, bool absent) {
        const std::string path = fuzz::scratch_file(std::string("in.") + ext);
        if (absent)
            fuzz::put_file(path, nullptr, 0);
        else
            fuzz::put_file(path, bytes);
    };
    beside("SCR", p[1], data[0] & 4);
    beside("COL", p[2], data[0] & 8);
    int read = -1;
    fuzz::read_picture("in.CGX", reinterpret_cast<const uint8_t*>(p[0].data()), p[0].size(),
                       [&](FILE* f) { read = readcgx(f, depth, 0); });
    // (The sparse mode's hole reads as the zeros the check takes past the character file.)
    if (read == 0) check(depth, p[0], p[1], !(data[0] & 4), p[2], !(data[0] & 8));
    return 0;
}
