// Dot writing of the drawing tools on a bank image and a canvas image.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "editor/cge/brush.hpp"
#include "editor/cge/cge_state.hpp"
#include "editor/cge/dot_zoom.hpp"
#include "editor/cge/rubber_band.hpp"

namespace {

class BrushTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char_bank = 0;
        cgbank[0] = BankRecord{};
        cgbank[0].bitmode = 2;
        char_zoom = 0;
        col_sw = 0;
        atr_sw = 0;
        DotWidthMode = 0;
        std::memset(DotMask, 1, sizeof DotMask);
    }
    // Dots of the image that differ from `before`.
    std::set<std::pair<int, int>> changed() const
    {
        std::set<std::pair<int, int>> out;
        for (int i = 0; i < kBankImageBytes; ++i)
            if (image[i] != before[i]) out.insert({i % 256, i / 256});
        return out;
    }
    std::vector<uint8_t> image = std::vector<uint8_t>(kBankImageBytes, 0);
    std::vector<uint8_t> before = std::vector<uint8_t>(kBankImageBytes, 0);
    std::vector<uint8_t> work = std::vector<uint8_t>(kCanvasBytes, 0);
};

TEST_F(BrushTest, LinesOfSingleDotStamps)
{
    CanvasGeometry g = current_canvas_geometry();
    BrushStroke s = brush_stroke(image.data(), work.data(), g, 0, 0, 7);
    s.cx = 4;  // the target dot
    s.cy = 1;
    brush_line(s);
    std::set<std::pair<int, int>> want = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}};
    EXPECT_EQ(changed(), want);
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 0);
    EXPECT_EQ(s.cx, 4);
    EXPECT_EQ(s.cy, 1);
    EXPECT_EQ(s.x0, 0);
    EXPECT_EQ(s.y0, 0);
    EXPECT_EQ(s.width, 20);  // five dots of 4 pixels
    EXPECT_EQ(s.height, 8);

    // A diagonal, drawn backwards: |dx| + 1 dots.
    before = image;
    s = brush_stroke(image.data(), work.data(), g, 20, 13, 9);
    s.cx = 10;
    s.cy = 3;
    brush_line(s);
    std::set<std::pair<int, int>> diag;
    for (int i = 0; i <= 10; ++i) diag.insert({10 + i, 3 + i});
    EXPECT_EQ(changed(), diag);
}

TEST_F(BrushTest, BrushShapesAndTheVisibleRange)
{
    EXPECT_EQ(brush_count[6], 49);
    CanvasGeometry g = current_canvas_geometry();
    struct Case {
        int brush, dots, side;
    } cases[] = {{0, 1, 1}, {1, 5, 3}, {2, 9, 3}, {3, 21, 5}, {4, 25, 5}, {5, 37, 7}, {6, 49, 7}};
    for (const Case& c : cases) {
        std::fill(image.begin(), image.end(), 0);
        DotWidthMode = c.brush;
        BrushStroke s = brush_stroke(image.data(), work.data(), g, 50, 50, 1);
        brush_put(s);
        auto dots = changed();
        EXPECT_EQ(static_cast<int>(dots.size()), c.dots) << "brush " << c.brush;
        EXPECT_EQ(s.width, 4 * c.side);
        EXPECT_EQ(s.x0, 4 * 50 - 4 * (c.side / 2));
        // Each brush lies inside its square and is symmetric.
        for (auto [x, y] : dots) {
            EXPECT_LE(std::abs(x - 50), c.side / 2);
            EXPECT_TRUE(dots.count({100 - x, y}) == 1);
            EXPECT_TRUE(dots.count({y, x}) == 1);
        }
    }
    // Brush 3 is the 5x5 square without its corners.
    DotWidthMode = 3;
    std::fill(image.begin(), image.end(), 0);
    BrushStroke s = brush_stroke(image.data(), work.data(), g, 50, 50, 1);
    brush_put(s);
    EXPECT_EQ(image[48 + 256 * 48], 0);
    EXPECT_EQ(image[49 + 256 * 48], 1);

    // Brush 6 on the first visible column of a view scrolled right: only visible dots change.
    cgbank[0].view_x = 2;
    cgbank[0].view_y = 1;
    g = current_canvas_geometry();
    std::fill(image.begin(), image.end(), 0);
    DotWidthMode = 6;
    s = brush_stroke(image.data(), work.data(), g, 16, 8, 1);
    brush_put(s);
    auto dots = changed();
    EXPECT_EQ(dots.size(), 16u);  // 4 x 4 of the 7 x 7 square
    for (auto [x, y] : dots) {
        EXPECT_GE(x, 16);
        EXPECT_GE(y, 8);
    }
}

