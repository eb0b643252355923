// The drawing tools' pixel algorithms without a display: paint fill, circle and ellipse
// stamps with their undo rectangles, clear, flip, rotation, shift, the bit tool's rule, the
// size tool's scaling and the attribute and point tools, on small hand-made fixtures.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "editor/cge/attribute_tool.hpp"
#include "editor/cge/bit_tool.hpp"
#include "editor/cge/block_tools.hpp"
#include "editor/cge/cge_state.hpp"
#include "editor/cge/line_tools.hpp"
#include "editor/cge/paint_tool.hpp"
#include "editor/cge/size_tool.hpp"

namespace {

class Tools : public ::testing::Test {
protected:
    void SetUp() override
    {
        char_bank = 0;
        cgbank[0] = BankRecord{};
        cgbank[0].bitmode = 1;
        char_zoom = 0;
        col_sw = 0;
        atr_sw = 0;
        DotWidthMode = 0;
        for (int i = 0; i < 64; ++i) DotMask[i] = 1;
        std::memset(cgimg0, 0, kBankImageBytes);
        work_.assign(kCanvasBytes, 0);
        g_ = current_canvas_geometry();
    }
    void mode(int bitmode) { cgbank[0].bitmode = bitmode; }
    uint8_t& dot(int x, int y) { return cgimg0[y * 256 + x]; }
    // Colour numbers of a row of dots.
    std::vector<int> row(int x, int y, int n, int mask = 0x0f)
    {
        std::vector<int> v;
        for (int i = 0; i < n; ++i) v.push_back(dot(x + i, y) & mask);
        return v;
    }
    std::set<std::pair<int, int>> dots_of(int value)
    {
        std::set<std::pair<int, int>> s;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                if (dot(x, y) == value) s.insert({x, y});
        return s;
    }
    std::vector<uint8_t> work_;
    CanvasGeometry g_{};
};

// ---- paint -------------------------------------------------------------------------------

TEST_F(Tools, PaintFillsTheFourConnectedRegionInsideTheView)
{
    // A ring of colour 1 around (20..24, 20..24); a diagonal neighbour outside it.
    for (int i = 19; i <= 25; ++i) dot(i, 19) = dot(i, 25) = dot(19, i) = dot(25, i) = 1;
    dot(26, 26) = 0;
    ASSERT_TRUE(paint_would_change(cgimg0, 22, 22, 3, kPaintNumber));
    EXPECT_TRUE(paint_fill(cgimg0, work_.data(), g_, 22, 22, 3, kPaintNumber));
    EXPECT_EQ(dots_of(3).size(), 25u);
    EXPECT_EQ(dot(20, 20), 3);
    EXPECT_EQ(dot(24, 24), 3);
    EXPECT_EQ(dot(18, 18), 0);
    EXPECT_EQ(dot(19, 22), 1);
    // The dot is shown on the canvas in its zoomed cell.
    EXPECT_EQ(work_[(4 * 22 + 1) * kCanvasWidth + 4 * 22 + 1], 3);
}

TEST_F(Tools, PaintStopsAtTheViewAndAtDiagonals)
{
    // View from column 8: a region of 0 that joins only through column 7 stays.
    cgbank[0].view_x = 1;
    g_ = current_canvas_geometry();
    ASSERT_EQ(g_.xmin, 8);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) dot(x, y) = 2;
    for (int y = 10; y <= 12; ++y) dot(7, y) = 0;
    dot(8, 10) = 0;
    dot(8, 12) = 0;
    paint_fill(cgimg0, work_.data(), g_, 8, 10, 5, kPaintNumber);
    EXPECT_EQ(dot(8, 10), 5);
    EXPECT_EQ(dot(8, 12), 0);
    // A checkerboard fills only the pressed dot.
    SetUp();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) dot(x, y) = (x + y) % 2;
    paint_fill(cgimg0, work_.data(), g_, 5, 5, 7, kPaintNumber);
    EXPECT_EQ(dots_of(7).size(), 1u);
}

TEST_F(Tools, PaintWholeViewNeedsNoRecursion)
{
    // Vertical stripes with gaps push many seeds; the fill covers every dot of colour 0.
    for (int x = 0; x < 256; x += 2)
        for (int y = 0; y < 192; ++y)
            if (y % 4 != (x / 2) % 4) dot(x, y) = 1;
    const size_t zeros = [&] {
        size_t n = 0;
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 256; ++x) n += dot(x, y) == 0;
        return n;
    }();
    paint_fill(cgimg0, work_.data(), g_, 1, 0, 4, kPaintNumber);
    EXPECT_EQ(dots_of(4).size(), zeros);
}

