// A serial digitiser tablet on a pseudo-terminal for the tests.
#include "testing/tablet_sim.hpp"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace kivtest {

// Plays the device end of a serial line on a pseudo-terminal: the program under test opens the
// slave side while a thread on the master side records what arrives. Each 'M' received is answered
// with the next queued reply, or with the last report again when repeating is on and the queue is
// empty. The mutex guards the received bytes and the replies, and the condition variable wakes
// waiting tests. The thread starts last, once the line and the stop pipe exist.
TabletSim::TabletSim() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        throw std::runtime_error("no pseudo-terminal");
    char* name = ptsname(master_);
    if (!name) throw std::runtime_error("no pseudo-terminal name");
    device_ = name;
    slave_ = open(device_.c_str(), O_RDWR | O_NOCTTY);
    if (slave_ < 0) throw std::runtime_error("cannot open " + device_);
    // Raw from the start: in cooked mode a report byte 0x03 would act as an interrupt and flush.
    struct termios t;
    tcgetattr(slave_, &t);
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    // A mark that is not part of raw mode, so a test can see the line put back after switch-off.
    t.c_oflag |= OPOST | ONLCR;
    tcsetattr(slave_, TCSANOW, &t);
    // Read back because tcsetattr succeeds even if only some changes were applied; the comparison
    // needs what the line really holds.
    tcgetattr(slave_, &t);
    start_iflag_ = t.c_iflag;
    start_oflag_ = t.c_oflag;
    start_lflag_ = t.c_lflag;
    start_cflag_ = t.c_cflag;
    if (pipe(stop_pipe_) != 0) throw std::runtime_error("pipe failed");
    thread_ = std::thread([this] { run(); });
}

void TabletSim::hang_up() {
    // The destructor calls this again, so a thread already joined and a master already closed are
    // passed over.
    if (thread_.joinable()) {
        char c = 0;
        (void)!write(stop_pipe_[1], &c, 1);
        thread_.join();
    }
    // Closed only after the join, since the thread polls and reads this descriptor.
    if (master_ >= 0) close(master_);
    master_ = -1;
}

TabletSim::~TabletSim() {
    hang_up();
    for (int fd : {slave_, stop_pipe_[0], stop_pipe_[1]})
        if (fd >= 0) close(fd);
}

// Each coordinate is split into its low 6 bits and the 8 above them: 1000 is sent as 40 and 15, as
// 15 * 64 + 40.
std::string TabletSim::report(char code, int raw_x, int raw_y) {
    std::string r;
    r.push_back(code);
    r.push_back(static_cast<char>(raw_x & 0x3f));
    r.push_back(static_cast<char>((raw_x >> 6) & 0xff));
    r.push_back(static_cast<char>(raw_y & 0x3f));
    r.push_back(static_cast<char>((raw_y >> 6) & 0xff));
    return r;
}

// Searches for the first raw value because the integer division cannot be inverted directly.
// Screen 0 gives 247, as 247 * 1575 / 3112 is 125. Values outside -125 to 1450 give -1.
int TabletSim::raw_x_for(int screen_x) {
    for (int raw = 0; raw <= 3112; ++raw)
        if (raw * 1575 / 3112 - 125 == screen_x) return raw;
    return -1;
}

// The raw axis runs opposite to the screen's: raw 0 is 1131 and raw 2096 is -100. Screen 0 gives
// 1926.
int TabletSim::raw_y_for(int screen_y) {
    for (int raw = 0; raw <= 2096; ++raw)
        if (1231 - raw * 1231 / 2096 - 100 == screen_y) return raw;
    return -1;
}

void TabletSim::queue_reply(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(mu_);
    replies_.push_back(bytes);
}

void TabletSim::set_repeat_last(bool on) {
    std::lock_guard<std::mutex> lock(mu_);
    repeat_last_ = on;
}

std::string TabletSim::received() {
    std::lock_guard<std::mutex> lock(mu_);
    return received_;
}

void TabletSim::clear_received() {
    std::lock_guard<std::mutex> lock(mu_);
    received_.clear();
}

bool TabletSim::wait_received(const std::string& bytes, std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mu_);
    // The condition is tested at once, so bytes received earlier count too; clear_received first
    // to wait for new ones.
    return cv_.wait_for(lock, timeout,
                        [&] { return received_.find(bytes) != std::string::npos; });
}

size_t TabletSim::pending_replies() {
    std::lock_guard<std::mutex> lock(mu_);
    return replies_.size();
}

bool TabletSim::wait_drained(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mu_);
    // Empty means the last reply was taken off the queue; its write follows after the lock is
    // released.
    return cv_.wait_for(lock, timeout, [&] { return replies_.empty(); });
}

bool TabletSim::line_flags_as_at_start() {
    struct termios t;
    if (tcgetattr(slave_, &t) != 0) return false;
    return t.c_iflag == start_iflag_ && t.c_oflag == start_oflag_ && t.c_lflag == start_lflag_ &&
           t.c_cflag == start_cflag_;
}

void TabletSim::run() {
    for (;;) {
        struct pollfd p[2] = {{master_, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
        int r = poll(p, 2, -1);
        if (r < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Looked at before the data, so a stop wins over unread bytes.
        if (p[1].revents) return;
        if (!(p[0].revents & POLLIN)) {
            // No reader on the slave side is not an error for a pty whose slave we hold open.
            struct timespec ts{0, 5 * 1000 * 1000};
            nanosleep(&ts, nullptr);
            continue;
        }
        char buf[64];
        ssize_t n = read(master_, buf, sizeof buf);
        if (n <= 0) continue;
        std::string reply;
        {
            std::lock_guard<std::mutex> lock(mu_);
            for (ssize_t i = 0; i < n; ++i) {
                received_.push_back(buf[i]);
                if (buf[i] != 'M') continue;
                if (!replies_.empty()) {
                    std::string next = replies_.front();
                    replies_.pop_front();
                    // Only a reply of five bytes, the length report builds, is kept for repeating;
                    // others are sent once.
                    if (next.size() == 5) last_report_ = next;
                    reply += next;
                } else if (repeat_last_ && !last_report_.empty()) {
                    reply += last_report_;
                }
            }
        }
        cv_.notify_all();
        // Written outside the lock, so a slow write does not hold up the tests' calls. Several
        // 'M's in one read have their replies joined in order.
        if (!reply.empty()) (void)!write(master_, reply.data(), reply.size());
    }
}

}  // namespace kivtest
