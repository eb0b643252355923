// Every build tool on truncated and random input: it answers with its own status (0 or 1) and
// the sanitizers of the test build find nothing.
#include <gtest/gtest.h>

#include <random>

#include "buildtools/tests/tool_run.hpp"

namespace {

void expect_clean(const kivtest::RunResult& r, const std::string& what)
{
    EXPECT_TRUE(r.status == 0 || r.status == 1) << what << ": status " << r.status << "\n" << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << what << "\n" << r.err;
    EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << what << "\n" << r.err;
}

std::string random_bytes(std::mt19937& rng, size_t n)
{
    std::string s(n, '\0');
    for (char& c : s) c = char(rng());
    return s;
}

// Cuts of `good` at a spread of lengths, and copies with a few bytes changed.
std::vector<std::string> variants(std::mt19937& rng, const std::string& good, int count)
{
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            out.push_back(good.substr(0, good.empty() ? 0 : rng() % good.size()));
        } else {
            std::string d = good;
            for (int k = 0; k < 3 && !d.empty(); ++k) d[rng() % d.size()] = char(rng());
            out.push_back(d);
        }
    }
    out.push_back(random_bytes(rng, 1 + rng() % 600));
    out.push_back("");
    return out;
}

TEST(Robustness, Textbake)
{
    std::mt19937 rng(21);
    std::string good = bttest::euc_py("％ＭＳ％\nあいう％ＳＣ％１％２％\n％ＳＳＷ％％ＳＮＭＲ４％１％２％３％４％\n％％ー％ＭＥ％\n"
                                      "％ＭＳ％\n％ＭＴＥ％９％\n％ＭＳ％\nか％ＣＣ％x\n％ＭＣ％\n");
    kivtest::TempDir dir;
    kivtest::write_file(dir.file("list"), "m.msg\n");
    for (const std::string& v : variants(rng, good, 40)) {
        kivtest::write_file(dir.file("m.msg"), v);
        for (const char* opt : {"-m", "-bel5nt"})
            expect_clean(bttest::tool({"textbake", opt, "o.dat", "o.tbl", "o.h", "list"}, dir.path()), "textbake");
    }
    kivtest::write_file(dir.file("list"), random_bytes(rng, 50));
    expect_clean(bttest::tool({"textbake", "o.dat", "o.tbl", "o.h", "list"}, dir.path()), "textbake list");
}

TEST(Robustness, Hdrstamp)
{
    std::mt19937 rng(22);
    kivtest::TempDir dir;
    for (int i = 0; i < 20; ++i) {
        std::string path = dir.file(i % 2 ? "r.b" : "r.l");
        kivtest::write_file(path, random_bytes(rng, rng() % 100));
        std::string title = random_bytes(rng, 30);
        for (char& c : title)
            if (c == '\0') c = '\\';
        expect_clean(bttest::tool({"hdrstamp", "-c", "-d", "-p", "-t", title, "-i\\x", "-v\\", path}), "hdrstamp");
    }
}

TEST(Robustness, SeglistAndSegtable)
{
    std::mt19937 rng(23);
    std::string listing = "\t.globl\tabs _codeSegmentRomStart = 0x1000\n\t.globl\tabs _codeSegmentRomEnd = 0x5000\n"
                          "\t.globl\tabs _gfxSegmentRomStart = 0x5000\n\t.globl\tabs _gfxSegmentRomEnd = 0x5800\n";
    kivtest::TempDir dir;
    for (const std::string& v : variants(rng, listing, 30)) {
        kivtest::write_file(dir.file("listing"), v);
        expect_clean(bttest::tool({"seglist", dir.file("listing")}), "seglist");
    }
    kivtest::write_file(dir.file("code.d"), "cc");
    kivtest::write_file(dir.file("gfx.szp"), "gggg");
    std::string map = "code.d 4000 1000\ngfx.d 800 5000\n";
    for (const std::string& v : variants(rng, map, 30)) {
        kivtest::write_file(dir.file("rom.map"), v);
        kivtest::write_file(dir.file("dma"), std::string(16 * (rng() % 5), '\x11'));
        expect_clean(bttest::tool({"segtable", "rom.map", "dma"}, dir.path()), "segtable");
    }
}

