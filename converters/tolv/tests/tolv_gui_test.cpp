// The batch converter on a 24-bit display: two pictures marked in the file window are converted
// by the one-palette item, their files appear beside them, and a key ends the program; started
// on the 8-bit default screen under a UTF-8 locale it opens on the 24-bit screen with readable
// texts, skips a marked text file and replaces its earlier results.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <functional>

#include "converters/tolv/tests/pictures.hpp"
#include "converters/trvcore/window_text.hpp"
#include "testing/process.hpp"
#include "testing/text_reference.hpp"
#include "testing/xvfb.hpp"

namespace {

const char kTitle[] = "TOLV Revision$0.131610";

bool sized(const std::string& p, size_t n) {
    return kivtest::file_exists(p) && kivtest::read_file(p).size() == n;
}

// Press on a title, release on an item once the menu is open, until `opened` holds.
bool choose(kivtest::XClient& x, Window main, int tx, int ix, int iy, const std::function<bool()>& opened) {
    return kivtest::eventually(
        [&] {
            x.move(tx, 8);
            x.press(1);
            x.sync();
            const bool menu = kivtest::eventually([&] { return x.children(main).size() > 3; }, std::chrono::seconds(2));
            x.move(ix, iy);
            x.sync();
            x.release(1);
            x.sync();
            return menu && kivtest::eventually(opened, std::chrono::seconds(3));
        },
        std::chrono::seconds(30));
}

// List row `row` of the file window at (32, 48) clicked until `marked(row)` shows its mark (a
// redraw of the window clears the marks, so a press is repeated only while its mark is missing).
bool mark_row(kivtest::XClient& x, int row, const std::function<bool(int)>& marked) {
    return kivtest::eventually(
        [&] {
            if (!marked(row)) x.click(32 + 20 + 30, 48 + 32 + 16 * row + 8);
            return kivtest::eventually([&] { return marked(row); }, std::chrono::milliseconds(1500));
        },
        std::chrono::seconds(20));
}

// "Select" at (184, 216) of the file window, pressed while the marks still show (the batch has
// not begun), until `done`.
bool select_until(kivtest::XClient& x, const std::function<bool()>& marks_shown, const std::function<bool()>& done) {
    return kivtest::eventually(
        [&] {
            if (marks_shown()) x.click(32 + 184 + 28, 48 + 216 + 12);
            return kivtest::eventually(done, std::chrono::seconds(5));
        },
        std::chrono::seconds(40));
}

// A key in the main window ends the program with status 0.
void key_ends(kivtest::XClient& x, kivtest::Process& tolv) {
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

// The file window: the other top-level window of the client's screen, viewable, with its rows
// made; 0 when none.
Window file_window(kivtest::XClient& x, Window main) {
    for (Window top : x.children(DefaultRootWindow(x.dpy())))
        if (top != main && x.children(top).size() >= 10 && x.wait_viewable(top, true, std::chrono::milliseconds(1)))
            return top;
    return 0;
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
    auto file_window = [&]() -> Window { return ::file_window(x, *main_window); };
    // Press on the Convert title, release on the first item: the file window opens at (32, 48).
    ASSERT_NE(x.wait_child_clickable(*main_window, 120, 8), 0u);
    ASSERT_TRUE(choose(x, *main_window, 120, 150, 30, [&] { return file_window() != 0; })) << tolv.out() << tolv.err();
    // The listing: ".", "..", "a.ppm", "b.sgi". A marked file's row turns black to its end.
    // The file window is the other top-level window; its rows are its last children.
    auto marked = [&](int row) {
        const Window top = file_window();
        if (!top) return false;
        const std::vector<Window> kids = x.children(top);
        return x.pixel(kids[9 + row], 116, 8) == 0;
    };
    for (int row : {2, 3}) ASSERT_TRUE(mark_row(x, row, marked)) << row;
    ASSERT_TRUE(marked(2) && marked(3));
    ASSERT_TRUE(select_until(x, [&] { return marked(2); },
                             [&] { return sized(dir.file("a.ppm.SCR"), 8960) && sized(dir.file("b.sgi.SCR"), 8960); }))
        << tolv.out() << tolv.err();
    for (const char* name : {"a.ppm", "b.sgi"}) {
        EXPECT_TRUE(sized(dir.file(std::string(name) + ".COL"), 1024)) << name;
        EXPECT_TRUE(sized(dir.file(std::string(name) + ".CGX"), 34048)) << name;
    }
    // A key in the main window ends the program with status 0.
    key_ends(x, tolv);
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
    auto choose = [&](int tx, int ix, int iy, const std::function<bool()>& opened) {
        return ::choose(x, *main_window, tx, ix, iy, opened);
    };
    ASSERT_NE(x.wait_child_clickable(*main_window, 200, 8), 0u);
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
    auto file_window = [&]() -> Window { return files_window = ::file_window(x, *main_window); };
    ASSERT_TRUE(choose(120, 150, 30, [&] { return file_window() != 0; }));
    auto marked = [&](int row) { return file_window() && x.pixel(x.children(files_window)[9 + row], 116, 8) == 0; };
    ASSERT_TRUE(mark_row(x, 2, marked));
    ASSERT_TRUE(select_until(x, [&] { return marked(2); }, [&] { return sized(dir.file("a.ppm.SCR"), 8960); }));
    // Quadrant C (from (256, 256) of the image, 16 rows lower in the window) shows the result.
    const tolvtest::Rgb want = tolvtest::picture_at(10, 10);
    const unsigned long pixel = static_cast<unsigned long>(want.r) << 16 | want.g << 8 | want.b;
    EXPECT_TRUE(kivtest::eventually([&] { return x.pixel(*main_window, 256 + 10, 16 + 256 + 10) == pixel; }))
        << std::hex << x.pixel(*main_window, 256 + 10, 16 + 256 + 10);
    EXPECT_EQ(x.pixel(*main_window, 256 + 10, 16 + 10), 0xFFFFFFu);  // quadrant A untouched
    key_ends(x, tolv);
}

TEST(TolvGui, FromTheEightBitScreenUnderAUtf8LocaleItReadsRightAndSkipsAText) {
    kivtest::Xvfb server;
    const std::string display = server.display_name() + ".1";
    kivtest::XClient x(display);
    kivtest::TempDir dir;
    kivtest::write_file(dir.file("a.ppm"), tolvtest::ppm(40, 24));
    kivtest::write_file(dir.file("Plan.txt"), "Plan: convert the sky first.\n");
    kivtest::Process::Options opts;
    opts.env = {{"DISPLAY", server.display_name()}, {"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"},
                {"ASAN_OPTIONS", "detect_leaks=0"}};
    opts.cwd = dir.path();
    kivtest::Process tolv({kivtest::built_program("tolv")}, opts);
    ASSERT_TRUE(x.wait_window(kTitle).has_value()) << tolv.out() << tolv.err();
    std::optional<Window> main_window;
    for (Window top : x.children(RootWindow(x.dpy(), 1)))
        if (x.geometry(top).width == 512) main_window = top;
    ASSERT_TRUE(main_window.has_value());
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(x.dpy(), *main_window, &a));
    EXPECT_EQ(a.depth, 24);

    // The File title as it appears, black on grey.
    const char kFontSet[] =
        "-*-*-*-*-*--16-120-*-*-c-*-iso8859-1,-*-*-*-*-*--16-120-*-*-c-*-jisx0201.1976-0,"
        "-*-*-*-*-*--16-*-*-*-c-*-jisx0208.1983-0";
    ASSERT_TRUE(kivtest::eventually([&] { return x.window_at(40, 8) != *main_window; }));
    EXPECT_EQ(kivtest::wait_for_text(x, x.window_at(40, 8), 0, 0, 64, kFontSet, euc("ファイル"), 0, 0xCCCCCC), 0);

    auto choose = [&](int tx, int ix, int iy, const std::function<bool()>& opened) {
        return ::choose(x, *main_window, tx, ix, iy, opened);
    };
    // Options, "result quadrant": the dialog's texts, then Cancel.
    auto dialog = [&]() -> Window {
        for (Window c : x.children(*main_window))
            if (x.geometry(c).width == 320 && x.geometry(c).height == 128) return c;
        return 0;
    };
    ASSERT_NE(x.wait_child_clickable(*main_window, 200, 8), 0u);
    ASSERT_TRUE(choose(200, 220, 30, [&] { return dialog() != 0; }));
    EXPECT_EQ(kivtest::wait_for_text(x, dialog(), 16, 16, 176, kFontSet, euc("変換結果出力画面選択："), 0, 0xFFEEDD), 0);
    EXPECT_EQ(kivtest::wait_for_text(x, dialog(), 44, 48, 48, kFontSet, euc("画面Ａ"), 0, 0xFFEEDD), 0);
    ASSERT_TRUE(kivtest::eventually(
        [&] {
            if (dialog()) x.click(64 + 248 + 28, 80 + 48 + 12);
            return kivtest::eventually([&] { return dialog() == 0; }, std::chrono::milliseconds(1500));
        },
        std::chrono::seconds(20)));

    // Two batches with both files marked (".", "..", "Plan.txt", "a.ppm"): the picture's files
    // each time, nothing for the text, and no backup copies of the first batch's files.
    Window files_window = 0;
    auto file_window = [&]() -> Window { return files_window = ::file_window(x, *main_window); };
    auto marked = [&](int row) { return file_window() && x.pixel(x.children(files_window)[9 + row], 116, 8) == 0; };
    for (int batch = 0; batch < 2; ++batch) {
        SCOPED_TRACE(batch);
        std::remove(dir.file("a.ppm.SCR").c_str());
        ASSERT_TRUE(choose(120, 150, 30, [&] { return file_window() != 0; }));
        for (int row : {2, 3}) ASSERT_TRUE(mark_row(x, row, marked)) << row;
        ASSERT_TRUE(select_until(x, [&] { return marked(2); }, [&] { return sized(dir.file("a.ppm.SCR"), 8960); }))
            << tolv.out() << tolv.err();
        EXPECT_TRUE(sized(dir.file("a.ppm.CGX"), 34048));
        for (const char* e : {".COL", ".CGX", ".SCR"}) {
            EXPECT_FALSE(kivtest::file_exists(dir.file(std::string("Plan.txt") + e))) << e;
            EXPECT_FALSE(kivtest::file_exists(dir.file(std::string("a.ppm") + e + ".BAK"))) << e;
        }
    }
    key_ends(x, tolv);
}

TEST(TolvGui, WithoutATrueColourScreenItEndsWithItsMessage) {
    kivtest::Xvfb server({"1280x1024x8"});  // the 8-bit screen alone
    kivtest::Process::Options opts;
    opts.env = {{"DISPLAY", server.display_name()}, {"ASAN_OPTIONS", "detect_leaks=0"}};
    auto r = kivtest::run({kivtest::built_program("tolv")}, opts, std::chrono::seconds(30));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "cannot get visual class.\n"
              "tolv needs a screen with a 24-bit TrueColor visual on its display, such as the second "
              "screen of the nested server that run-kiv starts on a 24-bit desktop.\n");
}

}  // namespace
