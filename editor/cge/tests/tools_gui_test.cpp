// The drawing tools in a running editor on a private 8-bit Xvfb: a pencil stroke through XTEST
// changes exactly the dots under it, on the canvas and, once the mode is left, in the character
// pool; the undo button swaps the stroke out and in again; the automatic transmission follows
// the kind of the last edit.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "editor/cge/bank_image.hpp"
#include "editor/cge/cge_state.hpp"
#include "editor/cge/dot_zoom.hpp"
#include "editor/cge/tests/cge_session.hpp"
#include "editor/cge/tests/host_pattern.hpp"

namespace {

using namespace std::chrono_literals;

using cgetest::kTitle;
constexpr int kSeed = 3;
constexpr int H = 24;  // font0 height

struct Place {
    int x, y, w, h, border;
};

class ToolsGui : public ::testing::Test {
protected:
    void start(std::vector<std::string> args)
    {
        const bool auto_transmit = !args.empty();
        host_ = cgetest::start_host(home_, x_.display_name(), args);
        auto w = c_.wait_window(kTitle);
        ASSERT_TRUE(w) << host_->err();
        main_ = *w;
        ASSERT_TRUE(c_.wait_viewable(main_));
        if (auto_transmit) {
            // The connection reminder comes first; its OK button lets the editor go on.
            Window reminder = cgetest::wait_reminder(c_, main_);
            ASSERT_NE(reminder, 0u);
            click(c_.children(reminder).front(), 1);
        }
        ASSERT_TRUE(kivtest::eventually([&] { return canvas() != 0; }));
        ASSERT_TRUE(c_.wait_viewable(canvas()));
        // The canvas shows the bank, then the entry ends.
        expect_canvas(original_, "entry");
        ASSERT_TRUE(cgetest::wait_entry_done(c_, main_));
    }
    void SetUp() override
    {
        original_.assign(kBankImageBytes, 0);
        for (int n = 0; n < 1024; ++n) {
            int x0, y0;
            char_origin(n, &x0, &y0);
            for (int i = 0; i < 64; ++i)
                original_[256 * (y0 + i / 8) + x0 + i % 8] = host_pattern(kSeed, 0, n, i);
        }
    }

    Window find(Window parent, Place p) { return cgetest::child_at(c_, parent, p.x, p.y, p.w, p.h, p.border); }
    Window canvas() { return find(main_, {34, 173, 1023, 767, 2}); }
    Window tools() { return find(main_, {1139, 300, 86, 506, 0}); }

    void click(Window w, unsigned b = 1, int x = -1, int y = -1)
    {
        auto g = c_.geometry(w);
        c_.click(g.x + (x < 0 ? int(g.width) / 2 : x), g.y + (y < 0 ? int(g.height) / 2 : y), b);
        c_.sync();
    }

    // A pencil stroke through canvas positions: press, a pause longer than the chord wait,
    // moves, release.
    void stroke(const std::vector<std::pair<int, int>>& points, unsigned b = 1)
    {
        const std::vector<uint8_t> before = c_.cells(canvas(), 0, 0, 1023, 767);
        for (int attempt = 0; attempt < 5; ++attempt) {
            stroke_once(points, b);
            // A stroke whose press the editor dropped leaves the canvas as it was: made again
            // only then, once the editor has demonstrably handled it.
            if (!c_.settle(probe().window, probe().x, probe().y)) return;
            if (c_.cells(canvas(), 0, 0, 1023, 767) != before) return;
        }
    }

