// An 8-bit character bank (64 KB) converted to bit planes and framed into a FIFO, beside a plain
// write of the same number of bytes into the same FIFO: the idle-time send must stay close to it.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "editor/target/board_frame.hpp"
#include "editor/target/console_formats.hpp"

namespace {

// A FIFO with a reader that drains and discards everything, standing in for the board.
class Drain {
public:
    Drain()
    {
        char tmpl[] = "/tmp/target-bench-XXXXXX";
        dir_ = mkdtemp(tmpl);
        path_ = dir_ + "/plp";
        mkfifo(path_.c_str(), 0600);
        fd_ = open(path_.c_str(), O_RDWR);
        thread_ = std::thread([this] {
            std::vector<char> buf(1 << 16);
            while (!stop_) (void)!read(fd_, buf.data(), buf.size());
        });
        setenv("KIV_PLP_DEVICE", path_.c_str(), 1);
    }
    ~Drain()
    {
        stop_ = true;
        int w = open(path_.c_str(), O_WRONLY);
        (void)!write(w, "x", 1);
        close(w);
        thread_.join();
        close(fd_);
        unlink(path_.c_str());
        rmdir(dir_.c_str());
    }
    const std::string& path() const { return path_; }

private:
    std::string dir_, path_;
    int fd_ = -1;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

std::vector<uint8_t> bank_pixels()
{
    std::vector<uint8_t> px(1024 * 64);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 131 + (i >> 9));
    return px;
}

void BM_ConvertAndFrame8BitBank(benchmark::State& state)
{
    Drain drain;
    std::vector<uint8_t> px = bank_pixels();
    for (auto _ : state) {
        std::vector<uint8_t> planar(0x10000);
        pixels_to_planar(px.data(), 1024, 2, planar.data());
        int rc = data_transmit(planar.data(), planar.size(), 0x10000, 0, 0x0A8000);
        benchmark::DoNotOptimize(rc);
    }
    state.SetBytesProcessed(state.iterations() * 0x10000);
}
BENCHMARK(BM_ConvertAndFrame8BitBank);

void BM_PlainWriteOfTheSameBytes(benchmark::State& state)
{
    Drain drain;
    std::vector<uint8_t> bytes(6 + 0x10000 + 2, 0x5A);
    for (auto _ : state) {
        int fd = open(drain.path().c_str(), O_WRONLY);
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        close(fd);
    }
    state.SetBytesProcessed(state.iterations() * 0x10000);
}
BENCHMARK(BM_PlainWriteOfTheSameBytes);

}  // namespace

BENCHMARK_MAIN();
