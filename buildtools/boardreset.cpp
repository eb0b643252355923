// boardreset: pulses the target board's reset register through the workstation's memory device.
#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "buildtools/memory_device.hpp"

namespace {

constexpr uint64_t kWindowBase = 0xBF400000;  // physical address of the board's register window
constexpr size_t kWindowSize = 0x200000;
constexpr size_t kResetRegister = 0x400;      // 0xBF400400
constexpr long kPauseNs = 100000000;          // 10 ticks of a 100 Hz system clock

// Sleeps the whole pause on the monotonic clock, also when a signal interrupts it.
void sginap_pause()
{
    struct timespec until;
    clock_gettime(CLOCK_MONOTONIC, &until);
    until.tv_nsec += kPauseNs;
    if (until.tv_nsec >= 1000000000) {
        until.tv_nsec -= 1000000000;
        until.tv_sec += 1;
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

}  // namespace

int main()
{
    const std::string device = buildtools::mmem_device_path();
    buildtools::MemoryWindow window;
    int r = window.open(device, kWindowBase, kWindowSize);
    if (r == -1) {
        std::perror(("open of " + device + " failed").c_str());
        return 1;
    }
    if (r == -2) {
        std::perror("mmap");
        return 1;
    }
    if (!window.write32(kResetRegister, 4)) {
        std::fprintf(stderr, "boardreset: %s cannot hold the board's register window\n", device.c_str());
        return 1;
    }
    sginap_pause();
    window.write32(kResetRegister, 0);
    return 0;
}
