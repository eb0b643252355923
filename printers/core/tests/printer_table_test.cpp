// The printer command table's lookup and the run of a printer command on a page file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "printers/core/printer_table.hpp"
#include "printers/core/xwd_page.hpp"
#include "testing/process.hpp"

namespace {

std::optional<std::string> lookup(const std::string& table, const std::string& printer) {
    FILE* f = fmemopen(const_cast<char*>(table.data()), table.size(), "r");
    auto cmd = find_printer_command(f, printer);
    std::fclose(f);
    return cmd;
}

TEST(PrinterTable, CommentsEmptyLinesAndTheFirstMatch) {
    const std::string table =
        "; pr801 comment\n"
        "\n"
        "pr801 \t  lp -d first\n"
        "pr801 lp -d second\n"
        "pr801_cutx cut\n"
        "lonely\n"
        "last\t\tcat > /dev/null";
    struct Case {
        const char* printer;
        std::optional<std::string> command;
    };
    const Case cases[] = {
        {"pr801", "lp -d first"},
        {"pr801_cut", std::nullopt},  // a name is matched whole
        {"PR801", std::nullopt},      // case counts
        {"last", "cat > /dev/null"},  // the last line needs no newline
        {"lonely", std::nullopt},     // no blank: names no printer
        {";", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(lookup(table, c.printer), c.command) << c.printer;
}

TEST(PrinterTable, LongLinesComeInPiecesOfTwoHundredFiftyFive) {
    std::string table = std::string(255, 'a') + "b cmd\n";
    EXPECT_FALSE(lookup(table, std::string(255, 'a')).has_value());
    EXPECT_EQ(lookup(table, "b"), "cmd");
}

TEST(PrinterCommand, PageNameReachesTheCommandAsOneArgument) {
    kivtest::TempDir dir;
    std::string page = dir.file("a b;$(touch x)'\".xwd");
    kivtest::write_file(page, "PAGE");
    std::string out = dir.file("out");
    EXPECT_EQ(run_printer_command("cp -- ", page), 1);  // "cp -- page" lacks a target
    EXPECT_EQ(run_printer_command("f() { cp -- \"$1\" '" + out + "'; }; f", page), 0);
    EXPECT_EQ(kivtest::read_file(out), "PAGE");
    EXPECT_FALSE(kivtest::file_exists(dir.file("x")));
    EXPECT_EQ(run_printer_command("exit 3;", page), 3);
}

// The repository's example table for CUPS queues, its commands run on a real page with `lp`
// standing in for the CUPS client: each printer's queue receives the page as PostScript, also
// under the "_cut" name that the editor asks for with PAPER CUT on, as it starts.
TEST(PrinterTable, CupsExamplePrintsAPageToEachQueue) {
    kivtest::TempDir dir;
    const std::string lp = dir.file("lp");
    kivtest::write_file(lp, "#!/bin/sh\necho \"$*\" >> '" + dir.file("args") + "'\ncat >> '" +
                                dir.file("queued") + "'\n");
    ASSERT_EQ(chmod(lp.c_str(), 0755), 0);
    const std::string path = std::getenv("PATH");
    setenv("PATH", (dir.path() + ":" + path).c_str(), 1);
    std::vector<uint8_t> page = xwd_header_bytes("page", 4);
    std::vector<uint8_t> colours = colour_table_bytes(PageColours{});
    page.insert(page.end(), colours.begin(), colours.end());
    page.resize(page.size() + 1280 * 4, 254);
    const std::string table = kivtest::read_file(std::string(KIV_SOURCE_DIR) +
                                                 "/printers/KIV_PRINTER.INF.example");
    for (auto [printer, queue] : {std::pair{"pr801", "-s -d colour"}, {"pr801_cut", "-s -d colour"},
                                  {"sjlbp", "-s -d mono"}, {"sjlbp_cut", "-s -d mono"}}) {
        auto command = lookup(table, printer);
        ASSERT_TRUE(command) << printer;
        const std::string file = dir.file(std::string(printer) + ".xwd");
        kivtest::write_file(file, std::string(page.begin(), page.end()));
        std::remove(dir.file("args").c_str());
        std::remove(dir.file("queued").c_str());
        EXPECT_EQ(run_printer_command(*command, file), 0);
        EXPECT_EQ(kivtest::read_file(dir.file("args")), std::string(queue) + "\n");
        EXPECT_EQ(kivtest::read_file(dir.file("queued")).rfind("%!PS", 0), 0u) << printer;
    }
    setenv("PATH", path.c_str(), 1);
}

TEST(PrinterTable, PathIsASetting) {
    setenv("KIV_PRINTER_TABLE", "/tmp/table", 1);
    EXPECT_EQ(printer_table_path(), "/tmp/table");
    unsetenv("KIV_PRINTER_TABLE");
    EXPECT_EQ(printer_table_path(), "/usr/local/qev/kiv/bin/kiv_system/KIV_PRINTER.INF");
}

}  // namespace
