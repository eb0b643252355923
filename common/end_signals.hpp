// Ending on a hang-up, a termination or an interrupt (a logout, kill, Ctrl-C) at a safe place of
// a program's own loop rather than inside the handler: the handler only notes the signal, ends
// the program's timed wait, wakes the loop through a pipe and arms a bound; the loop then keeps
// the user's work and ends the program itself.
#pragma once

#include <csignal>

// Catches HUP, TERM and INT, each unless it was ignored at start (it then stays ignored). The
// handler clears `wait_flag` when one is given: the flag the program's timed waits poll, whose
// alarm the bound takes over. From the first signal on the program ends within `bound_seconds`
// whatever it is doing: the bound removes the temporaries of unfinished file replacements and
// ends it with status 1.
void catch_end_signals(unsigned bound_seconds, volatile sig_atomic_t* wait_flag = nullptr);
// The signal noted, 0 while none came.
int end_signal();
// Readable once a signal is noted, for the loop's poll; -1 before catch_end_signals.
int end_signal_fd();
// HUP, TERM and INT, to hold them off where a handler must not run (around a fork, while a
// timer is armed).
sigset_t end_signal_set();
// Puts the caught signals back to their default (an ignored one stays ignored). Async-signal-
// safe: for a child between fork and exec.
void end_signals_default();
