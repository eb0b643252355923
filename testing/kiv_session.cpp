// Finding the editor's dialogs and answering END in the tests that drive the whole editor.
#include "testing/kiv_session.hpp"

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace kivtest {

Process::Options editor_options(const TempDir& home, const std::string& display)
{
    Process::Options o;
    o.env["HOME"] = home.path();
    o.env["DISPLAY"] = display;
    o.env["ASAN_OPTIONS"] = "detect_leaks=0";
    o.env["KIV_TABLET"] = home.file("no-tablet");
    return o;
}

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

Probe editor_probe(XClient& c, Window main) {
    auto child = [&](Window parent, int x, int y, unsigned w, unsigned h) -> Window {
        for (Window k : c.children(parent)) {
            XWindowAttributes a;
            if (XGetWindowAttributes(c.dpy(), k, &a) && a.map_state == IsViewable &&
                (x < 0 || a.x == x) && a.y == y && static_cast<unsigned>(a.width) == w &&
                static_cast<unsigned>(a.height) == h)
                return k;
        }
        return 0;
    };
    auto find = [&]() -> Probe {
        if (Window stage = child(main, 111, 1, 240, 130))
            if (Window table = child(stage, 60, 40, 159, 59)) return {table, 1 + 20 * 7 + 2, 1 + 2};
        // The current mode's button shows its icon inverted: cleared and filled through plane 1.
        if (Window menu = child(main, -1, 1, 86, 130))
            for (Window b : c.children(menu))
                if (c.pixel(b, 4, 4) == 255) return {b, 4, 4};
        return {};
    };
    // A mode still building its windows shows neither yet; without a probe a press lost meanwhile
    // could never be shown missing.
    Probe p;
    eventually([&] { return (p = find()).window != 0; }, std::chrono::seconds(20));
    return p;
}

namespace {
enum class Effect { kShown, kMissing, kUnknown };

Effect effect_of_press(XClient& c, const std::function<bool()>& done, const Probe& probe) {
    if (eventually(done, std::chrono::milliseconds(1000))) return Effect::kShown;
    if (!c.settle(probe.window, probe.x, probe.y))
        return eventually(done, std::chrono::seconds(20)) ? Effect::kShown : Effect::kUnknown;
    return done() ? Effect::kShown : Effect::kMissing;
}
}  // namespace

bool took_effect(XClient& c, const std::function<bool()>& done, const Probe& probe) {
    return effect_of_press(c, done, probe) == Effect::kShown;
}

bool press_until(XClient& c, const std::function<void()>& press, const std::function<bool()>& done,
                 const Probe& probe) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        press();
        Effect e = effect_of_press(c, done, probe);
        if (e != Effect::kMissing) return e == Effect::kShown;
    }
    return false;
}

bool click_until(XClient& c, int x, int y, const std::function<bool()>& done, const Probe& probe,
                 unsigned button) {
    return press_until(c, [&] { c.click(x, y, button); }, done, probe);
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
    // events queued before it: END is pressed again while its dialog is demonstrably missing.
    int presses = 0;  // the caller made the first
    auto pressed_again = [&] {
        if (presses++ > 0) c.click(kEndX, kEndY);
    };
    auto open = [&] { return dialog_at(c, main, 315, 246, 9, std::chrono::milliseconds(10)) != 0; };
    Window end = press_until(c, pressed_again, open, editor_probe(c, main))
                     ? dialog_at(c, main, 315, 246, 9)
                     : 0;
    if (!end) return false;
    // The dialog's windows in the order they were made: texts, the two boxes, YES, NO.
    Window yes = c.children(end)[7];
    if (!c.wait_viewable(yes)) return false;
    click_middle(c, yes);
    return true;
}

}  // namespace kivtest
