// The one way every program of the toolset starts a child and waits for it, as a shell runs a
// command: found along PATH (a script without "#!" run by /bin/sh), in the program's own process
// group, so that the terminal's Ctrl-C, Ctrl-\ and Ctrl-Z reach child and program together and
// the child may read and write the terminal whenever the program may. One child is waited for at
// a time; it is noted in a lock-free slot from before its start until it has ended, and reaped
// only after that, so that an end passed on from a signal handler never reaches another process.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <time.h>

struct ChildOptions {
    char* const* envp = nullptr;         // the child's environment; null: this program's own
    int stdout_fd = -1;                  // the child's standard output; -1: this program's
    int stderr_fd = -1;                  // the child's standard error; -1: this program's
    const sigset_t* ignored = nullptr;   // ignored in the child although caught here
    const sigset_t* defaults = nullptr;  // at their default in the child although ignored here
    bool detached = false;               // runs on by itself: never this program's child
};

struct ChildStart {
    pid_t pid = -1;           // the child to wait for; 0 for a detached one
    int error = 0;            // errno of a start that failed
    bool no_process = false;  // the failure was that no process could be made
    explicit operator bool() const { return error == 0; }
};

// Starts argv[0] with the argument vector `argv` (ended by nullptr). Signals are held off until
// the child is noted, and it starts with this program's signal mask. A SIGCHLD ignored here is
// at its default until the child is reaped, so that its status is not lost.
ChildStart start_child(const char* const argv[], const ChildOptions& how = {});
// Waits for the child start_child started and reaps it: its wait status, or -1 when the wait
// fails. Async-signal-safe.
int wait_for_child(pid_t pid);
// The child noted and not yet reaped; 0 while none. Async-signal-safe.
pid_t running_child();

// The end of the noted child, async-signal-safe, for the handler that ends the program:
// `sig` and then CONT to the child and every process it started.
void signal_child(int sig);
// Waits until the child has ended (it stays unreaped) or the monotonic clock passes `deadline`;
// true when it has ended or none runs.
bool child_ended_by(const timespec& deadline);
// A TERM to the child and all it started, `grace_ms` for them to end, then a KILL to those left;
// the child is then reaped: its wait status, or -1 when none runs. `had_it`: the end came from
// the terminal, which gave it to the child too (the same process group): the child is left half
// the grace to end of it as it does before the TERM.
int end_child(int grace_ms, bool had_it = false);

// start_child and wait_for_child: 0 and the wait status in `status`, or the error of the start.
int run_child(const char* const argv[], int& status);
