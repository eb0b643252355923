// The character editor in a running editor on a private 8-bit Xvfb: the window layout against
// its table, a known bank on the canvas read back cell by cell before and after a zoom and a
// scroll and a drag of the position window, the repaint after an exposure, and the commit into
// the character pool when the mode is left.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "editor/cge/bank_image.hpp"
#include "editor/cge/cge_state.hpp"
#include "editor/cge/dot_zoom.hpp"
#include "editor/cge/tests/cge_session.hpp"
#include "editor/cge/tests/host_pattern.hpp"

namespace {

using cgetest::kTitle;
constexpr int W = 12, H = 24;  // font0, "12x24"
constexpr int kSeed = 3;

struct Place {
    int x, y, w, h, border;
};

struct Found {
    Window w = 0;
    bool viewable = false;
    bool mapped = false;
};

class CgeGui : public ::testing::Test {
protected:
    // Extra arguments of the host program for one test.
    virtual std::vector<std::string> host_args() { return {}; }
    // The automatic transmission is on at start, so the connection reminder is shown first.
    virtual bool reminder_first() { return false; }

    void SetUp() override
    {
        host_ = cgetest::start_host(home_, x_.display_name(), host_args());
        auto w = c_.wait_window(kTitle);
        ASSERT_TRUE(w) << host_->err();
        main_ = *w;
        ASSERT_TRUE(c_.wait_viewable(main_));
        if (reminder_first()) {
            // The connection reminder comes first; its OK button lets the editor go on.
            Window reminder = cgetest::wait_reminder(c_, main_);
            ASSERT_NE(reminder, 0u);
            click(c_.children(reminder).front(), 1);
        }
        // The character-sort buttons are the last of the mode's windows to be made, the tool's
        // option windows are mapped after the canvas is drawn. A loaded machine may take a while.
        const auto slow = std::chrono::seconds(30);
        ASSERT_TRUE(kivtest::eventually(
            [&] { return find(main_, {34, 173, 1023, 767, 2}).viewable; }, slow));
        ASSERT_TRUE(kivtest::eventually(
            [&] { return find(main_, {1139, 825, 6 * W + 8, H + 4, 0}).w != 0; }, slow));
        ASSERT_TRUE(cgetest::wait_entry_done(c_, main_));
        c_.sync();
    }

    // The children of `parent` at exactly this place; the first of them, and whether one of them
    // is viewable or mapped.
    std::vector<Found> all_at(Window parent, Place p)
    {
        std::vector<Found> out;
        for (Window w : c_.children(parent)) {
            Window root;
            int x, y;
            unsigned width, height, border, depth;
            XGetGeometry(c_.dpy(), w, &root, &x, &y, &width, &height, &border, &depth);
            if (x != p.x || y != p.y || int(width) != p.w || int(height) != p.h ||
                int(border) != p.border)
                continue;
            XWindowAttributes a;
            XGetWindowAttributes(c_.dpy(), w, &a);
            out.push_back({w, a.map_state == IsViewable, a.map_state != IsUnmapped});
        }
        return out;
    }
    Found find(Window parent, Place p)
    {
        auto v = all_at(parent, p);
        return v.empty() ? Found{} : v.front();
    }

    // Clicks the middle of a window (button b), or at (x, y) inside it.
    void click(Window w, unsigned b = 1, int x = -1, int y = -1)
    {
        auto g = c_.geometry(w);
        c_.click(g.x + (x < 0 ? int(g.width) / 2 : x), g.y + (y < 0 ? int(g.height) / 2 : y), b);
    }

    // The canvas as the renderer should show bank 0 at a zoom and origin, with the middle lines.
    std::vector<uint8_t> expected_canvas(int zoom, int ox, int oy)
    {
        std::vector<uint8_t> img(kBankImageBytes), out(kCanvasBytes);
        for (int n = 0; n < 1024; ++n) {
            int x0, y0;
            char_origin(n, &x0, &y0);
            for (int i = 0; i < 64; ++i)
                img[256 * (y0 + i / 8) + x0 + i % 8] = host_pattern(kSeed, 0, n, i);
        }
        dot_zoom_view_painters(img.data(), out.data(), 0, zoom, ox, oy);
        std::vector<uint8_t> want;
        int dot = canvas_dot_size(zoom);
        int lx = ox < 16 ? 8 * dot * (16 - ox) - 1 : -1, ly = oy < 16 ? 8 * dot * (16 - oy) - 1 : -1;
        for (int y = 0; y < 767; ++y)
            for (int x = 0; x < 1023; ++x)
                want.push_back(x == lx || y == ly ? 255 : out[y * kCanvasWidth + x]);
        return want;
    }

