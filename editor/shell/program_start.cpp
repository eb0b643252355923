// Starting a child program with the signals the editor was started with.
#include "editor/shell/program_start.hpp"

#include "common/child_runner.hpp"

namespace {

sigset_t ignored_set;
bool noted = false;

bool ignored_now(int sig) {
    struct sigaction held {};
    return sigaction(sig, nullptr, &held) == 0 && !(held.sa_flags & SA_SIGINFO) && held.sa_handler == SIG_IGN;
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
    // The crash signals the editor catches although its start had them ignored stay ignored in
    // the child; those it caught otherwise are at their default there, as exec leaves them.
    sigset_t ignored, defaults;
    sigemptyset(&ignored);
    sigemptyset(&defaults);
    for (int s : kCrashSignals)
        if (ignored_at_start(s)) sigaddset(&ignored, s);
    if (how.default_sigpipe) sigaddset(&defaults, SIGPIPE);
    ChildOptions options;
    options.envp = how.envp;
    options.stdout_fd = how.stdout_fd;
    options.ignored = &ignored;
    options.defaults = &defaults;
    options.detached = how.detached;
    const ChildStart child = start_child(const_cast<const char* const*>(argv), options);
    Started started;
    if (child.no_process)
        started.fork_error = child.error;
    else
        started.exec_error = child.error;
    started.pid = child ? child.pid : -1;
    return started;
}

int wait_program(pid_t pid) { return wait_for_child(pid); }
