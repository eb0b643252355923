// Moving a refused file to a ".BAD" name of its own, never over an earlier one.
#include "common/set_aside.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int kMaxNames = 1000;  // ".BAD" and ".BAD.1" to ".BAD.999"

// Renames `from` to `to` unless `to` exists: 0, or the errno (EEXIST when the name is taken).
int rename_new(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without that rename: a new link fails on a taken name as well.
    if (link(from.c_str(), to.c_str()) == 0) {
        unlink(from.c_str());
        return 0;
    }
    if (errno != EPERM && errno != ENOSYS) return errno;
    // Nor links: the name is looked at first.
    struct stat st;
    if (lstat(to.c_str(), &st) == 0) return EEXIST;
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::string set_aside_refused(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};  // a link to one moves as a link
    for (int n = 0; n < kMaxNames; ++n) {
        std::string name = path + ".BAD";
        if (n > 0) name.append(".").append(std::to_string(n));
        const int rc = rename_new(path, name);
        if (rc == 0) return name;
        if (rc != EEXIST) return {};
    }
    return {};
}