    // What the editor's handling of a press is awaited on before the press is made again.
    kivtest::Probe probe() { return kivtest::editor_probe(c_, main_); }

    // Runs `act` (a press) until `done` holds: the editor drops a press that comes while it still
    // handles earlier events, the repaints of its entry among them; a press is made again only
    // once its effect is demonstrably missing.
    bool press_until(const std::function<void()>& act, const std::function<bool()>& done)
    {
        return kivtest::press_until(c_, act, done, probe());
    }
    // Runs `act` until the canvas shows `want`, then checks it.
    template <class Act>
    void until_canvas(Act act, const std::vector<uint8_t>& want, const char* what)
    {
        Window canvas = find(main_, {34, 173, 1023, 767, 2}).w;
        press_until(act, [&] { return c_.cells(canvas, 0, 0, 1023, 767) == want; });
        expect_canvas(want, what);
    }

    // Waits until the canvas shows `want`; reports the first differing cell otherwise.
    void expect_canvas(const std::vector<uint8_t>& want, const char* what)
    {
        Window canvas = find(main_, {34, 173, 1023, 767, 2}).w;
        std::vector<uint8_t> got;
        bool same = kivtest::eventually(
            [&] {
                got = c_.cells(canvas, 0, 0, 1023, 767);
                return got == want;
            },
            std::chrono::seconds(5));
        if (same) return;
        ASSERT_EQ(got.size(), want.size()) << what;
        for (size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(int(got[i]), int(want[i]))
                << what << ": first difference at (" << i % 1023 << ", " << i / 1023 << ")";
    }

    kivtest::Xvfb x_;
    kivtest::XClient c_{x_.display_name()};
    kivtest::TempDir home_;
    std::unique_ptr<kivtest::Process> host_;
    Window main_ = 0;
};

}  // namespace

TEST_F(CgeGui, WindowsStandAtTheirPlaces)
{
    // {place, viewable after the entry with the pixel tool}
    struct Row {
        const char* name;
        Place p;
        bool viewable;
    } rows[] = {
        {"25 bit mode", {2 * W + 10, 0, 5 * W + 10, 2 * H, 2}, true},
        {"26 colour switch", {2 * W + 10, 3 * H, 5 * W + 10, 2 * H, 2}, true},
        {"27 colour bank", {2 * W + 10, 6 * H - 3, 14 * W + 10, H, 0}, true},
        {"28 half", {16 * W + 20, 6 * H - 3, 5 * W + 10, H, 0}, true},
        {"29 quarter", {21 * W + 30, 6 * H - 3, 3 * W + 10, H, 0}, true},
        {"30 character bank", {2 * W + 522, 70, 12 * W + 10, H, 0}, true},
        {"31 zoom", {546, 161 - H, 8 * W, H + 5, 2}, true},
        {"32 DOT/CHR", {546 + 9 * W, 161 - H, 8 * W, H + 5, 2}, true},
        {"33 attr", {546 + 18 * W, 161 - H, 8 * W, H + 5, 2}, true},
        {"35 position", {927, 0, 130, 130, 2}, true},
        {"36 canvas", {34, 173, 1023, 767, 2}, true},
        {"37 vertical bar", {1063, 175, W, 767, 0}, true},
        {"38 horizontal bar", {36, 948, 1023, H, 0}, true},
        {"CGEHNumberStage", {20, 175, W, 767, 0}, true},
        {"45 current colours", {355, 2, 9 * W + 8, 90, 0}, true},
        {"50 attribute", {358, 140, 9 * W + 8, H, 0}, true},
        {"51 bit numbers", {949, 137, 9 * W, H + 5, 2}, false},
        {"55 transparency", {925, 137, 11 * W, H + 5, 2}, false},
        {"58 point", {961, 137, 8 * W, H + 5, 2}, false},
        {"62 size", {913, 137, 12 * W, H + 5, 2}, false},
        {"68 scroll type", {899, 136, 13 * W + 4, H + 7, 1}, false},
        {"69 nuki", {476, 2, 32, 134, 0}, true},
        {"70 colour 0", {355, 100, 9 * W + 4, 32, 2}, true},
        {"PalletteStage", {111, 1, 240, 130, 0}, true},
        {"SizeModeButton", {1062, 137, 3 * W, H + 5, 2}, false},
        {"CircleModeButton", {929, 136, 128, H + 5, 2}, false},
        {"SpuitButton", {654, 103, 8 * W, H + 4, 2}, true},
        {"AngleButton", {997, 137, 5 * W, H + 5, 2}, false},
        {"DotSizeMenuStage", {510, 1, 245, 52, 1}, true},
        {"PaintModeStage", {995, 137, 64, 32, 1}, false},
        {"SubCGDispButton", {866, 2, 52, 40, 2}, true},
        {"CGEPositionDisplay", {1070, 1, 60, 70, 2}, true},
        {"BitTypeSwitch", {1070, 137, 64, 32, 1}, false},
        {"DotMaskButton", {1070, 77, 52, 42, 2}, true},
        {"CGEMenuStage", {1139, 300, 86, 506, 0}, true},
        {"auto-transmit toggle", {762, 1, 8 * W, 50, 2}, true},
        {"SprayMenuStage", {957, 137, 102, H + 7, 1}, false},
        {"CharSortStage", {1139, 825, 6 * W + 8, H + 4, 0}, false},
        // Fitted to the 2-bit banks of the start-up: four rows.
        {"BitBig M window", {913, 137, 6 * W + 52 + 8, 4 * H + 16 + 40, 2}, false},
        {"search M window", {913, 137, 102 + 8, 256 + 40, 2}, false},
    };
    for (const Row& r : rows) {
        Found f = find(main_, r.p);
        ASSERT_NE(f.w, 0u) << r.name;
        EXPECT_EQ(f.viewable, r.viewable) << r.name;
    }
    // The palette position window and its parts exist but stay hidden.
    Found pos = find(main_, {10 * W + 20, 18 + 6, 201, 101, 1});
    if (!pos.w) {
        // The medium font's height depends on the fonts installed; find it by size alone.
        for (Window w : c_.children(main_)) {
            auto g = c_.geometry(w);
            if (g.width == 201 && g.height == 101) pos.w = w;
        }
    }
    ASSERT_NE(pos.w, 0u);
    XWindowAttributes a;
    XGetWindowAttributes(c_.dpy(), pos.w, &a);
    EXPECT_EQ(a.map_state, IsUnmapped);
    EXPECT_EQ(a.x, 10 * W + 20);
    EXPECT_TRUE(find(pos.w, {21, 81, 19, 20, 0}).mapped);  // lower marker at entry 0
    // Current colours: 48 shown, 49 at the same place hidden.
    Window colours = find(main_, {355, 2, 9 * W + 8, 90, 0}).w;
    auto pair = all_at(colours, {6 * W + 4, 26, 3 * W, 60, 2});
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_NE(pair[0].viewable, pair[1].viewable);
    EXPECT_TRUE(find(colours, {0, 26, 3 * W, 60, 2}).viewable);
    // The tool column: button 17 at (42, 336), 18 alone at (0, 378), the undo icon at (0, 462).
    Window tools = find(main_, {1139, 300, 86, 506, 0}).w;
    EXPECT_TRUE(find(tools, {42, 336, 40, 40, 2}).viewable);
    EXPECT_TRUE(find(tools, {0, 378, 40, 40, 2}).viewable);
    EXPECT_FALSE(find(tools, {42, 378, 40, 40, 2}).w);
    EXPECT_TRUE(find(tools, {0, 462, 40, 40, 2}).viewable);
}

TEST_F(CgeGui, CanvasShowsTheBankThroughZoomAndScroll)
{
    expect_canvas(expected_canvas(0, 0, 0), "zoom 0");
    Window zoom = find(main_, {546, 161 - H, 8 * W, H + 5, 2}).w;
    Window vertical = find(main_, {1063, 175, W, 767, 0}).w;
    Window horizontal = find(main_, {36, 948, 1023, H, 0}).w;
    // Zoom in: the origin of zoom 1 starts at (0, 0).
    until_canvas([&] { click(zoom, 1); }, expected_canvas(1, 0, 0), "zoom 1");
    // A click on the vertical bar steps one character down, on the horizontal bar one right.
    until_canvas([&] { click(vertical, 1, 6, 100); }, expected_canvas(1, 0, 1),
                 "zoom 1 scrolled down");
    until_canvas([&] { click(horizontal, 1, 300, 10); }, expected_canvas(1, 1, 1),
                 "zoom 1 scrolled right");
    // Button 3 zooms out again; zoom 0 remembers its own origin and keeps x at 0.
    until_canvas([&] { click(zoom, 3); }, expected_canvas(0, 0, 1), "zoom 0 again");
}

TEST_F(CgeGui, PositionWindowDragAndExposureRepaint)
{
    // At zoom 1 a drag of (40, 20) pixels in the position window moves the view by (10, 5)
    // characters; past the edge it stops at the zoom's maximum.
    Window zoom = find(main_, {546, 161 - H, 8 * W, H + 5, 2}).w;
    until_canvas([&] { click(zoom, 1); }, expected_canvas(1, 0, 0), "zoom 1");
    Window pos = find(main_, {927, 0, 130, 130, 2}).w;
    auto g = c_.geometry(pos);
    // The drag reads the motion events behind its press, so it holds whatever the load.
    until_canvas(
        [&] {
            c_.move(g.x + 10, g.y + 10);
            c_.press(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            c_.move(g.x + 30, g.y + 20);
            c_.move(g.x + 50, g.y + 30);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            c_.release(1);
            c_.sync();
        },
        expected_canvas(1, 10, 5), "dragged to (10, 5)");
    until_canvas(
        [&] {
            c_.move(g.x + 12, g.y + 12);
            c_.press(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            c_.move(g.x + 129, g.y + 129);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            c_.release(1);
            c_.sync();
        },
        expected_canvas(1, 16, 20), "dragged past the corner");

    // A window of the test's own over the canvas, then away again: the canvas repaints.
    Window canvas = find(main_, {34, 173, 1023, 767, 2}).w;
    auto cg = c_.geometry(canvas);
    ASSERT_TRUE(kivtest::expose_by_cover(c_, cg.x + 100, cg.y + 100, 300, 200));
    expect_canvas(expected_canvas(1, 16, 20), "after the exposure");
}

// The pictures that are the buttons' backgrounds show as soon as the mode is entered, as they do
// after an exposure: the Sub CG button's and the seven brush sizes'.
TEST_F(CgeGui, ButtonPicturesShowOnEntryAsAnExposureRepaintsThem)
{
    std::vector<Window> ws{find(main_, {866, 2, 52, 40, 2}).w};
    Window brushes = find(main_, {510, 1, 245, 52, 1}).w;
    ASSERT_NE(brushes, 0u);
    for (int l = 0; l < 7; ++l) ws.push_back(find(find(brushes, {35 * l, 0, 33, 50, 1}).w, {3, 4, 25, 25, 1}).w);
    for (size_t i = 0; i < ws.size(); ++i) {
        ASSERT_NE(ws[i], 0u) << "button " << i;
        auto g = c_.geometry(ws[i]);
        std::vector<uint8_t> cells = c_.cells(ws[i], 0, 0, g.width, g.height);
        EXPECT_NE(std::count(cells.begin(), cells.end(), cells[0]), long(cells.size())) << "button " << i << " is blank";
    }
    for (Window w : kivtest::changed_by_exposure(c_, main_, ws))
        ADD_FAILURE() << "button " << std::find(ws.begin(), ws.end(), w) - ws.begin() << " shows only after an exposure";
}

TEST_F(CgeGui, ColourWindowSwitchShowsAndHidesTheLargeColourWindow)
{
    // Both colour windows are built hidden in their movable frames at (34, 173): the large one
    // with a 512 x 548 client at 2 bits, the small one with 299 x 189.
    const Place large{34, 173, 512 + 22, 548 + 42, 0}, small{34, 173, 299 + 22, 189 + 42, 0};
    ASSERT_NE(find(main_, large).w, 0u);
    ASSERT_NE(find(main_, small).w, 0u);
    EXPECT_FALSE(find(main_, large).mapped);
    EXPECT_FALSE(find(main_, small).mapped);
    Window colour_switch = find(main_, {2 * W + 10, 3 * H, 5 * W + 10, 2 * H, 2}).w;
    ASSERT_TRUE(press_until([&] { click(colour_switch, 1); },
                            [&] { return find(main_, large).viewable; }));
    EXPECT_FALSE(find(main_, small).mapped);
    Window client = find(find(main_, large).w, {10, 30, 512, 548, 1}).w;
    ASSERT_NE(client, 0u);
    Window parts = find(client, {0, 0, 512, 768, 0}).w;
    Window grid = find(parts, {2 * W + 10, 2 * H + 8, 96, 192, 2}).w;
    ASSERT_NE(grid, 0u);
    EXPECT_TRUE(find(parts, {2 * W + 10, H + 4, 96, H, 0}).viewable);  // grid header
    EXPECT_TRUE(find(parts, {10, 2 * H + 8, 2 * W, 192, 0}).viewable);  // palette column
    EXPECT_TRUE(find(parts, {450, 60, 31, 23, 2}).viewable);            // tone button
    Window lower = find(parts, {0, 270, 512, 150, 0}).w;
    ASSERT_NE(lower, 0u);
    EXPECT_FALSE(find(lower, {2 * W + 46, 3, 31, 23, 0}).mapped);  // mode button
    EXPECT_TRUE(find(lower, {2 * W + 10, 30, 100, 80, 2}).viewable);  // mixing swatch
    // The header shows its digits "0" to "3": some of its cells are the text colour.
    Window header = find(parts, {2 * W + 10, H + 4, 96, H, 0}).w;
    EXPECT_TRUE(kivtest::eventually([&] {
        auto cells = c_.cells(header, 0, 0, 96, H);
        return std::count(cells.begin(), cells.end(), 255) > 0;
    }));
    EXPECT_TRUE(press_until([&] { click(colour_switch, 1); },
                            [&] { return !find(main_, large).mapped; }));
}

TEST_F(CgeGui, LeavingTheModeCommitsTheBanksToThePool)
{
    // The main menu's SCR button.
    Window menu = 0;
    for (Window w : c_.children(main_)) {
        auto g = c_.geometry(w);
        if (g.width == 86 && g.height == 130) {
            XWindowAttributes a;
            XGetWindowAttributes(c_.dpy(), w, &a);
            if (a.y == 1) menu = w;
        }
    }
    ASSERT_NE(menu, 0u);
    // The press is made again should the editor have dropped it behind other events.
    auto scr = c_.geometry(find(menu, {42, 0, 40, 30, 2}).w);
    ASSERT_TRUE(kivtest::click_until(c_, scr.x + 20, scr.y + 15, [&] {
        return kivtest::file_exists(home_.file("pool.bin"));
    }, probe())) << host_->out();
    std::string pool = kivtest::read_file(home_.file("pool.bin"));
    ASSERT_EQ(pool.size(), 4u * 1024 * 64);
    for (int b = 0; b < 4; ++b)
        for (int n = 0; n < 1024; ++n)
            for (int i = 0; i < 64; ++i)
                ASSERT_EQ(uint8_t(pool[(b * 1024 + n) * 64 + i]), host_pattern(kSeed, b, n, i))
                    << b << " " << n << " " << i;
    // The mode's windows are gone.
    EXPECT_TRUE(kivtest::eventually([&] { return !find(main_, {34, 173, 1023, 767, 2}).w; }));
}

namespace {

// The editor entered with the BitBig tool current, whose movable window is then shown.
class CgeGuiBitBig : public CgeGui {
protected:
    std::vector<std::string> host_args() override { return {"tool=15"}; }
};

}  // namespace

TEST_F(CgeGuiBitBig, MovableWindowDragsByItsOutline)
{
    // Fitted to the 2-bit banks of the start-up: four rows.
    const Place frame_place{913, 137, 6 * W + 52 + 8, 4 * H + 16 + 40, 2};
    Found frame;
    ASSERT_TRUE(kivtest::eventually([&] { return (frame = find(main_, frame_place)).viewable; }))
        << host_->err();
    Found bar = find(frame.w, {0, 0, 6 * W + 52, 24, 4});
    ASSERT_TRUE(bar.viewable);
    EXPECT_TRUE(find(frame.w, {0, 32, 6 * W + 52, 4 * H + 16, 4}).viewable);
    // The tool's option window is shown with it, the other tools' are not.
    EXPECT_TRUE(kivtest::eventually([&] { return find(main_, {1070, 137, 64, 32, 1}).viewable; }));
    EXPECT_FALSE(find(main_, {949, 137, 9 * W, H + 5, 2}).viewable);

    auto position = [&] {
        XWindowAttributes a;
        XGetWindowAttributes(c_.dpy(), frame.w, &a);
        return std::pair<int, int>{a.x, a.y};
    };
    auto main_g = c_.geometry(main_);
    auto bar_g = c_.geometry(bar.w);
    // While the editor tracks a press on the bar it draws the frame's outline (XOR) on the main
    // window, along the frame's top edge among the rest.
    auto edge = [&] { return c_.cells(main_, frame_place.x + 10, frame_place.y - 2, 100, 2); };
    const std::vector<uint8_t> at_rest = edge();
    // Presses the bar at (x, y) until the editor tracks it (a press may be dropped behind other
    // events, so it comes only once the editor has handled the move and, before a press made
    // again, the release); the pointer moves only after that, as the drag reads the pointer.
    auto press_bar = [&](int x, int y) {
        c_.move(x, y);
        int presses = 0;
        auto press = [&] {
            if (presses++ > 0) c_.release(1);
            c_.sync();
            c_.settle(probe().window, probe().x, probe().y);
            c_.press(1);
            c_.sync();
        };
        return press_until(press, [&] { return edge() != at_rest; });
    };
    // A press and release without motion leaves it where it was.
    ASSERT_TRUE(press_bar(bar_g.x + 20, bar_g.y + 10));
    c_.release(1);
    c_.sync();
    ASSERT_TRUE(kivtest::eventually([&] { return edge() == at_rest; }));
    EXPECT_EQ(position(), (std::pair<int, int>{913, 137}));
    // Dragged far to the left it stops with half of it outside the main window.
    // Pressed 100 pixels into the bar, the frame's left edge follows 106 pixels left of the
    // pointer, which reaches the main window's left edge.
    ASSERT_TRUE(press_bar(bar_g.x + 100, bar_g.y + 10));
    c_.move(bar_g.x - 200, bar_g.y + 10);
    c_.move(main_g.x, bar_g.y + 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    c_.release(1);
    c_.sync();
    int w = frame_place.w + 2 * frame_place.border;
    ASSERT_TRUE(kivtest::eventually([&] { return position().first == -(w / 2); }))
        << position().first;
    EXPECT_EQ(position().second, 137 + 50);
}

namespace {

// The editor entered with the pencil and the automatic transmission on at a 300 ms delay.
class CgeGuiAutoTransmit : public CgeGui {
protected:
    std::vector<std::string> host_args() override { return {"delay=300", "tool=1"}; }
    bool reminder_first() override { return true; }

    // The steady-clock times of the host's character sends.
    std::vector<long long> cgx_sends()
    {
        std::vector<long long> at;
        std::string out = host_->out();
        for (size_t p = out.find("send cgx "); p != std::string::npos;
             p = out.find("send cgx ", p + 1)) {
            size_t sp = out.find(' ', p + 9);
            at.push_back(std::stoll(out.substr(sp + 1)));
        }
        return at;
    }
    static long long now_ms()
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

}  // namespace

TEST_F(CgeGuiAutoTransmit, SentOnceAboutTheDelayAfterTheLastPress)
{
    Window canvas = find(main_, {34, 173, 1023, 767, 2}).w;
    auto g = c_.geometry(canvas);
    // Pencil dots every 150 ms for about 1.5 s: nothing goes out while they keep coming.
    long long last_press = 0;
    for (int i = 0; i < 10; ++i) {
        c_.move(g.x + 41 + 8 * i, g.y + 41);
        last_press = now_ms();
        c_.press(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        c_.release(1);
        c_.sync();
        std::this_thread::sleep_for(std::chrono::milliseconds(110));
        ASSERT_TRUE(cgx_sends().empty()) << host_->out();
    }
    // Then one send, about 300 ms after the last press, and no other.
    ASSERT_TRUE(kivtest::eventually([&] { return !cgx_sends().empty(); }, std::chrono::seconds(3)))
        << host_->out();
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    auto sends = cgx_sends();
    ASSERT_EQ(sends.size(), 1u) << host_->out();
    EXPECT_GE(sends[0] - last_press, 300);
    EXPECT_LE(sends[0] - last_press, 300 + 400);
}
