// The move tools' model: the buffer copy, the tiled paste with its transparent and attribute
// forms, the character number of a cell, and the screen renumbering with its undo.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "editor/cge/cge_state.hpp"
#include "editor/cge/move_tool.hpp"
#include "editor/cge/undo.hpp"

namespace {

class MoveToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char_bank = 0;
        cgbank[0] = BankRecord{};
        cgbank[0].bitmode = 1;
        char_zoom = 0;
        col_sw = 0;
        atr_sw = 0;
        transp_sw = -1;
        transp = 0;
        std::memset(cgimg0, 0, kBankImageBytes);
        work_.assign(kCanvasBytes, 0);
        g_ = current_canvas_geometry();
    }
    uint8_t& dot(int x, int y) { return cgimg0[y * 256 + x]; }
    std::vector<uint8_t> work_;
    CanvasGeometry g_{};
};

TEST_F(MoveToolTest, APasteTilesTheBufferOverALargerTarget)
{
    // A 3 x 2 buffer of colours 1-6 pasted over 7 x 5 dots.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) dot(x, y) = static_cast<uint8_t>(1 + x + 3 * y);
    move_area_get(cgimg0, {0, 0, 2, 1});
    EXPECT_EQ(mvarea.width, 2);
    EXPECT_EQ(mvarea.height, 1);
    DotRect t = move_put_target({40, 40, 46, 44});
    move_paste(cgimg0, work_.data(), g_, t);
    const int cols[7] = {0, 1, 2, 0, 1, 2, 0}, rows[5] = {0, 1, 0, 1, 0};
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(dot(40 + i, 40 + j), 1 + cols[i] + 3 * rows[j]) << i << "," << j;
    EXPECT_EQ(dot(47, 40), 0);
    EXPECT_EQ(dot(40, 45), 0);
}

TEST_F(MoveToolTest, AClickTargetGrowsToTheBuffer)
{
    move_area_get(cgimg0, {8, 8, 12, 10});
    DotRect t = move_put_target({50, 60, 50, 60});
    EXPECT_EQ(t.right, 54);
    EXPECT_EQ(t.bottom, 62);
    DotRect c = move2_put_target(21, 35);
    EXPECT_EQ(c.left, 16);
    EXPECT_EQ(c.top, 32);
    EXPECT_EQ(c.right, 23);
    EXPECT_EQ(c.bottom, 39);
}

TEST_F(MoveToolTest, PasteKeepsOrCarriesPalettesAndSkipsTheTransparentColour)
{
    struct Case {
        int bitmode, atr, transparent;
        uint8_t src, dest, want, other_dot_want;  // other: a dot of the destination character
    } cases[] = {
        {1, 0, 0, 0x35, 0x52, 0x55, 0x51},  // opaque, destination keeps palette 5
        {1, 0, 1, 0x30, 0x52, 0x52, 0x51},  // colour 0 skipped
        {1, 0, 1, 0x31, 0x52, 0x51, 0x51},
        {0, 1, 0, 0x16, 0x09, 0x16, 0x15},  // 2-bit: palette 5 carried over the character
        {0, 0, 0, 0x16, 0x09, 0x0a, 0x09},
        {2, 1, 0, 0x35, 0x52, 0x35, 0x51},  // 8-bit: the byte, nothing carried
    };
    for (const Case& c : cases) {
        SetUp();
        cgbank[0].bitmode = c.bitmode;
        atr_sw = c.atr;
        transp_sw = c.transparent ? 0 : -1;
        dot(0, 0) = c.src;
        move_area_get(cgimg0, {0, 0, 0, 0});
        dot(20, 20) = c.dest;
        const uint8_t other = c.bitmode == 0 ? 0x09 : 0x51;
        dot(23, 17) = other;
        move_paste(cgimg0, work_.data(), g_, {20, 20, 20, 20});
        EXPECT_EQ(dot(20, 20), c.want) << int(c.src) << " onto " << int(c.dest);
        EXPECT_EQ(dot(23, 17), c.other_dot_want) << int(c.src) << " onto " << int(c.dest);
    }
}

