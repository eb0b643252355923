// The bit-big table: the number and direction drags by bit mode, the copy and paste of right
// numbers, and the rule of one dot through the first matching row.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/cge/bitbig_table.hpp"
#include "editor/cge/cge_state.hpp"

namespace {

// Checks table edits against global state: a press records a pending drag, and the matching
// release applies it to the rows between and reports them as a bit mask in changed_. The table,
// copy buffer and pending drag outlive a test, so SetUp resets all three. Expected values build on
// the initial table, where row r holds left number r, right number 15 - r and direction OFF.
class BitBigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BitBigParameterInitial();
        std::memset(bbmp, 0, sizeof bbmp);
        bitbig_drag = {};
    }
    unsigned changed_ = 0;
};

TEST_F(BitBigTest, RightNumberStepsWrapInTheBitMode)
{
    struct Case {
        int bitmode, row, start, step;
        bool left_half;
        int want;
    };
    // Bit modes 0 and 1 wrap at 4 and 16 whichever half is pressed. In mode 2 the left half steps
    // the high hex digit: 0xFC + 0x10 = 0x10C, which wraps to 0x0C.
    const Case cases[] = {
        {1, 3, 12, 1, false, 13},   {1, 3, 15, 1, false, 0},    {1, 3, 0, -1, false, 15},
        {0, 2, 3, 1, false, 0},     {0, 2, 0, -1, true, 3},     {2, 5, 0x2C, 1, true, 0x3C},
        {2, 5, 0x2C, 1, false, 0x2D}, {2, 5, 0xFC, 1, true, 0x0C},
    };
    for (const Case& c : cases) {
        // Row 3 recurs, so without this reset its direction would already be 1 and the check below
        // would prove nothing.
        BitBigParameterInitial();
        BitPara[c.row].replace = c.start;
        bitbig_number02_press(c.row, c.step, c.left_half, c.bitmode);
        ASSERT_TRUE(bitbig_number02_release(c.row, c.bitmode, &changed_));
        EXPECT_EQ(BitPara[c.row].replace, c.want) << c.bitmode << " " << c.start;
        EXPECT_EQ(BitPara[c.row].sw, 1);  // OFF turns into the right arrow
        EXPECT_EQ(changed_, 1u << c.row);
    }
}

TEST_F(BitBigTest, ADragStepsEveryRowBetweenPressAndRelease)
{
    bitbig_number02_press(5, 1, false, 1);
    ASSERT_TRUE(bitbig_number02_release(1, 1, &changed_));
    for (int r = 0; r < 16; ++r)
        EXPECT_EQ(BitPara[r].replace, (r >= 1 && r <= 5) ? ((15 - r) + 1) & 15 : 15 - r) << r;
    // Bits 1 to 5, although the drag ran upwards from row 5 to row 1.
    EXPECT_EQ(changed_, 0x3Eu);
    // A release on another column does not apply this drag.
    bitbig_number02_press(0, 1, false, 1);
    EXPECT_FALSE(bitbig_mode_release(0, &changed_));
    // Bit mode 2, since the lower modes refuse left number changes whatever drag is pending.
    EXPECT_FALSE(bitbig_number01_release(0, 2, &changed_));
    // A button that does not step makes no drag.
    bitbig_number02_press(0, 0, false, 1);
    EXPECT_FALSE(bitbig_number02_release(0, 1, &changed_));
}

TEST_F(BitBigTest, LeftNumbersChangeOnlyInEightBitMode)
{
    for (int bitmode : {0, 1}) {
        bitbig_number01_press(2, 1, bitmode);
        EXPECT_FALSE(bitbig_number01_release(2, bitmode, &changed_));
        EXPECT_EQ(BitPara[2].color, 2);
    }
    bitbig_number01_press(2, 1, 2);
    ASSERT_TRUE(bitbig_number01_release(3, 2, &changed_));
    EXPECT_EQ(BitPara[2].color, 0x12);
    EXPECT_EQ(BitPara[3].color, 0x13);
    bitbig_number01_press(2, -1, 2);
    ASSERT_TRUE(bitbig_number01_release(2, 2, &changed_));
    EXPECT_EQ(BitPara[2].color, 0x02);
    // 0x02 - 0x10 wraps to 0xF2, with the low digit kept.
    bitbig_number01_press(2, -1, 2);
    ASSERT_TRUE(bitbig_number01_release(2, 2, &changed_));
    EXPECT_EQ(BitPara[2].color, 0xF2);
}