    void stroke_once(const std::vector<std::pair<int, int>>& points, unsigned b)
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
            std::this_thread::sleep_for(30ms);
        }
        c_.release(b);
        c_.sync();
    }

    // The bank image after a stroke over `dots` with pen value 0 (the start-up palette table) in
    // 2-bit mode with the attribute switch on (its start-up value): the dots take colour 0, and
    // every character they touch takes palette 0.
    std::vector<uint8_t> drawn(const std::set<std::pair<int, int>>& dots)
    {
        std::vector<uint8_t> img = original_;
        std::set<std::pair<int, int>> cells;
        for (auto [x, y] : dots) {
            img[256 * y + x] &= 0x1c;
            cells.insert({x & ~7, y & ~7});
        }
        for (auto [cx, cy] : cells)
            for (int y = cy; y < cy + 8; ++y)
                for (int x = cx; x < cx + 8; ++x)
                    if (img[256 * y + x] & 0x1c) img[256 * y + x] &= 3;
        return img;
    }

    // The canvas as the renderer shows a 2-bit bank image at zoom 0, origin 0, with the lines
    // through the bank's middle.
    std::vector<uint8_t> canvas_of(const std::vector<uint8_t>& img)
    {
        std::vector<uint8_t> out(kCanvasBytes), want;
        dot_zoom_view_painters(img.data(), out.data(), 0, 0, 0, 0);
        want.reserve(1023 * 767);
        for (int y = 0; y < 767; ++y)
            for (int x = 0; x < 1023; ++x)
                want.push_back(x == 511 || y == 511 ? 255 : out[y * kCanvasWidth + x]);
        return want;
    }

    // What the editor's handling of a press is awaited on before the press is made again.
    kivtest::Probe probe() { return kivtest::editor_probe(c_, main_); }

    // Clicks `w` (at its middle unless given, button b) until `done` holds: the editor drops a
    // press that comes while it still handles earlier events.
    bool click_until(Window w, const std::function<bool()>& done, unsigned b = 1, int x = -1, int y = -1)
    {
        auto g = c_.geometry(w);
        return kivtest::click_until(c_, g.x + (x < 0 ? int(g.width) / 2 : x),
                                    g.y + (y < 0 ? int(g.height) / 2 : y), done, probe(), b);
    }

    // Clicks `w` at its middle (button b) until the canvas shows `img`.
    void click_until_canvas(Window w, const std::vector<uint8_t>& img, unsigned b = 1)
    {
        const std::vector<uint8_t> want = canvas_of(img);
        EXPECT_TRUE(click_until(w, [&] { return c_.cells(canvas(), 0, 0, 1023, 767) == want; }, b))
            << "the canvas never showed the expected bank";
    }

    void expect_canvas(const std::vector<uint8_t>& img, const char* what)
    {
        const std::vector<uint8_t> want = canvas_of(img);
        std::vector<uint8_t> got;
        bool same = kivtest::eventually(
            [&] {
                got = c_.cells(canvas(), 0, 0, 1023, 767);
                return got == want;
            },
            5s);
        if (same) return;
        ASSERT_EQ(got.size(), want.size()) << what;
        for (size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(int(got[i]), int(want[i]))
                << what << ": first difference at (" << i % 1023 << ", " << i / 1023 << ")";
    }

    // Leaves the mode for the screen editor and reads bank 0 of the committed pool as an image.
    std::vector<uint8_t> pool_bank0_after_leaving()
    {
        Window menu = 0;
        for (Window w : c_.children(main_)) {
            auto g = c_.geometry(w);
            XWindowAttributes a;
            XGetWindowAttributes(c_.dpy(), w, &a);
            if (g.width == 86 && g.height == 130 && a.y == 1) menu = w;
        }
        EXPECT_NE(menu, 0u);
        // Pressed again should the editor drop the press behind the last edit's events; in the
        // screen editor a further press on SCR changes nothing.
        EXPECT_TRUE(click_until(find(menu, {42, 0, 40, 30, 2}), [&] {
            return kivtest::file_exists(home_.file("pool.bin"));
        })) << host_->out();
        std::string pool = kivtest::read_file(home_.file("pool.bin"));
        std::vector<uint8_t> img(kBankImageBytes, 0);
        if (pool.size() != 4u * 1024 * 64) return img;
        for (int n = 0; n < 1024; ++n) {
            int x0, y0;
            char_origin(n, &x0, &y0);
            for (int i = 0; i < 64; ++i)
                img[256 * (y0 + i / 8) + x0 + i % 8] = uint8_t(pool[n * 64 + i]);
        }
        return img;
    }

    // A stroke, then `press` (given the attempt's number; it returns a test of whether the
    // editor took its press) before the idle delay ends: nothing may be sent. Should the machine
    // hold the test back past the delay, or the editor drop the press behind the stroke's events,
    // a send is right; the pair is then tried again.
    template <class Press>
    void quiet_after_stroke(const std::vector<std::pair<int, int>>& points, int delay_ms,
                            Press press)
    {
        auto now = [] { return std::chrono::steady_clock::now(); };
        for (int attempt = 0; attempt < 3; ++attempt) {
            const int before = sends("cgx");
            auto t0 = now();
            stroke(points);
            auto taken = press(attempt);
            auto t1 = now();
            bool in_time = t1 - t0 < std::chrono::milliseconds(delay_ms - 150);
            bool took = kivtest::took_effect(c_, taken, probe());
            std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms + 800));
            if (in_time && took) {
                EXPECT_EQ(sends("cgx"), before) << host_->out();
                return;
            }
        }
        ADD_FAILURE() << "the press never followed the stroke within the delay";
    }

    int sends(const std::string& kind)
    {
        std::string out = host_->out();
        int n = 0;
        for (size_t p = out.find("send " + kind); p != std::string::npos;
             p = out.find("send " + kind, p + 1))
            ++n;
        return n;
    }

    // The dots under the test's stroke: (10, 10) to (20, 10) to (20, 20) at 4 pixels a dot.
    const std::vector<std::pair<int, int>> path_ = {{41, 41}, {61, 41}, {81, 41}, {81, 61},
                                                    {81, 81}};
    std::set<std::pair<int, int>> path_dots() const
    {
        std::set<std::pair<int, int>> s;
        for (int x = 10; x <= 20; ++x) s.insert({x, 10});
        for (int y = 10; y <= 20; ++y) s.insert({20, y});
        return s;
    }

    // The pencil's button until it shows itself chosen: the editor drops a press that comes
    // while it still handles the repaints of its entry.
    void choose_pencil()
    {
        Window pencil = find(tools(), {42, 0, 40, 40, 2});
        const std::vector<uint8_t> before = c_.cells(pencil, 0, 0, 40, 40);
        auto chosen = [&] { return c_.cells(pencil, 0, 0, 40, 40) != before; };
        ASSERT_TRUE(click_until(pencil, chosen));
    }
    Window undo_button() { return find(tools(), {0, 462, 40, 40, 2}); }
    // The undo button until the canvas shows `img`.
    void undo(const std::vector<uint8_t>& img) { click_until_canvas(undo_button(), img); }

    kivtest::Xvfb x_;
    kivtest::XClient c_{x_.display_name()};
    kivtest::TempDir home_;
    std::unique_ptr<kivtest::Process> host_;
    Window main_ = 0;
    std::vector<uint8_t> original_;
};

