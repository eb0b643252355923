// Shared dot helpers of the block and move tools.
#include "editor/cge/tool_dots.hpp"

#include <algorithm>

#include "editor/cge/bank_image.hpp"
#include "editor/cge/cge_state.hpp"

// Translates between dots of a bank image and the enlarged canvas. A dot's value is put together
// from its own colour bits and its character's palette bits, then drawn as a g.d-sized block, and
// the returned rectangle tells the caller which canvas part changed. Everything is passed in
// except the bit mode, which show_dot takes from the current bank.
int current_bank_bitmode() { return cgbank[char_bank & 3].bitmode; }

int cell_palette(const uint8_t* image, int x, int y, int bitmode)
{
    return image[(y & ~7) * kBankImageSide + (x & ~7)] & palette_mask(bitmode);
}

int shown_value(const uint8_t* image, int x, int y, int bitmode)
{
    // In 4-bit mode a top-left dot 0x31 and a dot 0x25 give 0x35.
    return cell_palette(image, x, y, bitmode) |
           (image[y * kBankImageSide + x] & colour_mask(bitmode));
}

void show_dot(const uint8_t* image, uint8_t* work, const CanvasGeometry& g, int x, int y)
{
    if (x < g.xmin || x > g.xmax || y < g.ymin || y > g.ymax) return;
    if (x >= kBankImageSide || y >= kBankImageSide) return;
    uint8_t* dest = work + g.d * (y - g.ymin) * kCanvasWidth + g.d * (x - g.xmin);
    zoom_dot_put(dest, shown_value(image, x, y, current_bank_bitmode()), g.d, y & 7, x & 7);
}

CanvasRect dots_rect(const CanvasGeometry& g, DotRect r)
{
    const int l = std::max(r.left, g.xmin), t = std::max(r.top, g.ymin);
    const int rt = std::min(r.right, g.xmax), b = std::min(r.bottom, g.ymax);
    // No overlap with the visible part gives an empty rectangle.
    if (rt < l || b < t) return CanvasRect{0, 0, 0, 0};
    // Ends are inclusive, hence the + 1: dots 16 to 31 at 4 pixels each, with xmin 0, give x 64
    // and width 64.
    CanvasRect c{g.d * (l - g.xmin), g.d * (t - g.ymin), g.d * (rt - l + 1), g.d * (b - t + 1)};
    c.width = std::min(c.width, g.W - c.x);
    c.height = std::min(c.height, kCanvasHeight - c.y);
    return c;
}

CanvasRect show_cells(const uint8_t* image, uint8_t* work, const CanvasGeometry& g, DotRect r)
{
    // Whole characters, because a changed top-left dot alters the palette of all 64 dots.
    DotRect c = whole_cells(r);
    c.left = std::max(c.left, 0);
    c.top = std::max(c.top, 0);
    c.right = std::min(c.right, kBankImageSide - 1);
    c.bottom = std::min(c.bottom, kBankImageSide - 1);
    for (int y = std::max(c.top, g.ymin); y <= std::min(c.bottom, g.ymax); ++y)
        for (int x = std::max(c.left, g.xmin); x <= std::min(c.right, g.xmax); ++x)
            show_dot(image, work, g, x, y);
    return dots_rect(g, c);
}

DotRect ordered(int x0, int y0, int x1, int y1)
{
    return DotRect{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

DotRect whole_cells(DotRect r)
{
    // Also rounds negatives downwards: -3 becomes -8.
    return DotRect{r.left & ~7, r.top & ~7, r.right | 7, r.bottom | 7};
}
