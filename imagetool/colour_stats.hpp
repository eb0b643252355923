// Colour analysis of the working image: counting, the 5-bit box-split quantiser, the hue
// sort of the palette and the colour numbers of every pixel. No display involved.
#pragma once

#include <cstdint>

// Distinct colours of a 256x256 RGB image, key colour first (palette entry 0); the palette
// holds them in order of first appearance. 257 as soon as a 257th entry is added.
int color_count(const uint8_t* image);
// Reduces the image in place to at most 2^(level+1) colours, left in palette entries
// 0 .. 2^(level+1) - 1.
void filter_color_3div(int level, uint8_t* image);
// One box of the split: half-open 5-bit ranges per axis.
struct RgbBox {
    int r0, r1, g0, g1, b0, b1;
};
// The recursive split; `next` is the next free palette index, advanced by each leaf.
void rgb_div(int depth, const RgbBox& box, int& next);
// Sorts palette entries 0 .. count - 1 into hue groups, key colour back at entry 0.
void color_sort();
// The sort's comparison: weight 2 R + 4 G + B of a minus that of b.
int color_qsort(const uint8_t* a, const uint8_t* b);
// The analysis run before each redraw: 1 when the image held at most 256 colours.
int rgb_palette();
// Rebuilds the working RGB image from the colour numbers and the palette.
void palette_rgb();
// Copies the working image to the undo image.
void restore_copy();
// Analysis and redraw, and the redraw alone (colour numbers and palette kept).
void print_image();
void print_image_palette();
