// The six crash exits. Each runs inside a fault or a signal, so it first puts every exit back to the
// default (a second fault then ends the program instead of re-entering), then logs the crash,
// writes the backups (each through a temporary file moved into place, so a crash in the middle
// leaves the last good backup) and ends with status 1 without returning into the failed code.
#include "editor/shell/crash_exit.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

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
    // Every crash signal is held off while one exit runs; the handler is reset on entry.
    for (int s : kCrashSignals) sigaddset(&sa.sa_mask, s);
    sa.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(sig, &sa, nullptr);
}

[[noreturn]] void crash_exit(int which) {
    default_crash_signals();
    XSetErrorHandler(nullptr);
    XSetIOErrorHandler(nullptr);
    copcunt(3, modeno0);
    file_bkrs(1);
    zefdat_bkrs(1);
    paintpt_bkrs(1);
    zef2dat_bkrs(1);
    const char* b = kBanners[which];
    size_t left = strlen(b);
    while (left > 0) {
        ssize_t n = write(STDOUT_FILENO, b, left);
        if (n <= 0) break;
        b += n;
        left -= static_cast<size_t>(n);
    }
    _exit(1);
}

}  // namespace

void default_crash_signals() {
    for (int s : kCrashSignals) {
        struct sigaction held {};
        if (sigaction(s, nullptr, &held) == 0 && held.sa_handler == SIG_IGN) continue;
        signal(s, SIG_DFL);
    }
}

const char* crash_banner(int which) { return which >= 0 && which < 6 ? kBanners[which] : ""; }

int X_handler(Display*, XErrorEvent*) { crash_exit(0); }
int XIO_handler(Display*) { crash_exit(1); }
void S_handler1(int) { crash_exit(2); }
void S_handler2(int) { crash_exit(3); }
void S_handler3(int) { crash_exit(4); }
void S_handler4(int) { crash_exit(5); }

void install_crash_exits() {
    if (display) fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    XSetErrorHandler(X_handler);
    XSetIOErrorHandler(XIO_handler);
    install(SIGHUP, S_handler1);
    install(SIGBUS, S_handler2);
    install(SIGSEGV, S_handler3);
    install(SIGSYS, S_handler4);
    // A termination or an interrupt that the starter set to be ignored (a background start from
    // a script) stays ignored, as it was before the editor caught them.
    for (int sig : {SIGTERM, SIGINT}) {
        struct sigaction held {};
        if (sigaction(sig, nullptr, &held) == 0 && held.sa_handler == SIG_IGN) continue;
        install(sig, S_handler1);
    }
}
