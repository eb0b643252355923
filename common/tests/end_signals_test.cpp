// Ending on a signal at the program's own place: the signal noted, its pipe readable and the
// wait flag cleared; one ignored at start left ignored; and the bound, which ends a program whose
// loop never comes round, with its pending temporaries removed.
#include <gtest/gtest.h>
#include <poll.h>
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

TEST(EndSignals, NotedWokenAndBounded)
{
    for (const int sig : {SIGTERM, SIGINT, SIGHUP, -SIGHUP}) {
        const bool ignored = sig < 0;
        const int s = ignored ? -sig : sig;
        const std::string what = std::string(strsignal(s)) + (ignored ? " ignored" : "");
        kivtest::TempDir dir;
        const auto t0 = std::chrono::steady_clock::now();
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (ignored) ::signal(s, SIG_IGN);
            FileReplacer pending;
            pending.open(dir.file("out"));
            pending.write("x", 1);
            g_wait_flag = 1;
            catch_end_signals(1, &g_wait_flag);
            ::kill(::getpid(), s);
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
