// P6 pictures in, and the work image out as P6.
#include <algorithm>
#include <cctype>
#include <vector>

#include "converters/imageio/bank_pixels.hpp"
#include "converters/imageio/image_readers.hpp"

namespace {

// The decimal number at the file's position, up to the next non-digit, which is consumed.
int number(FILE* f) {
    int v = 0, c;
    while ((c = std::fgetc(f)) >= 0 && std::isdigit(c)) v = v < 100000 ? v * 10 + (c - '0') : v;
    return v;
}

}  // namespace

int readppm(FILE* f, int bank) {
    std::fgetc(f);   // 'P'
    number(f);       // the '6' and the line end after it
    const int w = number(f);
    const int h = number(f) / 8 * 8;  // the rows below a multiple of 8 are not read
    number(f);       // the maximum value and the one character after it
    set_picture_size(w, h);
    // Only the first rows and their first columns reach the bank: the rest of each of those rows
    // is seeked over and the rows below are not read. The file's end stops the picture there.
    const long shown = std::min(w, kBankRowPixels) * 3L, rest = w * 3L - shown;
    std::vector<unsigned char> row(static_cast<size_t>(shown));
    for (int y = 0; y < std::min(h, kBankShownRows); ++y) {
        size_t got = std::fread(row.data(), 1, row.size(), f);
        for (size_t x = 0; x * 3 + 2 < got; ++x)
            bank_put(bank, static_cast<int>(x), y, row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
        if (got < row.size() || (rest > 0 && std::fseek(f, rest, SEEK_CUR) != 0)) break;
    }
    return 0;
}

int ppmpress(FILE* f) {
    std::fprintf(f, "P6\n%d %d\n255\n", xwide, ywide);
    size_t bytes = static_cast<size_t>(xwide) * ywide * 3;
    return std::fwrite(msx, 1, bytes, f) == bytes ? 0 : -1;
}
