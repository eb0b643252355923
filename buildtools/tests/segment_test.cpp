// seglist and segtable: the ROM map from a builder listing, and the DMA address table laid out
// from the map and the segment files.
#include <gtest/gtest.h>

#include <algorithm>

#include "buildtools/tests/tool_run.hpp"

namespace {

using bttest::euc;
using bttest::hex;

// Puts `v` after "0x" unchecked, so a test can pass digits that seglist must refuse, such as the
// nine of "123456789". The segment name sits between the leading "_" and "SegmentRomStart": "code"
// gives `_codeSegmentRomStart`, which comes back in the map as "code.d".
std::string start_line(const std::string& seg, const std::string& v)
{
    return "\t.globl\tabs _" + seg + "SegmentRomStart = 0x" + v + "\n";
}
std::string end_line(const std::string& seg, const std::string& v)
{
    return "\t.globl\tabs _" + seg + "SegmentRomEnd = 0x" + v + "\n";
}

// Runs seglist on a listing held in a temporary directory. The directory goes when the function
// returns, so callers get the captured status and output and no file to look at.
kivtest::RunResult seglist(const std::string& listing)
{
    kivtest::TempDir dir;
    kivtest::write_file(dir.file("listing"), listing);
    return bttest::tool({"seglist", dir.file("listing")});
}

// A map line is name, size and start, the numbers in hex without a prefix. For "code" the size is
// 5000 - 1000 = 4000. The bootarea.d line comes first and starts at 0. In the "hi"/"lo" case its
// size is 90000000, the first start in the listing, although "lo" at 2000 is the lowest.
TEST(Seglist, MapLinesFromTheListing)
{
    struct Case {
        std::string listing, map;
    } cases[] = {
        // A segment of size 0 is dropped; the boot area reaches to the first segment kept.
        {start_line("code", "1000") + end_line("code", "5000") + start_line("data", "6000") +
             end_line("data", "6000"),
         "bootarea.d 1000 0\ncode.d 4000 1000\n"},
        {"", "bootarea.d 0 0\n"},
        // Sorted by start, the boot area's size taken before sorting.
        {start_line("hi", "90000000") + end_line("hi", "90000010") + start_line("lo", "2000") + end_line("lo", "2100"),
         "bootarea.d 90000000 0\nlo.d 100 2000\nhi.d 10 90000000\n"},
        // Nothing survives: the last start read.
        {start_line("a", "3000") + end_line("a", "3000"), "bootarea.d 3000 0\n"},
        // Lines the filter does not keep, a last line without a newline.
        {"RomStart\tnot kept\n.text\n" + start_line("x", "10") + "\t.globl\tabs _xSegmentRomEnd = 0x30", "bootarea.d 10 0\nx.d 20 10\n"},
    };
    for (const Case& c : cases) {
        auto r = seglist(c.listing);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.map) << c.listing;
    }
}

// The start lines carry a numbered name and the end lines the bare one, so a pair is formed by its
// place in the listing and the map takes its name from the start line.
TEST(Seglist, LongNamesAndManySegments)
{
    std::string name(300, 'n');
    std::string listing;
    for (int i = 0; i < 5000; ++i) {
        char a[16], b[16];
        // Starts are 0x10 apart and each segment is 8 bytes long. The last, i = 4999, starts at
        // 0x1000 + 0x1387 * 0x10 = 0x14870, the value looked for below.
        std::snprintf(a, sizeof a, "%x", 0x1000 + i * 0x10);
        std::snprintf(b, sizeof b, "%x", 0x1000 + i * 0x10 + 8);
        listing += start_line(name + std::to_string(i), a) + end_line(name, b);
    }
    auto r = seglist(listing);
    ASSERT_EQ(r.status, 0) << r.err;
    // 5000 segments and the boot area's line.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 5001);
    EXPECT_NE(r.out.find(name + "4999.d 8 14870\n"), std::string::npos);
}

