// The OPTION dialog's value steps.
#include <gtest/gtest.h>

#include "editor/shell/option_steps.hpp"

namespace {

// The column picks the digit under the pointer. Column 2 moves the cell by 16 and column 3 by 1; a
// result outside 128 to 255 jumps to the opposite end, so 130 - 16 = 114 gives 255. Components
// also step by 16 or 1 but wrap modulo 256: 0xF8 + 0x10 gives 0x08.
TEST(OptionSteps, ColourCellAndComponents) {
    struct Case {
        int column, d;
        uint32_t cell;
        uint8_t r, g, b;
        ColourStep step;
        uint32_t cell_after;
        uint8_t r_after, g_after, b_after;
    } cases[] = {
        {3, +1, 255, 1, 2, 3, ColourStep::CellChanged, 128, 1, 2, 3},    // past the top: back to 128
        {2, -1, 130, 1, 2, 3, ColourStep::CellChanged, 255, 1, 2, 3},    // 114 is below 128: to 255
        {2, +1, 200, 0, 0, 0, ColourStep::CellChanged, 216, 0, 0, 0},
        {3, -1, 128, 0, 0, 0, ColourStep::CellChanged, 255, 0, 0, 0},
        {7, +1, 254, 0xF8, 0, 0, ColourStep::ComponentChanged, 254, 0x08, 0, 0},  // wraps in a byte
        {8, -1, 254, 0x00, 0, 0, ColourStep::ComponentChanged, 254, 0xFF, 0, 0},
        {12, +1, 254, 0, 0x10, 0, ColourStep::ComponentChanged, 254, 0, 0x20, 0},
        {13, +1, 254, 0, 0x10, 0, ColourStep::ComponentChanged, 254, 0, 0x11, 0},
        {17, -1, 254, 0, 0, 0x05, ColourStep::ComponentChanged, 254, 0, 0, 0xF5},
        {18, +1, 254, 0, 0, 0xFF, ColourStep::ComponentChanged, 254, 0, 0, 0x00},
        {4, +1, 254, 1, 1, 1, ColourStep::NoChange, 254, 1, 1, 1},    // between the digits
        {0, +1, 254, 1, 1, 1, ColourStep::NoChange, 254, 1, 1, 1},
        {3, 0, 254, 1, 1, 1, ColourStep::NoChange, 254, 1, 1, 1},     // a button without a step
    };
    for (const auto& c : cases) {
        // The step edits the cell and the components in place, so each case works on copies;
        // comparing all four values also shows that the ones not addressed stay as they were.
        uint32_t cell = c.cell;
        uint8_t rgb[3] = {c.r, c.g, c.b};
        EXPECT_EQ(option_colour_step(c.column, c.d, &cell, rgb), c.step) << c.column;
        EXPECT_EQ(cell, c.cell_after) << c.column;
        EXPECT_EQ(rgb[0], c.r_after) << c.column;
        EXPECT_EQ(rgb[1], c.g_after) << c.column;
        EXPECT_EQ(rgb[2], c.b_after) << c.column;
    }
}

// Columns 2, 4, 5 and 6 step by 1000, 100, 10 and 1; column 3 lies between digits. Leaving 0 to
// 9999 lands on the opposite end without keeping the remainder: 9500 + 1000 gives 0, and 50 - 100
// gives 9999.
TEST(OptionSteps, DelayDigitsWrapAtTheEnds) {
    struct Case {
        int column, d, delay, after;
    } cases[] = {
        {6, +1, 9999, 0},   {2, -1, 0, 9999},  {2, +1, 1500, 2500}, {4, +1, 1500, 1600},
        {5, -1, 1500, 1490}, {6, -1, 1500, 1499}, {3, +1, 1500, 1500}, {7, +1, 1500, 1500},
        {2, +1, 9500, 0},   {4, -1, 50, 9999},
    };
    for (const auto& c : cases)
        EXPECT_EQ(option_delay_step(c.column, c.d, c.delay), c.after) << c.column << " " << c.delay;
}

TEST(OptionSteps, ChoicesByColumn) {
    EXPECT_EQ(option_cursor_choice(3), 0);
    EXPECT_EQ(option_cursor_choice(4), 1);
    // A press flips one bit and keeps the other: column 9 turns 0x10 into 0x11, then column 2
    // turns that into 0x01. Columns 8 and 9 are neighbours that act on different bits.
    EXPECT_EQ(option_list_order_toggle(8, 0x00), 0x10);
    EXPECT_EQ(option_list_order_toggle(9, 0x10), 0x11);
    EXPECT_EQ(option_list_order_toggle(2, 0x11), 0x01);
    EXPECT_TRUE(option_tablet_wanted(5));
    EXPECT_FALSE(option_tablet_wanted(6));
    EXPECT_EQ(option_objtransmit_choice(4), 0);
    EXPECT_EQ(option_objtransmit_choice(5), 1);
}

}  // namespace
