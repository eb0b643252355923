// The printer programs end to end on a private 8-bit Xvfb: character sheets against reference
// pixels and public XWD readers, the read errors of every job area, the job checks, the printer
// table, and the panel rasteriser drawing on a pixmap.
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "page_reference.hpp"
#include "testing/bad_inputs.hpp"
#include "testing/output_cases.hpp"
#include "testing/process.hpp"
#include "testing/xvfb.hpp"

#include "printers/core/print_core.hpp"

namespace {

// Runs the built printer programs as child processes against one private X server shared by the
// suite, then checks the exit status, the message and what is left at the job's path. Typically a
// test writes a TestJob with job_file, calls print, and parses the page that has replaced the job
// in the same file. Page positions are worked out from the font measures taken once in
// SetUpTestSuite. The two panel tests at the end start no program: they call open_core, draw on a
// pixmap in this process, read it back and finish with close_core.
class Printers : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = new kivtest::Xvfb();
        client_ = new kivtest::XClient(server_->display_name());
        XFontStruct* small = XLoadQueryFont(client_->dpy(), "6x10");
        XFontStruct* large = XLoadQueryFont(client_->dpy(), "8x16");
        // The measures below dereference both fonts, so a server without one of them has to stop
        // the setup here.
        ASSERT_TRUE(small && large);
        h0_ = small->max_bounds.ascent + small->max_bounds.descent;
        H1_ = large->max_bounds.ascent + large->max_bounds.descent;
        // One line of the 8x16 font with 3 pixels of spacing; the expected page heights count
        // title and heading lines in this unit.
        p1_ = H1_ + 3;
        W1_ = XTextWidth(large, "X", 1);
        W4_ = XTextWidth(large, "XXXX", 4);
        XFreeFont(client_->dpy(), small);
        XFreeFont(client_->dpy(), large);
    }
    static void TearDownTestSuite() {
        // The client holds a connection to the server, so it goes first.
        delete client_;
        delete server_;
        client_ = nullptr;
        server_ = nullptr;
    }

    kivtest::RunResult print(const std::string& program, const std::string& job,
                             const std::string& printer, const std::string& table = "") {
        kivtest::Process::Options opts;
        opts.env["DISPLAY"] = server_->display_name();
        opts.env["ASAN_OPTIONS"] = "detect_leaks=0";
        // Without a table the variable names a file that is not there, so a test cannot pick up a
        // printer table installed on the machine. A run for DISPLAY succeeds all the same.
        opts.env["KIV_PRINTER_TABLE"] = table.empty() ? dir_.file("no-table") : table;
        opts.cwd = dir_.path();
        return kivtest::run({kivtest::built_program(program), job, printer}, opts);
    }
    std::string job_file(const TestJob& job, const std::string& name = "job_=1") {
        std::string path = dir_.file(name);
        kivtest::write_file(path, job.bytes());
        return path;
    }

    // The core's own display connection and arrows, for rasterisers driven in this process.
    void open_core() {
        // The core finds its server through this variable, so it has to be set before the calls
        // below open the display.
        setenv("DISPLAY", server_->display_name().c_str(), 1);
        filename = dir_.file("unused");
        initial_color();
        print_X_initial();
        printer_arrow();
    }
    static void close_core() {
        // The arrows are released while the connection they were made on is still open. Clearing
        // display afterwards leaves no dangling pointer for the next open_core.
        printer_arrow_free();
        XCloseDisplay(display);
        display = nullptr;
    }

    static kivtest::Xvfb* server_;
    static kivtest::XClient* client_;
    static int h0_, H1_, p1_, W1_, W4_;
    kivtest::TempDir dir_;
};
kivtest::Xvfb* Printers::server_ = nullptr;
kivtest::XClient* Printers::client_ = nullptr;
int Printers::h0_, Printers::H1_, Printers::p1_, Printers::W1_, Printers::W4_;

// Compares the size x size block of character n at (x, y) of the page with the reference.
::testing::AssertionResult char_block(const Page& page, const TestJob& job, int n, int m, int x,
                                      int y) {
    // Page::at checks no bounds, so the caller must have a valid page and a block that lies wholly
    // on it. The comparison stops at the first pixel that differs and names it.
    for (int py = 0; py < 8 * m; ++py)
        for (int px = 0; px < 8 * m; ++px)
            if (page.at(x + px, y + py) != reference_pixel(job, n, m, px, py))
                return ::testing::AssertionFailure()
                       << "character " << n << " pixel (" << px << ", " << py << ")";
    return ::testing::AssertionSuccess();
}

