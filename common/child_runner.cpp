// Starting, waiting for and ending a child program, shared by every program of the toolset.
#include "common/child_runner.hpp"

#include "common/signals_held.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The child waited for, 0 while none: noted before signals are let in after its start, cleared
// once it is seen to end and before it is reaped, so that its number is never another process's.
std::atomic<pid_t> g_child{0};
static_assert(std::atomic<pid_t>::is_always_lock_free);

// A SIGCHLD ignored at start (a parent may leave it so, and exec keeps it) would let the system
// reap the child: at its default from the start until the child is reaped.
bool g_chld_changed = false;
struct sigaction g_chld_old {};

void chld_default()
{
    struct sigaction old {};
    if (sigaction(SIGCHLD, nullptr, &old) != 0) return;
    const bool ignored = !(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_IGN;
    if (!ignored && !(old.sa_flags & SA_NOCLDWAIT)) return;
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(SIGCHLD, &dfl, nullptr);
    g_chld_old = old;
    g_chld_changed = true;
}

void chld_restore()
{
    if (!g_chld_changed) return;
    sigaction(SIGCHLD, &g_chld_old, nullptr);
    g_chld_changed = false;
}

// The file that exec by name runs: `name` itself when it holds a slash, else the first
// executable file of that name along PATH. 0, or ENOENT / EACCES as exec would give.
int resolve_program(const char* name, std::string& path)
{
    if (!*name) return ENOENT;
    if (std::strchr(name, '/')) {
        path = name;
        return 0;
    }
    const char* search = std::getenv("PATH");
    std::string fallback;
    if (!search) {
        fallback = "/bin:/usr/bin";
        search = fallback.c_str();
    }
    int error = ENOENT;
    for (const char* at = search;; ++at) {
        const char* end = std::strchr(at, ':');
        if (!end) end = at + std::strlen(at);
        std::string dir(at, end);
        std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
        struct stat st {};
        if (stat(candidate.c_str(), &st) == 0) {
            if (S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0) {
                path = std::move(candidate);
                return 0;
            }
            error = EACCES;  // as exec says it, once nothing further along is found
        }
        if (!*end) break;
        at = end;
    }
    return error;
}

// Spawns the resolved program; a file the system cannot execute (a script without "#!") is run
// by /bin/sh with its path and the arguments, as execvp runs it.
int spawn_resolved(pid_t& pid, const std::string& path, const char* const argv[], const posix_spawn_file_actions_t* fa,
                   const posix_spawnattr_t* attr, char* const* envp)
{
    int err = posix_spawn(&pid, path.c_str(), fa, attr, const_cast<char* const*>(argv), envp);
    if (err != ENOEXEC) return err;
    std::vector<const char*> sh = {"/bin/sh", path.c_str()};
    for (const char* const* a = argv + 1; *a; ++a) sh.push_back(*a);
    sh.push_back(nullptr);
    return posix_spawn(&pid, "/bin/sh", fa, attr, const_cast<char* const*>(sh.data()), envp);
}

// ---- The processes a child started, found by their parents in /proc: async-signal-safe. ----

constexpr int kTreeMax = 1024;
pid_t g_tree[kTreeMax];  // the child first, then what it started (its descendants when signalled)
int g_tree_count = 0;

pid_t number_of(const char* text)
{
    long n = 0;
    if (!*text) return 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9' || n > 100'000'000) return 0;
        n = n * 10 + (*c - '0');
    }
    return static_cast<pid_t>(n);
}

