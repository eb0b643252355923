// roomsplit, roomdecl and listinit: initialiser text from ".ffo" room tables.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "buildtools/tests/tool_run.hpp"
#include "testing/write_faults.hpp"

namespace {

using bttest::euc;

// The expected output for entries() of the same range, both ends included: values(1, 3) is
// "V1,V2,V3,".
std::string values(int from, int to)
{
    std::string s;
    for (int i = from; i <= to; ++i) {
        s += 'V';
        s += std::to_string(i);
        s += ',';
    }
    return s;
}

// Table lines with more than one comma: the tools keep the text before the first, so "V1,x,y" must
// come out as "V1,".
std::string entries(int from, int to)
{
    std::string s;
    for (int i = from; i <= to; ++i) {
        s += 'V';
        s += std::to_string(i);
        s += ",x,y\n";
    }
    return s;
}

// The four lines roomsplit passes over before the entries. The listinit tables below have five
// such lines, and roomdecl takes its values from the third and fourth.
const std::string header4 = "h1\nh2\nh3\nh4\n";

TEST(Roomsplit, TwentyEntriesInTwoFiles)
{
    kivtest::TempDir dir;
    // Entries 1 to 5, the door as the 6th, V7 to V19 and LAST as the 20th. The line that starts
    // with a space and the empty one are no entries. The row breaks after 16 entries, which is why
    // V16 ends the first row below.
    std::string table = header4 + entries(1, 5) + " skipped,line\n\n" + "STR_DR0,door,1\n" + entries(7, 19) +
                        "LAST,1";  // no newline at the end
    kivtest::write_file(dir.file("npc_room007.ffo"), table);
    auto r = bttest::tool({"roomsplit", "npc_room007.ffo"}, dir.path());
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "write file [npc_room007.c]\nwrite file [npc_room007_2.c]\n");
    // The skipped lines come while the count is 5 and 5: no line breaks of their own.
    EXPECT_EQ(kivtest::read_file(dir.file("npc_room007.c")),
              "{ FG_NPC_RM007_e,\n{\n\n" + values(1, 5) + "STR_DR0," + values(7, 16) + "\n" + values(17, 19) +
                  "LAST,\n}\n},\n");
    // Twenty entries fit in the first file, and the second is still written, with an empty
    // initialiser.
    EXPECT_EQ(kivtest::read_file(dir.file("npc_room007_2.c")), "{ FG_NPC_RM007_2_e,\n{\n\n}\n},\n");
}

