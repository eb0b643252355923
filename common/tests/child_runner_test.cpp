// The child runner: a child found and started as a shell starts a command, waited for whatever
// SIGCHLD was left as; an end that reaches it and everything it started; and the terminal it
// shares with its program, in a session of its own on a pseudo-terminal with job control.
#include "common/child_runner.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "testing/process.hpp"
#include "testing/xvfb.hpp"

namespace {

using namespace std::chrono_literals;
using clock_type = std::chrono::steady_clock;

void script(const std::string& path, const std::string& text, mode_t mode = 0755)
{
    kivtest::write_file(path, text);
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

// SIGCHLD as a parent may leave it, ignored, while it lives.
class ChldIgnored {
public:
    explicit ChldIgnored(bool on) : on_(on)
    {
        if (!on_) return;
        struct sigaction ign {};
        ign.sa_handler = SIG_IGN;
        sigemptyset(&ign.sa_mask);
        sigaction(SIGCHLD, &ign, &old_);
    }
    ~ChldIgnored()
    {
        if (on_) sigaction(SIGCHLD, &old_, nullptr);
    }

private:
    bool on_;
    struct sigaction old_ {};
};

// Gone, or ended and only waiting for a parent to reap it.
bool ended(pid_t pid)
{
    if (kill(pid, 0) != 0) return errno == ESRCH;
    const std::string stat = kivtest::read_file("/proc/" + std::to_string(pid) + "/stat");
    const size_t paren = stat.rfind(')');
    return paren == std::string::npos || (paren + 2 < stat.size() && stat[paren + 2] == 'Z');
}

char state_of(pid_t pid)
{
    const std::string stat = kivtest::read_file("/proc/" + std::to_string(pid) + "/stat");
    const size_t paren = stat.rfind(')');
    return paren != std::string::npos && paren + 2 < stat.size() ? stat[paren + 2] : '?';
}

pid_t pid_in(const std::string& file)
{
    if (!kivtest::eventually([&] { return kivtest::file_exists(file) && !kivtest::read_file(file).empty(); }, 20s))
        return 0;
    return std::atoi(kivtest::read_file(file).c_str());
}

class ChildRunner : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* path = std::getenv("PATH");
        saved_path_ = path ? path : "";
        setenv("PATH", (dir_.path() + ":/usr/bin:/bin").c_str(), 1);
    }
    void TearDown() override { setenv("PATH", saved_path_.c_str(), 1); }
    kivtest::TempDir dir_;
    std::string saved_path_;
};

// Found along PATH as exec finds it, a script without "#!" run by /bin/sh with its arguments, and
// its status kept where SIGCHLD was left ignored (the system would else reap it first): for the
// plain run (the converters' and printers'), the editor's start and wait, and the image tool's
// output through a pipe.
TEST_F(ChildRunner, StartsAndWaitsAsAShellRunsACommand)
{
    script(dir_.file("hashbang"), "#!/bin/sh\nexit $(($1 + 1))\n");
    script(dir_.file("plain"), "exit $(($1 + 2))\n");
    script(dir_.file("not-executable"), "#!/bin/sh\nexit 0\n", 0644);
    const std::string by_path = dir_.file("plain");
    struct Case {
        const char* what;
        const char* program;
        int status;  // exit status, or -1 where the start fails
        int error;
    };
    const Case cases[] = {
        {"a script", "hashbang", 4, 0},
        {"a script without #!", "plain", 5, 0},
        {"a script without #! by its path", by_path.c_str(), 5, 0},
        {"a program not on PATH", "absent", -1, ENOENT},
        {"a file that is not executable", "not-executable", -1, EACCES},
    };
    for (const Case& c : cases)
        for (bool chld_ignored : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (chld_ignored ? ", SIGCHLD ignored" : ""));
            const ChldIgnored chld(chld_ignored);
            const char* argv[] = {c.program, "3", nullptr};
            int status = -1;
            EXPECT_EQ(run_child(argv, status), c.error);
            if (c.error == 0) {
                ASSERT_TRUE(WIFEXITED(status)) << status;
                EXPECT_EQ(WEXITSTATUS(status), c.status);
            }
            EXPECT_EQ(running_child(), 0);
        }

    // Its standard output into a pipe, read to the end before the wait.
    for (bool chld_ignored : {false, true}) {
        SCOPED_TRACE(chld_ignored ? "output into a pipe, SIGCHLD ignored" : "output into a pipe");
        const ChldIgnored chld(chld_ignored);
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
        ChildOptions how;
        how.stdout_fd = fds[1];
        const char* echo[] = {"sh", "-c", "echo out; exit 6", nullptr};
        const ChildStart child = start_child(echo, how);
        close(fds[1]);
        ASSERT_TRUE(child) << strerror(child.error);
        EXPECT_EQ(running_child(), child.pid);
        char buf[64] = {};
        ssize_t got = 0, r;
        while ((r = read(fds[0], buf + got, sizeof buf - 1 - got)) > 0) got += r;
        close(fds[0]);
        EXPECT_STREQ(buf, "out\n");
        const int status = wait_for_child(child.pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 6) << status;
        EXPECT_EQ(running_child(), 0);
    }
}

