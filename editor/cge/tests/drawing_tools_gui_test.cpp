// The remaining drawing tools in a running editor on a private 8-bit Xvfb: each test starts the
// editor with one tool chosen, draws with it through XTEST, and compares the canvas (and, once
// the mode is left, the character pool) with the tool's plain-code operation on the same bank,
// in the start-up settings: 2-bit mode, attribute switch on, whole cells, pen value 0.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "editor/cge/bank_image.hpp"
#include "editor/cge/bit_tool.hpp"
#include "editor/cge/block_tools.hpp"
#include "editor/cge/attribute_tool.hpp"
#include "editor/cge/brush.hpp"
#include "editor/cge/cge_state.hpp"
#include "editor/cge/dot_zoom.hpp"
#include "editor/cge/line_tools.hpp"
#include "editor/cge/move_tool.hpp"
#include "editor/cge/paint_tool.hpp"
#include "editor/cge/size_tool.hpp"
#include "editor/cge/tests/cge_session.hpp"
#include "editor/cge/tests/host_pattern.hpp"

namespace {

using namespace std::chrono_literals;
using Image = std::vector<uint8_t>;
using Points = std::vector<std::pair<int, int>>;

constexpr int kSeed = 3;

class DrawingToolsGui : public ::testing::Test {
protected:
    void SetUp() override
    {
        original_.assign(kBankImageBytes, 0);
        for (int n = 0; n < 1024; ++n) {
            int x0, y0;
            char_origin(n, &x0, &y0);
            for (int i = 0; i < 64; ++i)
                original_[256 * (y0 + i / 8) + x0 + i % 8] = host_pattern(kSeed, 0, n, i);
        }
        // The editor's start-up settings, for the plain-code operations of the expectations.
        char_bank = 0;
        cgbank[0] = BankRecord{};
        cgbank[0].bitmode = 0;
        char_zoom = 0;
        col_sw = 0;
        atr_sw = 1;
        d_c_sw = 1;
        DotWidthMode = 0;
        transp_sw = -1;
        now_colours[0] = 0;
        for (int i = 0; i < 64; ++i) DotMask[i] = 1;
        mvarea.data = mvareadot;
    }

    void start(int tool)
    {
        host_ = cgetest::start_host(home_, x_.display_name(), {"tool=" + std::to_string(tool)});
        auto w = c_.wait_window(cgetest::kTitle);
        ASSERT_TRUE(w) << host_->err();
        main_ = *w;
        ASSERT_TRUE(c_.wait_viewable(main_));
        ASSERT_TRUE(kivtest::eventually([&] { return canvas() != 0; }));
        ASSERT_TRUE(c_.wait_viewable(canvas()));
        ASSERT_TRUE(shows(original_, 10s)) << "the canvas never showed the bank";
        ASSERT_TRUE(cgetest::wait_entry_done(c_, main_));
    }

    Window child_at(Window parent, int x, int y, int w, int h, int border)
    {
        for (Window k : c_.children(parent)) {
            auto g = c_.geometry(k);
            XWindowAttributes a;
            XGetWindowAttributes(c_.dpy(), k, &a);
            if (a.x == x && a.y == y && int(g.width) == w && int(g.height) == h &&
                int(g.border) == border)
                return k;
        }
        return 0;
    }
    Window canvas() { return child_at(main_, 34, 173, 1023, 767, 2); }
    Window undo_button()
    {
        Window tools = child_at(main_, 1139, 300, 86, 506, 0);
        return tools ? child_at(tools, 0, 462, 40, 40, 2) : 0;
    }

    // The canvas as the renderer shows a 2-bit bank image at zoom 0, origin 0.
    std::vector<uint8_t> canvas_of(const Image& img)
    {
        std::vector<uint8_t> out(kCanvasBytes), want;
        dot_zoom_view_painters(img.data(), out.data(), 0, 0, 0, 0);
        want.reserve(1023 * 767);
        for (int y = 0; y < 767; ++y)
            for (int x = 0; x < 1023; ++x)
                want.push_back(x == 511 || y == 511 ? 255 : out[y * kCanvasWidth + x]);
        return want;
    }
    bool shows(const Image& img, std::chrono::milliseconds timeout = 3s)
    {
        const auto want = canvas_of(img);
        return kivtest::eventually([&] { return c_.cells(canvas(), 0, 0, 1023, 767) == want; },
                                   timeout);
    }
    // The first differing dot, for the failure message.
    std::string difference(const Image& img)
    {
        const auto want = canvas_of(img);
        const auto got = c_.cells(canvas(), 0, 0, 1023, 767);
        for (size_t i = 0; i < got.size() && i < want.size(); ++i)
            if (got[i] != want[i])
                return "first difference at canvas (" + std::to_string(i % 1023) + ", " +
                       std::to_string(i / 1023) + "): " + std::to_string(got[i]) + " for " +
                       std::to_string(want[i]);
        return "sizes differ";
    }

