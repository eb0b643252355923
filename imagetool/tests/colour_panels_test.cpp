// Rules of the colour panels: value texts, swatch rectangles, PUT, fix and removal, the
// continuous-import box from a drag.
#include <gtest/gtest.h>

#include <cstring>

#include "imagetool/colour_panels.hpp"
#include "imgtool_fixture.hpp"

namespace {

using imgtest::ImgTool;

// The expected numbers fit a swatch pitch of 21 pixels: 330 / 21 gives column 15 and 310 / 21
// gives row 14. A span rounds to the nearest swatch, so 31 is still one and 32 is two.
TEST_F(ImgTool, ValueTextsAndSwatchPlaces) {
    EXPECT_EQ(color_numtxt(0), to_eucjp("００"));
    EXPECT_EQ(color_numtxt(0xFF), to_eucjp("ＦＦ"));
    EXPECT_EQ(color_numtxt(-1), to_eucjp("ＦＦ")) << "a step below 00 wraps";
    EXPECT_EQ(color_numtxt(256), to_eucjp("００"));
    // Two full-width digits take two bytes each in EUC-JP.
    EXPECT_EQ(color_numtxt(0x3A).size(), 4u);
    EXPECT_EQ(swatch_span(21), 1);
    EXPECT_EQ(swatch_span(31), 1);
    EXPECT_EQ(swatch_span(32), 2);
    EXPECT_EQ(swatch_index(330, 310, 0, 0), 15 + 16 * 14);
    EXPECT_EQ(swatch_index(22, 43, 0, 0), 1 + 32);
    int sx, sy;
    // The offset of 5 shifts the grid left: (30 + 5) / 21 is column 1, whose left edge is then 21
    // - 5 = 16.
    swatch_corner(30, 50, 5, 0, &sx, &sy);
    EXPECT_EQ(sx, 16);
    EXPECT_EQ(sy, 42);
}

TEST_F(ImgTool, PutCoversTheRectangleAndRecolours) {
    for (int i = 0; i < 256; ++i) color_work_palette[i][0] = static_cast<uint8_t>(i);
    color_work_palette_count = 256;
    // Entry 30 is row 1, column 14, inside the rectangle; entry 29 is just left of it and must
    // keep its red of 0x1d.
    image_work_palette[0] = 30;
    image_work_palette[1] = 29;
    color_control_g_num = 0x80;
    swatches_put(14, 4, 2);  // from column 14 only two columns exist
    EXPECT_EQ(imgtest::pixel(image_work_rgb, 0, 0), std::string("\x00\x80\x00", 3));
    EXPECT_EQ(imgtest::pixel(image_work_rgb, 1, 0), std::string("\x1d\x00\x00", 3));
}

TEST_F(ImgTool, FixOnceAndRemovePastTheEnd) {
    // Blue cycles 0, 1, 2, so the first four swatches hold only three different colours.
    for (int i = 0; i < 256; ++i) color_work_palette[i][2] = static_cast<uint8_t>(i % 3);
    swatches_fix(0, 4, 1);
    swatches_fix(0, 4, 1);
    EXPECT_EQ(fix_color_count, 3) << "each colour fixed once";
    EXPECT_EQ(fix_color[2][2], 2);
    fix_swatches_remove(1, 5, 2);
    EXPECT_EQ(fix_color_count, 1);
    EXPECT_EQ(fix_color[0][2], 0);
    for (int i = 0; i < 256; ++i) color_work_palette[i][1] = static_cast<uint8_t>(i);
    swatches_fix(0, 16, 15);
    EXPECT_EQ(fix_color_count, 240) << "entry 0 (0, 0, 0) was already fixed";
}

TEST_F(ImgTool, ImportBoxFromADrag) {
    // Positions are halved, but 17 / 2 gives 16 and not 8: sizes go up, never down.
    import_box_from_drag(32, 48, 17, 17);
    EXPECT_EQ(G_auto_file_read_xpos, 16);
    EXPECT_EQ(G_auto_file_read_ypos, 24);
    EXPECT_EQ(G_auto_file_read_width, 16);
    EXPECT_EQ(G_auto_file_read_height, 16);
}

}  // namespace
