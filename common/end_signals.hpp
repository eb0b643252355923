// Ending on a hang-up, a termination, an interrupt or a quit (a logout, kill, Ctrl-C, Ctrl-\) at
// a safe place of a program's own loop rather than inside the handler: the handler only notes the
// signal, ends the program's timed wait, wakes the loop through a pipe and arms a bound; the loop
// then keeps the user's work and ends the program itself.
#pragma once

#include <csignal>

// Catches HUP, TERM, INT and QUIT, each unless it was ignored at start (it then stays ignored). The
// handler clears `wait_flag` when one is given: the flag the program's timed waits poll, whose
// alarm the bound takes over. From the first signal on the program ends within `bound_seconds`
// whatever it is doing: the bound removes the temporaries of unfinished file replacements and
// ends it with status 1.
void catch_end_signals(unsigned bound_seconds, volatile sig_atomic_t* wait_flag = nullptr);
// Starts that bound for an end that comes without a signal (the loss of the display), as the first
// signal would; a signal after it, like one after the first, does not start it again.
// Async-signal-safe.
void arm_end_bound();
// The signal noted, 0 while none came.
int end_signal();
// Readable once a signal is noted, for the loop's poll; -1 before catch_end_signals.
int end_signal_fd();
// HUP, TERM, INT and QUIT, to hold them off where a handler must not run (around a fork, while a
// timer is armed).
sigset_t end_signal_set();
// The signals caught (those not ignored at start), for a child that is spawned to take back at
// their default.
sigset_t caught_end_signals();
// Puts the caught signals back to their default (an ignored one stays ignored). Async-signal-
// safe: for a child between fork and exec.
void end_signals_default();
// Arms the real-time alarm to run `handler` `seconds` from now (at least 1), in place of any
// timer that ran, so that neither that timer nor a signal it left pending can run the handler
// early. SIGALRM is held off or not as it was before. Async-signal-safe.
void arm_bound(unsigned seconds, void (*handler)(int));
