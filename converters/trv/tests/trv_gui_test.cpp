// trv on a 24-bit screen: a picture loaded through the file window, reduced from the colour
// menu and saved under a typed name, and the saved files read back; its texts read back under a
// UTF-8 locale, a save that fails, and trv started by the editor from the editor's 8-bit screen.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>

#include "converters/trvcore/window_text.hpp"
#include "testing/kiv_session.hpp"
#include "testing/process.hpp"
#include "testing/text_reference.hpp"
#include "testing/xvfb.hpp"

namespace {

using namespace std::chrono_literals;

// Every test holds the machine's lock on trv's fixed result files while it runs.
class ResultFilesLock : public ::testing::Environment {
public:
    void SetUp() override { lock_.emplace(); }
    void TearDown() override { lock_.reset(); }

private:
    std::optional<kivtest::TrvResultsLock> lock_;
};
const auto* const result_files_lock = ::testing::AddGlobalTestEnvironment(new ResultFilesLock);

std::string picture() {
    std::string b = "P6\n64 64\n255\n";
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            if (y < 8 && x < 8) b += std::string("\0\0\0", 3);          // key colour
            else if (x < 32) b += std::string("\xF8\x00\x00", 3);        // red
            else b += std::string("\x00\x80\x08", 3);                    // green
        }
    return b;
}

bool viewable(kivtest::XClient& x, Window w) {
    XWindowAttributes a;
    return XGetWindowAttributes(x.dpy(), w, &a) && a.map_state == IsViewable;
}

// Press at (x, y), slide to (tx, ty) and release there: a menu title and one of its entries.
// The release waits until the menu covers the entry: trv, busy still with its last redraw, may
// open it late, and a release before would land beside it and choose nothing.
void menu(kivtest::XClient& x, int px, int py, int tx, int ty) {
    const Window before = x.window_at(tx, ty);
    x.move(px, py);
    x.press(1);
    EXPECT_TRUE(kivtest::eventually([&] { return x.window_at(tx, ty) != before; }, 20s)) << "no menu at " << tx << "," << ty;
    x.move(tx, ty);
    x.release(1);
    x.sync();
}

// The font set trv draws its texts with.
const char kFontSet[] =
    "-*-*-*-*-*--16-120-*-*-c-*-iso8859-1,-*-*-*-*-*--16-120-*-*-c-*-jisx0201.1976-0,"
    "-*-*-*-*-*--16-*-*-*-c-*-jisx0208.1983-0,-*-fixed-medium-r-normal--16-*";
constexpr unsigned long kGrey = 0xCCCCCC;

// Waits until `w` shows `utf8` black on grey at (x, y) as the EUC-JP locale draws it; 0 then.
int shows_text(kivtest::XClient& x, Window w, int tx, int ty, unsigned width, const char* utf8) {
    return kivtest::wait_for_text(x, w, tx, ty, width, kFontSet, euc(utf8), 0, kGrey);
}

// trv's main window as it stands: the viewable top-level window 1200 pixels wide (both of trv's
// windows carry the title), or 0.
Window wide_window(kivtest::XClient& x) {
    for (Window w : x.children(DefaultRootWindow(x.dpy()))) {
        XWindowAttributes a;
        if (XGetWindowAttributes(x.dpy(), w, &a) && a.width == 1200 && a.map_state == IsViewable) return w;
    }
    return 0;
}

// trv's main window once it and its menu titles are up (`proc` names what started it).
Window main_window(kivtest::XClient& x, kivtest::Process& proc) {
    Window main = 0;
    EXPECT_TRUE(kivtest::eventually([&] { return (main = wide_window(x)) != 0; }, 20s)) << proc.out() << proc.err();
    if (!main) return 0;
    // The menu titles are children of the main window, made after it is mapped.
    EXPECT_NE(x.wait_child_clickable(main, 50, 10), 0u);
    return main;
}

// File > Open and two presses on list row 2 (".", "..", then the first file): loaded.
void open_first_file(kivtest::XClient& x, Window main) {
    menu(x, 50, 10, 50, 37);
    Window file_window = 0;
    ASSERT_TRUE(kivtest::eventually([&] {
        for (Window w : x.children(DefaultRootWindow(x.dpy())))
            if (w != main && viewable(x, w)) return file_window = w, true;
        return false;
    }));
    ASSERT_NE(x.wait_child_clickable(file_window, 72, 120), 0u);
    x.click(72, 120);
    std::this_thread::sleep_for(150ms);
    x.click(72, 120);
    ASSERT_TRUE(kivtest::eventually([&] { return !viewable(x, file_window); }));
}