TEST_F(Printers, LargeSheetOfTheWholeBankIsAPageOfThePublicFormat) {
    TestJob job = random_job(7);
    std::string path = job_file(job);
    auto r = print("print_chars_large", path, "DISPLAY");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::string bytes = kivtest::read_file(path);
    // A band is a label line of h0_ pixels, 3 pixels of space and the 64 rows of a character at
    // magnification 8. The 1024 characters stand 16 to a band, which makes 64 bands; with h0_ at
    // 10 the page would be 64 * 77 = 4928 rows high.
    const int band = h0_ + 67;
    const uint32_t height = 64 * band;
    // The header is 100 fixed bytes, the name and its ending zero. The colour map of 256 entries
    // of 12 bytes follows, then one byte for each pixel of the 1280-pixel rows.
    ASSERT_EQ(bytes.size(), 101 + std::strlen("character large") + 3072 + 1280 * height);
    Page page = parse_page(bytes);
    ASSERT_TRUE(page.valid);
    EXPECT_EQ(page.height, height);
    EXPECT_EQ(page.window_height, height);
    EXPECT_EQ(page.name, "character large");
    // Entries 0-127 are job colours 0-127 in the 4-bit mode with half 0.
    for (int i : {0, 77, 127}) {
        // A 5-bit component is multiplied by 8, except that 31 becomes 255 instead of 248; 20, for
        // example, gives 160. The page stores 16 bits a component, and both bytes must hold the
        // same value.
        int red = job.colours[i][0] == 31 ? 255 : 8 * job.colours[i][0];
        EXPECT_EQ(page.colours[12 * i + 4], red) << i;
        EXPECT_EQ(page.colours[12 * i + 5], red) << i;
    }
    for (int n = 0; n < 1024; ++n) {
        // Character 0x25 is number 5 of band 2, so it starts at x = 400 and y = 2 * band + h0_ +
        // 3, just under its label.
        int x = 80 * (n % 16), y = band * (n / 16) + h0_ + 3;
        ASSERT_TRUE(char_block(page, job, n, 8, x, y));
        // Between the characters the page is blank.
        for (int gx = 64; gx < 80; ++gx) ASSERT_EQ(page.at(x + gx, y + 10), 254);
    }
    auto png = kivtest::run({"/usr/bin/convert", "xwd:" + path, "png:" + dir_.file("p.png")});
    EXPECT_EQ(png.status, 0) << png.err;
    // The paths go to the shell as $1 and $2, so no character in them is taken as shell syntax.
    auto pnm = kivtest::run({"sh", "-c", "xwdtopnm \"$1\" > \"$2\"", "sh", path,
                             dir_.file("p.pnm")});
    EXPECT_EQ(pnm.status, 0) << pnm.err;
    // A colour image takes three bytes a pixel and has a header besides, hence strictly more than
    // the pixel bytes.
    EXPECT_GT(kivtest::read_file(dir_.file("p.pnm")).size(), 1280u * height * 3);
}

TEST_F(Printers, SmallSheetColumnsStopAtTheLastCharacter) {
    TestJob job = random_job(11);
    job.bitmode = 0;
    job.half = 1;
    job.quarter = 2;
    job.first = 0;
    job.last = 100;
    std::string path = job_file(job);
    // The suffixed name leaves the page at the job's path just as DISPLAY does, again with no
    // table present.
    auto r = print("print_chars_small", path, "DISPLAY_cut");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    Page page = parse_page(kivtest::read_file(path));
    ASSERT_TRUE(page.valid);
    // Each line is 16 pixel rows of characters and 1 of space, under one heading line. Four
    // columns of 32 characters cover 0 to 127, so 0 to 100 still need both lines.
    ASSERT_EQ(page.height, static_cast<uint32_t>(2 * 17 + p1_));
    EXPECT_EQ(page.name, "character small");
    // Two lines; column c of line m starts at 32c + 16m.
    for (int m = 0; m < 2; ++m)
        for (int c = 0; c < 4; ++c)
            for (int n = 0; n < 16; ++n) {
                int ch = 32 * c + 16 * m + n;
                // A column is 320 pixels wide and begins with a label of four letters' width; the
                // characters follow at a step of 16 + 1 pixels.
                int x = 320 * c + W4_ + 17 * n, y = p1_ + 17 * m;
                if (ch <= 100) {
                    EXPECT_TRUE(char_block(page, job, ch, 2, x, y));
                } else if (c == 3) {
                    for (int py = 0; py < 16; ++py)
                        for (int px = 0; px < 16; ++px) ASSERT_EQ(page.at(x + px, y + py), 254);
                }
            }
    // Line 1 of column 3 holds nothing, not even its label.
    for (int y = p1_ + 17; y < p1_ + 34; ++y)
        for (int x = 960; x < 1280; ++x) ASSERT_EQ(page.at(x, y), 254) << x << "," << y;
    // Colour mode 0 with half 1, quarter 2: entries 0-31 are job colours 192-223.
    int red = job.colours[192][0] == 31 ? 255 : 8 * job.colours[192][0];
    EXPECT_EQ(page.colours[4], red);
}