TEST(Roomsplit, LeadingEmptyLinesNoDoorAndOverflow)
{
    kivtest::TempDir dir;
    kivtest::write_file(dir.file("room.ffo"), header4 + "\n\n" + entries(1, 2));
    // Without a STR_DR0 entry the run ends with status 1, yet both files are written in full
    // before the message.
    auto r = bttest::tool({"roomsplit", "room.ffo"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, euc("write file [room.c]\nwrite file [room_2.c]\n**************** どあない？  ****************\n"));
    // A line read while the count is a multiple of 16 puts out a line break, even if it is
    // skipped. The two empty lines come at count 0, so they add two breaks to the one V1 brings.
    EXPECT_EQ(kivtest::read_file(dir.file("room.c")), "{ ,\n{\n\n\n\nV1,V2,\n}\n},\n");

    // 600 entries: 256 in each file, the rest left out with a message.
    kivtest::write_file(dir.file("big.ffo"), header4 + "STR_DR0,a\n" + entries(2, 600));
    // The door is entry 1 and V2 to V600 follow, so entry n is Vn: the second file starts at V257,
    // and 600 - 512 = 88 are left out.
    auto big = bttest::tool({"roomsplit", "big.ffo"}, dir.path());
    EXPECT_EQ(big.status, 1);
    EXPECT_NE(big.err.find("88 entries after the 512th were left out"), std::string::npos) << big.err;
    std::string second = kivtest::read_file(dir.file("big_2.c"));
    EXPECT_EQ(second.rfind("{ ,\n{\n\nV257,", 0), 0u) << second;
    EXPECT_NE(second.find("V512,\n}\n},\n"), std::string::npos);
    // One comma a value, and two from the frame: "{ ," and "},".
    EXPECT_EQ(std::count(second.begin(), second.end(), ','), 256 + 2);

    // Exactly 512: nothing is lost.
    kivtest::write_file(dir.file("full.ffo"), header4 + "STR_DR0,a\n" + entries(2, 512));
    EXPECT_EQ(bttest::tool({"roomsplit", "full.ffo"}, dir.path()).status, 0);
}

TEST(Roomsplit, NamesLongLinesAndRefusals)
{
    kivtest::TempDir dir;
    // 49 characters before the comma are a value; 50 or 80 are none, whatever follows.
    const std::string v49(49, 'L');
    kivtest::write_file(dir.file("a.ffo"), header4 + std::string(80, 'L') + "," + std::string(400, 'x') + "\n" + v49 +
                                               ",a\n" + std::string(50, 'M') + ",b\nSTR_DR0,\nnocomma\n");
    ASSERT_EQ(bttest::tool({"roomsplit", "a.ffo"}, dir.path()).status, 0);
    // A line with no usable value still takes its place as an empty entry, a bare comma, so those
    // after it keep their positions. The five lines here give five commas, and the line of 481
    // characters counts once.
    EXPECT_EQ(kivtest::read_file(dir.file("a.c")), "{ ,\n{\n\n," + v49 + ",,STR_DR0,,\n}\n},\n");

    ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0755), 0);
    kivtest::write_file(dir.file("npc_room007.ffo"), header4 + "STR_DR0,\n");
    // With a path that starts with "../" both output names come out empty, and the run fails on
    // opening that name although the input exists.
    auto dot = bttest::tool({"roomsplit", "../npc_room007.ffo"}, dir.file("sub"));
    EXPECT_EQ(dot.status, 1);
    EXPECT_EQ(dot.out, "write file []\nwrite file []\n");
    EXPECT_EQ(dot.err, "cannot open file []\n");

    // The three characters after "npc_room" go into the FG_NPC_RM name, as 007 does above; here
    // there is just one.
    kivtest::write_file(dir.file("npc_room7"), header4);
    auto shortname = bttest::tool({"roomsplit", "npc_room7"}, dir.path());
    EXPECT_EQ(shortname.status, 1);
    EXPECT_NE(shortname.err.find("three characters must follow"), std::string::npos);

    EXPECT_EQ(bttest::tool({"roomsplit"}).err, euc("書式が違います\n"));
    auto missing = bttest::tool({"roomsplit", "none.ffo"}, dir.path());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "cannot open file [none.ffo]\n");
}

TEST(Listinit, OneInitialiserUnderTheGivenName)
{
    kivtest::TempDir dir;
    kivtest::write_file(dir.file("t.ffo"), "a\nb\nc\nd\ne\n" + entries(1, 17));
    auto r = bttest::tool({"listinit", "t.ffo", "t.c", "my_table"}, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kivtest::read_file(dir.file("t.c")), "{ my_table,\n{\n\n" + values(1, 16) + "\n" + values(17, 17) + "\n}\n},\n");
    // Standard output gets the frame and the row breaks without the values: one break at count 0,
    // one at count 16, and one before the closing brace.
    EXPECT_EQ(r.out, "{ my_table,\n{\n\n\n\n}\n},\n");

    kivtest::write_file(dir.file("big.ffo"), "a\nb\nc\nd\ne\n" + entries(1, 300));
    // The limit is 256 for the single file: 300 - 256 = 44.
    auto big = bttest::tool({"listinit", "big.ffo", "big.c", "x"}, dir.path());
    EXPECT_EQ(big.status, 1);
    EXPECT_NE(big.err.find("44 entries after the 256th were left out"), std::string::npos) << big.err;

    EXPECT_EQ(bttest::tool({"listinit", "t.ffo", "t.c"}, dir.path()).err, euc("書式が違います\n"));
    auto noout = bttest::tool({"listinit", "t.ffo", "no/t.c", "x"}, dir.path());
    EXPECT_EQ(noout.status, 1);
    EXPECT_EQ(noout.err, "cannot open file [no/t.c]\n");
}

