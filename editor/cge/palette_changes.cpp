// Picks, palette numbers and steps of the current colours.
#include "editor/cge/palette_changes.hpp"

#include "editor/cge/bank_image.hpp"

namespace {

// Edits the current colours along two paths. A grid pick or a palette-number press writes the
// table entry selected by pl_number and then copies its words 0-2 into now_colours, while the two
// step functions change now_colours alone and leave the entry as it was. In bit modes 0 and 1
// these edits put the three colours into one shared palette, except that colour_step touches a
// single word.
uint32_t* entry() { return color_data[0].palette[pl_number & (kPaletteRows - 1)]; }

int palette_shift(int bitmode) { return bitmode == 0 ? 2 : 4; }

void colours_from_entry()
{
    const uint32_t* w = entry();
    for (int i = 0; i < 3; ++i) now_colours[i] = static_cast<int>(w[i]);
}

}  // namespace

void pick_into_slot(int bitmode, int c, int r, int d)
{
    uint32_t* w = entry();
    d = d < 0 ? 0 : d > 2 ? 2 : d;
    if (bitmode == 0 || bitmode == 1) {
        const int sh = palette_shift(bitmode), pm = palette_mask(bitmode),
                  cm = colour_mask(bitmode);
        const uint32_t pal = static_cast<uint32_t>((r << sh) & pm);
        for (int i = 0; i < 3; ++i)
            w[i] =
                pal | (i == d ? static_cast<uint32_t>(c & cm) : (w[i] & static_cast<uint32_t>(cm)));
    } else {
        // r = 3 and c = 5 give 0x35; the other two words stay.
        w[d] = static_cast<uint32_t>(((r << 4) & 0xf0) | (c & 15));
    }
    colours_from_entry();
}

bool entry_palette_number(int bitmode, int y, int row_height)
{
    if (bitmode != 0 && bitmode != 1) return false;
    if (row_height <= 0) return false;
    // Rows past the eighth wrap: y = 130 at height 16 is row 8, palette 0.
    const int p = (y / row_height) & 7;
    uint32_t* w = entry();
    for (int i = 0; i < 3; ++i)
        w[i] = static_cast<uint32_t>(p << palette_shift(bitmode)) |
               (w[i] & static_cast<uint32_t>(colour_mask(bitmode)));
    colours_from_entry();
    return true;
}

int colour_step_of(int bitmode, int ud, int x, int width)
{
    if (ud == 0) return 0;
    if (bitmode == 2 && x <= width / 2) return 16 * ud;
    return ud;
}

void colour_step(int bitmode, int k, int s)
{
    if (k < 0 || k > 2) return;
    const int pm = palette_mask(bitmode), cm = colour_mask(bitmode);
    // The palette comes from word 0 even for k = 1 or 2, and the mask wraps the colour: 3 + 1
    // under a mask of 3 gives 0.
    now_colours[k] = (pm & now_colours[0]) | (cm & ((cm & now_colours[k]) + s));
}

bool palette_step(int bitmode, int ud)
{
    if ((bitmode != 0 && bitmode != 1) || ud == 0) return false;
    const int sh = palette_shift(bitmode), cm = colour_mask(bitmode);
    // 7 + 1 wraps to 0, and 0 - 1 to 7.
    const int p = ((now_colours[0] >> sh) + ud) & 7;
    for (int i = 0; i < 3; ++i) now_colours[i] = (p << sh) | (cm & now_colours[i]);
    return true;
}
