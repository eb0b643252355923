// Flushes and renames that fail or end the program where a test asks: this file's fsync,
// fdatasync and rename come before the C library's, in a test program that links it or in a
// program that preloads it.
#include "testing/write_faults.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// Set before the writer runs and only read while it does (a signal handler's rename comes here
// too); the counts are atomic.
kivtest::WriteFaults g_faults;
std::atomic<int> g_flushes{0}, g_renames{0};

void arm(const kivtest::WriteFaults& f)
{
    g_flushes = 0;
    g_renames = 0;
    g_faults = f;
}

// Whether this flush of `fd` is the one to fail: only regular files count, so that a
// directory's flush after a rename does not shift the count.
bool flush_fails(int fd)
{
    const int at = g_faults.flush;
    if (at == 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return at < 0 || ++g_flushes == at;
}

int flush(long call, int fd)
{
    if (flush_fails(fd)) {
        errno = g_faults.flush_error;
        return -1;
    }
    return static_cast<int>(::syscall(call, fd));
}

#ifdef KIV_WRITE_FAULTS_PRELOADED
// The faults a program's run is given: six numbers in the order of WriteFaults.
__attribute__((constructor)) void arm_from_environment()
{
    const char* text = std::getenv("KIV_WRITE_FAULTS");
    kivtest::WriteFaults f;
    if (text && std::sscanf(text, "%d %d %d %d %d %d", &f.flush, &f.flush_error, &f.rename, &f.rename_error,
                            &f.end_after, &f.end_signal) == 6)
        arm(f);
}
#endif

}  // namespace

extern "C" int fsync(int fd) { return flush(SYS_fsync, fd); }
extern "C" int fdatasync(int fd) { return flush(SYS_fdatasync, fd); }

extern "C" int rename(const char* from, const char* to)
{
    const int n = ++g_renames;
    int r;
    if (n == g_faults.rename) {
        errno = g_faults.rename_error;
        r = -1;
    } else {
        r = ::renameat(AT_FDCWD, from, AT_FDCWD, to);
    }
    if (n == g_faults.end_after) {
        const int e = errno;
        ::kill(::getpid(), g_faults.end_signal);
        errno = e;
    }
    return r;
}

#ifndef KIV_WRITE_FAULTS_PRELOADED
namespace kivtest {

void arm_write_faults(const WriteFaults& faults) { arm(faults); }

std::map<std::string, std::string> write_faults_env(const WriteFaults& f)
{
    char text[128];
    std::snprintf(text, sizeof text, "%d %d %d %d %d %d", f.flush, f.flush_error, f.rename, f.rename_error,
                  f.end_after, f.end_signal);
    // The sanitizers' run-time then comes after the preloaded module: let it.
    return {{"LD_PRELOAD", KIV_WRITE_FAULTS_MODULE},
            {"KIV_WRITE_FAULTS", text},
            {"ASAN_OPTIONS", "detect_leaks=0:exitcode=86:verify_asan_link_order=0"}};
}

}  // namespace kivtest
#endif
