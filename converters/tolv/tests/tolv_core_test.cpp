// The batch converter without a display: batches over a marked listing with the three files
// beside each picture read back through the editor's own readers, the zoom, the readout
// digits, the file window's marking rules and the colour-count entry.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "common/replace_file.hpp"

#include "converters/quant/quant_state.hpp"
#include "converters/tolv/tests/pictures.hpp"
#include "converters/tolv/tolv_core.hpp"
#include "converters/trvcore/file_model.hpp"
#include "converters/trvcore/trv_state.hpp"
#include "editor/files/data_files.hpp"
#include "editor/shell/shell_state.hpp"
#include "testing/output_cases.hpp"
#include "testing/process.hpp"
#include "testing/write_faults.hpp"

namespace {

using tolvtest::picture_at;
using tolvtest::ppm;
using tolvtest::Rgb;
using tolvtest::mag;
using tolvtest::pic;
using tolvtest::sgi;

class Batch : public ::testing::Test {
protected:
    kivtest::TempDir dir;
    std::string home;
    void SetUp() override {
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        home = here;
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
        tolv::init();
        tolv::hooks = tolv::Hooks{};
        tolv::older_build = true;
        ASSERT_EQ(alloc_pools(), 0);
        default_mode_state();
        default_settings();
        kivtest::write_file("a.ppm", ppm(40, 24));
        kivtest::write_file("b.sgi", sgi(30, 20));
        kivtest::write_file("c.mag", mag(32, 16));
        kivtest::write_file("_.pic", pic(24, 16));
        kivtest::write_file("note.txt", "not a picture");
        ASSERT_EQ(mkdir("sub", 0755), 0);
        fileget();
    }
    void TearDown() override { ASSERT_EQ(chdir(home.c_str()), 0); }
    int entry(const char* name) {
        for (int e = 0; e < allfile; ++e)
            if (files[e].name == name) return e;
        ADD_FAILURE() << name;
        return 0;
    }
    void mark(std::initializer_list<const char*> names) {
        for (const char* n : names) files[entry(n)].mark = 1;
    }
    static bool exists(const std::string& p) { return access(p.c_str(), F_OK) == 0; }
    static size_t size_of(const std::string& p) { return kivtest::read_file(p).size(); }
    static int byte(const std::string& s, size_t i) { return static_cast<uint8_t>(s.at(i)); }
    // The editor's colour (0-31 each) of pixel (x, y) after reading the three files; its
    // colour number carries the cell's sub-palette of `per_palette` colours.
    static Rgb editor_pixel(int x, int y, int per_palette) {
        const ScreenCell& c = *scchar[(y / 8) * 64 + x / 8];
        const int dot = chars[c.character]->dot[8 * (y % 8) + x % 8];
        EXPECT_EQ(dot / per_palette, c.palette) << x << "," << y;
        const ColorEntry& e = color_data[0].colours[dot];
        return {e.red, e.green, e.blue};
    }
    static int editor_dot(int x, int y) {
        const ScreenCell& c = *scchar[(y / 8) * 64 + x / 8];
        return chars[c.character]->dot[8 * (y % 8) + x % 8];
    }
    void read_back(const std::string& base) {
        ASSERT_EQ(col_read((base + ".COL").c_str(), 0), 0);
        ASSERT_EQ(cgx_read((base + ".CGX").c_str(), 0), 0);
        ASSERT_EQ(scr_read((base + ".SCR").c_str(), 0), 0);
    }
    static void expect_info(const std::string& b, size_t block, int mode) {
        EXPECT_EQ(b.substr(block, 32), "ZUB1989 T-RQ-KIVVer1.01 890424  ");
        EXPECT_EQ(byte(b, block + 32), mode);
        EXPECT_EQ(byte(b, block + 48), mode);
        EXPECT_EQ(byte(b, block + 64), mode);
    }
};

// Median cut of each reader's format: exact colours come back pixel by pixel, the white
// corner is masked (colour 0), marked directories and unmarked files are left alone.
TEST_F(Batch, MedianCutWritesThreeFilesBesideEachMarkedPicture) {
    struct Case {
        int colours;
        size_t cgx;
        int mode;
    };
    for (const Case& c : {Case{15, 34048, 1}, Case{16, 65792, 2}}) {
        SCOPED_TRACE(c.colours);
        fileget();
        mark({"a.ppm", "b.sgi", "c.mag", "_.pic", "sub"});
        newcolors = c.colours;
        tolv::cmdconv(-1);
        for (const char* name : {"a.ppm", "b.sgi", "c.mag", "_.pic"}) {
            SCOPED_TRACE(name);
            const std::string base = name;
            ASSERT_EQ(size_of(base + ".COL"), 1024u);
            ASSERT_EQ(size_of(base + ".CGX"), c.cgx);
            ASSERT_EQ(size_of(base + ".SCR"), 8960u);
            expect_info(kivtest::read_file(base + ".COL"), 512, c.mode);
            expect_info(kivtest::read_file(base + ".CGX"), c.cgx - 256 - (c.mode < 2 ? 1024 : 0), c.mode);
            expect_info(kivtest::read_file(base + ".SCR"), 8192, c.mode);
            EXPECT_FALSE(exists(base + ".ppm"));
            read_back(base);
            const int w = base == "a.ppm" ? 40 : base == "b.sgi" ? 30 : base == "c.mag" ? 32 : 24;
            const int h = base == "a.ppm" ? 24 : base == "b.sgi" ? 20 : 16;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 48; ++x) {
                    // PIC holds 15-bit colours: its white is 248, too far from the mask colour.
                    const bool masked = x < 4 && y < 4 && base != "_.pic";
                    if (x >= w || y >= h || masked) {
                        ASSERT_EQ(editor_dot(x, y), 0) << x << "," << y;
                        continue;
                    }
                    const Rgb p = picture_at(x, y);
                    ASSERT_EQ(editor_pixel(x, y, 256), (Rgb{p.r / 8, p.g / 8, p.b / 8})) << x << "," << y;
                }
        }
        EXPECT_FALSE(exists("sub.COL"));
        EXPECT_FALSE(exists("note.txt.COL"));
    }
    // The last picture and its result stay shown; masked result pixels show the marker.
    int r, g, b;
    tolv::get_rgb(256 + 10, 10, r, g, b);  // c.mag, the last one
    EXPECT_EQ((Rgb{r, g, b}), picture_at(10, 10));
    tolv::get_rgb(256 + 1, 1, r, g, b);
    EXPECT_EQ((Rgb{r, g, b}), (Rgb{255, 204, 85}));
    // No private directory is left behind.
    fileget();
    for (const FileEntry& e : files) EXPECT_NE(e.name.rfind(".tolv", 0), 0u) << e.name;
}

