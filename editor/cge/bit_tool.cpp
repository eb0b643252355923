// The bit tool's exchange and replace of colour numbers.
#include "editor/cge/bit_tool.hpp"

#include "editor/cge/bank_image.hpp"
#include "editor/cge/cge_state.hpp"

// Recolours dots by exchanging or replacing the numbers bitno0 and bitno1, both compared after
// masking with the bit mode's colour mask. bit_area runs bit_dot over a rectangle, and bit_dot
// asks bit_rule for the new byte, where -1 leaves the dot unpainted. The palette bits come from
// the character's first dot, not from the dot itself.
int bit_rule(int b, int t, int mode, int bitmode)
{
    const int cm = colour_mask(bitmode), pm = palette_mask(bitmode);
    const int c = b & cm, c0 = bitno0 & cm, c1 = bitno1 & cm;
    const int pal = t & pm;
    switch (mode) {
    case 0:
        if (c == c0) return pal | c1;
        if (c == c1) return pal | c0;
        return -1;
    case 1: return c == c0 ? pal | c1 : -1;
    case 2: return c == c1 ? pal | c0 : -1;
    default: return -1;
    }
}

bool bit_dot(uint8_t* image, uint8_t* work, const CanvasGeometry& g, int x, int y)
{
    if (x < 0 || y < 0 || x >= kBankImageSide || y >= kBankImageSide) return false;
    uint8_t& b = image[y * kBankImageSide + x];
    // Clearing the low three bits finds the character's origin: dot (13, 10) takes its palette
    // from (8, 8).
    const int v = bit_rule(b, image[(y & ~7) * kBankImageSide + (x & ~7)], bchgmod,
                           current_bank_bitmode());
    if (v < 0) return false;
    b = static_cast<uint8_t>(v);
    show_dot(image, work, g, x, y);
    return true;
}

void bit_area(uint8_t* image, uint8_t* work, const CanvasGeometry& g, DotRect r)
{
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x) bit_dot(image, work, g, x, y);
}
