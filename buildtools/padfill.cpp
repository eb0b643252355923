// padfill: appends zero bytes to files so that each file's size becomes a multiple of an alignment.
// Compiled with an EUC-JP execution character set for its Japanese messages.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// 0 done, -1 cannot open for reading, -2 cannot open for appending, -3 a write failed.
int AlignFileSize(const char* name, uint64_t align)
{
    int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    int ok = ::fstat(fd, &st);
    ::close(fd);
    if (ok != 0 || !S_ISREG(st.st_mode)) return -1;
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
            ::close(fd);
            return -3;
        }
        left -= uint64_t(n);
    }
    return ::close(fd) == 0 ? 0 : -3;
}

// A positive decimal alignment; false for 0, negative numbers and anything that is no number.
bool parse_alignment(const char* text, uint64_t& align)
{
    if (*text < '0' || *text > '9') return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text, &end, 10);
    if (errno || *end || v == 0) return false;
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
        std::fprintf(stderr, "padfill: the alignment must be a whole number above 0, not \"%s\"\n", argv[1]);
        return 1;
    }
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        int code = AlignFileSize(argv[i], align);
        if (code) {
            std::fprintf(stderr, "%s ファイルがオープンできませんでした %d\n", argv[i], code);
            status = 1;
        }
    }
    return status;
}
