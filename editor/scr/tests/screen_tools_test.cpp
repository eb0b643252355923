// The screen tools' cell edits, the undo swap, the From Map import, the view origins, the
// button rules and the steps of the character-number widgets.
#include <gtest/gtest.h>

#include <vector>

#include "editor/scr/screen_raster.hpp"
#include "editor/scr/tests/scr_fixture.hpp"

namespace {

using Tools = ScrModel;

// The top-left byte of character n of bank b drawn with palette p (4-bit).
uint8_t reference_first(int b, int n, int p)
{
    return static_cast<uint8_t>((chars[b * 1024 + n]->dot[0] & 15) | (p << 4));
}

TEST_F(Tools, PutWritesTheBlockWithPalettesFromTheFirstPixelAndStopsAtTheView)
{
    chars[1024 + 0x21]->dot[0] = 0x35;  // 4-bit: palette (0x35 >> 4) & 7 = 3
    scr_pick_block = {3, 2, 0, 0x10};
    scbank[0].view_x = 32;  // largest x origin at k = 0: the view ends at column 63
    std::vector<uint8_t> img(1024 * 896, 0);
    ASSERT_EQ(scr_put_at(img.data(), 30, 4), 0);  // absolute (62, 4)
    EXPECT_EQ(cell(4, 62).character, 0x10);
    EXPECT_EQ(cell(4, 63).character, 0x11);
    EXPECT_EQ(cell(5, 63).character, 0x21);
    EXPECT_EQ(cell(5, 63).palette, 3);
    EXPECT_EQ(cell(5, 63).set, 1);
    EXPECT_EQ(cell(4, 0).set, 0);  // the third column falls off the screen, not onto the next row
    EXPECT_EQ(img[(5 * 32) * 1024 + 31 * 32], reference_first(1, 0x21, 3));
    EXPECT_EQ(scr_put_at(img.data(), 32, 0), -1);

    // 16 x 16 cells step by two characters across and 32 down, wrapping at 1024.
    scbank[0].charsize = 1;
    scbank[0].view_x = 0;
    scr_pick_block = {2, 2, 0, 1022};
    scr_put_at(nullptr, 0, 0);
    EXPECT_EQ(cell(0, 0).character, 1022);
    EXPECT_EQ(cell(0, 1).character, 0);
    EXPECT_EQ(cell(1, 0).character, (1022 + 32) & 1023);
    EXPECT_EQ(cell(1, 1).character, (1024 + 32) & 1023);
}

TEST_F(Tools, FullPutTilesAndCutsAtTheBox)
{
    scr_pick_block = {2, 2, 0, 0x40};
    scr_full_put(nullptr, box(1, 1, 5, 3));
    int expect_cols[5] = {0x40, 0x41, 0x40, 0x41, 0x40};
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(cell(1, 1 + j).character, expect_cols[j]);
        EXPECT_EQ(cell(2, 1 + j).character, expect_cols[j] + 16);
        EXPECT_EQ(cell(3, 1 + j).character, expect_cols[j]);
    }
    EXPECT_EQ(cell(1, 6).set, 0);
    EXPECT_EQ(cell(4, 1).set, 0);
}

TEST_F(Tools, ClearPutMakesEmptyCellsOfTheClearCharacter)
{
    scbank[0].clrchar = 0x2A;
    chars[1024 + 0x2A]->dot[0] = 0x50;
    cell(3, 3) = {3, 1, 6, 1, 99};
    ASSERT_EQ(scr_menu_initial[2](), 1);
    scr_clear_put(nullptr, box(2, 2, 3, 3));
    const ScreenCell& c = cell(3, 3);
    EXPECT_EQ(c.set, 0);
    EXPECT_EQ(c.character, 0x2A);
    EXPECT_EQ(c.palette, 5);
    EXPECT_EQ(c.flip, 0);
    EXPECT_EQ(c.priority, 0);
    EXPECT_EQ(scr_put_flag, 1);
    EXPECT_EQ(scr_picked, 0);
    // Put needs a new pick after Clear Put.
    scr_menu_initial[0]();
    EXPECT_EQ(scr_tool_ready, 0);
}

