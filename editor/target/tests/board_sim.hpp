// A stand-in for the ROM emulator board in the tests: reads board frames from a FIFO, checks
// each frame's lengths and trailing bytes, applies the payload to a 4 MB memory image and logs
// one line per frame.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class BoardSim {
public:
    static constexpr size_t MEMORY_BYTES = 4 * 1024 * 1024;

    // Makes the FIFO at `fifo_path` and starts reading it.
    explicit BoardSim(const std::string& fifo_path);
    ~BoardSim();
    BoardSim(const BoardSim&) = delete;
    BoardSim& operator=(const BoardSim&) = delete;

    struct Frame {
        uint32_t start = 0, end = 0;
        size_t payload = 0;
        bool ok = false;  // trailing bytes match, the payload lies inside the memory
    };

    // Waits up to timeout_ms until at least n frames arrived; true when they did.
    bool wait_frames(size_t n, int timeout_ms = 5000);
    std::vector<Frame> frames();
    std::vector<std::string> log();
    // A copy of `length` bytes of the memory image from `start`.
    std::vector<uint8_t> memory(uint32_t start, size_t length);

private:
    void run();
    bool read_exact(uint8_t* p, size_t n);

    std::string path_;
    int fd_ = -1;
    int stop_pipe_[2] = {-1, -1};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<uint8_t> memory_;
    std::vector<Frame> frames_;
    std::vector<std::string> log_;
};
