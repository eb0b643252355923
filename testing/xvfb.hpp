// A private Xvfb for one test (by default screen 0 8-bit PseudoColor, screen 1 24-bit
// TrueColor), and the client-side tools the GUI tests use on it: find windows, press and move
// through XTEST, read back.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Xlib's own names, declared as Xlib declares them, so that tests may include this header before
// GoogleTest without Xlib's macros (None, Bool, Status) reaching GoogleTest's headers.
typedef struct _XDisplay Display;
typedef unsigned long XID;
typedef XID Window;

namespace kivtest {

class Xvfb {
public:
    // Starts the server and waits until it accepts connections; throws on failure. At most
    // KIV_TEST_X_SLOTS test processes (default: a quarter of the cores, at least 2) of one build
    // directory run servers at once, each keeping its slot from its first server to its end, so
    // that GUI tests under a parallel CTest keep the timing of a working desk. `screens` are the
    // servers' screens, "WIDTHxHEIGHTxDEPTH" each.
    explicit Xvfb(const std::vector<std::string>& screens = {"1280x1024x8", "1280x1024x24"});
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    const std::string& display_name() const { return name_; }  // ":N"
    pid_t pid() const { return pid_; }
    void kill_server();  // for the tests of the X I/O error path

private:
    pid_t pid_ = -1;
    std::string name_;
};

// A test client's own connection to the server, with the XTEST and read-back helpers.
class XClient {
public:
    explicit XClient(const std::string& display);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;
    Display* dpy() const { return dpy_; }

    // The first window (searched from the root, depth first) whose WM_NAME (as a plain string) or
    // _NET_WM_NAME (UTF-8) is `name`.
    std::optional<Window> find_window(const std::string& name);
    // The window's _NET_WM_NAME, empty when it has none.
    std::string utf8_name(Window w);
    std::optional<Window> wait_window(const std::string& name,
                                      std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Waits until `w` is viewable (or no longer viewable when `viewable` is false).
    bool wait_viewable(Window w, bool viewable = true,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Position relative to the root, size and border of a window.
    struct Geometry {
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0;
    };
    Geometry geometry(Window w);
    // The deepest viewable window under a root position (0 when none but the root).
    Window window_at(int x, int y);
    // The child of `parent` whose outer area holds the root position (x, y), mapped or not (the
    // top-most of them), 0 when none: the window a test means there before the program maps it.
    Window child_at(Window parent, int x, int y);
    // Waits until a press at the root position (x, y) reaches `w` in a program that is ready: the
    // deepest viewable window there is `w` or one inside it, and some client selects ButtonPress
    // on that window or on an ancestor. A parent mapped before its children is not taken for them.
    bool wait_clickable(Window w, int x, int y, std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Waits until `parent` has a child at (x, y) (child_at) and a press there reaches it; that
    // child, or 0 when either does not come in time.
    Window wait_child_clickable(Window parent, int x, int y,
                                std::chrono::milliseconds timeout = std::chrono::seconds(20));
    std::vector<Window> children(Window w);

    // Pointer and buttons through XTEST (real, not synthetic events); coordinates on the root.
    void move(int x, int y);
    void press(unsigned button);
    void release(unsigned button);
    void click(int x, int y, unsigned button = 1,
               std::chrono::milliseconds hold = std::chrono::milliseconds(60));
    void key(const std::string& keysym_name);
    void sync();

    // Waits until the program that draws `w` has handled every event sent to it before the call
    // and the repaints that those events asked for: twice over, the dot (x, y) of `w` is marked
    // in a cell the window does not show, `w` is sent an Expose, and the program's repaint of the
    // dot is awaited. The dot must be one that every repaint of `w` draws over. False when that
    // cannot be shown (the window is gone or covered there, or no repaint comes in time). A press
    // whose effect is still missing after a true result was dropped by the program.
    bool settle(Window w, int x, int y, std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // Window contents as colour-cell indices (8-bit windows), row by row.
    std::vector<uint8_t> cells(Window w, int x, int y, unsigned width, unsigned height);
    unsigned long pixel(Window w, int x, int y);
    // The true colour (8 bits per component) of a cell in the window's colormap.
    struct Rgb {
        uint8_t r = 0, g = 0, b = 0;
        bool operator==(const Rgb&) const = default;
    };
    Rgb colour_of(Window w, unsigned long cell);

private:
    Display* dpy_ = nullptr;
};

// Polls `pred` every few milliseconds until it holds or the time runs out.
template <class Pred>
bool eventually(Pred pred, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        struct timespec ts{0, 10 * 1000 * 1000};
        nanosleep(&ts, nullptr);
    }
    return true;
}

}  // namespace kivtest
