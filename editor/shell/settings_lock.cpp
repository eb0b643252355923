// The settings directory's lock: an flock on "kiv.lock", whose holder writes its process number
// into it for the refusal's line.
#include "editor/shell/settings_lock.hpp"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <thread>

#include "common/settings_dir.hpp"

namespace {

constexpr char kLockName[] = "kiv.lock";
int held_fd = -1;
bool made_directory = false;

// The directory the lock keeps, as the user finds it: the settings directory, or the working
// directory without HOME.
std::string directory_shown() {
    const std::string dir = settings_path("");
    if (!dir.empty()) return dir;
    char cwd[PATH_MAX];
    return getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" : std::string("./");
}

// The process number the holder wrote, 0 when there is none (yet): a number whose process is
// gone was left by the kiv before, until the holder writes its own.
long holder_of(int fd) {
    char text[24] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max() || *end != '\n') return 0;
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH ? pid : 0;
}

SettingsLock unlocked(const std::string& path, const char* cause) {
    std::fprintf(stderr, "kiv: %s cannot be locked (%s): a second kiv on these settings is not refused\n",
                 path.c_str(), cause);
    return SettingsLock::unlocked;
}

}  // namespace

SettingsLock lock_settings(bool make_directory) {
    if (held_fd >= 0) close(held_fd);
    held_fd = -1;
    const std::string dir = settings_path("");
    struct stat st;
    if (!dir.empty() && stat(dir.c_str(), &st) != 0 && errno == ENOENT) {
        if (!make_directory) return SettingsLock::no_directory;
        made_directory = ensure_settings_dir();
    }
    const std::string path = settings_path(kLockName);
    // Never blocked by a FIFO or a device in the file's place, nor led elsewhere by a link put
    // there (HOME unset, the working directory may be a shared one); one the user may not write
    // is locked through a reading descriptor.
    const int flags = O_NOCTTY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW;
    bool writable = true;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        writable = false;
        fd = open(path.c_str(), O_RDONLY | flags);
    }
    if (fd < 0) return unlocked(path, std::strerror(errno));
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return unlocked(path, "not a regular file");
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        if (e != EWOULDBLOCK) {
            close(fd);
            return unlocked(path, std::strerror(e));
        }
        // The holder writes its number just after it took the lock.
        long pid = holder_of(fd);
        for (int i = 0; pid == 0 && i < 50; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            pid = holder_of(fd);
        }
        close(fd);
        const std::string who = pid > 0 ? "another kiv (process " + std::to_string(pid) + ")" : "another kiv";
        std::fprintf(stderr, "kiv: %s is using the settings directory %s\n", who.c_str(), directory_shown().c_str());
        return SettingsLock::refused;
    }
    if (writable) {
        const std::string text = std::to_string(getpid()) + "\n";
        if (ftruncate(fd, 0) == 0) {
            const ssize_t put = pwrite(fd, text.data(), text.size(), 0);
            (void)put;  // without its number the refusal names no process
        }
    }
    held_fd = fd;
    return SettingsLock::held;
}

bool settings_directory_made() { return made_directory; }
