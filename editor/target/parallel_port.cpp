// The parallel-port line to the ROM emulator board. On a workstation with a board this is the
// real port; in tests the path names a FIFO that the board simulator reads.
#include "editor/target/parallel_port.hpp"

#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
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
    // SIGPIPE is held off while the frame is written: a reader that went away gives EPIPE here
    // instead of ending the editor before its backups are written.
    sigset_t pipe_set, old_set;
    sigemptyset(&pipe_set);
    sigaddset(&pipe_set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_set, &old_set);
    int rc = 0;
    std::vector<struct iovec> left(pieces, pieces + count);
    size_t first = 0;
    while (first < left.size()) {
        ssize_t n = writev(fd, left.data() + first, static_cast<int>(left.size() - first));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n < 0 && errno == EPIPE && !sigismember(&old_set, SIGPIPE)) {
                struct timespec now = {0, 0};
                sigtimedwait(&pipe_set, nullptr, &now);  // the signal of this write, not delivered
            }
            rc = -1;
            break;
        }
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
    pthread_sigmask(SIG_SETMASK, &old_set, nullptr);
    return rc;
}

void plp_close(int fd)
{
    if (fd >= 0) close(fd);
}
