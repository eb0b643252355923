// The gradation ramp without a display: the interpolation with its truncation and dropped
// repeats, the brighter and darker rows, the step count's wrap and the picks into the move
// block in either direction.
#include <gtest/gtest.h>

#include <vector>

#include "editor/cge/colour_making.hpp"
#include "editor/cge/gradation.hpp"

namespace {

class GradationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        G_step = 16;
        GrMukiMode = 0;
        GrsuuAddressSet(0);
        gradation_reset();
    }
    static void ends(int l, int r)
    {
        G_color_stack[0] = G_color_stack[1] = G_color_stack[2] = l;
        gradation_set_end(false);
        G_color_stack[0] = G_color_stack[1] = G_color_stack[2] = r;
        gradation_set_end(true);
    }
    static std::vector<int> reds(int row)
    {
        std::vector<int> v;
        for (int k = 0; k < G_step_now[row]; ++k) v.push_back(G_color[row][k].red);
        return v;
    }
};

TEST_F(GradationTest, RampsTruncateAndDropRepeats)
{
    struct Case {
        int left, right, steps;
        std::vector<int> want;
    } cases[] = {
        {31, 0, 16, {31, 29, 27, 25, 23, 21, 19, 17, 15, 13, 11, 9, 7, 5, 3, 0}},
        {0, 3, 16, {0, 1, 2, 3}},
        {12, 12, 16, {12, 12}},
        {0, 31, 3, {0, 15, 31}},
    };
    for (const Case& k : cases) {
        G_step = k.steps;
        gradation_reset();
        ends(k.left, k.right);
        gradation_compute();
        EXPECT_EQ(reds(kGradationBase), k.want) << k.left << "->" << k.right;
        EXPECT_EQ(G_color[kGradationBase][k.steps - 1].red, k.right);
    }
}

TEST_F(GradationTest, BrighterAndDarkerRowsMoveTheEndsByTheirSteps)
{
    ends(20, 20);
    gradation_compute();
    EXPECT_EQ(G_color[40][0].red, 29);
    EXPECT_EQ(G_color[0][0].red, 0);
    L_red = 5;
    gradation_compute();
    EXPECT_EQ(G_color[33][0].red, 30);
    for (int row = 34; row < kGradationRows; ++row) EXPECT_EQ(G_color[row][0].red, 31) << row;
    EXPECT_EQ(G_color[33][0].green, 22);  // the other components keep step 1
}

TEST_F(GradationTest, StepCountWrapsAndKeepsTheRightEnd)
{
    ends(31, 7);
    G_step = 16;
    ASSERT_TRUE(gradation_step_change(1));
    EXPECT_EQ(G_step, 3);
    EXPECT_EQ(G_color[kGradationBase][2].red, 7);
    ASSERT_TRUE(gradation_step_change(-1));
    EXPECT_EQ(G_step, 16);
    EXPECT_EQ(G_color[kGradationBase][15].red, 7);
    EXPECT_FALSE(gradation_step_change(0));
}

TEST_F(GradationTest, RangePickFillsTheMoveBlockAsARowOrAColumn)
{
    gradation_compute();
    gradation_pick_range(5, 2);
    EXPECT_EQ(mv_color.width, 4);
    EXPECT_EQ(mv_color.height, 1);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(mv_color.colors[k].red >> 11, G_color[31][2 + k].red);
    gradation_direction_toggle();
    EXPECT_EQ(GrMukiMode, 1);
    EXPECT_EQ(mv_color.width, 1);
    EXPECT_EQ(mv_color.height, 4);
    // A pick in the column direction sets the height from the range.
    gradation_pick_range(0, 2);
    EXPECT_EQ(mv_color.height, 3);
    EXPECT_EQ(mv_color.width, 1);
    // The bar's positions stop at the row's distinct colours.
    ends(0, 3);
    gradation_compute();
    EXPECT_EQ(gradation_position(300), 3);
    EXPECT_EQ(gradation_position(-5), 0);
}

TEST_F(GradationTest, ShadingButtonsAndLabels)
{
    EXPECT_TRUE(gradation_shading_press(1, false));
    EXPECT_EQ(shading, 32);
    EXPECT_TRUE(gradation_shading_press(3, false));
    EXPECT_EQ(shading, 31);
    EXPECT_FALSE(gradation_shading_press(3, false));
    shading = 62;
    EXPECT_FALSE(gradation_shading_press(1, false));
    shading = 28;
    char t[16];
    gradation_shading_text(t);
    EXPECT_STREQ(t, "Bright : - 3");
    char s[8];
    gradation_signed_text("R:", -12, s);
    EXPECT_STREQ(s, "R:-12");
    char n[3];
    G_step = 7;
    gradation_step_text(n);
    EXPECT_STREQ(n, " 7");
    // The pick of one position sets the mixing colour, not the remembered colour.
    G_color_stack[0] = 9;
    shading = 31;
    gradation_compute();
    G_Color_Get(1);
    EXPECT_EQ(mixcolor.red, G_color[31][1].red);
    EXPECT_EQ(G_color_stack[0], 9);
}

}  // namespace
