// The dot-mask editor: picking through the flips and the invert, painting by press and drag
// with both button tables, storing the user's masks; and the brush-size menu's buttons.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/cge/brush.hpp"
#include "editor/cge/cge_state.hpp"
#include "editor/cge/dot_mask_editor.hpp"

namespace {

// A mask as eight row bytes, bit 7 the leftmost dot.
void rows_of(const uint8_t* m, uint8_t out[8])
{
    // Cells lie row by row, 8 * r + c, and a nonzero byte counts as a set dot. A row with dots 3
    // and 7 set gives 0x10 | 0x01 = 0x11.
    for (int r = 0; r < 8; ++r) {
        out[r] = 0;
        for (int c = 0; c < 8; ++c)
            out[r] |= static_cast<uint8_t>((m[8 * r + c] ? 1 : 0) << (7 - c));
    }
}

// The masks, the edit cells and the flip switches are globals that the tests change, so each test
// gets them reset here and does not depend on the order of running.
class DotMaskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clear has to precede DotMakeMainInitial(): tests read masks 3, 11 and 12 straight
        // after set-up, and a later clear would wipe them.
        std::memset(DotMaskData, 0, sizeof DotMaskData);
        DotMakeMainInitial();
        std::memset(DotMaskMake, 0, sizeof DotMaskMake);
        DMRevertSW = DMHFlipSW = DMVFlipSW = 0;
    }
};

TEST_F(DotMaskTest, PickingAppliesTheFlipsAndTheInvert)
{
    struct Case {
        int mask, h, v, inv;
        uint8_t rows[8];
    };
    // Row 0 of mask 3 shows the steps: 0x11 mirrored left to right is 0x88, and the complement of
    // that is 0x77. The vertical flip reverses the order of the rows and leaves the bits within
    // each row alone.
    const Case cases[] = {
        {3, 0, 0, 0, {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88}},
        {3, 1, 0, 0, {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11}},
        {3, 1, 0, 1, {0x77, 0xBB, 0xDD, 0xEE, 0x77, 0xBB, 0xDD, 0xEE}},
        {11, 0, 1, 0, {0x00, 0x48, 0x02, 0x00, 0x20, 0x04, 0x80, 0x10}},
        {0, 0, 0, 1, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    // dot_mask_pick() takes only the mask number and reads the switches as globals, so they are
    // set before the call; the result lands in DotMask.
    for (const Case& c : cases) {
        DMHFlipSW = c.h;
        DMVFlipSW = c.v;
        DMRevertSW = c.inv;
        dot_mask_pick(c.mask);
        uint8_t got[8];
        rows_of(DotMask, got);
        for (int r = 0; r < 8; ++r) EXPECT_EQ(got[r], c.rows[r]) << c.mask << " row " << r;
    }
    // The stored mask itself is not changed.
    uint8_t stored[8];
    rows_of(DotMaskData[3], stored);
    EXPECT_EQ(stored[0], 0x11);
}

TEST_F(DotMaskTest, PressAndDragActionsByButtonTable)
{
    struct Press {
        int button;
        bool tablet;
        DotCellAction want;
    };
    // The tablet table swaps set and toggle between buttons 1 and 2, and makes button 4 set a
    // cell.
    const Press presses[] = {
        {1, false, kCellSet},     {2, false, kCellToggle}, {3, false, kCellClear},
        {4, false, kCellNothing}, {5, false, kCellNothing}, {1, true, kCellToggle},
        {2, true, kCellSet},      {3, true, kCellClear},   {4, true, kCellSet},
        {5, true, kCellNothing}};
    for (const Press& p : presses)
        EXPECT_EQ(dot_cell_press_action(p.button, p.tablet), p.want) << p.button << p.tablet;
    struct Enter {
        unsigned held;
        bool tablet;
        DotCellAction want;
    };
    // A drag passes a bit set of held buttons, not a number: 0x100, 0x200 and 0x400 act as buttons
    // 1, 2 and 3. Two buttons together do nothing without the tablet, while 0x300 sets with it;
    // the low bit in 0x101 is ignored.
    const Enter enters[] = {{0x100, false, kCellSet},     {0x200, false, kCellToggle},
                            {0x400, false, kCellClear},   {0x300, true, kCellSet},
                            {0x300, false, kCellNothing}, {0x600, false, kCellNothing},
                            {0x101, false, kCellSet},     {0, false, kCellNothing}};
    for (const Enter& e : enters)
        EXPECT_EQ(dot_cell_enter_action(e.held, e.tablet), e.want) << std::hex << e.held;
}

TEST_F(DotMaskTest, DraggingWithButtonTwoTogglesEachCellOnEveryEntry)
{
    for (int k : {8, 9, 10, 11}) dot_cell_apply(k, dot_cell_enter_action(0x200, false));
    for (int k : {8, 9, 10, 11}) EXPECT_EQ(DotMaskMake[k], 1);
    // The way back enters the same cells again, so each goes from 1 to 0: a toggle keeps no record
    // of cells the drag has already visited.
    for (int k : {11, 10, 9, 8}) dot_cell_apply(k, dot_cell_enter_action(0x200, false));
    for (int k : {8, 9, 10, 11}) EXPECT_EQ(DotMaskMake[k], 0);
    // Cells run from 0 to 63, so 64 is the first index refused.
    EXPECT_FALSE(dot_cell_apply(64, kCellSet));
}

TEST_F(DotMaskTest, StoringGoesToTheUsersMasksOnly)
{
    // Marking the first and last cells lets the comparison catch a copy that stops short of 64
    // bytes.
    DotMaskMake[0] = DotMaskMake[63] = 1;
    EXPECT_TRUE(dot_mask_store(14));
    EXPECT_EQ(std::memcmp(DotMaskData[14], DotMaskMake, 64), 0);
    EXPECT_FALSE(dot_mask_store(12));
    EXPECT_EQ(DotMaskData[12][0], 1);  // mask 12's first row is EF
    std::memset(DotMaskMake, 0, 64);
    EXPECT_TRUE(dot_mask_store(13));
    // The switches are still off from set-up, so the pick returns the stored blank mask unaltered.
    dot_mask_pick(13);
    for (uint8_t b : DotMask) EXPECT_EQ(b, 0);
}

TEST_F(DotMaskTest, BrushButtonsRunSquaresThenRounderShapes)
{
    // The position is the button and the value its brush, so the lookup runs backwards: brush 1 is
    // on button 4. A brush with no button gives -1.
    const int brushes[7] = {0, 2, 4, 6, 1, 3, 5};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(DotSizeMenuINF[i][1], brushes[i]);
        EXPECT_EQ(dot_size_button_of(brushes[i]), i);
    }
    EXPECT_EQ(dot_size_button_of(7), -1);
}

}  // namespace
