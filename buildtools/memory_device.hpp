// The workstation's memory device "/dev/mmem": a window of physical addresses mapped into the
// program so that stores reach the target board's registers. The device path is a setting
// (KIV_MMEM_DEVICE), so that tests can put a plain file in its place and read it back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace buildtools {

// The device to open: $KIV_MMEM_DEVICE when set, else "/dev/mmem".
std::string mmem_device_path();

class MemoryWindow {
public:
    MemoryWindow() = default;
    ~MemoryWindow();
    MemoryWindow(const MemoryWindow&) = delete;
    MemoryWindow& operator=(const MemoryWindow&) = delete;

    // Opens the device for reading and writing and maps `length` bytes at physical address
    // `base`, shared so that the stores reach the device. Returns 0, or -1 when the open failed
    // and -2 when the mapping failed, with errno set.
    int open(const std::string& device, uint64_t base, size_t length);

    // One 32-bit store at `offset` into the window, as a register write; false when nothing
    // stands behind that place of the window (the store faulted) or the window is not open.
    bool write32(size_t offset, uint32_t value);

private:
    int fd_ = -1;
    void* map_ = nullptr;
    size_t length_ = 0;
};

}  // namespace buildtools
