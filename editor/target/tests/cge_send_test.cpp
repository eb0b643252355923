// The character editor's idle-time send with the real senders: a bank edited in the editor's
// bank image, and a colour edited in its colour table, reach the board stand-in's memory at the
// address of their address-table lines once the idle delay has passed, and not before.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>

#include "editor/cge/auto_transmit.hpp"
#include "editor/cge/bank_image.hpp"
#include "editor/cge/cge_state.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/target/board_frame.hpp"
#include "editor/target/target_state.hpp"
#include "editor/target/tests/board_sim.hpp"
#include "editor/target/tests/target_env.hpp"
#include "testing/process.hpp"

namespace {

class CgeSend : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(alloc_pools(), 0); }
    static void TearDownTestSuite() { free_pools(); }

    void SetUp() override
    {
        ASSERT_EQ(use_fixture_program(home_, board_plp_), 0);
        clear_parameter_blocks();  // BG mode 0: banks go out as themselves
        ASSERT_EQ(cge_send_cgx, &auto_transm_cgx);
        ASSERT_EQ(cge_send_col, &auto_transm_col);
        chars_to_bank_images(CGimage);
        AutoTransmitSW = 1;
        optparam.delay = 300;
        subcgesw.shown = 0;
        CGEMainMode = 1 << 4;
    }
    void TearDown() override { unsetenv("KIV_PLP_DEVICE"); }

    // An edit of `kind` (1 characters, 2 colours) with its press at t.
    void edited(int64_t t, int kind)
    {
        cge_note_press(t);
        recovsw = kind;
        TransmitSW = 1;
    }

    kivtest::TempDir home_;
    std::string board_plp_ = home_.file("plp");
    BoardSim board_{board_plp_};
};

}  // namespace

TEST_F(CgeSend, EditedCharacterBankReachesItsLineAfterTheDelay)
{
    // Bank 1 at 4 bits; character 5, row 2, pixel 3 drawn with colour 11 of palette 3.
    char_bank = 1;
    cgbank[1].bitmode = 1;
    int x0, y0;
    char_origin(5, &x0, &y0);
    CGimage[1][256 * (y0 + 2) + x0 + 3] = 0x3B;
    const int64_t t = 50000;
    edited(t, 1);
    EXPECT_EQ(cge_auto_transmit_poll(t + 300, xcolors, CGimage), 0);  // not yet: nothing is sent
    ASSERT_EQ(cge_auto_transmit_poll(t + 301, xcolors, CGimage), 1);
    ASSERT_TRUE(board_.wait_frames(1));
    ASSERT_EQ(board_.frames().size(), 1u);
    EXPECT_EQ(board_.log()[0], "frame 060000-067FFF 32768 bytes ok");  // line 2: bus 0x0C8000

    // Planes 0, 1 and 3 of row 2 carry the pixel in bit 4; the palette bits are not sent.
    auto bank = board_.memory(bus_to_board(0x0C8000), 0x8000);
    EXPECT_EQ(bank[32 * 5 + 4], 0x10);
    EXPECT_EQ(bank[32 * 5 + 5], 0x10);
    EXPECT_EQ(bank[32 * 5 + 21], 0x10);
    int set = 0;
    for (uint8_t b : bank) set += b != 0;
    EXPECT_EQ(set, 3);
    EXPECT_EQ(chars[1 * kCharsPerBank + 5]->dot[8 * 2 + 3], 0x3B);  // committed to the pool too
    EXPECT_EQ(TransmitSW, 0);
}

TEST_F(CgeSend, EditedColourReachesItsLineAfterTheDelay)
{
    char_bank = 0;
    cgbank[0].bitmode = 1;
    cgbank[0].colbank = 2;
    ASSERT_NE(xcolors[2], nullptr);
    xcolors[2][1].red = 31 << 11;
    xcolors[2][1].green = 1 << 11;
    xcolors[2][1].blue = 16 << 11;
    const int64_t t = 90000;
    edited(t, 2);
    ASSERT_EQ(cge_auto_transmit_poll(t + 301, xcolors, CGimage), 1);
    ASSERT_TRUE(board_.wait_frames(1));
    EXPECT_EQ(board_.log()[0], "frame 0F0400-0F05FF 512 bytes ok");  // line 131: bus 0x1E8400
    auto words = board_.memory(bus_to_board(0x1E8400), 4);
    EXPECT_EQ(words[2] | words[3] << 8, 31 | 1 << 5 | 16 << 10);
}
