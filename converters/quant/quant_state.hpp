// Buffers and switches of the colour-reduction core that trv, tolv and trvconv share.
// Each program carries its own copy of these globals; a driver allocates the buffers
// for one conversion and frees them after it.
#pragma once

#include <cstdint>

// One record of the colour histogram: components (5-bit value times 8) and pixel count.
struct HistRecord {
    int32_t r, g, b, count;
};

extern int xwide;                 // width of the work area in pixels (256 during a conversion)
extern int ywide;                 // height of the work area in pixels (256 during a conversion)
extern unsigned char* msx;        // work image, 3 bytes a pixel: 5-bit components in, result colours out
extern unsigned char* mask;       // mask plane, one byte a pixel; non-zero marks a masked pixel
extern unsigned char* palet;      // palette: N entries of 8-bit RGB (median cut) or 128 of 5-bit RGB (palette groups)
extern unsigned char* fz;         // index plane, 256 x 256 colour numbers within the tile's sub-palette
extern unsigned char sc[32 * 32]; // tile map: sub-palette of each 8x8 tile (8: all masked, until reassigned)
extern unsigned char usep[8];     // sub-palette p is in use when usep[p] is 1

extern HistRecord* chist;         // colour histogram in increasing 15-bit colour order
extern int colors;                // number of records in chist
extern int newcolors;             // target colour count N of the median cut
extern int axisflag;              // 0: split by luminance-weighted range, 1: by plain range
extern int meanmode;              // 0: pixel-weighted mean, 1: mean of distinct colours, 2: middle of the range
extern unsigned char maskrgb[3];  // colour colorchg gives masked pixels (trv's marker 255,204,85 by default)

extern int bit2flag;              // 1: 2-bit mode, 3 colours per sub-palette instead of 15

// Colour cube of the sub-palette being built, indexed [red][green][blue] by 5-bit components.
extern int32_t h[32][32][32];     // pixel counts per cell
extern int32_t hr[32][32][32];    // red x count per cell
extern int32_t hg[32][32][32];    // green x count per cell
extern int32_t hb[32][32][32];    // blue x count per cell
extern int sqtbl[63];             // squares of -31..31, sqtbl[31 + d] = d * d

// Box table of the palette-group quantiser; never cleared between sub-palettes or passes.
enum CellField {
    CELL_R0, CELL_G0, CELL_B0,    // origins
    CELL_RL, CELL_GL, CELL_BL,    // lengths (origin <= value < origin + length)
    CELL_MR, CELL_MG, CELL_MB,    // means
    CELL_COUNT,                   // pixel count
    CELL_ERR,                     // squared error
    CELL_WORDS
};
extern int32_t cell[15][CELL_WORDS];
