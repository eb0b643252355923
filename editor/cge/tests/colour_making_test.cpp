// Colour making and palette changes without a display: the mixing colour's controls, the grid
// operations on a colour table, the picks into the current colours and the colour undo.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/cge/colour_making.hpp"
#include "editor/cge/palette_changes.hpp"
#include "editor/cge/undo.hpp"

namespace {

ModelColor table_store[4][256];
ModelColor direct_store[8][256];

class ColourTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int b = 0; b < 4; ++b) {
            xcolors[b] = table_store[b];
            for (int i = 0; i < 256; ++i)
                table_store[b][i] = ModelColor{static_cast<unsigned long>(i), 0, 0, 0, 7};
        }
        for (int t = 0; t < 8; ++t) dcolors[t] = direct_store[t];
        char_bank = 0;
        cgbank[0] = BankRecord{};
        fore = 255;
        back = 254;
        mixc = 253;
        mixcolor = ColorEntry{31, 31, 31, 0, 0x7fff};
        recovsw = 0;
        backup_colors = backupcolor;
        pl_number = 0;
    }
    void mode(int bitmode, int colbank = 0, int half = 0, int quarter = 0)
    {
        cgbank[0].bitmode = bitmode;
        cgbank[0].colbank = colbank;
        cgbank[0].half = half;
        cgbank[0].quarter = quarter;
    }
    // Entry i of table t gets red i & 31 (a mark to follow it).
    void mark(int t)
    {
        for (int i = 0; i < 256; ++i) table_store[t][i].red = static_cast<uint16_t>((i & 31) << 11);
    }
    static int red(int t, int i) { return table_store[t][i].red >> 11; }
    static void mix(int r, int g, int b)
    {
        mixcolor.red = static_cast<uint8_t>(r);
        mixcolor.green = static_cast<uint8_t>(g);
        mixcolor.blue = static_cast<uint8_t>(b);
        mixcolor_word_make();
    }
};

TEST_F(ColourTest, GridGeometryFollowsTheBitModeHalfAndQuarter)
{
    struct Case {
        int bitmode, half, quarter, columns, rows, offset, entry_c1_r2;
    } cases[] = {
        {0, 0, 0, 4, 8, 0, 9},      {0, 1, 3, 4, 8, 224, 233}, {1, 0, 0, 16, 8, 0, 33},
        {1, 1, 2, 16, 8, 128, 161}, {2, 1, 3, 16, 16, 0, 33},
    };
    for (const Case& k : cases) {
        ColourGrid g = colour_grid(k.bitmode, k.half, k.quarter);
        EXPECT_EQ(g.columns, k.columns) << k.bitmode;
        EXPECT_EQ(g.rows, k.rows) << k.bitmode;
        EXPECT_EQ(g.offset, k.offset) << k.bitmode;
        EXPECT_EQ(grid_entry(g, 1, 2), k.entry_c1_r2) << k.bitmode << k.half << k.quarter;
    }
}

TEST_F(ColourTest, MixingControlsKeepWordAndComponentsInStep)
{
    // Labels: modulo 32, the last character cell gives 0.
    EXPECT_EQ(label_value(31, 1, false), 0);
    EXPECT_EQ(label_value(0, -1, false), 31);
    EXPECT_EQ(label_value(17, 1, true), 0);
    // Gauge: (x + 7) / 8 clamped.
    const int gauge[][2] = {{0, 0},    {1, 1},    {8, 1},    {9, 2},
                            {240, 30}, {241, 31}, {248, 31}, {-20, 0}};
    for (auto [x, v] : gauge) EXPECT_EQ(gauge_value(x), v) << x;
    // Digits carry and borrow between the components.
    mixcolor.word = 0x001f;
    mixcolor_word_split();
    digit_step(3, 1);
    EXPECT_EQ(mixcolor.word, 0x0020);
    EXPECT_EQ(mixcolor.red, 0);
    EXPECT_EQ(mixcolor.green, 1);
    mixcolor.word = 0;
    mixcolor_word_split();
    digit_step(0, -1);
    EXPECT_EQ(mixcolor.word, 0x7000);
    EXPECT_EQ(mixcolor.blue, 28);
    // A component change replaces only its bits and is remembered for the gradation.
    mix(1, 2, 3);
    set_mix_component(1, 31);
    mixcolor_word_update(1);
    EXPECT_EQ(mixcolor.word, 1 | 31 << 5 | 3 << 10);
    EXPECT_EQ(G_color_stack[1], 31);
}

