// Private X servers for the GUI tests and the XTEST/read-back client.
#include "testing/xvfb.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace kivtest {

namespace {
void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Whether the pointer stands at (x, y) on the client's root.
bool pointer_at(Display* d, int x, int y) {
    Window root, child;
    int rx, ry, wx, wy;
    unsigned mask;
    return XQueryPointer(d, DefaultRootWindow(d), &root, &child, &rx, &ry, &wx, &wy, &mask) &&
           rx == x && ry == y;
}

// The program under test creates and destroys its windows while the test looks at them:
// a request on a window that has just gone is an expected race, not a reason to exit.
int tolerate_x_errors(Display*, XErrorEvent*) { return 0; }
}  // namespace

namespace {

int slots_wanted() {
    if (const char* v = std::getenv("KIV_TEST_X_SLOTS"))
        if (int n = std::atoi(v); n > 0) return n;
    long cores = sysconf(_SC_NPROCESSORS_ONLN);
    return static_cast<int>(std::clamp(cores / 4, 2L, 64L));
}

// The slot this process took, kept to its end (the lock goes with the process): a test that
// starts a second server, or its servers one after another, holds one slot, rather than queueing
// behind every other test again for each of them and spending its time limit waiting.
int kept_slot = -1;

void take_slot() {
    // Where CTest counts the slots (scripts/test.sh), a test that starts a server without holding
    // one of CTest's would take a slot outside its count: it is registered wrongly.
    if (std::getenv("KIV_TEST_CTEST_XSLOTS") && !std::getenv("CTEST_RESOURCE_GROUP_0_XSLOTS"))
        throw std::runtime_error(
            "this test starts an X server but CTest gave it no xslots resource: register its program "
            "with the label gui (kiv_register_tests in cmake/KivCommon.cmake)");
    if (kept_slot >= 0) return;
    // The pool belongs to this build: other checkouts on the machine have pools of their own.
    std::string dir = std::string(KIV_BINARY_DIR) + "/xvfb-slots";
    mkdir(dir.c_str(), 0755);
    const int n = slots_wanted();
    for (;;) {
        for (int i = 0; i < n; ++i) {
            std::string path = dir + "/slot-" + std::to_string(i);
            int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            if (fd < 0) continue;
            if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
                kept_slot = fd;
                return;
            }
            close(fd);
        }
        sleep_ms(20);
    }
}

}  // namespace

Xvfb::Xvfb(const std::vector<std::string>& screens) {
    // The argument vector is made before the fork: the child only calls async-signal-safe functions.
    std::vector<std::string> args{"Xvfb", "-displayfd", "3"};
    for (size_t i = 0; i < screens.size(); ++i) {
        args.insert(args.end(), {"-screen", std::to_string(i), screens[i]});
    }
    args.insert(args.end(), {"-nolisten", "tcp", "-noreset"});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    take_slot();
    int fds[2];
    if (pipe(fds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    // Keep both ends above descriptor 3, which the child hands to the server as -displayfd.
    for (int& fd : fds) {
        int high = fcntl(fd, F_DUPFD_CLOEXEC, 10);
        close(fd);
        fd = high;
    }
    std::string fontdir = std::string(KIV_SOURCE_DIR) + "/fonts";
    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        setpgid(0, 0);
        dup2(fds[1], 3);  // dup2 clears close-on-exec on the copy
        int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execvp("Xvfb", argv.data());
        _exit(127);
    }
    close(fds[1]);
    std::string num;
    struct pollfd p{fds[0], POLLIN, 0};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (poll(&p, 1, 100) > 0) {
            char c;
            ssize_t n = read(fds[0], &c, 1);
            if (n <= 0) break;
            if (c == '\n') break;
            num.push_back(c);
        }
    }
    close(fds[0]);
    if (num.empty()) {
        kill_server();
        throw std::runtime_error("Xvfb did not start");
    }
    name_ = ":" + num;
    // The project's own font aliases go on the path after the server's defaults.
    if (Display* d = XOpenDisplay(name_.c_str())) {
        int n = 0;
        char** path = XGetFontPath(d, &n);
        std::vector<char*> np(path, path + n);
        std::string dir = fontdir;
        np.push_back(dir.data());
        XSetFontPath(d, np.data(), static_cast<int>(np.size()));
        XFreeFontPath(path);
        XSync(d, False);
        XCloseDisplay(d);
    }
}

Xvfb::~Xvfb() {
    kill_server();
}

void Xvfb::kill_server() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int st;
        for (int i = 0; i < 200; ++i) {
            if (waitpid(pid_, &st, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            sleep_ms(10);
        }
        ::kill(pid_, SIGKILL);
        waitpid(pid_, &st, 0);
        pid_ = -1;
    }
}