TEST_F(BrushTest, ZoomedDotsLeaveTheGrid)
{
    // d = 4: a dot in column 7 is 3 pixels wide, the next character's first dot 4.
    zoom_dot_put(work.data() + 28, 9, 4, 0, 7);
    zoom_dot_put(work.data() + 32, 9, 4, 0, 0);
    for (int x = 28; x < 36; ++x) EXPECT_EQ(work[x], x == 31 ? 0 : 9) << x;
    EXPECT_EQ(work[3 * 1024 + 28], 9);
    // Row 7 is 3 pixels high.
    zoom_dot_put(work.data() + 28 * 1024, 5, 4, 7, 0);
    EXPECT_EQ(work[30 * 1024], 5);
    EXPECT_EQ(work[31 * 1024], 0);
    // d = 8: every dot 7 x 7.
    std::fill(work.begin(), work.end(), 0);
    zoom_dot_put(work.data(), 3, 8, 2, 2);
    int n = 0;
    for (int i = 0; i < kCanvasBytes; ++i) n += work[i] == 3;
    EXPECT_EQ(n, 49);
    EXPECT_EQ(work[6 * 1024 + 6], 3);
    EXPECT_EQ(work[7], 0);
}

TEST_F(BrushTest, DotWritesByBitModeMaskAndAttribute)
{
    // 2-bit: the dot keeps its palette bits; 8-bit: the pen itself.
    cgbank[0].bitmode = 0;
    image[5 + 256 * 6] = 0x0c | 1;
    CanvasRect r = dot_put(image.data(), work.data(), 5, 6, 20, 24, 0x13, 4);
    EXPECT_EQ(image[5 + 256 * 6], 0x0c | 3);
    EXPECT_EQ(r.x, 20);
    EXPECT_EQ(r.width, 4);
    EXPECT_EQ(work[24 * 1024 + 20], 0x03);  // shown in its character's palette, as rendered
    cgbank[0].bitmode = 2;
    dot_put(image.data(), work.data(), 5, 6, 20, 24, 0x93, 4);
    EXPECT_EQ(image[5 + 256 * 6], 0x93);

    // Beyond the image: reported, nothing written.
    testing::internal::CaptureStdout();
    dot_put(image.data(), work.data(), 256, 0, 0, 0, 1, 4);
    dot_put(image.data(), work.data(), 0, 256, 0, 0, 1, 4);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "DATA WIDTH OVER!!\nDATA HEIGHT OVER!!\n");

    // A zero mask byte at row 3, column 5 of the character protects that place everywhere.
    DotMask[3 * 8 + 5] = 0;
    dot_put_mask(image.data(), work.data(), 13, 11, 0, 0, 0x44, 4);
    dot_put_mask(image.data(), work.data(), 14, 11, 0, 0, 0x44, 4);
    EXPECT_EQ(image[13 + 256 * 11], 0);
    EXPECT_EQ(image[14 + 256 * 11], 0x44);

    // Attribute per cell, 2-bit: one pencil dot gives its whole character the pen's palette.
    cgbank[0].bitmode = 0;
    std::fill(image.begin(), image.end(), 0);
    std::memset(DotMask, 1, sizeof DotMask);
    for (int i = 0; i < 8; ++i) image[16 + i + 256 * 8] = static_cast<uint8_t>(i & 3);
    atr_sw = 1;
    CanvasGeometry g = current_canvas_geometry();
    BrushStroke s = brush_stroke(image.data(), work.data(), g, 18, 9, 0x16);
    brush_stamp(s);
    for (int y = 8; y < 16; ++y)
        for (int x = 16; x < 24; ++x) EXPECT_EQ(image[x + 256 * y] & 0x1c, 0x14) << x << "," << y;
    EXPECT_EQ(image[17 + 256 * 8], 0x15);
    EXPECT_EQ(image[18 + 256 * 9], 0x16);
    EXPECT_EQ(image[24 + 256 * 8], 0);
    EXPECT_EQ(s.x0, 64);
    EXPECT_EQ(s.y0, 32);
    EXPECT_EQ(s.width, 32);
    EXPECT_EQ(s.height, 32);
    // The repainted character agrees with a full rendering of the image.
    std::vector<uint8_t> full(kCanvasBytes);
    dot_zoom_view(image.data(), full.data(), 0, 0, 0, 0);
    for (int y = 32; y < 64; ++y)
        for (int x = 64; x < 96; ++x)
            if (x % 32 != 31 && y % 32 != 31) {  // the grid between characters stays
                ASSERT_EQ(work[y * 1024 + x], full[y * 1024 + x]) << x << "," << y;
            }
    // 8-bit: the attribute switch has no effect.
    cgbank[0].bitmode = 2;
    std::fill(image.begin(), image.end(), 0);
    before = image;
    cell_atr_put(image.data(), work.data(), 18, 9, 72, 36, 0x70, 4);
    EXPECT_TRUE(changed().empty());
}

