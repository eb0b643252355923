// Colour analysis: the count, the box-split quantiser, the hue sort and the colour numbers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>

#include "imagetool/colour_stats.hpp"
#include "imgtool_fixture.hpp"

namespace {

using imgtest::ImgTool;

// Entry 0 is kept for the key colour, black here, even when no pixel has it. An all-black image
// therefore counts 1 colour, and one filled with (10, 200, 30) counts 2, with every pixel numbered
// 1.
TEST_F(ImgTool, OneColourImages) {
    struct Case {
        uint8_t r, g, b;
        int count, number;
    };
    for (const Case& c : {Case{0, 0, 0, 1, 0}, Case{10, 200, 30, 2, 1}}) {
        imgtest::fill(image_work_rgb, c.r, c.g, c.b);
        EXPECT_EQ(rgb_palette(), 1);
        EXPECT_EQ(color_work_palette_count, c.count);
        EXPECT_EQ(image_work_color_count, c.count);
        std::set<int> numbers(image_work_palette, image_work_palette + kImgPixels);
        EXPECT_EQ(numbers, std::set<int>{c.number});
        EXPECT_EQ(color_work_palette[c.number][1], c.g);
    }
    EXPECT_EQ(imgtest::messages.back(), to_eucjp("イメージデータ内に2カラーあります"));
}

// The reserved key entry makes 256 + 1 = 257 colours, one more than the limit, so rgb_palette()
// returns 0 and the numbers come from the quantiser.
TEST_F(ImgTool, MoreThan256ColoursAreShownThroughTheQuantiser) {
    // 256 distinct colours, none of them the key colour (0, 0, 0).
    for (int i = 0; i < kImgPixels; ++i) {
        image_work_rgb[3 * i] = static_cast<uint8_t>(i % 256);
        image_work_rgb[3 * i + 1] = 7;
        image_work_rgb[3 * i + 2] = 1;
    }
    std::vector<uint8_t> before(image_work_rgb, image_work_rgb + kRawRgbBytes);
    EXPECT_EQ(rgb_palette(), 0);
    EXPECT_EQ(image_work_color_count, 257);
    EXPECT_LE(color_work_palette_count, 257);
    EXPECT_EQ(imgtest::messages.back(), to_eucjp("イメージデータ内に257カラー以上あります"));
    EXPECT_EQ(0, std::memcmp(before.data(), image_work_rgb, kRawRgbBytes)) << "the working image keeps its colours";
    // Every pixel's number names its quantised colour: on the 5-bit grid, next to its own.
    for (int i = 0; i < kImgPixels; i += 97) {
        const uint8_t* c = color_work_palette[image_work_palette[i]];
        EXPECT_EQ(c[0] % 8, 0);
        // The quantised red may lie one 5-bit step, 8, from the pixel's own truncated value,
        // because neighbouring cells can share a box.
        EXPECT_LE(std::abs(c[0] - (image_work_rgb[3 * i] & 0xF8)), 8) << i;
        EXPECT_EQ(c[1], 0);
    }
}

// Depth 7 gives 2^8 = 256 leaves. All components used are multiples of 8, so dropping to 5 bits
// and shifting back loses nothing.
TEST_F(ImgTool, QuantiserMakesAllLeavesAndKeepsCellsInTheirBoxes) {
    imgtest::fill(print_image_work, 0, 0, 0);
    const uint8_t colours[4][3] = {{80, 0, 0}, {0, 160, 8}, {248, 248, 248}, {16, 16, 200}};
    for (int i = 0; i < 4; ++i) std::memcpy(print_image_work + 3 * (1000 * i + 5), colours[i], 3);
    filter_color_3div(7, print_image_work);
    // Five occupied cells, each alone in its leaf: the grid colours come back unchanged.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(imgtest::pixel(print_image_work, (1000 * i + 5) % 256, (1000 * i + 5) / 256),
                  std::string(reinterpret_cast<const char*>(colours[i]), 3));
    int black = 0;
    for (int k = 0; k < 256; ++k) black += color_work_palette[k][0] == 0 && color_work_palette[k][1] == 0 &&
                                           color_work_palette[k][2] == 0;
    EXPECT_GE(black, 251) << "empty boxes give black entries";
}

