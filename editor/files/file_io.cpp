// Shared file access of the editor's readers and writers.
#include "editor/files/file_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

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

namespace {

bool write_all(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t w = write(fd, data, size);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        data += w;
        size -= static_cast<size_t>(w);
    }
    return true;
}

}  // namespace

int safe_write(const char* name, const uint8_t* data, size_t size, bool keep_bak) {
    struct stat st;
    if (stat(name, &st) == 0 && S_ISDIR(st.st_mode)) return kCannotCreate;  // never move a directory
    std::string tmp = std::string(name) + ".tmpXXXXXX";
    int fd = mkstemp(tmp.data());
    if (fd < 0) return kCannotCreate;
    // The new file gets the usual permissions of a created file, not mkstemp's 0600.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    bool ok = write_all(fd, data, size);
    if (close(fd) != 0) ok = false;
    if (!ok) {
        unlink(tmp.c_str());
        return kWriteFail;
    }
    const std::string bak = std::string(name) + ".BAK";
    // No old file: nothing to keep.
    const bool moved = keep_bak && rename(name, bak.c_str()) == 0;
    if (rename(tmp.c_str(), name) != 0) {
        if (moved) rename(bak.c_str(), name);  // the old file back under its own name
        unlink(tmp.c_str());
        return kWriteFail;
    }
    return kFileOk;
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