// A colour file as palette entry replaces the median cut and is not itself converted.
TEST_F(Batch, PaletteEntryGivesItsColours) {
    mark({"a.ppm"});
    newcolors = 4;
    tolv::cmdconv(-1);
    const std::string first = kivtest::read_file("a.ppm.CGX");
    ASSERT_EQ(std::rename("a.ppm.COL", "pal.COL"), 0);
    fileget();
    mark({"a.ppm", "pal.COL"});
    const int pal = entry("pal.COL");
    tolv::cmdconv(pal);
    EXPECT_EQ(files[pal].mark, 0);
    EXPECT_FALSE(exists("pal.COL.CGX"));
    EXPECT_EQ(kivtest::read_file("a.ppm.CGX"), first);
    EXPECT_EQ(kivtest::read_file("a.ppm.COL"), kivtest::read_file("pal.COL"));
    // The second conversion replaced the first's files and made no backup copies.
    for (const char* bak : {"a.ppm.CGX.BAK", "a.ppm.SCR.BAK", "a.ppm.COL.BAK"}) EXPECT_FALSE(exists(bak)) << bak;
}

// Palette groups: 4-bit files with 16-colour sub-palettes, or 2-bit ones with 4; the editor
// shows the colours that the result quadrant shows.
TEST_F(Batch, PaletteGroupsAtFourAndTwoBits) {
    struct Case {
        int cgxflag;
        size_t cgx;
        int cgx_mode, per_palette;
    };
    for (const Case& c : {Case{1, 34048, 1, 16}, Case{0, 17664, 0, 4}}) {
        SCOPED_TRACE(c.cgxflag);
        fileget();
        mark({"b.sgi"});
        tolv::cgxflag = c.cgxflag;
        tolv::convscreen = 3;
        tolv::conv4bit(3);
        ASSERT_EQ(size_of("b.sgi.CGX"), c.cgx);
        const std::string col = kivtest::read_file("b.sgi.COL");
        expect_info(col, 512, 1);
        EXPECT_EQ(col.substr(0, 256), col.substr(256, 256));  // the table written twice
        expect_info(kivtest::read_file("b.sgi.CGX"), c.cgx - 1280, c.cgx_mode);
        expect_info(kivtest::read_file("b.sgi.SCR"), 8192, c.cgx_mode);
        read_back("b.sgi");
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x) {
                int r, g, b;
                tolv::get_rgb(256 + x, 256 + y, r, g, b);
                ASSERT_EQ(editor_pixel(x, y, c.per_palette), (Rgb{r / 8, g / 8, b / 8})) << x << "," << y;
            }
        EXPECT_EQ(editor_dot(1, 1), 0);  // masked
    }
}