TEST_F(ToolsGui, PencilStrokeUndoAndRedoReachThePool)
{
    start({});
    choose_pencil();
    stroke(path_);
    const std::vector<uint8_t> want = drawn(path_dots());
    ASSERT_NE(want, original_);  // the pattern has colour bits under the path
    expect_canvas(want, "after the stroke");
    undo(original_);
    expect_canvas(original_, "after the undo");
    undo(want);
    expect_canvas(want, "after the second undo");
    std::vector<uint8_t> pool = pool_bank0_after_leaving();
    for (int i = 0; i < kBankImageBytes; ++i)
        ASSERT_EQ(int(pool[i]), int(want[i])) << "pool dot (" << i % 256 << ", " << i / 256 << ")";
}

TEST_F(ToolsGui, UndoneStrokeLeavesThePoolAsItWas)
{
    start({});
    choose_pencil();
    stroke(path_);
    expect_canvas(drawn(path_dots()), "after the stroke");
    undo(original_);
    expect_canvas(original_, "after the undo");
    std::vector<uint8_t> pool = pool_bank0_after_leaving();
    EXPECT_TRUE(pool == original_);
}

TEST_F(ToolsGui, PixelRectangleDraggedBackwards)
{
    start({});  // the pixel tool is current at start-up
    stroke({{57, 49}, {50, 46}, {41, 41}});  // from dot (14, 12) back to (10, 10)
    std::set<std::pair<int, int>> dots;
    for (int y = 10; y <= 12; ++y)
        for (int x = 10; x <= 14; ++x) dots.insert({x, y});
    expect_canvas(drawn(dots), "after the rectangle");
    undo(original_);
    expect_canvas(original_, "after the undo");
}

TEST_F(ToolsGui, ABankOrViewControlDropsTheUndo)
{
    start({});
    choose_pencil();
    stroke(path_);
    const std::vector<uint8_t> want = drawn(path_dots());
    expect_canvas(want, "after the stroke");
    // Zoom in and out again: the same view, but the undo record is gone.
    Window zoom = find(main_, {546, 161 - H, 96, H + 5, 2});
    const std::vector<uint8_t> zoom0 = canvas_of(want);
    ASSERT_TRUE(click_until(zoom, [&] { return c_.cells(canvas(), 0, 0, 1023, 767) != zoom0; }));
    click_until_canvas(zoom, want, 3);
    expect_canvas(want, "after the zoom");
    click(undo_button(), 1);
    ASSERT_TRUE(c_.settle(probe().window, probe().x, probe().y));
    expect_canvas(want, "after the undo");
}

