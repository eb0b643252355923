// Colour making: grid geometry, the mixing colour and the grid operations on a colour table.
#include "editor/cge/colour_making.hpp"

#include <algorithm>
#include <cstdlib>

// Holds the mixing colour's arithmetic and the operations on a colour table. The mixing colour
// exists twice, as three 5-bit components and as one 15-bit word, and whoever changes one side
// must bring the other along with mixcolor_word_make, mixcolor_word_update or mixcolor_word_split.
// Table operations order and clamp the selected cells, turn each cell into a table entry through
// the current grid, and change just the red, green and blue of that entry. Tables keep 16-bit X
// intensities, so values are converted on the way in and out. Nothing here reaches the screen; the
// caller stores the table into the colormap afterwards.
int G_color_stack[3] = {31, 31, 31};
MoveColors mv_color;

namespace {

// The five bits go to the top of the 16-bit intensity: 31 becomes 0xf800. from_x drops the low 11
// bits, so a value of 0-31 survives the round trip.
uint16_t to_x(int v) { return static_cast<uint16_t>((v & 31) << 11); }
int from_x(uint16_t v) { return (v >> 11) & 31; }

struct Ordered {
    int left, top, width, height;
};

Ordered ordered(CellArea a)
{
    // Both corners belong to the area, hence the + 1: columns 5 and 2 give left 2, width 4.
    return {std::min(a.c0, a.c1), std::min(a.r0, a.r1), std::abs(a.c1 - a.c0) + 1,
            std::abs(a.r1 - a.r0) + 1};
}

// The rectangle inside the grid (a selection's cells always are; a guard for direct calls).
Ordered inside(const ColourGrid& g, CellArea a)
{
    clamp_cell(g, &a.c0, &a.r0);
    clamp_cell(g, &a.c1, &a.r1);
    return ordered(a);
}

uint8_t& component(ColorEntry& c, int k) { return k == 0 ? c.red : k == 1 ? c.green : c.blue; }

}  // namespace

ColourGrid colour_grid(int bitmode, int half, int quarter)
{
    switch (bitmode) {
    // Half 1 and quarter 2 give offset 192, so cell (3, 7) is table entry 192 + 28 + 3 = 223,
    // while its colour number stays 31.
    case 0: return {4, 8, 2, 128 * (half & 1) + 32 * (quarter & 3), 32};
    case 1: return {16, 8, 4, 128 * (half & 1), 128};
    default: return {16, 16, 4, 0, 256};
    }
}

ColourGrid current_colour_grid()
{
    const BankRecord& r = cgbank[char_bank & 3];
    return colour_grid(r.bitmode, r.half, r.quarter);
}

void clamp_cell(const ColourGrid& g, int* c, int* r)
{
    *c = std::clamp(*c, 0, g.columns - 1);
    *r = std::clamp(*r, 0, g.rows - 1);
}

bool cell_inside(const ColourGrid& g, int c, int r)
{
    return c >= 0 && r >= 0 && c < g.columns && r < g.rows;
}

ModelColor* current_colour_table()
{
    int b = cgbank[char_bank & 3].colbank;
    // With bit 0x80 set the value is above 3, so the direct-colour case ends here as well. Callers
    // must test for null before editing.
    if (b < 0 || b > 3) return nullptr;
    return xcolors[b];
}

const ModelColor* current_pick_table()
{
    int b = cgbank[char_bank & 3].colbank;
    // The masks keep the index within eight direct tables or four colour banks, so unlike
    // current_colour_table this does not return null.
    if (b & 0x80) return dcolors[b & 7];
    return xcolors[b & 3];
}

bool reserved_cell(int number)
{
    unsigned long n = static_cast<unsigned long>(number);
    return n == fore || n == back || n == mixc;
}

void mixcolor_word_make()
{
    // Red 31, green 0 and blue 1 give 31 + 1024 = 0x41f.
    mixcolor.word = static_cast<uint16_t>((mixcolor.red & 31) | (mixcolor.green & 31) << 5 |
                                          (mixcolor.blue & 31) << 10);
}

