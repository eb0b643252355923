// Plain decoders of the picture formats the converters read, written from the formats' own
// rules, for the picture harnesses to hold a reader's bank against: what the reader must return,
// the picture's size and the colour of every shown pixel, and white everywhere else in the bank.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/file_bytes.hpp"

namespace fuzz {

// What a reader must leave in bank 0.
struct ExpectedPicture {
    bool refused = false;  // the reader returns -1 and the bank stays white
    int width = 0, height = 0;  // xwide and ywide
    // Whether the pixels are settled: false where the format leaves the rest of the picture to the
    // reader (its data end before the picture's), and then only the size and the rest of the bank
    // are held against it.
    bool known = false;
    std::vector<uint8_t> rgb;  // width x height pixels of red, green, blue, white where unset

    void size(int w, int h);  // the size cut to the bank, and every pixel white
    void put(int x, int y, int r, int g, int b);
    void put_channel(int x, int y, int c, int v);
};

ExpectedPicture mag_reference(Bytes in);
ExpectedPicture pic_reference(Bytes in);
ExpectedPicture ppm_reference(Bytes in);
// The converters' SGI reader: verbatim or run-length rows, one channel for all three below three
// channels; channel bytes the file does not hold stay white.
ExpectedPicture sgi_reference(Bytes in);
// The TIFF at `path` as libtiff's own RGBA reading gives it, where that reading succeeds for a
// picture the reader takes (known is false otherwise, and only its size is held).
ExpectedPicture tiff_reference(const std::string& path);

// A TIFF's colours as libtiff's RGBA reading gives them: the readers' own reading of a picture of
// 8-bit RGB or palette samples stored top row first in strips must give the same.
struct TiffColours {
    bool opened = false;  // libtiff opened it; width and height are its tags'
    uint32_t width = 0, height = 0;
    bool photometric = false;  // it has a photometric interpretation
    bool known = false;  // the colours were read
    std::vector<uint8_t> rgb;  // width x height pixels of red, green, blue
};
TiffColours tiff_colours(const std::string& path);

// Holds bank 0 and `returned` (the reader's result) against what is expected; fails the input with
// the reader's name and the first difference.
void check_bank(const char* reader, const ExpectedPicture& want, int returned);

}  // namespace fuzz