TEST_F(Batch, MaskOffAndMaskColour) {
    mark({"a.ppm"});
    maskflag = 0;
    newcolors = 15;
    tolv::cmdconv(-1);
    read_back("a.ppm");
    EXPECT_EQ(editor_pixel(1, 1, 256), (Rgb{31, 31, 31}));
    // The mask colour is picked from the display, here a band colour of the source.
    maskflag = 1;
    EXPECT_FALSE(tolv::image_press(1, 10, 10));
    EXPECT_EQ((Rgb{tolv::maskr, tolv::maskg, tolv::maskb}), picture_at(10, 10));
    fileget();
    mark({"a.ppm"});
    tolv::cmdconv(-1);
    read_back("a.ppm");
    EXPECT_EQ(editor_dot(10, 10), 0);
    EXPECT_NE(editor_dot(1, 1), 0);
}

TEST_F(Batch, UnreadableMarkedFileEndsTheProgram) {
    mark({"a.ppm", "b.sgi"});
    ASSERT_EQ(unlink("b.sgi"), 0);  // gone between listing and batch
    newcolors = 15;
    EXPECT_EXIT(tolv::cmdconv(-1), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(access("a.ppm.COL", F_OK), 0);  // files of the pictures before it stay
}

// A result file over each place it may be: a private file keeps its mode, a link is written
// through to its target, a FIFO or device ends the program with the file left as it was.
TEST_F(Batch, ResultFilesOverEachKindOfPlace) {
    mark({"a.ppm"});
    newcolors = 15;
    tolv::cmdconv(-1);
    const std::string cgx = kivtest::read_file("a.ppm.CGX");
    for (kivtest::OutputKind kind : kivtest::output_kinds()) {
        const char* what = kivtest::output_kind_name(kind);
        std::filesystem::remove("a.ppm.CGX");
        std::filesystem::remove_all("elsewhere");
        kivtest::OutputPlace place(kind, dir.path(), "a.ppm.CGX", "old");
        fileget();
        mark({"a.ppm"});
        if (kivtest::refused_output(kind)) {
            EXPECT_EXIT(tolv::cmdconv(-1), ::testing::ExitedWithCode(1), "") << what;
        } else {
            tolv::cmdconv(-1);
        }
        EXPECT_EQ(place.check(cgx), "") << what;
    }
}

// One refused output of a picture's three (a FIFO, a directory) ends the batch with all three
// as they were: none is replaced before every one of them is written.
TEST_F(Batch, RefusedResultFileLeavesTheOtherTwoAsTheyWere) {
    const std::string exts[] = {".COL", ".CGX", ".SCR"};
    for (const std::string& refused : exts)
        for (bool fifo : {true, false}) {
            SCOPED_TRACE(refused + (fifo ? " FIFO" : " directory"));
            for (const std::string& e : exts) {
                std::filesystem::remove_all("a.ppm" + e);
                if (e != refused) kivtest::write_file("a.ppm" + e, "old");
            }
            const std::string at = "a.ppm" + refused;
            ASSERT_EQ(fifo ? mkfifo(at.c_str(), 0644) : mkdir(at.c_str(), 0755), 0);
            fileget();
            mark({"a.ppm"});
            newcolors = 15;
            EXPECT_EXIT(tolv::cmdconv(-1), ::testing::ExitedWithCode(1), "");
            for (const std::string& e : exts) {
                if (e == refused) continue;
                EXPECT_EQ(kivtest::content_text(kivtest::read_file("a.ppm" + e)), "old") << e;
            }
        }
}

// Only what the user gets is flushed: the three files beside each picture, each written once,
// for every writer.
int g_flushes;
void count_flush(ReplaceStep s) {
    if (s == ReplaceStep::flushed) ++g_flushes;
}

TEST_F(Batch, FlushesOnlyTheFilesBesideThePictures) {
    struct Case {
        int colours;  // 0: palette groups
        int cgxflag;
    };
    for (const Case& c : {Case{15, 1}, Case{16, 1}, Case{0, 1}, Case{0, 0}}) {
        SCOPED_TRACE(std::to_string(c.colours) + " " + std::to_string(c.cgxflag));
        fileget();
        mark({"a.ppm", "b.sgi"});
        tolv::cgxflag = c.cgxflag;
        g_flushes = 0;
        set_replace_step_hook(count_flush);
        if (c.colours) {
            newcolors = c.colours;
            tolv::cmdconv(-1);
        } else {
            tolv::conv4bit(2);
        }
        set_replace_step_hook(nullptr);
        EXPECT_EQ(g_flushes, 6);
    }
}

// A TERM at any step of a batch's writes ends it by that signal with no results directory and no
// hidden temporary left, and the three result files beside the picture all old or all new.
int g_steps;
void count_step(ReplaceStep) { ++g_steps; }
void term_at_step(ReplaceStep) {
    if (g_steps-- == 0) ::raise(SIGTERM);
}

TEST_F(Batch, EndedBySignalAtEachStepLeavesNoTemporary) {
    mark({"a.ppm"});
    newcolors = 15;
    g_steps = 0;
    set_replace_step_hook(count_step);
    tolv::cmdconv(-1);
    set_replace_step_hook(nullptr);
    const int steps = g_steps;
    ASSERT_GE(steps, 6);
    const char* const exts[] = {".COL", ".CGX", ".SCR"};
    std::map<std::string, std::string> fresh;
    for (const char* e : exts) fresh[e] = kivtest::read_file(std::string("a.ppm") + e);
    auto names = [] {
        std::set<std::string> n;
        for (const auto& e : std::filesystem::directory_iterator(".")) n.insert(e.path().filename());
        return n;
    };
    const std::set<std::string> before = names();
    for (int k = 0; k < steps; ++k) {
        for (const char* e : exts) kivtest::write_file(std::string("a.ppm") + e, "old");
        std::fflush(nullptr);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            struct sigaction dfl {};
            dfl.sa_handler = SIG_DFL;
            ::sigaction(SIGTERM, &dfl, nullptr);
            discard_replacements_on_termination();
            g_steps = k;
            set_replace_step_hook(term_at_step);
            tolv::cmdconv(-1);
            _exit(0);
        }
        int st = 0;
        ASSERT_EQ(waitpid(pid, &st, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == SIGTERM) << "step " << k;
        EXPECT_EQ(names(), before) << "step " << k;
        int new_ones = 0;
        for (const char* e : exts) {
            const std::string got = kivtest::read_file(std::string("a.ppm") + e);
            EXPECT_TRUE(got == "old" || got == fresh[e]) << "step " << k << " " << e;
            new_ones += got == fresh[e];
        }
        EXPECT_TRUE(new_ones == 0 || new_ones == 3) << "step " << k << ": " << new_ones << " new";
    }
}

// A full disk at the flush of the picture's second or third result file ends the batch as a
// failed write with all three old.
TEST_F(Batch, FullDiskAtAFlushLeavesAllThreeOld) {
    const char* const exts[] = {".COL", ".CGX", ".SCR"};
    for (int flush : {2, 3}) {
        for (const char* e : exts) kivtest::write_file(std::string("a.ppm") + e, "old");
        fileget();
        mark({"a.ppm"});
        newcolors = 15;
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        std::fflush(nullptr);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(out[1], 1);
            kivtest::arm_write_faults({.flush = flush, .flush_error = ENOSPC});
            tolv::cmdconv(-1);
            _exit(0);
        }
        close(out[1]);
        std::string said;
        char buf[256];
        for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) said.append(buf, size_t(n));
        close(out[0]);
        int st = 0;
        ASSERT_EQ(waitpid(pid, &st, 0), pid);
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 1) << flush;
        EXPECT_EQ(said, "FILE WRITE ERROR!\n") << flush;
        for (const char* e : exts)
            EXPECT_EQ(kivtest::content_text(kivtest::read_file(std::string("a.ppm") + e)), "old") << flush << e;
    }
}