TEST_F(Tools, MoveCopiesAndRepeatsTheHeldBlock)
{
    for (int j = 0; j < 3; ++j) cell(0, j) = {static_cast<uint8_t>(j), 1, 2, 1, static_cast<uint16_t>(10 + j)};
    scr_move_take(box(0, 0, 2, 1));
    EXPECT_EQ(smove.width, 2);
    EXPECT_EQ(smove.height, 1);
    // Pasted over the copied region: the copy's values, not the fresh ones.
    scr_move_put(nullptr, 1, 0, 5, 2);
    int expect[6] = {10, 10, 11, 10, 11, 10};
    for (int j = 0; j < 6; ++j) EXPECT_EQ(cell(0, j).character, expect[j]) << j;
    EXPECT_EQ(cell(1, 1).character, 10);
    EXPECT_EQ(cell(1, 1).flip, 0);
    EXPECT_EQ(cell(1, 2).flip, 1);
    EXPECT_EQ(cell(0, 0).character, 10);  // the source stays: Move copies
    // The paste stops at the view's last row (NR = 28 at k = 0).
    scr_move_put(nullptr, 0, 27, 1, 3);
    EXPECT_EQ(cell(27, 0).character, 10);
    EXPECT_EQ(cell(28, 0).set, 0);
}

TEST_F(Tools, BoxToolsAttributeFlipPriorityCharacterChange)
{
    for (int j = 0; j < 3; ++j) cell(0, j) = {0, 0, 0, 1, static_cast<uint16_t>(j)};
    scr_flip_box(nullptr, box(0, 0, 3, 1), 1);
    EXPECT_EQ(cell(0, 0).character, 2);
    EXPECT_EQ(cell(0, 1).character, 1);
    EXPECT_EQ(cell(0, 2).character, 0);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(cell(0, j).flip, 1);
    cell(1, 0).character = 7;
    scr_flip_box(nullptr, box(0, 0, 1, 2), 2);
    EXPECT_EQ(cell(0, 0).character, 7);
    EXPECT_EQ(cell(0, 0).flip, 2);  // the unflipped cell from row 1, flipped vertically
    EXPECT_EQ(cell(1, 0).flip, 3);

    scr_attribute_box(nullptr, box(0, 0, 2, 1), 6);
    EXPECT_EQ(cell(0, 1).palette, 6);
    EXPECT_EQ(cell(0, 2).palette, 0);

    std::vector<uint8_t> img(1024 * 896, 77);
    scr_priority_box(box(0, 0, 2, 2), 1);
    EXPECT_EQ(cell(1, 1).priority, 1);

    SCRCharINCStart = 1;
    SCRCharINCEnd = 2;
    SCRCharINCData = -32;
    scr_charchange_box(img.data(), box(0, 0, 3, 1));
    EXPECT_EQ(cell(0, 1).character, (1 - 32) & 1023);
    EXPECT_EQ(cell(0, 2).character, 0);
    SCRCharINCStart = 5;
    SCRCharINCEnd = 4;  // start above end: nothing
    cell(0, 0).character = 4;
    scr_charchange_box(nullptr, box(0, 0, 1, 1));
    EXPECT_EQ(cell(0, 0).character, 4);
}

TEST_F(Tools, AllCharacterChangeTouchesEmptyCellsToo)
{
    cell(9, 9) = {0, 0, 0, 0, 0x010};
    cell(9, 10) = {0, 0, 0, 1, 0x01F};
    cell(9, 11) = {0, 0, 0, 1, 0x020};
    SCRCharINCStart = 0x010;
    SCRCharINCEnd = 0x01F;
    SCRCharINCData = 0x100;
    scr_charchange_all();
    EXPECT_EQ(cell(9, 9).character, 0x110);
    EXPECT_EQ(cell(9, 10).character, 0x11F);
    EXPECT_EQ(cell(9, 11).character, 0x020);
}

TEST_F(Tools, InitialisersAndTheAttributeRefusalIn8Bit)
{
    scbank[0].bitmode = 2;
    EXPECT_EQ(scr_menu_initial[4](), -1);
    scbank[0].bitmode = 0;
    scr_tool_ready = 0;
    EXPECT_EQ(scr_menu_initial[4](), 1);
    EXPECT_EQ(scr_tool_ready, 1);
    scr_picked = 1;
    scr_tool_ready = 1;
    scr_menu_initial[1]();
    EXPECT_EQ(scr_tool_ready, 1);
}

