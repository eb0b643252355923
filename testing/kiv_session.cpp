// Finding the editor's dialogs and answering END in the tests that drive the whole editor.
#include "testing/kiv_session.hpp"

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace kivtest {

namespace {
// The END button of the sub menu on the screen.
constexpr int kEndX = 1250 - 9 * 12 + 42 + 22;
constexpr int kEndY = 142 + 64 + 17;
}  // namespace

Window dialog_at(XClient& c, Window main, int x, int y, int parts,
                 std::chrono::milliseconds timeout) {
    Window found = 0;
    eventually(
        [&] {
            XClient::Geometry mg = c.geometry(main);
            for (Window w : c.children(main)) {
                XClient::Geometry g = c.geometry(w);
                int b = static_cast<int>(g.border);
                if (g.x - b - mg.x != x || g.y - b - mg.y != y) continue;
                if (parts >= 0 && static_cast<int>(c.children(w).size()) != parts) continue;
                if (!c.wait_viewable(w, true, std::chrono::milliseconds(10))) continue;
                found = w;
                return true;
            }
            return false;
        },
        timeout);
    return found;
}

bool click_until(XClient& c, int x, int y, const std::function<bool()>& done) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        c.click(x, y);
        if (eventually(done, std::chrono::milliseconds(1000))) return true;
    }
    return false;
}

void click_middle(XClient& c, Window w, unsigned button) {
    XClient::Geometry g = c.geometry(w);
    c.click(g.x + static_cast<int>(g.width) / 2, g.y + static_cast<int>(g.height) / 2, button);
}

bool expose_by_cover(XClient& c, int x, int y, unsigned width, unsigned height) {
    XSetWindowAttributes at{};
    at.override_redirect = True;
    at.background_pixel = 1;
    Window cover = XCreateWindow(c.dpy(), DefaultRootWindow(c.dpy()), x, y, width, height, 0, CopyFromParent,
                                 InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &at);
    XMapRaised(c.dpy(), cover);
    const bool shown = c.wait_viewable(cover);
    XDestroyWindow(c.dpy(), cover);
    c.sync();
    return shown;
}

std::vector<Window> changed_by_exposure(XClient& c, Window main, const std::vector<Window>& windows,
                                        std::chrono::milliseconds settle) {
    auto contents = [&](Window w) {
        XClient::Geometry g = c.geometry(w);
        return c.cells(w, 0, 0, g.width, g.height);
    };
    std::vector<std::vector<uint8_t>> before;
    for (Window w : windows) before.push_back(contents(w));
    XClient::Geometry g = c.geometry(main);
    if (!expose_by_cover(c, g.x, g.y, g.width, g.height)) return windows;
    std::vector<Window> changed;
    eventually(
        [&] {
            changed.clear();
            for (size_t i = 0; i < windows.size(); ++i)
                if (contents(windows[i]) != before[i]) changed.push_back(windows[i]);
            return changed.empty();
        },
        settle);
    return changed;
}

bool confirm_end(XClient& c, Window main) {
    // A press that comes while the mode is still building its windows may be dropped with the
    // events queued before it: END is pressed again until its dialog shows.
    Window end = 0;
    for (int attempt = 0; attempt < 10 && !end; ++attempt) {
        end = dialog_at(c, main, 315, 246, 9, std::chrono::milliseconds(1000));
        if (!end) c.click(kEndX, kEndY);
    }
    if (!end) return false;
    // The dialog's windows in the order they were made: texts, the two boxes, YES, NO.
    Window yes = c.children(end)[7];
    if (!c.wait_viewable(yes)) return false;
    click_middle(c, yes);
    return true;
}

}  // namespace kivtest
