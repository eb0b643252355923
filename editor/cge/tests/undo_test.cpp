// One-level undo: the snapshot rectangle, the exchanges that undo and redo, and the repaint of
// the undone rectangle.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "editor/cge/cge_state.hpp"
#include "editor/cge/move_tool.hpp"
#include "editor/cge/undo.hpp"

namespace {

class UndoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char_bank = 0;
        cgbank[0] = BankRecord{};
        cgbank[0].bitmode = 1;
        char_zoom = 0;
        col_sw = 0;
        recovsw = 0;
        TransmitSW = 0;
        subcgesw.shown = 0;
        scr_rcv_flag = 0;
        CGimage[0] = cgimg0;
        _cge.data = cgebimge;
        std::memset(cgimg0, 0, kBankImageBytes);
    }
    void TearDown() override
    {
        CGimage[0] = cgimg0;
        _cge.data = cgebimge;
        TransmitSW = 0;
        recovsw = 0;
    }
};

TEST_F(UndoTest, SnapshotRectangleCoversWholeCharactersInsideTheImage)
{
    struct Case {
        int x0, x1, y0, y1;
        int x, w, y, h;
    } cases[] = {
        {3, 10, 0, 0, 0, 16, 0, 8},
        {0, 255, 255, 255, 0, 256, 248, 8},
        {8, 8, 15, 16, 8, 8, 8, 16},
        {250, 263, 0, 7, 248, 8, 0, 8},    // would reach x 264: clamped to the image
        {-3, 2, 100, 300, 0, 8, 96, 160},  // beyond both sides
        {10, 3, 7, 0, 0, 16, 0, 8},        // given in either order
    };
    for (const Case& c : cases) {
        backup_type1_pos(c.x0, c.x1, c.y0, c.y1);
        EXPECT_EQ(_cge.x, c.x) << c.x0 << ".." << c.x1;
        EXPECT_EQ(_cge.width, c.w) << c.x0 << ".." << c.x1;
        EXPECT_EQ(_cge.y, c.y) << c.y0 << ".." << c.y1;
        EXPECT_EQ(_cge.height, c.h) << c.y0 << ".." << c.y1;
        EXPECT_LE(_cge.x + _cge.width, 256);
        EXPECT_LE(_cge.y + _cge.height, 256);
    }
}

TEST_F(UndoTest, ImageUndoSwapsSoASecondUndoRedoes)
{
    cgimg0[5] = 1;
    backup_type1(5, 5, 0, 0, CGimage[0]);
    EXPECT_EQ(recovsw, kUndoImage);
    EXPECT_EQ(TransmitSW, 1);
    CGimage[0][5] = 2;  // the edit
    TransmitSW = 0;
    undo_swap_image();
    EXPECT_EQ(CGimage[0][5], 1);
    EXPECT_EQ(recovsw, kUndoImage);
    EXPECT_EQ(TransmitSW, 1);
    undo_swap_image();
    EXPECT_EQ(CGimage[0][5], 2);
    undo_swap_image();
    EXPECT_EQ(CGimage[0][5], 1);

    // While the Sub CG window is shown a drawing does not set the transmission.
    TransmitSW = 0;
    subcgesw.shown = 1;
    backup_type1(0, 0, 0, 0, CGimage[0]);
    EXPECT_EQ(TransmitSW, 0);
    EXPECT_EQ(recovsw, kUndoImage);
}

TEST_F(UndoTest, SortRenumberingGoesBackAndForthOnTheCellsItChanged)
{
    std::vector<ScreenCell> cells(kScreenCells);
    ScreenCell* saved[kScreenCells];
    for (int i = 0; i < kScreenCells; ++i) {
        saved[i] = scchar[2 * kScreenCells + i];
        scchar[2 * kScreenCells + i] = &cells[i];
        cells[i].character = static_cast<uint16_t>(i % 4);
    }
    cge_sort_bank = 2;
    chr_sort[0] = {1, 0x10};
    chr_sort[1] = {3, kNoChar};  // skipped
    chr_sort[2] = {2, 0x20};
    chr_sort[3] = {1, 0x40};     // a later pair for the same number is not used
    chr_sort[4] = {kNoChar, kNoChar};
    chr_sort[5] = {0, 0x50};     // beyond the end
    // The sorted move takes its snapshot first, then renumbers.
    backup_type1(0, 7, 0, 7, CGimage[0]);
    sort_screen_cells();
    const uint16_t sorted[4] = {0, 0x10, 0x20, 3};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cells[i].character, sorted[i]) << i;
    cells[5].character = 7;  // renumbered by the sort, then changed again (a screen load)
    undo_swap_image();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cells[i].character, i) << i;
    EXPECT_EQ(cells[5].character, 7);
    undo_swap_image();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cells[i].character, sorted[i]) << i;
    EXPECT_EQ(cells[5].character, 7);
    for (int i = 0; i < kScreenCells; ++i) scchar[2 * kScreenCells + i] = saved[i];
    chr_sort[0] = {kNoChar, kNoChar};
    cge_sort_bank = 0;
}