// Types a save name into the file window once it is up: the entry starts with the loaded file's
// name, rubbed out first; then the keys and Return.
void type_save_name(kivtest::XClient& x, Window main, std::initializer_list<const char*> keys) {
    ASSERT_TRUE(kivtest::eventually([&] { return x.window_at(150, 150) != main; }));
    x.move(150, 150);
    std::this_thread::sleep_for(100ms);
    for (int i = 0; i < 8; ++i) {
        x.key("BackSpace");
        std::this_thread::sleep_for(30ms);
    }
    for (const char* k : keys) {
        x.key(k);
        std::this_thread::sleep_for(50ms);
    }
    x.key("Return");
}

// The fixed result files of a run, removed so that a later run's are awaited afresh (trv's
// start-up removes only a set that holds a .CGX, so another run's lone files may stand).
void remove_results(std::initializer_list<const char*> extensions = {".COL", ".CGX", ".SCR", ".ppm", ".asm"}) {
    for (const char* e : extensions) std::remove((std::string("/tmp/TMP") + e).c_str());
}

// trv's message window (320 wide at (200, 80)) or its question (360 wide at (192, 80)) once it
// is up, else 0: a click on its buttons before would land on the main window and be lost.
Window dialog(kivtest::XClient& x, Window main, unsigned width) {
    Window w = 0;
    const bool up = kivtest::eventually([&] {
        w = x.window_at(210, 90);
        return w != main && w != 0 && x.geometry(w).width == width;
    }, 20s);
    return up ? w : 0;
}

// The program ends by itself with status 0.
void ends_with_zero(kivtest::Process& trv) {
    auto status = trv.wait(20s);
    ASSERT_TRUE(status) << trv.out();
    EXPECT_EQ(*status, 0);
}

// A key press with the result saved ends the program with status 0; the result files go.
void key_ends(kivtest::XClient& x, kivtest::Process& trv) {
    x.move(600, 400);
    x.key("q");
    ends_with_zero(trv);
    remove_results({".COL", ".CGX", ".SCR"});
}

