// The crash exits where they could once not finish: a termination that comes, over and over,
// while the editor is inside the allocator or the time-zone code (also where the usage log's path
// is too long to open); a save that it interrupts; a standard output or error that never drains,
// which costs only the lines written there; a disk that never answers, which the exit's time bound
// ends; a program that the editor waits for, which gets the end passed on and is waited for. A stand-in program holds the editor's pools and exits
// (tests/crash_host.cpp).
#include <dirent.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "editor/shell/crash_exit.hpp"
#include "testing/process.hpp"
#include "testing/xvfb.hpp"

namespace {

using namespace std::chrono_literals;

struct Backup {
    const char* name;
    size_t size;  // of a fresh start's backup: no slot names
};
const Backup kBackups[] = {{"kivbak", 978096 + 28 + 6}, {"kivbak2", 235}, {"kivbak3", 192}, {"kivbak4", 1143}};

class CrashExit : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kivtest::file_exists(kivtest::built_program("kiv_crash_host"))) << "not built in this tree";
        ASSERT_EQ(mkdir(settings.c_str(), 0755), 0);
    }
    // The stand-in, busy as `mode` says once it is ready.
    std::unique_ptr<kivtest::Process> start(std::vector<std::string> mode, const std::string& home_dir = "") {
        kivtest::Process::Options o;
        o.env["HOME"] = home_dir.empty() ? home.path() : home_dir;
        o.env["ASAN_OPTIONS"] = "detect_leaks=0";
        o.cwd = work.path();
        mode.insert(mode.begin(), kivtest::built_program("kiv_crash_host"));
        auto p = std::make_unique<kivtest::Process>(mode, o);
        EXPECT_TRUE(kivtest::eventually([&] { return p->err() == "ready\n" || !p->running(); })) << p->err();
        return p;
    }
    // What is wrong with the four backups ("" when each is there whole).
    std::string backups_wrong() {
        std::string wrong;
        for (const Backup& b : kBackups) {
            const std::string bytes = kivtest::read_file(settings + b.name);
            if (bytes.size() != b.size) wrong += std::string(b.name) + " " + std::to_string(bytes.size()) + " bytes; ";
        }
        return wrong;
    }
    void remove_backups() {
        for (const Backup& b : kBackups) unlink((settings + b.name).c_str());
    }
    // The hidden temporary files of replacements in `dir`.
    static std::vector<std::string> temporaries(const std::string& dir) {
        std::vector<std::string> names;
        if (DIR* d = opendir(dir.c_str())) {
            while (dirent* e = readdir(d))
                if (e->d_name[0] == '.' && std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                    names.push_back(e->d_name);
            closedir(d);
        }
        return names;
    }

    kivtest::TempDir home, work;
    const std::string settings = home.path() + "/.KIV_QEV/";
};

TEST_F(CrashExit, TerminationsInsideTheAllocatorStillWriteTheBackups) {
    // A home whose usage log's path is one byte longer than a path can be, the backups' just
    // short enough (they are in no directory there, and quietly missing at the start): the log
    // cannot be opened, and the exit names it as it stands.
    std::string too_long = home.path();
    while (too_long.size() < PATH_MAX - 20) {
        const size_t room = PATH_MAX - 20 - too_long.size();
        too_long += "/" + std::string(std::min<size_t>(200, room - 1), 'h');
    }
    struct Case {
        std::string home;
        int runs;
    } cases[] = {{home.path(), 60}, {too_long, 30}};
    std::mt19937 random(12345);
    for (const Case& k : cases) {
        const bool reachable = k.home == home.path();
        for (int run = 0; run < k.runs; ++run) {
            SCOPED_TRACE((reachable ? "run " : "too long a home, run ") + std::to_string(run));
            remove_backups();
            auto host = start({"alloc"}, k.home);
            ASSERT_TRUE(host->running()) << host->err();
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
            // A logout's signals come in a burst.
            for (int i = 0; i < 3; ++i) {
                host->signal(SIGTERM);
                std::this_thread::sleep_for(std::chrono::microseconds(random() % 500));
            }
            auto status = host->wait(30s);
            ASSERT_TRUE(status) << "the crash exit hangs";
            EXPECT_EQ(*status, 1) << host->err();
            EXPECT_EQ(host->out(), crash_banner(2)) << host->err();
            if (reachable) {
                EXPECT_EQ(backups_wrong(), "");
                EXPECT_EQ(temporaries(settings), std::vector<std::string>{});
            } else {
                EXPECT_NE(host->err().find("Open error " + k.home + "/.KIV_QEV/kivoprf.dat\n"), std::string::npos)
                    << host->err();
            }
            if (::testing::Test::HasFailure()) return;
        }
    }
}