TEST_F(UndoTest, PaletteEntryAndColourTables)
{
    // Kind 3: one palette-table entry, no transmission.
    pl_number = 6;
    color_data[0].palette[6][2] = 0x21;
    backup_type3(2);
    color_data[0].palette[6][2] = 0x35;
    pl_number = 9;  // the row saved is restored whatever is selected now
    undo_swap_palette_entry();
    EXPECT_EQ(color_data[0].palette[6][2], 0x21u);
    EXPECT_EQ(recovsw, kUndoPaletteEntry);
    EXPECT_EQ(TransmitSW, 0);
    undo_swap_palette_entry();
    EXPECT_EQ(color_data[0].palette[6][2], 0x35u);

    // Kind 2: the current colour bank's table is exchanged with the copy.
    static ModelColor live[256], spare[256];
    ModelColor* saved_table = xcolors[3];
    ModelColor* saved_backup = backup_colors;
    xcolors[3] = live;
    backup_colors = spare;
    live[7].red = 0x1000;
    cgbank[0].colbank = 3;
    backup_type2();
    EXPECT_EQ(recovsw, kUndoColors);
    EXPECT_EQ(TransmitSW, 1);
    live[7].red = 0x2000;
    undo_swap_colors();
    EXPECT_EQ(xcolors[3][7].red, 0x1000);
    undo_swap_colors();
    EXPECT_EQ(xcolors[3][7].red, 0x2000);

    // Direct colour: the colour-bank word is no table; snapshot and exchange do nothing.
    cgbank[0].bitmode = 2;
    cgbank[0].colbank = 0x85;
    recovsw = 0;
    TransmitSW = 0;
    backup_type4();
    EXPECT_EQ(recovsw, 0);
    EXPECT_EQ(TransmitSW, 0);
    EXPECT_EQ(undo_swap_colors(), 0);
    EXPECT_EQ(undo_colour_bank(), -1);
    xcolors[3] = saved_table;
    backup_colors = saved_backup;
}

TEST_F(UndoTest, RepaintCoversTheVisiblePartOfTheRectangle)
{
    std::vector<uint8_t> work(kCanvasBytes, 0);
    backup_type1_pos(16, 31, 8, 15);  // 16 x 8 dots
    CanvasRect r = recover_put_image(cgimg0, work.data());
    EXPECT_EQ(r.x, 64);
    EXPECT_EQ(r.y, 32);
    EXPECT_EQ(r.width, 64);
    EXPECT_EQ(r.height, 32);
    char_zoom = 2;
    r = recover_put_image(cgimg0, work.data());
    EXPECT_EQ(r.width, 256);
    EXPECT_EQ(r.height, 128);

    // Cells beyond the last visible row (47 at zoom 2): only the visible rows.
    backup_type1_pos(0, 7, 40, 55);
    r = recover_put_image(cgimg0, work.data());
    EXPECT_EQ(r.y, 640);
    EXPECT_EQ(r.height, 128);

    // Nothing of it visible: nothing painted.
    backup_type1_pos(100, 107, 0, 7);
    r = recover_put_image(cgimg0, work.data());
    EXPECT_EQ(r.width, 0);

    // 4-bit: palette bits of the character's top-left dot, colour bits of the dot.
    char_zoom = 0;
    std::fill(work.begin(), work.end(), 0);
    cgimg0[8 + 256 * 8] = 0x31;
    cgimg0[10 + 256 * 9] = 0x25;
    backup_type1_pos(8, 15, 8, 15);
    recover_put_image(cgimg0, work.data());
    EXPECT_EQ(work[(4 * 9) * 1024 + 4 * 10], 0x35);
    EXPECT_EQ(work[(4 * 9) * 1024 + 4 * 10 + 3], 0x35);
    EXPECT_EQ(work[(4 * 8) * 1024 + 4 * 8], 0x31);
}

}  // namespace
