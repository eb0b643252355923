// imgcopy's, planetoraw's and the animation viewer's readings of SGI files, done plainly.
#include "fuzz/sgi_reference.hpp"

#include <algorithm>

namespace fuzz {

SgiCopyExpected sgi_copy_reference(Bytes in) {
    SgiCopyExpected e;
    if (in.size < 512 || in.be16(0) != 474 || in.data[2] > 1 || in.data[3] != 1) return e;
    const bool rle = in.data[2] == 1;
    const unsigned dimension = in.be16(4);
    const uint32_t width = in.be16(6), height = dimension == 1 ? 1 : in.be16(8);
    const uint32_t channels = dimension == 3 ? in.be16(10) : 1;
    if (dimension < 1 || dimension > 3 || channels == 0) return e;
    // Grey gives all three planes; a fourth channel is not copied.
    const uint32_t used = channels >= 3 ? 3 : 1;
    if (rle ? in.size < 512 + 4 * uint64_t(height) * used : in.size < 512 + uint64_t(used) * height * width) return e;
    e.width = std::min<uint32_t>(width, 256);
    e.height = std::min<uint32_t>(height, 256);
    const uint32_t first = height - e.height;  // the top rows are the last stored
    for (uint32_t c = 0; c < 3; ++c) {
        const uint32_t channel = used == 3 ? c : 0;
        for (uint32_t k = first; k < height; ++k) {
            const uint64_t index = uint64_t(channel) * height + k;
            std::vector<uint8_t> row(width, 0);
            if (rle) {
                // Every row copied must end with its count of 0, within its width and the file.
                const uint64_t start = in.be32(512 + 4 * index);
                if (start > in.size) return e;
                const SgiRow r = sgi_row(in, start, width);
                if (!r.ended || r.overlong) return e;
                std::copy(r.bytes.begin(), r.bytes.end(), row.begin());
            } else {
                std::copy_n(in.data + 512 + index * width, width, row.begin());
            }
            e.planes[c].insert(e.planes[c].end(), row.begin(), row.begin() + e.width);
        }
    }
    e.read = true;
    return e;
}

bool planetoraw_reference(Bytes in, std::vector<uint8_t>& rgb) {
    if (in.size < 512 || in.be16(0) != 474 || in.data[2] != 0 || in.data[3] != 1 || in.be16(10) < 3) return false;
    const uint64_t w = in.be16(6), h = in.be16(8);
    // The three planes whole: a file short of its last byte is refused.
    if (w && h && in.size < 512 + 3 * w * h) return false;
    rgb.assign(3 * 256 * 256, 0);
    for (uint64_t y = 0; y < std::min<uint64_t>(h, 256); ++y)
        for (uint64_t x = 0; x < std::min<uint64_t>(w, 256); ++x)
            for (int c = 0; c < 3; ++c) rgb[3 * (256 * y + x) + c] = in.data[512 + (c * h + (h - 1 - y)) * w + x];
    return true;
}

SgiFrameExpected sgi_frame_reference(Bytes in) {
    SgiFrameExpected e;
    if (in.size < 12) return e;  // the header's six words
    const int w = int(in.be16(6)), h = int(in.be16(8)), z = int(in.be16(10));
    e.runs = in.be16(2) >> 8 == 1;
    if (w > 4096 || h > 4096) return e;
    // A file too short for its first plane (verbatim) or its offset table is a damaged frame.
    const uint64_t least = 512 + (e.runs ? 4 * uint64_t(h) * std::min(z, 4) : uint64_t(w) * h);
    if (in.size < least) return e;
    e.frame = true;
    e.width = w;
    e.height = h;
    e.channels = z;
    return e;
}

std::vector<uint8_t> SgiFrameExpected::row(Bytes in, int n) const {
    std::vector<uint8_t> out(size_t(width) * 6, 0);
    const uint64_t s = uint64_t(height) - 1 - uint64_t(n);  // stored bottom row first
    if (runs) {
        // With four channels the first fills the fourth byte and the others red, green, blue.
        static const int kFour[4] = {3, 0, 1, 2};
        const int planes = std::min(channels, 4);
        for (int c = 0; c < planes; ++c) {
            const SgiRow r = sgi_row(in, in.be32(512 + 4 * (uint64_t(c) * height + s)), size_t(width));
            for (size_t x = 0; x < r.bytes.size(); ++x) out[6 * x + size_t(planes == 4 ? kFour[c] : c)] = r.bytes[x];
        }
        return out;
    }
    // Three planes whatever the channel count, a fourth only with four; the fourth byte is 255
    // otherwise; what the file does not hold stays 0.
    for (int c = 0; c < (channels == 4 ? 4 : 3); ++c)
        for (int x = 0; x < width; ++x) {
            const int v = in.at(512 + (uint64_t(c) * height + s) * uint64_t(width) + uint64_t(x));
            if (v >= 0) out[6 * size_t(x) + size_t(c)] = uint8_t(v);
        }
    if (channels != 4)
        for (int x = 0; x < width; ++x) out[6 * size_t(x) + 3] = 255;
    return out;
}

}  // namespace fuzz