// Zoom: regions held inside the quadrant, four steps at most, button 1 restores everything.
TEST_F(Batch, ZoomAndRestore) {
    ASSERT_GE(tolv::load_image("a.ppm"), 0);
    tolv::imagebackup();
    // Paint a marker at quadrant C's pixel (383, 383) and zoom near its corner.
    tolv::pkset(383, 383, 1, 2, 3, 1);
    tolv::pkset(511, 511, 9, 9, 9, 1);
    tolv::imagebackup();
    EXPECT_TRUE(tolv::image_press(2, 500, 500));
    int r, g, b;
    // The region starts at 256 + 127: its pixel 0 is (383, 383), drawn 2x2 at the origin.
    tolv::get_rgb(256, 256, r, g, b);
    EXPECT_EQ((Rgb{r, g, b}), (Rgb{1, 2, 3}));
    tolv::get_rgb(257, 257, r, g, b);
    EXPECT_EQ((Rgb{r, g, b}), (Rgb{1, 2, 3}));
    tolv::get_rgb(511, 511, r, g, b);
    EXPECT_NE((Rgb{r, g, b}), (Rgb{9, 9, 9}));  // the last column never shows
    EXPECT_TRUE(tolv::image_press(2, 300, 300));
    EXPECT_TRUE(tolv::image_press(2, 300, 300));
    EXPECT_FALSE(tolv::image_press(2, 300, 300));
    EXPECT_EQ(tolv::scrmag[3], 3);
    EXPECT_TRUE(tolv::image_press(2, 10, 10));  // the source quadrant too
    // Button 1 on a zoomed quadrant restores all of them and picks nothing.
    EXPECT_TRUE(tolv::image_press(1, 300, 300));
    for (int q = 0; q < 4; ++q) EXPECT_EQ(tolv::scrmag[q], 0);
    tolv::get_rgb(383, 383, r, g, b);
    EXPECT_EQ((Rgb{r, g, b}), (Rgb{1, 2, 3}));
    tolv::get_rgb(10, 10, r, g, b);
    EXPECT_EQ((Rgb{r, g, b}), picture_at(10, 10));
    EXPECT_EQ(tolv::maskr, 255);
}

