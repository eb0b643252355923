// Tone without a display: the levels by step and brightness with their clamping, the preview
// of the visible colours and the decision into the table, and its undo.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/cge/tone.hpp"
#include "editor/cge/undo.hpp"

namespace {

// Static rather than a fixture member, so the pointer left in xcolors[0] stays valid between
// tests.
ModelColor tone_table[256];

class ToneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fore = 255;
        back = 254;
        mixc = 253;
        mixcolor = ColorEntry{1, 2, 3, 0, 0};
        char_bank = 0;
        cgbank[0] = BankRecord{};
        cgbank[0].bitmode = 1;
        xcolors[0] = tone_table;
        for (int i = 0; i < 256; ++i) {
            // A level has 5 bits and sits at the top of a 16-bit channel, so the checks shift
            // right by 11 to get 0 to 31 back.
            uint16_t v = static_cast<uint16_t>(10 << 11);
            tone_table[i] = ModelColor{static_cast<unsigned long>(i & 127), v, v, v, 7};
        }
        ToneBright = ToneRed = ToneGreen = ToneBlue = 0;
        ToneArea = {};
        recovsw = 0;
        // The undo exchanges the table pointers, so both xcolors[0] and backup_colors are set
        // afresh for each test.
        backup_colors = backupcolor;
    }
    void TearDown() override { ToneBright = ToneRed = ToneGreen = ToneBlue = 0; }
    ModelColor fore_rgb{255, 1, 1, 1, 7}, back_rgb{254, 2, 2, 2, 7};
};

TEST_F(ToneTest, LevelsStepAndClamp)
{
    ColourGrid g = colour_grid(1, 0, 0);
    // The corners may come in any order: (3, 2) and (2, 1) give columns 2 to 3 and rows 1 to 2.
    // With 16 colours a row, entries 18 and 35 are inside and entry 20 is not.
    tone_area_set({3, 2, 2, 1});
    EXPECT_EQ(ToneArea.column, 2);
    EXPECT_EQ(ToneArea.width, 2);
    EXPECT_EQ(ToneArea.height, 2);
    tone_initial_set(tone_table, g, fore_rgb, back_rgb);
    ToneRed = 2;
    tone_levels();
    // The change is step times brightness, added to the starting level 10: 2 * 3 gives 16, 2 * 20
    // stops at 31 and 2 * -20 stops at 0. Green has step 0 and stays.
    struct Case {
        int bright, red, green;
    } cases[] = {{0, 10, 10}, {3, 16, 10}, {-3, 4, 10}, {20, 31, 10}, {-20, 0, 10}};
    for (const Case& k : cases) {
        // Level 31 is brightness 0. Each preview starts from the initial colours, not from the
        // preview before it.
        tone_preview(g, 31 + k.bright);
        EXPECT_EQ(ToneXColor[16 + 2].red >> 11, k.red) << k.bright;
        EXPECT_EQ(ToneXColor[32 + 3].green >> 11, k.green);
        EXPECT_EQ(ToneXColor[16 + 4].red >> 11, 10) << "outside the area";
    }
    // All steps 0: every level equals the colours as they are.
    ToneRed = 0;
    tone_levels();
    tone_preview(g, 62);
    EXPECT_EQ(ToneXColor[18].red >> 11, 10);
}

TEST_F(ToneTest, PreviewKeepsTheInterfaceCellsAndTheMixingColour)
{
    cgbank[0].bitmode = 2;
    ColourGrid g = colour_grid(2, 0, 0);
    tone_area_set({0, 0, 0, 0});
    tone_initial_set(tone_table, g, fore_rgb, back_rgb);
    EXPECT_EQ(ToneXColor[255].red, 1);
    EXPECT_EQ(ToneXColor[254].red, 2);
    // The mixing colour holds plain 5-bit levels, so its red 1 is shifted up, while fore_rgb and
    // back_rgb go in unshifted.
    EXPECT_EQ(ToneXColor[253].red, 1 << 11);
    EXPECT_EQ(ToneXColor[252].red, 10 << 11);
    EXPECT_EQ(ToneXColor[7].pixel, 7u);
}

TEST_F(ToneTest, DecideWritesTheShownLevelAndUndoTakesItBack)
{
    ColourGrid g = colour_grid(1, 1, 0);
    tone_area_set({1, 1, 1, 1});
    tone_initial_set(tone_table, g, fore_rgb, back_rgb);
    ToneBlue = -3;
    ToneBright = 2;
    tone_levels();
    // The backup has to precede the decision, since it keeps the colours that the undo brings
    // back.
    backup_type4();
    EXPECT_EQ(recovsw, kUndoToneColors);
    tone_decide(current_colour_table(), g);
    // The grid shows the upper half, so row 1, column 1 is entry 128 + 17, and its blue becomes 10
    // + 2 * -3 = 4.
    EXPECT_EQ(tone_table[128 + 17].blue >> 11, 4);
    EXPECT_EQ(tone_table[17].blue >> 11, 10) << "the other half";
    ASSERT_EQ(undo_swap_colors(), 1);
    // Read through xcolors[0] because after one swap it need not point to tone_table; the second
    // swap restores the pointer.
    EXPECT_EQ(xcolors[0][128 + 17].blue >> 11, 10);
    undo_swap_colors();
    EXPECT_EQ(xcolors[0], tone_table);
    // With no area a decision changes nothing.
    ToneArea = {};
    tone_table[0].red = 3 << 11;
    tone_decide(tone_table, g);
    EXPECT_EQ(tone_table[0].red, 3 << 11);
}

}  // namespace