TEST_F(Tools, PaintVariantsAndTheirPalettes)
{
    struct Case {
        int type, atr;
        uint8_t pen;
        bool changes;
        // after: a dot of character A, a palette-4 dot of A, a dot of B, a palette-6 dot of B
        uint8_t a, a4, b, b6;
    } cases[] = {
        // By number: every dot keeps its palette; with atr the characters take the pen's.
        {kPaintNumber, 0, 0x13, true, 0x23, 0x43, 0x53, 0x63},
        {kPaintNumber, 1, 0x13, true, 0x13, 0x13, 0x13, 0x13},
        // By value: only the pressed byte, then A takes its first dot's palette.
        {kPaintValue, 0, 0x13, true, 0x23, 0x21, 0x51, 0x61},
        // Same colour, another palette: nothing without atr, the palette with it.
        {kPaintValue, 0, 0x31, false, 0x21, 0x41, 0x51, 0x61},
        {kPaintValue, 1, 0x31, true, 0x31, 0x31, 0x51, 0x61},
        {kPaintNumber, 0, 0x31, false, 0x21, 0x41, 0x51, 0x61},
    };
    for (const Case& c : cases) {
        SetUp();
        atr_sw = c.atr;
        // Colour 1 across characters A (palette 2) and B (palette 5).
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) dot(x, y) = x < 8 ? 0x21 : 0x51;
        dot(5, 5) = 0x41;
        dot(12, 4) = 0x61;
        dot(3, 7) = 0x24;  // another colour: never filled
        ASSERT_EQ(paint_would_change(cgimg0, 2, 2, c.pen, c.type), c.changes);
        if (c.changes) paint_fill(cgimg0, work_.data(), g_, 2, 2, c.pen, c.type);
        const std::vector<int> got{dot(2, 2), dot(5, 5), dot(10, 2), dot(12, 4)};
        EXPECT_EQ(got, (std::vector<int>{c.a, c.a4, c.b, c.b6}))
            << c.type << " " << c.atr << " " << int(c.pen);
        EXPECT_EQ(dot(3, 7) & 0x0f, 4);
    }
}

TEST_F(Tools, PaintIgnoresTheDotMask)
{
    for (int i = 0; i < 64; ++i) DotMask[i] = 0;
    paint_fill(cgimg0, work_.data(), g_, 0, 0, 2, kPaintNumber);
    EXPECT_EQ(dot(100, 100), 2);
}

// ---- line, circle, ellipse ---------------------------------------------------------------

TEST_F(Tools, CircleRadiusMirrorsAboutTheCentreCorner)
{
    EXPECT_EQ(circle_radius(50, 50, 53, 50), 3);
    EXPECT_EQ(circle_radius(50, 50, 46, 50), 3);
    EXPECT_EQ(circle_radius(50, 50, 50, 50), 0);
    EXPECT_EQ(circle_radius(50, 50, 49, 49), 0);
    EXPECT_EQ(circle_radius(50, 50, 53, 54), 5);
}

TEST_F(Tools, CircleOfRadiusZeroIsTheFourDotsAroundTheCorner)
{
    BrushStroke s = brush_stroke(cgimg0, work_.data(), g_, 50, 50, 9);
    circle_stamps(s, 50, 50, 0);
    EXPECT_EQ(dots_of(9), (std::set<std::pair<int, int>>{{49, 49}, {50, 49}, {49, 50}, {50, 50}}));
}

