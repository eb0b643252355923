// Whole-input reads shared by the toolset's programs.
#include "common/whole_input.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

InputResult failed(InputStatus status, int error)
{
    InputResult r;
    r.status = status;
    r.error = error;
    return r;
}

// A descriptor that is not a regular file, told apart as the system would word it.
InputResult not_a_file(const struct stat& st) { return failed(InputStatus::not_a_file, S_ISDIR(st.st_mode) ? EISDIR : 0); }

InputResult too_large(size_t limit)
{
    InputResult r = failed(InputStatus::too_large, 0);
    r.limit = limit;
    return r;
}

// Reads from `fd` until its end or until more than `limit` bytes have come.
InputResult read_to_end(int fd, std::vector<uint8_t>& data, size_t limit, bool refuse_more)
{
    // One byte beyond the limit tells a file that is too large from one that just fits.
    const size_t most = limit + (refuse_more ? 1 : 0);
    uint8_t buf[65536];
    for (;;) {
        size_t room = most - data.size();
        if (room == 0) return {};
        ssize_t n = ::read(fd, buf, room < sizeof buf ? room : sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed(InputStatus::cannot_read, errno);
        }
        if (n == 0) return {};
        // The buffer doubles, but never past what may come: a doubling that would reach the
        // limit makes room for all of it at once.
        const size_t need = data.size() + size_t(n);
        if (need > data.capacity()) {
            const size_t doubled = std::max(need, 2 * data.capacity());
            data.reserve(doubled >= limit ? most : doubled);
        }
        data.insert(data.end(), buf, buf + n);
        if (data.size() > limit) {
            data.clear();
            return too_large(limit);
        }
    }
}

InputResult read_file(const char* path, std::vector<uint8_t>& data, size_t limit, bool refuse_more)
{
    data.clear();
    InputResult r;
    int fd = open_input(path, r);
    if (fd < 0) return r;
    struct stat st;
    if (::fstat(fd, &st) == 0 && uint64_t(st.st_size) > limit && refuse_more) {
        ::close(fd);
        return too_large(limit);
    }
    data.reserve(uint64_t(st.st_size) < limit ? size_t(st.st_size) : limit);
    r = read_to_end(fd, data, limit, refuse_more);
    ::close(fd);
    if (!r) data.clear();
    return r;
}

}  // namespace

std::string InputResult::cause() const
{
    switch (status) {
    case InputStatus::ok: return "";
    case InputStatus::not_a_file:
        if (error == EISDIR) return std::strerror(EISDIR);
        return "Not a regular file";
    case InputStatus::too_large: return "Larger than " + std::to_string(limit) + " bytes";
    case InputStatus::cannot_open:
    case InputStatus::cannot_read: break;
    }
    return std::strerror(error ? error : EIO);
}

int open_input(const char* path, InputResult& result, bool read_write)
{
    result = {};
    // Non-blocking, so that opening a FIFO with no writer cannot hang before it is refused.
    int fd = ::open(path, (read_write ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        result = failed(InputStatus::cannot_open, errno);
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        result = failed(InputStatus::cannot_open, errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        result = not_a_file(st);
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::FILE* fopen_input(const char* path, InputResult& result)
{
    int fd = open_input(path, result);
    if (fd < 0) return nullptr;
    std::FILE* fp = ::fdopen(fd, "rb");
    if (!fp) {
        result.status = InputStatus::cannot_open;
        result.error = errno;
        ::close(fd);
    }
    return fp;
}

std::FILE* fopen_input_or_say(const char* path)
{
    InputResult result;
    std::FILE* fp = fopen_input(path, result);
    if (!fp) std::fprintf(stderr, "%s: %s\n", path, result.cause().c_str());
    return fp;
}

InputResult read_whole_input(const char* path, std::vector<uint8_t>& data, size_t max_size)
{
    return read_file(path, data, max_size, true);
}

InputResult read_input_head(const char* path, std::vector<uint8_t>& data, size_t want)
{
    return read_file(path, data, want, false);
}

InputResult read_whole_stream(int fd, std::vector<uint8_t>& data, size_t max_size)
{
    data.clear();
    struct stat st;
    if (::fstat(fd, &st) != 0) return failed(InputStatus::cannot_read, errno);
    if (S_ISDIR(st.st_mode)) return not_a_file(st);
    // A regular file tells what is left of it: more than the bound is refused unread, and the
    // rest gets its room at once.
    if (S_ISREG(st.st_mode)) {
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        const uint64_t left = at >= 0 && st.st_size > at ? uint64_t(st.st_size - at) : 0;
        if (left > max_size) return too_large(max_size);
        data.reserve(size_t(left));
    }
    InputResult r = read_to_end(fd, data, max_size, true);
    if (!r) data.clear();
    return r;
}