// Terminations that keep coming, from several senders at once: one also comes while the first is
// being delivered, before it is held off, and must wait for the exit as the others do.
TEST_F(CrashExit, AFloodOfTerminationsStillEndsThroughTheExit) {
    for (int run = 0; run < 10; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        remove_backups();
        auto host = start({"alloc"});
        ASSERT_TRUE(host->running()) << host->err();
        // The host is reaped only by the wait below, so its number stays its own meanwhile.
        const pid_t pid = host->pid();
        std::vector<std::thread> senders;
        for (int k = 0; k < 4; ++k)
            senders.emplace_back([pid] {
                for (int i = 0; i < 2000; ++i) ::kill(pid, SIGTERM);
            });
        for (std::thread& t : senders) t.join();
        auto status = host->wait(30s);
        ASSERT_TRUE(status) << "the crash exit hangs";
        EXPECT_EQ(*status, 1) << host->err();
        EXPECT_EQ(backups_wrong(), "");
        if (::testing::Test::HasFailure()) return;
    }
}

TEST_F(CrashExit, AnInterruptedSaveLeavesNoTemporaryAndTheOldFile) {
    kivtest::write_file(work.file("work.CGX"), "old");
    auto host = start({"save"});
    ASSERT_TRUE(host->running()) << host->err();
    ASSERT_EQ(temporaries(work.path()).size(), 1u);  // the save's, half-written
    host->signal(SIGTERM);
    auto status = host->wait(30s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 1) << host->err();
    EXPECT_EQ(temporaries(work.path()), std::vector<std::string>{});
    EXPECT_EQ(kivtest::read_file(work.file("work.CGX")), "old");
    EXPECT_EQ(backups_wrong(), "");
}

// Outputs that never drain (a stopped terminal, a full pipe nobody reads) cost the exit only the
// lines it writes there: it still writes every backup it can and ends at once, its banner on the
// other output.
TEST_F(CrashExit, OutputsThatNeverDrainDoNotHoldTheExitUp) {
    enum Then { nothing, log_missing, kivbak_refused };
    struct Case {
        const char* what;
        const char* stuck_fd;
        Then then;
    } cases[] = {
        {"the banner on a full standard output", "1", nothing},
        {"the log's Open error on a full standard error", "2", log_missing},
        {"a refused backup named on a full standard error", "2", kivbak_refused},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        remove_backups();
        auto host = start({"stuck", k.stuck_fd});
        ASSERT_TRUE(host->running()) << host->err();
        if (k.then == log_missing) {
            ASSERT_EQ(unlink((settings + "kivoprf.dat").c_str()), 0);
        }
        if (k.then == kivbak_refused) {
            ASSERT_EQ(mkdir((settings + "kivbak").c_str(), 0755), 0);
        }
        const auto signalled = std::chrono::steady_clock::now();
        host->signal(SIGHUP);
        auto status = host->wait(std::chrono::seconds(kCrashExitSeconds + 30));
        ASSERT_TRUE(status) << "the crash exit hangs";
        EXPECT_EQ(*status, 1) << host->err();
        EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::seconds(kCrashExitSeconds) - 2s)
            << "the exit waited for its bound";
        std::string wrong = backups_wrong();
        if (k.then == kivbak_refused) {
            EXPECT_EQ(wrong.rfind("kivbak 0 bytes; ", 0), 0u) << wrong;  // the directory in its place
            wrong.erase(0, std::string("kivbak 0 bytes; ").size());
        }
        EXPECT_EQ(wrong, "");
        EXPECT_EQ(temporaries(settings), std::vector<std::string>{});
        EXPECT_EQ(host->out(), std::string(k.stuck_fd) == "1" ? "" : crash_banner(2));
        EXPECT_EQ(host->err(), "ready\n");
        rmdir((settings + "kivbak").c_str());
    }
}

// A background job of a job-control shell on a terminal that stops such a job's output (stty
// tostop): the banner still goes to the terminal and the exit ends, where it once stopped there
// for good (a stopped program's bound never comes).
TEST_F(CrashExit, ABackgroundJobStillEndsOnATerminalThatStopsItsOutput) {
    const std::string pid_file = work.file("pid"), err = work.file("err");
    kivtest::write_file(work.file("job"), "set -m\nstty tostop\n" + kivtest::built_program("kiv_crash_host") +
                                              " alloc 2>" + err + " &\necho $! >" + pid_file + "\nwait $!\n");
    kivtest::Process::Options o;
    o.env["HOME"] = home.path();
    o.env["ASAN_OPTIONS"] = "detect_leaks=0";
    o.cwd = work.path();
    // script holds the terminal, and ends with the job's status.
    kivtest::Process terminal({"script", "-qfec", "bash job", "/dev/null"}, o);
    ASSERT_TRUE(kivtest::eventually([&] { return kivtest::read_file(err) == "ready\n"; })) << terminal.err();
    const pid_t host = std::stoi(kivtest::read_file(pid_file));
    kill(host, SIGTERM);
    auto status = terminal.wait(std::chrono::seconds(kCrashExitSeconds + 30));
    if (!status || *status != 1) kill(host, SIGKILL);  // stopped for good
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 1) << "128 + the signal that stopped the exit; " << kivtest::read_file(err);
    EXPECT_NE(terminal.out().find("( Hung-up  Error )"), std::string::npos) << terminal.out();
    EXPECT_EQ(backups_wrong(), "");
}