TEST_F(Tools, CircleIsSymmetricAndClippedToTheView)
{
    BrushStroke s = brush_stroke(cgimg0, work_.data(), g_, 100, 100, 9);
    circle_stamps(s, 100, 100, 5);
    auto d = dots_of(9);
    for (auto [x, y] : d) {
        EXPECT_TRUE(d.count({199 - x, y})) << x << "," << y;
        EXPECT_TRUE(d.count({x, 199 - y})) << x << "," << y;
        EXPECT_TRUE(d.count({100 + (y - 100), 100 + (x - 100)})) << x << "," << y;
    }
    EXPECT_TRUE(d.count({100, 105}));
    EXPECT_TRUE(d.count({105, 100}));
    EXPECT_TRUE(d.count({94, 100}));
    // The lower half below the last visible row (191) is not drawn.
    SetUp();
    s = brush_stroke(cgimg0, work_.data(), g_, 100, 189, 9);
    circle_stamps(s, 100, 189, 6);
    for (auto [x, y] : dots_of(9)) EXPECT_LE(y, 191);
    DotRect u = circle_undo_rect(g_, 100, 189, 6, 6, 0, false);
    EXPECT_EQ(u.left, 93);
    EXPECT_EQ(u.top, 182);
    EXPECT_EQ(u.right, 107);
    EXPECT_EQ(u.bottom, 192);  // one beyond the last visible row
}

TEST_F(Tools, EllipseSpansItsAxesAndDegeneratesToBands)
{
    BrushStroke s = brush_stroke(cgimg0, work_.data(), g_, 100, 100, 9);
    ellipse_stamps(s, 100, 100, 6, 2);
    int minx = 999, maxx = -1, miny = 999, maxy = -1;
    for (auto [x, y] : dots_of(9)) {
        minx = std::min(minx, x), maxx = std::max(maxx, x);
        miny = std::min(miny, y), maxy = std::max(maxy, y);
    }
    EXPECT_EQ(minx, 93);
    EXPECT_EQ(maxx, 106);
    EXPECT_EQ(miny, 97);
    EXPECT_EQ(maxy, 102);
    // a = b: the circle of that radius.
    SetUp();
    s = brush_stroke(cgimg0, work_.data(), g_, 100, 100, 9);
    ellipse_stamps(s, 100, 100, 4, 4);
    auto e = dots_of(9);
    SetUp();
    s = brush_stroke(cgimg0, work_.data(), g_, 100, 100, 9);
    circle_stamps(s, 100, 100, 4);
    EXPECT_EQ(e, dots_of(9));
    // a = 0: a band two columns wide from cy - b - 1 to cy + b.
    SetUp();
    s = brush_stroke(cgimg0, work_.data(), g_, 100, 100, 9);
    ellipse_stamps(s, 100, 100, 0, 3);
    std::set<std::pair<int, int>> band;
    for (int y = 96; y <= 103; ++y) band.insert({99, y}), band.insert({100, y});
    EXPECT_EQ(dots_of(9), band);
    // Both 0: nothing.
    SetUp();
    s = brush_stroke(cgimg0, work_.data(), g_, 100, 100, 9);
    ellipse_stamps(s, 100, 100, 0, 0);
    EXPECT_TRUE(dots_of(9).empty());
}

TEST_F(Tools, UndoRectanglesOfLineAndCircle)
{
    DotRect l = line_undo_rect(g_, 255, 10, 0, 12, 3);
    EXPECT_EQ(l.left, 0);
    EXPECT_EQ(l.right, 255);
    EXPECT_EQ(l.top, 7);
    EXPECT_EQ(l.bottom, 15);
    // In whole characters with the attribute switch: 100 - 5 - 1 - 1 = 93 -> 88; 100 + 5 + 1
    // = 106 -> 112; 104 -> 112 as well (already a multiple of 8 goes up by 8).
    DotRect c = circle_undo_rect(g_, 100, 98, 5, 5, 1, true);
    EXPECT_EQ(c.left, 88);
    EXPECT_EQ(c.right, 112);
    EXPECT_EQ(c.top, 88);
    EXPECT_EQ(c.bottom, 112);
}

// ---- clear and flip ----------------------------------------------------------------------

TEST_F(Tools, ClearKeepsPalettesOrGivesTheButtonOnePalette)
{
    now_colours[0] = 0x35;
    dot(10, 10) = 0x27;
    dot(11, 10) = 0x57;
    dot(12, 12) = 0x44;  // same character, outside the rectangle
    clear_block(cgimg0, work_.data(), g_, {10, 10, 11, 10}, false);
    EXPECT_EQ(dot(10, 10), 0x20);
    EXPECT_EQ(dot(11, 10), 0x50);
    EXPECT_EQ(dot(12, 12), 0x44);
    atr_sw = 1;
    clear_block(cgimg0, work_.data(), g_, {10, 10, 10, 10}, false);
    EXPECT_EQ(dot(10, 10), 0x30);
    EXPECT_EQ(dot(12, 12), 0x34);  // the whole character takes palette 3
    EXPECT_EQ(dot(11, 10), 0x30);
}