TEST_F(BitBigTest, DirectionStepsWrapAndADragCopiesThePressedRowsValue)
{
    // Directions cycle through 0, 1 and 2, so 2 + 1 gives 0 and 0 - 1 gives 2.
    BitPara[4].sw = 2;
    bitbig_mode_press(4, 1);
    ASSERT_TRUE(bitbig_mode_release(4, &changed_));
    EXPECT_EQ(BitPara[4].sw, 0);
    bitbig_mode_press(4, -1);
    ASSERT_TRUE(bitbig_mode_release(4, &changed_));
    EXPECT_EQ(BitPara[4].sw, 2);
    bitbig_mode_press(2, 1);  // row 2 is OFF: the right arrow for rows 2-9
    ASSERT_TRUE(bitbig_mode_release(9, &changed_));
    for (int r = 2; r <= 9; ++r) EXPECT_EQ(BitPara[r].sw, 1) << r;
    EXPECT_EQ(BitPara[1].sw, 0);
    EXPECT_EQ(BitPara[10].sw, 0);
}

TEST_F(BitBigTest, CopyAndPasteStopAtTheLastRowOfTheBitMode)
{
    // The rows may come in either order. bbmp then holds a filled flag, the count 3 and the right
    // numbers of rows 4 to 6: 11, 10, 9.
    bitbig_copy_take(6, 4);
    EXPECT_EQ(bbmp[0], 1);
    EXPECT_EQ(bbmp[1], 3);
    EXPECT_EQ(bbmp[2], 11);
    EXPECT_EQ(bbmp[4], 9);
    // Only rows 14 and 15 remain, so the third value is dropped.
    EXPECT_EQ(bitbig_paste(14, 1), 0xC000u);
    EXPECT_EQ(BitPara[14].replace, 11);
    EXPECT_EQ(BitPara[15].replace, 10);
    BitPara[4].replace = 0;
    EXPECT_EQ(bitbig_paste(2, 0), 0x0Cu);  // 2-bit mode: rows 2 and 3 only
    EXPECT_EQ(BitPara[3].replace, 10);
    EXPECT_EQ(BitPara[4].replace, 0);
    EXPECT_EQ(BitPara[14].sw, 0);  // directions stay
    bbmp[0] = 0;
    EXPECT_EQ(bitbig_paste(0, 1), 0u);
}

TEST_F(BitBigTest, TheFirstMatchingRowRecoloursADotOnce)
{
    BitPara[0] = {1, 2, 1};
    BitPara[1] = {2, 3, 1};
    // The low four bits of 0x51 match 1, while the result takes its palette bits from 0x30.
    EXPECT_EQ(bitbig_rule(0x51, 0x30, 1), 0x32);  // 1 -> 2 (not 3), top-left palette
    EXPECT_EQ(bitbig_rule(0x52, 0x30, 1), 0x33);
    EXPECT_EQ(bitbig_rule(0x05, 0x30, 1), -1);
    BitPara[1] = {2, 7, 2};  // 7 -> 2
    EXPECT_EQ(bitbig_rule(0x07, 0x00, 1), 0x02);
    // 2-bit mode looks at rows 0-3 only.
    BitBigParameterInitial();
    BitPara[5] = {1, 2, 1};
    EXPECT_FALSE(bitbig_any_active(0));
    EXPECT_TRUE(bitbig_any_active(1));
    EXPECT_EQ(bitbig_rule(0x01, 0x00, 0), -1);
    BitPara[3] = {3, 12, 1};  // 12 AND 3 = 0
    // 0x0F AND 3 = 3 matches row 3, and the new colour 0 leaves just the palette bits 0x14.
    EXPECT_EQ(bitbig_rule(0x0F, 0x14, 0), 0x14);
    EXPECT_TRUE(bitbig_any_active(0));
}

}  // namespace
