// The harnesses' shared services: scratch directory, input files, exit() thrown as the end of
// an input.
#include "fuzz/harness.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {

// Thrown by exit() while an input runs, so that the program's frames are unwound as they
// would be for an exception and nothing they own is left behind.
struct ProgramExit {
    int status;
};
int inputs_running = 0;
int last_exit_status = 0;  // of the last exit() that ended an input
// The streams the program opened while an input runs: an exit closes them, as a process's end
// would.
std::set<FILE*> streams;

std::set<int> open_descriptors() {
    std::set<int> fds;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') fds.insert(std::atoi(e->d_name));
        closedir(d);
    }
    return fds;
}


// A crash, a timeout or a kill ends the process without its atexit handlers: a shell started
// now waits for the end of its parent (the pipe closes when the parent's last descriptor goes)
// and then removes the scratch directory. Between fork and exec the child only closes and
// duplicates descriptors, which is safe however many threads the fuzzer runs.
void watch_for_death(const std::string& dir) {
    int ends[2];
    if (pipe(ends) != 0) return;
    const char* argv[] = {"sh", "-c", "cat >/dev/null; rm -rf -- \"$0\"", dir.c_str(), nullptr};
    const long open_max = std::min(sysconf(_SC_OPEN_MAX), 65536L);
    const pid_t child = fork();
    if (child == 0) {
        setsid();
        dup2(ends[0], 0);
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        for (long fd = 3; fd < open_max; ++fd) ::close(static_cast<int>(fd));
        execv("/bin/sh", const_cast<char**>(argv));
        _exit(127);
    }
    ::close(ends[0]);
    if (child < 0)
        ::close(ends[1]);
    else
        fcntl(ends[1], F_SETFD, FD_CLOEXEC);
}

// Standard error as the fuzzer found it: -close_fd_mask closes the real one after the fuzzer's
// initialisation, which keeps this copy first, and with_streams points descriptor 2 elsewhere
// while a program runs.
int report_fd = 2;

// The sparse mode's limits, after the options given so that they hold however the harness runs
// (a replay of a finding too): no allocation of 64 MB or more, no input longer than 2 seconds.
// A picture the bank can hold costs a small part of either.
void add_sparse_limits(int* argc, char*** argv) {
    static std::vector<char*> args;
    static char memory[] = "-malloc_limit_mb=64", timeout[] = "-timeout=2";
    args.assign(*argv, *argv + *argc);
    args.push_back(memory);
    args.push_back(timeout);
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
}

}  // namespace

// libFuzzer's own stream (its crash, timeout and out-of-memory lines), when the linked libFuzzer
// has the setter that -close_fd_mask uses.
namespace fuzzer {
__attribute__((weak)) void SetOutputFile(FILE* file);
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const int fd = fcntl(2, F_DUPFD_CLOEXEC, 3);
    if (fd >= 0) {
        report_fd = fd;
        // A fault inside a program's main, whose standard error is /dev/null then, is reported on
        // the real one: a replay without -close_fd_mask shows it as a fuzzing run does.
        __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(fd)));
        if (fuzzer::SetOutputFile)
            if (FILE* out = fdopen(fd, "w")) fuzzer::SetOutputFile(out);
    }
    if (fuzz::sparse_mode()) add_sparse_limits(argc, argv);
    return 0;
}

// Every exit() of the fuzz build comes here (fuzz/exit_unwinds.hpp); while an input runs it ends
// that input only.
#undef exit
void kiv_fuzz_exit(int status) {
    if (inputs_running) throw ProgramExit{status};
    std::exit(status);
}

extern "C" FILE* __real_fopen(const char* path, const char* mode);
extern "C" FILE* __wrap_fopen(const char* path, const char* mode) {
    FILE* f = __real_fopen(path, mode);
    if (f && inputs_running) streams.insert(f);
    return f;
}
extern "C" FILE* __real_fopen64(const char* path, const char* mode);
extern "C" FILE* __wrap_fopen64(const char* path, const char* mode) {
    FILE* f = __real_fopen64(path, mode);
    if (f && inputs_running) streams.insert(f);
    return f;
}
extern "C" FILE* __real_fdopen(int fd, const char* mode);
extern "C" FILE* __wrap_fdopen(int fd, const char* mode) {
    FILE* f = __real_fdopen(fd, mode);
    if (f && inputs_running) streams.insert(f);
    return f;
}
extern "C" int __real_fclose(FILE* f);
extern "C" int __wrap_fclose(FILE* f) {
    streams.erase(f);
    return __real_fclose(f);
}

