// Helpers of the character editor's GUI tests: the host program started on a private server,
// the connection reminder it shows first when the automatic transmission is on, and the end of
// the mode's entry. Include GoogleTest and Xlib before this header.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "testing/kiv_session.hpp"
#include "testing/process.hpp"
#include "testing/xvfb.hpp"

namespace cgetest {

inline const char* const kTitle = "KIV-TOOL Ver 1.50 95/02/17 : 11:25:21";

// The child of `parent` with exactly this position, size and border width (0 when none).
inline Window child_at(kivtest::XClient& c, Window parent, int x, int y, int w, int h, int border)
{
    for (Window child : c.children(parent)) {
        Window root;
        int cx, cy;
        unsigned width, height, bw, depth;
        XGetGeometry(c.dpy(), child, &root, &cx, &cy, &width, &height, &bw, &depth);
        if (cx == x && cy == y && int(width) == w && int(height) == h && int(bw) == border) return child;
    }
    return 0;
}

// The tests' host with the known pattern and the pool file in `home`, and `args` after them.
inline std::unique_ptr<kivtest::Process> start_host(const kivtest::TempDir& home,
                                                    const std::string& display,
                                                    const std::vector<std::string>& args)
{
    kivtest::Process::Options o;
    o.env["HOME"] = home.path();
    o.env["DISPLAY"] = display;
    o.env["ASAN_OPTIONS"] = "detect_leaks=0";
    std::vector<std::string> argv{kivtest::built_program("cge_host"), "pattern=3",
                                  "pool=" + home.file("pool.bin")};
    argv.insert(argv.end(), args.begin(), args.end());
    return std::make_unique<kivtest::Process>(argv, o);
}

// The connection reminder among the main window's children, once it is viewable; 0 otherwise.
inline Window wait_reminder(kivtest::XClient& c, Window main)
{
    Window reminder = 0;
    kivtest::eventually([&] {
        for (Window k : c.children(main)) {
            auto g = c.geometry(k);
            if (g.width == 630 && g.border == 4 && c.children(k).size() == 1) reminder = k;
        }
        return reminder != 0;
    });
    return reminder && c.wait_viewable(reminder) ? reminder : 0;
}

// Waits until the mode's entry, which drops the presses queued while it builds its windows, is
// over: the second of the two current-colour windows stacked at one place is hidden again.
inline bool wait_entry_done(kivtest::XClient& c, Window main)
{
    constexpr int W = 12;  // font0, "12x24"
    return kivtest::eventually(
        [&] {
            Window colours = 0;
            for (Window k : c.children(main)) {
                XWindowAttributes a;
                XGetWindowAttributes(c.dpy(), k, &a);
                if (a.x == 355 && a.y == 2 && a.width == 9 * W + 8 && a.height == 90) colours = k;
            }
            int at = 0, shown = 0;
            for (Window k : colours ? c.children(colours) : std::vector<Window>{}) {
                XWindowAttributes a;
                XGetWindowAttributes(c.dpy(), k, &a);
                if (a.x != 6 * W + 4 || a.y != 26 || a.width != 3 * W) continue;
                ++at;
                shown += a.map_state == IsViewable;
            }
            return at == 2 && shown == 1;
        },
        std::chrono::seconds(30));
}

}  // namespace cgetest
