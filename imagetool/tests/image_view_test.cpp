// The image window's cell buffer, grid and colour cells.
#include <gtest/gtest.h>

#include "imagetool/image_view.hpp"
#include "imgtool_fixture.hpp"

namespace {

using imgtest::ImgTool;

TEST_F(ImgTool, ImageBufferBlocksAndGrid) {
    for (int i = 0; i < kImgPixels; ++i) image_work_palette[i] = 5;
    image_work_palette[0] = 240;                // drawn with cell 0 of the toolkit's own cells
    image_work_palette[3 * 256 + 9] = 250;      // cell 10
    print_image_fill();
    auto at = [](int x, int y) { return int{print_image_buf[y * kViewSide + x]}; };
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(1, 1), 0);
    EXPECT_EQ(at(18, 6), 10);
    EXPECT_EQ(at(19, 7), 10);
    EXPECT_EQ(at(2, 2), 21);
    // Grid only on 16..496: the left column and the top row carry none.
    for (int k = 16; k <= 496; k += 16) {
        EXPECT_EQ(at(k, 5), 0);
        EXPECT_EQ(at(5, k), 0);
    }
    EXPECT_EQ(at(15, 5), 21);
    EXPECT_EQ(at(5, 0), 21);
    EXPECT_EQ(at(0, 5), 21);
    EXPECT_EQ(at(511, 511), 21);
}

TEST_F(ImgTool, ColourCells) {
    static CellColours cells;
    for (auto& c : cells) c[0] = c[1] = c[2] = 0x1234;
    set_color(cells);
    EXPECT_EQ(cells[13][0], 0xFFFF);
    EXPECT_EQ(cells[2][2], 0xA7A7);
    EXPECT_EQ(cells[14][0], 0x1234) << "the panel swatches are not touched";
    color_work_palette_count = 257;
    for (int i = 0; i < 257; ++i) color_work_palette[i][0] = static_cast<uint8_t>(i);
    print_image_cells(cells);
    EXPECT_EQ(cells[16][0], 0);
    EXPECT_EQ(cells[17][0], 257);
    EXPECT_EQ(cells[255][0], 239 * 257) << "only palette entries 0-239 are shown";
    color_work_palette_count = 3;
    print_image_cells(cells);
    EXPECT_EQ(cells[18][0], 2 * 257);
    EXPECT_EQ(cells[19][0], 0);
}

}  // namespace
