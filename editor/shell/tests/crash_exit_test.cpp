// The crash exits where they could once not finish: a termination that comes, over and over,
// while the editor is inside the allocator or the time-zone code; a save that it interrupts; a
// standard output that never drains, which the exit's time bound ends. A stand-in program holds
// the editor's pools and exits (tests/crash_host.cpp).
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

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
    std::unique_ptr<kivtest::Process> start(const char* mode) {
        kivtest::Process::Options o;
        o.env["HOME"] = home.path();
        o.env["ASAN_OPTIONS"] = "detect_leaks=0";
        o.cwd = work.path();
        auto p = std::make_unique<kivtest::Process>(
            std::vector<std::string>{kivtest::built_program("kiv_crash_host"), mode}, o);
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
    std::mt19937 random(12345);
    for (int run = 0; run < 60; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        remove_backups();
        auto host = start("alloc");
        ASSERT_TRUE(host->running()) << host->err();
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        // A logout's signals come in a burst.
        for (int k = 0; k < 3; ++k) {
            host->signal(SIGTERM);
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 500));
        }
        auto status = host->wait(30s);
        ASSERT_TRUE(status) << "the crash exit hangs";
        EXPECT_EQ(*status, 1) << host->err();
        EXPECT_EQ(host->out(), crash_banner(2));
        EXPECT_EQ(backups_wrong(), "");
        EXPECT_EQ(temporaries(settings), std::vector<std::string>{});
        if (::testing::Test::HasFailure()) return;
    }
}

// Terminations that keep coming, from several senders at once: one also comes while the first is
// being delivered, before it is held off, and must wait for the exit as the others do.
TEST_F(CrashExit, AFloodOfTerminationsStillEndsThroughTheExit) {
    for (int run = 0; run < 10; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        remove_backups();
        auto host = start("alloc");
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
    auto host = start("save");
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

TEST_F(CrashExit, AnExitThatCannotFinishEndsWithinItsBoundKeepingWhatItWrote) {
    auto host = start("stuck");
    ASSERT_TRUE(host->running()) << host->err();
    const auto signalled = std::chrono::steady_clock::now();
    host->signal(SIGHUP);
    auto status = host->wait(std::chrono::seconds(kCrashExitSeconds + 30));
    ASSERT_TRUE(status) << "the crash exit hangs on its banner";
    const auto took = std::chrono::steady_clock::now() - signalled;
    EXPECT_EQ(*status, 1) << host->err();
    EXPECT_GE(took, std::chrono::seconds(kCrashExitSeconds) - 500ms);
    // The backups were in place before the banner.
    EXPECT_EQ(backups_wrong(), "");
    EXPECT_EQ(temporaries(settings), std::vector<std::string>{});
    EXPECT_EQ(host->err(), "ready\n");
}

}  // namespace
