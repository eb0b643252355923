// The character search: hits by orientation, the palette bits, the order of "Next", the
// straddling of the image halves, and the pattern taken from a dragged block.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "editor/cge/bank_image.hpp"
#include "editor/cge/cge_state.hpp"
#include "editor/cge/char_search.hpp"
#include "editor/cge/rubber_band.hpp"

namespace {

class CharSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every dot different from its neighbours, so no block repeats by chance.
        image_.assign(kBankImageBytes, 0);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                image_[y * 256 + x] = static_cast<uint8_t>((x * 7 + y * 13 + (x * y) % 5) | 0x80);
        char_search_reset();
    }
    uint8_t& dot(int x, int y) { return image_[y * 256 + x]; }
    // Writes a character block of cw x ch characters with a fixed asymmetric pattern at (x0, y0),
    // mirrored as asked.
    void put_block(int x0, int y0, int cw, int ch, bool mx, bool my, int palette = 0)
    {
        const int w = 8 * cw, h = 8 * ch;
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) {
                int sr = my ? h - 1 - r : r, sc = mx ? w - 1 - c : c;
                dot(x0 + c, y0 + r) = static_cast<uint8_t>(((sr * 3 + sc) & 0x0f) | palette);
            }
    }
    void take(int x0, int y0, int cw, int ch)
    {
        search_pattern_take(image_.data(), {x0, y0, x0 + 8 * cw - 1, y0 + 8 * ch - 1});
    }
    void only(int normal, int h, int v, int vh)
    {
        scdat.normal = normal;
        scdat.h_flip = h;
        scdat.v_flip = v;
        scdat.vh_flip = vh;
    }
    std::vector<uint8_t> image_;
    int res_[2] = {0, 0};
};

TEST_F(CharSearchTest, NoPatternFindsNothing)
{
    search_character(image_.data(), res_);
    EXPECT_EQ(res_[1], kFoundNone);
}

TEST_F(CharSearchTest, OrientationsAreFoundByTheirSwitches)
{
    // The block at character 0x123 (upper-right quarter, column 3, row 2), mirrored copies
    // elsewhere.
    int x0, y0;
    char_origin(0x123, &x0, &y0);
    put_block(x0, y0, 1, 1, false, false);
    put_block(16, 200, 1, 1, true, false);
    put_block(40, 208, 1, 1, false, true);
    put_block(64, 216, 1, 1, true, true);
    take(x0, y0, 1, 1);
    struct Case {
        int sw[4];
        int kind, x, y;
    };
    const Case cases[] = {
        {{1, 1, 1, 1}, kFoundNormal, x0, y0},
        {{0, 1, 0, 0}, kFoundHFlip, 16, 200},
        {{0, 0, 1, 0}, kFoundVFlip, 40, 208},
        {{0, 0, 0, 1}, kFoundVHFlip, 64, 216},
        {{0, 0, 0, 0}, kFoundNone, 0, 0},
    };
    for (const Case& k : cases) {
        only(k.sw[0], k.sw[1], k.sw[2], k.sw[3]);
        scdat.x = scdat.y = 0;
        search_character(image_.data(), res_);
        ASSERT_EQ(res_[1], k.kind) << k.sw[0] << k.sw[1] << k.sw[2] << k.sw[3];
        if (k.kind != kFoundNone) {
            int cx, cy;
            char_origin(res_[0], &cx, &cy);
            EXPECT_EQ(cx, k.x);
            EXPECT_EQ(cy, k.y);
        }
    }
}

TEST_F(CharSearchTest, PaletteBitsMustAgree)
{
    put_block(0, 0, 1, 1, false, false, 0x10);
    put_block(80, 80, 1, 1, false, false, 0x20);
    take(80, 80, 1, 1);
    search_character(image_.data(), res_);
    ASSERT_EQ(res_[1], kFoundNormal);
    EXPECT_EQ(res_[0], 0x0AA);  // column 10, row 10, not character 0
}

TEST_F(CharSearchTest, NextWalksCellsAndEndsUntilSearchRestarts)
{
    // Copies in the last column of a row of cells and at the start of the next one.
    put_block(248, 8, 1, 1, false, false);
    put_block(0, 16, 1, 1, false, false);
    take(248, 8, 1, 1);
    search_character(image_.data(), res_);
    ASSERT_EQ(res_[1], kFoundNormal);
    EXPECT_EQ(res_[0], 0x11F);
    EXPECT_EQ(scdat.x, 0);
    EXPECT_EQ(scdat.y, 16);
    search_character(image_.data(), res_);
    ASSERT_EQ(res_[1], kFoundNormal);
    EXPECT_EQ(res_[0], 0x020);
    search_character(image_.data(), res_);
    EXPECT_EQ(res_[1], kFoundNone);
    search_character(image_.data(), res_);
    EXPECT_EQ(res_[1], kFoundNone);
    scdat.x = scdat.y = 0;
    search_character(image_.data(), res_);
    EXPECT_EQ(res_[0], 0x11F);
}

TEST_F(CharSearchTest, APatternStraddlesTheHalvesOfTheImage)
{
    put_block(120, 0, 2, 2, false, false);
    take(120, 0, 2, 2);
    EXPECT_EQ(scdat.width, 2);
    EXPECT_EQ(scdat.height, 2);
    search_character(image_.data(), res_);
    ASSERT_EQ(res_[1], kFoundNormal);
    EXPECT_EQ(res_[0], 0x00F);
}

TEST_F(CharSearchTest, ADragTakesTheSameBlockInEitherDirection)
{
    char_zoom = 0;  // 4 pixels a dot
    const int d = 4;
    struct Drag {
        int from_col, from_row, to_col, to_row;
    };
    // From the character at column 5, row 3 to the one at column 2, row 1, and back.
    for (Drag g : {Drag{5, 3, 2, 1}, Drag{2, 1, 5, 3}}) {
        const int ax = 8 * d * g.from_col, ay = 8 * d * g.from_row;
        XorBox box{0, ax, ay, ax + 8 * d, ay + 8 * d};
        box_cell_snap(&box, 8 * d * g.to_col + 5, 8 * d * g.to_row + 3, ax, ay);
        const DotRect r = search_box_dots(box.x1, box.y1, box.x2, box.y2, d, 0, 0);
        EXPECT_EQ(r.left, 16);
        EXPECT_EQ(r.top, 8);
        EXPECT_EQ(r.right, 16 + 32 - 1);
        EXPECT_EQ(r.bottom, 8 + 24 - 1);
        search_pattern_take(image_.data(), r);
        EXPECT_EQ(scdat.width, 4);
        EXPECT_EQ(scdat.height, 3);
        EXPECT_EQ(scdat.pattern[0], dot(16, 8));
        EXPECT_EQ(scdat.pattern[256 * 23 + 31], dot(47, 31));
    }
    // Scrolled by two characters, the same box lies 16 dots further on.
    EXPECT_EQ(search_box_dots(64, 32, 192, 128, d, 16, 0).left, 32);
}

TEST_F(CharSearchTest, ResetAcceptsEveryOrientationAndForgetsThePattern)
{
    take(0, 0, 2, 1);
    only(0, 0, 0, 0);
    f_char[1] = kFoundNormal;
    char_search_reset();
    EXPECT_EQ(scdat.width, 0);
    EXPECT_EQ(scdat.height, 0);
    EXPECT_EQ(scdat.normal + scdat.h_flip + scdat.v_flip + scdat.vh_flip, 4);
    EXPECT_EQ(f_char[1], kFoundNone);
}

}  // namespace