XClient::XClient(const std::string& display) {
    dpy_ = XOpenDisplay(display.c_str());
    if (!dpy_) throw std::runtime_error("cannot open display " + display);
    XSetErrorHandler(tolerate_x_errors);
}

XClient::~XClient() {
    if (dpy_) XCloseDisplay(dpy_);
}

std::vector<Window> XClient::children(Window w) {
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    std::vector<Window> out;
    if (XQueryTree(dpy_, w, &root, &parent, &kids, &n)) {
        out.assign(kids, kids + n);
        if (kids) XFree(kids);
    }
    return out;
}

std::optional<Window> XClient::find_window(const std::string& name) {
    std::vector<Window> stack;
    for (int s = 0; s < ScreenCount(dpy_); ++s) stack.push_back(RootWindow(dpy_, s));
    while (!stack.empty()) {
        Window w = stack.back();
        stack.pop_back();
        char* wname = nullptr;
        bool match = false;
        if (XFetchName(dpy_, w, &wname) && wname) {
            match = name == wname;
            XFree(wname);
        }
        if (match || name == utf8_name(w)) return w;
        auto kids = children(w);
        stack.insert(stack.end(), kids.begin(), kids.end());
    }
    return std::nullopt;
}

std::string XClient::utf8_name(Window w) {
    Atom type = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    const Atom utf8 = XInternAtom(dpy_, "UTF8_STRING", False);
    if (XGetWindowProperty(dpy_, w, XInternAtom(dpy_, "_NET_WM_NAME", False), 0, 1024, False, utf8, &type, &format,
                           &n, &after, &data) == Success &&
        data && type == utf8 && format == 8)
        name.assign(reinterpret_cast<char*>(data), n);
    if (data) XFree(data);
    return name;
}

std::optional<Window> XClient::wait_window(const std::string& name, std::chrono::milliseconds timeout) {
    std::optional<Window> found;
    eventually([&] { return (found = find_window(name)).has_value(); }, timeout);
    return found;
}

bool XClient::wait_viewable(Window w, bool viewable, std::chrono::milliseconds timeout) {
    return eventually(
        [&] {
            XWindowAttributes a;
            if (!XGetWindowAttributes(dpy_, w, &a)) return !viewable;
            return (a.map_state == IsViewable) == viewable;
        },
        timeout);
}

XClient::Geometry XClient::geometry(Window w) {
    Geometry g{};
    Window root, child;
    int x, y;
    unsigned depth;
    if (!XGetGeometry(dpy_, w, &root, &x, &y, &g.width, &g.height, &g.border, &depth)) return Geometry{};
    XTranslateCoordinates(dpy_, w, root, 0, 0, &g.x, &g.y, &child);
    return g;
}

Window XClient::window_at(int x, int y) {
    Window root = DefaultRootWindow(dpy_);
    Window w = root, child = 0;
    int wx, wy;
    for (;;) {
        if (!XTranslateCoordinates(dpy_, root, w, x, y, &wx, &wy, &child) || child == 0) break;
        w = child;
    }
    return w == root ? 0 : w;
}

Window XClient::child_at(Window parent, int x, int y) {
    const std::vector<Window> kids = children(parent);  // bottom to top
    for (auto k = kids.rbegin(); k != kids.rend(); ++k) {
        const Geometry g = geometry(*k);
        if (g.width == 0) continue;  // gone meanwhile
        const int b = static_cast<int>(g.border);
        if (x >= g.x - b && x < g.x + static_cast<int>(g.width) + b && y >= g.y - b &&
            y < g.y + static_cast<int>(g.height) + b)
            return *k;
    }
    return 0;
}

bool XClient::wait_clickable(Window w, int x, int y, std::chrono::milliseconds timeout) {
    return eventually(
        [&] {
            const Window root = DefaultRootWindow(dpy_);
            bool inside = false, takes = false;
            for (Window v = window_at(x, y); v && v != root;) {
                XWindowAttributes a;
                if (!XGetWindowAttributes(dpy_, v, &a) || a.map_state != IsViewable) return false;
                inside = inside || v == w;
                takes = takes || (a.all_event_masks & ButtonPressMask) != 0;
                Window r, parent, *kids = nullptr;
                unsigned n = 0;
                if (!XQueryTree(dpy_, v, &r, &parent, &kids, &n)) return false;
                if (kids) XFree(kids);
                v = parent;
            }
            return inside && takes;
        },
        timeout);
}

Window XClient::wait_child_clickable(Window parent, int x, int y, std::chrono::milliseconds timeout) {
    Window child = 0;
    if (!eventually([&] { return (child = child_at(parent, x, y)) != 0; }, timeout)) return 0;
    return wait_clickable(child, x, y, timeout) ? child : 0;
}

