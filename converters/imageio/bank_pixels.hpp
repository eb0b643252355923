// Writing pictures into an image bank, cut to the 512 x 512 pixels a picture may fill.
#pragma once

#include <algorithm>
#include <cstdint>

#include "converters/imageio/imageio_state.hpp"
#include "converters/quant/quant_state.hpp"

inline unsigned char* bank_pixel(int bank, int x, int y) {
    if (x < 0 || y < 0 || x >= kBankRowPixels || y >= kBankShownRows) return nullptr;
    return bk[bank] + (static_cast<size_t>(y) * kBankRowPixels + x) * 3;
}

inline void bank_put(int bank, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    if (unsigned char* p = bank_pixel(bank, x, y)) {
        p[0] = r;
        p[1] = g;
        p[2] = b;
    }
}

// One component of a pixel.
inline void bank_put_channel(int bank, int x, int y, int channel, uint8_t v) {
    if (unsigned char* p = bank_pixel(bank, x, y)) p[channel] = v;
}

// The size of the picture in the bank: what the file says, cut to what the bank holds.
inline void set_picture_size(int width, int height) {
    xwide = std::clamp(width, 0, kBankRowPixels);
    ywide = std::clamp(height, 0, kBankShownRows);
}
