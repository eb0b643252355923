// Starting a child program with the signals the editor was started with.
#include "editor/shell/program_start.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace {

sigset_t ignored_set;
bool noted = false;
// The started program that is not yet reaped (0: none).
volatile sig_atomic_t unreaped = 0;

bool ignored_now(int sig) {
    struct sigaction held {};
    return sigaction(sig, nullptr, &held) == 0 && !(held.sa_flags & SA_SIGINFO) && held.sa_handler == SIG_IGN;
}

// In the child: tells the parent the errno of a failed start through the pipe and ends.
[[noreturn]] void report_and_end(int fd, int error) {
    ssize_t ignored = write(fd, &error, sizeof error);
    (void)ignored;
    _exit(127);
}

int wait_for(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return status;
}

}  // namespace

void note_start_signals() {
    sigemptyset(&ignored_set);
    for (int s : kCrashSignals)
        if (ignored_now(s)) sigaddset(&ignored_set, s);
    noted = true;
}

bool ignored_at_start(int sig) { return noted ? sigismember(&ignored_set, sig) == 1 : ignored_now(sig); }

void default_crash_signals() {
    for (int s : kCrashSignals) {
        struct sigaction sa {};
        sa.sa_handler = ignored_at_start(s) ? SIG_IGN : SIG_DFL;
        sigemptyset(&sa.sa_mask);
        sigaction(s, &sa, nullptr);
    }
}

Started start_program(char* const argv[], const ProgramStart& how) {
    Started started;
    char* const* envp = how.envp ? how.envp : environ;
    // The crash exits must not run in the child between fork and exec: held off until the child
    // has put the signals back.
    sigset_t block, old;
    sigemptyset(&block);
    for (int s : kCrashSignals) sigaddset(&block, s);
    sigprocmask(SIG_BLOCK, &block, &old);
    // The child writes exec's error into this pipe; a successful exec closes it unwritten.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        started.fork_error = errno;
        sigprocmask(SIG_SETMASK, &old, nullptr);
        return started;
    }
    const pid_t child = fork();
    if (child == 0) {
        // Only async-signal-safe calls from here on: no editor code, no stdio, nothing on the X
        // connection (whose descriptor is close-on-exec).
        default_crash_signals();
        if (how.default_sigpipe) signal(SIGPIPE, SIG_DFL);
        sigprocmask(SIG_SETMASK, &old, nullptr);
        close(report[0]);
        if (how.detached) {
            // The program runs in a grandchild that init reaps; this child ends at once.
            const pid_t grandchild = fork();
            if (grandchild < 0) report_and_end(report[1], errno);
            if (grandchild > 0) _exit(0);
        }
        if (how.stdout_fd >= 0) {
            if (how.stdout_fd == STDOUT_FILENO)
                fcntl(STDOUT_FILENO, F_SETFD, 0);
            else if (dup2(how.stdout_fd, STDOUT_FILENO) < 0)
                report_and_end(report[1], errno);
        }
        execvpe(argv[0], argv, envp);
        report_and_end(report[1], errno);
    }
    const int fork_errno = errno;
    // Noted before a crash exit can run, so that none leaves the program running.
    if (child > 0 && !how.detached) unreaped = child;
    sigprocmask(SIG_SETMASK, &old, nullptr);
    close(report[1]);
    if (child < 0) {
        close(report[0]);
        started.fork_error = fork_errno;
        return started;
    }
    int error = 0;
    ssize_t got;
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    if (got != static_cast<ssize_t>(sizeof error)) error = 0;
    if (error != 0) unreaped = 0;
    if (how.detached || error != 0) wait_for(child);
    started.pid = how.detached ? 0 : child;
    started.exec_error = error;
    if (error != 0) started.pid = -1;
    return started;
}

int wait_program(pid_t pid) {
    // Seen to end before it is reaped: until then its number cannot be another process's, so
    // that a crash exit meanwhile ends only this program.
    siginfo_t ended{};
    while (waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    if (unreaped == pid) unreaped = 0;
    return wait_for(pid);
}

pid_t unreaped_program() { return unreaped; }