// A detached child runs on by itself, and a signal caught here that its start had ignored (the
// editor's HUP under nohup) stays ignored in the child.
TEST_F(ChildRunner, DetachedAndIgnoredSignals)
{
    for (bool chld_ignored : {false, true}) {
        const ChldIgnored chld(chld_ignored);
        const std::string mark = dir_.file(chld_ignored ? "detached2" : "detached1");
        ChildOptions how;
        how.detached = true;
        const std::string line = "echo $$ > " + mark;
        const char* argv[] = {"sh", "-c", line.c_str(), nullptr};
        const ChildStart child = start_child(argv, how);
        ASSERT_TRUE(child);
        EXPECT_EQ(child.pid, 0);
        EXPECT_EQ(running_child(), 0);
        EXPECT_GT(pid_in(mark), 0);
        const char* absent[] = {"absent", nullptr};
        EXPECT_EQ(start_child(absent, how).error, ENOENT);
    }

    struct sigaction caught {}, old {};
    caught.sa_handler = [](int) {};
    sigemptyset(&caught.sa_mask);
    sigaction(SIGHUP, &caught, &old);
    sigset_t hup;
    sigemptyset(&hup);
    sigaddset(&hup, SIGHUP);
    for (bool ignore : {false, true}) {
        ChildOptions how;
        if (ignore) how.ignored = &hup;
        const char* argv[] = {"sh", "-c", "kill -HUP $$; exit 7", nullptr};
        const ChildStart child = start_child(argv, how);
        ASSERT_TRUE(child);
        const int status = wait_for_child(child.pid);
        if (ignore) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << status;
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << status;
        }
        // Caught here as before.
        struct sigaction now {};
        sigaction(SIGHUP, nullptr, &now);
        EXPECT_EQ(now.sa_handler, caught.sa_handler);
    }
    sigaction(SIGHUP, &old, nullptr);
}