TEST_F(MoveToolTest, PasteStopsAtTheLastVisibleColumnAndRow)
{
    col_sw = 1;  // 128 columns visible at zoom 0
    g_ = current_canvas_geometry();
    ASSERT_EQ(g_.xmax, 127);
    dot(0, 0) = 3;
    move_area_get(cgimg0, {0, 0, 0, 0});
    move_paste(cgimg0, work_.data(), g_, {120, 180, 135, 195});
    EXPECT_EQ(dot(127, 191), 3);
    EXPECT_EQ(dot(128, 185), 0);
    EXPECT_EQ(dot(125, 192), 0);
}

TEST(MovePhase, SubStateAndButtons)
{
    using P = MovePhase;
    struct Case {
        int substate, button;
        bool tablet;
        P phase;
    } cases[] = {
        {0, 1, false, P::select}, {0, 5, true, P::select},  {1, 1, false, P::put},
        {1, 2, false, P::select}, {1, 3, false, P::select}, {1, 4, false, P::none},
        {1, 2, true, P::put},     {1, 3, true, P::select},  {1, 4, true, P::select},
        {1, 5, true, P::none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(move_phase(c.substate, c.button, c.tablet), c.phase)
            << c.substate << " " << c.button << " " << c.tablet;
}

TEST(ImageChrNo, QuadrantsOfTheBankImage)
{
    struct Case {
        int x, y, n;
    } cases[] = {{0, 0, 0},       {127, 0, 15},   {128, 0, 256},  {8, 8, 17},
                 {0, 128, 512},   {128, 128, 768}, {255, 255, 1023}, {256, 0, -1},
                 {0, 256, -1},    {-1, 0, -1}};
    for (const Case& c : cases) EXPECT_EQ(image_chr_no(c.x, c.y), c.n) << c.x << "," << c.y;
}

TEST(SortScreenCells, RenumbersOnceAndTheUndoRenumbersBack)
{
    std::vector<ScreenCell> cells(kScreenCells);
    ScreenCell* saved[kScreenCells];
    for (int i = 0; i < kScreenCells; ++i) {
        saved[i] = scchar[kScreenCells + i];
        scchar[kScreenCells + i] = &cells[i];
        cells[i].character = static_cast<uint16_t>(i % 4 == 0 ? 0x010 : i % 4 == 1 ? 0x011
                                                                  : i % 4 == 2 ? 0x200 : 5);
    }
    auto numbers = [&] {
        std::vector<uint16_t> n;
        for (const ScreenCell& c : cells) n.push_back(c.character);
        return n;
    };
    const std::vector<uint16_t> before = numbers();
    char_bank = 0;
    CGimage[0] = cgimg0;
    _cge.data = cgebimge;
    cge_sort_bank = 1;
    // Cells 0x010 and 0x011 (dots 0-15 of row 8) moved onto 0x200 and 0x201 (row 128), with
    // the snapshot first as the sorted put takes it.
    chr_sort_sources({0, 8, 15, 15});
    chr_sort_targets({0, 128, 15, 135});
    EXPECT_EQ(chr_sort[0].new_number, 0x010);
    EXPECT_EQ(chr_sort[0].old_number, 0x200);
    EXPECT_EQ(chr_sort[2].new_number, kNoChar);
    backup_type1(0, 15, 128, 135, CGimage[0]);
    sort_screen_cells();
    EXPECT_EQ(scr_rcv_flag, 1);
    EXPECT_EQ(cells[0].character, 0x200);
    EXPECT_EQ(cells[1].character, 0x201);
    EXPECT_EQ(cells[2].character, 0x200);  // untouched by this list
    EXPECT_EQ(cells[3].character, 5);
    const std::vector<uint16_t> sorted = numbers();
    // Undo gives back every cell as it was, the one that already held 0x200 included; undo
    // again is the sort's state exactly, and so on.
    undo_swap_image();
    EXPECT_EQ(numbers(), before);
    undo_swap_image();
    EXPECT_EQ(numbers(), sorted);
    undo_swap_image();
    EXPECT_EQ(numbers(), before);
    undo_swap_image();
    // A later edit's snapshot drops the sort's renumbering from the undo.
    backup_type1(0, 7, 0, 7, CGimage[0]);
    EXPECT_EQ(scr_rcv_flag, 0);
    undo_swap_image();
    EXPECT_EQ(numbers(), sorted);
    for (int i = 0; i < kScreenCells; ++i) scchar[kScreenCells + i] = saved[i];
    CGimage[0] = cgimg0;
    _cge.data = cgebimge;
    cge_sort_bank = 0;
    scr_rcv_flag = 0;
    recovsw = 0;
}

}  // namespace
