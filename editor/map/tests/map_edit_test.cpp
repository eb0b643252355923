// The map editor's edits: renumbering, screen-to-map conversion, undo and the tools' cell edits.
#include <gtest/gtest.h>

#include "editor/map/tests/map_fixture.hpp"

namespace {

using MapEdit = MapModel;

SelRect rect(int x0, int y0, int x1, int y1)
{
    return SelRect{static_cast<uint16_t>(x0), static_cast<uint16_t>(y0), static_cast<uint16_t>(x1),
                   static_cast<uint16_t>(y1), 0, 0};
}

TEST_F(MapEdit, ButtonGroupsFollowTheTabletOption)
{
    const int off[] = {-1, 1, 0, 0, -1, -1};
    const int on[] = {-1, 1, 1, 0, 0, -1};
    for (int b = 0; b < 6; ++b) {
        optparam.tablet = 0;
        EXPECT_EQ(tool_button_group(b), off[b]) << b;
        optparam.tablet = 1;
        EXPECT_EQ(tool_button_group(b), on[b]) << b;
    }
}

TEST_F(MapEdit, MapRenumberingMovesPanelsWithinAndAcrossPanelRows)
{
    panels(1, 1);  // 2 x 2: 16 panels per row
    struct Case { int col, row, of, pm, col2, row2; };
    const Case cases[] = {
        {30, 0, 1, 0, 0, 0},     // panel 15 + 1: panel 0 of the same panel row
        {4, 6, 16, 0, 4, 8},     // + 16: one panel row down
        {0, 0, 1, 1, 30, 0},     // panel 0 - 1 wraps within its row
        {0, 0, 16, 1, 0, 510},   // one panel row up from the top wraps to the bottom
    };
    for (const Case& k : cases) {
        ref(0, 0, k.col, k.row);
        mc(2, 2) = MapCell{0, 0, static_cast<uint16_t>(k.col), static_cast<uint16_t>(k.row)};
        map_chgof = static_cast<int16_t>(k.of);
        map_chgpm = static_cast<int16_t>(k.pm);
        map_chg_all_cells();
        EXPECT_EQ(mc(0, 0).column, k.col2) << k.col << "," << k.row << " by " << k.of;
        EXPECT_EQ(mc(0, 0).row, k.row2) << k.col << "," << k.row << " by " << k.of;
        EXPECT_EQ(mc(2, 2).column, k.col);  // unused cells never change
        EXPECT_EQ(rcv_kind(), 1);
    }
    // A range with start above end changes nothing.
    ref(0, 0, 4, 0);
    map_chgst = 5;
    map_chged = 1;
    map_chgof = 3;
    map_chgpm = 0;
    map_chg_all_cells();
    EXPECT_EQ(mc(0, 0).column, 4);
}

TEST_F(MapEdit, PanelRenumberingWrapsTenBitsAndKeepsEmptyAndOutOfRangeCells)
{
    setcell(0, 2);
    setcell(1, 1022);
    setcell(2, 500);
    sc(3) = ScreenCell{0, 0, 0, 0, 3};
    pnl_chgst = 0;
    pnl_chged = 1022;
    pnl_chgof = 5;
    pnl_chgpm = 1;
    pnl_chg_all_cells();
    EXPECT_EQ(sc(0).character, 1021);  // 2 - 5 wraps
    EXPECT_EQ(sc(1).character, 1017);
    EXPECT_EQ(sc(3).character, 3);
    EXPECT_EQ(wr_tbl[0], 1);
    EXPECT_EQ(wr_tbl[3], 0);
    pnl_chgpm = 0;
    pnl_chgst = 1000;
    pnl_chged = 1023;
    pnl_chg_all_cells();
    EXPECT_EQ(sc(0).character, (1021 + 5) & 1023);  // passes 1023 to 2
    EXPECT_EQ(sc(2).character, 495);                // outside the second range
    // The whole sheet was recorded: undo gives the sheet before the last renumbering.
    EXPECT_EQ(rcv_restore(), 0);
    EXPECT_EQ(sc(0).character, 1021);
}

TEST_F(MapEdit, PickedEndsGiveOffsetAndSign)
{
    chr_pick(40, 1);
    chr_pick(10, 0);
    EXPECT_EQ(pnl_chgof, 30);
    EXPECT_EQ(pnl_chgpm, 1);
    chr_pick(50, 0);
    EXPECT_EQ(pnl_chgof, 10);
    EXPECT_EQ(pnl_chgpm, 0);
    pnl_pick(7, 1);
    pnl_pick(7, 0);
    EXPECT_EQ(map_chgof, 0);
    EXPECT_EQ(map_chgpm, 0);
}

// Screen bank 0 filled with the cells of f(row, column).
template <typename F>
void fill_screen(F f)
{
    for (int r = 0; r < 64; ++r)
        for (int c = 0; c < 64; ++c) *scchar[r * 64 + c] = f(r, c);
}

TEST_F(MapEdit, ConversionOfAnEvenScreenMakesOnePanel)
{
    panels(1, 1);
    fill_screen([](int r, int c) {
        return ScreenCell{0, 0, 3, 1, static_cast<uint16_t>((r & 1) * 2 + (c & 1))};
    });
    setcell(0, 999);  // panel slot 0 is taken by another panel
    ASSERT_EQ(scr_map_cnv_cells(), 0);
    int refs = 0;
    for (int r = 0; r < 64; r += 2)
        for (int c = 0; c < 64; c += 2) {
            ASSERT_EQ(mc(r, c).used, 1);
            if (mc(r, c).column == 2 && mc(r, c).row == 0) ++refs;
        }
    EXPECT_EQ(refs, 32 * 32);
    EXPECT_EQ(sc(2).character, 0);
    EXPECT_EQ(sc(32 + 3).character, 3);
    EXPECT_EQ(sc(4).set, 0);  // no second panel
    EXPECT_EQ(sc(0).character, 999);
}

TEST_F(MapEdit, ConversionReusesSlotPanelsAndKeepsFlippedBlocksApart)
{
    panels(0, 0);  // 1 x 1: every screen cell is one position
    setcell(5, 10, 2, 0);   // an existing panel equal to the cells of character 10
    fill_screen([](int r, int c) {
        if (r == 0 && c == 1) return ScreenCell{1, 0, 2, 1, 10};  // flipped copy
        if (r == 0 && c == 2) return ScreenCell{0, 0, 0, 0, 11};  // an empty screen cell
        return ScreenCell{0, 0, 2, 1, 10};
    });
    ASSERT_EQ(scr_map_cnv_cells(), 0);
    EXPECT_EQ(mc(0, 0).column, 5);
    EXPECT_EQ(mc(63, 63).column, 5);
    // The flipped block takes the first free slot, the empty cell the next, stored as set.
    EXPECT_EQ(mc(0, 1).column, 0);
    EXPECT_EQ(sc(0).flip, 1);
    EXPECT_EQ(mc(0, 2).column, 1);
    EXPECT_EQ(sc(1).set, 1);
    EXPECT_EQ(sc(1).character, 11);
    EXPECT_EQ(sc(2).set, 0);
}

TEST_F(MapEdit, ConversionMatchesOnlyAtSlotPositions)
{
    panels(1, 0);  // 2 x 1
    fill_screen([](int, int c) { return ScreenCell{0, 0, 0, 1, static_cast<uint16_t>(c & 1)}; });
    setcell(1, 0);  // the block's cells at column 1-2 of the sheet: not a slot
    setcell(2, 1);
    ASSERT_EQ(scr_map_cnv_cells(), 0);
    EXPECT_EQ(mc(0, 0).column, 4);  // slots 0 and 2 are taken, so the first free slot is 4
    EXPECT_EQ(sc(4).character, 0);
    EXPECT_EQ(sc(5).character, 1);
}

TEST_F(MapEdit, ConversionIntoAFullSheetChangesNothingAndUndoKeepsThePanels)
{
    panels(0, 0);
    for (int p = 0; p < kPanelCells; ++p) setcell(p, 1);
    fill_screen([](int, int) { return ScreenCell{0, 0, 0, 1, 2}; });
    ref(0, 0, 9, 9);
    EXPECT_EQ(scr_map_cnv_cells(), -1);
    EXPECT_EQ(rcv_kind(), kRcvNone);
    EXPECT_EQ(mc(0, 0).column, 9);
    // A run that converts: undo restores the map cells; the new panels stay in the sheet.
    sc(100).set = 0;
    EXPECT_EQ(scr_map_cnv_cells(), 0);
    EXPECT_EQ(mc(0, 0).column, 4);
    EXPECT_EQ(mc(5, 5).column, 4);
    EXPECT_EQ(rcv_restore(), 1);
    EXPECT_EQ(mc(0, 0).column, 9);
    EXPECT_EQ(mc(5, 5).used, 0);
    EXPECT_EQ(sc(100).character, 2);
}

TEST_F(MapEdit, UndoRecordsRestoreTheirRectanglesOnly)
{
    // Nothing recorded: nothing restored.
    EXPECT_EQ(rcv_restore(), kRcvNone);
    // A sheet rectangle of the panel view, with the origin added, cut at the sheet's edge.
    pnl_top = static_cast<int16_t>((3 << 5) | 30);
    setcell(3 * 32 + 31, 7);
    save_panel_undo(rect(1, 0, 4, 1), 0xffff, 0xffff, kMapCodePnl);
    EXPECT_EQ(rcv[kRcvColumns], 0);  // columns 31..31
    sc(3 * 32 + 31).character = 8;
    sc(4 * 32 + 31).set = 1;
    EXPECT_EQ(rcv_restore(), 0);
    EXPECT_EQ(sc(3 * 32 + 31).character, 7);
    EXPECT_EQ(sc(4 * 32 + 31).set, 0);
    EXPECT_EQ(wr_tbl[3 * 32 + 31], 1);
    rcv_drop();
    EXPECT_EQ(rcv_restore(), kRcvNone);
    // A map record restores only the block-leading cells.
    panels(1, 1);
    ref(0, 0, 2, 2);
    ref(0, 1, 3, 3);
    save_map_undo(rect(0, 0, 3, 3), 0xffff, 0xffff);
    ref(0, 0, 6, 6);
    ref(0, 1, 7, 7);
    EXPECT_EQ(rcv_restore(), 1);
    EXPECT_EQ(mc(0, 0).column, 2);
    EXPECT_EQ(mc(0, 1).column, 7);
    // The second panel sheet's record goes back into spl_bank's sheet.
    spl_bank = 3;
    sheet_cell(3, 0) = ScreenCell{0, 0, 0, 1, 44};
    save_panel_undo(rect(0, 0, 0, 0), 0xffff, 0xffff, kMapCodeSpl);
    EXPECT_EQ(rcv_kind(), 2);
    sheet_cell(3, 0).character = 45;
    rcv_restore();
    EXPECT_EQ(sheet_cell(3, 0).character, 44);
}

TEST_F(MapEdit, PutTakesThePaletteOfTheFirstDotAndStopsAtTheVisibleCells)
{
    chr_top = 16;
    pnl_put_chars(rect(1, 0, 2, 1), 30, 0, 64, 1);  // columns 30-31 of row 0 only
    int n = 16 + 1;
    EXPECT_EQ(sc(30).character, n);
    EXPECT_EQ(sc(30).palette, (dot_of(2, n, 0) >> 4) & 7);
    EXPECT_EQ(sc(31).character, n + 1);
    EXPECT_EQ(sc(32 + 30).set, 0);  // row 1 is not visible
    EXPECT_EQ(wr_tbl[30], 1);
    // 2-bit mode takes bits 2-4 of the first dot.
    rec().bitmode = 0;
    pnl_put_chars(rect(0, 0, 0, 0), 0, 5, 32, 16);
    EXPECT_EQ(sc(5 * 32).palette, (dot_of(2, 16, 0) >> 2) & 7);
    // 16 x 16 characters: a block of 4 x 2 cells is 2 x 1 characters two numbers apart.
    rec().charsize = 1;
    chr_top = 0;
    pnl_put_chars(rect(0, 0, 3, 1), 0, 8, 32, 16);
    EXPECT_EQ(sc(8 * 32).character, 0);
    EXPECT_EQ(sc(8 * 32 + 1).character, 2);
    EXPECT_EQ(sc(8 * 32 + 2).set, 0);
}

TEST_F(MapEdit, FullPutLaysCopiesSideBySideCutAtTheTarget)
{
    pnl_fill_chars(rect(0, 0, 2, 0), rect(0, 0, 6, 1), 32, 16);
    const int want[] = {0, 1, 2, 0, 1, 2, 0};
    for (int x = 0; x < 7; ++x) {
        EXPECT_EQ(sc(x).character, want[x]) << x;
        EXPECT_EQ(sc(32 + x).character, want[x]) << x;
    }
    EXPECT_EQ(sc(7).set, 0);
}

TEST_F(MapEdit, ClearsKeepCharacterNumbersAndReferences)
{
    setcell(0, 9);
    pnl_clear_cells(rect(0, 0, 0, 0), kMapCodePnl);
    EXPECT_EQ(sc(0).set, 0);
    EXPECT_EQ(sc(0).character, 9);
    panels(1, 1);
    ref(2, 2, 4, 4);
    map_clear_cells(rect(2, 2, 3, 3), 2, 2);
    EXPECT_EQ(mc(2, 2).used, 0);
    EXPECT_EQ(mc(2, 2).column, 4);
}

TEST_F(MapEdit, MapPutAndFullPutWritePanelReferences)
{
    panels(1, 1);
    // A put selection ends on the last panel's top-left: two panels across from (4, 2).
    map_put_panels(rect(4, 2, 6, 2), 10, 20, 2, 2);
    EXPECT_EQ(mc(20, 10).used, 1);
    EXPECT_EQ(mc(20, 10).column, 4);
    EXPECT_EQ(mc(20, 12).column, 6);
    EXPECT_EQ(mc(20, 14).used, 0);
    // A full-put selection covering whole panels tiles exactly.
    map_fill_panels(rect(4, 2, 7, 3), rect(0, 0, 7, 1), 2, 2);
    const int cols[] = {4, 6, 4, 6};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(mc(0, k * 2).column, cols[k]) << k;
    EXPECT_EQ(mc(0, 8).used, 0);
    // Nothing is written past the visible area.
    map_top = static_cast<int16_t>((0 << 8) | 30);  // columns 30..61 at zoom 0
    map_put_panels(rect(0, 0, 0, 0), 62, 0, 2, 2);
    EXPECT_EQ(mc(0, 62).used, 0);
}

TEST_F(MapEdit, MovePastesTheBufferRoundedToTheCurrentPanelGrid)
{
    panels(1, 1);
    map_cell(2, 0) = MapCell{1, 0, 5, 3};  // a map whose panels were smaller
    smp_bank = 2;
    copy_map_block(rect(0, 0, 1, 1), kMapCodeSmp);
    map_cell(2, 0).column = 9;  // later edits of the source do not reach the buffer
    map_paste_block(2, 2, rect(0, 0, 4, 1), 2, 2);
    EXPECT_EQ(mc(0, 0).column, 4);
    EXPECT_EQ(mc(0, 0).row, 2);
    EXPECT_EQ(mc(0, 2).column, 4);
    EXPECT_EQ(mc(0, 4).column, 4);  // a copy and a half
    EXPECT_EQ(mc(0, 6).used, 0);
    // Sheet blocks carry every field, and a paste over the source reads the buffer.
    for (int x = 0; x < 3; ++x) sc(x) = ScreenCell{2, 1, 5, 1, static_cast<uint16_t>(x + 1)};
    copy_panel_block(rect(0, 0, 1, 0), kMapCodePnl);
    pnl_paste_block(2, 1, rect(1, 0, 4, 0), kMapCodePnl, 32, 16);
    const int want[] = {1, 1, 2, 1, 2};
    for (int x = 0; x < 5; ++x) EXPECT_EQ(sc(x).character, want[x]) << x;
    EXPECT_EQ(sc(4).flip, 2);
    EXPECT_EQ(sc(4).priority, 1);
    EXPECT_EQ(sc(4).palette, 5);
    EXPECT_EQ(sc(4).set, 1);
}

TEST_F(MapEdit, FlipAttributeAndPriority)
{
    for (int x = 0; x < 3; ++x) setcell(x, x);
    pnl_flip_cells(rect(0, 0, 2, 0), 1);
    EXPECT_EQ(sc(0).character, 2);
    EXPECT_EQ(sc(2).character, 0);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(sc(x).flip, 1) << x;
    pnl_flip_cells(rect(0, 0, 2, 0), 1);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(sc(x).character, x);
        EXPECT_EQ(sc(x).flip, 0);
    }
    // A vertical flip of one row toggles in place; of two rows swaps them.
    pnl_flip_cells(rect(0, 0, 0, 0), 2);
    EXPECT_EQ(sc(0).flip, 2);
    sc(32) = ScreenCell{0, 0, 0, 0, 50};
    pnl_flip_cells(rect(0, 0, 0, 1), 2);
    EXPECT_EQ(sc(0).character, 50);
    EXPECT_EQ(sc(0).flip, 2);
    EXPECT_EQ(sc(32).flip, 0);
    // attr_no 6 with offset 2 wraps to palette 0; empty cells keep theirs.
    attr_no = 6;
    sc(1).set = 0;
    sc(1).palette = 3;
    pnl_set_palette(rect(0, 0, 2, 0), 2);
    EXPECT_EQ(sc(2).palette, 0);
    EXPECT_EQ(sc(1).palette, 3);
    pnl_set_priority(rect(0, 0, 2, 0), 1);
    EXPECT_EQ(sc(2).priority, 1);
    EXPECT_EQ(sc(1).priority, 0);
}

TEST_F(MapEdit, PanelSizeChangeRoundsTheCurrentMapsFirstCells)
{
    ref(0, 4, 6, 13);
    map_cell(1, 0) = MapCell{1, 0, 6, 13};
    panels(2, 2);
    map_round_to_panels();
    EXPECT_EQ(mc(0, 4).column, 4);
    EXPECT_EQ(mc(0, 4).row, 12);
    EXPECT_EQ(map_cell(1, 0).column, 6);
}

TEST_F(MapEdit, SnapAddsTheOriginAndRoundsDown)
{
    SelRect r = rect(1, 1, 5, 6);
    snap_rect(r, 4, 2, 2, 1);
    EXPECT_EQ(r.x0, 0);
    EXPECT_EQ(r.y0, 2);
    EXPECT_EQ(r.x1, 4);
    EXPECT_EQ(r.y1, 6);
}

}  // namespace
