// The serial tablet line of the toolkit: opened in raw mode and switched on at start-up,
// polled one report at a time within one second, restored and closed at the end. The
// one-second limit is a poll deadline on the line (no signal jumps out of the read).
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
void tab_event() {}