TEST_F(Printers, MediumSheetAndTitleBlockHeights) {
    TestJob job = random_job(13);
    job.bitmode = 2;
    job.first = 0x100;
    job.last = 0x1FF;
    job.title = 1;
    std::string path = job_file(job);
    auto r = print("print_chars_medium", path, "DISPLAY");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    Page page = parse_page(kivtest::read_file(path));
    ASSERT_TRUE(page.valid);
    // The 256 characters stand 32 to a line, 16 in each half of the page, which makes 8 lines of
    // 32 + 4 pixels. Above them are four title lines and one heading line.
    ASSERT_EQ(page.height, static_cast<uint32_t>(8 * 36 + 5 * p1_));
    EXPECT_TRUE(char_block(page, job, 0x180, 4, 640 + W4_, 5 * p1_));
    EXPECT_TRUE(char_block(page, job, 0x1FF, 4, 640 + W4_ + 36 * 15, 5 * p1_ + 7 * 36));
    // The title lines carry text.
    int inked = 0;
    // Pixel (1279, 0), at the far right of the title line, serves as the background value, so the
    // count needs no fixed text colour.
    for (int y = 0; y < p1_; ++y)
        for (int x = 0; x < 400; ++x) inked += page.at(x, y) != page.at(1279, 0);
    EXPECT_GT(inked, 50);

    job.first = 0x48;  // not on a row boundary: lines are counted from the first character
    job.last = 0x57;
    path = job_file(job, "job_=2");
    r = print("print_chars_large", path, "DISPLAY");
    ASSERT_EQ(r.status, 0) << r.out;
    page = parse_page(kivtest::read_file(path));
    ASSERT_TRUE(page.valid);
    // The sixteen characters 0x48 to 0x57 fill exactly one band. Were lines cut at multiples of
    // 16, the range would touch 0x40 and 0x50 and need two. The title is still on from the job
    // above and adds its four lines.
    EXPECT_EQ(page.height, static_cast<uint32_t>(h0_ + 67 + 4 * p1_));
}

TEST_F(Printers, TruncatedJobsNameTheirArea) {
    // The areas follow one another in the file: the parameter block, 256 colours of 6 bytes and
    // 1024 characters of 64 bytes.
    const int head = 660, colours = 1536, chars = 65536;
    struct Case {
        const char* readers;
        size_t length;
        std::string message;  // after the file name
    };
    const size_t obj = 1280, seqs = 2048;
    // The letters choose the readers the probe runs, and each length ends inside the area of the
    // last one. Areas before it are whole, so the message must come from that reader. The OBJ case
    // has five whole tables and 10 bytes more, and the message counts from 0, hence 5.
    const Case cases[] = {
        {"c", 100, " READ ERROR (PARAMETER) !!!\n"},
        {"c", head + 600, " READ ERROR (COLOR) !!!\n"},
        {"c", head + colours + 64 * 1023, " READ ERROR (CHARACTER) !!!\n"},
        {"cs", head + colours + chars + 6 * 4095, " READ ERROR (SCREEN) !!!\n"},
        {"coq", head + colours + chars + obj * 5 + 10, ": 5: READ ERROR (OBJ) !!!\n"},
        {"coq", head + colours + chars + obj * 64 + seqs - 1, " READ ERROR (OBJ[SEQ]) !!!\n"},
        {"cp", head + colours + chars + 6 * 16383, " READ ERROR (PANEL) !!!\n"},
        {"cpm", head + colours + chars + 6 * 16384 + 6 * 4095, " READ ERROR (MAP) !!!\n"},
    };
    for (const Case& c : cases) {
        std::string path = dir_.file("job");
        // Zeros are enough, as the cases test lengths and not contents. The file is written anew
        // for each case because the failed run before it removed it.
        kivtest::write_file(path, std::string(c.length, '\0'));
        auto r = kivtest::run({kivtest::built_program("print_read_probe"), c.readers, path});
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_EQ(r.out, path + c.message);
        EXPECT_FALSE(kivtest::file_exists(path)) << c.message;
    }
    // The same through a printer program; and a missing job.
    std::string path = dir_.file("short");
    // The parameter block and colours are whole and 10 bytes of the characters follow, so the
    // third reader is the one that fails.
    kivtest::write_file(path, std::string(head + colours + 10, '\0'));
    auto r = print("print_chars_small", path, "DISPLAY");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, path + " READ ERROR (CHARACTER) !!!\n");
    EXPECT_FALSE(kivtest::file_exists(path));
    r = print("print_chars_small", dir_.file("absent"), "DISPLAY");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, dir_.file("absent") + " OPEN ERROR (READ) !!!\n");
}

