// The noted end signals, their wake-up pipe and the bound that ends a program whose loop does not
// come round in time.
#include "common/end_signals.hpp"

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>

#include "common/replace_file.hpp"

namespace {

constexpr int kSignals[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT};
constexpr int kCount = sizeof kSignals / sizeof kSignals[0];

volatile sig_atomic_t g_signal = 0;
volatile sig_atomic_t g_bounded = 0;  // the bound runs: from the first end, whichever way it came
volatile sig_atomic_t* g_wait_flag = nullptr;
bool g_caught[kCount] = {};
unsigned g_bound = 0;
int g_pipe[2] = {-1, -1};

void bound_reached(int)
{
    discard_pending_replacements();
    _exit(1);
}

void note(int sig)
{
    if (g_signal) return;  // the first one counts; the bound runs from it
    const int saved = errno;
    g_signal = sig;
    if (g_wait_flag) *g_wait_flag = 0;
    const char byte = 1;
    const ssize_t woke = write(g_pipe[1], &byte, 1);  // a full pipe wakes the loop as well
    (void)woke;
    arm_end_bound();
    errno = saved;
}

}  // namespace

void arm_bound(unsigned seconds, void (*handler)(int))
{
    sigset_t alarm_only, old;
    sigemptyset(&alarm_only);
    sigaddset(&alarm_only, SIGALRM);
    sigprocmask(SIG_BLOCK, &alarm_only, &old);
    // First the alarm: it replaces whatever timer ran (a toolkit's click window, a tablet's read
    // limit), so that from here on only the bound's own alarm can come.
    alarm(seconds > 0 ? seconds : 1);
    // Then the signal that a replaced timer left pending is discarded, and only then does the
    // handler take SIGALRM: it cannot run before the bound is due.
    struct sigaction sa {};
    sa.sa_handler = SIG_IGN;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGALRM, &sa, nullptr);
    sa.sa_handler = handler;
    sigaction(SIGALRM, &sa, nullptr);
    // A bound so late that its own alarm came before the handler took it was discarded too: it
    // comes again at once.
    itimerval left {};
    if (getitimer(ITIMER_REAL, &left) == 0 && left.it_value.tv_sec == 0 && left.it_value.tv_usec == 0)
        raise(SIGALRM);
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

void arm_end_bound()
{
    sigset_t ends = end_signal_set(), old;
    sigprocmask(SIG_BLOCK, &ends, &old);
    if (!g_bounded) {
        g_bounded = 1;
        arm_bound(g_bound, bound_reached);
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

void catch_end_signals(unsigned bound_seconds, volatile sig_atomic_t* wait_flag)
{
    g_bound = bound_seconds > 0 ? bound_seconds : 1;
    g_wait_flag = wait_flag;
    if (g_pipe[0] < 0 && pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_pipe[0] = g_pipe[1] = -1;
    for (int i = 0; i < kCount; ++i) {
        struct sigaction old {};
        if (sigaction(kSignals[i], nullptr, &old) != 0) continue;
        if (!(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_IGN) continue;
        struct sigaction sa {};
        sa.sa_handler = note;
        sa.sa_mask = end_signal_set();
        sa.sa_flags = SA_RESTART;
        g_caught[i] = sigaction(kSignals[i], &sa, nullptr) == 0;
    }
}

int end_signal() { return g_signal; }

int end_signal_fd() { return g_pipe[0]; }

sigset_t end_signal_set()
{
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kSignals) sigaddset(&set, sig);
    return set;
}

sigset_t caught_end_signals()
{
    sigset_t set;
    sigemptyset(&set);
    for (int i = 0; i < kCount; ++i)
        if (g_caught[i]) sigaddset(&set, kSignals[i]);
    return set;
}

void end_signals_default()
{
    for (int i = 0; i < kCount; ++i)
        if (g_caught[i]) signal(kSignals[i], SIG_DFL);
}