TEST_F(ImgTool, LeafColourWeightedByPixelsCutByOccupiedCells) {
    imgtest::fill(print_image_work, 0, 0, 0);  // red cell 0 holds nearly every pixel
    for (int i = 1; i <= 3; ++i) print_image_work[3 * i] = static_cast<uint8_t>(80 * i);  // cells 10, 20, 30
    std::memset(rgb_data, 0, sizeof rgb_data);
    // The histogram is indexed by 5-bit cell with red as the top part, hence the factor 1024;
    // green and blue are zero here.
    for (int i = 0; i < kImgPixels; ++i) ++rgb_data[(print_image_work[3 * i] >> 3) * 1024];
    int next = 0;
    // The cut is the mean of the occupied cells, (0 + 10 + 20 + 30) / 4 = 15. Weighting by pixels
    // would put it near 0 and leave cell 10 in the upper box. Depth 0 splits once, next counts the
    // leaves handed out, and rgb_data then holds leaf numbers in place of pixel counts.
    rgb_div(0, RgbBox{0, 32, 0, 32, 0, 32}, next);
    EXPECT_EQ(next, 2);
    EXPECT_EQ(rgb_data[10 * 1024], 0) << "cell 10 lies in the lower box (cut at 15)";
    EXPECT_EQ(rgb_data[20 * 1024], 1);
    // The lower box has 65533 black pixels and one in cell 10, so its weighted mean truncates to
    // 0.
    EXPECT_EQ(color_work_palette[0][0], 0);    // (10 / 65534) << 3
    EXPECT_EQ(color_work_palette[1][0], 200);  // ((20 + 30) / 2) << 3
}

TEST_F(ImgTool, SortGroupsByHueThenWeightAndPutsTheKeyFirst) {
    // The key becomes (1, 0, 0), which would otherwise sort among the reds; it must come first
    // because number 0 stands for the key.
    color_nuki_r_num = 1;
    const uint8_t in[][3] = {{200, 200, 200}, {1, 0, 0}, {0, 0, 200}, {250, 0, 0}, {130, 0, 0},
                             {0, 140, 0},     {200, 200, 0}, {200, 0, 200}, {0, 200, 200}, {10, 10, 10}};
    color_work_palette_count = 10;
    std::memcpy(color_work_palette, in, sizeof in);
    color_sort();
    // After the key come red, green, blue, yellow, magenta, cyan and grey, each group from dark to
    // light.
    const uint8_t want[][3] = {{1, 0, 0},     {130, 0, 0},   {250, 0, 0},   {0, 140, 0}, {0, 0, 200},
                               {200, 200, 0}, {200, 0, 200}, {0, 200, 200}, {10, 10, 10}, {200, 200, 200}};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(0, std::memcmp(color_work_palette[i], want[i], 3)) << "entry " << i;
    EXPECT_EQ(color_work_palette[10][0], 0);
}

TEST_F(ImgTool, PaletteRgbRebuildsTheImageFromTheNumbers) {
    color_work_palette[3][0] = 9;
    color_work_palette[3][2] = 33;
    // Index 257 is 1 * 256 + 1, the pixel at column 1, row 1; its neighbour keeps number 0 and
    // takes entry 0.
    image_work_palette[257] = 3;
    palette_rgb();
    EXPECT_EQ(imgtest::pixel(image_work_rgb, 1, 1), std::string("\x09\x00\x21", 3));
    EXPECT_EQ(imgtest::pixel(image_work_rgb, 0, 1), std::string(3, '\0'));
}

}  // namespace
