// The colour windows in a running editor on a private 8-bit Xvfb: the mixing colour set with
// the gauges and put into a cell of the colour grid reaches the colour cell at once and the
// colour pool when the mode is left, and the undo button takes it back and redoes it; in an
// 8-bit bank with the direct-colour flag a get reads the direct table while the editing modes
// leave every colour table alone.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "editor/cge/tests/cge_session.hpp"

namespace {

using namespace std::chrono_literals;
using cgetest::kTitle;
using Rgb = kivtest::XClient::Rgb;

constexpr int W = 12, H = 24;  // font0, "12x24"
constexpr unsigned long kMixCell = 253;

struct Place {
    int x, y, w, h, border;
};

class ColourGui : public ::testing::Test {
protected:
    void start()
    {
        host_ =
            cgetest::start_host(home_, x_.display_name(), {"colours=" + home_.file("colours.bin")});
        auto w = c_.wait_window(kTitle);
        ASSERT_TRUE(w) << host_->err();
        main_ = *w;
        ASSERT_TRUE(c_.wait_viewable(main_));
        ASSERT_TRUE(cgetest::wait_entry_done(c_, main_));
    }

    // A descendant of `top` at place p in its parent.
    Window find(Window top, Place p)
    {
        for (Window w : c_.children(top)) {
            Window root;
            int x, y;
            unsigned width, height, border, depth;
            if (XGetGeometry(c_.dpy(), w, &root, &x, &y, &width, &height, &border, &depth) &&
                x == p.x && y == p.y && int(width) == p.w && int(height) == p.h &&
                int(border) == p.border)
                return w;
            if (Window d = find(w, p)) return d;
        }
        return 0;
    }
    Window parent(Window w)
    {
        Window root = 0, up = 0, *kids = nullptr;
        unsigned n = 0;
        if (!XQueryTree(c_.dpy(), w, &root, &up, &kids, &n)) return 0;
        if (kids) XFree(kids);
        return up;
    }
    // x in the main window of a movable window's frame, `depth` levels above a window.
    int frame_x(Window w, int depth)
    {
        Window frame = w;
        for (int i = 0; i < depth; ++i) frame = parent(frame);
        XWindowAttributes a;
        return frame && XGetWindowAttributes(c_.dpy(), frame, &a) ? a.x : -1;
    }
    bool viewable(Window w)
    {
        XWindowAttributes a;
        return w && XGetWindowAttributes(c_.dpy(), w, &a) && a.map_state == IsViewable;
    }
    // What the editor's handling of a press is awaited on before the press is made again: the
    // middle of the colour window's first box while that window, which covers the palette table,
    // is shown.
    kivtest::Probe probe()
    {
        for (int m = 0; m < 3; ++m)
            if (Window g = grid(m); viewable(g)) return {g, 12, 12};
        return kivtest::editor_probe(c_, main_);
    }
    // Makes `act` until `done` holds; again only while its effect is demonstrably missing.
    bool press_until(const std::function<void()>& act, const std::function<bool()>& done)
    {
        return kivtest::press_until(c_, act, done, probe());
    }
    // Clicks (x, y) of window w with button b until `done` holds.
    bool click_until(Window w, int x, int y, const std::function<bool()>& done, unsigned b = 1)
    {
        auto g = c_.geometry(w);
        return kivtest::click_until(c_, g.x + x, g.y + y, done, probe(), b);
    }
    Window grid(int bitmode)
    {
        static const Place places[3] = {
            {34, 56, 96, 192, 2}, {34, 56, 384, 192, 2}, {34, 56, 384, 384, 2}};
        return find(main_, places[bitmode]);
    }
    // Shows the large colour window with its colour-window switch.
    Window open_colour_window(int bitmode)
    {
        Window sw = find(main_, {2 * W + 10, 3 * H, 5 * W + 10, 2 * H, 2});
        EXPECT_NE(sw, 0u);
        Window g = 0;
        EXPECT_TRUE(click_until(sw, 10, 10, [&] { return viewable(g = grid(bitmode)); }));
        return g;
    }
    Rgb cell(unsigned long n) { return c_.colour_of(main_, n); }
    // A drag with button 1 in window w from (x0, y0) to (x1, y1), through their middle.
    void drag(Window w, int x0, int y0, int x1, int y1)
    {
        auto o = c_.geometry(w);
        c_.move(o.x + x0, o.y + y0);
        c_.sync();
        // The editor drops a press queued behind another event: the press comes once the editor
        // has handled the move.
        c_.settle(probe().window, probe().x, probe().y);
        c_.press(1);
        c_.sync();
        std::this_thread::sleep_for(100ms);
        for (auto [x, y] : {std::pair{(x0 + x1) / 2, (y0 + y1) / 2}, std::pair{x1, y1}}) {
            c_.move(o.x + x, o.y + y);
            c_.sync();
            std::this_thread::sleep_for(40ms);
        }
        c_.release(1);
        c_.sync();
    }
    static Rgb rgb5(int r, int g, int b)
    {
        return Rgb{uint8_t(r << 3), uint8_t(g << 3), uint8_t(b << 3)};
    }
    Window undo_button()
    {
        Window tools = find(main_, {1139, 300, 86, 506, 0});
        return tools ? find(tools, {0, 462, 40, 40, 2}) : 0;
    }
    // Leaves the mode for the screen editor; the host then writes the colour pool.
    std::string colours_after_leaving()
    {
        Window menu = 0;
        for (Window w : c_.children(main_)) {
            auto g = c_.geometry(w);
            XWindowAttributes a;
            XGetWindowAttributes(c_.dpy(), w, &a);
            if (g.width == 86 && g.height == 130 && a.y == 1) menu = w;
        }
        EXPECT_NE(menu, 0u);
        Window scr = find(menu, {42, 0, 40, 30, 2});
        auto g = c_.geometry(scr);
        EXPECT_TRUE(kivtest::click_until(c_, g.x + 20, g.y + 15, [&] {
            return kivtest::file_exists(home_.file("colours.bin"));
        }, probe())) << host_->out();
        return kivtest::read_file(home_.file("colours.bin"));
    }