// Each bad listing must end with status 1 and its reason on stderr. Among them are a value with
// letters after its digits (0x1zz), one of nine hex digits, which 32 bits cannot hold, and a
// symbol with nothing but "_" before RomStart.
TEST(Seglist, RefusesBadListings)
{
    struct Case {
        std::string listing, message;
    } cases[] = {
        {start_line("code", "1000"), "has a start but no end"},
        {start_line("code", "5000") + end_line("code", "1000"), "ends before it starts"},
        {"\t.globl\tabs _RomStart = 0x10\n", "too short"},
        {"xx RomStart = 12\n", "not a symbol line"},
        {start_line("code", "1000") + "\t.globl\tabs _codeSegmentRomEnd = 0x1zz\n", "not a symbol line"},
        {start_line("code", "123456789"), "not a symbol line"},
    };
    for (const Case& c : cases) {
        auto r = seglist(c.listing);
        EXPECT_EQ(r.status, 1) << c.listing;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    auto usage = bttest::tool({"seglist"});
    EXPECT_EQ(usage.status, 1);
    EXPECT_EQ(usage.err, euc("メモリーマップを指定してください\n"));
    auto missing = bttest::tool({"seglist", "/nonexistent/listing"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("No such file"), std::string::npos);
}

// One 16-byte table record: four 32-bit words, high byte first whatever the host's byte order. The
// cast to char keeps the low 8 bits of each shifted word, so 0x1100 becomes 00 00 11 00.
std::string record(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    std::string s;
    for (uint32_t v : {a, b, c, d})
        for (int sh = 24; sh >= 0; sh -= 8) s += char(v >> sh);
    return s;
}

// What a segtable run left behind: its status and output, and the bytes of the table file read
// back afterwards, also when the run failed.
struct Layout {
    kivtest::RunResult run;
    std::string table;
};

// The table file's length tells segtable how many records it may fill. `table_fill` is repeated
// records * 16 times, so it must be one byte long for the size to come out right. The default 0x55
// is not zero, which lets a test tell cleared records from untouched ones. Segment files must
// already be in `dir`, the tool's working directory.
Layout segtable(kivtest::TempDir& dir, const std::string& map, int records, const std::string& table_fill = "\x55")
{
    kivtest::write_file(dir.file("rom.map"), map);
    std::string table;
    for (int i = 0; i < records * 16; ++i) table += table_fill;
    kivtest::write_file(dir.file("dmadata.d"), table);
    Layout l;
    l.run = bttest::tool({"segtable", "rom.map", "dmadata.d"}, dir.path());
    l.table = kivtest::read_file(dir.file("dmadata.d"));
    return l;
}

// A record holds the segment's start and end address, then its ROM start and ROM end. The end
// address is the map's start plus size; the ROM position moves on by the length of the file found.
// So code.d, 0x2000 in the map but 4096 bytes on disk, puts gfx.szs at 4096, and its 2048 bytes
// end at 6144. An uncompressed file has 0 as ROM end; an empty one has all ones in both words and
// takes no ROM.
TEST(Segtable, LaysOutPlainCompressedAndEmptyFiles)
{
    kivtest::TempDir dir;
    kivtest::write_file(dir.file("code.d"), std::string(4096, 'c'));
    kivtest::write_file(dir.file("gfx.d"), std::string(9000, 'g'));  // the compressed form is preferred
    kivtest::write_file(dir.file("gfx.szs"), std::string(2048, 's'));
    kivtest::write_file(dir.file("empty.d"), "");
    kivtest::write_file(dir.file("snd.szp"), std::string(100, 'p'));
    kivtest::write_file(dir.file("tail.d"), std::string(10, 't'));
    Layout l = segtable(dir, "code.d 2000 80000000\ngfx.d 4000 80002000\nempty.d 0 80006000\nsnd.d 200 80006000\n"
                             "tail.d 10 80006200\n", 8);
    ASSERT_EQ(l.run.status, 0) << l.run.err;
    std::string want = record(0x80000000, 0x80002000, 0, 0) + record(0x80002000, 0x80006000, 4096, 6144) +
                       record(0x80006000, 0x80006000, 0xFFFFFFFF, 0xFFFFFFFF) +
                       record(0x80006000, 0x80006200, 6144, 6244) + record(0x80006200, 0x80006210, 6244, 0) +
                       std::string(3 * 16, '\0');
    EXPECT_EQ(hex(l.table), hex(want));
    EXPECT_EQ(l.run.out,
              "   1:80000000 80002000 00000000 00000000     8192       0   0.00% code.d\n"
              "   2:80002000 80006000 00001000 00001800    16384    2048  12.50% gfx.szs\n"
              "   3:80006000 80006000 ffffffff ffffffff        0       0   -.--% empty.d\n"
              "   4:80006000 80006200 00001800 00001864      512     100  19.53% snd.szp\n"
              "   5:80006200 80006210 00001864 00000000       16 ******* ******* tail.d\n");
}

// The steps share one directory, and each `segtable` call rewrites the map and the table. The
// later direct runs use what the step before them left there.
TEST(Segtable, TableSizeLimitsAndMissingFiles)
{
    kivtest::TempDir dir;
    kivtest::write_file(dir.file("a.d"), "aaaa");
    kivtest::write_file(dir.file("b.d"), "bb");

    // Two segments need three records: the last one ends the table.
    Layout fits = segtable(dir, "a.d 4 0\nb.d 2 4\n", 3);
    ASSERT_EQ(fits.run.status, 0) << fits.run.err;
    EXPECT_EQ(hex(fits.table), hex(record(0, 4, 0, 0) + record(4, 6, 4, 0) + std::string(16, '\0')));

    Layout small = segtable(dir, "a.d 4 0\nb.d 2 4\n", 2);
    EXPECT_EQ(small.run.status, 1);
    EXPECT_EQ(small.run.err, euc("dmadata.dがセグメント数に対して小さすぎます\nあと 1 個以上のエントリを増やしてください(2 2)\n"));
    // A refused run must leave the table as it was, fill bytes included.
    EXPECT_EQ(small.table, std::string(32, '\x55'));

    Layout big = segtable(dir, "a.d 4 0\n", 4096);
    EXPECT_EQ(big.run.status, 1);
    EXPECT_EQ(big.run.err, euc("セグメント数が多すぎます 4096 を超えました\n"));

    // a.d exists and comes first, yet the table stays untouched: nothing is written until all
    // segment files have been found.
    Layout missing = segtable(dir, "a.d 4 0\nnone.d 2 4\n", 4);
    EXPECT_EQ(missing.run.status, 1);
    EXPECT_EQ(missing.run.err, euc("none.d(.szs|.szp) ファイルがオープンできませんでした\n"));
    EXPECT_EQ(missing.table, std::string(64, '\x55'));

    // 20 bytes is one record and a quarter. The map still names the absent none.d, so the table's
    // size has to be checked before the segment files are opened.
    kivtest::write_file(dir.file("dmadata.d"), std::string(20, '\0'));
    auto partial = bttest::tool({"segtable", "rom.map", "dmadata.d"}, dir.path());
    EXPECT_EQ(partial.status, 1);
    EXPECT_NE(partial.err.find("whole number"), std::string::npos) << partial.err;

    // The table is still 20 bytes long here, so the complaint about the map line must come before
    // the one about the table.
    kivtest::write_file(dir.file("rom.map"), "a.d zz 0\n");
    auto badmap = bttest::tool({"segtable", "rom.map", "dmadata.d"}, dir.path());
    EXPECT_EQ(badmap.status, 1);
    EXPECT_NE(badmap.err.find("rom.map:1: not a map line"), std::string::npos) << badmap.err;

    auto usage = bttest::tool({"segtable", "rom.map"});
    EXPECT_EQ(usage.status, 1);
    EXPECT_EQ(usage.err, euc("ＲＯＭマップとアドレステーブルを指定してください\n"));
    auto nomap = bttest::tool({"segtable", "none.map", "dmadata.d"}, dir.path());
    EXPECT_EQ(nomap.err, euc("none.map ファイルがオープンできませんでした\n"));
}

// Feeds seglist's output to segtable unchanged, which fails if the two disagree on the map format.
// The map is "bootarea.d 1000 0" and "code.d 400 1000"; code.szs then lies in ROM from 0x1000 to
// 0x1100, and two of the four records stay zero.
TEST(Segtable, ReadsTheMapSeglistWrites)
{
    kivtest::TempDir dir;
    kivtest::write_file(dir.file("listing"), start_line("code", "1000") + end_line("code", "1400"));
    auto map = bttest::tool({"seglist", dir.file("listing")});
    ASSERT_EQ(map.status, 0);
    kivtest::write_file(dir.file("bootarea.d"), std::string(0x1000, 'b'));
    kivtest::write_file(dir.file("code.szs"), std::string(0x100, 'c'));
    Layout l = segtable(dir, map.out, 4);
    ASSERT_EQ(l.run.status, 0) << l.run.err;
    EXPECT_EQ(hex(l.table), hex(record(0, 0x1000, 0, 0) + record(0x1000, 0x1400, 0x1000, 0x1100) +
                                std::string(32, '\0')));
}

}  // namespace
