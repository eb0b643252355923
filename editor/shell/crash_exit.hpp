// The crash exits: an X protocol error, the loss of the X connection, a hang-up (or a termination,
// an interrupt or a quit), a bus error, a segmentation fault or a bad system call passes the end
// on as a TERM to the program the editor waits for, writes the four state backups, records the
// crash in the usage log, waits for that program, prints a framed banner on standard output and
// ends the program with status 1, within kCrashExitSeconds.
#pragma once

#include <X11/Xlib.h>

#include "editor/shell/program_start.hpp"

int X_handler(Display* d, XErrorEvent* e);
int XIO_handler(Display* d);
void S_handler1(int sig);  // SIGHUP, SIGTERM, SIGINT, SIGQUIT
void S_handler2(int sig);  // SIGBUS
void S_handler3(int sig);  // SIGSEGV
void S_handler4(int sig);  // SIGSYS

// Installs the six exits (the X ones on the open connection), and marks the connection's
// descriptor close-on-exec so that no child program inherits it. First it makes ready what they
// need (the paths of the usage log and the backups, the backups' buffers, the clock's offset
// from UTC), so that an exit allocates nothing and takes no lock.
void install_crash_exits();
// Puts the signals and the X errors back as the start had them, once the mode loop is over (and
// at any exit(), through atexit): the work is saved then, or left by the user's choice, and what
// an exit writes from (the pools, the paths and buffers made ready for it) goes as the program
// ends.
void remove_crash_exits();
// How long a crash exit may take: then it ends with status 1 with what it had written so far.
constexpr unsigned kCrashExitSeconds = 10;
// How long from its start a crash exit waits for the program the editor waits for: less than
// its own bound, so that the banner still comes when the program takes all its time (the image
// tool gives itself as long as the exit has). Such a program is left running.
constexpr unsigned kCrashChildWaitSeconds = 7;

// The five banner lines of a crash exit, each ending in a newline, for its third line.
const char* crash_banner(int which);  // 0 X, 1 X I/O, 2 SIGHUP, 3 SIGBUS, 4 SIGSEGV, 5 SIGSYS
