// Ending on a signal at the program's own place: the signal noted, its pipe readable and the
// wait flag cleared; one ignored at start left ignored; and the bound, which ends a program whose
// loop never comes round, with its pending temporaries removed, and which a timer of the
// program's own cannot bring on early.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "common/end_signals.hpp"
#include "common/replace_file.hpp"
#include "testing/process.hpp"

namespace {

volatile sig_atomic_t g_wait_flag;

void timer_ticked(int) {}

TEST(EndSignals, NotedWokenAndBounded)
{
    enum Timer { none, pending };  // pending: a timer of its own ran, its SIGALRM held off and due
    struct Case {
        int sig;
        bool ignored;
        Timer timer;
    } cases[] = {{SIGTERM, false, none}, {SIGINT, false, none},   {SIGHUP, false, none}, {SIGQUIT, false, none},
                 {SIGHUP, true, none},   {SIGQUIT, true, none},   {SIGTERM, false, pending}};
    for (const Case& k : cases) {
        const bool ignored = k.ignored;
        const int s = k.sig;
        const std::string what = std::string(strsignal(s)) + (ignored ? " ignored" : "") +
                                 (k.timer == pending ? ", a timer's signal pending" : "");
        kivtest::TempDir dir;
        const auto t0 = std::chrono::steady_clock::now();
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (ignored) ::signal(s, SIG_IGN);
            FileReplacer pending_file;
            pending_file.open(dir.file("out"));
            pending_file.write("x", 1);
            g_wait_flag = 1;
            catch_end_signals(1, &g_wait_flag);
            if (k.timer == pending) {
                // As a timed wait of the toolkit: the timer's handler in place, its signal held
                // off around the wait, and due when the end signal comes.
                ::signal(SIGALRM, timer_ticked);
                sigset_t alarm_only;
                sigemptyset(&alarm_only);
                sigaddset(&alarm_only, SIGALRM);
                ::sigprocmask(SIG_BLOCK, &alarm_only, nullptr);
                itimerval t{{0, 1000}, {0, 1000}};
                ::setitimer(ITIMER_REAL, &t, nullptr);
                for (sigset_t due; sigpending(&due) == 0 && !sigismember(&due, SIGALRM);) {
                }
                ::kill(::getpid(), s);
                ::sigprocmask(SIG_UNBLOCK, &alarm_only, nullptr);
            } else {
                ::kill(::getpid(), s);
            }
            pollfd p{end_signal_fd(), POLLIN, 0};
            const bool woken = ::poll(&p, 1, 0) == 1;
            if (ignored) ::_exit(end_signal() == 0 && g_wait_flag == 1 && !woken ? 0 : 2);
            if (end_signal() != s || g_wait_flag != 0 || !woken) ::_exit(3);
            for (;;) ::pause();  // a loop that never comes round: the bound ends it
        }
        int st = -1;
        for (int turn = 0; turn < 500 && ::waitpid(pid, &st, WNOHANG) == 0; ++turn)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (st == -1) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &st, 0);
            ADD_FAILURE() << what << ": still running after 5 s";
            continue;
        }
        ASSERT_TRUE(WIFEXITED(st)) << what;
        EXPECT_EQ(WEXITSTATUS(st), ignored ? 0 : 1) << what;
        if (ignored) continue;
        EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(900)) << what;
        EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << what << ": the pending temporary is left";
    }
}

}  // namespace
