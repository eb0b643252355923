// The byte-order readers the picture readers share.
#include "converters/imageio/image_readers.hpp"

namespace {
// The end of the file or a read error counts as a zero byte, so callers cannot tell a short file.
int byte(FILE* f) {
    int c = std::fgetc(f);
    return c < 0 ? 0 : c;
}
}  // namespace

int fgetw(FILE* f) {
    int hi = byte(f);
    return hi << 8 | byte(f);
}

int get_w(FILE* f) {
    int lo = byte(f);
    return byte(f) << 8 | lo;
}

long get_l(FILE* f) {
    long lo = get_w(f);
    return static_cast<long>(get_w(f)) << 16 | lo;
}
