// The spooler side of the PRINT sub-menu: reading "lpq -l" output, the argument vectors, and
// the commands run from stand-in scripts first on PATH.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "editor/files/print_spooler.hpp"
#include "testing/process.hpp"

namespace {

// Stands in for the pipe from lpq. The stream is closed here, so parse_lpq must leave it open.
std::vector<PrintJob> parse(const std::string& text, const std::string& user) {
    FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    std::vector<PrintJob> jobs = parse_lpq(f, user);
    fclose(f);
    return jobs;
}

// An entry is two lines: the user, position and job number, then the file. A job is kept when the
// user matches and the file starts with "_=", which drops bob's job and report.txt. The number
// ends at the first character that is not a digit, so "124host" gives 124.
TEST(Lpq, OnlyTheUsersJobsWithTheEditorsNames) {
    const std::string out =
        "pr801 is ready and printing\n"
        "\n"
        "alice: active                          [job 12 localhost]\n"
        "        _=stage1.SCR=1140327.xwd        1024 bytes\n"
        "bob: 1st                               [job 13 localhost]\n"
        "        _=other.CGX=0120000.xwd         1024 bytes\n"
        "alice: 2nd                             [job 123host]\n"
        "        report.txt                      10 bytes\n"
        "alice: 3rd                             [job 124host]\n"
        "        _=c.CGX=P120000.xwd             1024 bytes\n";
    std::vector<PrintJob> jobs = parse(out, "alice");
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_STREQ(jobs[0].file, "_=stage1.SCR=1140327.xwd");
    EXPECT_STREQ(jobs[0].position, "active");
    EXPECT_STREQ(jobs[0].number, "12");
    EXPECT_STREQ(jobs[1].position, "3rd");
    EXPECT_STREQ(jobs[1].number, "124");
    EXPECT_TRUE(parse(out, "carol").empty());
}

// Position and file are shown to the user and may be shortened, to 9 and 127 characters. The
// number names the job to remove, so a shortened one would point at a different job: nine digits
// are kept, while an entry with ten digits or none is dropped.
TEST(Lpq, OverlongFieldsAreCutAndAnOverlongJobNumberIsLeftOut) {
    const std::string out =
        "alice: a-very-long-position [job 7 host]\n"
        "  _=" + std::string(200, 'n') + " 5 bytes\n"
        "alice: 1st [job 1234567890 host]\n"
        "  _=x.CGX=0120000.xwd 5 bytes\n"
        "alice: 2nd [job host]\n"
        "  _=y.CGX=0120000.xwd 5 bytes\n"
        "alice: 3rd [job 123456789 host]\n"
        "  _=z.CGX=0120000.xwd 5 bytes\n"
        // A line past the 255 characters read at once, its number running over the edge: the
        // number read would be another job's.
        "alice: 4th" + std::string(238, ' ') + "[job 12" + "345 _=w.CGX=0120000.xwd host]\n";
    std::vector<PrintJob> jobs = parse(out, "alice");
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_STREQ(jobs[0].position, "a-very-lo");
    EXPECT_EQ(std::string(jobs[0].file).size(), 127u);
    EXPECT_STREQ(jobs[0].number, "7");
    EXPECT_STREQ(jobs[1].file, "_=z.CGX=0120000.xwd");
    EXPECT_STREQ(jobs[1].number, "123456789");
}

// The vectors go to the program without a shell, so a blank or semicolon in a printer or user name
// stays inside its one element and cannot start a new argument or command.
TEST(Lpq, ArgumentVectorsKeepOutsideNamesWhole) {
    EXPECT_EQ(lpq_args("lp 1;rm", "al ice"),
              (std::vector<std::string>{"lpq", "-l", "-Plp 1;rm", "al ice"}));
    EXPECT_EQ(lprm_args("q", {"12", "124"}), (std::vector<std::string>{"lprm", "-Pq", "12", "124"}));
}

// Puts a temporary directory first on PATH, so scripts written there are found before the system's
// lpq and lprm, while the rest of PATH still serves the tools they use.
class Spooler : public ::testing::Test {
protected:
    void SetUp() override {
        const char* p = getenv("PATH");
        old_path = p ? p : "";
        setenv("PATH", (bin.path() + ":" + old_path).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", old_path.c_str(), 1); }
    // The execute bit is what lets the script be started as a command by its bare name.
    void script(const std::string& name, const std::string& body) {
        const std::string path = bin.file(name);
        kivtest::write_file(path, "#!/bin/sh\n" + body);
        chmod(path.c_str(), 0755);
    }
    kivtest::TempDir bin;
    std::string old_path;
};

TEST_F(Spooler, QueueReadRunsLpqAndLprmGetsTheJobNumbers) {
    // The queue reader keeps the current user's jobs, so the fake lpq has to print that very name
    // or both entries would be filtered out.
    const std::string user = print_user_name();
    ASSERT_FALSE(user.empty());
    script("lpq", "echo \"$@\" > " + bin.file("lpq.args") + "\n"
                  "echo \"" + user + ": 1st [job 41 host]\"\n"
                  "echo \"  _=a.CGX=0120000.xwd 9 bytes\"\n"
                  "echo \"" + user + ": 2nd [job 42 host]\"\n"
                  "echo \"  _=b.COL=P120000.xwd 9 bytes\"\n");
    script("lprm", "echo \"$@\" > " + bin.file("lprm.args") + "\n");
    // Returns 0 when jobs were found and leaves their number in copy_job_count.
    EXPECT_EQ(copy_queue_read("lp1"), 0);
    EXPECT_EQ(copy_job_count, 2);
    EXPECT_EQ(kivtest::read_file(bin.file("lpq.args")), "-l -Plp1 " + user + "\n");
    EXPECT_EQ(print_lprm("lp1", {"41", "42"}), 0);
    // lprm has ended when print_lprm returns.
    EXPECT_EQ(kivtest::read_file(bin.file("lprm.args")), "-Plp1 41 42\n");
}

// An empty queue and a command that cannot be started both read as -1, so the caller needs one
// branch for "nothing to show".
TEST_F(Spooler, EmptyQueueAndMissingCommandReadAsEmpty) {
    script("lpq", "echo 'no entries'\n");
    EXPECT_EQ(copy_queue_read("lp1"), -1);
    EXPECT_EQ(copy_job_count, 0);
    unlink(bin.file("lpq").c_str());
    // Removing the script is not enough: with the old PATH still behind it, the system's own lpq
    // would be run.
    setenv("PATH", bin.path().c_str(), 1);
    EXPECT_EQ(copy_queue_read("lp1"), -1);
    EXPECT_EQ(print_lprm("lp1", {"1"}), -1);
}

}  // namespace