TEST_F(Tools, UndoSwapsAndASecondSwapRedoes)
{
    cell(5, 5) = {0, 0, 0, 1, 3};
    scr_backup_bank();
    EXPECT_EQ(recovsw, 1);
    EXPECT_EQ(TransmitSW, 1);
    scr_pick_block = {1, 1, 0, 9};
    scr_put_at(nullptr, 5, 5);
    // The flip tool moves cells; the swap restores each entry's values wherever they went.
    scr_flip_box(nullptr, box(4, 5, 2, 1), 1);
    TransmitSW = 0;
    scr_swap_undo();
    EXPECT_EQ(cell(5, 5).character, 3);
    EXPECT_EQ(cell(5, 4).set, 0);
    EXPECT_EQ(TransmitSW, 1);
    scr_swap_undo();
    EXPECT_EQ(cell(5, 4).character, 9);
    EXPECT_EQ(cell(5, 4).flip, 1);
}

TEST_F(Tools, LeavingHandsTheBankToTheCharacterEditor)
{
    scr_bank = 2;
    scbank[2].charbank = 3;
    scbank[2].colbank = 1;
    scbank[2].half = 1;
    scbank[2].quarter = 2;
    cgbank[3] = BankRecord{};
    cgbank[3].bitmode = 1;
    char_bank = 0;
    scr_hand_over_to_cge();
    EXPECT_EQ(char_bank, 3);
    EXPECT_EQ(cgbank[3].colbank, 1);
    EXPECT_EQ(cgbank[3].half, 1);
    EXPECT_EQ(cgbank[3].quarter, 2);
    EXPECT_EQ(cgbank[3].bitmode, 1);
}

TEST_F(Tools, FromMapCopiesPanelSettingsAndCells)
{
    from_bank = 2;
    map_pbank[2] = 3;
    plbank[3] = BankRecord{2, 3, 0x85, 1, 2, 0, 1, 0, 2, 1, 0, 0};  // panels 4 x 2
    scbank[0].clrchar = 0x77;
    scbank[0].view_x = 8;
    auto map = [](int r, int c) -> MapCell& { return *mpchar[2 * kMapCells + r * 64 + c]; };
    auto sheet = [](int r, int c) -> ScreenCell& { return *plchar[3 * kPanelCells + r * 32 + c]; };
    map(0, 4) = {1, 0, 8, 100};        // the panel at sheet column 8, row 100
    map(0, 5) = {1, 0, 0, 0};          // not a block's top-left: never read
    sheet(100, 8) = {1, 1, 4, 1, 300};
    sheet(101, 11) = {2, 0, 6, 0, 301};  // used panel, empty sheet cell: clear character, its palette
    map(2, 0) = {0, 0, 16, 200};         // unused: empty cells, attributes of the named sheet cells
    sheet(200, 16) = {3, 1, 7, 1, 5};
    map(62, 60) = {1, 0, 30, 511};       // reaches past the sheet: those cells read as empty
    sheet(511, 31) = {0, 0, 2, 1, 44};
    scr_map_import_cells();
    EXPECT_EQ(scbank[0].bitmode, 2);
    EXPECT_EQ(scbank[0].charbank, 3);
    EXPECT_EQ(scbank[0].colbank, 0x85);
    EXPECT_EQ(scbank[0].charsize, 1);
    EXPECT_EQ(scbank[0].clrchar, 0x77);
    EXPECT_EQ(scbank[0].view_x, 8);
    EXPECT_EQ(cell(0, 4).character, 300);
    EXPECT_EQ(cell(0, 4).flip, 1);
    EXPECT_EQ(cell(0, 4).set, 1);
    EXPECT_EQ(cell(1, 7).character, 0x77);
    EXPECT_EQ(cell(1, 7).set, 0);
    EXPECT_EQ(cell(1, 7).palette, 6);
    EXPECT_EQ(cell(2, 0).set, 0);
    EXPECT_EQ(cell(2, 0).character, 0x77);
    EXPECT_EQ(cell(2, 0).palette, 7);
    EXPECT_EQ(cell(2, 0).flip, 3);
    EXPECT_EQ(cell(62, 61).character, 44);
    EXPECT_EQ(cell(62, 62).set, 0);  // sheet column 32 does not exist
    EXPECT_EQ(cell(62, 62).character, 0x77);
    EXPECT_EQ(cell(40, 40).set, 0);  // a map of unused cells gives empty cells
}

