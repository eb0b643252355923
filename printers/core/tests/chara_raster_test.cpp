// The byte-image and rectangle rasterisers of the printed characters.
#include <gtest/gtest.h>

#include "printers/core/chara_raster.hpp"

namespace {

PrintChar numbered() {
    PrintChar c;
    for (int i = 0; i < 64; ++i) c.dot[i] = static_cast<uint8_t>(i);
    return c;
}

TEST(CharaRaster, ColourZeroIsThePaletteBitsAlone) {
    PrintChar blank{};
    std::vector<uint8_t> img(16 * 16, 0xAA);
    printer_chara_standard(img.data(), 0x14, blank, 0, 2, 1);
    for (uint8_t v : img) ASSERT_EQ(v, 0x14);
    EXPECT_TRUE(real_chara_rects(0, 0x14, blank, 0, 0, 0, 2, 1).empty());
}

TEST(CharaRaster, PageValueMasksTheColourAndAddsThePalette) {
    PrintChar c{};
    c.dot[0] = 0x2E;
    uint8_t img[64];
    printer_chara_standard(img, 0x0C, c, 0, 1, 1);
    EXPECT_EQ(img[0], 0x0E);
}

TEST(CharaRaster, MagnificationAndDivisorGiveTheImageSize) {
    // m = 4, d = 2: 32 bytes wide, 16 rows; source row r fills rows 2r and 2r + 1.
    std::vector<uint8_t> img(32 * 16 + 1, 0xEE);
    printer_chara_standard(img.data(), 0, numbered(), 2, 4, 2);
    EXPECT_EQ(img[32 * 16], 0xEE);  // nothing past the image
    EXPECT_EQ(img[32 * 15 + 31], 63);
    EXPECT_EQ(img[32 * 2 + 4], 9);   // row 1, pixel 1
    EXPECT_EQ(img[32 * 3 + 7], 9);
}

TEST(CharaRaster, FlipsReadTheSourceFromTheirCorner) {
    struct Case {
        CharaRaster fn;
        int top_left;  // source pixel at the image's top-left
    };
    const Case cases[] = {{printer_chara_standard, 0},
                          {printer_chara_hflip, 7},
                          {printer_chara_vflip, 56},
                          {printer_chara_vhflip, 63}};
    for (const Case& k : cases) {
        std::vector<uint8_t> img(24 * 24);
        k.fn(img.data(), 0, numbered(), 2, 3, 1);
        EXPECT_EQ(img[0], k.top_left);
    }
    // The double flip puts source (0, 0) into the bottom-right m x (m / d) block.
    std::vector<uint8_t> img(24 * 24, 0xEE);
    printer_chara_vhflip(img.data(), 0, numbered(), 2, 3, 1);
    for (int y = 21; y < 24; ++y)
        for (int x = 21; x < 24; ++x) EXPECT_EQ(img[24 * y + x], 0);
    EXPECT_EQ(printer_chara[3], printer_chara_vhflip);
}

TEST(RealCharaRects, RowsOfAFractionalHeight) {
    PrintChar column{};
    for (int i = 0; i < 8; ++i) column.dot[8 * i] = 1;
    auto rects = real_chara_rects(0, 0, column, 10, 20, 0, 3, 2);
    ASSERT_EQ(rects.size(), 8u);
    const int rows[8] = {20, 21, 23, 24, 26, 27, 29, 30};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(rects[i], (PixelRect{10, rows[i], 3, 2, 1})) << i;
    }
    auto flipped = real_chara_rects(1, 0x70, column, 0, 0, 1, 3, 2);
    EXPECT_EQ(flipped[0], (PixelRect{21, 0, 3, 2, 0x71}));
}

}  // namespace