TEST_F(BrushTest, PointerToDotClampsToTheCanvas)
{
    cgbank[0].view_x = 4;
    cgbank[0].view_y = 2;
    char_zoom = 1;
    col_sw = 1;
    CanvasGeometry g = current_canvas_geometry();
    EXPECT_EQ(g.d, 8);
    EXPECT_EQ(g.xmax, 32 + 63);
    EXPECT_EQ(g.ymax, 16 + 95);
    DotPosition p = pointer_to_dot(g, 700, -5);
    EXPECT_EQ(p.x, 32 + 63);
    EXPECT_EQ(p.y, 16);
    EXPECT_EQ(p.cx, 504);
    EXPECT_EQ(p.cy, 0);
}

}  // namespace

namespace {

TEST(DotMasks, FixedPatternsCountTheirDots)
{
    DotMakeMainInitial();
    const int on[13] = {64, 48, 32, 16, 56, 48, 32, 16, 8, 32, 32, 7, 57};
    for (int m = 0; m < 13; ++m) {
        int n = 0;
        for (uint8_t b : DotMaskData[m]) n += b;
        EXPECT_EQ(n, on[m]) << "mask " << m;
    }
    // Bit 7 is the leftmost dot: mask 11's first row 0x10 has only column 3 on.
    for (int c = 0; c < 8; ++c) EXPECT_EQ(DotMaskData[11][c], c == 3 ? 1 : 0);
}

}  // namespace

namespace {

TEST(RubberBand, CornersFollowThePointerInDotsAndCells)
{
    struct Case {
        bool cells;
        int p, a, d, c1, c2;
    } cases[] = {
        {false, 45, 80, 8, 88, 40},   // left of the anchor at zoom 1
        {false, 100, 80, 8, 80, 104},
        {false, 80, 80, 8, 80, 88},   // on the anchor dot: that dot
        {true, 70, 64, 4, 64, 96},    // cell steps at zoom 0
        {true, 10, 64, 4, 96, 0},
        {true, 130, 128, 16, 128, 256},  // zoom 2: cells of 128 pixels
    };
    for (const Case& c : cases) {
        int c1, c2;
        if (c.cells)
            box_cell_axis(c.p, c.a, c.d, &c1, &c2);
        else
            box_dot_axis(c.p, c.a, c.d, &c1, &c2);
        EXPECT_EQ(c1, c.c1) << c.p << " " << c.a << " " << c.d;
        EXPECT_EQ(c2, c.c2) << c.p << " " << c.a << " " << c.d;
    }
    char_zoom = 0;
    XorBox box{};
    box_cell_snap(&box, 70, 10, 64, 64);
    EXPECT_EQ(box.x1, 64);
    EXPECT_EQ(box.x2, 96);
    EXPECT_EQ(box.y1, 96);
    EXPECT_EQ(box.y2, 0);
}

}  // namespace
