// Temporary directories and captured child programs for the tests.
#include "testing/process.hpp"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// Gives the tests temporary directories, whole-file reads and writes, a machine-wide lock, and
// child processes with captured output. Children write to files in a TempDir that the parent reads
// back, so no pipe can fill and stall them. Once running has reaped a child its status is stored,
// and wait, signal and the destructor go by that value. run and run_unprivileged both report the
// exit code, 128 plus the signal number, or -1 on time-out.
extern char** environ;

namespace kivtest {

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string templ = std::string(base && *base ? base : "/tmp") + "/kivtest.XXXXXX";
    // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated buffer.
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
    path_ = buf.data();
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form reports failure without throwing; an exception leaving a destructor
    // would end the test program.
    std::filesystem::remove_all(path_, ec);
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool file_exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// flock belongs to the open file, so a descriptor inherited by a started program would hold the
// lock past the destructor; O_CLOEXEC prevents that.
TrvResultsLock::TrvResultsLock() : fd_(open("/tmp", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) throw std::runtime_error(std::string("cannot open /tmp: ") + std::strerror(errno));
    while (flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        // errno is saved because close may change it, and the descriptor is closed here because a
        // constructor that throws gets no destructor call.
        const int e = errno;
        close(fd_);
        throw std::runtime_error(std::string("cannot lock /tmp: ") + std::strerror(e));
    }
}

TrvResultsLock::~TrvResultsLock() { close(fd_); }

std::string built_program(const std::string& relative) {
    const char* dir = std::getenv("KIV_BUILD_DIR");
    std::string base = dir && *dir ? dir : KIV_BINARY_DIR;
    return base + "/bin/" + relative;
}

Process::Process(const std::vector<std::string>& argv, const Options& opts) {
    std::string out_path = io_.file("stdout");
    std::string err_path = io_.file("stderr");

    // Build the environment before forking: the child only calls async-signal-safe functions.
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        if (eq) env[std::string(*e, static_cast<size_t>(eq - *e))] = eq + 1;
    }
    // Removal comes before the additions, so a name in both unset_env and env ends up set.
    for (const auto& name : opts.unset_env) env.erase(name);
    for (const auto& [k, v] : opts.env) env[k] = v;
    std::vector<std::string> env_strings;
    for (const auto& [k, v] : env) env_strings.push_back(k + "=" + v);
    std::vector<char*> envp;
    // envp points into env_strings, which must not grow or change from here until the exec; the
    // same holds for argp and args.
    for (auto& s : env_strings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (auto& s : args) argp.push_back(s.data());
    argp.push_back(nullptr);
    std::string in_path = opts.stdin_file.empty() ? "/dev/null" : opts.stdin_file;

    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // A process group of its own keeps a Ctrl-C at the test's terminal from reaching the
        // program directly.
        setpgid(0, 0);
        int in = open(in_path.c_str(), O_RDONLY);
        int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in >= 0) dup2(in, 0);
        if (out >= 0) dup2(out, 1);
        if (err >= 0) dup2(err, 2);
        // Done after the opens, so a relative stdin_file counts from the test's directory, whereas
        // an argv[0] with a slash is resolved from cwd.
        if (!opts.cwd.empty() && chdir(opts.cwd.c_str()) != 0) _exit(126);
        // execvp searches the PATH found in environ, so a PATH given in opts also decides which
        // program is started.
        environ = envp.data();
        execvp(argp[0], argp.data());
        _exit(127);
    }
}

Process::~Process() {
    if (!status_) {
        ::kill(pid_, SIGKILL);
        int st;
        // Reaps the killed child before io_, destroyed after this body, removes its output files.
        waitpid(pid_, &st, 0);
    }
}

bool Process::running() {
    if (status_) return false;
    int st;
    pid_t r = waitpid(pid_, &st, WNOHANG);
    if (r == pid_) {
        // An exit code of 3 stays 3; death by SIGKILL (9) becomes 137.
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        return false;
    }
    return true;
}

std::optional<int> Process::wait(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (running()) {
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status_;
}

void Process::signal(int sig) {
    // After reaping, the system may give the number to another process, so nothing is sent then.
    if (!status_) ::kill(pid_, sig);
}

std::string Process::out() const { return read_file(io_.file("stdout")); }
std::string Process::err() const { return read_file(io_.file("stderr")); }

RunResult run(const std::vector<std::string>& argv, const Process::Options& opts,
              std::chrono::milliseconds timeout) {
    Process p(argv, opts);
    RunResult r;
    auto st = p.wait(timeout);
    // On a time-out the output so far is still collected, and p's destructor kills the program on
    // return.
    r.status = st ? *st : -1;
    r.out = p.out();
    r.err = p.err();
    return r;
}

uid_t unprivileged_uid() { return ::geteuid() == 0 ? 65534 : ::geteuid(); }
gid_t unprivileged_gid() { return ::geteuid() == 0 ? 65534 : ::getegid(); }

RunResult run_unprivileged(const std::string& cwd, const std::function<int()>& fn,
                           std::chrono::milliseconds timeout) {
    TempDir io;
    const std::string out_path = io.file("stdout"), err_path = io.file("stderr");
    // Unflushed output would be copied by the fork and written by both processes.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // Opened before the user changes: mkdtemp makes the directory for its owner alone, so the
        // unprivileged user could not create files there.
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(125);
        // The groups go first, because after setuid the process may no longer change them.
        if (::geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(unprivileged_gid()) != 0 || setuid(unprivileged_uid()) != 0))
            _exit(124);
        if (chdir(cwd.c_str()) != 0) _exit(126);
        const int status = fn();
        // _exit does not flush stdio, so what fn printed would be lost without this.
        std::fflush(nullptr);
        _exit(status);
    }
    RunResult r;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int st = 0;
    bool timed_out = false;
    while (waitpid(pid, &st, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            waitpid(pid, &st, 0);
            timed_out = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    r.status = timed_out ? -1 : WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    r.out = read_file(out_path);
    r.err = read_file(err_path);
    return r;
}

double cpu_seconds(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The program name in parentheses may itself hold spaces or a ')', so fields are counted from
    // the last one; 2 skips it and the space.
    std::istringstream rest(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 14; ++i) rest >> field;  // state .. cmajflt
    unsigned long utime = 0, stime = 0;
    rest >> utime >> stime;
    // The counters are in clock ticks: 250 ticks at 100 per second give 2.5.
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

}  // namespace kivtest