TEST(Roomdecl, FiftyDeclarationLines)
{
    kivtest::TempDir dir;
    std::string want;
    for (int n = 1; n <= 50; ++n) {
        char name[32], num[8];
        std::snprintf(name, sizeof name, "npc_room%03d.ffo", n);
        std::snprintf(num, sizeof num, "%03d", n);
        // Lines three and four give the declaration its last two values, cut at the comma. The
        // third differs from room to room, so a mixed-up order would show; the entries after the
        // header must not appear.
        kivtest::write_file(dir.file(name), "one\ntwo\nVAL3_" + std::to_string(n) + ",q\nVAL4,r\n" + entries(1, 3));
        want += std::string("decl( FG_NPC_RM") + num + "_e, FG_NPC_RM" + num + "_2_e, VAL3_" + std::to_string(n) +
                ", VAL4)\n";
    }
    auto r = bttest::tool({"roomdecl"}, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kivtest::read_file(dir.file("m_npc_room_debug.decl")), want);

    // A missing file ends the run and leaves the earlier declarations as they were.
    ASSERT_EQ(std::remove(dir.file("npc_room003.ffo").c_str()), 0);
    // Rooms 1 and 2 are read before the missing one, so an output written along the way would
    // differ from `want`.
    auto missing = bttest::tool({"roomdecl"}, dir.path());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "cannot open file [npc_room003.ffo]\n");
    EXPECT_EQ(kivtest::read_file(dir.file("m_npc_room_debug.decl")), want);

    // Three lines, so the one that holds the fourth value is missing.
    kivtest::write_file(dir.file("npc_room003.ffo"), "one\ntwo\nthree,\n");
    auto shortfile = bttest::tool({"roomdecl"}, dir.path());
    EXPECT_EQ(shortfile.status, 1);
    EXPECT_NE(shortfile.err.find("npc_room003.ffo: the header ends"), std::string::npos);

    EXPECT_EQ(bttest::tool({"roomdecl", "x"}, dir.path()).err, euc("書式が違います\n"));
}

// A full disk at the flush of the output is named as a failed write with its cause, not as a
// file that could not be opened, and the old output stays.
TEST(Rooms, FullDiskIsAFailedWrite)
{
    kivtest::TempDir dir;
    // roomdecl needs all fifty inputs: with one missing it would stop there and not get as far as
    // the failing write.
    for (int n = 1; n <= 50; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "npc_room%03d.ffo", n);
        kivtest::write_file(dir.file(name), "one\ntwo\nV3,q\nV4,r\n" + entries(1, 3));
    }
    kivtest::write_file(dir.file("t.ffo"), "a\nb\nc\nd\ne\n" + entries(1, 3));
    struct Case {
        std::vector<std::string> argv;
        std::string output;
    } cases[] = {
        {{"listinit", "t.ffo", "t.c", "x"}, "t.c"},
        {{"roomdecl"}, "m_npc_room_debug.decl"},
    };
    for (const Case& c : cases) {
        kivtest::write_file(dir.file(c.output), "old");
        std::vector<std::string> argv = c.argv;
        // Run directly rather than through bttest::tool(), to hand over the fault settings in the
        // environment. The message expected below still starts with the bare tool name, not this
        // path.
        argv[0] = kivtest::built_program(argv[0]);
        kivtest::Process::Options o;
        o.env = kivtest::write_faults_env({.flush = -1, .flush_error = ENOSPC});
        // Keeps the system's error text in English, since the message is compared word for word.
        o.env["LC_ALL"] = "C";
        o.cwd = dir.path();
        const kivtest::RunResult r = kivtest::run(argv, o);
        EXPECT_EQ(r.status, 1) << c.argv[0];
        EXPECT_EQ(r.err, c.argv[0] + ": " + c.output + ": No space left on device\n");
        EXPECT_EQ(kivtest::read_file(dir.file(c.output)), "old") << c.argv[0];
    }
}

}  // namespace
