// The parallel-port line to the ROM emulator board. On a workstation with a board this is the
// real port; in tests the path names a FIFO that the board simulator reads.
#include "editor/target/parallel_port.hpp"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

const char* plp_device_path()
{
    const char* path = std::getenv("KIV_PLP_DEVICE");
    return (path && *path) ? path : "/dev/plp";
}

int plp_open()
{
    static bool sigpipe_ignored = false;
    if (!sigpipe_ignored) {
        struct sigaction sa {};
        sa.sa_handler = SIG_IGN;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGPIPE, &sa, nullptr);
        sigpipe_ignored = true;
    }
    int fd = open(plp_device_path(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    // The frame itself is written blocking: the board takes it at its own pace.
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        close(fd);
        return -1;
    }
    return fd;
}

int plp_write_all(int fd, const struct iovec* pieces, int count)
{
    std::vector<struct iovec> left(pieces, pieces + count);
    size_t first = 0;
    while (first < left.size()) {
        ssize_t n = writev(fd, left.data() + first, static_cast<int>(left.size() - first));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) return -1;
        size_t done = static_cast<size_t>(n);
        while (first < left.size() && done >= left[first].iov_len) {
            done -= left[first].iov_len;
            ++first;
        }
        if (first < left.size()) {
            left[first].iov_base = static_cast<char*>(left[first].iov_base) + done;
            left[first].iov_len -= done;
        }
    }
    return 0;
}

void plp_close(int fd)
{
    if (fd >= 0) close(fd);
}