TEST(TrvGui, LoadConvertAndSaveThroughTheWindows) {
    kivtest::TempDir dir;
    kivtest::write_file(dir.file("pic.ppm"), picture());
    kivtest::Xvfb server;
    const std::string display = server.display_name() + ".1";
    kivtest::Process::Options opts;
    opts.env["DISPLAY"] = display;
    opts.env["LANG"] = "ja_JP.eucJP";
    opts.cwd = dir.path();
    kivtest::Process trv({kivtest::built_program("trv")}, opts);
    kivtest::XClient x(display);
    // Both windows carry the title; the main window is the wide one, mapped at start.
    const Window main = main_window(x, trv);
    ASSERT_NE(main, 0u);
    // File > Open, then two presses on the picture's row (".", "..", "pic.ppm").
    open_first_file(x, main);

    // Colour conversion > one palette.
    remove_results();
    ASSERT_NE(x.wait_child_clickable(main, 140, 10), 0u);
    menu(x, 140, 10, 130, 37);
    ASSERT_TRUE(kivtest::eventually([&] { return kivtest::file_exists("/tmp/TMP.SCR"); }, 20s)) << trv.out();

    // File > Save, the name typed into the entry and Return.
    menu(x, 50, 10, 50, 61);
    type_save_name(x, main, {"o", "u", "t"});
    ASSERT_TRUE(kivtest::eventually([&] { return kivtest::file_exists(dir.file("out.COL")); }, 20s))
        << trv.out() << kivtest::run({"/bin/ls", dir.path()}).out;

    // The saved files are the results: 4-bit characters, screen and colours with the picture's own.
    const std::string cgx = kivtest::read_file(dir.file("out.CGX"));
    EXPECT_EQ(cgx.size(), 34048u);
    EXPECT_EQ(cgx, kivtest::read_file("/tmp/TMP.CGX"));
    EXPECT_EQ(kivtest::read_file(dir.file("out.SCR")), kivtest::read_file("/tmp/TMP.SCR"));
    const std::string col = kivtest::read_file(dir.file("out.COL"));
    ASSERT_EQ(col.size(), 1024u);
    bool red = false, green = false;
    for (int c = 1; c < 16; ++c) {
        const int w = static_cast<uint8_t>(col[2 * c]) | static_cast<uint8_t>(col[2 * c + 1]) << 8;
        red |= w == 31;
        green |= w == 16 * 32 + 1024;
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(green);

    // The message of a good save, then a key press ends the program (the result is saved).
    ASSERT_NE(dialog(x, main, 320), 0u);
    x.click(460, 170);
    ASSERT_TRUE(kivtest::eventually([&] { return x.window_at(210, 90) == main; }, 20s));
    key_ends(x, trv);
}

// A 4-bit character file: the OBJ and BG conversions from the optimisation menu, then Quit with
// the result unsaved asks first, and No ends the program.
TEST(TrvGui, CharacterFileThroughTheOptimisationMenu) {
    kivtest::TempDir dir;
    std::string cgx(34048, '\0');
    for (int i = 0; i < 32; ++i) cgx[i] = static_cast<char>(0xFF);        // character 0 all colour 15
    for (int i = 0; i < 32; ++i) cgx[32 + i] = static_cast<char>(0xFF);   // character 1 the same
    cgx.replace(32768, 32, "ZUB1989 T-RQ-KIVVer1.01 890424  ");
    cgx[32768 + 32] = 1;
    kivtest::write_file(dir.file("chars.CGX"), cgx);
    std::string scr(8960, '\0');
    scr[2] = 1;  // cell 1 shows character 1, cell 2 the blank character 5, the others character 0
    scr[4] = 5;
    kivtest::write_file(dir.file("chars.SCR"), scr);
    std::string col(1024, '\0');
    col[30] = 0x1F;  // colour 15 red
    kivtest::write_file(dir.file("chars.COL"), col);

    kivtest::Xvfb server;
    const std::string display = server.display_name() + ".1";
    kivtest::Process::Options opts;
    opts.env["DISPLAY"] = display;
    opts.cwd = dir.path();
    kivtest::Process trv({kivtest::built_program("trv")}, opts);
    kivtest::XClient x(display);
    const Window main = main_window(x, trv);
    ASSERT_NE(main, 0u);
    open_first_file(x, main);  // ".", "..", "chars.CGX", ...

    // OBJ conversion: the listing holds one line per sprite after its two header lines.
    remove_results();
    ASSERT_NE(x.wait_child_clickable(main, 210, 10), 0u);
    menu(x, 210, 10, 220, 37);
    ASSERT_TRUE(kivtest::eventually([&] { return kivtest::file_exists("/tmp/TMP.asm"); }, 20s)) << trv.out();
    const std::string listing = kivtest::read_file("/tmp/TMP.asm");
    const int sprites = std::atoi(listing.c_str() + 4);
    EXPECT_GT(sprites, 60);
    EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), sprites + 2);

    // BG conversion: the two equal characters and the blank ones leave two.
    menu(x, 210, 10, 220, 61);
    ASSERT_TRUE(kivtest::eventually([&] { return kivtest::file_exists("/tmp/TMP.SCR"); }, 20s)) << trv.out();
    const std::string out = kivtest::read_file("/tmp/TMP.CGX");
    ASSERT_EQ(out.size(), 34048u);
    EXPECT_EQ(out.substr(0, 32), std::string(32, '\xFF'));
    EXPECT_EQ(out.substr(32, 64), std::string(64, '\0'));
    const std::string map = kivtest::read_file("/tmp/TMP.SCR");
    ASSERT_EQ(map.size(), 8960u);
    EXPECT_EQ(map[2], 0);  // character 1 became character 0
    EXPECT_EQ(map[4], 1);  // the blank character is now 1

    // Quit with an unsaved result: the question, then No at (192 + 280, 80 + 80).
    menu(x, 50, 10, 50, 85);
    ASSERT_NE(dialog(x, main, 360), 0u);
    x.click(490, 170);
    ends_with_zero(trv);
    remove_results({".CGX", ".SCR", ".asm"});
}