void mixcolor_word_update(int k)
{
    k = std::clamp(k, 0, 2);
    int shift = 5 * k;
    // Clears the five bits of component k and puts in its present value, so set_mix_component has
    // to run first. With word 0x7fff and green now 0 the result is 0x7c1f.
    int w = (mixcolor.word & ~(31 << shift)) | (mix_component(k) & 31) << shift;
    mixcolor.word = static_cast<uint16_t>(w & 0x7fff);
    G_color_stack[0] = mixcolor.red;
    G_color_stack[1] = mixcolor.green;
    G_color_stack[2] = mixcolor.blue;
}

void mixcolor_word_split()
{
    mixcolor.word &= 0x7fff;
    mixcolor.red = static_cast<uint8_t>(mixcolor.word & 31);
    mixcolor.green = static_cast<uint8_t>((mixcolor.word >> 5) & 31);
    mixcolor.blue = static_cast<uint8_t>(mixcolor.word >> 10);
}

int mix_component(int k) { return component(mixcolor, std::clamp(k, 0, 2)); }

void set_mix_component(int k, int value)
{
    component(mixcolor, std::clamp(k, 0, 2)) = static_cast<uint8_t>(value & 31);
}

void mixcolor_pick(const ModelColor* table, int entry)
{
    // A null table or an entry outside 0-255 leaves the mixing colour as it was.
    if (!table || entry < 0 || entry > 255) return;
    const ModelColor& e = table[entry];
    mixcolor.red = static_cast<uint8_t>(from_x(e.red));
    mixcolor.green = static_cast<uint8_t>(from_x(e.green));
    mixcolor.blue = static_cast<uint8_t>(from_x(e.blue));
    mixcolor_word_make();
    G_color_stack[0] = mixcolor.red;
    G_color_stack[1] = mixcolor.green;
    G_color_stack[2] = mixcolor.blue;
}

int label_value(int value, int step, bool last_cell)
{
    if (last_cell) return 0;
    // The mask wraps both ways: 31 + 1 gives 0, and 0 - 1 gives 31.
    return (value + step) & 31;
}

// Matches the bars color_gauge draws every 8 pixels from x = 1: x = 0 gives 0, x = 1 to 8 gives 1,
// and anything from 241 on gives 31.
int gauge_value(int x) { return std::clamp((x + 7) / 8, 0, 31); }

void digit_step(int k, int d)
{
    static const int weight[4] = {0x1000, 0x100, 0x10, 1};
    // The step acts on the whole word, so it can carry into the next component: 0x1f plus 0x10 is
    // 0x2f, which turns red 31, green 0 into red 15, green 1. Stepping down from 0 wraps to
    // 0x7fff.
    int w = mixcolor.word + d * weight[std::clamp(k, 0, 3)];
    mixcolor.word = static_cast<uint16_t>(w & 0x7fff);
    mixcolor_word_split();
}

void colour_put_area(ModelColor* table, const ColourGrid& g, CellArea a, bool skip_reserved)
{
    if (!table) return;
    Ordered o = inside(g, a);
    for (int r = o.top; r < o.top + o.height; ++r)
        for (int c = o.left; c < o.left + o.width; ++c) {
            int e = grid_entry(g, c, r);
            // The test compares a table entry with colormap cell numbers, which agree only where
            // the grid's offset is 0.
            if (skip_reserved && reserved_cell(e)) continue;
            table[e].red = to_x(mixcolor.red);
            table[e].green = to_x(mixcolor.green);
            table[e].blue = to_x(mixcolor.blue);
        }
}

void colour_move_copy(const ModelColor* table, const ColourGrid& g, CellArea a, MoveColors* mv)
{
    if (!table) return;
    Ordered o = inside(g, a);
    mv->width = o.width;
    mv->height = o.height;
    // The block is packed without gaps, `width` colours to a row, and colour_move_paste indexes it
    // the same way. The grid has at most 16 x 16 cells, so 256 places are enough.
    int k = 0;
    for (int r = o.top; r < o.top + o.height; ++r)
        for (int c = o.left; c < o.left + o.width; ++c)
            mv->colors[k++] = table[grid_entry(g, c, r)];
    G_color_stack[0] = from_x(mv->colors[0].red);
    G_color_stack[1] = from_x(mv->colors[0].green);
    G_color_stack[2] = from_x(mv->colors[0].blue);
}

