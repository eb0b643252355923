// Palette table rows, selection, pages and the palette-number drag.
#include "editor/cge/palette_table.hpp"

#include <algorithm>

#include "editor/cge/bank_image.hpp"
#include "editor/cge/cge_state.hpp"

// Holds the table's selection and edits entry palettes. The selected entry pl_number is the page
// start plt_pix_pos plus the column plt_pnt_pos, so selecting and paging both recompute it. A
// palette drag takes two calls in order: the press leaves its column in AttrPressNumber and its
// palette in ChangeAttrNumber, and the release spreads that palette over the range.
int AttrPressNumber;
int AttrReleaseNumber;

namespace {

uint32_t* row_of(int e) { return color_data[0].palette[e & (kPaletteRows - 1)]; }

int palette_shift(int bitmode) { return bitmode == 0 ? 2 : bitmode == 1 ? 4 : 8; }

// Gives words 0-2 of entry e the palette p, keeping their colour bits.
void set_entry_palette(int e, int p, int bitmode)
{
    uint32_t* w = row_of(e);
    for (int i = 0; i < 3; ++i)
        w[i] = (static_cast<uint32_t>(p) << palette_shift(bitmode)) |
               (w[i] & static_cast<uint32_t>(colour_mask(bitmode)));
}

}  // namespace

void pallette_box_values(int e, int bitmode, int out[3])
{
    const uint32_t* w = row_of(e);
    for (int i = 0; i < 3; ++i) {
        if (bitmode == 2)
            out[i] = static_cast<int>(w[i] & 0xff);
        else
            out[i] = static_cast<int>((w[i] & colour_mask(bitmode)) | (w[0] & palette_mask(bitmode)));
    }
}

// x = 45 gives column 2; positions left or right of the row, which a drag can produce, clamp to 0
// or 7.
int pallette_column(int x) { return std::clamp(x / 20, 0, 7); }

void pallette_select(int column)
{
    plt_pnt_pos = std::clamp(column, 0, 7);
    pl_number = plt_pix_pos + plt_pnt_pos;
}

bool pallette_page_step(int step)
{
    if (step > 0) {
        // The last page starts at 24, since 24 + 8 reaches the 32 entries.
        if (plt_pix_pos + 8 >= 32) return false;
        plt_pix_pos += 8;
    } else if (step < 0) {
        if (plt_pix_pos == 0) return false;
        plt_pix_pos -= 8;
    } else {
        return false;
    }
    pl_number = plt_pix_pos + plt_pnt_pos;
    return true;
}

void pallette_page_text(char out[2])
{
    static const char digits[] = "0123456789ABCDEF";
    out[0] = digits[(plt_pix_pos >> 3) & 15];
    out[1] = 0;
}

bool pallette_attr_press(int column, int step, int bitmode)
{
    if (bitmode == 2) return false;
    AttrPressNumber = std::clamp(column, 0, 7);
    int e = plt_pix_pos + AttrPressNumber;
    ChangeAttrNumber = static_cast<int>(row_of(e)[0] >> palette_shift(bitmode)) & 7;
    // Column and palette are already recorded here, so a release can still spread them although
    // this entry did not change.
    if (step == 0) return false;
    ChangeAttrNumber = (ChangeAttrNumber + (step > 0 ? 1 : -1)) & 7;
    set_entry_palette(e, ChangeAttrNumber, bitmode);
    return true;
}

bool pallette_attr_release(int column, int bitmode)
{
    if (bitmode == 2) return false;
    AttrReleaseNumber = std::clamp(column, 0, 7);
    int a = std::min(AttrPressNumber, AttrReleaseNumber);
    int b = std::max(AttrPressNumber, AttrReleaseNumber);
    // The drag may run either way: press 5 and release 2 covers columns 2 to 5.
    for (int c = a; c <= b; ++c) set_entry_palette(plt_pix_pos + c, ChangeAttrNumber, bitmode);
    return true;
}
