// The file window's model: format recognition, the sorted list and its selection, loading,
// saving with the overwrite question, the typed counts and keys, and the panes' figures.
#include <sys/stat.h>

#include <climits>
#include <vector>

#include "converters/trvcore/file_model.hpp"
#include "converters/trvcore/tests/trv_fixture.hpp"

namespace {

std::string with_signature(size_t at) {
    std::string b(at + 16, '\0');
    b.replace(at, 8, "T-RQ-KIV");
    return b;
}

class FileModel : public trvtest::Results {
protected:
    char saved_cwd[PATH_MAX];
    void SetUp() override {
        Results::SetUp();
        ASSERT_NE(getcwd(saved_cwd, sizeof saved_cwd), nullptr);
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
        file_hooks = FileHooks{};
        win_sx = 1200;
        win_sy = 816;
        win_fx = win_fy = 256;
        magnif[0] = magnif[1] = 2;
        xtop[0] = ytop[0] = xtop[1] = ytop[1] = 0;
        std::memset(ftpfile, 0, sizeof ftpfile);
    }
    void TearDown() override { ASSERT_EQ(chdir(saved_cwd), 0); }
    int index_of(const char* name) {
        for (int i = 0; i < allfile; ++i)
            if (files[i].name == name) return i;
        return -1;
    }
    // Selects `name` by a press on its row and gives the second press's result.
    int press_twice(const char* name) {
        const int i = index_of(name);
        ftop = std::max(0, std::min(i, allfile - fmax_rows));
        EXPECT_EQ(markfile(i - ftop), -1);
        return markfile(i - ftop);
    }
};

TEST_F(FileModel, FormatRecognition) {
    struct Case {
        std::string bytes;
        int format;
    };
    const Case cases[] = {
        {std::string("\x01\xDA\x00\x01", 4), 0}, {"PIC\x00xx", 1},         {"MAKI02  ", 2},
        {"P6\n4 4\n255\n", 3},                   {"P6 4 4 255\n", -1},      {"II*\0", 4},
        {"MM\0*", 4},                             {with_signature(16392), 5}, {with_signature(32776), 6},
        {with_signature(65544), 7},               {with_signature(16391), -1}, {"x", -1},
        {"", -1},
    };
    for (const Case& c : cases) {
        kivtest::write_file(dir.file("f"), c.bytes);
        FILE* f = std::fopen(dir.file("f").c_str(), "rb");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(getfileformat(f), c.format) << c.bytes.substr(0, 6);
        EXPECT_EQ(std::ftell(f), 0);
        std::fclose(f);
    }
}

TEST_F(FileModel, ListSelectionAndDirectories) {
    kivtest::write_file(dir.file("b"), "x");
    kivtest::write_file(dir.file("B"), "x");
    kivtest::write_file(dir.file("a"), "x");
    ASSERT_EQ(mkdir(dir.file("sub").c_str(), 0755), 0);
    kivtest::write_file(dir.file("sub/inner"), "x");
    filesini(0);
    ASSERT_EQ(allfile, 6);
    const char* order[] = {".", "..", "B", "a", "b", "sub"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(files[i].name, order[i]);
    EXPECT_EQ(fmax_rows, 10);
    EXPECT_EQ(flen, 15);

    // First press selects, a second one on the same file gives it for loading.
    EXPECT_EQ(markfile(3), -1);
    EXPECT_EQ(fsel, 3);
    EXPECT_STREQ(cfile, "a");
    EXPECT_EQ(markfile(4), -1);
    EXPECT_EQ(files[3].mark, 0);
    EXPECT_EQ(markfile(4), 4);
    EXPECT_EQ(markfile(7), -1);  // beyond the list
    EXPECT_EQ(fsel, 4);

    // A second press on a directory lists it from the top, nothing selected; ".." goes back.
    EXPECT_EQ(press_twice("sub"), -1);
    EXPECT_EQ(fsel, -1);
    EXPECT_NE(index_of("inner"), -1);
    EXPECT_EQ(press_twice(".."), -1);
    EXPECT_NE(index_of("sub"), -1);

    // In save mode a selection puts at most 16 characters of its name into the entry.
    kivtest::write_file(dir.file("a_rather_long_file_name"), "x");
    filesini(5);
    EXPECT_EQ(markfile(index_of("a_rather_long_file_name")), -1);
    EXPECT_STREQ(strings, "a_rather_long_fi ");
    EXPECT_EQ(iptr, 16);
}

TEST_F(FileModel, PagingStopsAtTheEnds) {
    for (int i = 0; i < 28; ++i) kivtest::write_file(dir.file(std::string("f").append(std::to_string(100 + i)).c_str()), "x");
    filesini(0);
    ASSERT_EQ(allfile, 30);
    for (int expect : {9, 18, 20, 20}) {
        page_down();
        EXPECT_EQ(ftop, expect);
    }
    int pos, len;
    printfbar(pos, len);
    EXPECT_EQ(len, 136 * 10 / 30);
    EXPECT_EQ(pos, 20 * 136 / 30);
    for (int expect : {11, 2, 0, 0}) {
        page_up();
        EXPECT_EQ(ftop, expect);
    }
}

TEST_F(FileModel, LoadingSetsFormatMenusAndColourCount) {
    std::string ppm = "P6\n4 8\n255\n";
    for (int i = 0; i < 32; ++i) ppm += i < 16 ? std::string("\x10\x20\x30", 3) : std::string("\xF8\x00\x08", 3);
    kivtest::write_file(dir.file("pic.ppm"), ppm);
    kivtest::write_file(dir.file("noise"), "nothing we read");
    filesini(0);
    slf = 3;
    inf = 0x80;
    EXPECT_EQ(fileload(index_of("pic.ppm"), 0), -1);  // not selected
    markfile(index_of("pic.ppm"));
    EXPECT_EQ(fileload(fsel, 0), 3);
    EXPECT_EQ(fileformat, 3);
    EXPECT_EQ(colour_title_off, 0);
    EXPECT_EQ(optim_title_off, 1);
    EXPECT_EQ(slf, 0);
    EXPECT_EQ(inf, 3);
    EXPECT_EQ(colors, 2);
    EXPECT_EQ(xdx[0], 4);
    EXPECT_EQ(ydy[0], 8);
    EXPECT_STREQ(ftpfile, "pic.ppm");
    EXPECT_TRUE(bank(0, 0, 5) == (trvtest::Rgb{0xF8, 0, 8}));
    EXPECT_TRUE(bank(0, 5, 0) == (trvtest::Rgb{255, 255, 255}));

    // An unknown file loads nothing and leaves the format and menus.
    markfile(index_of("noise"));
    EXPECT_EQ(fileload(fsel, 0), -1);
    EXPECT_EQ(fileformat, 3);
    EXPECT_TRUE(bank(0, 0, 5) == (trvtest::Rgb{0xF8, 0, 8}));

    // A character file disables the colour menu.
    kivtest::write_file(dir.file("chars.CGX"), with_signature(32776).append(34048 - 32792, '\0'));
    filesini(0);
    markfile(index_of("chars.CGX"));
    EXPECT_EQ(fileload(fsel, 0), 6);
    EXPECT_EQ(colour_title_off, 1);
    EXPECT_EQ(optim_title_off, 0);
}

TEST_F(FileModel, SavingCopiesTheResultsAndAsksBeforeOverwriting) {
    for (const char* e : {".CGX", ".SCR", ".COL", ".asm"}) kivtest::write_file(path(e), std::string("result") + e);
    henkan = 2;
    hsave = 0;
    static std::vector<std::string> asked;
    static int shown;
    asked.clear();
    shown = 0;
    file_hooks.selyesno = [](int m, const char* target) {
        EXPECT_EQ(m, 8);
        asked.push_back(target);
        return 1;  // No
    };
    static std::string failed;
    file_hooks.dsperror = [](int m, const char* target) {
        shown = m;
        failed = target ? target : "";
    };
    kivtest::write_file(dir.file("OUT.SCR"), "mine");
    std::snprintf(strings, sizeof strings, "OUT        ");
    EXPECT_EQ(filesave(), 2);
    EXPECT_EQ(asked, std::vector<std::string>{"OUT.SCR"});
    EXPECT_EQ(shown, 14);
    EXPECT_EQ(hsave, 1);
    EXPECT_EQ(kivtest::read_file(dir.file("OUT.CGX")), "result.CGX");
    EXPECT_EQ(kivtest::read_file(dir.file("OUT.COL")), "result.COL");
    EXPECT_EQ(kivtest::read_file(dir.file("OUT.SCR")), "mine");

    // Yes replaces the file, with no backup copy; an OBJ result is CGX and listing.
    file_hooks.selyesno = [](int, const char*) { return 2; };
    henkan = 4;
    kivtest::write_file(path(".CGX"), "second.CGX");
    EXPECT_EQ(filesave(), 2);
    EXPECT_EQ(kivtest::read_file(dir.file("OUT.asm")), "result.asm");
    EXPECT_EQ(kivtest::read_file(dir.file("OUT.CGX")), "second.CGX");
    EXPECT_FALSE(kivtest::file_exists(dir.file("OUT.CGX.BAK")));

    // A blank name saves nothing and says nothing.
    shown = 0;
    hsave = 0;
    std::snprintf(strings, sizeof strings, "                ");
    EXPECT_EQ(filesave(), 0);
    EXPECT_EQ(shown, 0);
    // A file that cannot be written is named in message 15 and the result stays unsaved, also
    // when a file before it was written; the ones after it are not tried.
    struct Case {
        const char* name;
        int written;
        const char* failed;
    };
    henkan = 2;
    ASSERT_EQ(::mkdir(dir.file("PART.SCR").c_str(), 0755), 0);  // a directory takes no file
    for (const Case& c : {Case{"missing/OUT", 0, "missing/OUT.CGX"}, Case{"PART", 1, "PART.SCR"}}) {
        SCOPED_TRACE(c.name);
        hsave = 0;
        shown = 0;
        std::snprintf(strings, sizeof strings, "%s", c.name);
        EXPECT_EQ(filesave(), c.written);
        EXPECT_EQ(hsave, 0);
        EXPECT_EQ(shown, 15);
        EXPECT_EQ(failed, c.failed);
    }
    EXPECT_FALSE(kivtest::file_exists(dir.file("PART.COL")));
}

TEST_F(FileModel, TypedCountsAndKeys) {
    struct Case {
        const char* text;
        int count;
    };
    for (const Case& c : {Case{"1", -1}, Case{"256", -1}, Case{"12a", -1}, Case{"", -1}, Case{"2", 2},
                          Case{"255", 255}, Case{"0015", 15}, Case{"99999999999", -1}})
        EXPECT_EQ(checkstr(c.text, static_cast<int>(std::strlen(c.text))), c.count) << c.text;

    std::memset(strings, ' ', 30);
    iptr = 0;
    entry_key(0xFF08, "\b", 30);  // BackSpace with nothing typed
    EXPECT_EQ(iptr, 0);
    for (int i = 0; i < 31; ++i) entry_key('1', "1", 30);
    EXPECT_EQ(iptr, 30);
    entry_key(0xFF08, "\b", 30);
    EXPECT_EQ(iptr, 29);
    EXPECT_EQ(strings[29], ' ');
    entry_key(0xFF51, "x", 30);  // a cursor key
    entry_key(' ', " ", 30);
    EXPECT_EQ(iptr, 29);
    EXPECT_EQ(entry_key(0xFF0D, "\r", 30), 1);
}

TEST_F(FileModel, PaneZoomScrollAndThumbs) {
    xdx[0] = ydy[0] = 256;
    // Zoom buttons: in to 4 starts at (64, 64), to 8 adds 32; out again; the ends change nothing.
    EXPECT_EQ(changemagnif(0, 2), 0);
    EXPECT_EQ(magnif[0], 4);
    EXPECT_EQ(xtop[0], 64);
    changemagnif(0, 2);
    EXPECT_EQ(magnif[0], 8);
    EXPECT_EQ(ytop[0], 96);
    changemagnif(0, 2);
    EXPECT_EQ(magnif[0], 8);
    changemagnif(0, 3);
    EXPECT_EQ(magnif[0], 4);
    EXPECT_EQ(xtop[0], 64);
    changemagnif(0, 2);
    xtop[0] = 200;  // near the picture's end the view backs off to its last 128 pixels
    changemagnif(0, 3);
    EXPECT_EQ(xtop[0], 128);
    EXPECT_EQ(ytop[0], 64);
    EXPECT_EQ(changemagnif(0, 1), 1);
    changemagnif(0, 3);
    changemagnif(0, 3);
    EXPECT_EQ(magnif[0], 1);
    EXPECT_EQ(xtop[0], 0);
    changemagnif(0, 3);
    EXPECT_EQ(magnif[0], 1);

    // Thumbs at zoom 1 of a 256-pixel picture fill the tracks.
    printdbar(0);
    printdbar(1);
    EXPECT_EQ(bar_len[0], 720);
    EXPECT_EQ(bar_len[1], 528);
    magnif[1] = 4;
    xtop[1] = 64;
    xdx[1] = 256;
    printdbar(3);
    EXPECT_EQ(bar_pos[3], 528 * 64 / 256);
    EXPECT_EQ(bar_len[3], 528 * 144 / 256);

    // Arrows: a picture smaller than the view keeps the origin at 0.
    EXPECT_FALSE(scroll_pane(0, 1));
    EXPECT_FALSE(scroll_pane(0, 3));
    EXPECT_EQ(xtop[0], 0);
    magnif[0] = 8;  // 72 columns, 96 rows of 256 shown
    EXPECT_TRUE(scroll_pane(0, 3));
    EXPECT_EQ(xtop[0], 16);
    xtop[0] = 180;
    scroll_pane(0, 3);
    EXPECT_EQ(xtop[0], 184);
    EXPECT_FALSE(scroll_pane(0, 3));
    scroll_pane(0, 0);
    EXPECT_EQ(ytop[0], 0);

    // The image-area zoom keeps the pointed pixel and stops at 8 and 1.
    magnif[0] = 2;
    xtop[0] = ytop[0] = 0;
    EXPECT_TRUE(zoom_at(100, 24 + 100, 2));  // pointed pixel (50, 50)
    EXPECT_EQ(magnif[0], 4);
    EXPECT_EQ(xtop[0], 25);
    EXPECT_EQ(ytop[0], 25);
    magnif[0] = 8;
    EXPECT_FALSE(zoom_at(100, 100, 2));
    magnif[0] = 1;
    EXPECT_FALSE(zoom_at(100, 100, 3));
    EXPECT_FALSE(zoom_at(100, 10, 3));  // on the status line
}

TEST_F(FileModel, RegionFrameStaysOnThePicture) {
    xdx[0] = 200;
    ydy[0] = 300;
    slx = sly = 0;
    region_move(30, 20);
    EXPECT_EQ(slx, 0);
    EXPECT_EQ(sly, 20);
    region_move(0, 100);
    EXPECT_EQ(sly, 44);
    EXPECT_EQ(sloy, 20);
    region_move(0, -100);
    EXPECT_EQ(sly, 0);
}

}  // namespace
