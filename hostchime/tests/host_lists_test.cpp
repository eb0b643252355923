// The host chime's plain code: the program directory, the host lists and the remote starts.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "hostchime/host_lists.hpp"
#include "hostchime/hostchime_state.hpp"
#include "testing/process.hpp"
#include "testing/xvfb.hpp"

namespace {

void script(const std::string& path, const std::string& body) {
    kivtest::write_file(path, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0755);
}

TEST(ProgramDir, CutsTheProgramsOwnNameOffWhatWhichPrinted) {
    struct Case {
        const char* which_line;
        const char* invocation;
        const char* dir;
    } cases[] = {
        {"/usr/local/kiv/hostchime\n", "hostchime", "/usr/local/kiv/"},
        {"./hostchime\n", "hostchime", "./"},
        {"/opt/k/hostchime\n", "/opt/k/hostchime", "/opt/k/"},  // a path keeps its directory
        {"bin/hostchime\n", "bin/hostchime", "bin/"},
        {"/x/other\n", "hostchime", ""},  // not the program: no directory
    };
    for (const Case& c : cases)
        EXPECT_EQ(program_dir_from_which(c.which_line, c.invocation), c.dir) << c.which_line;
}

// The running program's own file decides; `which` is asked only when that link cannot be read.
TEST(ProgramDir, FromTheExecutableElseFromWhich) {
    kivtest::TempDir dir, bin;
    ASSERT_EQ(symlink("/opt/kiv/bin/hostchime", dir.file("exe").c_str()), 0);
    EXPECT_EQ(program_dir_from_exe(dir.file("exe").c_str()), "/opt/kiv/bin/");
    EXPECT_EQ(find_program_dir("../elsewhere/hostchime", dir.file("exe").c_str()), "/opt/kiv/bin/");
    EXPECT_EQ(program_dir_from_exe(dir.file("none").c_str()), "");

    const std::string old_path = std::getenv("PATH");
    setenv("PATH", (bin.path() + ":" + old_path).c_str(), 1);
    script(bin.file("which"), "echo /usr/local/kiv/hostchime\n");
    EXPECT_EQ(find_program_dir("hostchime", dir.file("none").c_str()), "/usr/local/kiv/");
    script(bin.file("which"), "exit 1\n");
    EXPECT_EQ(find_program_dir("hostchime", dir.file("none").c_str()), "");
    setenv("PATH", old_path.c_str(), 1);
}

std::vector<std::string> host_list(const std::string& text) {
    kivtest::TempDir dir;
    kivtest::write_file(dir.file("Gwep"), text);
    std::vector<std::string> names;
    EXPECT_EQ(read_host_list(dir.file("Gwep"), &names), HostListRead::read);
    return names;
}

TEST(HostLists, OneNamePerLineWholeAndAtMost255) {
    EXPECT_EQ(host_list("alpha\n\nbeta-with-a-rather-long-host-name.example\ngamma"),
              (std::vector<std::string>{"alpha", "", "beta-with-a-rather-long-host-name.example",
                                        "gamma"}));
    // A name of the longest length kept, across the end of the reader's first piece; longer
    // lines name no host.
    const std::string longest(kMaxHostName, 'n'), longer(kMaxHostName + 1, 'x');
    EXPECT_EQ(host_list(std::string(3990, 'p') + "\n" + longest + "\n" + longer + "\n" + std::string(20000, 'y') +
                        "\nlast\n" + longer),
              (std::vector<std::string>{longest, "last"}));
    std::string many;
    for (int i = 0; i < 300; ++i) many.append("h").append(std::to_string(i)).append("\n");
    auto names = host_list(many);
    ASSERT_EQ(names.size(), 255u);
    EXPECT_EQ(names.back(), "h254");
    // A skipped line counts toward the 255 lines read, and the read ends within
    // kMaxHostListBytes however long a line runs: a name after them is not reached.
    names = host_list(longer + "\n" + many);
    ASSERT_EQ(names.size(), 254u);
    EXPECT_EQ(names.back(), "h253");
    EXPECT_EQ(host_list(std::string(kMaxHostListBytes, 'z') + "\ngood\n"), std::vector<std::string>{});
}

// read_host_list in a child of its own, so that a read that never ends cannot hold the test: the
// child's result and count of names come back through a pipe, awaited for at most a minute.
struct ChildRead {
    bool ended = false;
    int result = -1;
    int names = -1;
};
ChildRead read_in_child(const std::string& path) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<std::string> names;
        const int out[2] = {static_cast<int>(read_host_list(path, &names)), static_cast<int>(names.size())};
        _exit(write(fds[1], out, sizeof out) == sizeof out ? 0 : 1);
    }
    close(fds[1]);
    ChildRead r;
    pollfd p{fds[0], POLLIN, 0};
    int in[2];
    if (pid > 0 && poll(&p, 1, 60000) > 0 && read(fds[0], in, sizeof in) == sizeof in) r = {true, in[0], in[1]};
    close(fds[0]);
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    return r;
}

