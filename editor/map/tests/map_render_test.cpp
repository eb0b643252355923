// The map editor's renderers against a per-pixel reference written from the cell rules.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "editor/map/tests/map_fixture.hpp"

namespace {

// The byte a sheet cell shows at pixel (x, y) of its own square, q pixels per dot.
uint8_t ref_pixel(const ScreenCell& cell, const BankRecord& r, int x, int y, int q)
{
    if (!cell.set) return static_cast<uint8_t>(back);
    int dx = x / q, dy = y / q;
    int n = cell.character;
    int size = r.charsize ? 16 : 8;
    if (cell.flip & 1) dx = size - 1 - dx;
    if (cell.flip & 2) dy = size - 1 - dy;
    n += (dx / 8) + (dy / 8) * 16;
    uint8_t d = chars[r.charbank * kCharsPerBank + (n & 1023)]->dot[(dy % 8) * 8 + dx % 8];
    if (r.bitmode == 0) return static_cast<uint8_t>((d & 3) | (cell.palette << 2));
    if (r.bitmode == 1) return static_cast<uint8_t>((d & 15) | (cell.palette << 4));
    return d;
}

using MapRender = MapModel;

TEST_F(MapRender, SheetCellsMatchTheReferenceAtEverySizeFlipZoomAndBitMode)
{
    struct Case { int size, flip, zoom, bitmode; };
    std::vector<Case> cases;
    for (int s = 0; s < 2; ++s)
        for (int f = 0; f < 4; ++f)
            for (int z = 0; z < 2; ++z)
                for (int b = 0; b < 3; ++b) cases.push_back({s, f, z, b});
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "size " << k.size << " flip " << k.flip << " zoom "
                                          << k.zoom << " bitmode " << k.bitmode);
        rec().charsize = k.size;
        rec().bitmode = k.bitmode;
        pnl_zoom = k.zoom;
        setcell(0, 100, 5, k.flip);
        setcell(1, 1023, 3, k.flip);  // 16 x 16 quadrants wrap within the bank
        sc(2).set = 0;
        std::memset(pnl_dbuf, 7, sizeof pnl_dbuf);
        pnl_data_cnv(pnl_dbuf, 1, 0);
        int c = map_cell_px(rec(), k.zoom);
        for (int j = 0; j < 3; ++j)
            for (int y = 0; y < c; ++y)
                for (int x = 0; x < c; ++x)
                    ASSERT_EQ(pnl_dbuf[y * kPnlW + j * c + x], ref_pixel(sc(j), rec(), x, y, map_q(k.zoom)))
                        << "cell " << j << " at " << x << "," << y;
    }
}

TEST_F(MapRender, BothFlipsAt16PutTheLastCharacterTopLeftMirrored)
{
    rec().charsize = 1;
    setcell(0, 40, 0, 3);
    pnl_data_cnv(pnl_dbuf, 1, 0);
    // Pixel (0, 0) is dot (7, 7) of character 40 + 17.
    uint8_t d = chars[2 * kCharsPerBank + 57]->dot[63];
    EXPECT_EQ(pnl_dbuf[0], static_cast<uint8_t>((d & 15) | 0));
}

