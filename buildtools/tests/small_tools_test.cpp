// padfill against truncate -s %N, lineorder against a plain stable sort of its lines, and
// boardreset against a file standing in for the memory device.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string_view>
#include <thread>

#include "buildtools/line_sort.hpp"
#include "buildtools/tests/plain_lineorder.hpp"
#include "buildtools/tests/tool_run.hpp"

namespace {

using bttest::euc;

TEST(Padfill, MatchesTruncateToAMultiple)
{
    struct Case {
        int align;
        size_t size;
        size_t want;
    } cases[] = {{16, 17, 32}, {16, 16, 16}, {16, 0, 0}, {100, 1, 100}, {1, 5, 5}, {4096, 4097, 8192}, {3, 7, 9}};
    for (const Case& c : cases) {
        kivtest::TempDir dir;
        std::string content(c.size, 'd');
        kivtest::write_file(dir.file("f"), content);
        kivtest::write_file(dir.file("g"), content);
        auto r = bttest::tool({"padfill", std::to_string(c.align), dir.file("f")});
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(kivtest::run({"truncate", "-s", "%" + std::to_string(c.align), dir.file("g")}).status, 0);
        std::string got = kivtest::read_file(dir.file("f"));
        EXPECT_EQ(got.size(), c.want) << c.align << " " << c.size;
        EXPECT_EQ(got, kivtest::read_file(dir.file("g")));
        EXPECT_EQ(got, content + std::string(c.want - c.size, '\0'));
    }
}

TEST(Padfill, FailuresAndBadAlignments)
{
    kivtest::TempDir dir;
    kivtest::write_file(dir.file("a"), "abc");
    kivtest::write_file(dir.file("b"), "abcde");
    auto r = bttest::tool({"padfill", "4", dir.file("a"), dir.file("none"), dir.file("b")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, euc(dir.file("none") + " ファイルがオープンできませんでした -1\n"));
    EXPECT_EQ(kivtest::read_file(dir.file("a")).size(), 4u);
    EXPECT_EQ(kivtest::read_file(dir.file("b")).size(), 8u);

    // An alignment beyond the console's 64 MB ROM is refused before any file is touched.
    for (std::string bad : {"0", "-4", "x", "", "4k", "99999999999999999999999", "18446744073709551615", "67108865"}) {
        auto b = bttest::tool({"padfill", bad, dir.file("a")});
        EXPECT_EQ(b.status, 1) << bad;
        EXPECT_NE(b.err.find("the alignment must be a whole number from 1 to 67108864"), std::string::npos) << bad;
    }
    EXPECT_EQ(kivtest::read_file(dir.file("a")).size(), 4u);
    // A write that fails half-way cuts the file back to what it was and says so.
    kivtest::write_file(dir.file("c"), "0123456789");
    kivtest::Process::Options o;
    o.env["ASAN_OPTIONS"] = "detect_leaks=0:exitcode=86";
    o.env["LC_ALL"] = "ja_JP.eucJP";
    auto full = kivtest::run({"sh", "-c", "trap '' XFSZ; ulimit -f 1; exec \"$0\" 4096 \"$1\"",
                              kivtest::built_program("padfill"), dir.file("c")}, o);
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, euc(dir.file("c") + " ファイルがライトできませんでした -3\n"));
    EXPECT_EQ(kivtest::read_file(dir.file("c")), "0123456789");

    auto usage = bttest::tool({"padfill", "16"});
    EXPECT_EQ(usage.status, 1);
    EXPECT_EQ(usage.err, "padfill alignsize filename1 ...\n");
}

kivtest::RunResult lineorder(const std::vector<std::string>& args, const std::string& input)
{
    kivtest::TempDir dir;
    kivtest::write_file(dir.file("in"), input);
    std::vector<std::string> argv{"lineorder"};
    argv.insert(argv.end(), args.begin(), args.end());
    return bttest::tool(argv, "", dir.file("in"));
}

// lineorder's output through the piles (from the first keyed line on) and through the plain
// sort alone.
std::string sorted_both_ways(const std::string& input, size_t offset)
{
    std::string out[2];
    const size_t piles_from[2] = {0, SIZE_MAX};
    for (int way = 0; way < 2; ++way)
        buildtools::write_sorted(input, offset, buildtools::sort(input, offset, piles_from[way]),
                                 [&](std::string_view piece) { out[way] += piece; });
    EXPECT_EQ(out[0], out[1]) << "the piles and the plain sort differ";
    return out[0];
}

TEST(Lineorder, ColumnKeyAndLastLine)
{
    struct Case {
        std::vector<std::string> args;
        size_t offset;
        std::string input, want;
    } cases[] = {
        {{"+3"}, 2, "xxb\nyya\na\n", "a\nyya\nxxb\n"},
        // A line shorter than the column, newline counted, has no key; one that ends at the
        // column has its newline as its key.
        {{"+3"}, 2, "abc\nab\nxy\x01\n", "xy\x01\nab\nabc\n"},
        {{"+3"}, 2, "ab\na\n", "a\nab\n"},
        {{}, 0, "\tx\n\nb\n", "\tx\n\nb\n"},  // an empty line's key is its newline
        {{"+2"}, 1, "x\nb\ny\na\n", "x\nb\ny\na\n"},  // equal keys of a newline in input order
        // The newline is compared: a tab is below it, so the longer line comes first.
        {{}, 0, "a\nb\na\tb\n", "a\tb\na\nb\n"},
        {{"+2"}, 1, "xa\nya\x01\n", "ya\x01\nxa\n"},
        // A last line without a newline keeps it missing where it stays last, and gets one
        // elsewhere, so that it cannot run into the next line.
        {{}, 0, "a\nb", "a\nb"},
        {{}, 0, "b\nc\na", "a\nb\nc\n"},
        {{}, 0, "b\na", "a\nb\n"},
        {{}, 0, "a\na", "a\na\n"},  // its key ends before the newline of the other
        {{"+5"}, 4, "b\na", "b\na"},  // no keys: the input as it is
        {{"+5"}, 4, "abcde\nx", "x\nabcde\n"},
        {{"+9", "-r", "+2"}, 1, "ab\nba\n", "ba\nab\n"},
        {{"+0"}, 0, "b\na\n", "a\nb\n"},
        {{"+1"}, 0, "\xff\n\x80\n\x7f\n", "\x7f\n\x80\n\xff\n"},  // unsigned bytes
        {{}, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(bttest::hex(c.input));
        auto r = lineorder(c.args, c.input);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.want);
        EXPECT_EQ(sorted_both_ways(c.input, c.offset), c.want);
        EXPECT_EQ(bttest::plain_lineorder(c.input, c.offset), c.want);
    }
    auto bad = lineorder({"+x"}, "a\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("not a column number"), std::string::npos);
}

// Random lines of bytes around the newline and the ends of a byte, the program and both ways
// of its sort against a plain stable sort; the largest input goes through the piles in the
// program too.
TEST(Lineorder, AgainstAPlainStableSort)
{
    std::mt19937 rng(3);
    const char alphabet[] = "ab \tz\x01\x7f\xe0\xff,\x0b\x09";
    for (int round = 0; round < 12; ++round) {
        std::string input;
        int lines = round == 11 ? 100000 : 200;
        for (int i = 0; i < lines; ++i) {
            int len = int(rng() % 9);
            for (int k = 0; k < len; ++k) input += alphabet[rng() % (sizeof alphabet - 1)];
            input += '\n';
        }
        if (round % 2) input.pop_back();  // no newline after the last line
        int column = 1 + int(rng() % 5);
        SCOPED_TRACE("column " + std::to_string(column));
        const std::string want = bttest::plain_lineorder(input, size_t(column - 1));
        auto mine = lineorder({"+" + std::to_string(column)}, input);
        ASSERT_EQ(mine.status, 0);
        ASSERT_EQ(mine.out, want);
        ASSERT_EQ(sorted_both_ways(input, size_t(column - 1)), want);
    }
}

constexpr off_t kRegister = 0xBF400400;
constexpr off_t kDeviceSize = 0xBF400000 + 0x200000;

uint32_t read_word(int fd)
{
    uint32_t v = 0;
    EXPECT_EQ(::pread(fd, &v, 4, kRegister), 4);
    return v;
}

TEST(Boardreset, PulsesTheResetRegister)
{
    kivtest::TempDir dir;
    std::string dev = dir.file("mmem");
    int fd = ::open(dev.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, kDeviceSize), 0);  // sparse: only the touched page takes space
    uint32_t before = 0xDEADBEEF;
    ASSERT_EQ(::pwrite(fd, &before, 4, kRegister), 4);

    kivtest::Process::Options o;
    o.env["KIV_MMEM_DEVICE"] = dev;
    o.env["ASAN_OPTIONS"] = "detect_leaks=0:exitcode=86";
    auto start = std::chrono::steady_clock::now();
    kivtest::Process p({kivtest::built_program("boardreset")}, o);
    bool saw_four = false;
    std::chrono::steady_clock::time_point four_at;
    while (p.running()) {
        if (!saw_four && read_word(fd) == 4) {
            saw_four = true;
            four_at = std::chrono::steady_clock::now();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    auto end = std::chrono::steady_clock::now();
    ASSERT_EQ(p.wait(), 0) << p.err();
    EXPECT_TRUE(saw_four) << "the register never held 4";
    EXPECT_EQ(read_word(fd), 0u);
    EXPECT_GE(end - start, std::chrono::milliseconds(100));
    if (saw_four) {
        EXPECT_GE(end - four_at, std::chrono::milliseconds(90));
    }
    // Nothing else in the window changed.
    uint32_t around[2] = {1, 1};
    EXPECT_EQ(::pread(fd, &around[0], 4, kRegister - 4), 4);
    EXPECT_EQ(::pread(fd, &around[1], 4, kRegister + 4), 4);
    EXPECT_EQ(around[0], 0u);
    EXPECT_EQ(around[1], 0u);
    ::close(fd);
}

TEST(Boardreset, DeviceFailures)
{
    kivtest::TempDir dir;
    kivtest::Process::Options o;
    o.env["KIV_MMEM_DEVICE"] = dir.file("none");
    auto missing = kivtest::run({kivtest::built_program("boardreset")}, o);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "open of " + dir.file("none") + " failed: No such file or directory\n");

    kivtest::write_file(dir.file("small"), std::string(4096, '\0'));
    o.env["KIV_MMEM_DEVICE"] = dir.file("small");
    auto small = kivtest::run({kivtest::built_program("boardreset")}, o);
    EXPECT_EQ(small.status, 1);
    EXPECT_EQ(small.err.rfind("mmap: ", 0), 0u) << small.err;
    EXPECT_EQ(kivtest::read_file(dir.file("small")), std::string(4096, '\0'));

    // A device that maps but has nothing behind the window faults on the first store.
    o.env["KIV_MMEM_DEVICE"] = "/dev/zero";
    auto zero = kivtest::run({kivtest::built_program("boardreset")}, o);
    EXPECT_EQ(zero.status, 1);
    EXPECT_EQ(zero.err, "boardreset: /dev/zero cannot hold the board's register window\n");
}

}  // namespace
