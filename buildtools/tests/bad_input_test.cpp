// Every build tool on inputs it must refuse (a directory, an endless device, a file that cannot be
// read, a missing file) and on an output that is a directory: its status, its message, and every
// file it found left byte for byte as it was, with nothing new beside them.
#include <gtest/gtest.h>

#include "buildtools/tests/tool_run.hpp"
#include "testing/bad_inputs.hpp"
#include "testing/output_cases.hpp"

namespace {

using bttest::euc;
using kivtest::Bad;

struct Case {
    std::vector<std::string> argv;
    std::map<std::string, std::string> files;
    std::map<std::string, Bad> bad;
    std::string err;
    std::string stdin_name = "";
};

const std::string kOld = "earlier output\n";
const std::string kHeader4 = "h1\nh2\nh3\nh4\n";
const std::string kSzp = std::string("\0\0\0\0\0\0\0\x01\0\0\0\x11\0\0\0\x11", 16) + "\x80" + "A";

// Room tables 2 to 50 and an earlier output: the first table is the bad one, or missing.
std::map<std::string, std::string> rooms()
{
    std::map<std::string, std::string> files{{"m_npc_room_debug.decl", kOld}};
    for (int n = 2; n <= 50; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "npc_room%03d.ffo", n);
        files[name] = "one\ntwo\nV3,\nV4,\n";
    }
    return files;
}

