// The fixed-colour reduction that palshrink makes for the image tool: a palette of the fixed
// colours and the most used colours of the picture, and every pixel moved to its nearest entry.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

using FixedRgb = std::array<int, 3>;

// The palette of at most `n` entries: the fixed colours in their order (the key colour left
// out), then the mean colours of the most used 5-bit colour cells of the picture, most pixels
// first, each only once and never the key colour.
std::vector<FixedRgb> fixed_colour_palette(const uint8_t* image, int n, const FixedRgb& key,
                                           const std::vector<FixedRgb>& fixed);

// Every pixel but those of the key colour becomes its nearest palette entry (squared RGB
// distance; of equally near entries the first); nothing changes with an empty palette.
void fixed_colour_map(uint8_t* image, const FixedRgb& key, const std::vector<FixedRgb>& palette);

// Both steps over the 256x256 raw RGB image in place.
void fixed_colour_reduce(uint8_t* image, int n, const FixedRgb& key, const std::vector<FixedRgb>& fixed);