    // A press at the first canvas position, a pause past the chord wait, moves, the release.
    void gesture(const Points& points, unsigned b)
    {
        auto g = c_.geometry(canvas());
        c_.move(g.x + points[0].first, g.y + points[0].second);
        c_.sync();
        // The editor drops a press queued behind another event: the press comes once the editor
        // has handled the move.
        c_.settle(probe().window, probe().x, probe().y);
        c_.press(b);
        c_.sync();
        std::this_thread::sleep_for(200ms);
        for (size_t i = 1; i < points.size(); ++i) {
            c_.move(g.x + points[i].first, g.y + points[i].second);
            c_.sync();
            std::this_thread::sleep_for(40ms);
        }
        c_.release(b);
        c_.sync();
    }
    // What the editor's handling of a press is awaited on before the press is made again.
    kivtest::Probe probe() { return kivtest::editor_probe(c_, main_); }

    // Repeats `act` until the canvas shows `img`: the editor drops a press that comes while it
    // still handles earlier events; `act` is made again only while its effect is demonstrably
    // missing.
    void until_shown(const Image& img, const std::function<void()>& act, const char* what)
    {
        const auto want = canvas_of(img);
        if (kivtest::press_until(c_, act, [&] { return c_.cells(canvas(), 0, 0, 1023, 767) == want; },
                                 probe()))
            return;
        ADD_FAILURE() << what << ": " << difference(img) << "\n" << host_->out();
    }
    void undo_to(const Image& img)
    {
        until_shown(img, [&] { kivtest::click_middle(c_, undo_button()); }, "undo");
    }

    // Leaves the mode for the screen editor and reads bank 0 of the committed pool.
    Image pool_bank0_after_leaving()
    {
        Window menu = 0;
        for (Window w : c_.children(main_)) {
            auto g = c_.geometry(w);
            XWindowAttributes a;
            XGetWindowAttributes(c_.dpy(), w, &a);
            if (g.width == 86 && g.height == 130 && a.y == 1) menu = w;
        }
        Image img(kBankImageBytes, 0);
        Window scr = menu ? child_at(menu, 42, 0, 40, 30, 2) : 0;
        if (!scr) return img;
        auto g = c_.geometry(scr);
        EXPECT_TRUE(kivtest::click_until(c_, g.x + 20, g.y + 15, [&] {
            return kivtest::file_exists(home_.file("pool.bin"));
        }, probe()));
        std::string pool = kivtest::read_file(home_.file("pool.bin"));
        if (pool.size() != 4u * 1024 * 64) return img;
        for (int n = 0; n < 1024; ++n) {
            int x0, y0;
            char_origin(n, &x0, &y0);
            for (int i = 0; i < 64; ++i)
                img[256 * (y0 + i / 8) + x0 + i % 8] = uint8_t(pool[n * 64 + i]);
        }
        return img;
    }

    CanvasGeometry view() { return canvas_geometry(0, 0, 0, 0); }

    // Tool button k of the tool column (two a row) until it shows itself chosen.
    void choose(int k)
    {
        Window tools = child_at(main_, 1139, 300, 86, 506, 0);
        Window b = tools ? child_at(tools, 42 * (k % 2), 42 * (k / 2), 40, 40, 2) : 0;
        ASSERT_NE(b, 0u);
        const auto before = c_.cells(b, 0, 0, 40, 40);
        auto g = c_.geometry(b);
        ASSERT_TRUE(kivtest::click_until(c_, g.x + 20, g.y + 20,
                                         [&] { return c_.cells(b, 0, 0, 40, 40) != before; }, probe()));
    }

