// The windows of a running img_kiv as a test sees them: where they stand, its colour cells,
// and its menus, mode selector and rubber-box presses driven through XTEST.
#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "imagetool/imgtool_state.hpp"
#include "testing/kiv_session.hpp"
#include "testing/xvfb.hpp"

#include <X11/Xlib.h>

namespace imgtest {

using namespace std::chrono_literals;
using kivtest::XClient;

namespace places {
// Places in the main window: the inside of each pixmap view (frame corner + border + 16, 33 +
// the view's border).
constexpr int kImageX = 5 + 18, kImageY = 30 + 35;
constexpr int kColourX = 5 + 18, kColourY = 600 + 35;
constexpr int kFixX = 380 + 18, kFixY = 600 + 35;
constexpr int kMessageX = 558 + 18, kMessageY = 340 + 35;
}  // namespace places

// The main window's title after the program's name.
constexpr char kTitle[] = " 3月. 22((水)), JST 1995 11:34:14";

struct ImgKivScreen {
    explicit ImgKivScreen(XClient& client) : c(client) {}
    XClient& c;
    Window main = 0;
    int mx = 0, my = 0;  // the main window's inside on the root

    // Waits for img_kiv's main window and for its last window, the fixed-colour window's view
    // (a press on the main window before that would find no window of the tool to go to).
    bool attach(std::chrono::milliseconds timeout = 20s) {
        using namespace places;
        const std::string title = "img_kiv " + std::string(kTitle);
        auto w = c.wait_window(title, timeout);
        if (!w) return false;
        main = *w;
        if (!c.wait_viewable(main)) return false;
        const auto g = c.geometry(main);
        mx = g.x, my = g.y;
        return kivtest::eventually([&] {
            const Window v = c.window_at(mx + kFixX + 40, my + kFixY + 60);
            return v && v != main && c.geometry(v).width == 336;
        }, timeout);
    }
    void press_exit() { c.click(mx + 1070 + 35, my + 15); }
    XClient::Rgb cell(unsigned long n) { return c.colour_of(main, n); }
    // The cell shown at (x, y) of the main window.
    unsigned long at(int x, int y) { return c.pixel(main, x, y); }
    void click(int x, int y, std::chrono::milliseconds hold = 60ms) { c.click(mx + x, my + y, 1, hold); }

    // The viewable child of the main window at outer x `x` with `parts` children; 0 when none
    // shows in time.
    Window child_with(int x, size_t parts, std::chrono::milliseconds timeout = 10s) {
        Window found = 0;
        kivtest::eventually(
            [&] {
                for (Window w : c.children(main)) {
                    const auto g = c.geometry(w);
                    if (g.x - static_cast<int>(g.border) - mx != x || c.children(w).size() != parts) continue;
                    XWindowAttributes a;
                    if (!XGetWindowAttributes(c.dpy(), w, &a) || a.map_state != IsViewable) continue;
                    found = w;
                    return true;
                }
                return false;
            },
            timeout);
        return found;
    }
    static void centre(XClient& c, Window w, int* x, int* y) {
        const auto g = c.geometry(w);
        *x = g.x + static_cast<int>(g.width) / 2;
        *y = g.y + static_cast<int>(g.height) / 2;
    }
    // Presses menu-bar item `bar`, moves to item `item` of its pull-down of `count` items and
    // releases there, noting when in `released`; with `until_done`, waits for the command's end
    // (its pull-down gone). False when the pull-down did not show (or did not go).
    bool choose(int bar, int item, size_t count, std::chrono::steady_clock::time_point* released = nullptr,
                bool until_done = true) {
        const Window menu_bar = child_with(0, 7);
        if (!menu_bar) return false;
        const Window bar_item = c.children(menu_bar).at(static_cast<size_t>(bar));
        // The pull-down of a command still running stays until it ends: gone first, so that
        // the one waited for below is this press's.
        const auto g = c.geometry(bar_item);
        const int pull_down_x = g.x - static_cast<int>(g.border) - mx - 3;
        if (!kivtest::eventually([&] { return child_with(pull_down_x, count, 0ms) == 0; }, 20s)) return false;
        int x, y;
        centre(c, bar_item, &x, &y);
        c.move(x, y);
        std::this_thread::sleep_for(30ms);
        c.press(1);
        // The pull-down stands below its bar item: the item's corner, less the bar's border and margin.
        const Window pull_down = child_with(pull_down_x, count);
        if (!pull_down) {
            c.release(1);
            return false;
        }
        centre(c, c.children(pull_down).at(static_cast<size_t>(item)), &x, &y);
        c.move(x, y);
        std::this_thread::sleep_for(50ms);
        c.release(1);
        if (released) *released = std::chrono::steady_clock::now();
        if (!until_done) return true;
        // The pointer leaves the place the pull-down covered: under it lie the colour windows,
        // and the fixed-colour window shows its own colours while the pointer is in it.
        const bool gone = kivtest::eventually([&] { return child_with(pull_down_x, count, 0ms) == 0; }, 20s);
        c.move(mx + 900, my + 300);
        return gone;
    }
    // Mode 0 GET, 1 PUT, 2 fix, 3 key: pressed until its item shows inverted.
    bool mode(int m) {
        const Window selector = child_with(1091, 4);
        if (!selector) return false;
        const Window item = c.children(selector).at(static_cast<size_t>(m));
        int x, y;
        centre(c, item, &x, &y);
        // Every repaint of the item clears and prints it whole: it shows when the tool is done.
        return kivtest::click_until(c, x, y, [&] { return c.pixel(item, 1, 1) == 1; }, {item, 1, 1});
    }
    // A press that drags a rectangle (PUT, fix, removal): held until the rubber box shows at
    // its corner (x0, y0), so that the pointer stands still until the tool has taken it.
    bool press_box(int x, int y, int x0, int y0) {
        const unsigned long before = at(x0, y0);
        c.move(mx + x, my + y);
        std::this_thread::sleep_for(30ms);
        c.press(1);
        const bool shown = kivtest::eventually([&] { return at(x0, y0) != before; });
        c.release(1);
        return shown && kivtest::eventually([&] { return at(x0, y0) == before; });
    }
    // Whether line n of the message window holds any text.
    bool ink_on_line(int n) {
        const std::vector<uint8_t> band = c.cells(main, places::kMessageX + 10, places::kMessageY + 20 * n + 4, 480, 18);
        for (uint8_t b : band)
            if (b == 1) return true;
        return false;
    }
};

}  // namespace imgtest
