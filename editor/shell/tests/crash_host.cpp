// A small program for the tests of the crash exits: the editor's pools, backups and usage log as
// a start makes them and its crash exits installed (no display), then busy in one known way
// until a signal ends it through its exit. It says "ready" on standard error once it is. An
// allocation inside the exit of a hang-up, termination, interrupt or quit ends it at once with
// status 9 and a line on standard error.
//   crash_host alloc   allocates and frees without pause, the time-zone code among it, so that a
//                      signal comes inside the allocator or that code, holding their locks
//   crash_host save    a save of "work.CGX" in the working directory left half-written: its
//                      temporary file is there, the old file not yet replaced
//   crash_host stuck FD  descriptor FD (1: the banner's standard output, 2: standard error) a
//                      full pipe that nobody reads, so that what the exit writes there never goes
//   crash_host child PROGRAM ARGS...  waits for PROGRAM, started as the editor starts the image
//                      tool; "ready" once it runs
//   crash_host hang    a disk that never answers once the exit runs: its first backup's write
//                      never comes back
//   crash_host ended   past the end of the mode loop, as kiv's main goes on after it: the exits
//                      removed and the pools freed
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <thread>

#include "common/replace_file.hpp"
#include "editor/files/state_backup.hpp"
#include "editor/shell/crash_exit.hpp"
#include "editor/shell/program_start.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/usage_log.hpp"

namespace {

volatile sig_atomic_t in_exit = 0;

void entered_exit(int sig) {
    in_exit = 1;
    S_handler1(sig);
}

// The exit of those four signals, entered through a note that it runs.
void note_exit_entries() {
    for (int sig : {SIGHUP, SIGTERM, SIGINT, SIGQUIT}) {
        struct sigaction sa {};
        if (sigaction(sig, nullptr, &sa) != 0 || sa.sa_handler != S_handler1) continue;
        sa.sa_handler = entered_exit;
        sigaction(sig, &sa, nullptr);
    }
}

}  // namespace

void* operator new(size_t size) {
    if (in_exit) {
        static const char said[] = "allocated in the crash exit\n";
        ssize_t ignored = write(STDERR_FILENO, said, sizeof said - 1);
        (void)ignored;
        _exit(9);
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

void* volatile sink;

[[noreturn]] void wait_for_ever() {
    for (;;) pause();
}

void never_answers(ReplaceStep step) {
    if (in_exit && step == ReplaceStep::written) wait_for_ever();
}

[[noreturn]] void allocate_for_ever() {
    // A second thread, as a library may start one, makes the allocator take its locks; it takes
    // no signal, so that every signal comes into this thread's allocations.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    std::thread([] { wait_for_ever(); }).detach();
    sigset_t none;
    sigemptyset(&none);
    pthread_sigmask(SIG_SETMASK, &none, nullptr);
    void* held[64] = {};
    for (unsigned i = 0;; ++i) {
        // Sizes above the per-thread caches, so that each call takes the allocator's lock.
        const size_t n = 2048 + (i * 2654435761u) % (256 * 1024);
        std::free(held[i % 64]);
        held[i % 64] = std::malloc(n);
        sink = held[i % 64];
        for (int k = 0; k < 4; ++k) {
            const time_t now = time(nullptr);
            struct tm t;
            localtime_r(&now, &t);
            sink = &t;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    if (alloc_pools() < 0) return 2;
    default_mode_state();
    read_state_backups();
    install_crash_exits();
    note_exit_entries();
    copcunt(1, modeno0);
    if (std::strcmp(mode, "alloc") == 0) {
        std::fputs("ready\n", stderr);
        allocate_for_ever();
    }
    if (std::strcmp(mode, "save") == 0) {
        static FileReplacer save;
        if (!save.open("work.CGX") || !save.write("new", 3)) return 2;
        std::fputs("ready\n", stderr);
        wait_for_ever();
    }
    if (std::strcmp(mode, "stuck") == 0 && argc > 2) {
        const int stuck = std::atoi(argv[2]);
        int pipe_fds[2];
        if (pipe(pipe_fds) != 0) return 2;
        fcntl(pipe_fds[1], F_SETFL, O_NONBLOCK);
        static const char fill[4096] = {};
        while (write(pipe_fds[1], fill, sizeof fill) > 0) {
        }
        while (write(pipe_fds[1], fill, 1) > 0) {  // the last bytes one by one
        }
        fcntl(pipe_fds[1], F_SETFL, 0);
        std::fputs("ready\n", stderr);
        dup2(pipe_fds[1], stuck);
        wait_for_ever();
    }
    if (std::strcmp(mode, "hang") == 0) {
        set_replace_step_hook(never_answers);
        std::fputs("ready\n", stderr);
        wait_for_ever();
    }
    if (std::strcmp(mode, "ended") == 0) {
        remove_crash_exits();
        free_pools();
        std::fputs("ready\n", stderr);
        wait_for_ever();
    }
    if (std::strcmp(mode, "child") == 0 && argc > 2) {
        const Started child = start_program(argv + 2);
        if (!child) return 2;
        std::fputs("ready\n", stderr);
        wait_program(child.pid);
        return 3;
    }
    return 2;
}