TEST(BuildtoolsBadInput, RefusedWithEverythingLeftAsItWas)
{
    const std::map<std::string, std::string> baked{{"o.dat", kOld}, {"o.tbl", kOld}, {"o.h", kOld}};
    const std::map<std::string, std::string> with_dma{{"dma", std::string(32, '\x11')}};
    std::vector<Case> cases = {
        {{"textbake", "o.dat", "o.tbl", "o.h", "list"}, baked, {{"list", Bad::directory}}, "textbake: list: Is a directory\n"},
        {{"textbake", "o.dat", "o.tbl", "o.h", "list"}, baked, {{"list", Bad::endless}}, "textbake: list: Not a regular file\n"},
        {{"textbake", "o.dat", "o.tbl", "o.h", "list"}, baked, {{"list", Bad::unreadable}}, "textbake: list: Input/output error\n"},
        {{"textbake", "o.dat", "o.tbl", "o.h", "list"}, baked, {}, "can't open list\n"},
        {{"textbake", "o.dat", "o.tbl", "o.h", "list"}, {{"list", "m.msg\n"}, {"o.dat", kOld}}, {{"m.msg", Bad::directory}},
         "textbake: m.msg: Is a directory\n"},
        {{"textbake", "o.dat", "o.tbl", "o.h", "list"}, {{"list", "m.msg\n"}, {"m.msg", "\n"}, {"o.dat", kOld}, {"o.h", kOld}},
         {{"o.tbl", Bad::directory}}, "can't open o.tbl\n"},
        // An empty line of the list names no file: refused where it is read, before any file is.
        {{"textbake", "o.dat", "o.tbl", "o.h", "list"}, {{"list", "m.msg\n\nn.msg\n"}, {"m.msg", "\n"}, {"o.dat", kOld}},
         {}, "textbake: list: line 2: empty message file name\n"},
        {{"textbake", "o.dat", "o.tbl", "o.h", "list"}, {{"list", "\r\n"}, {"o.dat", kOld}}, {},
         "textbake: list: line 1: empty message file name\n"},

        {{"hdrstamp", "-c", "-b", "rom"}, {}, {{"rom", Bad::directory}}, "\aError: rom: Is a directory\n"},
        {{"hdrstamp", "-c", "/dev/full"}, {}, {}, "\aError: /dev/full: Not a regular file\n"},
        {{"hdrstamp", "-c", "-b", "rom"}, {}, {{"rom", Bad::unreadable}}, "\aError: Cannot read rom: Input/output error\n"},
        {{"hdrstamp", "-p", "-t", "T", "-b", "rom"}, {}, {{"rom", Bad::endless}}, "\aError: rom: Not a regular file\n"},
        {{"hdrstamp", "-d", "-b", "rom"}, {}, {}, "\aError: No input file\n"},

        {{"seglist", "listing"}, {}, {{"listing", Bad::directory}}, "seglist: listing: Is a directory\n"},
        {{"seglist", "listing"}, {}, {{"listing", Bad::endless}}, "seglist: listing: Not a regular file\n"},
        {{"seglist", "listing"}, {}, {{"listing", Bad::unreadable}}, "seglist: listing: Input/output error\n"},
        {{"seglist", "listing"}, {}, {}, "seglist: listing: No such file or directory\n"},

        {{"segtable", "rom.map", "dma"}, with_dma, {{"rom.map", Bad::directory}}, "segtable: rom.map: Is a directory\n"},
        {{"segtable", "rom.map", "dma"}, with_dma, {{"rom.map", Bad::endless}}, "segtable: rom.map: Not a regular file\n"},
        {{"segtable", "rom.map", "dma"}, with_dma, {{"rom.map", Bad::unreadable}}, "segtable: rom.map: Input/output error\n"},
        {{"segtable", "rom.map", "dma"}, with_dma, {}, euc("rom.map ファイルがオープンできませんでした\n")},
        {{"segtable", "rom.map", "/dev/full"}, {{"rom.map", "code.d 10 0\n"}}, {}, "segtable: /dev/full: Not a regular file\n"},
        {{"segtable", "rom.map", "dma"}, {{"rom.map", "code.d 10 0\n"}}, {{"dma", Bad::directory}}, "segtable: dma: Is a directory\n"},
        {{"segtable", "rom.map", "dma"}, {{"rom.map", "code.d 10 0\n"}, {"dma", std::string(32, '\x11')}},
         {{"code.szs", Bad::endless}}, "segtable: code.szs: Not a regular file\n"},

        {{"packswap", "a.szp", "a.szs"}, {{"a.szs", kOld}}, {{"a.szp", Bad::directory}}, "packswap: a.szp: Is a directory\n"},
        {{"packswap", "/dev/zero", "a.szs"}, {{"a.szs", kOld}}, {}, "packswap: /dev/zero: Not a regular file\n"},
        {{"packswap", "a.szp", "a.szs"}, {{"a.szs", kOld}}, {{"a.szp", Bad::unreadable}}, euc("a.szp ファイルがリードできませんでした\n")},
        {{"packswap", "a.szp", "a.szs"}, {{"a.szs", kOld}}, {}, euc("a.szp ファイルがオープンできませんでした\n")},
        {{"packswap", "a.szp", "a.szs"}, {{"a.szp", kSzp}}, {{"a.szs", Bad::directory}}, euc("a.szs ファイルがオープンできませんでした\n")},

        {{"padfill", "16", "seg"}, {}, {{"seg", Bad::directory}}, "padfill: seg: Is a directory\n"},
        {{"padfill", "16", "seg"}, {}, {{"seg", Bad::endless}}, "padfill: seg: Not a regular file\n"},
        {{"padfill", "16", "seg"}, {}, {}, euc("seg ファイルがオープンできませんでした -1\n")},

        {{"roomsplit", "room.ffo"}, {{"room.c", kOld}, {"room_2.c", kOld}}, {{"room.ffo", Bad::directory}}, "roomsplit: room.ffo: Is a directory\n"},
        {{"roomsplit", "room.ffo"}, {{"room.c", kOld}, {"room_2.c", kOld}}, {{"room.ffo", Bad::endless}}, "roomsplit: room.ffo: Not a regular file\n"},
        {{"roomsplit", "room.ffo"}, {{"room.c", kOld}, {"room_2.c", kOld}}, {{"room.ffo", Bad::unreadable}}, "roomsplit: room.ffo: Input/output error\n"},
        {{"roomsplit", "room.ffo"}, {{"room.c", kOld}, {"room_2.c", kOld}}, {}, "cannot open file [room.ffo]\n"},
        {{"roomsplit", "room.ffo"}, {{"room.ffo", kHeader4 + "STR_DR0,\n"}, {"room.c", kOld}}, {{"room_2.c", Bad::directory}},
         "cannot open file [room_2.c]\n"},

        {{"roomdecl"}, rooms(), {{"npc_room001.ffo", Bad::directory}}, "roomdecl: npc_room001.ffo: Is a directory\n"},
        {{"roomdecl"}, rooms(), {{"npc_room001.ffo", Bad::endless}}, "roomdecl: npc_room001.ffo: Not a regular file\n"},
        {{"roomdecl"}, rooms(), {{"npc_room001.ffo", Bad::unreadable}}, "roomdecl: npc_room001.ffo: Input/output error\n"},
        {{"roomdecl"}, rooms(), {}, "cannot open file [npc_room001.ffo]\n"},
        // A missing input leaves no empty output behind.
        {{"roomdecl"}, {}, {}, "cannot open file [npc_room001.ffo]\n"},

        {{"listinit", "t.ffo", "t.c", "name"}, {{"t.c", kOld}}, {{"t.ffo", Bad::directory}}, "listinit: t.ffo: Is a directory\n"},
        {{"listinit", "t.ffo", "t.c", "name"}, {{"t.c", kOld}}, {{"t.ffo", Bad::endless}}, "listinit: t.ffo: Not a regular file\n"},
        {{"listinit", "t.ffo", "t.c", "name"}, {{"t.c", kOld}}, {{"t.ffo", Bad::unreadable}}, "listinit: t.ffo: Input/output error\n"},
        {{"listinit", "t.ffo", "t.c", "name"}, {{"t.c", kOld}}, {}, "cannot open file [t.ffo]\n"},
        {{"listinit", "t.ffo", "t.c", "name"}, {{"t.ffo", kHeader4 + "h5\nA,\n"}}, {{"t.c", Bad::directory}}, "cannot open file [t.c]\n"},

        {{"lineorder"}, {}, {{"in", Bad::directory}}, "lineorder: standard input: Is a directory\n", "in"},
        {{"lineorder"}, {}, {{"in", Bad::endless}}, "lineorder: standard input: Larger than 67108864 bytes\n", "in"},
    };
    if (!kivtest::running_as_root()) {
        cases.push_back({{"packswap", "a.szp", "a.szs"}, {{"a.szs", kOld}}, {{"a.szp", Bad::locked}},
                         euc("a.szp ファイルがオープンできませんでした\n")});
        cases.push_back({{"listinit", "t.ffo", "t.c", "name"}, {{"t.c", kOld}}, {{"t.ffo", Bad::locked}}, "cannot open file [t.ffo]\n"});
    }
    for (const Case& c : cases) {
        std::string what;
        for (const std::string& a : c.argv) what += a + " ";
        kivtest::BadInputDir dir(c.files, c.bad);
        auto r = bttest::tool(c.argv, dir.path(), c.stdin_name.empty() ? "" : dir.file(c.stdin_name));
        EXPECT_EQ(r.status, 1) << what << r.err;
        EXPECT_EQ(r.err, c.err) << what;
        EXPECT_EQ(dir.changes(), "") << what;
    }
}