TEST_F(ToolsGui, PaletteNumberClicksStepTheEntry)
{
    start({});
    Window stage = find(main_, {111, 1, 240, 130, 0});
    Window table = find(stage, {60, 40, 159, 59, 1});
    Window numbers = find(stage, {61, 9, 159, H + 4, 0});
    auto box = [&](int entry, int word) {
        return c_.cells(table, 1 + 20 * entry + 8, 1 + 20 * word + 8, 1, 1)[0];
    };
    ASSERT_TRUE(kivtest::eventually([&] { return box(2, 0) == 0; }));
    // Button 1 on column 2: entry 2 goes to palette 1, all three boxes.
    EXPECT_TRUE(click_until(numbers, [&] {
        return box(2, 0) == 0x04 && box(2, 2) == 0x04 && box(1, 0) == 0;
    }, 1, 2 * 20 + 10, 5));
    // A drag with button 1 from column 2 to column 5 gives columns 2-5 palette 2. The press
    // steps entry 2 at once; it is made again only once the editor has demonstrably dropped it
    // (a release without its press at the same column changes nothing).
    // The editor drops a press queued behind another event, so the press comes only once the
    // editor has handled the move there and, before a press made again, the release.
    auto g = c_.geometry(numbers);
    c_.move(g.x + 2 * 20 + 10, g.y + 5);
    c_.sync();
    int presses = 0;
    auto press = [&] {
        if (presses++ > 0) c_.release(1);
        c_.sync();
        c_.settle(probe().window, probe().x, probe().y);
        c_.press(1);
        c_.sync();
    };
    ASSERT_TRUE(kivtest::press_until(c_, press, [&] { return box(2, 0) == 0x08; }, probe()))
        << "entry 2: " << int(box(2, 0));
    c_.move(g.x + 5 * 20 + 10, g.y + 5);
    c_.release(1);
    c_.sync();
    EXPECT_TRUE(kivtest::eventually([&] {
        return box(2, 0) == 0x08 && box(5, 1) == 0x08 && box(6, 0) == 0 && box(1, 0) == 0;
    }));
    // Button 3 steps the one entry back down.
    auto stepped_down = [&] { return box(2, 0) == 0x04 && box(3, 0) == 0x08; };
    EXPECT_TRUE(click_until(numbers, stepped_down, 3, 2 * 20 + 10, 5))
        << "entry 2: " << int(box(2, 0)) << ", entry 3: " << int(box(3, 0));
}

TEST_F(ToolsGui, AutomaticTransmissionFollowsTheLastEditsKind)
{
    start({"delay=700"});
    choose_pencil();
    // A drawing: one transmission of the bank after the idle delay.
    stroke(path_);
    ASSERT_TRUE(kivtest::eventually([&] { return sends("cgx") >= 1; }, 5s)) << host_->out();
    std::this_thread::sleep_for(1200ms);
    EXPECT_EQ(sends("cgx"), 1) << host_->out();

    // A palette-number edit alone: no transmission.
    Window stage = find(main_, {111, 1, 240, 130, 0});
    click(find(stage, {61, 9, 159, H + 4, 0}), 1, 10, 5);
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(sends("cgx"), 1) << host_->out();

    // A drawing followed by a palette-entry pick before the delay: nothing is sent.
    Window table = find(stage, {60, 40, 159, 59, 1});
    Window marker = find(stage, {61, 104, 159, 20, 0});
    quiet_after_stroke({{201, 201}, {221, 201}}, 700, [&](int attempt) {
        // Another column each time, so that its marker moves.
        auto before = c_.cells(marker, 0, 0, 159, 20);
        click(table, 1, 30 + 20 * attempt, 10);
        return [&, before] { return c_.cells(marker, 0, 0, 159, 20) != before; };
    });

    // A drawing followed by a zoom press: nothing is sent.
    Window zoom = find(main_, {546, 161 - H, 96, H + 5, 2});
    Window position = find(main_, {927, 0, 130, 130, 2});
    quiet_after_stroke({{301, 301}, {321, 301}}, 700, [&](int attempt) {
        // In and out by turns; the position window shows the zoomed view's size.
        auto before = c_.cells(position, 0, 0, 130, 130);
        click(zoom, attempt % 2 ? 3 : 1);
        return [&, before] { return c_.cells(position, 0, 0, 130, 130) != before; };
    });
    EXPECT_EQ(sends("col"), 0) << host_->out();
}

}  // namespace