TEST_F(Tools, OriginsUpDownQuadrantAndClamps)
{
    struct Case {
        int y, k, up, down;
    } cases[] = {{20, 0, 0, 4}, {36, 0, 32, 36}, {5, 1, 0, 8}, {30, 2, 16, 18}, {40, 3, 32, 36}};
    for (const Case& c : cases) {
        EXPECT_EQ(scr_pos_updown(c.y, c.k, 0), c.up) << c.y << "/" << c.k;
        EXPECT_EQ(scr_pos_updown(c.y, c.k, 1), c.down) << c.y << "/" << c.k;
    }
    scbank[0].view_x = scbank[0].view_y = 32;
    EXPECT_EQ(scr_quadrant(), 3);
    scr_set_quadrant(scr_quadrant() + 1);
    EXPECT_EQ(scbank[0].view_x, 0);
    EXPECT_EQ(scbank[0].view_y, 0);

    scbank[0].view_x = 20;
    scbank[0].view_y = 36;
    scr_zoom = 1;
    scr_clip_origin();
    EXPECT_EQ(scbank[0].view_x, 0);
    EXPECT_EQ(scbank[0].view_y, 8);
    scr_zoom = 0;
    EXPECT_EQ(scr_origin_step_x(50), 1);
    EXPECT_EQ(scbank[0].view_x, 32);
    EXPECT_EQ(scr_origin_step_x(1), 0);
    EXPECT_EQ(scr_origin_step_y(-20), 1);  // 8 - 20 is raised to 0
    EXPECT_EQ(scr_origin_step_y(-1), 0);
    EXPECT_EQ(scbank[0].view_y, 0);

    ScrElement e{15, 63, 2, 0};
    scr_clamp_chr_origin(e, 256, 512);  // 32 px per character: 8 x 16 shown
    EXPECT_EQ(e.x, 8);
    EXPECT_EQ(e.y, 48);
    ScrElement s{60, 60, 1, 0};
    scr_clamp_sub_origin(s, 0, 512, 512);  // 16 px per cell: 32 x 32 shown
    EXPECT_EQ(s.x, 32);
    EXPECT_EQ(s.y, 32);
}

TEST_F(Tools, ButtonRules)
{
    struct Case {
        unsigned button;
        int tablet, step, atr, flip, pri, move;
    } cases[] = {
        {1, 0, 1, 5, 2, 0, 2}, {2, 0, -1, 6, 1, 1, 1}, {3, 0, -1, 7, 1, 1, 1}, {4, 0, 0, -1, -1, -1, 0},
        {1, 1, 1, 6, 1, 0, 2}, {2, 1, 1, 5, 2, 0, 2},  {3, 1, -1, 0, 1, 1, 1}, {4, 1, -1, 7, 2, 1, 1},
        {5, 1, 0, -1, -1, -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scr_button_step(c.button, c.tablet), c.step) << c.button << "/" << c.tablet;
        EXPECT_EQ(scr_attr_for_button(c.button, c.tablet, 5), c.atr) << c.button << "/" << c.tablet;
        EXPECT_EQ(scr_flip_for_button(c.button, c.tablet), c.flip) << c.button << "/" << c.tablet;
        EXPECT_EQ(scr_priority_for_button(c.button, c.tablet), c.pri) << c.button << "/" << c.tablet;
        EXPECT_EQ(scr_move_step_for_button(c.button, c.tablet, 2), c.move) << c.button;
    }
    EXPECT_EQ(scr_move_step_for_button(1, 0, 1), 1);
    EXPECT_EQ(scr_move_step_for_button(5, 0, 1), 0);
}

TEST_F(Tools, PointReadoutTexts)
{
    ScrReadoutLine l[8];
    scr_cell_readout_lines({3, 1, 6, 1, 0x12A}, 1, l);
    EXPECT_STREQ(l[0].text, "ChNo");
    EXPECT_STREQ(l[1].text, "12A");
    EXPECT_STREQ(l[2].text, "Atr");
    EXPECT_STREQ(l[3].text, "6");
    EXPECT_STREQ(l[5].text, "VH");
    EXPECT_STREQ(l[7].text, "1");
    scr_cell_readout_lines({0, 0, 6, 1, 5}, 2, l);
    EXPECT_STREQ(l[2].text, "");
    EXPECT_STREQ(l[3].text, "");
    scr_cell_readout_lines({0, 0, 0, 0, 5}, 0, l);
    EXPECT_STREQ(l[4].text, "CLR");
    EXPECT_STREQ(l[0].text, "");
}

