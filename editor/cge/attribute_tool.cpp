// The attribute and point tools' model.
#include "editor/cge/attribute_tool.hpp"

#include "editor/cge/cge_state.hpp"

// Turns a button press into palette bits, writes them over whole characters and formats the
// readout of a dot. The palette sits above the colour bits, in bits 2-4 for 2-bit mode and bits
// 4-6 for 4-bit mode, so adding a step and masking wraps after palette 7 and drops the colour.
int attribute_palette(int button, bool tablet, int word0, int bitmode)
{
    static const int mouse_step[5] = {0, 0, 1, 2, 0};
    static const int tablet_step[5] = {0, 1, 0, 3, 2};
    const int k = button >= 1 && button <= 4 ? (tablet ? tablet_step : mouse_step)[button] : 0;
    if (bitmode == 0) return (word0 + 4 * k) & 0x1c;
    return (word0 + 16 * k) & 0x70;
}

CanvasRect attribute_cells(uint8_t* image, uint8_t* work, const CanvasGeometry& g, DotRect r,
                           int palette)
{
    for (int y = r.top & ~7; y <= r.bottom; y += 8)
        for (int x = r.left & ~7; x <= r.right; x += 8) {
            // Cells outside the visible origin or the image are skipped, so they keep their
            // palette.
            if (x < g.xmin || y < g.ymin || x >= kBankImageSide || y >= kBankImageSide) continue;
            cell_atr_put(image, work, x, y, g.d * (x - g.xmin), g.d * (y - g.ymin), palette,
                         g.d);
        }
    return dots_rect(g, whole_cells(r));
}

int point_value(const uint8_t* image, int x, int y, int bitmode)
{
    if (bitmode == 2) return image[y * kBankImageSide + x];
    return shown_value(image, x, y, bitmode);
}

PointTexts point_texts(int value, int bitmode)
{
    static const char hex[] = "0123456789ABCDEF";
    PointTexts t{};
    // An 8-bit value has no palette part: 0xA7 puts "A7" in the separator box and leaves the
    // others empty. In 4-bit mode 0x35 reads 3, colon, 5.
    if (bitmode == 2) {
        t.separator[0] = hex[(value >> 4) & 15];
        t.separator[1] = hex[value & 15];
        return t;
    }
    t.separator[0] = ':';
    t.palette[0] = hex[bitmode == 0 ? (value >> 2) & 7 : (value >> 4) & 7];
    t.colour[0] = hex[bitmode == 0 ? value & 3 : value & 15];
    return t;
}
