// The tools that write several outputs for one run, textbake (data, table, header) and roomsplit
// (two halves): every old output or every new one, whatever fails or ends the run on the way,
// and what a user set on an output kept.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <cstring>

#include "buildtools/tests/tool_run.hpp"
#include "testing/output_cases.hpp"
#include "testing/write_faults.hpp"

namespace {

struct Tool {
    std::vector<std::string> argv;
    std::vector<std::string> outputs;
    std::string second_failed;  // the line of a full disk at the second output's flush
    bool with_cause;            // followed by the cause
};

const Tool kTools[] = {
    {{"textbake", "o.dat", "o.tbl", "o.h", "list"}, {"o.dat", "o.tbl", "o.h"}, "can't write o.tbl\n", false},
    {{"roomsplit", "npc_room007.ffo"}, {"npc_room007.c", "npc_room007_2.c"}, "roomsplit: npc_room007_2.c: ", true},
};

// A directory with the tool's inputs and its outputs from an earlier run ("old <name>").
struct ToolDir {
    kivtest::TempDir dir;
    explicit ToolDir(const Tool& t)
    {
        kivtest::write_file(dir.file("m.msg"), bttest::euc_py("％ＭＳ％\nあ％ＭＣ％\n"));
        kivtest::write_file(dir.file("list"), "m.msg\n");
        kivtest::write_file(dir.file("npc_room007.ffo"), "h1\nh2\nh3\nh4\nSTR_DR0,door\nV1,x\n");
        for (const std::string& o : t.outputs) kivtest::write_file(dir.file(o), "old " + o);
    }
    kivtest::RunResult tool(const Tool& t, const kivtest::WriteFaults& faults) const
    {
        std::vector<std::string> argv = t.argv;
        argv[0] = kivtest::built_program(argv[0]);
        kivtest::Process::Options o;
        o.env = kivtest::write_faults_env(faults);
        // Appended rather than assigned: GCC 12 at -O3 falsely warns of the assignment (-Wrestrict).
        std::string& locale = o.env["LC_ALL"];
        locale.clear();
        locale += "C";
        o.cwd = dir.path();
        return kivtest::run(argv, o);
    }
    // Every output's bytes, "|" between them.
    std::string outputs(const Tool& t) const
    {
        std::string s;
        for (const std::string& o : t.outputs) s += kivtest::read_file(dir.file(o)) + "|";
        return s;
    }
    std::string old_outputs(const Tool& t) const
    {
        std::string s;
        for (const std::string& o : t.outputs) s += "old " + o + "|";
        return s;
    }
};

// A full disk or a quota met at the second output's flush leaves every output old and is named
// as a failed write; a TERM, INT or HUP after the first rename ends the tool once every output
// is new.
TEST(OutputSet, AllOldOrAllNew)
{
    struct Fault {
        kivtest::WriteFaults faults;
        bool lands;  // the new outputs land
    };
    const Fault faults[] = {
        {{.flush = 2, .flush_error = ENOSPC}, false},
        {{.flush = 2, .flush_error = EDQUOT}, false},
        {{.end_after = 1, .end_signal = SIGTERM}, true},
        {{.end_after = 1, .end_signal = SIGINT}, true},
        {{.end_after = 1, .end_signal = SIGHUP}, true},
    };
    for (const Tool& t : kTools) {
        ToolDir fresh(t);
        ASSERT_EQ(fresh.tool(t, {}).status, 0) << t.argv[0];
        const std::string made = fresh.outputs(t);
        for (const Fault& f : faults) {
            const std::string what = t.argv[0] + " flush " + std::to_string(f.faults.flush) + " " +
                                     std::strerror(f.faults.flush_error) + " end " + std::to_string(f.faults.end_signal);
            ToolDir run(t);
            const kivtest::RunResult r = run.tool(t, f.faults);
            if (f.lands) {
                EXPECT_EQ(r.status, 128 + f.faults.end_signal) << what << r.err;
                EXPECT_EQ(run.outputs(t), made) << what;
                continue;
            }
            EXPECT_EQ(r.status, 1) << what;
            std::string line = t.second_failed;
            if (t.with_cause) line += std::string(std::strerror(f.faults.flush_error)) + "\n";
            EXPECT_NE(r.err.find(line), std::string::npos) << what << ": " << r.err;
            EXPECT_EQ(run.outputs(t), run.old_outputs(t)) << what;
        }
    }
}

// An output shared with a colleague (a grant in its ACL, user attributes) keeps the grant when a
// tool replaces it.
TEST(OutputSet, SharedOutputKeepsItsAcl)
{
    const Tool& t = kTools[0];
    ToolDir run(t);
    std::string why;
    if (!kivtest::share_file(run.dir.file("o.h"), why)) GTEST_SKIP() << why;
    const std::string shared = kivtest::attributes_text(run.dir.file("o.h"));
    ASSERT_EQ(run.tool(t, {}).status, 0);
    EXPECT_NE(kivtest::read_file(run.dir.file("o.h")), "old o.h");
    EXPECT_EQ(kivtest::attributes_text(run.dir.file("o.h")), shared);
}

}  // namespace