// Each build tool's output over each place it may be: a private file keeps its mode, a link is
// written through to its target, a FIFO or device is refused with the tool's line and nothing
// of the other outputs is replaced.
TEST(BuildtoolsOutput, EachKindOfOutputPlace)
{
    struct Tool {
        std::vector<std::string> argv;
        std::map<std::string, std::string> files;
        std::string output;
        std::string old = kOld;  // what the output holds before
    };
    std::map<std::string, std::string> room_tables = rooms();
    room_tables.erase("m_npc_room_debug.decl");
    room_tables["npc_room001.ffo"] = "one\ntwo\nV3,\nV4,\n";
    const Tool tools[] = {
        {{"textbake", "o.dat", "o.tbl", "o.h", "list"}, {{"list", "m.msg\n"}, {"m.msg", "\n"}, {"o.dat", kOld}, {"o.h", kOld}}, "o.tbl"},
        {{"packswap", "a.szp", "a.szs"}, {{"a.szp", kSzp}}, "a.szs"},
        {{"listinit", "t.ffo", "t.c", "name"}, {{"t.ffo", kHeader4 + "h5\nA,\n"}}, "t.c"},
        {{"roomsplit", "room.ffo"}, {{"room.ffo", kHeader4 + "STR_DR0,\n"}, {"room.c", kOld}}, "room_2.c"},
        {{"roomdecl"}, room_tables, "m_npc_room_debug.decl"},
        {{"segtable", "rom.map", "dma"}, {{"rom.map", "code.d 10 0\n"}, {"code.szs", std::string(16, 'c')}}, "dma",
         std::string(32, '\x11')},
    };
    for (const Tool& t : tools) {
        kivtest::BadInputDir plain(t.files, {});
        kivtest::write_file(plain.file(t.output), t.old);
        const auto made = bttest::tool(t.argv, plain.path());
        ASSERT_EQ(made.status, 0) << t.argv[0] << made.err;
        const std::string bytes = kivtest::read_file(plain.file(t.output));
        for (kivtest::OutputKind kind : kivtest::output_kinds()) {
            const std::string what = t.argv[0] + " over a " + kivtest::output_kind_name(kind);
            kivtest::TempDir dir;
            for (const auto& [name, content] : t.files) kivtest::write_file(dir.file(name), content);
            kivtest::OutputPlace place(kind, dir.path(), t.output, t.old);
            const auto r = bttest::tool(t.argv, dir.path());
            if (kivtest::refused_output(kind)) {
                EXPECT_EQ(r.status, 1) << what;
                EXPECT_EQ(r.err, t.argv[0] + ": " + t.output + ": Not a regular file\n") << what;
                for (const auto& [name, content] : t.files)
                    EXPECT_EQ(kivtest::read_file(dir.file(name)), content) << what << ": " << name;
            } else {
                EXPECT_EQ(r.status, 0) << what << r.err;
            }
            EXPECT_EQ(place.check(bytes), "") << what;
        }
    }
}

}  // namespace