// A disk that never answers holds the exit up: its bound ends it with status 1, names on standard
// error each backup it has not saved, and leaves the backups of the last run as they were.
TEST_F(CrashExit, AnExitThatCannotFinishEndsWithinItsBoundKeepingTheLastBackups) {
    auto first = start({"alloc"});
    ASSERT_TRUE(first->running()) << first->err();
    first->signal(SIGTERM);
    ASSERT_TRUE(first->wait(30s));
    ASSERT_EQ(backups_wrong(), "");
    std::vector<std::string> last;
    for (const Backup& b : kBackups) last.push_back(kivtest::read_file(settings + b.name));

    auto host = start({"hang"});
    ASSERT_TRUE(host->running()) << host->err();
    const auto signalled = std::chrono::steady_clock::now();
    host->signal(SIGTERM);
    auto status = host->wait(std::chrono::seconds(kCrashExitSeconds + 30));
    ASSERT_TRUE(status) << "the crash exit hangs";
    EXPECT_EQ(*status, 1) << host->err();
    EXPECT_GE(std::chrono::steady_clock::now() - signalled, std::chrono::seconds(kCrashExitSeconds) - 500ms);
    std::string named = "ready\n";
    for (const Backup& b : kBackups) named += "kiv: " + settings + b.name + " not saved (the crash exit ran out of time)\n";
    EXPECT_EQ(host->err(), named);
    EXPECT_EQ(host->out(), "");
    for (size_t i = 0; i < last.size(); ++i)
        EXPECT_TRUE(kivtest::read_file(settings + kBackups[i].name) == last[i]) << kBackups[i].name << " changed";
    EXPECT_EQ(temporaries(settings), std::vector<std::string>{});
}

// Once the mode loop is over the editor's pools go: a signal then ends it as the signal would
// have without the exits, writing nothing from what is freed.
TEST_F(CrashExit, AfterTheModeLoopASignalEndsTheEditorWithoutTheExits) {
    remove_backups();
    auto host = start({"ended"});
    ASSERT_TRUE(host->running()) << host->err();
    host->signal(SIGTERM);
    auto status = host->wait(30s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 128 + SIGTERM) << host->err();
    EXPECT_EQ(host->out(), "");
    for (const Backup& b : kBackups) EXPECT_FALSE(kivtest::file_exists(settings + b.name)) << b.name;
}

// A program that the editor waits for (the image tool) gets the end as a TERM, whichever signal
// ended the editor, and keeps its work before the editor ends; one that does not end is waited
// for only within the wait's own bound, and left running.
TEST_F(CrashExit, TheProgramWaitedForGetsTheEndAndIsWaitedFor) {
    const std::string kept = work.file("kept"), ready = work.file("ready");
    // Like the image tool it keeps its work on a TERM, which takes a while.
    kivtest::write_file(work.file("keeps"), "#!/bin/bash\n"
                                            "trap 'sleep 1; echo kept >" + kept + "; exit 1' TERM\n"
                                            "touch " + ready + "\n"
                                            "while :; do sleep 0.05; done\n");
    kivtest::write_file(work.file("stays"), "#!/bin/bash\ntrap '' TERM\necho $$ >" + ready + ".new\n"
                                            "mv " + ready + ".new " + ready + "\nexec sleep 600\n");
    chmod(work.file("keeps").c_str(), 0755);
    chmod(work.file("stays").c_str(), 0755);
    struct Case {
        int sig;
        const char* program;
    } cases[] = {{SIGTERM, "keeps"}, {SIGINT, "keeps"}, {SIGHUP, "keeps"}, {SIGQUIT, "keeps"}, {SIGTERM, "stays"}};
    for (const Case& k : cases) {
        const bool stays = std::string(k.program) == "stays";
        SCOPED_TRACE(std::string(strsignal(k.sig)) + ", " + k.program);
        remove_backups();
        unlink(kept.c_str());
        unlink(ready.c_str());
        auto host = start({"child", work.file(k.program)});
        ASSERT_TRUE(host->running()) << host->err();
        ASSERT_TRUE(kivtest::eventually([&] { return kivtest::file_exists(ready); }));
        const auto signalled = std::chrono::steady_clock::now();
        host->signal(k.sig);
        auto status = host->wait(std::chrono::seconds(kCrashExitSeconds + 30));
        ASSERT_TRUE(status) << "the crash exit hangs";
        const auto took = std::chrono::steady_clock::now() - signalled;
        EXPECT_EQ(*status, 1) << host->err();
        EXPECT_EQ(backups_wrong(), "");
        // The wait has a bound of its own, shorter than the exit's, so that the banner comes
        // even after a program that does not end.
        EXPECT_EQ(host->out(), crash_banner(2));
        if (stays) {
            EXPECT_GE(took, std::chrono::seconds(kCrashChildWaitSeconds) - 500ms);
            EXPECT_LT(took, std::chrono::seconds(kCrashExitSeconds));
            const pid_t left = std::stoi(kivtest::read_file(ready));
            EXPECT_EQ(kill(left, SIGKILL), 0) << "the program ended";
        } else {
            EXPECT_EQ(kivtest::read_file(kept), "kept\n") << "the editor ended before the program";
        }
    }
}

}  // namespace
