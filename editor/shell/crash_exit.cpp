// The six crash exits. Each runs inside a fault or a signal, at any point of the program (inside
// the allocator or the time-zone code among them), so it allocates nothing and takes no lock: the
// paths, the backups' buffers and the clock's offset are made ready at start-up. It first puts
// every exit back to the default (a second fault then ends the program instead of re-entering)
// and bounds its own time, removes the temporary file of a save it interrupted and passes the end
// on as a TERM to the program that the editor waits for (the image tool keeps its pictures then),
// then writes the backups (each through a temporary file moved into place, so a crash in the
// middle leaves the last good backup), logs the crash, waits for that program and ends with
// status 1 without returning into the failed code. Every line it writes goes out only where it
// cannot block: a stopped terminal or a full pipe costs the line, not the exit.
#include "editor/shell/crash_exit.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "common/child_runner.hpp"
#include "common/end_signals.hpp"
#include "common/replace_file.hpp"
#include "editor/files/file_io.hpp"
#include "editor/files/state_backup.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/usage_log.hpp"
#include "editor/shell/xlayer/xlayer_state.hpp"

namespace {

#define STARS "******************************************************\n"
#define BLANK "*                                                    *\n"
#define BANNER(line3) STARS BLANK line3 "\n" BLANK STARS
const char* const kBanners[] = {
    BANNER("*                   X Error !!                       *"),
    BANNER("*                   X I/O Error !!                   *"),
    BANNER("*                ( Hung-up  Error )                  *"),
    BANNER("*                  ( Bus  Error )                    *"),
    BANNER("*             ( Segmentation  Error )                *"),
    BANNER("*               ( System-Call Error )                *"),
};
#undef BANNER
#undef BLANK
#undef STARS

void install(int sig, void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    // Every crash signal is held off while one exit runs, and the exit then puts them back to
    // their defaults itself. Not reset on entry: a second termination that came between the
    // first one's delivery and the holding off would then end the program at once, unsaved. A
    // fault inside the exit while its signal is held off still ends the program.
    for (int s : kCrashSignals) sigaddset(&sa.sa_mask, s);
    sa.sa_flags = SA_RESTART;
    sigaction(sig, &sa, nullptr);
}

// The bound of a crash exit: what is renamed into place stays, the rest is left as it was. The
// exit may be stuck on a standard error that nobody reads: the bound names what it left unsaved
// only where that cannot block.
void crash_exit_timed_out(int) {
    discard_pending_replacements();
    name_unwritten_backups("the crash exit ran out of time");
    _exit(1);
}

void bound_crash_exit() {
    arm_bound(kCrashExitSeconds, crash_exit_timed_out);
    // Also when the crash came inside the tablet's timer handler, which holds SIGALRM off.
    sigset_t alarm_only;
    sigemptyset(&alarm_only);
    sigaddset(&alarm_only, SIGALRM);
    sigprocmask(SIG_UNBLOCK, &alarm_only, nullptr);
}

[[noreturn]] void crash_exit(int which) {
    // A signal that comes meanwhile (into an X exit too) waits for this exit's end.
    sigset_t crash;
    sigemptyset(&crash);
    for (int s : kCrashSignals) sigaddset(&crash, s);
    sigprocmask(SIG_BLOCK, &crash, nullptr);
    default_crash_signals();
    // Its lines reach a terminal that stops a background job's output (stty tostop) rather than
    // stopping the exit there, where not even its bound would end it.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGTTOU, &ignore, nullptr);
    bound_crash_exit();
    discard_pending_replacements();
    // The program keeps its work meanwhile, and the editor ends only after it, or once the
    // wait's own bound has passed, early enough for the banner.
    timespec wait_until{};
    clock_gettime(CLOCK_MONOTONIC, &wait_until);
    wait_until.tv_sec += kCrashChildWaitSeconds;
    signal_child(SIGTERM);
    // The backups first: a slow disk then spends the bound on the log, not on them.
    write_prepared_backups();
    copcunt(3, modeno0);
    child_ended_by(wait_until);
    write_texts_without_blocking(STDOUT_FILENO, {kBanners[which]});
    _exit(1);
}

// The X exits run outside a signal handler, within Xlib: a later X error must not come back here.
[[noreturn]] void x_crash_exit(int which) {
    XSetErrorHandler(nullptr);
    XSetIOErrorHandler(nullptr);
    crash_exit(which);
}

}  // namespace

const char* crash_banner(int which) { return which >= 0 && which < 6 ? kBanners[which] : ""; }

int X_handler(Display*, XErrorEvent*) { x_crash_exit(0); }
int XIO_handler(Display*) { x_crash_exit(1); }
void S_handler1(int) { crash_exit(2); }
void S_handler2(int) { crash_exit(3); }
void S_handler3(int) { crash_exit(4); }
void S_handler4(int) { crash_exit(5); }

namespace {
// A write to a connection whose other end has gone gives EPIPE rather than ending the editor: a
// server that goes away then reaches the X I/O exit, which writes the backups. A caught signal
// is back at its default in every program the editor starts.
void pipe_closed(int) {}
}  // namespace

void install_crash_exits() {
    note_start_signals();
    usage_log_prepare();
    prepare_state_backups();
    if (display) fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    XSetErrorHandler(X_handler);
    XSetIOErrorHandler(XIO_handler);
    install(SIGHUP, S_handler1);
    install(SIGBUS, S_handler2);
    install(SIGSEGV, S_handler3);
    install(SIGSYS, S_handler4);
    struct sigaction pipe {};
    if (sigaction(SIGPIPE, nullptr, &pipe) == 0 && (pipe.sa_flags & SA_SIGINFO || pipe.sa_handler != SIG_IGN)) {
        pipe = {};
        pipe.sa_handler = pipe_closed;
        sigemptyset(&pipe.sa_mask);
        pipe.sa_flags = SA_RESTART;
        sigaction(SIGPIPE, &pipe, nullptr);
    }
    // A termination, an interrupt or a quit that the starter set to be ignored (a background
    // start from a script) stays ignored, as it was before the editor caught them.
    for (int sig : {SIGTERM, SIGINT, SIGQUIT})
        if (!ignored_at_start(sig)) install(sig, S_handler1);
    // An exit() from anywhere (the ERR dialog's end) destroys the paths the exits write through
    // after this has run: from then on a signal ends the editor as it would without them.
    static bool removed_at_exit = false;
    if (!removed_at_exit) removed_at_exit = std::atexit(remove_crash_exits) == 0;
}

void remove_crash_exits() {
    default_crash_signals();
    XSetErrorHandler(nullptr);
    XSetIOErrorHandler(nullptr);
}
