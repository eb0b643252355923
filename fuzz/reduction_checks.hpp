// What a colour reduction of trvconv must hold, whatever colours it chose: for its harness to
// find a reduction that maps a pixel to another colour than the nearest one it had.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The key colour the harness gives trvconv ("-u 102030"): its pixels are masked.
constexpr uint8_t kKeyColour[3] = {0x10, 0x20, 0x30};

// The raw work image trvconv reads (256 x 256 RGB; a short file reads on as white).
struct WorkImage {
    const uint8_t* data;
    size_t size;
    uint8_t at(size_t i) const { return i < size ? data[i] : 255; }
    bool keyed(size_t pixel) const {
        return at(3 * pixel) == kKeyColour[0] && at(3 * pixel + 1) == kKeyColour[1] && at(3 * pixel + 2) == kKeyColour[2];
    }
};

// The first of `count` colours (`entries`, three bytes each) nearest to `colour` by squared RGB
// distance, and that distance (INT_MAX of no entries).
struct Nearest {
    size_t index = 0;
    int distance = 0;
};
Nearest nearest_entry(const uint8_t colour[3], const uint8_t* entries, size_t count);

// The median cut's result file: at most `colours` colours besides the key's, every keyed pixel
// in the key colour and every other in the colour nearest to its own among those used.
void check_median_cut(WorkImage in, int colours, const std::string& result);

// The palette groups' result file (picture, colour numbers, tile sub-palettes, 8 x 16 colours of
// 5-bit components): every tile on one of the first `sub_palettes` sub-palettes, the one of least
// error for its pixels; every unmasked pixel on the nearest of its sub-palette's colours 1-15,
// the picture showing that colour; masked pixels on colour 0, shown black; colour 0 of each
// sub-palette in use the key colour.
void check_palette_groups(WorkImage in, int sub_palettes, const std::string& result);

}  // namespace fuzz