TEST_F(Tools, ClearInCellStepsClearsWholeCharacters)
{
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) dot(x, y) = 0x2f;
    // The rectangle of two character origins (8, 8) and (16, 8).
    CanvasRect r = clear_block(cgimg0, work_.data(), g_, {8, 8, 16, 8}, true);
    for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 24; ++x) ASSERT_EQ(dot(x, y), 0x20) << x << "," << y;
    EXPECT_EQ(dot(7, 8), 0x2f);
    EXPECT_EQ(dot(8, 16), 0x2f);
    EXPECT_EQ(r.x, 32);
    EXPECT_EQ(r.width, 64);
    mode(2);
    dot(0, 0) = 0x99;
    clear_block(cgimg0, work_.data(), g_, {0, 0, 0, 0}, true);
    EXPECT_EQ(dot(7, 7), 0);
}

TEST_F(Tools, FlipsMoveOnlyColourNumbers)
{
    // Odd width: the middle column stays. Palettes stay at their places.
    const uint8_t src[5] = {0x21, 0x52, 0x23, 0x54, 0x25};
    for (int i = 0; i < 5; ++i) dot(3 + i, 4) = src[i];
    flip_left_right_block(cgimg0, work_.data(), g_, {3, 4, 7, 4});
    const uint8_t want[5] = {0x25, 0x54, 0x23, 0x52, 0x21};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dot(3 + i, 4), want[i]) << i;
    flip_left_right_block(cgimg0, work_.data(), g_, {3, 4, 7, 4});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dot(3 + i, 4), src[i]) << i;
    // Up-down over two rows of three; a one-dot-wide flip changes nothing.
    for (int x = 0; x < 3; ++x) dot(x, 0) = uint8_t(1 + x), dot(x, 1) = uint8_t(4 + x);
    flip_up_down_block(cgimg0, work_.data(), g_, {0, 0, 2, 1});
    EXPECT_EQ(row(0, 0, 3), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(row(0, 1, 3), (std::vector<int>{1, 2, 3}));
    flip_left_right_block(cgimg0, work_.data(), g_, {1, 0, 1, 1});
    EXPECT_EQ(row(0, 0, 3), (std::vector<int>{4, 5, 6}));
}

// ---- rotation ----------------------------------------------------------------------------

TEST(RotateSquare, QuarterTurnsAndHalfTurnAreExact)
{
    const uint8_t src[4] = {1, 2, 3, 4};
    uint8_t out[4];
    rotate_square(src, out, 2, 900, 0);
    EXPECT_EQ(std::vector<int>(out, out + 4), (std::vector<int>{3, 1, 4, 2}));
    rotate_square(src, out, 2, 2700, 0);
    EXPECT_EQ(std::vector<int>(out, out + 4), (std::vector<int>{2, 4, 1, 3}));
    uint8_t big[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9}, turned[9];
    rotate_square(big, turned, 3, 1800, 0x40);
    EXPECT_EQ(std::vector<int>(turned, turned + 9),
              (std::vector<int>{0x49, 0x48, 0x47, 0x46, 0x45, 0x44, 0x43, 0x42, 0x41}));
    // A whole turn keeps the block.
    rotate_square(big, turned, 3, 3600, 0);
    EXPECT_EQ(std::vector<int>(turned, turned + 9), std::vector<int>(big, big + 9));
    // 45 degrees of an 8 x 8 block of colour 1: the corners get no source dot.
    std::vector<uint8_t> ones(64, 1), t(64);
    rotate_square(ones.data(), t.data(), 8, 450, 0);
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[7], 0);
    EXPECT_EQ(t[56], 0);
    EXPECT_EQ(t[63], 0);
    EXPECT_EQ(t[27], 1);
}