TEST_F(ColourTest, GetReadsTheDirectTableButEditsNeverIndexByTheDirectFlag)
{
    mode(2, 0x80 | 5);
    direct_store[5][0x21] = ModelColor{0x21, 3 << 11, 4 << 11, 5 << 11, 7};
    mixcolor_pick(current_pick_table(), 0x21);
    EXPECT_EQ(mixcolor.word, 3 | 4 << 5 | 5 << 10);
    EXPECT_EQ(G_color_stack[2], 5);
    EXPECT_EQ(current_colour_table(), nullptr);
    // The undo records nothing either: no table stands behind the flag.
    backup_type2();
    EXPECT_EQ(recovsw, 0);
    mode(2, 2);
    EXPECT_EQ(current_colour_table(), table_store[2]);
}

TEST_F(ColourTest, PutFillsTheRectangleOfBothCellsWhicheverWayItWasDragged)
{
    mode(1, 1, 1);
    ColourGrid g = current_colour_grid();
    mix(9, 8, 7);
    // Bottom-right to top-left, the release beyond the grid clamped to its last column.
    colour_put_area(current_colour_table(), g, {40, 2, 14, 1}, false);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 16; ++c) {
            bool in = c >= 14 && r >= 1 && r <= 2;
            EXPECT_EQ(red(1, 128 + 16 * r + c), in ? 9 : 0) << c << "," << r;
        }
    EXPECT_EQ(red(1, 16 + 14), 0);  // the BG half is not touched
    // In 8-bit banks the interface cells keep their colours.
    mode(2, 0);
    colour_put_area(current_colour_table(), current_colour_grid(), {12, 15, 15, 15}, true);
    EXPECT_EQ(red(0, 252), 9);
    for (int e : {253, 254, 255}) EXPECT_EQ(red(0, e), 0) << e;
}

TEST_F(ColourTest, MoveBlockTilesOverTheTargetAndStopsAtTheGridsEdge)
{
    mode(1, 0);
    mark(0);
    ColourGrid g = current_colour_grid();
    colour_move_copy(current_colour_table(), g, {3, 0, 1, 0}, &mv_color);
    EXPECT_EQ(mv_color.width, 3);
    EXPECT_EQ(mv_color.height, 1);
    EXPECT_EQ(G_color_stack[0], 1);
    colour_move_paste(current_colour_table(), g, 5, 4, 4, 2, mv_color);
    for (int r : {4, 5}) {
        const int want[] = {1, 2, 3, 1};
        for (int k = 0; k < 4; ++k) EXPECT_EQ(red(0, 16 * r + 5 + k), want[k]) << r << k;
        EXPECT_EQ(red(0, 16 * r + 9), (16 * r + 9) & 31);
    }
    // A box reaching past the last column and row is cut there.
    colour_move_paste(current_colour_table(), g, 14, 7, 5, 5, mv_color);
    EXPECT_EQ(red(0, 16 * 7 + 14), 1);
    EXPECT_EQ(red(0, 16 * 7 + 15), 2);
    // The drag box: never smaller than the block, grown by the drag.
    PixelBox b = colour_move_box(48, 24, 24, 72, 3, 1);
    EXPECT_EQ(b.left, 24);
    EXPECT_EQ(b.right, 24 + 72);
    EXPECT_EQ(b.top, 24);
    EXPECT_EQ(b.bottom, 24 + 72);
}

TEST_F(ColourTest, FlipsMirrorTheRectangleInPlace)
{
    // A vertical flip of the whole 2-bit grid reverses its eight palettes.
    mode(0, 0, 1, 2);
    mark(0);
    ColourGrid g = current_colour_grid();
    colour_flip(current_colour_table(), g, {0, 0, 3, 7}, flip_kind(1, false));
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(red(0, 192 + 4 * r + c), (4 * (7 - r) + c) & 31) << c << "," << r;
    mode(1, 0);
    mark(0);
    g = current_colour_grid();
    colour_flip(current_colour_table(), g, {2, 1, 0, 0}, flip_kind(2, false));  // horizontal
    EXPECT_EQ(red(0, 0), 2);
    EXPECT_EQ(red(0, 16 + 2), 16);
    mark(0);
    colour_flip(current_colour_table(), g, {0, 0, 2, 1}, flip_kind(3, false));  // both
    EXPECT_EQ(red(0, 0), (16 + 2) & 31);
    EXPECT_EQ(red(0, 16 + 1), 1);
    EXPECT_EQ(flip_kind(1, true), kFlipHorizontal);
    EXPECT_EQ(flip_kind(2, true), kFlipVertical);
}

