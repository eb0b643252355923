// The list files on fixtures: 12 program names, a 513-line address table with '#' and empty lines,
// a 522-line transfer list with "*****" entries, and broken forms of them.
#include <gtest/gtest.h>

#include "editor/target/list_text.hpp"
#include "editor/target/tests/target_env.hpp"
#include "testing/process.hpp"

namespace {

std::vector<std::string> fixture_lines(const std::string& name)
{
    std::vector<std::string> lines;
    EXPECT_EQ(read_lines(target_fixture(name), lines), 0);
    return lines;
}

}  // namespace

TEST(ProgramList, KeepsTheFirstTenNamesWhole)
{
    bool refused = true;
    auto names = parse_pglist(fixture_lines("KIV_pglist.dat"), &refused);
    ASSERT_EQ(names.size(), 10u);
    EXPECT_FALSE(refused);
    EXPECT_EQ(names[0], "zef_main");  // last character kept: only the newline goes
    EXPECT_EQ(names[3], "demo_b");    // leading blanks and tabs skipped
    EXPECT_EQ(names[9], "scroll01");

    auto odd = parse_pglist({"ok", std::string(51, 'n'), std::string(200, 'x'), "next"}, &refused);
    EXPECT_EQ(odd, (std::vector<std::string>{"ok", "next"}));
    EXPECT_TRUE(refused);
    std::vector<std::string> none;
    EXPECT_EQ(read_lines("/nonexistent/KIV_pglist.dat", none), -1);
}

TEST(AddressTable, CommentsSkippedEmptyLinesCounted)
{
    std::vector<std::string> table;
    ASSERT_EQ(parse_addtbl(fixture_lines("zef_main.ADD"), table), 0);
    ASSERT_EQ(table.size(), 513u);
    EXPECT_EQ(table[0], "PRG: 0,8000,10000");
    EXPECT_EQ(table[1], "CGX0: 0,0A8000,4000");
    EXPECT_EQ(table[195], "SCR2: 0,16C000,2000");
    EXPECT_EQ(table[257], "DAT0: 0,1E8800,78");
    EXPECT_EQ(table[400], "");

    auto lines = fixture_lines("zef_main.ADD");
    auto longer = lines;
    for (int i = 0; i < 90; ++i) longer.push_back("EXTRA: 0,0,0");
    ASSERT_EQ(parse_addtbl(longer, table), 0);
    EXPECT_EQ(table.size(), 513u);

    auto shorter = std::vector<std::string>(lines.begin(), lines.begin() + 100);
    EXPECT_EQ(parse_addtbl(shorter, table), -1);
    EXPECT_EQ(table.size(), 97u);  // three comment lines among the first hundred

    auto too_long = lines;
    too_long[50] = "CGX: 0,8000," + std::string(200, '1');
    EXPECT_EQ(parse_addtbl(too_long, table), -2);
    EXPECT_TRUE(table.empty());
}

TEST(TransferList, EntriesMarksAndEmptyEntries)
{
    TransferListText t;
    ASSERT_EQ(parse_lstfile(fixture_lines("KIV.zef_main.LST"), t), 0);
    EXPECT_EQ(t.lst_flag, 1);
    EXPECT_EQ(t.lst_ext, 0);
    EXPECT_EQ(t.prg_path, "/home/kiv/prog/zef_main");
    EXPECT_EQ(t.prg_flag, 1);
    const int marks[8] = {1, 0, 1, 1, 1, 0, 0, 0};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(t.top_marks[k], marks[k]);
    EXPECT_EQ(t.entries[0][0].name, "KIV-0");
    EXPECT_EQ(t.entries[0][1].name, "/home/kiv/chr/hero");
    EXPECT_EQ(t.entries[0][1].attr, 1);
    EXPECT_EQ(t.entries[1][0].attr, 128);
    EXPECT_EQ(t.entries[3][2].name, "bg/town");
    EXPECT_EQ(t.entries[3][2].mark, 1);
    EXPECT_EQ(t.entries[3][3].name, "");
    EXPECT_EQ(t.entries[7][63].name, "");
}

TEST(TransferList, BrokenListsChangeNothing)
{
    auto lines = fixture_lines("KIV.zef_main.LST");
    TransferListText t;
    t.prg_path = "kept";
    auto one_less = lines;
    one_less.pop_back();
    EXPECT_EQ(parse_lstfile(one_less, t), -1);
    auto one_more = lines;
    one_more.push_back("");  // an empty line counts
    EXPECT_EQ(parse_lstfile(one_more, t), -1);

    struct { size_t line; std::string text; } broken[] = {
        {5, "KIV-0.CGX 1"},                                        // a field missing
        {5, "KIV-0.CGX one 0"},                                    // not a number
        {5, "dir/" + std::string(100, 'n') + ".CGX 1 0"},          // does not fit a record
        {2, "/p/zef_main.hex 1 0 " + std::string(120, ' ') + "x"},  // line too long
    };
    for (auto& b : broken) {
        auto bad = lines;
        bad[b.line] = b.text;
        EXPECT_EQ(parse_lstfile(bad, t), -2) << b.text;
    }
    EXPECT_EQ(t.prg_path, "kept");
}

TEST(TransferList, ExtensionCutOnlyInTheFilePart)
{
    EXPECT_EQ(strip_extension("town.SCR"), "town");
    EXPECT_EQ(strip_extension("a.b/town"), "a.b/town");
    EXPECT_EQ(strip_extension("v1.2/x.y.CGX"), "v1.2/x.y");
    EXPECT_EQ(strip_extension("KIV-2"), "KIV-2");
}

TEST(ListLines, KeptWithinTheListsNeedsFromRegularFilesOnly)
{
    kivtest::TempDir dir;
    std::vector<std::string> lines;
    const std::string path = dir.file("list");
    // A line far past the longest taken is kept one character too long; a last line without its
    // newline is a line.
    kivtest::write_file(path, std::string(100000, 'x') + "\n#c\nnext");
    ASSERT_EQ(read_lines(path, lines), 0);
    EXPECT_EQ(lines, (std::vector<std::string>{std::string(LIST_LINE_MAX + 1, 'x'), "#c", "next"}));
    // No more lines than a list holds, and as many comments besides.
    std::string many;
    for (size_t i = 0; i < 2 * LIST_MAX_LINES; ++i) many += "#\nl\n";
    kivtest::write_file(path, many);
    ASSERT_EQ(read_lines(path, lines), 0);
    EXPECT_EQ(lines.size(), 2 * LIST_MAX_LINES);
    EXPECT_EQ(lines.back(), "l");
    // A directory in the list's place is no list.
    EXPECT_EQ(read_lines(dir.path(), lines), -1);
}