// An end passes a TERM to the child and to every process it started, also one that a shell runs
// and that ignores the TERM (killed once the grace has passed, with what it started), and to a
// stopped child; the child is reaped.
TEST_F(ChildRunner, AnEndReachesTheChildAndAllItStarted)
{
    const std::string started = dir_.file("started");
    script(dir_.file("ignores"), "#!/bin/sh\ntrap '' TERM\nsleep 60 &\necho $! > " + started + "\nwait\nwait\n");
    struct Case {
        const char* what;
        std::string line;  // run by sh -c; writes the number of a process it started to `started`
        bool grace_spent;  // ends only by the kill after the grace
    };
    const Case cases[] = {
        {"a shell's background job", "sleep 60 & echo $! > " + started + "; wait", false},
        {"a script ignoring TERM behind the shell", "ignores; exit 0", true},
        {"a stopped shell", "sleep 60 & echo $! > " + started + "; kill -STOP $$; wait", false},
    };
    constexpr int kGraceMs = 3000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(started.c_str());
        const char* argv[] = {"sh", "-c", c.line.c_str(), nullptr};
        const ChildStart child = start_child(argv);
        ASSERT_TRUE(child);
        const pid_t grandchild = pid_in(started);
        ASSERT_GT(grandchild, 0);
        if (c.line.find("-STOP") != std::string::npos) {
            ASSERT_TRUE(kivtest::eventually([&] { return state_of(child.pid) == 'T'; }));
        }
        const auto t0 = clock_type::now();
        const int status = end_child(kGraceMs);
        const auto took = clock_type::now() - t0;
        EXPECT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(running_child(), 0);
        EXPECT_TRUE(ended(child.pid));
        EXPECT_TRUE(kivtest::eventually([&] { return ended(grandchild); })) << "what the child started runs on";
        if (c.grace_spent) {
            EXPECT_GE(took, std::chrono::milliseconds(kGraceMs) - 100ms);
        } else {
            EXPECT_LT(took, std::chrono::milliseconds(kGraceMs));
        }
        if (!ended(grandchild)) kill(grandchild, SIGKILL);
    }
    EXPECT_EQ(end_child(kGraceMs), -1);  // none runs
}

// A program in the foreground of a terminal with job control, as a shell starts it: a session
// leader that owns the terminal, the program in a process group of its own that leads the
// terminal's foreground, and its child run by the runner.
class Session {
public:
    Session(const std::vector<std::string>& argv, bool tostop)
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
        const std::string slave = ptsname(master_);
        int report[2];
        if (pipe2(report, O_CLOEXEC) != 0) return;
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        leader_ = fork();
        if (leader_ == 0) {
            setsid();
            const int tty = open(slave.c_str(), O_RDWR);
            if (tty < 0 || ioctl(tty, TIOCSCTTY, 0) != 0) _exit(1);
            termios t{};
            tcgetattr(tty, &t);
            if (tostop) t.c_lflag |= TOSTOP;
            tcsetattr(tty, TCSANOW, &t);
            const pid_t program = fork();
            if (program == 0) {
                setpgid(0, 0);
                sigset_t ttou, old;
                sigemptyset(&ttou);
                sigaddset(&ttou, SIGTTOU);
                sigprocmask(SIG_BLOCK, &ttou, &old);
                tcsetpgrp(tty, getpid());
                sigprocmask(SIG_SETMASK, &old, nullptr);
                for (int fd = 0; fd < 3; ++fd) dup2(tty, fd);
                execv(args[0], args.data());
                _exit(127);
            }
            setpgid(program, program);
            dprintf(report[1], "pid %d\n", program);
            for (;;) {
                int st = 0;
                if (waitpid(program, &st, WUNTRACED) < 0) {
                    if (errno == EINTR) continue;
                    break;
                }
                if (WIFSTOPPED(st)) dprintf(report[1], "stopped %d\n", WSTOPSIG(st));
                if (WIFEXITED(st)) dprintf(report[1], "exit %d\n", WEXITSTATUS(st));
                if (WIFSIGNALED(st)) dprintf(report[1], "signal %d\n", WTERMSIG(st));
                if (!WIFSTOPPED(st)) break;
            }
            _exit(0);
        }
        close(report[1]);
        report_ = report[0];
        const std::string first = next_report();
        if (first.rfind("pid ", 0) == 0) program_ = std::atoi(first.c_str() + 4);
    }
    ~Session()
    {
        if (program_ > 0) kill(-program_, SIGKILL);
        if (leader_ > 0) {
            kill(leader_, SIGKILL);
            waitpid(leader_, nullptr, 0);
        }
        for (int fd : {master_, report_})
            if (fd >= 0) close(fd);
    }
    pid_t program() const { return program_; }
    void type(const std::string& keys) { EXPECT_EQ(write(master_, keys.data(), keys.size()), ssize_t(keys.size())); }
    // Whether the terminal comes to show `text`, reading what it shows meanwhile.
    bool shows(const std::string& text, std::chrono::seconds within = 20s)
    {
        const auto deadline = clock_type::now() + within;
        while (screen_.find(text) == std::string::npos) {
            if (clock_type::now() > deadline) return false;
            drain(100);
        }
        return true;
    }
    // The leader's next line on the program: "stopped N", "exit N" or "signal N"; "" in time.
    std::string next_report(std::chrono::seconds within = 20s)
    {
        const auto deadline = clock_type::now() + within;
        std::string line;
        while (clock_type::now() < deadline) {
            pollfd p{report_, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) {
                drain(0);
                continue;
            }
            char ch;
            if (read(report_, &ch, 1) != 1) return line;
            if (ch == '\n') return line;
            line += ch;
        }
        return "";
    }
    const std::string& screen() const { return screen_; }

