// padfill: appends zero bytes to files so that each file's size becomes a multiple of an alignment.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/terminal_text.hpp"
#include "common/whole_input.hpp"

namespace {

// An alignment beyond the console's whole ROM (64 MB) aligns nothing and would only fill the disk.
constexpr uint64_t kMaxAlignment = uint64_t(64) << 20;

// Why the last file was not padded, where the code alone does not say it.
std::string failure_cause;

// 0 done, -1 cannot open for reading (or no regular file), -2 cannot open for appending,
// -3 a write failed (the file is then cut back to its old size).
int AlignFileSize(const char* name, uint64_t align)
{
    failure_cause.clear();
    InputResult opened;
    int fd = open_input(name, opened);
    if (fd < 0) {
        if (opened.status == InputStatus::not_a_file) failure_cause = opened.cause();
        return -1;
    }
    struct stat st;
    int ok = ::fstat(fd, &st);
    ::close(fd);
    if (ok != 0) return -1;
    uint64_t rest = uint64_t(st.st_size) % align;
    if (rest == 0) return 0;

    fd = ::open(name, O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return -2;
    static const char zeros[16] = {};
    uint64_t left = align - rest;
    while (left > 0) {
        size_t block = left < sizeof zeros ? size_t(left) : sizeof zeros;
        ssize_t n = ::write(fd, zeros, block);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A part-padded file would be neither the old one nor an aligned one.
            if (::ftruncate(fd, st.st_size) != 0) failure_cause = "Could not be cut back to its old size";
            ::close(fd);
            return -3;
        }
        left -= uint64_t(n);
    }
    if (::close(fd) != 0) {
        if (::truncate(name, st.st_size) != 0) failure_cause = "Could not be cut back to its old size";
        return -3;
    }
    return 0;
}

// A whole decimal alignment from 1 to the largest one; false for anything else.
bool parse_alignment(const char* text, uint64_t& align)
{
    uint64_t v = 0;
    if (!*text) return false;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        v = v * 10 + uint64_t(*p - '0');
        if (v > kMaxAlignment) return false;
    }
    if (v == 0) return false;
    align = v;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "padfill alignsize filename1 ...\n");
        return 1;
    }
    uint64_t align = 0;
    if (!parse_alignment(argv[1], align)) {
        std::fprintf(stderr, "padfill: the alignment must be a whole number from 1 to %llu, not \"%s\"\n",
                     static_cast<unsigned long long>(kMaxAlignment), argv[1]);
        return 1;
    }
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        int code = AlignFileSize(argv[i], align);
        if (!code) continue;
        status = 1;
        if (code == -3)
            std::fprintf(stderr, term_text("%s ファイルがライトできませんでした %d\n"), argv[i], code);
        else if (failure_cause.empty())
            std::fprintf(stderr, term_text("%s ファイルがオープンできませんでした %d\n"), argv[i], code);
        if (!failure_cause.empty()) std::fprintf(stderr, "padfill: %s: %s\n", argv[i], failure_cause.c_str());
    }
    return status;
}