TEST_F(Tools, RotationGivesTheBlockOnePalette)
{
    // A 16 x 16 block over four characters of palettes 1-4; colour numbers x mod 16.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            dot(x, y) = uint8_t(((1 + x / 8 + 2 * (y / 8)) << 4) | (x & 15));
    ASSERT_EQ(rotate_block(cgimg0, work_.data(), g_, {0, 0, 15, 15}, 900), 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(dot(x, y) & 0x70, 0x10) << x << "," << y;
    // Clockwise: the source's top row (0..15) becomes the right column.
    for (int y = 0; y < 16; ++y) EXPECT_EQ(dot(15, y) & 15, y);
    // 8-bit: the whole byte; a 1 x 1 block keeps its value.
    SetUp();
    mode(2);
    dot(40, 40) = 0xa7;
    rotate_block(cgimg0, work_.data(), g_, {40, 40, 40, 40}, 333);
    EXPECT_EQ(dot(40, 40), 0xa7);
}

// ---- shift -------------------------------------------------------------------------------

TEST_F(Tools, ShiftsByTheWidthInsideTheBlock)
{
    struct Case {
        int dir, n;
        std::vector<int> want;  // the 1 x 4 (up, down) or 4 x 1 (left, right) block afterwards
    } cases[] = {
        {kShiftUp, 1, {2, 3, 4, 0}},    {kShiftDown, 1, {0, 1, 2, 3}},
        {kShiftLeft, 2, {3, 4, 0, 0}},  {kShiftRight, 3, {0, 0, 0, 1}},
        {kShiftLeft, 8, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SetUp();
        const bool vertical = c.dir == kShiftUp || c.dir == kShiftDown;
        for (int i = 0; i < 4; ++i) (vertical ? dot(9, 10 + i) : dot(10 + i, 9)) = uint8_t(1 + i);
        DotRect r = vertical ? DotRect{9, 10, 9, 13} : DotRect{10, 9, 13, 9};
        shift_block(cgimg0, work_.data(), g_, r, c.dir, c.n);
        std::vector<int> got;
        for (int i = 0; i < 4; ++i) got.push_back(vertical ? dot(9, 10 + i) : dot(10 + i, 9));
        EXPECT_EQ(got, c.want) << c.dir << " by " << c.n;
    }
}

TEST_F(Tools, ShiftGivesEachDotItsCharactersPalette)
{
    mode(0);
    // Characters at 0 (palette 2, one dot of palette 6) and 8 (palette 5) in one row.
    for (int x = 0; x < 16; ++x) dot(x, 0) = uint8_t(x < 8 ? 0x09 : 0x15);
    dot(3, 0) = 0x1a;
    shift_block(cgimg0, work_.data(), g_, {0, 0, 15, 0}, kShiftRight, 1);
    EXPECT_EQ(dot(0, 0), 0x08);  // uncovered: colour 0
    EXPECT_EQ(dot(4, 0), 0x0a);  // the palette-6 dot's colour, in palette 2
    EXPECT_EQ(dot(8, 0), 0x15);
    EXPECT_EQ(dot(3, 0) & 0x1c, 0x08);
}

// ---- bit tool ----------------------------------------------------------------------------

TEST_F(Tools, BitRuleExchangesAndReplaces)
{
    struct Case {
        int bitmode, mode, b0, b1, b, t, want;
    } cases[] = {
        {1, 0, 1, 2, 0x21, 0x20, 0x22}, {1, 0, 1, 2, 0x22, 0x20, 0x21},
        {1, 0, 1, 2, 0x23, 0x20, -1},   {1, 1, 3, 3, 0x53, 0x20, 0x23},
        {0, 1, 1, 2, 0x0d, 0x11, 0x12}, {1, 2, 1, 2, 0x21, 0x20, -1},
        {1, 2, 1, 2, 0x32, 0x40, 0x41}, {2, 0, 0x81, 0x7f, 0x81, 0x00, 0x7f},
    };
    for (const Case& c : cases) {
        bitno0 = c.b0;
        bitno1 = c.b1;
        EXPECT_EQ(bit_rule(c.b, c.t, c.mode, c.bitmode), c.want)
            << c.bitmode << " " << c.mode << " " << c.b;
    }
    bitno0 = bitno1 = 0;
}

TEST_F(Tools, BitAreaAndTwoPassesOfTheExchange)
{
    bchgmod = 0;
    bitno0 = 1;
    bitno1 = 2;
    dot(0, 0) = 0x30;
    dot(1, 0) = 0x31;
    dot(2, 0) = 0x52;
    dot(3, 0) = 0x53;
    bit_area(cgimg0, work_.data(), g_, {0, 0, 3, 0});
    EXPECT_EQ(row(0, 0, 4, 0xff), (std::vector<int>{0x30, 0x32, 0x31, 0x53}));
    EXPECT_TRUE(bit_dot(cgimg0, work_.data(), g_, 1, 0));
    EXPECT_EQ(dot(1, 0), 0x31);
    EXPECT_FALSE(bit_dot(cgimg0, work_.data(), g_, 3, 0));
    bitno0 = bitno1 = 0;
}

// ---- size --------------------------------------------------------------------------------

TEST_F(Tools, SizeOneKeepsColoursWithTheCharactersPalettes)
{
    for (int x = 0; x < 8; ++x) dot(x, 0) = uint8_t(0x20 | x);
    dot(5, 0) = 0x65;
    DotRect r{0, 0, 7, 0};
    SizePlan p = size_plan(g_, r, 1.0, 1.0, 0);
    size_build(cgimg0, r, 1.0, 1.0, 0, p);
    size_write(cgimg0, work_.data(), g_, p);
    EXPECT_EQ(dot(5, 0), 0x25);
    EXPECT_EQ(row(0, 0, 8), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(Tools, SizeEnlargesShrinksAndCentres)
{
    struct Case {
        int mode;
        double f;
        int left;
        std::vector<int> want;  // colour numbers of columns left .. left + want.size() - 1
    } cases[] = {
        // 8 wide at 2.0: 16 columns, each source column twice.
        {0, 2.0, 0, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8}},
        // 16 wide at 0.5: the left half holds every second column, the rest colour 0.
        {0, 0.5, 0, {1, 3, 5, 7, 9, 11, 13, 15, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Centred at 0.5: eight columns 4-11, four blank on each side.
        {1, 0.5, 0, {0, 0, 0, 0, 1, 3, 5, 7, 9, 11, 13, 15, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SetUp();
        const int span = c.f > 1 ? 8 : 16;
        for (int x = 0; x < span; ++x) dot(c.left + x, 3) = uint8_t(1 + x % 15);
        dot(c.left + 15, 3) = 15;
        DotRect r{c.left, 3, c.left + span - 1, 3};
        SizePlan p = size_plan(g_, r, c.f, 1.0, c.mode);
        size_build(cgimg0, r, c.f, 1.0, c.mode, p);
        size_write(cgimg0, work_.data(), g_, p);
        EXPECT_EQ(row(c.left, 3, int(c.want.size())), c.want) << c.mode << " " << c.f;
    }
}

TEST_F(Tools, SizeSamplesByRepeatedSumsAndCutsAtTheView)
{
    for (int x = 0; x < 8; ++x) dot(5 + x, 0) = uint8_t(x);
    DotRect r{5, 0, 12, 0};
    SizePlan p = size_plan(g_, r, 3.0, 1.0, 0);
    size_build(cgimg0, r, 3.0, 1.0, 0, p);
    EXPECT_EQ(p.width, 24);
    EXPECT_EQ(std::vector<int>(mvarea.data, mvarea.data + 6), (std::vector<int>{0, 0, 0, 0, 1, 1}));
    // The move buffer keeps its own form for a later put.
    EXPECT_EQ(mvarea.width, 23);
    // Centred 3.0 near the left edge of a view from column 8: the block starts left of it.
    SetUp();
    cgbank[0].view_x = 1;
    g_ = current_canvas_geometry();
    DotRect e{8, 0, 11, 0};
    p = size_plan(g_, e, 3.0, 1.0, 1);
    EXPECT_LT(p.origin_x, 8);
    EXPECT_EQ(p.dest.left, 8);
    // Enlarged past the last visible row: cut there.
    SetUp();
    for (int y = 186; y < 192; ++y) dot(0, y) = 3;
    DotRect v{0, 186, 0, 191};
    p = size_plan(g_, v, 1.0, 3.0, 0);
    EXPECT_EQ(p.dest.bottom, 191);
    size_build(cgimg0, v, 1.0, 3.0, 0, p);
    size_write(cgimg0, work_.data(), g_, p);
    EXPECT_EQ(dot(0, 191), 3);
    EXPECT_EQ(dot(0, 192), 0);
}

// ---- attribute and point -----------------------------------------------------------------

TEST(AttributePalette, ButtonsStepThePaletteOfWordZero)
{
    EXPECT_EQ(attribute_palette(1, false, 0x75, 1), 0x70);
    EXPECT_EQ(attribute_palette(2, false, 0x75, 1), 0x00);
    EXPECT_EQ(attribute_palette(3, false, 0x75, 1), 0x10);
    EXPECT_EQ(attribute_palette(3, true, 0x05, 0), 0x10);
    EXPECT_EQ(attribute_palette(4, true, 0x05, 0), 0x0c);
    EXPECT_EQ(attribute_palette(5, true, 0x05, 0), 0x04);
}

TEST_F(Tools, AttributeRewritesWholeCharacters)
{
    mode(0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 24; ++x) dot(x, y) = uint8_t(0x04 | (x & 3));
    // Cells (0, 0) to (8, 16): 2 x 3 characters.
    CanvasRect r = attribute_cells(cgimg0, work_.data(), g_, {0, 0, 8, 16}, 0x14);
    EXPECT_EQ(r.width, 16 * 4);
    EXPECT_EQ(r.height, 24 * 4);
    int changed = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 24; ++x) changed += (dot(x, y) & 0x1c) == 0x14;
    EXPECT_EQ(changed, 384);
    EXPECT_EQ(dot(17, 3), 0x05);
    EXPECT_EQ(dot(3, 3), 0x17);
}

TEST_F(Tools, PointReadoutTexts)
{
    mode(0);
    dot(0, 0) = 0x0d;
    dot(1, 1) = 0x02;
    const int v = point_value(cgimg0, 1, 1, 0);
    EXPECT_EQ(v, 0x0e);
    PointTexts t = point_texts(v, 0);
    EXPECT_STREQ(t.palette, "3");
    EXPECT_STREQ(t.separator, ":");
    EXPECT_STREQ(t.colour, "2");
    t = point_texts(0xa7, 2);
    EXPECT_STREQ(t.separator, "A7");
    EXPECT_STREQ(t.palette, "");
    EXPECT_STREQ(t.colour, "");
    EXPECT_STREQ(point_texts(0x6b, 1).palette, "6");
    EXPECT_STREQ(point_texts(0x6b, 1).colour, "B");
}

}  // namespace

namespace {

// ---- the pressed button's choice ---------------------------------------------------------

TEST(ButtonChoice, FlipAndRotationByMouseAndTablet)
{
    using F = FlipChoice;
    using T = TurnChoice;
    struct Case {
        int button;
        bool tablet;
        F flip;
        T turn;
    } cases[] = {
        {1, false, F::up_down, T::counter_clockwise}, {2, false, F::left_right, T::clockwise},
        {3, false, F::left_right, T::clockwise},      {4, false, F::none, T::none},
        {5, false, F::none, T::none},                 {1, true, F::left_right, T::counter_clockwise},
        {2, true, F::up_down, T::counter_clockwise},  {3, true, F::left_right, T::clockwise},
        {4, true, F::up_down, T::clockwise},          {5, true, F::none, T::none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(flip_choice(c.button, c.tablet), c.flip) << c.button << " " << c.tablet;
        EXPECT_EQ(rotation_choice(c.button, c.tablet), c.turn) << c.button << " " << c.tablet;
    }
}

TEST(ButtonChoice, ScrollDirectionAndType)
{
    struct Case {
        int button;
        bool tablet;
        int type_before, dir, type_after;
        bool repaint, label_now;
    } cases[] = {
        {1, false, 0, kShiftUp, 0, false, false},    {1, false, 1, kShiftLeft, 1, false, false},
        {2, false, 0, kShiftDown, 0, false, false},  {2, false, 1, kShiftRight, 1, false, false},
        {3, false, 0, -1, 1, true, false},           {3, false, 1, -1, 0, true, false},
        {4, false, 1, -1, 1, false, false},          {1, true, 0, kShiftLeft, 1, false, true},
        {2, true, 1, kShiftUp, 0, false, true},      {3, true, 0, kShiftRight, 1, false, true},
        {4, true, 1, kShiftDown, 0, false, true},    {5, true, 1, -1, 0, true, false},
    };
    for (const Case& c : cases) {
        int type = c.type_before;
        const ScrollChoice s = scroll_choice(c.button, c.tablet, &type);
        EXPECT_EQ(s.dir, c.dir) << c.button << " " << c.tablet << " " << c.type_before;
        EXPECT_EQ(type, c.type_after) << c.button << " " << c.tablet << " " << c.type_before;
        EXPECT_EQ(s.repaint_button, c.repaint) << c.button << " " << c.tablet;
        EXPECT_EQ(s.label_now, c.label_now) << c.button << " " << c.tablet;
    }
}

}  // namespace
