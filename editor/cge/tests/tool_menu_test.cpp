// The tool table, tool selection and the option steps.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/cge/cge_state.hpp"
#include "editor/cge/tool_menu.hpp"

namespace {

TEST(ToolMenu, ButtonsToolsAndOptionWindows)
{
    // The table is a permutation of 0 to 18. The byte comparison also requires its elements to be
    // ints.
    const int want[19] = {0, 1, 2, 3, 14, 4, 12, 5, 10, 8, 6, 9, 11, 7, 13, 15, 16, 17, 18};
    EXPECT_EQ(std::memcmp(CGEModeNum, want, sizeof want), 0);
    EXPECT_EQ(tool_option_windows(PixelMode), 0u);
    EXPECT_EQ(tool_option_windows(PencilMode), 0u);
    // The result is a set of flags compared as a whole, so an extra window fails as surely as one
    // left out.
    EXPECT_EQ(tool_option_windows(BitMode), kOptBitNumberPanel | kOptBitTypeSwitch);
    EXPECT_EQ(tool_option_windows(BitBigMode), kOptBitBigWindow | kOptBitTypeSwitch);
    EXPECT_EQ(tool_option_windows(18), kOptTranspPanel | kOptCharSortStage);
    EXPECT_EQ(tool_option_windows(MoveMode), kOptTranspPanel);
    EXPECT_EQ(tool_option_windows(SizeMode), kOptSizePanel | kOptSizeModeButton);
}

TEST(ToolMenu, SelectionDropsTheUndoOnlyForAnotherTool)
{
    // The tool number sits above the low four bits, which hold the sub-state, here 3.
    CGEMainMode = (MoveMode << 4) | 3;
    recovsw = 1;
    ToolSelection s = tool_select(MoveMode);
    EXPECT_TRUE(s.same);
    EXPECT_EQ(CGEMainMode, MoveMode << 4);  // the sub-state is cleared
    EXPECT_EQ(recovsw, 1);                  // the undo record stays

    // A non-zero first element stands for a filled copy buffer, so the selection can be seen to
    // empty it.
    bbmp[0] = 1;
    s = tool_select(BitBigMode);
    EXPECT_FALSE(s.same);
    EXPECT_EQ(s.old_tool, MoveMode);
    EXPECT_EQ(recovsw, 0);
    EXPECT_EQ(bbmp[0], 0);
    bbmp[0] = 1;
    // This sets a sub-state again, to show that choosing the same tool clears it along with the
    // buffer.
    CGEMainMode |= 2;
    s = tool_select(BitBigMode);  // again: the copy buffer is emptied once more
    EXPECT_TRUE(s.same && s.bitbig_reset);
    EXPECT_EQ(bbmp[0], 0);
    EXPECT_EQ(CGEMainMode, BitBigMode << 4);

    d_c_sw = 0;
    s = tool_select(18);
    EXPECT_TRUE(s.dot_chr_set);
    EXPECT_EQ(d_c_sw, 1);
    tool_select(PixelMode);
    EXPECT_EQ(d_c_sw, 1);  // leaving the sorted move does not turn it back
    // The mode is global, so it is put back for the tests that follow.
    CGEMainMode = 0;
}

TEST(ToolMenu, AngleStepsAndLabel)
{
    // Angles are in tenths of a degree, and the click's position in the width picks the step: 1000
    // at 0, 100 at 12 and 1 at 40.
    const int W = 60;
    EXPECT_EQ(angle_step_value(3599, 59, W, 1), 0);
    // A step past an end lands on the other end and carries no remainder: 5 stepped down here
    // gives 3600. Going up, reaching 3600 already gives 0, as 3599 shows.
    EXPECT_EQ(angle_step_value(5, 25, W, -1), 3600);
    EXPECT_EQ(angle_step_value(3600, 50, W, 1), 0);
    EXPECT_EQ(angle_step_value(900, 0, W, 1), 1900);
    EXPECT_EQ(angle_step_value(900, 12, W, -1), 800);
    EXPECT_EQ(angle_step_value(900, 40, W, 1), 901);
    EXPECT_EQ(angle_step_value(900, 40, W, 0), 900);
    // Five characters and the terminating null; shorter angles are padded with spaces on the left,
    // so the decimal point keeps its place.
    char t[6];
    angle_text_of(900, t);
    EXPECT_STREQ(t, " 90.0");
    angle_text_of(5, t);
    EXPECT_STREQ(t, "  0.5");
    angle_text_of(3600, t);
    EXPECT_STREQ(t, "360.0");
    angle_text_of(1005, t);
    EXPECT_STREQ(t, "100.5");
}

TEST(ToolMenu, ScrollWidthAndSortBank)
{
    // The width runs through 1 to 8 and the bank through 0 to 3, both wrapping at either end; a
    // direction of 0 leaves the width alone.
    EXPECT_EQ(scroll_width_step_value(8, 1), 1);
    EXPECT_EQ(scroll_width_step_value(1, -1), 8);
    EXPECT_EQ(scroll_width_step_value(4, 0), 4);
    EXPECT_EQ(sort_bank_step_value(0, -1), 3);
    EXPECT_EQ(sort_bank_step_value(3, 1), 0);
}

}  // namespace