TEST(Readout, HexDigits) {
    struct Case {
        int length, value;
        const char* text;
    };
    for (const Case& c : {Case{2, 5, " 5"}, Case{2, 0, " 0"}, Case{2, 171, "AB"}, Case{4, 0x1234, "1234"},
                          Case{4, 0x12, "  12"}, Case{2, 0x10005, " 5"}}) {
        EXPECT_EQ(tolv::dsphex(c.length, c.value), c.text) << c.value;
    }
}

TEST(Formats, Recognition) {
    kivtest::TempDir dir;
    struct Case {
        std::string head;
        int format;
    };
    // A PPM is "P6" and a line end; any other text that begins with "P" is none of them.
    for (const Case& c : {Case{"\x01\xDA\x01\x01", 0}, Case{"PIC\x1a", 1}, Case{"MAKI02  ", 2}, Case{"P6\n", 3},
                          Case{"P6 64", -1}, Case{"P3\n", -1}, Case{"Plan: one", -1}, Case{"P", -1},
                          Case{"II*\0", -1}, Case{"", -1}, Case{"MAKI01", -1}}) {
        const std::string p = dir.file("f");
        kivtest::write_file(p, c.head);
        FILE* f = std::fopen(p.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(tolv::getfileformat(f), c.format) << c.head;
        EXPECT_EQ(std::ftell(f), 0);
        std::fclose(f);
    }
}

// Marking in the file window: palette entries by their ending, one at a time; directories
// entered by a second press.
TEST_F(Batch, SelectAndLoadMarking) {
    kivtest::write_file("pal.col", "x");
    kivtest::write_file("other.COL", "x");
    kivtest::write_file("x.Col", "x");
    kivtest::write_file("sub/inner.ppm", ppm(8, 8));
    fileget();
    int palette = -1;
    EXPECT_FALSE(tolv::press_select(entry("pal.col"), palette));
    EXPECT_EQ(palette, entry("pal.col"));
    EXPECT_FALSE(tolv::select_ok(palette));
    tolv::press_select(entry("other.COL"), palette);
    EXPECT_EQ(palette, entry("other.COL"));
    EXPECT_EQ(files[entry("pal.col")].mark, 0);
    tolv::press_select(entry("x.Col"), palette);
    EXPECT_EQ(palette, entry("other.COL"));
    EXPECT_TRUE(tolv::select_ok(palette));
    tolv::press_select(entry("other.COL"), palette);  // second press drops it
    EXPECT_EQ(palette, -1);
    // Load mode: one chosen entry; a second press on a directory enters it.
    fileget();
    int chosen = -1;
    tolv::press_load(entry("a.ppm"), chosen);
    tolv::press_load(entry("b.sgi"), chosen);
    EXPECT_EQ(chosen, entry("b.sgi"));
    EXPECT_EQ(files[entry("a.ppm")].mark, 0);
    tolv::press_load(entry("b.sgi"), chosen);
    EXPECT_EQ(chosen, -1);
    EXPECT_FALSE(tolv::press_load(entry("sub"), chosen));
    EXPECT_TRUE(tolv::press_load(entry("sub"), chosen));
    EXPECT_EQ(chosen, -1);
    entry("inner.ppm");
    for (const FileEntry& e : files) EXPECT_EQ(e.mark, 0);
}

TEST(CountEntry, Keys) {
    struct Case {
        const char* typed;
        int result;
    };
    for (const Case& c : {Case{"1", 0}, Case{"256", 0}, Case{"2x", 0}, Case{"2", 2}, Case{"255", 255},
                          Case{"", 0}, Case{"17", 17}}) {
        tolv::CountEntry in;
        for (const char* p = c.typed; *p; ++p) EXPECT_EQ(in.key(static_cast<unsigned char>(*p), *p), 0);
        EXPECT_EQ(in.key(0xFF0D, 13), c.result) << c.typed;
        EXPECT_EQ(in.value(), c.result);
    }
    tolv::CountEntry in;
    in.key(0xFF08, 8);  // BackSpace at 0
    EXPECT_EQ(in.pos, 0);
    for (int i = 0; i < 40; ++i) in.key('7', '7');
    EXPECT_EQ(in.pos, 31);
    in.key(0xFF08, 8);
    EXPECT_EQ(in.pos, 30);
    EXPECT_EQ(in.text[30], ' ');
    in.key(0xFF51, 0);
    in.key(' ', ' ');
    EXPECT_EQ(in.pos, 30);
}

}  // namespace