// A picture larger than 256 x 256 asks for the region: the frame dragged down by 40 pixels
// brings the picture's lower rows into the conversion.
TEST(TrvGui, RegionOfALargePicture) {
    kivtest::TempDir dir;
    std::string ppm = "P6\n300 304\n255\n";
    for (int y = 0; y < 304; ++y)
        for (int x = 0; x < 300; ++x) ppm += y >= 256 && y < 286 && x < 50 ? std::string("\xF8\x00\x00", 3) : std::string(3, '\0');
    kivtest::write_file(dir.file("big.ppm"), ppm);
    kivtest::Xvfb server;
    const std::string display = server.display_name() + ".1";
    kivtest::Process::Options opts;
    opts.env["DISPLAY"] = display;
    opts.cwd = dir.path();
    kivtest::Process trv({kivtest::built_program("trv")}, opts);
    kivtest::XClient x(display);
    const Window main = main_window(x, trv);
    ASSERT_NE(main, 0u);
    open_first_file(x, main);

    remove_results();
    menu(x, 140, 10, 130, 37);  // one palette: the region choice starts
    std::this_thread::sleep_for(300ms);
    x.move(100, 124);
    std::this_thread::sleep_for(100ms);
    x.press(1);
    std::this_thread::sleep_for(100ms);
    for (int y = 134; y <= 164; y += 10) {
        x.move(100, y);
        std::this_thread::sleep_for(50ms);
    }
    x.release(1);
    x.sync();
    ASSERT_TRUE(kivtest::eventually([&] { return kivtest::file_exists("/tmp/TMP.SCR"); }, 20s)) << trv.out();
    const std::string cgx = kivtest::read_file("/tmp/TMP.CGX");
    ASSERT_EQ(cgx.size(), 34048u);
    EXPECT_NE(cgx.substr(0, 32768), std::string(32768, '\0'));
    // The next result writes its P6 copy before the colour and character files, and the
    // screen file last: with these gone, the new screen file says the whole result is there.
    remove_results({".COL", ".CGX", ".SCR"});

    // The colour count typed into its dialog (a wrong character rubbed out), Return, and a
    // click that accepts the frame where it starts: an 8-bit result with its P6 copy, and the
    // region at the top again leaves every character blank.
    menu(x, 140, 10, 130, 229);
    ASSERT_TRUE(kivtest::eventually([&] { return x.window_at(300, 140) != main; }));
    x.move(300, 140);
    for (const char* k : {"2", "x", "BackSpace", "0", "Return"}) {
        x.key(k);
        std::this_thread::sleep_for(60ms);
    }
    std::this_thread::sleep_for(300ms);
    x.click(100, 124);
    ASSERT_TRUE(kivtest::eventually([&] { return kivtest::file_exists("/tmp/TMP.SCR"); }, 20s)) << trv.out();
    EXPECT_TRUE(kivtest::file_exists("/tmp/TMP.ppm"));
    const std::string big = kivtest::read_file("/tmp/TMP.CGX");
    ASSERT_EQ(big.size(), 65792u);
    EXPECT_EQ(big.substr(0, 65536), std::string(65536, '\0'));
    remove_results({".COL", ".CGX", ".SCR", ".ppm"});
}