TEST_F(ColourTest, ColourTableUndoSwapsTheEditOutAndIn)
{
    mode(1, 3);
    ColourGrid g = current_colour_grid();
    mix(5, 6, 7);
    backup_type2();
    EXPECT_EQ(recovsw, kUndoColors);
    colour_put_area(current_colour_table(), g, {0, 0, 0, 0}, false);
    EXPECT_EQ(current_colour_table()[0].red >> 11, 5);
    ASSERT_EQ(undo_swap_colors(), 1);
    EXPECT_EQ(current_colour_table()[0].red >> 11, 0);
    ASSERT_EQ(undo_swap_colors(), 1);
    EXPECT_EQ(current_colour_table()[0].red >> 11, 5);
    // The swap exchanged the pointers: put the store back for the other tests.
    if (xcolors[3] != table_store[3]) std::swap(xcolors[3], backup_colors);
}

TEST_F(ColourTest, PicksAndStepsOfTheCurrentColours)
{
    uint32_t* e = color_data[0].palette[0];
    struct Case {
        int bitmode;
        uint32_t before[3], after[3];
    } picks[] = {
        {1, {0x15, 0x17, 0x1a}, {0x35, 0x35, 0x3a}},
        {2, {0x15, 0x17, 0x1a}, {0x15, 0x35, 0x1a}},
        {0, {0x05, 0x06, 0x07}, {0x0d, 0x0d, 0x0f}},
    };
    for (const Case& k : picks) {
        std::memcpy(e, k.before, sizeof k.before);
        pick_into_slot(k.bitmode, 5, 3, 1);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(e[i], k.after[i]) << k.bitmode << " word " << i;
            EXPECT_EQ(now_colours[i], static_cast<int>(k.after[i]));
        }
    }
    // Palette number: row 9 of a strip is palette 1; nothing in 8-bit banks.
    e[0] = 0x35;
    EXPECT_TRUE(entry_palette_number(1, 9 * 24 + 5, 24));
    EXPECT_EQ(e[0], 0x15u);
    EXPECT_FALSE(entry_palette_number(2, 0, 24));
    // Swatch steps wrap within button 1's palette; 8-bit swatches step by 16 on the left.
    now_colours[0] = 0x2f;
    now_colours[1] = 0x5f;
    colour_step(1, 1, colour_step_of(1, 1, 0, 36));
    EXPECT_EQ(now_colours[1], 0x20);
    colour_step(1, 0, 1);
    EXPECT_EQ(now_colours[0], 0x20);
    now_colours[2] = 0xf3;
    colour_step(2, 2, colour_step_of(2, 1, 18, 36));
    EXPECT_EQ(now_colours[2], 0x03);
    now_colours[2] = 0xf3;
    colour_step(2, 2, colour_step_of(2, 1, 19, 36));
    EXPECT_EQ(now_colours[2], 0xf4);
    // Palette step of all three.
    now_colours[0] = 0x7a;
    now_colours[1] = 0x11;
    EXPECT_TRUE(palette_step(1, 1));
    EXPECT_EQ(now_colours[0], 0x0a);
    EXPECT_EQ(now_colours[1], 0x01);
    EXPECT_FALSE(palette_step(2, 1));
}

TEST_F(ColourTest, PaletteEntryUndoRestoresThePickedSlot)
{
    uint32_t* e = color_data[0].palette[4];
    pl_number = 4;
    e[0] = 0x01;
    e[1] = 0x02;
    e[2] = 0x03;
    backup_type3(2);
    pick_into_slot(2, 7, 7, 2);
    EXPECT_EQ(e[2], 0x77u);
    EXPECT_EQ(recovsw, kUndoPaletteEntry);
    undo_swap_palette_entry();
    EXPECT_EQ(e[2], 0x03u);
}

TEST_F(ColourTest, SignedStepsAndTheirText)
{
    struct Case {
        int before;
        unsigned button;
        bool tablet, changed;
        int after;
    } cases[] = {{31, 1, false, false, 31}, {30, 1, false, true, 31}, {-31, 2, false, false, -31},
                 {5, 3, false, true, 0},    {0, 3, false, false, 0},  {4, 1, true, true, 0},
                 {4, 2, true, true, 5},     {4, 4, true, true, 3},    {4, 5, false, false, 4}};
    for (const Case& k : cases) {
        int v = k.before;
        EXPECT_EQ(signed_step_press(&v, k.button, k.tablet), k.changed) << k.before << k.button;
        EXPECT_EQ(v, k.after);
    }
    char t[4];
    signed_text(-7, t);
    EXPECT_STREQ(t, "- 7");
    signed_text(12, t);
    EXPECT_STREQ(t, "+12");
}

}  // namespace