// The state letter and the parent of /proc/<name> (`at`: an open /proc); false when it cannot be
// read (it has gone).
bool read_stat(int at, const char* name, char& state, pid_t& parent)
{
    char path[64];
    const size_t len = std::strlen(name);
    if (len > 40) return false;
    std::memcpy(path, name, len);
    std::memcpy(path + len, "/stat", 6);
    const int fd = openat(at, path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buf[512];
    ssize_t got;
    while ((got = read(fd, buf, sizeof buf - 1)) < 0 && errno == EINTR) {
    }
    close(fd);
    if (got <= 0) return false;
    buf[got] = '\0';
    // "pid (name) state ppid ...": the name may hold blanks and parentheses itself.
    const char* close_paren = nullptr;
    for (const char* c = buf; *c; ++c)
        if (*c == ')') close_paren = c;
    if (!close_paren || close_paren[1] != ' ' || !close_paren[2] || close_paren[3] != ' ') return false;
    state = close_paren[2];
    long n = 0;
    for (const char* c = close_paren + 4; *c >= '0' && *c <= '9'; ++c) n = n * 10 + (*c - '0');
    parent = static_cast<pid_t>(n);
    return true;
}

pid_t parent_of(int proc, const char* name)
{
    char state;
    pid_t parent = 0;
    return read_stat(proc, name, state, parent) ? parent : 0;
}

// Gone, or ended and waiting for its parent (an orphan's may be slow to reap it).
bool has_ended(pid_t pid)
{
    if (kill(pid, 0) != 0) return errno == ESRCH;
    char name[16], digits[16];
    int n = 0;
    for (unsigned v = static_cast<unsigned>(pid); v; v /= 10) digits[n++] = static_cast<char>('0' + v % 10);
    for (int i = 0; i < n; ++i) name[i] = digits[n - 1 - i];
    name[n] = '\0';
    const int proc = open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (proc < 0) return false;
    char state = '?';
    pid_t parent;
    const bool read = read_stat(proc, name, state, parent);
    close(proc);
    return !read || state == 'Z' || state == 'X';
}

bool in_tree(pid_t pid)
{
    for (int i = 0; i < g_tree_count; ++i)
        if (g_tree[i] == pid) return true;
    return false;
}

// Adds to the tree every process whose parent is in it, until a look through /proc finds no
// more; `each_new` is sent to each one found.
void grow_tree(int each_new)
{
    for (int pass = 0; pass < 16; ++pass) {
        const int before = g_tree_count;
        const int proc = open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (proc < 0) return;
        alignas(8) char buf[8192];
        ssize_t n;
        while ((n = getdents64(proc, buf, sizeof buf)) > 0)
            for (ssize_t at = 0; at < n;) {
                const auto* d = reinterpret_cast<const dirent64*>(buf + at);
                at += d->d_reclen;
                const pid_t pid = number_of(d->d_name);
                if (pid <= 0 || in_tree(pid) || g_tree_count == kTreeMax) continue;
                if (!in_tree(parent_of(proc, d->d_name))) continue;
                if (each_new) kill(pid, each_new);
                g_tree[g_tree_count++] = pid;
            }
        close(proc);
        if (g_tree_count == before) return;
    }
}

bool tree_ended()
{
    for (int i = 1; i < g_tree_count; ++i)
        if (!has_ended(g_tree[i])) return false;
    return true;
}

timespec now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t;
}

bool passed(const timespec& deadline)
{
    const timespec t = now();
    return t.tv_sec > deadline.tv_sec || (t.tv_sec == deadline.tv_sec && t.tv_nsec >= deadline.tv_nsec);
}

void pause_a_turn()
{
    const timespec turn{0, 20'000'000};
    nanosleep(&turn, nullptr);
}

// The child's own end, without reaping it: whether it has ended (or cannot be waited for).
bool child_has_ended(pid_t pid, bool block)
{
    siginfo_t info{};
    const int how = WEXITED | WNOWAIT | (block ? 0 : WNOHANG);
    for (;;) {
        if (waitid(P_PID, static_cast<id_t>(pid), &info, how) == 0) return block || info.si_pid == pid;
        if (errno != EINTR) return true;
    }
}

// The signal to every process of the tree, then CONT, so that a stopped one takes it too.
void send_tree(int sig)
{
    for (int i = 0; i < g_tree_count; ++i) kill(g_tree[i], sig);
    for (int i = 0; i < g_tree_count; ++i) kill(g_tree[i], SIGCONT);
}

// Keeps of the tree those still there, stopped, with what they started since.
// (Within a grace, the number of one that ended cannot have come round to another process.)
void stop_the_rest()
{
    int alive = 0;
    for (int i = 0; i < g_tree_count; ++i)
        if (kill(g_tree[i], SIGSTOP) == 0) g_tree[alive++] = g_tree[i];
    g_tree_count = alive;
    grow_tree(SIGSTOP);
}

timespec after(int ms)
{
    timespec t = now();
    t.tv_sec += ms / 1000;
    t.tv_nsec += (ms % 1000) * 1'000'000L;
    if (t.tv_nsec >= 1'000'000'000L) {
        t.tv_sec += 1;
        t.tv_nsec -= 1'000'000'000L;
    }
    return t;
}

// Whether the child and every other process of the tree end by `deadline`.
bool all_ended_by(const timespec& deadline)
{
    const pid_t pid = g_child.load();
    for (;;) {
        if (child_has_ended(pid, false) && tree_ended()) return true;
        if (passed(deadline)) return false;
        pause_a_turn();
    }
}

}  // namespace