TEST(Robustness, Packswap)
{
    std::mt19937 rng(24);
    // Size 35: a literal and a long reference (offsets 17 and 19).
    std::string good = std::string("\0\0\0\0\0\0\0\x23\0\0\0\x11\0\0\0\x13", 16) + "\x80" +
                       std::string("\0\0", 2) + "\x41\x10";
    kivtest::TempDir dir;
    for (const std::string& v : variants(rng, good, 30)) {
        kivtest::write_file(dir.file("a.szp"), v);
        expect_clean(bttest::tool({"packswap", "-v", dir.file("a.szp"), dir.file("a.szs")}), "packswap");
    }
}

TEST(Robustness, RoomTables)
{
    std::mt19937 rng(25);
    std::string good = "h\nh\nh\nh\nh\nSTR_DR0,a\n b\n\nX,y\n" + std::string(300, 'Q') + ",\nnocomma";
    kivtest::TempDir dir;
    for (const std::string& v : variants(rng, good, 20)) {
        kivtest::write_file(dir.file("npc_room001.ffo"), v);
        expect_clean(bttest::tool({"roomsplit", "npc_room001.ffo"}, dir.path()), "roomsplit");
        expect_clean(bttest::tool({"listinit", "npc_room001.ffo", "out.c", "t"}, dir.path()), "listinit");
        expect_clean(bttest::tool({"roomdecl"}, dir.path()), "roomdecl");
    }
}

TEST(Robustness, PadfillAndLineorder)
{
    std::mt19937 rng(26);
    kivtest::TempDir dir;
    for (int i = 0; i < 10; ++i) {
        kivtest::write_file(dir.file("f"), random_bytes(rng, rng() % 50));
        std::string align = i < 5 ? std::to_string(rng() % 40) : random_bytes(rng, 3);
        if (align.find('\0') != std::string::npos) align = "7";
        expect_clean(bttest::tool({"padfill", align, dir.file("f")}), "padfill");
        kivtest::write_file(dir.file("in"), random_bytes(rng, rng() % 2000));
        std::string column = "+";
        column += std::to_string(rng() % 10);
        expect_clean(bttest::tool({"lineorder", column}, "", dir.file("in")), "lineorder");
    }
}

// An input within the bound of 64 MB costs the tools a few bytes a line beside the input itself,
// not a string each: lines without a sort key, lines with one, a list of empty names, which
// textbake refuses at the first, and a list of names of a missing file.
TEST(Robustness, AFewBytesALineOfInput)
{
    struct Case {
        std::vector<std::string> argv;
        std::string line;
        bool on_stdin;
        int status;
    } cases[] = {
        {{"lineorder", "+3"}, "\n", true, 0},
        {{"lineorder", "+1"}, "ab\n", true, 0},
        {{"textbake", "o.dat", "o.tbl", "o.h", "in"}, "\n", false, 1},
        // Names of a missing file: the list is read whole, then the first name fails.
        {{"textbake", "o.dat", "o.tbl", "o.h", "in"}, "a\n", false, 1},
    };
    constexpr int kLines = 4 << 20;
    kivtest::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argv[0] + " " + c.argv[1]);
        const std::string in = dir.file("in");
        kivtest::write_file(in, c.line);
        const bttest::PeakRun small = bttest::tool_peak(c.argv, dir.path(), c.on_stdin ? in : "");
        std::string text;
        for (int i = 0; i < kLines; ++i) text += c.line;
        kivtest::write_file(in, text);
        const bttest::PeakRun big = bttest::tool_peak(c.argv, dir.path(), c.on_stdin ? in : "");
        EXPECT_EQ(small.status, c.status);
        EXPECT_EQ(big.status, c.status);
        // The input, and at most eight bytes a line (a string a line costs 32 and more).
        EXPECT_LE(big.peak_kb - small.peak_kb, long(text.size() + 8 * size_t(kLines)) / 1024)
            << big.peak_kb << " KiB for " << kLines << " lines, " << small.peak_kb << " KiB for one";
    }
}

}  // namespace
