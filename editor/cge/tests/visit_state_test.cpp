// The settings a state backup brings back are kept inside their ranges before the character
// editor uses any of them as an index; the per-visit resets.
#include <gtest/gtest.h>

#include "editor/cge/cge_state.hpp"
#include "editor/cge/visit_state.hpp"

// Loads the editor's global settings with chosen values, makes one call to the clamp or the reset,
// and checks what the globals hold afterwards. Both tests work on state shared by the whole
// program and leave it changed for whatever runs next in the same process.
TEST(VisitState, RestoredIndicesAreClampedBeforeUse)
{
    char_bank = 6;
    char_zoom = 7;
    // The tool number sits above the low four bits. 40 is beyond the 19 tools, so the whole word
    // is expected to fall back to 0.
    CGEMainMode = 40 << 4;
    pl_number = 45;
    plt_pnt_pos = -2;
    plt_pix_pos = 29;
    DotMaskMode = 17;
    cgbank[2] = {};
    cgbank[2].bitmode = 5;
    cgbank[2].colbank = 0x8d;
    cgbank[2].view_x = -4;
    cgbank[2].view_y = 99;
    cgbank[1] = {};
    cgbank[1].bitmode = 0;
    cgbank[1].colbank = 0x85;  // direct colour only exists at 8 bits
    cgbank[1].half = 3;
    cgbank[1].quarter = 6;
    ZoomStack[1][0] = -1;
    ZoomStack[2][1] = 400;
    cge_clamp_restored_state();
    EXPECT_EQ(char_bank, 2);
    EXPECT_EQ(char_zoom, 2);
    EXPECT_EQ(CGEMainMode, 0);
    EXPECT_EQ(pl_number, 13);
    EXPECT_EQ(plt_pnt_pos, 0);
    EXPECT_EQ(plt_pix_pos, 24);
    EXPECT_EQ(DotMaskMode, 1);
    EXPECT_EQ(cgbank[2].bitmode, 2);
    EXPECT_EQ(cgbank[2].colbank, 0x85);
    EXPECT_EQ(cgbank[2].view_x, 0);
    EXPECT_EQ(cgbank[2].view_y, 26);
    EXPECT_EQ(cgbank[1].colbank, 1);
    EXPECT_EQ(cgbank[1].half, 1);
    EXPECT_EQ(cgbank[1].quarter, 2);
    EXPECT_EQ(ZoomStack[1][0], 0);
    EXPECT_EQ(ZoomStack[2][1], 31);
}

TEST(VisitState, EveryVisitStartsWithoutUndoOrPendingSend)
{
    char_bank = 0;
    char_zoom = 0;
    cgbank[0] = {};
    recovsw = 3;
    TransmitSW = 1;
    transp_sw = 0;
    nuki_sw = 1;
    // Tool 9 with sub-state 5: the reset must drop the 5 and keep the tool.
    CGEMainMode = (9 << 4) | 5;
    plt_pix_pos = 16;
    DotMaskMode = 13;
    // Odd entries of mask 13 are 1, so DotMask[1] = 1 and DotMask[2] = 0 show that the reset
    // loaded the selected mask.
    for (int i = 0; i < 64; ++i) DotMaskData[13][i] = static_cast<uint8_t>(i & 1);
    cge_visit_reset();
    EXPECT_EQ(recovsw, 0);
    EXPECT_EQ(TransmitSW, 0);
    EXPECT_EQ(transp_sw, -1);
    EXPECT_EQ(nuki_sw, 0);
    EXPECT_EQ(CGEMainMode, 9 << 4);
    EXPECT_STREQ(pallette_page_label, "2");
    EXPECT_EQ(DotMask[1], 1);
    EXPECT_EQ(DotMask[2], 0);
}