// A FIFO without a writer, a link to an endless device and a directory are refused at once.
TEST(HostLists, OnlyARegularFileIsRead) {
    kivtest::TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", dir.file("zero").c_str()), 0);
    ASSERT_EQ(mkdir(dir.file("dir").c_str(), 0700), 0);
    for (const char* name : {"fifo", "zero", "dir"}) {
        const ChildRead r = read_in_child(dir.file(name));
        EXPECT_TRUE(r.ended) << name << ": not done reading";
        EXPECT_EQ(r.result, static_cast<int>(HostListRead::not_a_file)) << name;
        EXPECT_EQ(r.names, 0) << name;
    }
    std::vector<std::string> names{"old"};
    EXPECT_EQ(read_host_list(dir.file("none"), &names), HostListRead::missing);
    EXPECT_TRUE(names.empty());
}

TEST(HostLists, LoggedInListedHostsOnceInTheOrderOfFirstAppearance) {
    std::vector<std::string> listed = {"alpha", "beta", "", "delta"};
    std::vector<std::string> rwho = {
        "kato     beta:ttyq1    Dec 31 10:02",
        "ito      alpha:console Dec 31 09:00",
        "sato     beta:ttyq4    Dec 31 10:30",  // twice on beta: one chime
        "mori     gamma:ttyq0   Dec 31 08:00",  // not listed
        "lonely",                               // one field only: no host
        "",
        "abe      delta         Dec 31 07:00",  // no terminal part
    };
    EXPECT_EQ(logged_in_hosts(rwho, listed), (std::vector<std::string>{"beta", "alpha", "delta"}));
}

TEST(RemoteCommand, ThePathIsQuotedForTheRemoteShell) {
    EXPECT_EQ(remote_play_command("/usr/local/kiv/place1.aifc"),
              "playaifc '/usr/local/kiv/place1.aifc' > /dev/null");
    EXPECT_EQ(remote_play_command("/tmp/it's $(x)/a.aifc"),
              "playaifc '/tmp/it'\\''s $(x)/a.aifc' > /dev/null");
}

// rwho and rsh are stand-ins on PATH: rwho prints fixed lines, rsh logs its arguments.
class Chime : public ::testing::Test {
protected:
    void SetUp() override {
        old_path_ = std::getenv("PATH");
        setenv("PATH", (bin_.path() + ":" + old_path_).c_str(), 1);
        script(bin_.file("rwho"),
               "printf 'u1 alpha:tty1 x\\nu2 zeta:tty2 x\\nu3 alpha:pts/3 x\\nu4 beta:tty0 x\\n'\n");
        // The whole line in one write to a log opened for appending: the hosts' stand-ins run at
        // once, and two writes a line would interleave.
        script(bin_.file("rsh"), "line=$(printf '%s|' \"$@\"); printf '%s\\n' \"$line\" >> " + log() + "\n");
        std::snprintf(pro_name, sizeof pro_name, "%s/", dir_.path().c_str());
    }
    void TearDown() override { setenv("PATH", old_path_.c_str(), 1); }
    std::string log() const { return dir_.file("rsh.log"); }

    kivtest::TempDir bin_, dir_;
    std::string old_path_;
};

TEST_F(Chime, EveryLoggedInListedHostPlaysTheSoundOnce) {
    kivtest::write_file(dir_.file("Gwep"), "beta\nalpha\n");
    EXPECT_EQ(oto("hayoike.aifc"), 0);
    std::string want_a = "alpha|-n|playaifc '" + dir_.path() + "/hayoike.aifc' > /dev/null|\n";
    std::string want_b = "beta|-n|playaifc '" + dir_.path() + "/hayoike.aifc' > /dev/null|\n";
    ASSERT_TRUE(kivtest::eventually(
        [&] { return kivtest::read_file(log()).size() == want_a.size() + want_b.size(); }));
    std::string got = kivtest::read_file(log());
    // Both start in the background, so either may log first.
    EXPECT_TRUE(got == want_a + want_b || got == want_b + want_a) << got;
    EXPECT_STREQ(host_name[0], "alpha");
    EXPECT_STREQ(host_name[1], "beta");
    EXPECT_EQ(host_name[2], nullptr);
}

TEST_F(Chime, WithoutAHostListNothingPlays) {
    std::string path = std::string(pro_name) + "torikesi.aifc";
    EXPECT_EQ(oto("torikesi.aifc"), static_cast<int>(path.size()));
    EXPECT_EQ(host_data[0], nullptr);
    EXPECT_EQ(host_name[0], nullptr);
    // The lists are rebuilt at every press: a list written now counts at the next one.
    kivtest::write_file(dir_.file("Gwep"), "beta\n");
    EXPECT_EQ(oto("torikesi.aifc"), 0);
    EXPECT_TRUE(kivtest::eventually([&] { return kivtest::file_exists(log()); }));
    EXPECT_STREQ(host_name[0], "beta");
}

}  // namespace
