// The serial tablet of the toolkit: its line opened in raw mode and switched on at start-up,
// polled one report at a time within one second, restored and closed at the end; and the
// tablet path of the event loop, which turns pen down and up into press and release events for
// the window under the pen. The one-second limit is a poll deadline on the line (no signal jumps
// out of the read).
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "imagetool/zelk/zelk.hpp"

namespace {

int line = -1;             // the tablet line, -1 while closed
termios saved_settings{};  // as read at open

bool put_byte(char c) {
    for (;;) {
        const ssize_t w = write(line, &c, 1);
        if (w == 1) return true;
        if (w < 0 && errno == EINTR) continue;
        return false;
    }
}

// One byte before the deadline; false on failure or when the deadline passed.
bool get_byte(uint8_t* b, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{line, POLLIN, 0};
        const int r = poll(&p, 1, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        const ssize_t n = read(line, b, 1);
        if (n < 0 && errno == EINTR) continue;
        return n == 1;
    }
}

void close_line() {
    tcsetattr(line, TCSANOW, &saved_settings);
    close(line);
    line = -1;
}

}  // namespace

int zelk_Tab_ON() {
    const char* path = std::getenv("KIV_IMG_TABLET");
    if (!path || !*path) path = "/dev/tty00";
    line = open(path, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (line < 0) return 0;
    if (tcgetattr(line, &saved_settings) != 0) {
        close(line);
        line = -1;
        return 0;
    }
    termios raw = saved_settings;
    cfmakeraw(&raw);  // speeds kept
    tcsetattr(line, TCSANOW, &raw);
    put_byte('3');
    put_byte('Q');
    int x, y, status;
    if (!zelk_Tab_READ(&x, &y, &status)) {
        close_line();
        return 0;
    }
    return 1;
}

void zelk_Tab_OFF() {
    if (line >= 0) close_line();
}

int zelk_Tab_READ(int* x, int* y, int* status) {
    if (line < 0 || !put_byte('M')) return 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    uint8_t b[5];
    for (uint8_t& c : b)
        if (!get_byte(&c, deadline)) return 0;
    const unsigned rx = b[1] | unsigned{b[2]} << 6, ry = b[3] | unsigned{b[4]} << 6;
    *x = static_cast<int>(rx * Display_width / 3112u);
    *y = static_cast<int>(Display_height - ry * Display_height / 2096u);
    *status = b[0];
    return 1;
}

namespace {

constexpr int kNoButton = 66;
// Between two polls of a resting pen the path sleeps this long on the X connection.
constexpr int kPollGapMs = 10;

// Status patterns in the order the button of a pen event is looked up: the last one held wins.
constexpr struct {
    int pattern, button;
    unsigned mask;
} kButtons[] = {{0x62, 4, Button4Mask}, {0x52, 3, Button3Mask}, {0x4A, 2, Button2Mask}, {0x46, 1, Button1Mask}};

bool holds(int status, int pattern) { return (status & pattern) == pattern; }

int previous_status = kNoButton;  // of the last report the tablet path read
Window pen_window = 0;            // that received the last pen-down

}  // namespace

unsigned zelk_tab_mask(int status) {
    unsigned m = 0;
    for (const auto& b : kButtons)
        if (holds(status, b.pattern)) m |= b.mask;
    return m;
}

int zelk_tab_button(int status) {
    int n = 0;
    for (const auto& b : kButtons)
        if (holds(status, b.pattern)) n = b.button;
    return n;
}

void tab_event() {
    XSynchronize(theDisplay, True);
    const Window root = RootWindow(theDisplay, DefaultScreen(theDisplay));
    for (;;) {
        int x, y, status;
        if (!zelk_Tab_READ(&x, &y, &status)) {
            zelk_Dev_No = 0;  // back to the mouse, nothing dispatched
            XSynchronize(theDisplay, False);
            return;
        }
        XWarpPointer(theDisplay, None, root, 0, 0, 0, 0, x, y);
        const bool up = status == kNoButton && previous_status != kNoButton;
        const bool down = status != kNoButton && previous_status == kNoButton;
        if (up) {
            ZELKEvent.event.type = ZELK_RELEASE;
            ZELKEvent.event.xbutton.window = pen_window;
            ZELKEvent.event.xbutton.button = static_cast<unsigned>(zelk_tab_button(previous_status));
        } else if (down) {
            pen_window = Zelk_Window_Id();
            ZELKEvent.event.type = ZELK_PRESS;
            ZELKEvent.event.xbutton.window = pen_window;
            ZELKEvent.event.xbutton.button = static_cast<unsigned>(zelk_tab_button(status));
        }
        previous_status = status;
        if (up || down) break;
        if (XEventsQueued(theDisplay, QueuedAfterReading) > 0) {
            // Only what redraws or highlights gets through; the mouse and the keys are dropped.
            zelk_next_event();
            const int code = ZELKEvent.event.type;
            if (code == ZELK_EXPOSE || code == ZELK_ENTER || code == ZELK_LEAVE) break;
        } else {
            zelk_run_back();
            zelk_wait_input(-1, kPollGapMs);
        }
    }
    XSynchronize(theDisplay, False);
    zelk_dispatch(ZELKEvent.event.xany.window);
}
