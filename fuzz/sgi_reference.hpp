// What the SGI readers outside the converters must make of a file, from the format's rules and
// each reader's own: imgcopy's copy of the top-left 256 x 256, planetoraw's raw RGB picture, and
// the animation viewer's frames; for their harnesses to hold the readers against.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/sgi_rows.hpp"

namespace fuzz {

// imgcopy's reading: whether the file can be read whole as far as the copy needs it, and the
// copy's size and planes (stored rows, bottom first, of `width` bytes; red, green, blue).
struct SgiCopyExpected {
    bool read = false;
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> planes[3];
};
SgiCopyExpected sgi_copy_reference(Bytes in);

// planetoraw's reading of the file imgcopy writes: false when it refuses the file, else the
// 256 x 256 raw RGB picture it writes.
bool planetoraw_reference(Bytes in, std::vector<uint8_t>& rgb);

// The animation viewer's frame of the file: whether it is a frame (not a damaged one), its size
// and channels, and any row of its pixels (6 bytes each, the picture's top row 0).
struct SgiFrameExpected {
    bool frame = false;
    int width = 0, height = 0, channels = 0;
    std::vector<uint8_t> row(Bytes in, int n) const;
    bool runs = false;
};
SgiFrameExpected sgi_frame_reference(Bytes in);

}  // namespace fuzz