    kivtest::Xvfb x_;
    kivtest::XClient c_{x_.display_name()};
    kivtest::TempDir home_;
    std::unique_ptr<kivtest::Process> host_;
    Window main_ = 0;
    Image original_;
};

TEST_F(DrawingToolsGui, PaintFillsAtThePressAndReachesThePool)
{
    start(2);  // the paint tool, by value (its start-up type)
    Image want = original_;
    std::vector<uint8_t> scratch(kCanvasBytes);
    ASSERT_TRUE(paint_would_change(want.data(), 10, 10, 0, kPaintValue));
    paint_fill(want.data(), scratch.data(), view(), 10, 10, 0, kPaintValue);
    ASSERT_NE(want, original_);
    until_shown(want, [&] { gesture({{41, 41}}, 1); }, "paint");
    undo_to(original_);
    undo_to(want);
    const Image pool = pool_bank0_after_leaving();
    EXPECT_TRUE(pool == want);
}

TEST_F(DrawingToolsGui, LineOfStampsFromThePressToTheRelease)
{
    start(3);
    Image want = original_;
    std::vector<uint8_t> scratch(kCanvasBytes);
    BrushStroke s = brush_stroke(want.data(), scratch.data(), view(), 10, 10, 0);
    s.cx = 30;
    s.cy = 16;
    brush_line(s);
    ASSERT_NE(want, original_);
    until_shown(want, [&] { gesture({{41, 41}, {81, 53}, {121, 65}}, 1); }, "line");
    undo_to(original_);
}

TEST_F(DrawingToolsGui, FlipMirrorsWholeCharacters)
{
    start(6);  // flip: button 2 mirrors left to right; the block widens to whole characters
    Image flipped = original_;
    std::vector<uint8_t> scratch(kCanvasBytes);
    flip_left_right_block(flipped.data(), scratch.data(), view(), {8, 8, 23, 15});
    ASSERT_NE(flipped, original_);
    until_shown(flipped, [&] { gesture({{41, 41}, {70, 50}, {81, 45}}, 2); }, "flip");
    undo_to(original_);
}

TEST_F(DrawingToolsGui, RotationTurnsACharacterClockwise)
{
    start(7);  // rotation: button 2 turns clockwise by the start-up angle, 90 degrees
    Image turned = original_;
    std::vector<uint8_t> scratch(kCanvasBytes);
    ASSERT_EQ(rotate_block(turned.data(), scratch.data(), view(), {16, 8, 23, 15}, 900), 0);
    ASSERT_NE(turned, original_);
    until_shown(turned, [&] { gesture({{70, 40}}, 2); }, "rotation");
    const Image pool = pool_bank0_after_leaving();
    EXPECT_TRUE(pool == turned);
}

TEST_F(DrawingToolsGui, MoveCopiesASelectionAndPastesIt)
{
    start(10);
    // Select characters (0, 0)-(1, 0) with button 3, put them at character (4, 2) with button 1.
    Image source = original_;
    move_area_get(source.data(), {0, 0, 15, 7});
    Image want = original_;
    std::vector<uint8_t> scratch(kCanvasBytes);
    move_paste(want.data(), scratch.data(), view(), move_put_target({32, 16, 39, 23}));
    ASSERT_NE(want, original_);
    until_shown(want,
                [&] {
                    gesture({{5, 5}, {40, 10}, {60, 20}}, 3);
                    std::this_thread::sleep_for(300ms);
                    gesture({{130, 66}}, 1);
                },
                "move");
    undo_to(original_);
}

TEST_F(DrawingToolsGui, CircleClearScrollAttributeAndSortedMoveInTurn)
{
    start(0);
    Image want = original_;
    std::vector<uint8_t> scratch(kCanvasBytes);
    const CanvasGeometry g = view();
    Image before;
    // Circle (button 5) around the corner of dot (60, 60), released 4 dots to the right.
    choose(5);
    before = want;
    BrushStroke s = brush_stroke(want.data(), scratch.data(), g, 60, 60, 0);
    circle_stamps(s, 60, 60, 4);
    ASSERT_NE(want, before);
    until_shown(want, [&] { gesture({{241, 241}, {250, 243}, {257, 241}}, 1); }, "circle");
    // Clear (button 7) in whole characters from dot (80, 80) to (90, 84).
    choose(7);
    before = want;
    clear_block(want.data(), scratch.data(), g, {80, 80, 95, 87}, true);
    ASSERT_NE(want, before);
    until_shown(want, [&] { gesture({{321, 321}, {345, 330}, {361, 337}}, 1); }, "clear");
    // Scroll (button 9): button 1 shifts up by one dot, character (2, 5) to (3, 5).
    choose(9);
    before = want;
    shift_block(want.data(), scratch.data(), g, {16, 40, 31, 47}, kShiftUp, 1);
    ASSERT_NE(want, before);
    until_shown(want, [&] { gesture({{70, 165}, {100, 170}, {121, 181}}, 1); }, "scroll");
    // Attribute (button 6): characters (6, 1) to (7, 2) take the palette of button 1's value.
    choose(6);
    before = want;
    attribute_cells(want.data(), scratch.data(), g, {48, 8, 56, 16}, 0);
    ASSERT_NE(want, before);
    until_shown(want, [&] { gesture({{200, 40}, {220, 60}, {230, 70}}, 1); }, "attribute");
    // Sorted move (button 18): character (10, 10) selected with button 3, put at (12, 10).
    choose(18);
    before = want;
    move_area_get(want.data(), {80, 80, 87, 87});
    move_paste(want.data(), scratch.data(), g, move2_put_target(96, 80));
    ASSERT_NE(want, before);
    until_shown(want,
                [&] {
                    gesture({{330, 330}}, 3);
                    std::this_thread::sleep_for(300ms);
                    gesture({{390, 330}}, 1);
                },
                "sorted move");
    const Image pool = pool_bank0_after_leaving();
    EXPECT_TRUE(pool == want);
}

TEST_F(DrawingToolsGui, BitToolExchangesTheTwoColourNumbersOverCells)
{
    start(9);
    // The first bit number steps from 0 to 1 with button 1; the exchange of 1 and 0 follows.
    Window panel = child_at(main_, 1033 - 7 * 12, 137, 9 * 12, 24 + 5, 2);
    ASSERT_NE(panel, 0u);
    ASSERT_TRUE(c_.wait_viewable(panel));
    Window first = child_at(panel, 0, 0, 3 * 12, 24 + 5, 0);
    ASSERT_NE(first, 0u);
    const auto face = c_.cells(first, 0, 0, 36, 29);
    auto g = c_.geometry(first);
    ASSERT_TRUE(kivtest::click_until(c_, g.x + 26, g.y + 14,
                                     [&] { return c_.cells(first, 0, 0, 36, 29) != face; }, probe()));
    Image want = original_;
    std::vector<uint8_t> scratch(kCanvasBytes);
    bchgmod = 0;
    bitno0 = 1;
    bitno1 = 0;
    bit_area(want.data(), scratch.data(), view(), {8, 8, 31, 15});
    bitno0 = 0;
    ASSERT_NE(want, original_);
    until_shown(want, [&] { gesture({{41, 41}, {80, 50}, {101, 61}}, 1); }, "bit exchange");
    undo_to(original_);
}

TEST_F(DrawingToolsGui, BitToolPenFormFollowsThePointer)
{
    start(9);
    Window panel = child_at(main_, 1033 - 7 * 12, 137, 9 * 12, 24 + 5, 2);
    ASSERT_NE(panel, 0u);
    ASSERT_TRUE(c_.wait_viewable(panel));
    Window first = child_at(panel, 0, 0, 3 * 12, 24 + 5, 0);
    const auto face = c_.cells(first, 0, 0, 36, 29);
    auto g = c_.geometry(first);
    ASSERT_TRUE(kivtest::click_until(c_, g.x + 26, g.y + 14,
                                     [&] { return c_.cells(first, 0, 0, 36, 29) != face; }, probe()));
    // The pencil form of the bit tool's switch.
    Window forms = child_at(main_, 1070, 137, 64, 32, 1);
    ASSERT_NE(forms, 0u);
    Window pencil = child_at(forms, 32, 0, 30, 30, 1);
    ASSERT_NE(pencil, 0u);
    const auto off = c_.cells(pencil, 0, 0, 30, 30);
    g = c_.geometry(pencil);
    ASSERT_TRUE(kivtest::click_until(c_, g.x + 15, g.y + 15,
                                     [&] { return c_.cells(pencil, 0, 0, 30, 30) != off; }, probe()));
    // A stroke over dots (10, 10) to (20, 10), one dot a step: each dot exchanged once.
    Image want = original_;
    std::vector<uint8_t> scratch(kCanvasBytes);
    bchgmod = 0;
    bitno0 = 1;
    bitno1 = 0;
    Points path;
    for (int x = 10; x <= 20; ++x) {
        bit_dot(want.data(), scratch.data(), view(), x, 10);
        path.push_back({4 * x + 1, 41});
    }
    bitno0 = 0;
    ASSERT_NE(want, original_);
    until_shown(want, [&] { gesture(path, 1); }, "bit pen");
    undo_to(original_);
}

TEST_F(DrawingToolsGui, EllipseSpansBothHalfAxes)
{
    start(4);
    Window form = child_at(main_, 929, 136, 128, 24 + 5, 2);
    ASSERT_NE(form, 0u);
    ASSERT_TRUE(c_.wait_viewable(form));
    const auto circle = c_.cells(form, 0, 0, 128, 29);
    auto g = c_.geometry(form);
    ASSERT_TRUE(kivtest::click_until(c_, g.x + 64, g.y + 14,
                                     [&] { return c_.cells(form, 0, 0, 128, 29) != circle; }, probe()));
    Image want = original_;
    std::vector<uint8_t> scratch(kCanvasBytes);
    BrushStroke s = brush_stroke(want.data(), scratch.data(), view(), 60, 60, 0);
    ellipse_stamps(s, 60, 60, 6, 2);
    ASSERT_NE(want, original_);
    until_shown(want, [&] { gesture({{241, 241}, {255, 245}, {265, 249}}, 1); }, "ellipse");
}

TEST_F(DrawingToolsGui, ScrollButtonThreeSwitchesTheAxis)
{
    start(8);
    Window panel = child_at(main_, 899, 136, 13 * 12 + 4, 24 + 7, 1);
    ASSERT_NE(panel, 0u);
    ASSERT_TRUE(c_.wait_viewable(panel));
    Window type = child_at(panel, 0, 0, 11 * 12, 24 + 5, 1);
    ASSERT_NE(type, 0u);
    // Button 3 on the canvas only turns "Up-Down" into "Left-Right".
    const auto up_down = c_.cells(type, 0, 0, 132, 29);
    ASSERT_TRUE(kivtest::press_until(c_, [&] { gesture({{41, 41}}, 3); },
                                     [&] { return c_.cells(type, 0, 0, 132, 29) != up_down; }, probe()));
    EXPECT_TRUE(shows(original_));
    // Button 1 now shifts left, by the start-up width of one dot, over characters (1, 1)-(2, 1).
    Image want = original_;
    std::vector<uint8_t> scratch(kCanvasBytes);
    shift_block(want.data(), scratch.data(), view(), {8, 8, 23, 15}, kShiftLeft, 1);
    ASSERT_NE(want, original_);
    until_shown(want, [&] { gesture({{41, 41}, {70, 45}, {81, 45}}, 1); }, "shift left");
}

TEST_F(DrawingToolsGui, SizeDoublesACharacterToTheRight)
{
    start(11);
    Window panel = child_at(main_, 913, 137, 12 * 12, 24 + 5, 2);
    ASSERT_NE(panel, 0u);
    ASSERT_TRUE(c_.wait_viewable(panel));
    Window width = child_at(panel, 2 * 12, 0, 3 * 12, 24 + 5, 0);
    ASSERT_NE(width, 0u);
    // Button 1 in the field's left half steps the width factor by 1.0: from 1.0 to 2.0.
    const auto one = c_.cells(width, 0, 0, 36, 29);
    auto g = c_.geometry(width);
    ASSERT_TRUE(kivtest::click_until(c_, g.x + 5, g.y + 14,
                                     [&] { return c_.cells(width, 0, 0, 36, 29) != one; }, probe()));
    Image want = original_;
    std::vector<uint8_t> scratch(kCanvasBytes);
    const DotRect r{8, 8, 15, 15};
    const SizePlan plan = size_plan(view(), r, 2.0, 1.0, 0);
    size_build(want.data(), r, 2.0, 1.0, 0, plan);
    size_write(want.data(), scratch.data(), view(), plan);
    ASSERT_NE(want, original_);
    until_shown(want, [&] { gesture({{41, 41}, {45, 45}, {50, 50}}, 1); }, "size");
    undo_to(original_);
}

TEST_F(DrawingToolsGui, PointShowsTheDotUnderThePointer)
{
    start(13);
    Window panel = child_at(main_, 1033 - 6 * 12, 137, 8 * 12, 24 + 5, 2);
    ASSERT_NE(panel, 0u);
    ASSERT_TRUE(c_.wait_viewable(panel));
    Window palette_box = child_at(panel, 0, 0, 3 * 12, 24 + 5, 0);
    ASSERT_NE(palette_box, 0u);
    // Dot (10, 10) shown in the palette of its character's top-left dot (8, 8).
    const int v = (original_[256 * 10 + 10] & 3) | (original_[256 * 8 + 8] & 0x1c);
    auto shown = [&] { return c_.cells(palette_box, 1, 1, 1, 1)[0] == v; };
    EXPECT_TRUE(kivtest::press_until(c_, [&] { gesture({{41, 41}}, 1); }, shown, probe()));
}

}  // namespace