// A job path that is no regular file this program could open stays as it was, with its message;
// the page written over a real job is the program's own and goes when the table is no file.
TEST_F(Printers, BadJobsAreRefusedAndLeftWhereTheyAre) {
    using kivtest::Bad;
    struct Case {
        const char* program;
        std::map<std::string, Bad> bad;
        std::string message;  // after the job's path
    };
    std::vector<Case> cases;
    for (const char* program : {"print_colours_small", "print_sprites2"}) {
        // The two programs begin with different readers, so a job that opens but cannot be read
        // gives a different area name in each.
        const bool mark2 = std::string(program) == "print_sprites2";
        cases.push_back({program, {{"job", Bad::directory}}, " OPEN ERROR (NOT A REGULAR FILE) !!!\n"});
        cases.push_back({program, {{"job", Bad::endless}}, " OPEN ERROR (NOT A REGULAR FILE) !!!\n"});
        cases.push_back({program, {{"job", Bad::unreadable}},
                         mark2 ? " READ ERROR (FILE NAME) !!!\n" : " READ ERROR (PARAMETER) !!!\n"});
        // With no bad entry the directory has no job at all, which is the plain missing file.
        cases.push_back({program, {}, " OPEN ERROR (READ) !!!\n"});
        // Root passes the permission check, so a locked file would open and the case would not
        // hold.
        if (!kivtest::running_as_root())
            cases.push_back({program, {{"job", Bad::locked}}, " OPEN ERROR (READ) !!!\n"});
    }
    for (const Case& c : cases) {
        kivtest::BadInputDir dir({}, c.bad);
        auto r = print(c.program, dir.file("job"), "DISPLAY");
        EXPECT_EQ(r.status, 1) << c.program << c.message;
        EXPECT_EQ(r.out, dir.file("job") + c.message);
        // Unlike a truncated job, a refused path must not be removed or altered.
        EXPECT_EQ(dir.changes(), "") << c.program << c.message;
    }

    // Here the job itself is good: the failure comes from the table, and the page written by then
    // is removed with a message that names the table instead of the job.
    kivtest::BadInputDir dir({}, {{"table", Bad::directory}});
    TestJob job;
    std::string path = job_file(job);
    auto r = print("print_chars_small", path, "pr801", dir.file("table"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, dir.file("table") + " OPEN ERROR (NOT A REGULAR FILE) !!!\n");
    EXPECT_FALSE(kivtest::file_exists(path));
    EXPECT_EQ(dir.changes(), "");
}

// The page image goes over the regular file read as the job, keeping its mode; a job path that
// is a link (to a user's file that holds a job) or not a regular file is refused untouched.
TEST_F(Printers, PageGoesOnlyOverTheRegularJobFileItRead) {
    const TestJob job;
    const std::string plain = job_file(job, "plain_=1");
    // This run of the same default job gives the page that the regular case below must match byte
    // for byte.
    ASSERT_EQ(print("print_chars_small", plain, "DISPLAY").status, 0);
    const std::string page = kivtest::read_file(plain);
    for (kivtest::OutputKind kind : kivtest::output_kinds()) {
        const char* what = kivtest::output_kind_name(kind);
        kivtest::TempDir dir;
        // The place is filled with a real job, so a link leads to contents that would read well;
        // the refusal has to come from the kind of path and not from the data.
        kivtest::OutputPlace place(kind, dir.path(), "job_=1", job.bytes());
        auto r = print("print_chars_small", place.path(), "DISPLAY");
        if (kind == kivtest::OutputKind::regular) {
            EXPECT_EQ(r.status, 0) << what << r.out;
            EXPECT_EQ(place.check(page), "") << what;
            continue;
        }
        EXPECT_EQ(r.status, 1) << what;
        // By its message a link is stopped at the opening for writing, while the remaining kinds
        // are turned away as no regular file.
        EXPECT_EQ(r.out, place.path() + (kind == kivtest::OutputKind::symlink ? " OPEN ERROR (WRITE) !!!\n"
                                                                               : " OPEN ERROR (NOT A REGULAR FILE) !!!\n"))
            << what;
        EXPECT_EQ(place.unchanged(), "") << what;
    }
}

TEST_F(Printers, JobsThatMakeNoSenseAreRefused) {
    struct Case {
        const char* what;
        void (*spoil)(TestJob&);
        const char* message;
    };
    // Each entry spoils a default job, which is in mode 1 with range 0 to 1023. Quarter 4 needs
    // mode 0 as well, since mode 1 does not look at the quarter. The endless name fills its 100
    // bytes with letters and leaves no place for the ending zero.
    const Case cases[] = {
        {"bit mode 3", [](TestJob& j) { j.bitmode = 3; }, "PARAMETER"},
        {"quarter 4", [](TestJob& j) { j.bitmode = 0; j.quarter = 4; }, "PARAMETER"},
        {"half 2", [](TestJob& j) { j.half = 2; }, "PARAMETER"},
        {"past 1023", [](TestJob& j) { j.last = 1024; }, "CHARACTER RANGE"},
        {"backwards", [](TestJob& j) { j.first = 9; j.last = 8; }, "CHARACTER RANGE"},
        {"negative", [](TestJob& j) { j.first = -16; }, "CHARACTER RANGE"},
        {"endless name", [](TestJob& j) { j.title = 1; j.chr_name = std::string(100, 'A'); },
         "FILE NAME"},
    };
    for (const Case& c : cases) {
        TestJob job;
        c.spoil(job);
        std::string path = job_file(job);
        auto r = print("print_chars_medium", path, "DISPLAY");
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_EQ(r.out, path + " DATA ERROR (" + c.message + ") !!!\n") << c.what;
        // A job that was read and found wrong is removed, in contrast to the argument error below.
        EXPECT_FALSE(kivtest::file_exists(path)) << c.what;
    }
    // Not exactly two arguments: the job stays.
    std::string path = job_file(TestJob{});
    // One argument and three: with the wrong count the program cannot tell which one is the job,
    // and it must leave the file alone.
    for (auto args : {std::vector<std::string>{path}, {path, "DISPLAY", "x"}}) {
        args.insert(args.begin(), kivtest::built_program("print_chars_small"));
        auto r = kivtest::run(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "input parameter error\n");
        EXPECT_TRUE(kivtest::file_exists(path));
    }
}

TEST_F(Printers, WithoutADisplayTheJobIsRefused) {
    std::string path = job_file(TestJob{});
    kivtest::Process::Options opts;
    // print() would set DISPLAY, so this run is started by hand with the variable taken out of the
    // environment.
    opts.unset_env = {"DISPLAY"};
    auto r = kivtest::run({kivtest::built_program("print_chars_small"), path, "DISPLAY"}, opts);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, path + " OPEN ERROR (DISPLAY) !!!\n");
    EXPECT_FALSE(kivtest::file_exists(path));
}