ChildStart start_child(const char* const argv[], const ChildOptions& how)
{
    ChildStart started;
    std::string path;
    if (const int err = resolve_program(argv[0], path); err != 0) {
        started.error = err;
        return started;
    }
    char* const* envp = how.envp ? how.envp : environ;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (how.stdout_fd >= 0) posix_spawn_file_actions_adddup2(&actions, how.stdout_fd, STDOUT_FILENO);
    if (how.stderr_fd >= 0) posix_spawn_file_actions_adddup2(&actions, how.stderr_fd, STDERR_FILENO);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    chld_default();

    pid_t pid = 0;
    int err = 0;
    {
        // Held off until the child is noted, so that an end finds every child started; the child
        // itself starts with the mask as it was.
        const SignalsHeld held;
        posix_spawnattr_setsigmask(&attr, &held.old());
        short flags = POSIX_SPAWN_SETSIGMASK;
        if (how.defaults) {
            posix_spawnattr_setsigdefault(&attr, how.defaults);
            flags |= POSIX_SPAWN_SETSIGDEF;
        }
        posix_spawnattr_setflags(&attr, flags);
        // A signal caught here that the child must ignore is ignored here while it starts: held
        // off, one that comes meanwhile waits for the handler. One already waiting is left to end
        // this program, which ends the child too, since ignoring it would discard it.
        struct sigaction kept[NSIG] = {};
        bool swapped[NSIG] = {};
        if (how.ignored) {
            sigset_t waiting;
            sigpending(&waiting);
            for (int sig = 1; sig < NSIG; ++sig) {
                if (sigismember(how.ignored, sig) != 1 || sigismember(&waiting, sig) == 1) continue;
                if (sigaction(sig, nullptr, &kept[sig]) != 0) continue;
                if (!(kept[sig].sa_flags & SA_SIGINFO) && kept[sig].sa_handler == SIG_IGN) continue;
                struct sigaction ign {};
                ign.sa_handler = SIG_IGN;
                sigemptyset(&ign.sa_mask);
                swapped[sig] = sigaction(sig, &ign, nullptr) == 0;
            }
        }

        if (!how.detached) {
            err = spawn_resolved(pid, path, argv, &actions, &attr, envp);
            if (err == 0) g_child.store(pid);
        } else {
            // The program runs as the child of a middle process that ends at once, so that init
            // reaps it; the middle one reports how its start went.
            int report[2];
            if (pipe2(report, O_CLOEXEC) != 0) {
                err = errno;
            } else {
                const pid_t middle = fork();
                if (middle == 0) {
                    pid_t program = 0;
                    int e = spawn_resolved(program, path, argv, &actions, &attr, envp);
                    ssize_t w = write(report[1], &e, sizeof e);
                    (void)w;
                    _exit(0);
                }
                close(report[1]);
                if (middle < 0) {
                    err = errno;
                } else {
                    int e = 0;
                    ssize_t got;
                    while ((got = read(report[0], &e, sizeof e)) < 0 && errno == EINTR) {
                    }
                    err = got == static_cast<ssize_t>(sizeof e) ? e : ECHILD;
                    while (waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
                    }
                }
                close(report[0]);
            }
        }

        for (int sig = 1; sig < NSIG; ++sig)
            if (swapped[sig]) sigaction(sig, &kept[sig], nullptr);
    }
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0 || how.detached) chld_restore();
    if (err != 0) {
        started.error = err;
        // A process that could not be made, rather than a program that could not be run.
        started.no_process = err == EAGAIN || err == ENOMEM;
        return started;
    }
    started.pid = how.detached ? 0 : pid;
    return started;
}

int wait_for_child(pid_t pid)
{
    // Seen to end before it is reaped: until then its number cannot be another process's.
    child_has_ended(pid, true);
    pid_t noted = pid;
    g_child.compare_exchange_strong(noted, 0);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) {
            status = -1;
            break;
        }
    chld_restore();
    return status;
}

pid_t running_child() { return g_child.load(); }

void signal_child(int sig)
{
    const pid_t pid = g_child.load();
    g_tree_count = 0;
    if (pid <= 0) return;
    // All are found first, each stopped as it is found so that it starts no more meanwhile and a
    // shell that ends of the signal does not hand its children on to init before they are known.
    g_tree[g_tree_count++] = pid;
    kill(pid, SIGSTOP);
    grow_tree(SIGSTOP);
    send_tree(sig);
}

bool child_ended_by(const timespec& deadline)
{
    const pid_t pid = g_child.load();
    if (pid <= 0) return true;
    while (!child_has_ended(pid, false))
        if (passed(deadline)) return false;
        else pause_a_turn();
    return true;
}

int end_child(int grace_ms, bool had_it)
{
    const pid_t pid = g_child.load();
    if (pid <= 0) return -1;
    const timespec deadline = after(grace_ms);
    // One that had the end itself first deals with it as it does, within half the grace; only
    // then does it get the TERM.
    signal_child(had_it ? SIGCONT : SIGTERM);
    if (had_it && !all_ended_by(after(grace_ms / 2))) {
        stop_the_rest();
        send_tree(SIGTERM);
    }
    if (!all_ended_by(deadline)) {
        // What is left is stopped first, so that nothing it starts meanwhile escapes, then killed.
        stop_the_rest();
        for (int i = 0; i < g_tree_count; ++i) kill(g_tree[i], SIGKILL);
    }
    return wait_for_child(pid);
}

int run_child(const char* const argv[], int& status)
{
    status = 0;
    const ChildStart started = start_child(argv);
    if (!started) return started.error;
    status = wait_for_child(started.pid);
    return 0;
}