TEST_F(MapRender, MapBlocksFollowTheirFirstCellAndTheWriteMarks)
{
    panels(2, 1);  // 4 x 2
    rec().charsize = 0;
    for (int p = 0; p < kPanelCells; ++p) setcell(p, p & 1023, p & 7);
    ref(6, 8, 12, 40);
    mc(6, 9) = MapCell{1, 0, 0, 0};  // not a first cell: never read
    map_zoom = 0;
    int e = 32;
    // Every mark set: the view shows the block's sheet characters.
    std::memset(map_dbuf, 9, sizeof map_dbuf);
    tbl_data_set(wr_tbl, 1);
    map_data_cnv(map_dbuf);
    auto shows = [&](int r, int c, int sheetpos) {
        for (int y = 0; y < e; y += 5)
            for (int x = 0; x < e; x += 5)
                if (map_dbuf[(r * e + y) * kMapW + c * e + x] != ref_pixel(sc(sheetpos), rec(), x, y, 4))
                    return false;
        return true;
    };
    EXPECT_TRUE(shows(6, 9, 40 * 32 + 13));
    EXPECT_TRUE(shows(7, 11, 41 * 32 + 15));
    // An unused block is cleared to the background.
    EXPECT_EQ(map_dbuf[0], static_cast<uint8_t>(back));
    // No marks: the used block keeps its old pixels, the unused block is still cleared.
    std::memset(map_dbuf, 9, sizeof map_dbuf);
    tbl_data_set(wr_tbl, 0);
    map_data_cnv(map_dbuf);
    EXPECT_EQ(map_dbuf[(6 * e) * kMapW + 9 * e], 9);
    EXPECT_EQ(map_dbuf[0], static_cast<uint8_t>(back));
    // Only the marked position is drawn.
    wr_tbl[40 * 32 + 13] = 1;
    map_data_cnv(map_dbuf);
    EXPECT_TRUE(shows(6, 9, 40 * 32 + 13));
    EXPECT_EQ(map_dbuf[(7 * e) * kMapW + 11 * e], 9);
    // A set flag of 0 shows the background.
    sc(41 * 32 + 15).set = 0;
    tbl_data_set(wr_tbl, 1);
    map_data_cnv(map_dbuf);
    EXPECT_EQ(map_dbuf[(7 * e + 3) * kMapW + 11 * e + 3], static_cast<uint8_t>(back));
}

TEST_F(MapRender, SampleMapUsesTheCurrentMapsPanelBank)
{
    smp_bank = 2;
    map_pbank[2] = 3;
    map_cell(2, 0) = MapCell{1, 0, 5, 0};
    setcell(5, 77, 2);
    sheet_cell(3, 5) = ScreenCell{0, 0, 0, 0, 0};
    tbl_data_set(wr_tbl, 1);
    smp_data_cnv(smp_dbuf);
    for (int y = 0; y < 32; y += 3)
        for (int x = 0; x < 32; x += 3)
            ASSERT_EQ(smp_dbuf[y * kSmpW + x], ref_pixel(sc(5), rec(), x, y, 4));
}

TEST_F(MapRender, GridStartsOnTheBlockEdgeOrTheLastPixelOfTheFirstBlock)
{
    panels(2, 1);  // w 4, h 2
    struct Case { int top, x, y; };
    // 8 x 8 at zoom 0: c 32, blocks 128 x 64 pixels.
    const Case cases[] = {{0, 127, 63}, {(1 << 8) | 6, 64, 32}, {(2 << 8) | 8, 127, 63}};
    for (const Case& k : cases) {
        map_top = static_cast<int16_t>(k.top);
        std::vector<GridSeg> g = grid_segments(kMapCodeEdit, 0, 1024, 896);
        ASSERT_FALSE(g.empty());
        EXPECT_EQ(g.front().x1, k.x) << k.top;
        int firsth = -1;
        for (const GridSeg& s : g)
            if (s.y1 == s.y2) { firsth = s.y1; break; }
        EXPECT_EQ(firsth, k.y) << k.top;
    }
    // The panel client's lines stop at the sheet's 32 columns.
    pnl_top = 0;
    for (const GridSeg& s : grid_segments(kMapCodePnl, 1, 2048, 512)) {
        EXPECT_LT(s.x1, 32 * 16);
        if (s.y1 == s.y2) { EXPECT_EQ(s.x2, 32 * 16); }
    }
}

TEST_F(MapRender, PanelRectangleRendersOnlyItsCells)
{
    for (int p = 0; p < 64; ++p) setcell(p, p);
    pnl_top = 2;  // origin column 2
    std::memset(pnl_dbuf, 9, sizeof pnl_dbuf);
    panel_view_rect(kMapCodePnl, 1, 0, 1, 0);  // window cell 1 = sheet column 3
    EXPECT_EQ(pnl_dbuf[3 * 32], ref_pixel(sc(3), rec(), 0, 0, 4));
    EXPECT_EQ(pnl_dbuf[2 * 32], 9);
    EXPECT_EQ(pnl_dbuf[4 * 32], 9);
}

}  // namespace