TEST_F(Printers, PrinterTableRunsTheFirstMatchingCommand) {
    std::filesystem::create_directories(dir_.file("first"));
    std::filesystem::create_directories(dir_.file("second"));
    std::string table = dir_.file("KIV_PRINTER.INF");
    // The table mixes a comment, an empty line, tabs and spaces as separators, two entries of the
    // same name and a last line without a newline. The job's path is added after the command,
    // which is why cp gets its target directory first with -t and the option end last.
    kivtest::write_file(table, "; pages of the colour printer\n\npr801 \t cp -t '" +
                                   dir_.file("first") + "' --\npr801\tcp -t '" +
                                   dir_.file("second") + "' --\nbroken false");
    TestJob job;
    job.last = 15;
    // An odd job name reaches the command whole.
    std::string name = "job_=1 $(x);'";
    std::string path = job_file(job, name);
    auto r = print("print_chars_large", path, "pr801", table);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // Once the command has succeeded the job file goes; the copy made by cp is what remains.
    EXPECT_FALSE(kivtest::file_exists(path));
    std::string copied = kivtest::read_file(dir_.file("first/" + name));
    EXPECT_TRUE(parse_page(copied).valid);
    // The second entry also matches pr801, so an empty directory shows that the search ended at
    // the first.
    EXPECT_TRUE(std::filesystem::is_empty(dir_.file("second")));

    struct Case {
        const char* printer;
        const char* message;
    };
    // A suffixed name must match whole, so pr801 does not serve pr801_cut. The broken entry is
    // found, but its command, false, ends with status 1.
    for (Case c : {Case{"pr801_cut", "pr801_cut PRINTER ERROR (NOT FOUND) !!!\n"},
                   Case{"broken", "broken PRINTER ERROR (COMMAND) !!!\n"}}) {
        path = job_file(job);
        r = print("print_chars_large", path, c.printer, table);
        EXPECT_EQ(r.status, 1) << c.printer;
        EXPECT_EQ(r.out, c.message);
        EXPECT_FALSE(kivtest::file_exists(path));
    }
    path = job_file(job);
    // The same printer with a table that does not exist: the message names the table, and the page
    // is removed as in the cases above.
    r = print("print_chars_large", path, "pr801", dir_.file("missing"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, dir_.file("missing") + " OPEN ERROR (READ) !!!\n");
    EXPECT_FALSE(kivtest::file_exists(path));
}

// An end of the printer program while the printer's command runs reaches the command (a script
// the shell runs as a child of its own) and the program ends as that signal ends it.
TEST_F(Printers, AnEndWhileTheCommandRunsIsPassedOnToIt) {
    const std::string script = dir_.file("printing.sh");
    // The script writes its process number after it has set the trap, so once the started file
    // exists a TERM cannot come too early. The sleeps are short because the shell runs a trap only
    // after the current command has ended.
    kivtest::write_file(script, "#!/bin/sh\ntrap 'echo ended > \"" + dir_.file("ended") +
                                    "\"; exit 0' TERM\necho $$ > \"" + dir_.file("started") +
                                    "\"\nwhile :; do sleep 0.05; done\n");
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    const std::string table = dir_.file("KIV_PRINTER.INF");
    kivtest::write_file(table, "slow '" + script + "'\n");
    TestJob job;
    job.last = 15;
    // The script traps TERM alone, so the ended file appears only if the printer program passes on
    // a TERM, whichever of the four signals it received.
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        // Files left from the round before would satisfy both waits at once.
        std::remove(dir_.file("started").c_str());
        std::remove(dir_.file("ended").c_str());
        kivtest::Process::Options opts;
        opts.env["DISPLAY"] = server_->display_name();
        opts.env["ASAN_OPTIONS"] = "detect_leaks=0";
        opts.env["KIV_PRINTER_TABLE"] = table;
        opts.cwd = dir_.path();
        kivtest::Process printer({kivtest::built_program("print_chars_small"), job_file(job), "slow"},
                                 opts);
        // The signal may be sent only when the command is running; earlier it would meet the
        // program before it has a child.
        ASSERT_TRUE(kivtest::eventually([&] { return kivtest::file_exists(dir_.file("started")); },
                                        std::chrono::seconds(60)))
            << printer.out() << printer.err();
        printer.signal(sig);
        // A process ended by a signal is reported as 128 plus its number, for example 143 for
        // SIGTERM.
        EXPECT_EQ(printer.wait(), 128 + sig) << strsignal(sig);
        // On failure the script would loop on for ever, so it is killed by the number it wrote to
        // the started file.
        if (!kivtest::eventually([&] { return kivtest::file_exists(dir_.file("ended")); })) {
            ADD_FAILURE() << "the command was left running after " << strsignal(sig);
            ::kill(std::stoi(kivtest::read_file(dir_.file("started"))), SIGKILL);
        }
    }
}

