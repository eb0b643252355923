// trv on a 24-bit screen: a picture loaded through the file window, reduced from the colour
// menu and saved under a typed name, and the saved files read back.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "testing/process.hpp"
#include "testing/xvfb.hpp"

namespace {

using namespace std::chrono_literals;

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
void menu(kivtest::XClient& x, int px, int py, int tx, int ty) {
    x.move(px, py);
    std::this_thread::sleep_for(50ms);
    x.press(1);
    std::this_thread::sleep_for(150ms);
    x.move(tx, ty);
    std::this_thread::sleep_for(150ms);
    x.release(1);
    x.sync();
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
    std::optional<Window> main;
    ASSERT_TRUE(kivtest::eventually([&] {
        for (Window w : x.children(DefaultRootWindow(x.dpy()))) {
            XWindowAttributes a;
            if (XGetWindowAttributes(x.dpy(), w, &a) && a.width == 1200 && a.map_state == IsViewable) return main = w, true;
        }
        return false;
    }, 20s)) << trv.out() << trv.err();
    // The menu titles are children of the main window, made after it is mapped.
    ASSERT_TRUE(kivtest::eventually([&] { return x.window_at(50, 10) != main && x.window_at(50, 10) != 0; }, 20s));
    ASSERT_TRUE(x.wait_clickable(50, 10));

    // File > Open, then two presses on the picture's row (".", "..", "pic.ppm").
    menu(x, 50, 10, 50, 37);
    Window file_window = 0;
    ASSERT_TRUE(kivtest::eventually([&] {
        for (Window w : x.children(DefaultRootWindow(x.dpy())))
            if (w != *main && viewable(x, w)) return file_window = w, true;
        return false;
    }));
    ASSERT_TRUE(x.wait_clickable(72, 120));
    x.click(72, 120);
    std::this_thread::sleep_for(150ms);
    x.click(72, 120);
    ASSERT_TRUE(kivtest::eventually([&] { return !viewable(x, file_window); }));

    // Colour conversion > one palette.
    ASSERT_TRUE(x.wait_clickable(140, 10));
    menu(x, 140, 10, 130, 37);
    ASSERT_TRUE(kivtest::eventually([&] { return kivtest::file_exists("/tmp/TMP.SCR"); }, 20s)) << trv.out();

    // File > Save, the name typed into the entry and Return.
    menu(x, 50, 10, 50, 61);
    ASSERT_TRUE(kivtest::eventually([&] { return viewable(x, file_window); }));
    x.move(150, 150);
    std::this_thread::sleep_for(100ms);
    // The entry starts with the loaded file's name: rub it out first.
    for (int i = 0; i < 8; ++i) {
        x.key("BackSpace");
        std::this_thread::sleep_for(30ms);
    }
    for (const char* k : {"o", "u", "t", "Return"}) {
        x.key(k);
        std::this_thread::sleep_for(50ms);
    }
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
    ASSERT_TRUE(x.wait_clickable(460, 170));
    x.click(460, 170);
    std::this_thread::sleep_for(200ms);
    x.move(600, 400);
    x.key("q");
    auto status = trv.wait(20s);
    ASSERT_TRUE(status) << trv.out();
    EXPECT_EQ(*status, 0);
    for (const char* e : {".COL", ".CGX", ".SCR"}) std::remove((std::string("/tmp/TMP") + e).c_str());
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
    Window main = 0;
    ASSERT_TRUE(kivtest::eventually([&] {
        for (Window w : x.children(DefaultRootWindow(x.dpy()))) {
            XWindowAttributes a;
            if (XGetWindowAttributes(x.dpy(), w, &a) && a.width == 1200 && a.map_state == IsViewable) return main = w, true;
        }
        return false;
    }, 20s)) << trv.out() << trv.err();
    // The menu titles are children of the main window, made after it is mapped.
    ASSERT_TRUE(kivtest::eventually([&] { return x.window_at(50, 10) != main && x.window_at(50, 10) != 0; }, 20s));
    ASSERT_TRUE(x.wait_clickable(50, 10));
    menu(x, 50, 10, 50, 37);
    Window file_window = 0;
    ASSERT_TRUE(kivtest::eventually([&] {
        for (Window w : x.children(DefaultRootWindow(x.dpy())))
            if (w != main && viewable(x, w)) return file_window = w, true;
        return false;
    })) << trv.out() << trv.err();
    // ".", "..", "chars.CGX", ...
    ASSERT_TRUE(x.wait_clickable(72, 120));
    x.click(72, 120);
    std::this_thread::sleep_for(150ms);
    x.click(72, 120);
    ASSERT_TRUE(kivtest::eventually([&] { return !viewable(x, file_window); }));

    // OBJ conversion: the listing holds one line per sprite after its two header lines.
    ASSERT_TRUE(x.wait_clickable(210, 10));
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
    ASSERT_TRUE(x.wait_clickable(490, 170));
    x.click(490, 170);
    auto status = trv.wait(20s);
    ASSERT_TRUE(status) << trv.out();
    EXPECT_EQ(*status, 0);
    for (const char* e : {".CGX", ".SCR", ".asm"}) std::remove((std::string("/tmp/TMP") + e).c_str());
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
    Window main = 0;
    ASSERT_TRUE(kivtest::eventually([&] {
        for (Window w : x.children(DefaultRootWindow(x.dpy()))) {
            XWindowAttributes a;
            if (XGetWindowAttributes(x.dpy(), w, &a) && a.width == 1200 && a.map_state == IsViewable) return main = w, true;
        }
        return false;
    }, 20s)) << trv.out() << trv.err();
    ASSERT_TRUE(kivtest::eventually([&] { return x.window_at(50, 10) != main && x.window_at(50, 10) != 0; }, 20s));
    menu(x, 50, 10, 50, 37);
    ASSERT_TRUE(x.wait_clickable(72, 120));
    x.click(72, 120);
    std::this_thread::sleep_for(150ms);
    x.click(72, 120);
    ASSERT_TRUE(kivtest::eventually([&] { return x.window_at(72, 120) == main; }));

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
    for (const char* e : {".COL", ".CGX", ".SCR"}) std::remove((std::string("/tmp/TMP") + e).c_str());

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
    for (const char* e : {".COL", ".CGX", ".SCR", ".ppm"}) std::remove((std::string("/tmp/TMP") + e).c_str());
}

}  // namespace
