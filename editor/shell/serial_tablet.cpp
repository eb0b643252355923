// The serial digitiser tablet line: switch-on, one position report per poll, switch-off.
// A poll must complete within one second; the limit is a poll() deadline rather than an alarm
// signal, so a silent tablet can never leave a signal blocked or the editor hung.
#include "editor/shell/serial_tablet.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

int Tab_p = -1;
struct termios Tab_save;

namespace {

constexpr int kReportLimitMs = 1000;  // a report that takes longer than this counts as lost
constexpr int kReportBytes = 5;

bool write_byte(int fd, char c) {
    for (;;) {
        ssize_t n = write(fd, &c, 1);
        if (n == 1) return true;
        if (n < 0 && errno == EINTR) continue;
        return false;
    }
}

// Reads the five report bytes one at a time against one deadline for the whole report.
bool read_report(int fd, unsigned char* buf) {
    using clock = std::chrono::steady_clock;
    auto deadline = clock::now() + std::chrono::milliseconds(kReportLimitMs);
    for (int i = 0; i < kReportBytes; ++i) {
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
            if (left.count() <= 0) return false;
            struct pollfd p{fd, POLLIN, 0};
            int r = poll(&p, 1, static_cast<int>(left.count()));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) return false;
            if (p.revents & POLLIN) break;
            return false;  // hang-up or error without data
        }
        ssize_t n = read(fd, &buf[i], 1);
        if (n < 0 && errno == EINTR) {
            --i;
            continue;
        }
        if (n != 1) return false;
    }
    return true;
}

// Sends "M" and takes one report; stale bytes of an earlier, broken report are dropped first
// so that one short reply cannot shift every later report. A poll that fails early (a line
// hung up) still takes its second, so that the loops it paces never spin.
bool poll_report(int fd, unsigned char* buf) {
    auto start = std::chrono::steady_clock::now();
    tcflush(fd, TCIFLUSH);
    if (write_byte(fd, 'M') && read_report(fd, buf)) return true;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        start + std::chrono::milliseconds(kReportLimitMs) - std::chrono::steady_clock::now());
    if (left.count() > 0) poll(nullptr, 0, static_cast<int>(left.count()));
    return false;
}

}  // namespace

const char* tablet_device_path() {
    const char* env = std::getenv("KIV_TABLET");
    return (env && *env) ? env : "/dev/tty01";
}

void tablet_decode(const unsigned char report[5], int* x, int* y, int* code) {
    int rx = report[1] | (report[2] << 6);
    int ry = report[3] | (report[4] << 6);
    *x = rx * 1575 / 3112 - 125;
    *y = 1231 - ry * 1231 / 2096 - 100;
    *code = report[0];
}

int zelk_Tab_ON() {
    if (Tab_p >= 0) zelk_Tab_OFF();
    // Opened without waiting for a carrier the tablet never raises; blocking again once the
    // line ignores the modem lines. No program the editor starts holds it open.
    int fd = open(tablet_device_path(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return 0;
    if (tcgetattr(fd, &Tab_save) != 0) {
        close(fd);
        return 0;
    }
    // Raw mode with the line's own speeds: no canonical input, echo, translation or parity.
    struct termios raw = Tab_save;
    cfmakeraw(&raw);
    raw.c_cflag |= CLOCAL | CREAD;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &raw);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    Tab_p = fd;

    unsigned char report[kReportBytes];
    if (!write_byte(fd, '3') || !write_byte(fd, 'Q') || !poll_report(fd, report)) {
        zelk_Tab_OFF();
        return 0;
    }
    return 1;
}

int zelk_Tab_READ(int* x, int* y, int* code) {
    if (Tab_p < 0) return 0;
    unsigned char report[kReportBytes];
    if (!poll_report(Tab_p, report)) return 0;
    tablet_decode(report, x, y, code);
    return 1;
}

void zelk_Tab_OFF() {
    if (Tab_p < 0) return;
    tcsetattr(Tab_p, TCSANOW, &Tab_save);
    close(Tab_p);
    Tab_p = -1;
}