void colour_move_paste(ModelColor* table, const ColourGrid& g, int c, int r, int columns, int rows,
                       const MoveColors& mv)
{
    // A block that was never filled has width 0; returning here also keeps the remainders below
    // from dividing by zero.
    if (!table || mv.width < 1 || mv.height < 1 || mv.width * mv.height > 256) return;
    for (int i = 0; i < rows && r + i < g.rows; ++i)
        for (int k = 0; k < columns && c + k < g.columns; ++k) {
            // Cells before the grid's origin are skipped but still counted, so the tiling stays
            // aligned to (c, r).
            if (r + i < 0 || c + k < 0) continue;
            // For a block 2 wide and 3 high, the cell at i = 4, k = 3 takes row 1, column 1, that
            // is colors[3].
            const ModelColor& s = mv.colors[(i % mv.height) * mv.width + k % mv.width];
            ModelColor& d = table[grid_entry(g, c + k, r + i)];
            d.red = s.red;
            d.green = s.green;
            d.blue = s.blue;
        }
}

void colour_flip(ModelColor* table, const ColourGrid& g, CellArea a, ColourFlip kind)
{
    if (!table) return;
    Ordered o = inside(g, a);
    struct Rgb {
        uint16_t r, g, b;
    } work[16][16];
    // The area is read completely before anything is written, since flipping in place would
    // overwrite colours still to be moved.
    for (int i = 0; i < o.height; ++i)
        for (int k = 0; k < o.width; ++k) {
            const ModelColor& s = table[grid_entry(g, o.left + k, o.top + i)];
            work[i][k] = {s.red, s.green, s.blue};
        }
    for (int i = 0; i < o.height; ++i)
        for (int k = 0; k < o.width; ++k) {
            // A horizontal flip keeps the row and a vertical one keeps the column; in a width of
            // 4, column 0 goes to column 3.
            int ti = kind == kFlipHorizontal ? i : o.height - 1 - i;
            int tk = kind == kFlipVertical ? k : o.width - 1 - k;
            ModelColor& d = table[grid_entry(g, o.left + tk, o.top + ti)];
            d.red = work[i][k].r;
            d.green = work[i][k].g;
            d.blue = work[i][k].b;
        }
}

ColourFlip flip_kind(unsigned button, bool tablet)
{
    if (tablet) return button == 1 || button == 3 ? kFlipHorizontal : kFlipVertical;
    if (button == 2) return kFlipHorizontal;
    if (button == 3) return kFlipBoth;
    return kFlipVertical;
}

PixelBox colour_move_box(int x1, int y1, int x2, int y2, int block_width, int block_height)
{
    PixelBox b;
    b.left = std::min(x1, x2);
    // The + 24 takes in the corner's own cell: 48 to 96 spans 72 pixels, three cells. A block 4
    // cells wide raises that to 96, so the box is never smaller than the block.
    b.right = b.left + std::max(std::abs(x2 - x1) + 24, 24 * block_width);
    b.top = std::min(y1, y2);
    b.bottom = b.top + std::max(std::abs(y2 - y1) + 24, 24 * block_height);
    return b;
}

bool signed_step_press(int* value, unsigned button, bool tablet)
{
    int v = *value;
    if (tablet) {
        if (button == 1 || button == 3)
            v = 0;
        else if (button == 2 && v < 31)
            ++v;
        else if (button == 4 && v > -31)
            --v;
    } else {
        if (button == 1 && v < 31)
            ++v;
        else if (button == 2 && v > -31)
            --v;
        else if (button == 3)
            v = 0;
    }
    // At a limit, or when 0 is set to 0, nothing changes and the result is false.
    if (v == *value) return false;
    *value = v;
    return true;
}

void signed_text(int value, char out[4])
{
    // The remainder keeps the number to two digits so that it fits: 7 becomes "+ 7", -12 becomes
    // "-12".
    const int a = std::abs(value) % 100;
    out[0] = value < 0 ? '-' : '+';
    out[1] = a / 10 == 0 ? ' ' : static_cast<char>('0' + a / 10);
    out[2] = static_cast<char>('0' + a % 10);
    out[3] = 0;
}
