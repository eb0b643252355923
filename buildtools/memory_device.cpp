// The memory-device window behind boardreset: the device (or the file standing in for it) is
// mapped shared, and register stores are single volatile 32-bit writes.
#include "buildtools/memory_device.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csetjmp>
#include <csignal>
#include <cerrno>
#include <cstdlib>

namespace buildtools {

std::string mmem_device_path()
{
    const char* path = std::getenv("KIV_MMEM_DEVICE");
    return (path && *path) ? path : "/dev/mmem";
}

MemoryWindow::~MemoryWindow()
{
    if (map_) ::munmap(map_, length_);
    if (fd_ >= 0) ::close(fd_);
}

int MemoryWindow::open(const std::string& device, uint64_t base, size_t length)
{
    fd_ = ::open(device.c_str(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0) return -1;
    // A plain file too short for the window would fault on the first store.
    struct stat st;
    if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && uint64_t(st.st_size) < base + length) {
        errno = ENXIO;
        return -2;
    }
    void* p = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, off_t(base));
    if (p == MAP_FAILED) return -2;
    map_ = p;
    length_ = length;
    return 0;
}

namespace {

sigjmp_buf store_fault;

void on_store_fault(int) { siglongjmp(store_fault, 1); }

}  // namespace

bool MemoryWindow::write32(size_t offset, uint32_t value)
{
    if (!map_ || offset + 4 > length_) return false;
    // A device that maps but has nothing behind the window (/dev/zero) faults on the store:
    // the fault is caught and reported instead of ending the program.
    struct sigaction catcher{}, old{};
    catcher.sa_handler = on_store_fault;
    sigemptyset(&catcher.sa_mask);
    ::sigaction(SIGBUS, &catcher, &old);
    volatile bool stored = false;
    if (sigsetjmp(store_fault, 1) == 0) {
        *reinterpret_cast<volatile uint32_t*>(static_cast<char*>(map_) + offset) = value;
        stored = true;
    }
    ::sigaction(SIGBUS, &old, nullptr);
    return stored;
}

}  // namespace buildtools