    kivtest::Xvfb x_;
    kivtest::XClient c_{x_.display_name()};
    kivtest::TempDir home_;
    std::unique_ptr<kivtest::Process> host_;
    Window main_ = 0;
};

TEST_F(ColourGui, GaugesAndPutReachTheColourCellUndoAndThePool)
{
    start();
    Window g = open_colour_window(0);
    ASSERT_NE(g, 0u);
    // The gauges of the mixing area: red at x = 100 gives 13, green at 0 gives 0, blue at the
    // right end 31; the mixing colour's cell follows each press.
    const int gauge_x = 8 * W + 131, gauge_y[3] = {30, H + 37, 2 * H + 44};
    Window gauges[3];
    for (int k = 0; k < 3; ++k) {
        gauges[k] = find(main_, {gauge_x, gauge_y[k], 249, H, 2});
        ASSERT_NE(gauges[k], 0u) << k;
    }
    ASSERT_TRUE(click_until(gauges[0], 100, 5, [&] { return cell(kMixCell).r == 13 << 3; }));
    ASSERT_TRUE(click_until(gauges[1], 0, 5, [&] { return cell(kMixCell).g == 0; }));
    ASSERT_TRUE(click_until(gauges[2], 248, 5, [&] { return cell(kMixCell).b == 31 << 3; }));
    EXPECT_EQ(cell(kMixCell), rgb5(13, 0, 31));

    // After a gauge press the grid puts: cell (2, 3) of the 2-bit grid is colour 14.
    const Rgb before = cell(14), neighbour = cell(13), mixed = rgb5(13, 0, 31);
    ASSERT_NE(before, mixed);
    ASSERT_TRUE(click_until(g, 2 * 24 + 12, 3 * 24 + 12, [&] { return cell(14) == mixed; }));
    EXPECT_EQ(cell(13), neighbour);
    Window undo = undo_button();
    ASSERT_NE(undo, 0u);
    ASSERT_TRUE(click_until(undo, 20, 20, [&] { return cell(14) == before; }));
    ASSERT_TRUE(click_until(undo, 20, 20, [&] { return cell(14) == mixed; }));

    // The pool holds the put colour in exactly one entry, entry 14 of the bank's quarter.
    std::string pool = colours_after_leaving();
    ASSERT_EQ(pool.size(), 4u * 256 * 5);
    int found = 0;
    for (int i = 0; i < 4 * 256; ++i) {
        const unsigned char* e = reinterpret_cast<const unsigned char*>(pool.data()) + 5 * i;
        if (e[0] == 13 && e[1] == 0 && e[2] == 31) {
            ++found;
            EXPECT_EQ(i & 31, 14);
            EXPECT_EQ(e[3] | e[4] << 8, 13 | 31 << 10);
        }
    }
    EXPECT_EQ(found, 1);
}

TEST_F(ColourGui, DirectColourGetReadsTheDirectTableAndEditsChangeNoTable)
{
    start();
    // Bit mode down from 2-bit gives 8-bit; the colour bank's button 3 sets the direct flag.
    Window bits = find(main_, {2 * W + 10, 0, 5 * W + 10, 2 * H, 2});
    ASSERT_NE(bits, 0u);
    Window g = open_colour_window(0);
    ASSERT_NE(g, 0u);
    Window swatch = find(main_, {2 * W + 10, 30, 100, 80, 2});
    ASSERT_TRUE(viewable(swatch));
    ASSERT_TRUE(click_until(
        bits, 10, 10, [&] { return viewable(grid(2)); }, 3));
    g = grid(2);
    Window bank = find(main_, {2 * W + 10, 6 * H - 3, 14 * W + 10, H, 0});
    ASSERT_NE(bank, 0u);
    ASSERT_TRUE(click_until(
        bank, 10, 10, [&] { return !viewable(swatch); }, 3));
    // A get on cell (5, 2), colour 0x25, of direct table 0: red 5 x 4, green 4 x 4, blue 0.
    ASSERT_TRUE(click_until(g, 5 * 24 + 12, 2 * 24 + 12,
                            [&] { return cell(kMixCell) == rgb5(20, 16, 0); }));
    // The first mode button turns to put; a put press then changes nothing and the editor
    // keeps running.
    Window menu01 = find(main_, {450, 30, 31, 23, 2});
    ASSERT_NE(menu01, 0u);
    const std::vector<uint8_t> face = c_.cells(menu01, 0, 0, 31, 23);
    ASSERT_TRUE(
        click_until(menu01, 15, 11, [&] { return c_.cells(menu01, 0, 0, 31, 23) != face; }));
    const Rgb shown = cell(0x31);
    c_.click(c_.geometry(g).x + 24 + 12, c_.geometry(g).y + 3 * 24 + 12, 1);
    c_.sync();
    ASSERT_TRUE(c_.settle(probe().window, probe().x, probe().y));
    EXPECT_EQ(cell(0x31), shown);
    EXPECT_EQ(colours_after_leaving().size(), 4u * 256 * 5) << host_->err();
    EXPECT_TRUE(host_->running()) << host_->err();
}

TEST_F(ColourGui, TonePreviewEndsUnlessDecidedAndTheDecisionIsUndone)
{
    start();
    Window g = open_colour_window(0);
    ASSERT_NE(g, 0u);
    Window tone = find(main_, {450, 60, 31, 23, 2}), get = find(main_, {450, 30, 31, 23, 2});
    Window decide = find(main_, {361, 3 * H - 56, 32, 80, 2});
    Window bright = find(main_, {8 * W + 6, H + 10, 5 * W, 50, 2});
    Window red = find(main_, {8 * W + 205, 1, 5 * W, H + 4, 0});
    ASSERT_TRUE(tone && get && decide && bright && red);
    ASSERT_TRUE(click_until(tone, 15, 11, [&] { return viewable(decide); }));
    // Cell (1, 1) is colour 5; red steps toward the side it can move to.
    const Rgb original = cell(5), neighbour = cell(6);
    const int v = original.r >> 3;
    const unsigned red_button = v < 16 ? 1 : 2;
    const int toned = v < 16 ? v + 2 : v - 2;
    // The selected area shows its frame in the grid.
    const auto grid_cells = [&] { return c_.cells(g, 0, 0, 96, 192); };
    const std::vector<uint8_t> unframed = grid_cells();
    ASSERT_TRUE(click_until(g, 24 + 12, 24 + 12, [&] { return grid_cells() != unframed; }));
    // The red step shows on its button; then each step of brightness moves the area's red.
    const std::vector<uint8_t> red_face = c_.cells(red, 0, 0, 5 * W, H + 4);
    ASSERT_TRUE(click_until(
        red, 30, 14, [&] { return c_.cells(red, 0, 0, 5 * W, H + 4) != red_face; }, red_button));
    ASSERT_TRUE(click_until(bright, 30, 25, [&] { return (cell(5).r >> 3) == toned; }));
    ASSERT_EQ(cell(5).r >> 3, toned);
    EXPECT_EQ(cell(5).g, original.g);
    EXPECT_EQ(cell(6), neighbour);
    // Leaving tone mode without deciding shows the table as it was.
    ASSERT_TRUE(click_until(get, 15, 11, [&] { return cell(5) == original; }));
    ASSERT_TRUE(click_until(tone, 15, 11, [&] { return viewable(decide); }));
    ASSERT_TRUE(click_until(g, 24 + 12, 24 + 12, [&] { return (cell(5).r >> 3) == toned; }));
    // The decision writes the table: the colour stays after tone mode is left; undo takes it back.
    // Deciding clears the area, whose frame then leaves the grid.
    const std::vector<uint8_t> framed = grid_cells();
    ASSERT_TRUE(click_until(decide, 16, 40, [&] { return grid_cells() != framed; }));
    ASSERT_TRUE(click_until(get, 15, 11, [&] { return !viewable(decide); }));
    EXPECT_EQ(cell(5).r >> 3, toned);
    ASSERT_TRUE(click_until(undo_button(), 20, 20, [&] { return cell(5) == original; }));
}

TEST_F(ColourGui, AGradationRangeIsPastedAsABlock)
{
    start();
    Window g = open_colour_window(0);
    ASSERT_NE(g, 0u);
    Window bar = find(main_, {38, 40, 321, 22, 1});
    ASSERT_TRUE(viewable(bar));
    // Boxes 0 to 3 of the default white-to-black ramp: 31, 29, 27, 25.
    auto range = [&] {
        auto b = c_.geometry(bar);
        c_.move(b.x + 10, b.y + 10);
        c_.sync();
        c_.press(1);
        c_.sync();
        std::this_thread::sleep_for(100ms);
        for (int x : {30, 50, 70}) {
            c_.move(b.x + x, b.y + 10);
            c_.sync();
            std::this_thread::sleep_for(40ms);
        }
        c_.release(1);
        c_.sync();
    };
    ASSERT_TRUE(press_until(range, [&] { return cell(kMixCell) == rgb5(25, 25, 25); }));
    // The block is held: button 1 on cell (0, 2) pastes it along the row.
    const int want[4] = {31, 29, 27, 25};
    ASSERT_TRUE(click_until(g, 12, 2 * 24 + 12, [&] {
        for (int k = 0; k < 4; ++k)
            if (cell(8 + k) != rgb5(want[k], want[k], want[k])) return false;
        return true;
    }));
}

TEST_F(ColourGui, AFlipDraggedOverTwoRowsSwapsTheirColours)
{
    start();
    Window g = open_colour_window(0);
    ASSERT_NE(g, 0u);
    Window flip = find(main_, {450, 90, 31, 23, 2});
    Window red = find(main_, {8 * W + 131, 30, 249, H, 2});
    ASSERT_TRUE(flip && red);
    // The start-up bank is black: a gauge press (which turns the mode to put) and a put make
    // colour 1 the white mixing colour.
    ASSERT_TRUE(click_until(red, 248, 5, [&] { return cell(kMixCell) == rgb5(31, 31, 31); }));
    ASSERT_TRUE(click_until(g, 36, 12, [&] { return cell(1) == rgb5(31, 31, 31); }));
    const std::vector<uint8_t> face = c_.cells(flip, 0, 0, 31, 23);
    ASSERT_TRUE(click_until(flip, 15, 11, [&] { return c_.cells(flip, 0, 0, 31, 23) != face; }));
    // A vertical flip of colours 1 and 5 (cells (1, 0) and (1, 1)) exchanges them; a drag
    // released off the grid changes nothing.
    const Rgb top = cell(1), below = cell(5);
    ASSERT_NE(top, below);
    drag(g, 36, 12, 36, 300);
    ASSERT_TRUE(c_.settle(probe().window, probe().x, probe().y));
    EXPECT_EQ(cell(1), top);
    EXPECT_TRUE(press_until([&] { drag(g, 36, 12, 36, 36); }, [&] { return cell(1) != top; }));
    EXPECT_EQ(cell(1), below);
    EXPECT_EQ(cell(5), top);
}

TEST_F(ColourGui, SmallWindowPicksIntoASlotAndTheArrowsMoveBothWindows)
{
    start();
    Window bits = find(main_, {2 * W + 10, 0, 5 * W + 10, 2 * H, 2});
    ASSERT_NE(bits, 0u);
    Window large = open_colour_window(0);
    ASSERT_NE(large, 0u);
    ASSERT_TRUE(click_until(
        bits, 10, 10, [&] { return viewable(grid(2)); }, 3));
    large = grid(2);
    // ZOOM shows the small window in place of the large one.
    Window zoom = find(main_, {208, 2, 40, 20, 2});
    ASSERT_NE(zoom, 0u);
    Window small = 0;
    ASSERT_TRUE(click_until(zoom, 20, 10, [&] {
        return viewable(small = find(main_, {20, 42, 255, 255, 2})) && !viewable(large);
    }));
    // With the palette input switch on, button 2 on column 3, row 5 makes button 2's colour
    // 0x53, shown as the background of its swatch.
    Window input = find(main_, {33, 40, 2 * W, 20, 1});
    Window swatch = find(main_, {3 * W + 2, 0, 3 * W, 60, 2});
    ASSERT_TRUE(input && swatch);
    const std::vector<uint8_t> off = c_.cells(input, 0, 0, 2 * W, 20);
    ASSERT_TRUE(
        click_until(input, 12, 10, [&] { return c_.cells(input, 0, 0, 2 * W, 20) != off; }));
    const unsigned long first = c_.pixel(find(main_, {0, 26, 3 * W, 60, 2}), 1, 1);
    ASSERT_TRUE(click_until(
        small, 3 * 16 + 8, 5 * 16 + 8, [&] { return c_.pixel(swatch, 1, 1) == 0x53; }, 2));
    EXPECT_EQ(c_.pixel(find(main_, {0, 26, 3 * W, 60, 2}), 1, 1), first);
    // The right arrow of the small window moves it, and the large one with it, to x = 548.
    Window small_frame = parent(parent(small));
    Window right = 0;
    for (Window k : c_.children(small_frame)) {
        auto g = c_.geometry(k);
        XWindowAttributes a;
        XGetWindowAttributes(c_.dpy(), k, &a);
        if (g.width == 18 && g.height == 18 && a.x > 100) right = k;
    }
    ASSERT_NE(right, 0u);
    ASSERT_TRUE(click_until(right, 9, 9, [&] { return frame_x(small, 2) == 548; }));
    Window small_zoom = find(small_frame, {208, 2, 40, 20, 2});
    ASSERT_NE(small_zoom, 0u);
    ASSERT_TRUE(click_until(small_zoom, 20, 10, [&] { return viewable(large); }));
    EXPECT_EQ(frame_x(large, 3), 548);  // grid, its frame, the client
    EXPECT_FALSE(viewable(small));
}

TEST_F(ColourGui, LabelAndDigitPressesStepTheMixingColour)
{
    start();
    ASSERT_NE(open_colour_window(0), 0u);
    // The start-up mixing colour is white; the red label's last character cell clears red, and
    // button 1 on the colour word's units digit adds one: 0x7fe0 + 1 is red 1 again.
    Window red = find(main_, {4 * W + 122, 30, 4 * W, H, 0});
    Window units = find(main_, {62 + 3 * W, 3 * H + 47, W, H, 0});
    ASSERT_TRUE(red && units);
    ASSERT_TRUE(click_until(red, 4 * W - 3, 10, [&] { return cell(kMixCell) == rgb5(0, 31, 31); }));
    ASSERT_TRUE(click_until(units, 6, 10, [&] { return cell(kMixCell) == rgb5(1, 31, 31); }));
}

TEST_F(ColourGui, AMovedBlockIsTiledOverTheDraggedBox)
{
    start();
    Window g = open_colour_window(0);
    Window red = find(main_, {8 * W + 131, 30, 249, H, 2});
    Window menu01 = find(main_, {450, 30, 31, 23, 2});
    ASSERT_TRUE(g && red && menu01);
    // Colour 0 white beside a black colour 1.
    const Rgb white = rgb5(31, 31, 31), black = cell(1);
    ASSERT_NE(black, white);
    ASSERT_TRUE(click_until(red, 248, 5, [&] { return cell(kMixCell) == white; }));
    ASSERT_TRUE(click_until(g, 12, 12, [&] { return cell(0) == white; }));
    // Button 2 on the first mode button selects move; its icon changes from get's.
    const std::vector<uint8_t> get_face = c_.cells(menu01, 0, 0, 31, 23);
    ASSERT_TRUE(click_until(
        menu01, 15, 11, [&] { return c_.cells(menu01, 0, 0, 31, 23) != get_face; }, 2));
    // Select cells (0, 0) and (1, 0), then drag the paste over (0, 2) to (3, 2): the block is
    // tiled twice along the row.
    drag(g, 12, 12, 36, 12);
    ASSERT_TRUE(c_.settle(probe().window, probe().x, probe().y));
    auto tiled = [&] {
        return cell(8) == white && cell(9) == black && cell(10) == white && cell(11) == black;
    };
    EXPECT_TRUE(press_until([&] { drag(g, 12, 2 * 24 + 12, 3 * 24 + 12, 2 * 24 + 12); }, tiled));
    EXPECT_EQ(cell(12), black);  // the next row stays as it was
}

}  // namespace