private:
    void drain(int ms)
    {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return;
        char buf[512];
        const ssize_t r = read(master_, buf, sizeof buf);
        if (r > 0) screen_.append(buf, static_cast<size_t>(r));
    }
    int master_ = -1, report_ = -1;
    pid_t leader_ = -1, program_ = -1;
    std::string screen_;
};

// The child is the terminal's as a shell's command is: it reads it, writes to it under tostop,
// and Ctrl-C, Ctrl-\ and Ctrl-Z reach it and its program together.
TEST_F(ChildRunner, TheChildSharesItsProgramsTerminal)
{
    const std::string mark = dir_.file("mark"), child_pid = dir_.file("child");
    const std::string loop = "echo $$ > " + child_pid + "; echo ready; while :; do sleep 0.05; done";
    struct Case {
        const char* what;
        std::string line;    // the child's command, run by sh -c
        bool tostop;
        const char* keys;    // typed once it is ready
        const char* shown;   // what the terminal then shows
        const char* report;  // how the program ends (or stops)
        const char* marked;  // what the child wrote into `mark`
    };
    const Case cases[] = {
        {"it reads the terminal", "echo ready; read line; echo \"got:$line\"", false, "hello\n", "got:hello",
         "exit 0", ""},
        {"it writes under tostop", "echo ready; echo warned", true, "", "warned", "exit 0", ""},
        {"Ctrl-C", "trap 'echo INT > " + mark + "; exit 3' INT; " + loop, false, "\x03", "", "signal 2", "INT\n"},
        {"Ctrl-\\", "trap 'echo QUIT > " + mark + "; exit 3' QUIT; " + loop, false, "\x1c", "", "signal 3",
         "QUIT\n"},
        // A loop that starts nothing, so that the shell is never caught waiting for a child's start.
        {"Ctrl-Z", "echo $$ > " + child_pid + "; echo ready; while :; do :; done", false, "\x1a", "", "stopped 20", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(mark.c_str());
        std::remove(child_pid.c_str());
        Session session({kivtest::built_program("kiv_child_host"), "/bin/sh", "-c", c.line}, c.tostop);
        ASSERT_GT(session.program(), 0);
        if (!session.shows("ready")) {
            ADD_FAILURE() << "the child did not come to write: " << session.screen();
            continue;
        }
        session.type(c.keys);
        EXPECT_TRUE(session.shows(c.shown)) << session.screen();
        EXPECT_EQ(session.next_report(), c.report) << session.screen();
        if (*c.marked) {
            EXPECT_EQ(kivtest::read_file(mark), c.marked);
        }
        if (std::string(c.report) == "stopped 20") {
            // The child stopped with it, and both go on together.
            const pid_t child = pid_in(child_pid);
            ASSERT_GT(child, 0);
            EXPECT_TRUE(kivtest::eventually([&] { return state_of(child) == 'T'; })) << state_of(child);
            kill(-session.program(), SIGCONT);
            EXPECT_TRUE(kivtest::eventually([&] { return state_of(child) != 'T'; })) << state_of(child);
            session.type("\x03");
            EXPECT_EQ(session.next_report(), "signal 2") << session.screen();
            EXPECT_TRUE(kivtest::eventually([&] { return ended(child); }));
        }
    }
}

}  // namespace