// The whole road to a print queue: a private CUPS scheduler with one raw queue whose device is
// a file, the printer table naming `lp` for it; the file receives the page byte for byte.
TEST_F(Printers, PrintsThroughACupsQueueIntoAFile) {
    for (const char* tool : {"/usr/sbin/cupsd", "/usr/bin/lp", "/usr/sbin/lpadmin"})
        if (!kivtest::file_exists(tool)) GTEST_SKIP() << tool << " not installed";
    // The scheduler runs its backend as an unprivileged user: everything it reads must be open.
    kivtest::TempDir cups;
    const std::string root = cups.path();
    ASSERT_EQ(chmod(root.c_str(), 0755), 0);
    for (const char* sub : {"conf", "spool", "cache", "state", "tmp", "log", "bin/backend"})
        std::filesystem::create_directories(root + "/" + sub);
    std::filesystem::create_directories(root + "/out");
    // The backend may run as another user and has to create its output here.
    ASSERT_EQ(chmod((root + "/out").c_str(), 0777), 0);
    // ServerBin is set to this private bin directory, so the scheduler looks there for its own
    // helpers as well as for backends; the link supplies the installed helpers.
    std::filesystem::create_symlink("/usr/lib/cups/daemon", root + "/bin/daemon");
    const std::string backend = root + "/bin/backend/pagefile";
    // Called without arguments a backend lists its devices. Otherwise the sixth argument, if there
    // is one, is the file to print, and without it the data comes on standard input. The output is
    // written under a .part name and then moved, so the final name appears only when the page is
    // complete.
    kivtest::write_file(backend,
                        "#!/bin/sh\n"
                        "# A device that is a file: the job's bytes go to the path of the URI.\n"
                        "[ $# -eq 0 ] && { echo 'direct pagefile \"Unknown\" \"Page file\"'; "
                        "exit 0; }\n"
                        "out=${DEVICE_URI#pagefile:}\n"
                        "if [ -n \"$6\" ]; then cat -- \"$6\"; else cat; fi > \"$out.part\" && "
                        "mv -- \"$out.part\" \"$out\"\n");
    ASSERT_EQ(chmod(backend.c_str(), 0755), 0);
    const bool as_root = getuid() == 0;
    // As root the scheduler switches to the user lp, who needs search permission on each directory
    // above the private root; one closed parent would make the backend fail.
    if (as_root)
        for (auto up = std::filesystem::path(root).parent_path(); up != up.root_path();
             up = up.parent_path())
            if ((std::filesystem::status(up).permissions() & std::filesystem::perms::others_exec) ==
                std::filesystem::perms::none)
                GTEST_SKIP() << up << " is closed to the scheduler's user";
    const std::string user = as_root ? "lp" : getpwuid(getuid())->pw_name;
    const std::string group = as_root ? "lp" : getgrgid(getgid())->gr_name;
    const std::string socket = root + "/cups.sock";
    // It listens on a socket in the private directory and asks for no authentication, so lpadmin
    // can add a queue without a password.
    kivtest::write_file(root + "/conf/cupsd.conf",
                        "Listen " + socket + "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                        "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n"
                        "</Location>\n<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                        "  </Limit>\n</Policy>\n");
    kivtest::write_file(root + "/conf/cups-files.conf",
                        "ServerRoot " + root + "/conf\nRequestRoot " + root + "/spool\n" +
                            "CacheDir " + root + "/cache\nStateDir " + root + "/state\n" +
                            "TempDir " + root + "/tmp\nErrorLog " + root + "/log/error_log\n" +
                            "AccessLog " + root + "/log/access_log\nPageLog " + root +
                            "/log/page_log\nServerBin " + root + "/bin\n" +
                            "DataDir /usr/share/cups\nUser " + user + "\nGroup " + group +
                            (as_root ? "\nSystemGroup root\n" : "\n"));
    kivtest::Process cupsd({"/usr/sbin/cupsd", "-f", "-c", root + "/conf/cupsd.conf", "-s",
                            root + "/conf/cups-files.conf"});
    kivtest::Process::Options client;
    // The client tools take the scheduler's address from this variable; without it they would talk
    // to the system's own.
    client.env["CUPS_SERVER"] = socket;
    auto ready = [&] {
        return kivtest::run({"lpstat", "-r"}, client).out == "scheduler is running\n";
    };
    // The wait also ends when the scheduler dies, so a bad start fails at once instead of after 30
    // seconds; running() is then asked again to tell the two outcomes apart.
    ASSERT_TRUE(kivtest::eventually([&] { return !cupsd.running() || ready(); },
                                    std::chrono::seconds(30)) &&
                cupsd.running())
        << kivtest::read_file(root + "/log/error_log");
    const std::string device = root + "/out/page.xwd";
    // After -p, the -E option enables the queue and lets it accept jobs; placed before it, the
    // same letter would ask for encryption.
    auto added = kivtest::run({"lpadmin", "-p", "kivpage", "-E", "-v", "pagefile:" + device},
                              client);
    ASSERT_EQ(added.status, 0) << added.out << added.err;

    TestJob job = random_job(17);
    job.last = 63;
    std::string expected_path = job_file(job, "expected");
    // The same job printed to DISPLAY leaves its page in the file, which is the reference for what
    // the queue must deliver.
    ASSERT_EQ(print("print_chars_large", expected_path, "DISPLAY").status, 0);
    const std::string expected = kivtest::read_file(expected_path);

    std::string table = dir_.file("KIV_PRINTER.INF");
    kivtest::write_file(table, "kivpage\tlp -s -d kivpage -o raw\n");
    std::string path = job_file(job);
    kivtest::Process::Options opts;
    // The assignment replaces the whole map, so it precedes the other variables. It passes
    // CUPS_SERVER on to the lp that the printer program starts.
    opts.env = client.env;
    opts.env["DISPLAY"] = server_->display_name();
    opts.env["ASAN_OPTIONS"] = "detect_leaks=0";
    opts.env["KIV_PRINTER_TABLE"] = table;
    opts.cwd = dir_.path();
    auto r = kivtest::run({kivtest::built_program("print_chars_large"), path, "kivpage"}, opts);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_FALSE(kivtest::file_exists(path));
    // lp returns as soon as the job is queued, so the page reaches the device file some time after
    // the program has ended.
    ASSERT_TRUE(kivtest::eventually([&] { return kivtest::file_exists(device); },
                                    std::chrono::seconds(30)))
        << kivtest::read_file(root + "/log/error_log");
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole page images.
    EXPECT_TRUE(kivtest::read_file(device) == expected);
    cupsd.signal(SIGTERM);
    cupsd.wait(std::chrono::seconds(10));
}

// In-process: a 16x16 panel cell on a pixmap of the core's own display connection.
TEST_F(Printers, PanelCellOfSixteenFlippedBothWays) {
    open_core();
    // The values stay below 16, so the palette in the upper four bits can be told apart from the
    // pixel.
    for (int n = 0; n < 1024; ++n)
        for (int p = 0; p < 64; ++p) CHAR[n][p] = static_cast<uint8_t>((n + p) & 0x0F);
    static uint8_t cells[64][6] = {};
    cells[0][0] = 3;                                   // both flips
    cells[0][2] = 2;                                   // palette 2
    cells[0][3] = 1;                                   // set
    cells[0][4] = 0x01, cells[0][5] = 0x00;           // character 0x100
    Pixmap pm = Open_pixmap(64, 64, prgc0);
    XImage* image = Imagecreate(16, 16);
    printer_panel_nml16(pm, image, 0, 2, 1, 1, 0, 0, 32, 1, cells, CHAR);
    XImage* got = XGetImage(display, pm, 0, 0, 64, 32, AllPlanes, ZPixmap);
    ASSERT_TRUE(got);
    // Top-left quarter: character 0x111 doubly flipped, at palette bits 0x20.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // A 16x16 cell is made of four characters: the base, +1 to its right, and +0x10 and
            // +0x11 below. Both flips bring the bottom right one, 0x111, to the top left. At
            // magnification 2, pixel (0, 0) reads source byte 63, which is (0x111 + 63) & 0x0F =
            // 0, so the pixmap shows 0x20.
            int src = CHAR[0x111][8 * (7 - y / 2) + 7 - x / 2];
            ASSERT_EQ(XGetPixel(got, x, y), static_cast<unsigned long>(src | 0x20)) << x << y;
        }
    // Each cell covers 32 pixels, so x = 40 is in the second one, whose set byte is 0.
    EXPECT_EQ(XGetPixel(got, 40, 10), back);  // the empty second cell
    XDestroyImage(got);
    Imagedestroy(image);
    close_core();
}


