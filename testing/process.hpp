// Test-side helpers: temporary directories and child programs with captured output.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <ctime>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kivtest {

// A fresh directory under $TMPDIR (or /tmp), removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);
bool file_exists(const std::string& path);

// The path of a program built in this tree ("kiv", "trvconv") in the build tree.
std::string built_program(const std::string& relative);

// trv's result files have one fixed name on the machine (/tmp/TMP.*), so every test that runs
// trv, in every checkout, holds this lock while it does: /tmp itself locked with flock, there
// for every user and leaving nothing behind. CTest's resource lock orders one run's tests only.
class TrvResultsLock {
public:
    TrvResultsLock();  // waits for the lock
    ~TrvResultsLock();
    TrvResultsLock(const TrvResultsLock&) = delete;
    TrvResultsLock& operator=(const TrvResultsLock&) = delete;

private:
    int fd_;
};

// A child program started with an argument vector, its standard output and error captured in files.
class Process {
public:
    struct Options {
        std::map<std::string, std::string> env;  // added to (or replacing in) the test's environment
        std::vector<std::string> unset_env;      // removed from it
        std::string cwd;                          // empty: the test's own
        std::string stdin_file;                   // empty: /dev/null
    };
    Process(const std::vector<std::string>& argv, const Options& opts);
    explicit Process(const std::vector<std::string>& argv) : Process(argv, Options{}) {}
    ~Process();  // kills the program if it still runs
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    // Waits for the end; returns the exit status, 128+signal when killed, nullopt on time-out.
    std::optional<int> wait(std::chrono::milliseconds timeout = std::chrono::seconds(30));
    void signal(int sig);
    std::string out() const;  // what it wrote so far to standard output
    std::string err() const;

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    TempDir io_;
};

// Runs a program to its end and returns {status, stdout}.
struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};
RunResult run(const std::vector<std::string>& argv, const Process::Options& opts = {},
              std::chrono::milliseconds timeout = std::chrono::seconds(60));

// The user a test drops to where it runs as root ("nobody", 65534), so that it sees what an
// ordinary user sees; the test's own user otherwise. A file such a run must own is chowned to it.
uid_t unprivileged_uid();
gid_t unprivileged_gid();
// Runs `fn` in a child process as that user (with no supplementary groups), in the directory
// `cwd`: its return value is the status, and what the child wrote on standard output and error
// is captured. `fn` may call a writer or exec a program.
RunResult run_unprivileged(const std::string& cwd, const std::function<int()>& fn,
                           std::chrono::milliseconds timeout = std::chrono::seconds(60));

// Processor time (user and system) another process has used so far, in seconds.
double cpu_seconds(pid_t pid);

// What running `fn` cost: processor time of the whole process, and how far its peak resident
// memory rose (0 when it stayed under the peak reached before).
struct Cost {
    double cpu_ms = 0;
    long peak_growth_mb = 0;
};
template <class Fn>
Cost cost_of(Fn fn) {
    auto cpu = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    };
    auto peak_kb = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return u.ru_maxrss;
    };
    const long peak0 = peak_kb();
    const double cpu0 = cpu();
    fn();
    return {cpu() - cpu0, (peak_kb() - peak0) / 1024};
}

}  // namespace kivtest