namespace fuzz {

void remove_tree(const std::string& path) {
    if (DIR* d = opendir(path.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            const std::string child = path + "/" + name;
            struct stat st;
            if (lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                remove_tree(child);
            else
                unlink(child.c_str());
        }
        closedir(d);
    }
    rmdir(path.c_str());
}

const std::string& scratch() {
    static const std::string dir = [] {
        struct stat st;
        // The sparse mode's files stay on disk: a reader that maps one (libtiff does) would fill
        // memory with the pages of its hole.
        std::string base = !sparse_mode() && stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp";
        std::string tmpl = base + "/kivfuzz.XXXXXX";
        if (!mkdtemp(tmpl.data())) std::abort();
        setenv("HOME", tmpl.c_str(), 1);
        setenv("TMPDIR", tmpl.c_str(), 1);
        static std::string keep = tmpl;
        std::atexit([] { fuzz::remove_tree(keep); });
        watch_for_death(keep);
        return tmpl;
    }();
    return dir;
}

std::string scratch_file(const std::string& name) { return scratch() + "/" + name; }

std::string settings_dir() {
    const std::string dir = scratch() + "/.KIV_QEV/";
    mkdir(dir.c_str(), 0700);
    return dir;
}

void put_file(const std::string& path, const uint8_t* data, size_t size) {
    if (!data) {
        unlink(path.c_str());
        return;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) std::abort();
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) std::abort();
        done += static_cast<size_t>(n);
    }
    ::close(fd);
}

bool sparse_mode() {
    static const bool on = [] {
        const char* v = std::getenv("KIV_FUZZ_SPARSE");
        return v && *v && std::strcmp(v, "0") != 0;
    }();
    return on;
}

void put_picture(const std::string& path, const uint8_t* data, size_t size) {
    put_file(path, data, size);
    const off_t hole_end = off_t(2) << 30;
    if (sparse_mode() && off_t(size) < hole_end && ::truncate(path.c_str(), hole_end) != 0) std::abort();
}

void fail(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    const std::string line = std::string(text) + "\n";
    if (::write(report_fd, line.data(), line.size()) < 0) {
        // nowhere left to say it; the abort still marks the input
    }
    std::abort();
}

bool returns(const std::function<void()>& fn) {
    scratch();  // its watcher's pipe is no descriptor of the input's
    const std::set<int> before = open_descriptors();
    ++inputs_running;
    try {
        fn();
        streams.clear();
    } catch (const ProgramExit& e) {
        last_exit_status = e.status;
        --inputs_running;
        for (FILE* f : std::set<FILE*>(streams)) __wrap_fclose(f);
        for (int fd : open_descriptors())
            if (!before.count(fd)) ::close(fd);
        return false;
    }
    --inputs_running;
    return true;
}

void with_streams(const std::string& stdin_path, const std::function<void()>& fn, const std::string& stdout_path,
                  const std::string& stderr_path) {
    std::fflush(stdout);
    std::fflush(stderr);
    const int in = dup(0), out = dup(1), err = dup(2);
    const int src = ::open(stdin_path.c_str(), O_RDONLY);
    const int sink = ::open(stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int said = ::open(stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(src, 0);
    dup2(sink, 1);
    dup2(said, 2);
    ::close(src);
    ::close(sink);
    ::close(said);
    std::clearerr(stdin);
    fn();
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    ::close(in);
    ::close(out);
    ::close(err);
    std::clearerr(stdin);
    std::clearerr(stdout);
}

bool run_main(int (*main)(int, char**), std::vector<std::string> args, const std::string& stdin_path,
              const std::string& stdout_path, int* status, const std::string& stderr_path) {
    // The program runs in the scratch directory; the fuzzer's own relative paths (the next input
    // of a replay, the corpus) are back where they were once it returns.
    const int here = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (here < 0 || chdir(scratch().c_str()) != 0) std::abort();
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    bool returned = false;
    int value = 0;
    with_streams(stdin_path, [&] { returned = returns([&] { value = main(static_cast<int>(args.size()), argv.data()); }); },
                 stdout_path, stderr_path);
    if (status) *status = returned ? value : last_exit_status;
    if (fchdir(here) != 0) std::abort();
    ::close(here);
    return returned;
}

std::vector<std::string_view> parts(const uint8_t* data, size_t size, int n) {
    std::vector<std::string_view> out;
    const char* p = reinterpret_cast<const char*>(data);
    size_t left = size;
    for (int i = 0; i < n - 1; ++i) {
        size_t len = 0;
        if (left >= 3) {
            for (int k = 0; k < 3; ++k) len = len << 8 | static_cast<uint8_t>(p[k]);
            p += 3;
            left -= 3;
        } else {
            p += left;
            left = 0;
        }
        if (len > left) len = left;
        out.emplace_back(p, len);
        p += len;
        left -= len;
    }
    out.emplace_back(p, left);
    return out;
}

}  // namespace fuzz
