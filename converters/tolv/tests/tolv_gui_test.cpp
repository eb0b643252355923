// The batch converter on a 24-bit display: two pictures marked in the file window are converted
// by the one-palette item, their files appear beside them, and a key ends the program.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <functional>

#include "converters/tolv/tests/pictures.hpp"
#include "testing/process.hpp"
#include "testing/xvfb.hpp"

namespace {

const char kTitle[] = "TOLV Revision$0.131610";

bool sized(const std::string& p, size_t n) {
    return kivtest::file_exists(p) && kivtest::read_file(p).size() == n;
}

TEST(TolvGui, MarkTwoFilesConvertAndQuit) {
    kivtest::Xvfb server;
    const std::string display = server.display_name() + ".1";
    kivtest::XClient x(display);
    kivtest::TempDir dir;
    kivtest::write_file(dir.file("a.ppm"), tolvtest::ppm(40, 24));
    kivtest::write_file(dir.file("b.sgi"), tolvtest::sgi(30, 20));
    kivtest::Process::Options opts;
    opts.env = {{"DISPLAY", display}, {"LANG", "ja_JP.eucJP"}, {"ASAN_OPTIONS", "detect_leaks=0"}};
    opts.cwd = dir.path();
    kivtest::Process tolv({kivtest::built_program("tolv")}, opts);
    ASSERT_TRUE(x.wait_window(kTitle).has_value()) << tolv.out() << tolv.err();
    // Both top-level windows carry the title; the main window is the 512 pixels wide one.
    std::optional<Window> main_window;
    for (Window top : x.children(DefaultRootWindow(x.dpy())))
        if (x.geometry(top).width == 512) main_window = top;
    ASSERT_TRUE(main_window.has_value());
    // The file window: the other top-level window, viewable, with its rows made.
    auto file_window = [&]() -> Window {
        for (Window top : x.children(DefaultRootWindow(x.dpy())))
            if (top != *main_window && x.children(top).size() >= 10 &&
                x.wait_viewable(top, true, std::chrono::milliseconds(1)))
                return top;
        return 0;
    };
    // Press on the Convert title, release on the first item: the file window opens at (32, 48).
    const int row_x = 32 + 20 + 30;
    auto row_y = [](int row) { return 48 + 32 + 16 * row + 8; };
    ASSERT_TRUE(kivtest::eventually(
        [&] {
            if (!x.wait_clickable(120, 8, std::chrono::seconds(5))) return false;
            x.move(120, 8);
            x.press(1);
            x.sync();
            const bool menu = kivtest::eventually([&] { return x.children(*main_window).size() > 3; }, std::chrono::seconds(2));
            x.move(150, 30);
            x.sync();
            x.release(1);
            x.sync();
            return menu && kivtest::eventually([&] { return file_window() != 0; }, std::chrono::seconds(3));
        },
        std::chrono::seconds(30)))
        << tolv.out() << tolv.err();
    // The listing: ".", "..", "a.ppm", "b.sgi". A marked file's row turns black to its end;
    // a redraw of the window clears the marks, so each press is repeated until its mark shows.
    // The file window is the other top-level window; its rows are its last children.
    auto marked = [&](int row) {
        const Window top = file_window();
        if (!top) return false;
        const std::vector<Window> kids = x.children(top);
        return x.pixel(kids[9 + row], 116, 8) == 0;
    };
    for (int row : {2, 3}) {
        ASSERT_TRUE(kivtest::eventually(
            [&] {
                if (!marked(row)) x.click(row_x, row_y(row));
                return kivtest::eventually([&] { return marked(row); }, std::chrono::milliseconds(1500));
            },
            std::chrono::seconds(20)))
            << row;
    }
    ASSERT_TRUE(marked(2) && marked(3));
    // "Select" at (184, 216) of the file window.
    ASSERT_TRUE(kivtest::eventually(
        [&] {
            if (marked(2)) x.click(32 + 184 + 28, 48 + 216 + 12);
            return kivtest::eventually(
                [&] { return sized(dir.file("a.ppm.SCR"), 8960) && sized(dir.file("b.sgi.SCR"), 8960); },
                std::chrono::seconds(5));
        },
        std::chrono::seconds(40)))
        << tolv.out() << tolv.err();
    for (const char* name : {"a.ppm", "b.sgi"}) {
        EXPECT_TRUE(sized(dir.file(std::string(name) + ".COL"), 1024)) << name;
        EXPECT_TRUE(sized(dir.file(std::string(name) + ".CGX"), 34048)) << name;
    }
    // A key in the main window ends the program with status 0.
    x.move(256, 300);
    ASSERT_TRUE(kivtest::eventually(
        [&] {
            x.key("q");
            x.sync();
            return !tolv.running();
        },
        std::chrono::seconds(20)));
    EXPECT_EQ(tolv.wait(std::chrono::seconds(5)), 0) << tolv.out() << tolv.err();
}

// The result quadrant chosen in the switch dialog receives the result: quadrant C here.
TEST(TolvGui, ResultQuadrantFromTheSwitchDialog) {
    kivtest::Xvfb server;
    const std::string display = server.display_name() + ".1";
    kivtest::XClient x(display);
    kivtest::TempDir dir;
    kivtest::write_file(dir.file("a.ppm"), tolvtest::ppm(40, 24));
    kivtest::Process::Options opts;
    opts.env = {{"DISPLAY", display}, {"LANG", "ja_JP.eucJP"}, {"ASAN_OPTIONS", "detect_leaks=0"}};
    opts.cwd = dir.path();
    kivtest::Process tolv({kivtest::built_program("tolv")}, opts);
    ASSERT_TRUE(x.wait_window(kTitle).has_value()) << tolv.out() << tolv.err();
    std::optional<Window> main_window;
    for (Window top : x.children(DefaultRootWindow(x.dpy())))
        if (x.geometry(top).width == 512) main_window = top;
    ASSERT_TRUE(main_window.has_value());
    // A child of the main window of the given size (a dialog), or 0.
    auto dialog = [&](unsigned w, unsigned h) -> Window {
        for (Window c : x.children(*main_window)) {
            const auto g = x.geometry(c);
            if (g.width == w && g.height == h) return c;
        }
        return 0;
    };
    // Press on a title, release on an item once the menu is open, until `opened` holds.
    auto choose = [&](int tx, int ix, int iy, const std::function<bool()>& opened) {
        return kivtest::eventually(
            [&] {
                x.move(tx, 8);
                x.press(1);
                x.sync();
                const bool menu =
                    kivtest::eventually([&] { return x.children(*main_window).size() > 3; }, std::chrono::seconds(2));
                x.move(ix, iy);
                x.sync();
                x.release(1);
                x.sync();
                return menu && kivtest::eventually(opened, std::chrono::seconds(3));
            },
            std::chrono::seconds(30));
    };
    ASSERT_TRUE(x.wait_clickable(200, 8));
    // Options, "result quadrant": a 320 x 128 dialog at (64, 80); choice C's mark at (24, 96).
    ASSERT_TRUE(choose(200, 220, 30, [&] { return dialog(320, 128) != 0; }));
    auto chosen_c = [&] {
        const Window d = dialog(320, 128);
        if (!d) return false;
        const std::vector<Window> kids = x.children(d);
        return kids.size() == 5 && x.pixel(kids[4], 7, 7) == 0;
    };
    ASSERT_TRUE(kivtest::eventually(
        [&] {
            if (!chosen_c()) x.click(64 + 24 + 8, 80 + 96 + 8);
            return kivtest::eventually(chosen_c, std::chrono::milliseconds(1500));
        },
        std::chrono::seconds(20)));
    // OK at (248, 88) of the dialog.
    ASSERT_TRUE(kivtest::eventually(
        [&] {
            if (dialog(320, 128)) x.click(64 + 248 + 28, 80 + 88 + 12);
            return kivtest::eventually([&] { return dialog(320, 128) == 0; }, std::chrono::milliseconds(1500));
        },
        std::chrono::seconds(20)));
    // Convert "1" with a.ppm (row 2) marked.
    Window files_window = 0;
    auto file_window = [&]() -> Window {
        for (Window top : x.children(DefaultRootWindow(x.dpy())))
            if (top != *main_window && x.children(top).size() >= 10 &&
                x.wait_viewable(top, true, std::chrono::milliseconds(1)))
                return files_window = top;
        return 0;
    };
    ASSERT_TRUE(choose(120, 150, 30, [&] { return file_window() != 0; }));
    auto marked = [&] { return file_window() && x.pixel(x.children(files_window)[11], 116, 8) == 0; };
    ASSERT_TRUE(kivtest::eventually(
        [&] {
            if (!marked()) x.click(32 + 20 + 30, 48 + 32 + 32 + 8);
            return kivtest::eventually(marked, std::chrono::milliseconds(1500));
        },
        std::chrono::seconds(20)));
    ASSERT_TRUE(kivtest::eventually(
        [&] {
            if (marked()) x.click(32 + 184 + 28, 48 + 216 + 12);
            return kivtest::eventually([&] { return sized(dir.file("a.ppm.SCR"), 8960); }, std::chrono::seconds(5));
        },
        std::chrono::seconds(40)));
    // Quadrant C (from (256, 256) of the image, 16 rows lower in the window) shows the result.
    const tolvtest::Rgb want = tolvtest::picture_at(10, 10);
    const unsigned long pixel = static_cast<unsigned long>(want.r) << 16 | want.g << 8 | want.b;
    EXPECT_TRUE(kivtest::eventually([&] { return x.pixel(*main_window, 256 + 10, 16 + 256 + 10) == pixel; }))
        << std::hex << x.pixel(*main_window, 256 + 10, 16 + 256 + 10);
    EXPECT_EQ(x.pixel(*main_window, 256 + 10, 16 + 10), 0xFFFFFFu);  // quadrant A untouched
    x.move(256, 300);
    ASSERT_TRUE(kivtest::eventually(
        [&] {
            x.key("q");
            x.sync();
            return !tolv.running();
        },
        std::chrono::seconds(20)));
    EXPECT_EQ(tolv.wait(std::chrono::seconds(5)), 0);
}

}  // namespace
