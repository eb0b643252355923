// Shared file access of the editor's readers and writers.
#include "editor/files/file_io.hpp"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "common/replace_file.hpp"
#include "common/whole_input.hpp"

bool no_file_name(const char* name) {
    size_t n = name ? std::strlen(name) : 0;
    return n == 0 || name[n - 1] == '/';
}

long file_size(const char* name) {
    struct stat st;
    if (stat(name, &st) != 0) return -1;
    return static_cast<long>(st.st_size);
}

long read_file(const char* name, std::vector<uint8_t>& buf, size_t want) {
    std::vector<uint8_t> head;
    InputResult r = read_input_head(name, head, want);
    buf.assign(want, 0);
    if (r.status == InputStatus::cannot_open || r.status == InputStatus::not_a_file) {
        errno = r.error ? r.error : EINVAL;
        return -1;
    }
    if (!r) {
        errno = r.error;
        return 0;  // nothing of a read that failed is used
    }
    std::copy(head.begin(), head.end(), buf.begin());
    return static_cast<long>(head.size());
}

int safe_write(const char* name, const uint8_t* data, size_t size, bool keep_bak, ReplaceResult* result) {
    FileReplacer out;
    ReplaceResult r = out.open(name);
    // A directory, device or FIFO in the file's place among the files that cannot be created.
    int failure = kCannotCreate;
    if (r) {
        failure = kWriteFail;
        r = out.write(data, size);
        if (r) r = out.commit(keep_bak ? ".BAK" : nullptr);
    }
    if (result) *result = r;
    return r ? kFileOk : failure;
}

void write_texts(int fd, std::initializer_list<const char*> texts) {
    for (const char* t : texts) {
        size_t left = std::strlen(t);
        while (left > 0) {
            const ssize_t n = write(fd, t, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            t += n;
            left -= static_cast<size_t>(n);
        }
    }
}

void write_texts_without_blocking(int fd, std::initializer_list<const char*> texts) {
    // One write, so that a pipe takes a line of up to PIPE_BUF bytes whole or not at all.
    char line[PATH_MAX + 256];
    size_t size = 0;
    for (const char* t : texts)
        for (; *t && size < sizeof line; ++t) line[size++] = *t;
    struct stat st;
    if (fstat(fd, &st) != 0) return;
    if (S_ISSOCK(st.st_mode)) {
        const ssize_t sent = send(fd, line, size, MSG_DONTWAIT | MSG_NOSIGNAL);
        (void)sent;
        return;
    }
    int out = fd;
    if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) {
        // Opened again through its name in /proc: a description of its own to make non-blocking.
        char path[32] = "/proc/self/fd/";
        size_t at = std::strlen(path);
        char digits[12];
        int n = 0;
        for (unsigned v = static_cast<unsigned>(fd); n == 0 || v > 0; v /= 10)
            digits[n++] = static_cast<char>('0' + v % 10);
        while (n > 0) path[at++] = digits[--n];
        path[at] = '\0';
        out = open(path, O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (out < 0) return;
    } else if (!S_ISREG(st.st_mode)) {
        return;
    }
    for (size_t done = 0; done < size;) {
        const ssize_t n = write(out, line + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // full: the rest is dropped
        done += static_cast<size_t>(n);
    }
    if (out != fd) close(out);
}

const char* replace_failure(const ReplaceResult& r) {
    if (r.status == ReplaceStatus::not_a_file && r.error != EISDIR) return "Not a regular file";
    // The system's own words without the locale's, which strerror would look up.
    const char* words = strerrordesc_np(r.error ? r.error : EIO);
    return words ? words : "Unknown error";
}

void copy_field(char* dst, const void* src, size_t size) {
    if (size == 0) return;
    std::memcpy(dst, src, size);
    // Bytes after a terminator are kept as held; a field without one is ended at its last byte.
    if (!std::memchr(dst, 0, size)) dst[size - 1] = '\0';
}

int sane_bitmode(int v) { return v >= 0 && v <= 2 ? v : 2; }
int sane_colbank(int v) { return (v & 0x80) ? (v & 0x87) : (v & 3); }
int sane_power(int v) { return v >= 0 && v <= 5 ? v : 5; }
int sane_sizemode(int v) { return v >= 0 && v <= 5 ? v : 5; }