void XClient::move(int x, int y) {
    // XTEST moves the pointer on the first screen only; a client of another screen warps it
    // there, which the server reports as the same motion.
    if (DefaultScreen(dpy_) != 0)
        XWarpPointer(dpy_, None, DefaultRootWindow(dpy_), 0, 0, 0, 0, x, y);
    else
        XTestFakeMotionEvent(dpy_, 0, x, y, CurrentTime);
    XFlush(dpy_);
}
void XClient::press(unsigned button) {
    XTestFakeButtonEvent(dpy_, button, True, CurrentTime);
    XFlush(dpy_);
}
void XClient::release(unsigned button) {
    XTestFakeButtonEvent(dpy_, button, False, CurrentTime);
    XFlush(dpy_);
}
void XClient::click(int x, int y, unsigned button, std::chrono::milliseconds hold) {
    move(x, y);
    sleep_ms(20);
    // A program that still holds a grab confined to one of its windows (a press it has only
    // just handled) keeps the pointer there: the press waits until the pointer is where it goes.
    for (int tries = 0; tries < 100 && !pointer_at(dpy_, x, y); ++tries) {
        sleep_ms(20);
        move(x, y);
    }
    press(button);
    std::this_thread::sleep_for(hold);
    release(button);
    sync();
}
void XClient::key(const std::string& keysym_name) {
    KeySym ks = XStringToKeysym(keysym_name.c_str());
    KeyCode kc = XKeysymToKeycode(dpy_, ks);
    XTestFakeKeyEvent(dpy_, kc, True, CurrentTime);
    XTestFakeKeyEvent(dpy_, kc, False, CurrentTime);
    XFlush(dpy_);
}
void XClient::sync() { XSync(dpy_, False); }

bool XClient::settle(Window w, int x, int y, std::chrono::milliseconds timeout) {
    // The program reads its events in order and flushes its requests before it reads again: once
    // it has repainted after the first Expose, the repaints asked for by the events before that
    // Expose have reached the server, and their Exposes come before the second one.
    for (int round = 0; round < 2; ++round) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(dpy_, w, &a) || a.map_state != IsViewable) return false;
        // The mark is a cell the window does not show, so no repaint can draw it there.
        std::vector<uint8_t> shown = cells(w, 0, 0, static_cast<unsigned>(a.width),
                                           static_cast<unsigned>(a.height));
        bool used[256] = {};
        for (uint8_t v : shown) used[v] = true;
        unsigned long mark = 0x5a;
        while (used[mark & 0xff] && mark < 0x5a + 256) ++mark;
        mark &= 0xff;
        GC gc = XCreateGC(dpy_, w, 0, nullptr);
        XSetForeground(dpy_, gc, mark);
        XDrawPoint(dpy_, w, gc, x, y);
        XFreeGC(dpy_, gc);
        // Covered by another window, the dot shows no mark: nothing can be learnt from it.
        if (pixel(w, x, y) != mark) return false;
        XEvent e{};
        e.xexpose.type = Expose;
        e.xexpose.window = w;
        e.xexpose.width = a.width;
        e.xexpose.height = a.height;
        XSendEvent(dpy_, w, False, ExposureMask, &e);
        XSync(dpy_, False);
        if (!eventually([&] { return pixel(w, x, y) != mark; }, timeout)) return false;
    }
    return true;
}

std::vector<uint8_t> XClient::cells(Window w, int x, int y, unsigned width, unsigned height) {
    std::vector<uint8_t> out;
    XImage* img = XGetImage(dpy_, w, x, y, width, height, AllPlanes, ZPixmap);
    if (!img) return out;
    out.reserve(static_cast<size_t>(width) * height);
    for (unsigned j = 0; j < height; ++j)
        for (unsigned i = 0; i < width; ++i)
            out.push_back(static_cast<uint8_t>(XGetPixel(img, static_cast<int>(i), static_cast<int>(j))));
    XDestroyImage(img);
    return out;
}

unsigned long XClient::pixel(Window w, int x, int y) {
    XImage* img = XGetImage(dpy_, w, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return 0;
    unsigned long p = XGetPixel(img, 0, 0);
    XDestroyImage(img);
    return p;
}

XClient::Rgb XClient::colour_of(Window w, unsigned long cell) {
    XWindowAttributes a;
    XGetWindowAttributes(dpy_, w, &a);
    XColor c;
    c.pixel = cell;
    XQueryColor(dpy_, a.colormap, &c);
    return Rgb{static_cast<uint8_t>(c.red >> 8), static_cast<uint8_t>(c.green >> 8),
               static_cast<uint8_t>(c.blue >> 8)};
}

}  // namespace kivtest