// Under C.UTF-8 the menus and dialogs read as under the EUC-JP locale. A save under a path that
// cannot be written says which file failed in the framed message window, and the result stays
// unsaved: the end asks whether to save it, and a save over older files makes no backups.
TEST(TrvGui, UnderAUtf8LocaleTextsReadRightAndAFailedSaveKeepsTheResultUnsaved) {
    kivtest::TempDir dir;
    kivtest::write_file(dir.file("pic.ppm"), picture());
    kivtest::Xvfb server;
    const std::string display = server.display_name() + ".1";
    kivtest::Process::Options opts;
    opts.env = {{"DISPLAY", display}, {"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}};
    opts.cwd = dir.path();
    kivtest::Process trv({kivtest::built_program("trv")}, opts);
    kivtest::XClient x(display);
    const Window main = main_window(x, trv);
    ASSERT_NE(main, 0u);
    // The File title as it first appears.
    EXPECT_EQ(shows_text(x, x.window_at(40, 5), 0, 3, 64, "ファイル"), 0);
    open_first_file(x, main);

    // The colour menu held open: its first entry (full- and half-width characters), then one
    // palette.
    remove_results();
    x.move(140, 10);
    std::this_thread::sleep_for(50ms);
    x.press(1);
    ASSERT_TRUE(kivtest::eventually([&] { return x.window_at(120, 35) != main; }));
    EXPECT_EQ(shows_text(x, x.window_at(120, 35), 0, 3, 98, "　１ﾊﾟﾚｯﾄ"), 0);
    x.move(130, 37);
    std::this_thread::sleep_for(150ms);
    x.release(1);
    ASSERT_TRUE(kivtest::eventually([&] { return kivtest::file_exists("/tmp/TMP.SCR"); }, 20s)) << trv.out();

    // Save as "no/out": there is no directory "no".
    menu(x, 50, 10, 50, 61);
    type_save_name(x, main, {"n", "o", "slash", "o", "u", "t"});
    // The message window (320 x 128 at (200, 80)): the file, the failure, the green frame.
    const Window msg = dialog(x, main, 320);
    ASSERT_NE(msg, 0u) << trv.out();
    EXPECT_EQ(shows_text(x, msg, 20, 20, 80, "no/out.CGX"), 0);
    EXPECT_EQ(shows_text(x, msg, 20, 44, 192, "ファイル書き込み異常終了"), 0);
    struct Bevel {
        int x, y;
        unsigned long rgb;
    };
    const int w = 320, h = 128;
    for (const Bevel& b : {Bevel{160, 1, 0x009900}, Bevel{160, 2, 0x008800}, Bevel{160, 5, 0x004400},
                           Bevel{160, 6, 0x003300}, Bevel{1, 64, 0x009900}, Bevel{2, 64, 0x008800},
                           Bevel{5, 64, 0x004400}, Bevel{6, 64, 0x003300}, Bevel{160, h - 7, 0x009900},
                           Bevel{160, h - 6, 0x008800}, Bevel{160, h - 3, 0x004400}, Bevel{160, h - 2, 0x003300},
                           Bevel{w - 7, 64, 0x009900}, Bevel{w - 6, 64, 0x008800}, Bevel{w - 3, 64, 0x004400},
                           Bevel{w - 2, 64, 0x003300}, Bevel{160, 4, 0x006600}, Bevel{w - 4, 64, 0x006600}})
        EXPECT_EQ(x.pixel(msg, b.x, b.y), b.rgb) << b.x << "," << b.y;
    EXPECT_FALSE(kivtest::file_exists(dir.file("no")));

    // OK, then a key asks for the end: the result is still unsaved, so the question comes.
    x.click(468, 172);
    ASSERT_TRUE(kivtest::eventually([&] { return x.window_at(210, 90) == main; }, 20s));
    x.move(600, 400);
    x.key("q");
    // The yes/no window showing `line` at (tx, ty).
    auto question = [&](const char* line, int tx, int ty, unsigned width) {
        const Window ask = dialog(x, main, 360);
        ASSERT_NE(ask, 0u) << line;
        EXPECT_EQ(shows_text(x, ask, tx, ty, width, line), 0) << line;
    };
    question("変換後の画像を保存しますか？", 20, 20, 224);
    // OK opens the file window for saving; "out" is there already and is replaced, with no
    // backup copy, once the overwrite question is answered OK.
    kivtest::write_file(dir.file("out.CGX"), "an older result");
    x.click(428, 172);
    type_save_name(x, main, {"o", "u", "t"});
    question("上書きですか？", 16, 40, 112);
    question("out.CGX がすでに存在します。", 16, 16, 224);
    x.click(428, 172);
    ASSERT_TRUE(kivtest::eventually([&] { return kivtest::file_exists(dir.file("out.COL")); }, 20s)) << trv.out();
    EXPECT_EQ(kivtest::read_file(dir.file("out.CGX")), kivtest::read_file("/tmp/TMP.CGX"));
    for (const char* bak : {"out.CGX.BAK", "out.SCR.BAK", "out.COL.BAK"}) EXPECT_FALSE(kivtest::file_exists(dir.file(bak)));
    // The message of a good save; the result is saved now, so a key ends the program at once.
    ASSERT_NE(dialog(x, main, 320), 0u);
    x.click(468, 172);
    ASSERT_TRUE(kivtest::eventually([&] { return x.window_at(210, 90) == main; }, 20s));
    key_ends(x, trv);
}

// Without a 24-bit TrueColor visual on any screen of the display trv refuses to start.
TEST(TrvGui, WithoutATrueColourScreenItEndsWithItsMessage) {
    kivtest::Xvfb server({"1280x1024x8"});  // the 8-bit screen alone
    kivtest::Process::Options opts;
    opts.env["DISPLAY"] = server.display_name();
    auto r = kivtest::run({kivtest::built_program("trv")}, opts, 30s);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "cannot get visual class.\n"
              "trv needs a screen with a 24-bit TrueColor visual on its display, such as the second "
              "screen of the nested server that run-kiv starts on a 24-bit desktop.\n");
}

// IMAGE2 in the editor on the 8-bit default screen starts trv, which opens on the 24-bit screen
// of the same display with its texts readable under the editor's UTF-8 locale, converts there,
// and on its end the editor comes back.
TEST(TrvGui, Image2FromTheEditorRunsTrvOnTheTrueColourScreen) {
    ASSERT_EQ(access(kivtest::built_program("kiv").c_str(), X_OK), 0) << "kiv is not built in this tree";
    kivtest::TempDir home, dir;
    kivtest::write_file(dir.file("pic.ppm"), picture());
    kivtest::Xvfb server;
    kivtest::Process::Options opts;
    opts.env = {{"HOME", home.path()},
                {"DISPLAY", server.display_name()},
                {"LANG", "C.UTF-8"},
                {"LC_ALL", "C.UTF-8"},
                {"KIV_TABLET", home.file("no-tablet")},
                {"PATH", kivtest::built_program("") + ":" + std::getenv("PATH")}};
    opts.cwd = dir.path();
    kivtest::Process kiv({kivtest::built_program("kiv")}, opts);
    kivtest::XClient editor(server.display_name());
    auto w = editor.wait_window("KIV-TOOL Ver 1.50 95/02/17 : 11:25:21");
    ASSERT_TRUE(w) << kiv.err();
    const Window kiv_main = *w;
    ASSERT_TRUE(editor.wait_viewable(kiv_main));
    ASSERT_NE(kivtest::dialog_at(editor, kiv_main, 1250 - 9 * 12, 1, 8, 10s), 0u);  // the main menu

    // IMAGE2, the seventh main-menu button: trv's window appears on screen 1.
    kivtest::XClient x(server.display_name() + ".1");
    ASSERT_TRUE(kivtest::click_until(editor, 1250 - 9 * 12 + 22, 1 + 3 * 32 + 17, [&] { return wide_window(x) != 0; },
                                     kivtest::editor_probe(editor, kiv_main)))
        << kiv.out() << kiv.err();
    EXPECT_TRUE(editor.wait_viewable(kiv_main, false));
    const Window trv = main_window(x, kiv);
    ASSERT_NE(trv, 0u);
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(x.dpy(), trv, &a));
    EXPECT_EQ(a.depth, 24);
    EXPECT_EQ(XScreenNumberOfScreen(a.screen), 1);
    EXPECT_EQ(shows_text(x, x.window_at(40, 5), 0, 3, 64, "ファイル"), 0);

    // It works there: the picture in the editor's directory, reduced to one palette.
    open_first_file(x, trv);
    remove_results();
    ASSERT_NE(x.wait_child_clickable(trv, 140, 10), 0u);
    menu(x, 140, 10, 130, 37);
    ASSERT_TRUE(kivtest::eventually([&] { return kivtest::file_exists("/tmp/TMP.SCR"); }, 20s));

    // Quit, No to saving: trv ends and the editor's window is back.
    menu(x, 50, 10, 50, 85);
    ASSERT_NE(dialog(x, trv, 360), 0u);
    x.click(490, 170);
    EXPECT_TRUE(kivtest::eventually([&] { return wide_window(x) == 0; }, 20s));
    EXPECT_TRUE(editor.wait_viewable(kiv_main));
    EXPECT_TRUE(kiv.running()) << kiv.err();
    remove_results({".COL", ".CGX", ".SCR"});
}

}  // namespace
