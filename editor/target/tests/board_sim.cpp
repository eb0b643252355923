// The board stand-in: frames are read back to back from the FIFO (the simulator holds the FIFO
// open for reading and writing, so the editor's open never waits and never fails on it).
#include "editor/target/tests/board_sim.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>

// Runs a reader thread that cuts the FIFO's byte stream into frames and stores each payload in the
// memory image. The thread starts last in the constructor, once the FIFO and the stop pipe are
// open, and ends when the destructor writes to that pipe. mutex_ guards the image, the frame
// records and the log, which the test's thread reads as copies. All three change under one lock,
// so when wait_frames reports n frames their bytes and log lines are there too.
BoardSim::BoardSim(const std::string& fifo_path) : path_(fifo_path), memory_(MEMORY_BYTES, 0)
{
    unlink(path_.c_str());
    if (mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo " + path_);
    fd_ = open(path_.c_str(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0 || pipe(stop_pipe_) != 0) throw std::runtime_error("open " + path_);
    thread_ = std::thread([this] { run(); });
}

BoardSim::~BoardSim()
{
    (void)!write(stop_pipe_[1], "x", 1);
    // Joining comes before the closes, so the thread cannot poll a descriptor that is already
    // closed.
    if (thread_.joinable()) thread_.join();
    close(fd_);
    close(stop_pipe_[0]);
    close(stop_pipe_[1]);
    unlink(path_.c_str());
}

bool BoardSim::read_exact(uint8_t* p, size_t n)
{
    while (n > 0) {
        struct pollfd fds[2] = {{fd_, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) continue;
        // The stop pipe is looked at before the data, so a stop wins even with bytes waiting, and
        // a half-read frame is dropped.
        if (fds[1].revents) return false;
        ssize_t got = read(fd_, p, n);
        if (got <= 0) continue;
        p += got;
        n -= static_cast<size_t>(got);
    }
    return true;
}

void BoardSim::run()
{
    for (;;) {
        uint8_t head[6];
        if (!read_exact(head, 6)) return;
        Frame f;
        f.start = head[0] | head[1] << 8 | head[2] << 16;
        f.end = head[3] | head[4] << 8 | head[5] << 16;
        // The end is inclusive: 0x0F0800 to 0x0F09FF gives 0x1FF + 1 = 512. An end before the
        // start counts as no payload, and just the two trailer bytes are read.
        f.payload = f.end >= f.start ? f.end - f.start + 1 : 0;
        std::vector<uint8_t> body(f.payload + 2);
        if (!read_exact(body.data(), body.size())) return;
        // A one-byte payload has just its first trailer byte compared; an empty one never passes.
        bool trailer_ok = f.payload >= 2 ? (body[f.payload] == body[0] && body[f.payload + 1] == body[1])
                                         : f.payload == 1 && body[1] == body[0];
        bool inside = f.payload > 0 && f.end < MEMORY_BYTES;
        f.ok = trailer_ok && inside;
        char line[128];
        std::snprintf(line, sizeof line, "frame %06X-%06X %zu bytes %s", f.start, f.end, f.payload,
                      f.ok ? "ok" : (inside ? "bad trailer" : "bad range"));
        std::lock_guard<std::mutex> lock(mutex_);
        // A frame with a wrong trailer is still stored; only the range decides, since it keeps the
        // copy within the image.
        if (inside) std::memcpy(memory_.data() + f.start, body.data(), f.payload);
        frames_.push_back(f);
        log_.emplace_back(line);
    }
}

bool BoardSim::wait_frames(size_t n, int timeout_ms)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        {
            // The lock is released before the sleep below; otherwise run() could not add the frame
            // being waited for.
            std::lock_guard<std::mutex> lock(mutex_);
            if (frames_.size() >= n) return true;
        }
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::vector<BoardSim::Frame> BoardSim::frames()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_;
}

std::vector<std::string> BoardSim::log()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

std::vector<uint8_t> BoardSim::memory(uint32_t start, size_t length)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (start >= MEMORY_BYTES) return {};
    // A range running past the end is shortened: 4 bytes from 0x3FFFFE return 2.
    length = std::min(length, MEMORY_BYTES - start);
    return std::vector<uint8_t>(memory_.begin() + start, memory_.begin() + start + length);
}