TEST_F(Tools, CharacterNumberWidgetSteps)
{
    const int w = 12;
    EXPECT_EQ(char_change_column(5, w), 0);
    EXPECT_EQ(char_change_column(13, w), 1000);
    EXPECT_EQ(char_change_column(50, w), 1);
    struct Case {
        int value, amount, dir, expect;
    } cases[] = {
        {5, 1000, 1, 1005}, {1005, 1000, 1, 1023}, {-5, 1, 1, -6}, {-5, 1, -1, -4},
        {0, 1, -1, 0},      {12, 0, 1, -12},       {-12, 0, -1, 12}, {0, 0, 1, 0}, {7, 10, 0, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(char_change_step(c.value, c.amount, c.dir, 1023), c.expect) << c.value << "/" << c.amount;

    EXPECT_EQ(range_digit_step(0, 60, w), 0x100);
    EXPECT_EQ(range_digit_step(30, 60, w), 0x10);
    EXPECT_EQ(range_digit_step(59, 60, w), 1);
    int start = 0x3F0, end = 0x3FF;
    range_step(&start, &end, 0x10, 1023, 0);
    EXPECT_EQ(start, 0);
    end = 0x010;
    start = 0x010;
    EXPECT_EQ(range_step(&start, &end, 0x10, 1023, 0), 1);
    EXPECT_EQ(end, 0x020);
    end = 0x005;
    start = 0;
    range_step(&end, &start, -0x100, 1023, 1);
    EXPECT_EQ(end, 0x3FF);
    start = 0x100;
    end = 0x105;
    EXPECT_EQ(range_step(&end, &start, -0x10, 1023, 1), 1);
    EXPECT_EQ(start, 0xF5);
}

}  // namespace

namespace {

TEST(RubberBands, BoxPasteAndPickSpans)
{
    int lo, hi;
    // Box: from the start cell to the pointer's cell, both included, either way.
    scr_box_span(3, 5 * 32 + 4, 32, &lo, &hi);
    EXPECT_EQ(lo, 96);
    EXPECT_EQ(hi, 192);
    scr_box_span(3, 32 + 4, 32, &lo, &hi);
    EXPECT_EQ(lo, 128);
    EXPECT_EQ(hi, 32);

    // Move paste with a block of 3 pressed at cell 10: left by less than the block keeps its
    // size from the pointer's cell; further it spans from there to the pressed cell.
    struct Case {
        int p, lo, hi;
    } paste[] = {
        {10 * 16 + 3, 160, 208},  // at the press: the block itself
        {8 * 16 + 3, 128, 176},   // 2 cells left: the block's size from the pointer's cell
        {5 * 16 + 3, 80, 176},    // 5 cells left: from the pointer's cell to the pressed cell
        {14 * 16 + 3, 160, 240},  // 4 cells right: to the pointer's cell, the block repeating
        {11 * 16, 160, 208},
    };
    for (const Case& k : paste) {
        scr_paste_span(10, k.p, 3, 16, &lo, &hi);
        EXPECT_EQ(lo, k.lo) << k.p;
        EXPECT_EQ(hi, k.hi) << k.p;
    }

    // Character pick at 16 x 16: a band over an odd number of characters grows to whole cells.
    scr_pick_span(15 * 16, 15 * 16 + 3, 16, 2, &lo, &hi);
    EXPECT_EQ(hi - lo, 32);
    scr_pick_span(15 * 16, 17 * 16 + 3, 16, 2, &lo, &hi);
    EXPECT_EQ(hi - lo, 64);
    scr_pick_span(4 * 16, 2 * 16 + 3, 16, 2, &lo, &hi);  // two characters to the left
    EXPECT_EQ(lo - hi, 64);
    scr_pick_span(4 * 16, 2 * 16 + 3, 16, 1, &lo, &hi);
    EXPECT_EQ(lo - hi, 48);

    ScrPickBlock b{7, 7, 0, 99};
    // The pick from character 0x0F at 16 x 16: first 0x0F, one cell.
    ASSERT_EQ(scr_pick_result(15 * 16, 0, 17 * 16, 32, 16, 2, 0, 0, &b), 0);
    EXPECT_EQ(b.first, 0x0F);
    EXPECT_EQ(b.width, 1);
    EXPECT_EQ(b.height, 1);
    // Two by three characters from row 4, column 2 of a view scrolled down by 10 rows.
    ASSERT_EQ(scr_pick_result(2 * 8, 4 * 8, 4 * 8, 7 * 8, 8, 1, 0, 10, &b), 0);
    EXPECT_EQ(b.first, (14 << 4) | 2);
    EXPECT_EQ(b.width, 2);
    EXPECT_EQ(b.height, 3);
    // Past the last column: refused, the block kept.
    EXPECT_EQ(scr_pick_result(15 * 8, 0, 17 * 8, 8, 8, 1, 0, 0, &b), -1);
    EXPECT_EQ(b.first, (14 << 4) | 2);
}

}  // namespace
