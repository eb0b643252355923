// The settings directory's lock: a second holder refused with the first one's process number and
// the directory it keeps (the working directory while HOME is unset), taken once the first has
// gone; a missing directory made only when asked; a file system that refuses flock leaves the
// editor to start without it; an ended kiv's number left in the file is not taken for the
// holder's. This program's own flock stands in for the file system's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>

#include "editor/shell/settings_lock.hpp"
#include "testing/process.hpp"

namespace {

bool refuse_flock = false;
// A number the holder writes into the lock's file at the refused editor's first wait for it.
std::string late_path, late_number;

}  // namespace

// The file system's answer, as the test makes it.
extern "C" int flock(int fd, int operation) {
    if (refuse_flock) {
        errno = ENOLCK;
        return -1;
    }
    return static_cast<int>(syscall(SYS_flock, fd, operation));
}

// The refused editor's wait for the holder's number, where the holder writes it late.
extern "C" int nanosleep(const struct timespec* wanted, struct timespec* left) {
    if (!late_path.empty()) {
        kivtest::write_file(late_path, late_number);
        late_path.clear();
    }
    return static_cast<int>(syscall(SYS_nanosleep, wanted, left));
}

namespace {

// A process that holds the lock until the test lets it go.
class OtherEditor {
public:
    OtherEditor() {
        int ready[2];
        if (pipe(ready) != 0 || pipe(release_) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(release_[1]);
            const char said = lock_settings(true) == SettingsLock::held ? 'y' : 'n';
            if (write(ready[1], &said, 1) != 1) _exit(2);
            char any;
            while (read(release_[0], &any, 1) > 0) {
            }
            _exit(0);
        }
        close(ready[1]);
        close(release_[0]);
        char said = 0;
        held_ = read(ready[0], &said, 1) == 1 && said == 'y';
        close(ready[0]);
    }
    ~OtherEditor() { end(); }
    bool held() const { return held_; }
    pid_t pid() const { return pid_; }
    void end() {
        if (pid_ <= 0) return;
        close(release_[1]);
        int status;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_[2] = {-1, -1};
    bool held_ = false;
};

// The number of a process that has ended.
pid_t ended_pid() {
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    int status;
    waitpid(pid, &status, 0);
    return pid;
}

// The lock's result and what it said on standard error.
std::pair<SettingsLock, std::string> lock_and_say(bool make_directory) {
    testing::internal::CaptureStderr();
    const SettingsLock got = lock_settings(make_directory);
    return {got, testing::internal::GetCapturedStderr()};
}

TEST(SettingsLock, ASecondEditorIsRefusedWithTheFirstOnesNumberUntilItHasGone) {
    kivtest::TempDir home;
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    struct Case {
        bool home_set;
        std::string directory;  // as the refusal names it
        std::string lock_file;
    } cases[] = {
        {true, home.file(".KIV_QEV/"), home.file(".KIV_QEV/kiv.lock")},
        {false, home.path() + "/", home.file("kiv.lock")},  // the working directory's settings
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.home_set ? "HOME set" : "HOME unset");
        if (k.home_set) {
            setenv("HOME", home.path().c_str(), 1);
        } else {
            unsetenv("HOME");
            ASSERT_EQ(chdir(home.path().c_str()), 0);
        }
        {
            OtherEditor first;
            ASSERT_TRUE(first.held());
            EXPECT_EQ(kivtest::read_file(k.lock_file), std::to_string(first.pid()) + "\n");
            const auto [got, said] = lock_and_say(false);
            EXPECT_EQ(got, SettingsLock::refused);
            EXPECT_EQ(said, "kiv: another kiv (process " + std::to_string(first.pid()) +
                                ") is using the settings directory " + k.directory + "\n");
            // The number an ended kiv left, seen before the holder has written its own, is not
            // the holder's.
            kivtest::write_file(k.lock_file, std::to_string(ended_pid()) + "\n");
            late_path = k.lock_file;
            late_number = std::to_string(first.pid()) + "\n";
            EXPECT_EQ(lock_and_say(false).second, said);
            EXPECT_TRUE(late_path.empty());
            first.end();
            EXPECT_EQ(lock_and_say(false), std::make_pair(SettingsLock::held, std::string()));
            EXPECT_EQ(kivtest::read_file(k.lock_file), std::to_string(getpid()) + "\n");
        }
        ASSERT_EQ(chdir(cwd), 0);
    }
}

TEST(SettingsLock, AMissingDirectoryIsMadeOnlyWhenAsked) {
    kivtest::TempDir home;
    setenv("HOME", home.path().c_str(), 1);
    struct stat st;
    EXPECT_EQ(lock_and_say(false), std::make_pair(SettingsLock::no_directory, std::string()));
    EXPECT_NE(stat(home.file(".KIV_QEV").c_str(), &st), 0);
    EXPECT_FALSE(settings_directory_made());
    EXPECT_EQ(lock_and_say(true), std::make_pair(SettingsLock::held, std::string()));
    ASSERT_EQ(stat(home.file(".KIV_QEV").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_TRUE(settings_directory_made());
    // Held, the lock keeps a second editor off.
    OtherEditor second;
    EXPECT_FALSE(second.held());
}

TEST(SettingsLock, AFileSystemThatRefusesLocksLeavesTheEditorToStartWithout) {
    kivtest::TempDir home;
    setenv("HOME", home.path().c_str(), 1);
    ASSERT_EQ(mkdir(home.file(".KIV_QEV").c_str(), 0755), 0);
    refuse_flock = true;
    const auto [got, said] = lock_and_say(false);
    refuse_flock = false;
    EXPECT_EQ(got, SettingsLock::unlocked);
    EXPECT_EQ(said, "kiv: " + home.file(".KIV_QEV/kiv.lock") +
                        " cannot be locked (No locks available): a second kiv on these settings is not refused\n");
}

}  // namespace
