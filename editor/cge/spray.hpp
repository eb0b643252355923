// The spray tool's tables and one round of spraying, and the solid fill of one character, as
// plain code. The random numbers come from the caller, so a test can seed its own. No X here.
#pragma once

#include <cstdint>

constexpr int kSprayOffsets = 460;

// The offsets (dx, dy), ring by ring from the centre outward.
struct SprayOffset {
    int dx, dy;
};
const SprayOffset* spray_offsets();
// Offsets used by each size: 52, 208, 460.
extern const int spray_counts[3];
// Per size and offset: 0, 1, 3, 7 or 15; an offset is sprayed when (random AND mask) = 1.
const int* spray_masks(int size);

// One round: for each offset of the size, draws a number and, when it hits, calls
// plot(x, y) with the centre plus the offset if that dot lies inside [xmin, xmax] x [ymin, ymax].
template <typename Random, typename Plot>
void spray_round(int size, int cx, int cy, int xmin, int ymin, int xmax, int ymax,
                 Random&& random, Plot&& plot)
{
    size = size < 0 ? 0 : size > 2 ? 2 : size;
    const SprayOffset* o = spray_offsets();
    const int* m = spray_masks(size);
    for (int i = 0; i < spray_counts[size]; ++i) {
        const long r = random();
        if ((r & m[i]) != 1) continue;
        const int x = cx + o[i].dx, y = cy + o[i].dy;
        if (x < xmin || x > xmax || y < ymin || y > ymax) continue;
        plot(x, y);
    }
}

// The solid fill: all 64 dots of the character holding (x, y) become pen AND (colour mask OR
// palette mask) of the bit mode.
void solid_fill_char(uint8_t* image, int x, int y, int pen, int bitmode);
