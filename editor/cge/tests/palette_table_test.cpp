// The palette table: drawn boxes, selection, pages and the palette-number drag.
#include <gtest/gtest.h>

#include "editor/cge/cge_state.hpp"
#include "editor/cge/palette_table.hpp"

namespace {

class PaletteTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plt_pix_pos = plt_pnt_pos = pl_number = 0;
        for (auto& row : color_data[0].palette)
            for (auto& w : row) w = 0;
    }
    uint32_t* row(int e) { return color_data[0].palette[e]; }
};

TEST_F(PaletteTableTest, BoxesTakeWordZerosPalette)
{
    row(3)[0] = 0x15;
    row(3)[1] = 0x02;
    row(3)[2] = 0x1f;
    int v[3];
    pallette_box_values(3, 0, v);
    EXPECT_EQ(v[0], 0x15);
    EXPECT_EQ(v[1], 0x16);
    EXPECT_EQ(v[2], 0x17);
    row(3)[0] = 0x21;
    row(3)[1] = 0x05;
    row(3)[2] = 0x7f;
    pallette_box_values(3, 1, v);
    EXPECT_EQ(v[0], 0x21);
    EXPECT_EQ(v[1], 0x25);
    EXPECT_EQ(v[2], 0x2f);
    row(3)[1] = 0x1c5;
    pallette_box_values(3, 2, v);
    EXPECT_EQ(v[1], 0xc5);
}

TEST_F(PaletteTableTest, ColumnsAndPages)
{
    EXPECT_EQ(pallette_column(159), 7);
    EXPECT_EQ(pallette_column(19), 0);
    EXPECT_EQ(pallette_column(-30), 0);
    EXPECT_EQ(pallette_column(400), 7);
    pallette_select(5);
    EXPECT_EQ(pl_number, 5);
    EXPECT_FALSE(pallette_page_step(-1));  // page 0 down: nothing
    EXPECT_TRUE(pallette_page_step(1));
    EXPECT_EQ(pl_number, 13);               // column 5 stays
    pallette_page_step(1);
    pallette_page_step(1);
    EXPECT_EQ(plt_pix_pos, 24);
    EXPECT_FALSE(pallette_page_step(1));   // page 3 up: nothing
    EXPECT_EQ(pl_number, 29);
    char label[2];
    pallette_page_text(label);
    EXPECT_STREQ(label, "3");
}

TEST_F(PaletteTableTest, PaletteNumberClickAndDrag)
{
    // 4-bit, page 1, button 1 on column 2: entry 10's palette 3 becomes 4, colour bits kept.
    plt_pix_pos = 8;
    row(10)[0] = 0x31;
    row(10)[1] = 0x3a;
    row(10)[2] = 0x0f;
    row(10)[3] = 0x55;
    EXPECT_TRUE(pallette_attr_press(2, 1, 1));
    pallette_attr_release(2, 1);
    EXPECT_EQ(row(10)[0], 0x41u);
    EXPECT_EQ(row(10)[1], 0x4au);
    EXPECT_EQ(row(10)[2], 0x4fu);
    EXPECT_EQ(row(10)[3], 0x55u);  // the fourth word is not edited here
    row(10)[0] = 0x71;
    pallette_attr_press(2, 1, 1);
    EXPECT_EQ(row(10)[0], 0x01u);  // 7 wraps to 0
    pallette_attr_press(2, -1, 1);
    EXPECT_EQ(row(10)[0], 0x71u);  // and back to 7 with a stepping-down button

    // Press on column 1, release over column 6: entries 1-6 of the page get the new palette.
    plt_pix_pos = 0;
    for (int e = 0; e < 8; ++e) row(e)[0] = row(e)[1] = row(e)[2] = static_cast<uint32_t>(e & 3);
    row(1)[0] = 0x08 | 1;  // 2-bit palette 2
    pallette_attr_press(1, 1, 0);
    pallette_attr_release(6, 0);
    for (int e = 0; e < 8; ++e) {
        uint32_t want = (e >= 1 && e <= 6) ? 0x0cu : 0u;
        EXPECT_EQ(row(e)[1] & 0x1c, want) << e;
        EXPECT_EQ(row(e)[1] & 3, static_cast<uint32_t>(e & 3)) << e;
    }
    // A release left of the row applies it from column 0; a non-stepping button only copies.
    pallette_attr_press(3, 0, 0);
    EXPECT_EQ(ChangeAttrNumber, 3);
    pallette_attr_release(pallette_column(-12), 0);
    EXPECT_EQ(row(0)[2] & 0x1c, 0x0cu);
    EXPECT_EQ(row(7)[2] & 0x1c, 0u);

    // 8-bit: nothing.
    row(2)[0] = 0x12;
    EXPECT_FALSE(pallette_attr_press(2, 1, 2));
    EXPECT_FALSE(pallette_attr_release(5, 2));
    EXPECT_EQ(row(2)[0], 0x12u);
}

}  // namespace
