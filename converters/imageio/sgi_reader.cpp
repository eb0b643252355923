// SGI pictures, verbatim or run-length encoded, stored bottom row first.
#include <sys/types.h>

#include <algorithm>
#include <vector>

#include "converters/imageio/bank_pixels.hpp"
#include "converters/imageio/image_readers.hpp"

namespace {

long fget32(FILE* f) {
    long hi = fgetw(f);
    return hi << 16 | fgetw(f);
}

}  // namespace

int readsgi(FILE* f, int bank) {
    fgetw(f);  // magic
    const int storage = fgetw(f);
    fgetw(f);  // dimension
    const int w = fgetw(f);
    const int h = fgetw(f);
    const int z = fgetw(f);
    if ((storage & 0xFF) != 1 || z < 1) return -1;  // two bytes a channel are not read
    std::fseek(f, 512, SEEK_SET);
    set_picture_size(w, h);
    // A grey picture fills all three components from its one channel. A damaged run-length row's
    // runs past the picture's width are no pixels of it.
    const int planes = z < 3 ? 1 : 3;
    auto put = [&](int c, int x, int y, uint8_t v) {
        if (x >= w) return;
        if (planes == 1)
            bank_put(bank, x, y, v, v, v);
        else
            bank_put_channel(bank, x, y, c, v);
    };
    if ((storage >> 8) & 1) {
        std::vector<long> starts(static_cast<size_t>(h) * planes);
        for (long& s : starts) s = fget32(f);
        for (int c = 0; c < planes; ++c)
            for (int r = 0; r < h; ++r) {
                const int y = h - 1 - r;
                if (y >= kBankShownRows) continue;  // below what the bank shows
                if (std::fseek(f, starts[static_cast<size_t>(c) * h + r], SEEK_SET) != 0) continue;
                int x = 0;
                for (;;) {
                    int count = std::fgetc(f);
                    const int n = count & 0x7F;
                    if (count < 0 || n == 0) break;  // end of the row, or of the file
                    if (count & 0x80) {
                        for (int i = 0; i < n; ++i) {
                            int v = std::fgetc(f);
                            if (v < 0) break;
                            put(c, x++, y, static_cast<uint8_t>(v));
                        }
                    } else {
                        int v = std::fgetc(f);
                        if (v < 0) break;
                        for (int i = 0; i < n; ++i) put(c, x++, y, static_cast<uint8_t>(v));
                    }
                    // A damaged row stops at its width, and every row at the bank's edge.
                    if (x > w || x >= kBankRowPixels) break;
                }
            }
    } else {
        // Only the last stored rows and their first columns reach the bank: each of those is
        // read from its place, the rest seeked over. The file's end stops the picture there.
        const int cols = std::min(w, kBankRowPixels);
        std::vector<unsigned char> row(static_cast<size_t>(cols));
        for (int c = 0; c < planes; ++c)
            for (int r = std::max(0, h - kBankShownRows); r < h; ++r) {
                const off_t at = 512 + (static_cast<off_t>(c) * h + r) * w;
                if (fseeko(f, at, SEEK_SET) != 0) return 0;
                const size_t got = std::fread(row.data(), 1, row.size(), f);
                for (size_t x = 0; x < got; ++x) put(c, static_cast<int>(x), h - 1 - r, row[x]);
                if (got < row.size()) return 0;
            }
    }
    return 0;
}
