// Layouts of the sheets without X: columns packed into lines of 1280 pixels, panel geometry and
// the lowering of a panel range, the Mark II part decoding, object boxes and line heights.
#include <gtest/gtest.h>

#include <cstring>

#include "printers/core/mark2_job.hpp"
#include "printers/core/panel_geometry.hpp"
#include "printers/core/row_packing.hpp"

namespace {

TEST(RowPacking, ColumnsFillLinesAndAnOversizeColumnStandsAlone) {
    struct Case {
        std::vector<int> widths;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {{}, {}},
        {{640, 640}, {2}},
        {{640, 641}, {1, 1}},
        {{1300, 10, 10}, {1, 2}},
        {{10, 1300, 10}, {1, 1, 1}},
        {{400, 400, 400, 400, 400}, {3, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(pack_rows(c.widths, 1280), c.rows);
}

TEST(PanelGeometry, PanelsStartWhereTheirSheetRowAndHeightSay) {
    PanelGeometry g = panel_geometry(2, 1);  // 4 x 2 characters
    EXPECT_EQ(g.per_row, 8);
    EXPECT_EQ(g.panels, 2048);
    EXPECT_EQ(g.row_mask, 65528);
    EXPECT_EQ(g.column_mask, 7);
    EXPECT_EQ(panel_start(g, 0), 0);
    EXPECT_EQ(panel_start(g, 7), 28);
    EXPECT_EQ(panel_start(g, 8), 64);  // the next sheet row of panels, two character rows down
    PanelGeometry wide = panel_geometry(5, 0);
    EXPECT_EQ(wide.per_row, 1);
    EXPECT_EQ(panel_start(wide, 3), 96);

    static uint8_t cells[16384][6];
    std::memset(cells, 0, sizeof cells);
    cells[panel_start(g, 5) + 32 + 3][3] = 1;  // the last character of panel 5
    EXPECT_FALSE(panel_empty(g, 5, cells));
    EXPECT_TRUE(panel_empty(g, 6, cells));
    EXPECT_TRUE(panel_empty(g, 2048, cells));  // past the sheet
    EXPECT_EQ(last_printed_panel(g, 0, 40, cells), 5);
    EXPECT_EQ(last_printed_panel(g, 6, 40, cells), 5);  // all empty: first - 1
    PanelPage none = panel_page(g, 6, 5, false, 19);
    EXPECT_EQ(none.bands, 0);
    EXPECT_EQ(none.page_height, 38);
    PanelPage two = panel_page(g, 3, 12, true, 19);  // 3-10, 11-18
    EXPECT_EQ(two.bands, 2);
    EXPECT_EQ(two.page_height, 2 * 67 + 7 * 19);
}

void part(int object, int index, std::initializer_list<uint8_t> bytes) {
    std::memcpy(OBJMarkII_Data[64 * object + index], std::data(bytes), 6);
}

TEST(MarkII, PartsDecodeAndObjectsPackIntoLines) {
    std::memset(OBJMarkII_Data, 0, sizeof OBJMarkII_Data);
    OBJMarkII_OBJSizeFlag = 1;  // 8 and 32 pixels
    OBJMarkII_VModeFlag = 1;
    part(2, 0, {0xC3, 0x4F, 0xF8, 0x10, 0xCA, 0x07});
    Mark2Part p = mark2_part(2, 0);
    EXPECT_TRUE(p.used);
    EXPECT_EQ(p.table, 3);
    EXPECT_EQ(p.character, 0x34F);
    EXPECT_EQ(p.x, -8);
    EXPECT_EQ(p.y, 16);
    EXPECT_EQ(p.flip, 3);
    EXPECT_EQ(p.priority, 0);
    EXPECT_EQ(p.palette, 5);
    // Row 1, column 2 of the part wraps to column 1 of the same 16 x 16 block.
    EXPECT_EQ(mark2_part_char(p, 1, 2), 0x351);
    EXPECT_EQ(mark2_part_char(p, 12, 0), 0x30F);
    EXPECT_EQ(o2pos(3, false, 1), 8);
    EXPECT_EQ(o2pos(3, true, 1), 16);
    // V mode halves the height, not the offsets; the magnification scales the box.
    Mark2Box box = mark2_box(2, 2, 100, mark2_divisor());
    EXPECT_EQ(box.left, -16);
    EXPECT_EQ(box.right, 48);
    EXPECT_EQ(box.top, 32);
    EXPECT_EQ(box.bottom, 64);
    EXPECT_EQ(box.column_width, 100);
    EXPECT_EQ(box.image_height, 32);

    // Objects 0-63: four objects of 8 x 32 parts side by side each 400 wide at magnification 4.
    OBJMarkII_VModeFlag = 0;
    for (int i : {1, 5, 9, 40})
        for (int k = 0; k < 3; ++k)
            part(i, k, {0xC0, 0, static_cast<uint8_t>(32 * k - 48), 0, 0, 0});
    part(2, 0, {0, 0, 0, 0, 0, 0});
    OBJMarkII_StartNumber = 0;
    OBJMarkII_EndNumber = 63;
    Mark2Sheet sheet = OBJMarkIIOutLine(4, 108);
    ASSERT_EQ(sheet.lines.size(), 2u);
    EXPECT_EQ(sheet.lines[0].objects, (std::vector<int>{1, 5, 9}));
    EXPECT_EQ(sheet.lines[1].objects, (std::vector<int>{40}));
    EXPECT_EQ(sheet.lines[0].parts, 3);
    EXPECT_EQ(sheet.lines[0].height, 128);
    OBJMarkII_ChrNumFlag = 1;
    OBJMarkII_PosFlag = 1;
    OBJMarkII_TitleFlag = 0;
    EXPECT_EQ(mark2_band_height(sheet.lines[0], 13, 19), 2 * (128 + 19) + 19 + 3 * 13);
    EXPECT_EQ(mark2_page_height(sheet, 13, 19), 2 * (2 * (128 + 19) + 19 + 3 * 13));
    OBJMarkII_StartNumber = 6;
    OBJMarkII_EndNumber = 5;
    EXPECT_TRUE(OBJMarkIIOutLine(4, 108).lines.empty());

    // Sequence 4: steps of objects 1 and 2 (empty) and a gap step.
    std::memset(OBJMarkII_SEQ, 0, sizeof OBJMarkII_SEQ);
    OBJMarkII_SEQ[64 * 4 + 0][0] = 3, OBJMarkII_SEQ[64 * 4 + 0][1] = 1;
    OBJMarkII_SEQ[64 * 4 + 2][0] = 1, OBJMarkII_SEQ[64 * 4 + 2][1] = 2;
    OBJMarkII_StartNumber = 3;
    OBJMarkII_EndNumber = 5;
    Mark2SeqSheet seqs = OBJMarkIISEQOutLine(1, 40, 8, 1);
    EXPECT_FALSE(seqs.seq[3].present);
    ASSERT_TRUE(seqs.seq[4].present);
    ASSERT_EQ(seqs.seq[4].rows.size(), 1u);
    EXPECT_EQ(seqs.seq[4].rows[0].steps, (std::vector<int>{0, 2}));
    EXPECT_EQ(seqs.seq[4].box[0].column_width, 96);
    EXPECT_EQ(seqs.seq[4].box[2].column_width, 40);
    EXPECT_EQ(seqs.seq[4].rows[0].height, 32);
    EXPECT_EQ(mark2_seq_page_height(seqs, 19), 19 + 32 + 2 * 19);
}

}  // namespace