// In-process: 8x8 panel cells with their labels (number, palette, priority, flip arrow) at the
// gap of the grid; in the 8-bit mode the palette digit is left out.
TEST_F(Printers, PanelCellsOfEightWithLabelsAndArrows) {
    open_core();
    for (int n = 0; n < 1024; ++n)
        for (int p = 0; p < 64; ++p) CHAR[n][p] = static_cast<uint8_t>((3 * n + p) & 0x0F);
    // The arrows as the bitmaps give them: two bytes a row, least significant bit leftmost.
    static const uint8_t arrows[4][20] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0x38, 0, 0x10, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0x44, 0, 0xC6, 0, 0xFF, 1, 0xC6, 0, 0x44, 0, 0, 0, 0, 0},
        {0, 0, 0x10, 0, 0x38, 0, 0x7C, 0, 0x10, 0, 0x10, 0, 0x10, 0, 0x7C, 0, 0x38, 0, 0x10, 0},
        {0, 0, 0x10, 0, 0x38, 0, 0x10, 0, 0x92, 0, 0xFF, 1, 0x92, 0, 0x10, 0, 0x38, 0, 0x10, 0},
    };
    static uint8_t cells[64][6] = {};
    const uint8_t a[6] = {1, 5, 3, 1, 0x01, 0x23};  // h flip, priority 5, palette 3, char 0x123
    const uint8_t b[6] = {2, 12, 7, 1, 0x03, 0xFF};  // v flip, priority C, palette 7, char 0x3FF
    // The block starts at cell 1 and is two cells wide, so these two are its top row. A row of the
    // panel has 32 cells, which puts the row below at 33.
    std::memcpy(cells[1], a, 6);
    std::memcpy(cells[2], b, 6);  // cells[33], row 1 of the block, stays empty
    const int w = text_width(prfont0, "X"), h0 = font_height(prfont0);
    // 32 pixels for 8 source pixels is a magnification of 4.
    const int d = prfont0->descent, size = 32, gap = 4;

    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        Pixmap pm = Open_pixmap(2 * size + gap, 2 * size + gap, prgc0);
        // The value 7 marks what the rasteriser did not touch: a drawn empty cell shows back,
        // while the gap keeps the 7.
        Fillboxp(pm, prgc0, 0, 0, 2 * size + gap, 2 * size + gap, 7);  // no stale back
        XImage* image = Imagecreate(size, size);
        printer_panel_nml08(pm, image, 1, 2, 2, mode, 1, gap, size, 1, cells, CHAR);
        XImage* got = XGetImage(display, pm, 0, 0, 2 * size + gap, 2 * size + gap, AllPlanes,
                                ZPixmap);
        ASSERT_TRUE(got);
        auto px = [&](int x, int y) { return static_cast<int>(XGetPixel(got, x, y)); };
        // Pixels of a region are all `ink` or back, and some are ink.
        auto text_area = [&](int x0, int y0, int width, int ink) {
            int inked = 0;
            for (int y = y0; y < y0 + h0; ++y)
                for (int x = x0; x < x0 + width; ++x) {
                    if (px(x, y) != ink && px(x, y) != static_cast<int>(back)) return -1;
                    inked += px(x, y) == ink;
                }
            return inked;
        };
        for (int k = 0; k < 2; ++k) {
            const uint8_t* cell = k == 0 ? a : b;
            const int x = k * (size + gap), n = (cell[4] << 8 | cell[5]) % 1024;
            // In mode 2 a pixel uses all eight bits and no palette is added; in mode 1 palette 3
            // adds 0x30 and palette 7 adds 0x70.
            const int pal = mode == 2 ? 0 : cell[2] << 4;
            // The character, flipped, below and right of its label.
            for (int y = 0; y < size; ++y)
                for (int xx = 0; xx < size; ++xx) {
                    // The label covers two text lines by three digits and a 10-pixel arrow in the
                    // top left corner; it is checked separately below.
                    if (y < 2 * h0 + 4 && xx < 3 * w + 10) continue;
                    // Bit 1 flips the rows and bit 0 the columns. In the first cell pixel (31, 31)
                    // reads row 7, column 0, byte 56: (3 * 0x123 + 56) & 0x0F = 1, which shows as
                    // 0x31 in mode 1.
                    int sr = (cell[0] & 2) ? 7 - y / 4 : y / 4;
                    int sc = (cell[0] & 1) ? 7 - xx / 4 : xx / 4;
                    ASSERT_EQ(px(x + xx, y), CHAR[n][8 * sr + sc] | pal) << k << ":" << xx
                                                                         << "," << y;
                }
            // The character number takes the first text line, three digits wide; the palette and
            // priority digits stand in the second, under its middle and last digit.
            EXPECT_GT(text_area(x, d, 3 * w, static_cast<int>(col_r)), 0) << k;
            const int second = h0 + 1 + d;
            if (mode == 2) {
                // No palette digit: the character shows where it would stand.
                for (int xx = w; xx < 2 * w; ++xx)
                    EXPECT_NE(px(x + xx, second + 2), static_cast<int>(col_g)) << k;
            } else {
                EXPECT_GT(text_area(x + w, second, w, static_cast<int>(col_g)), 0) << k;
            }
            EXPECT_GT(text_area(x + 2 * w, second, w, static_cast<int>(col_m)), 0) << k;
            for (int y = 0; y < 10; ++y)
                for (int xx = 0; xx < 10; ++xx) {
                    // Each arrow row is two bytes, and bit 0 of the first is the leftmost pixel.
                    // Row 5 of the horizontal arrow is 0xFF, 1, so columns 0 to 8 are ink and
                    // column 9 is back.
                    bool on = arrows[cell[0]][2 * y + xx / 8] >> (xx % 8) & 1;
                    ASSERT_EQ(px(x + 3 * w + xx, h0 + 3 + y),
                              static_cast<int>(on ? col_b : back))
                        << k << ":" << xx << "," << y;
                }
        }
        // The empty cell of row 1 is back; the gap between the cells is not drawn.
        for (int y = size + gap; y < 2 * size + gap; ++y)
            for (int x = 0; x < size; ++x) ASSERT_EQ(px(x, y), static_cast<int>(back));
        // x = 33 lies in the gap, which runs from 32 to 35.
        EXPECT_EQ(px(size + 1, 5), 7);
        XDestroyImage(got);
        image->data = nullptr;
        Imagedestroy(image);
        // Each mode draws on a pixmap of its own, freed while the connection is still open;
        // close_core comes after the last round.
        Free_pixmap(pm);
    }
    close_core();
}

}  // namespace
