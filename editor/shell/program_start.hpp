// How the editor starts its child programs (the image tool, the converters, the printer programs,
// the spooler and transfer commands): by name along PATH with an argument vector (no shell)
// through the toolset's child runner, each crash signal as the editor itself was started with it,
// so that a signal ignored by whoever started the editor (nohup, a script's background job) stays
// ignored in what it starts although the editor catches it. No X here.
#pragma once

#include <signal.h>
#include <sys/types.h>

// The signals that have a crash exit. A termination (TERM: a logout, a shutdown, kill), an
// interrupt (INT: Ctrl-C in the starting terminal) and a quit (QUIT: Ctrl-\ there) end the editor
// through the hang-up's exit, so that they too leave the work in the backups.
inline constexpr int kCrashSignals[] = {SIGHUP, SIGBUS, SIGSEGV, SIGSYS, SIGTERM, SIGINT, SIGQUIT};

// Records which crash signals the editor was started with ignored; called once before any of
// their exits is installed.
void note_start_signals();
// Whether `sig` was ignored at start (before note_start_signals: whether it is ignored now).
bool ignored_at_start(int sig);
// Puts every crash signal back as the start had it: ignored where it was, else the default.
// Async-signal-safe: for a crash exit and for a child before exec.
void default_crash_signals();

struct ProgramStart {
    char* const* envp = nullptr;  // the child's environment; null: the editor's own
    int stdout_fd = -1;           // the child's standard output; -1: the editor's
    bool detached = false;        // run on by itself: not the editor's child, never waited for
    bool default_sigpipe = false; // SIGPIPE at its default whatever the editor made of it
};

struct Started {
    pid_t pid = -1;      // the child to wait for (0 for a detached one)
    int fork_error = 0;  // errno when no process could be made
    int exec_error = 0;  // errno when the program could not be started
    explicit operator bool() const { return fork_error == 0 && exec_error == 0; }
};

// Starts the program argv[0] with `argv` through the toolset's child runner. The editor waits
// for one such program at a time; a crash exit passes its end on to it (child_runner.hpp).
Started start_program(char* const argv[], const ProgramStart& how = {});
// Waits for a program that start_program started (not a detached one) and reaps it: its wait
// status, or -1 when the wait fails.
int wait_program(pid_t pid);
