// Readers of SGI, PPM, TIFF, PIC and MAG pictures and of the editor's character files into an
// image bank, the P6 writer of the work image, and the byte-order readers they share.
// A reader returns 0, or -1 when the file is not a picture it can hold; it leaves the picture
// at the bank's top-left corner, cut to 512 x 512, and sets `xwide` and `ywide` to its size.
#pragma once

#include <cstdio>

#include "converters/imageio/imageio_state.hpp"

// Allocates both banks (filled with white) when they are not yet; false when memory runs out.
bool alloc_banks();
// Fills the shown 512 rows of a bank with white, as a load does before reading.
void clear_bank(int bank);

int readsgi(FILE* f, int bank);
int readppm(FILE* f, int bank);
// Opens `cfile` again through libtiff. Unsupported or unopenable files end the program with
// their message and status 1.
int readtif(FILE* f, int bank);
// The most readtif lets libtiff allocate at once, in bytes.
constexpr long kTiffMaxAllocation = 32L << 20;
// depth 0, 1, 2: 2, 4, 8 bits per pixel; the screen and colour files of the same base name are
// read from beside `cfile`.
int readcgx(FILE* f, int depth, int bank);
int readpic(FILE* f, int bank);
int readmag(FILE* f, int bank);
// The OBJ conversion's source: bank 0's shown region copied into bank 1 and the mask of its
// colour-0 pixels.
void readobj();
// The work image `msx` as a P6 file.
int ppmpress(FILE* f);

// Big-endian 16-bit, little-endian 16-bit and little-endian 32-bit numbers; missing bytes
// read as 0.
int fgetw(FILE* f);
int get_w(FILE* f);
long get_l(FILE* f);
