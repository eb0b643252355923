// The Sub CG window's model: the rendering of a bank at each zoom, the zoom and bank steps with
// the remembered scroll, the scroll drag's value, and the get and put through the move buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "editor/cge/cge_state.hpp"
#include "editor/cge/move_tool.hpp"
#include "editor/cge/sub_cg.hpp"

namespace {

class SubCGTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WorkSubCG = {0, 0, 0, 0};
        std::memset(SubCGZoomStack, 0, sizeof SubCGZoomStack);
        image_.assign(kBankImageBytes, 0);
        for (int i = 0; i < kBankImageBytes; ++i) image_[i] = static_cast<uint8_t>(i * 37 % 251);
        atr_sw = 0;
        transp_sw = -1;
        transp = 0;
    }
    uint8_t& dot(int x, int y) { return image_[y * 256 + x]; }
    std::vector<uint8_t> image_;
};

TEST_F(SubCGTest, RendersEveryVisibleDotInItsCharactersPalette)
{
    std::vector<uint8_t> out(kSubCGSide * kSubCGSide);
    struct Case {
        int zoom, h, v;
    };
    for (Case c : {Case{0, 0, 0}, Case{1, 16, 3}, Case{2, 24, 24}, Case{3, 28, 5}}) {
        WorkSubCG = {0, c.zoom, c.h, c.v};
        subcg_render(image_.data(), out.data(), 1);
        const int a = 2 << c.zoom, n = 512 / a;
        for (int i = 0; i < n; i += 3)
            for (int j = 0; j < n; j += 5) {
                const int x = 8 * c.h + j, y = 8 * c.v + i;
                const int want = (dot(x, y) & 0x0f) | (dot(x & ~7, y & ~7) & 0x70);
                // The top-left pixel of every block holds the value; the grid lies right and below.
                ASSERT_EQ(out[a * i * 512 + a * j], want) << c.zoom << " " << i << "," << j;
            }
    }
}

TEST_F(SubCGTest, ZoomStepsRememberAndLimitTheScroll)
{
    WorkSubCG = {0, 3, 28, 28};
    subcg_set_h(28);  // a scroll sets all four stored values
    subcg_set_v(28);
    subcg_zoom_step(1);  // 3 -> 0
    EXPECT_EQ(WorkSubCG.zoom, 0);
    EXPECT_EQ(WorkSubCG.h, 0);
    EXPECT_EQ(SubCGZoomStack[0][0], 0);
    subcg_zoom_step(1);  // 0 -> 1: the stored 28 lowered to 16
    EXPECT_EQ(WorkSubCG.zoom, 1);
    EXPECT_EQ(WorkSubCG.h, 16);
    EXPECT_EQ(WorkSubCG.v, 16);
    subcg_zoom_step(-1);
    EXPECT_EQ(WorkSubCG.zoom, 0);
    subcg_zoom_step(0);
    EXPECT_EQ(WorkSubCG.zoom, 0);
    WorkSubCG.bank = 3;
    subcg_bank_step(1);
    EXPECT_EQ(WorkSubCG.bank, 0);
    subcg_bank_step(-1);
    EXPECT_EQ(WorkSubCG.bank, 3);
}

TEST_F(SubCGTest, ScrollValueMovesByCharactersOfSixteenPixels)
{
    EXPECT_EQ(subcg_scroll_value(3, 100, 140, 16), 5);
    EXPECT_EQ(subcg_scroll_value(3, 100, 100, 16), 3);
    EXPECT_EQ(subcg_scroll_value(15, 0, 400, 16), 16);
    EXPECT_EQ(subcg_scroll_value(1, 100, 0, 16), 0);
    EXPECT_EQ(subcg_scroll_value(0, 0, 400, 0), 0);  // zoom 0 cannot scroll
}

TEST_F(SubCGTest, GetThenPutTilesTheBufferCutAtTheViewsEdge)
{
    WorkSubCG = {0, 1, 2, 1};
    // Three characters by one, from view cells (0, 0) to (2, 0).
    const DotRect got = subcg_cells_dots(2, 0, 0, 0);
    EXPECT_EQ(got.left, 16);
    EXPECT_EQ(got.top, 8);
    EXPECT_EQ(got.right, 39);
    EXPECT_EQ(got.bottom, 15);
    move_area_get(image_.data(), got);
    const std::vector<uint8_t> before = image_;
    // Dragged over 5 x 2 characters: columns of characters 0, 1, 2, 0, 1, the row twice.
    const DotRect t = subcg_put_target(4, 4, 8, 5);
    EXPECT_EQ(t.left, 32);
    EXPECT_EQ(t.right, 71);
    EXPECT_EQ(t.bottom, 47);
    subcg_paste(image_.data(), t, 2);
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 40; ++c) {
            const int sx = 16 + c % 24, sy = 8 + r % 8;
            ASSERT_EQ(dot(16 + 32 + c, 8 + 32 + r), before[sy * 256 + sx]) << c << "," << r;
        }
    // A put at the right edge of the view (16 characters at zoom 1) writes only visible columns.
    image_ = before;
    const DotRect edge = subcg_put_target(15, 0, 15, 0);
    subcg_paste(image_.data(), edge, 2);
    for (int c = 0; c < 24; ++c) {
        const int x = 16 + 120 + c;
        EXPECT_EQ(dot(x, 8), c < 8 ? before[8 * 256 + 16 + c] : before[8 * 256 + x]) << c;
    }
}

TEST_F(SubCGTest, PasteRulesOfTheAttributeAndTransparentSwitches)
{
    WorkSubCG = {0, 3, 0, 0};
    // One 8 x 8 buffer, every dot 0x35, one dot 0x32 (colour 2 in 4-bit mode).
    std::memset(mvarea.data, 0x35, 64);
    mvarea.data[1] = 0x32;
    mvarea.width = mvarea.height = 7;
    struct Case {
        int atr, transp_on;
        uint8_t want0, want1;  // dots (0, 0) and (1, 0) of a character whose dots are 0x12
    };
    const Case cases[] = {
        {1, 0, 0x35, 0x32},  // opaque with palette: src
        {1, 1, 0x35, 0x32},  // transparent colour 2 keeps the colour, takes the palette
        {0, 0, 0x15, 0x12},  // colour of src, palette of the character's top-left dot
        {0, 1, 0x15, 0x12},  // the transparent dot stays
    };
    for (const Case& c : cases) {
        std::memset(image_.data(), 0x12, 8);
        for (int r = 1; r < 8; ++r) std::memset(&dot(0, r), 0x12, 8);
        dot(1, 0) = 0x1A;
        atr_sw = c.atr;
        transp_sw = c.transp_on ? 0 : -1;
        transp = 2;
        subcg_paste(image_.data(), subcg_put_target(0, 0, 0, 0), 1);
        EXPECT_EQ(dot(0, 0), c.want0) << c.atr << c.transp_on;
        const uint8_t want1 = c.transp_on ? (c.atr ? 0x3A : 0x1A) : c.want1;
        EXPECT_EQ(dot(1, 0), want1) << c.atr << c.transp_on;
    }
}

}  // namespace
