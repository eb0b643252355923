// The crash exits: an X protocol error, the loss of the X connection, a hang-up (or a termination
// or an interrupt), a bus error, a segmentation fault or a bad system call records the crash in
// the usage log, writes the four state backups, prints a framed banner on standard output and
// ends the program with status 1.
#pragma once

#include <X11/Xlib.h>
#include <signal.h>

// The signals that have a crash exit. A termination (TERM: a logout, a shutdown, kill) and an
// interrupt (INT: Ctrl-C in the starting terminal) end the editor through the hang-up's exit, so
// that they too leave the work in the backups.
inline constexpr int kCrashSignals[] = {SIGHUP, SIGBUS, SIGSEGV, SIGSYS, SIGTERM, SIGINT};

int X_handler(Display* d, XErrorEvent* e);
int XIO_handler(Display* d);
void S_handler1(int sig);  // SIGHUP, SIGTERM, SIGINT
void S_handler2(int sig);  // SIGBUS
void S_handler3(int sig);  // SIGSEGV
void S_handler4(int sig);  // SIGSYS

// Installs the six exits (the X ones on the open connection), and marks the connection's
// descriptor close-on-exec so that no child program inherits it.
void install_crash_exits();
// Puts the crash signals back to their default, leaving one ignored since the start ignored (a
// child program inherits it so). Async-signal-safe: for a crash exit and a child before exec.
void default_crash_signals();

// The five banner lines of a crash exit, each ending in a newline, for its third line.
const char* crash_banner(int which);  // 0 X, 1 X I/O, 2 SIGHUP, 3 SIGBUS, 4 SIGSEGV, 5 SIGSYS
