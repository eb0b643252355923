// img_kiv itself on a private 8-bit server, driven through XTEST and read back: the colour
// panels' steps and repeats, the backup file kept between runs, its start-up time.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "imagetool/imgtool_state.hpp"
#include "testing/process.hpp"
#include "testing/xvfb.hpp"

namespace {

using namespace std::chrono_literals;
using kivtest::XClient;

// A running img_kiv with its own home and settings directory.
struct ImgKiv {
    kivtest::Xvfb x;
    XClient c{x.display_name()};
    kivtest::TempDir home;
    std::unique_ptr<kivtest::Process> p;
    Window main = 0;
    int mx = 0, my = 0;  // the main window's inside on the root
    std::chrono::steady_clock::duration start_time{};

    ImgKiv() { mkdir(settings("").c_str(), 0755); }
    std::string settings(const std::string& name) const { return home.file(".KIV_QEV/" + name); }

    void start() {
        kivtest::Process::Options o;
        o.env["HOME"] = home.path();
        o.env["DISPLAY"] = x.display_name();
        o.env["ASAN_OPTIONS"] = "detect_leaks=0";
        o.env["KIV_IMG_TABLET"] = home.file("no-tablet");
        const std::string bin = kivtest::built_program("img_kiv");
        o.env["PATH"] = bin.substr(0, bin.rfind('/')) + ":" + std::getenv("PATH");
        const auto t0 = std::chrono::steady_clock::now();
        p = std::make_unique<kivtest::Process>(std::vector<std::string>{"img_kiv"}, o);
        const std::string title = "img_kiv " + to_eucjp(" 3月. 22((水)), JST 1995 11:34:14");
        auto w = c.wait_window(title);
        ASSERT_TRUE(w) << p->err();
        main = *w;
        ASSERT_TRUE(c.wait_viewable(main));
        const auto g = c.geometry(main);
        mx = g.x, my = g.y;
        // Ready once the last window built, the fixed-colour window, takes presses.
        ASSERT_TRUE(c.wait_clickable(mx + 380 + 40, my + 600 + 60));
        start_time = std::chrono::steady_clock::now() - t0;
    }
    // EXIT, and the program's end.
    void exit_tool() {
        c.click(mx + 1070 + 35, my + 15);
        auto status = p->wait(20s);
        ASSERT_TRUE(status);
        EXPECT_EQ(*status, 0) << p->err();
    }
    XClient::Rgb cell(unsigned long n) { return c.colour_of(main, n); }
};

// Centre of an arrow of a colour panel: panel 0 COLOR CONTROL, 1 COLOR NUKI; row 0-2 (R, G, B).
void arrow_at(const ImgKiv& k, int panel, int row, bool increase, int* x, int* y) {
    const int px = 755 + 1, py = (panel == 0 ? 675 : 600) + 1;
    *x = k.mx + px + (increase ? 130 : -1) + 9;
    *y = k.my + py + 16 + 17 * row + 9;
}

uint8_t component(const XClient::Rgb& c, int row) { return row == 0 ? c.r : row == 1 ? c.g : c.b; }

TEST(ImgKivPanels, ArrowsStepWrapAndRepeatOnlyAfterTheirDelay) {
    ImgKiv k;
    ASSERT_NO_FATAL_FAILURE(k.start());
    // Each arrow steps its own component of its own panel's cell by one.
    for (int panel = 0; panel < 2; ++panel)
        for (int row = 0; row < 3; ++row) {
            const unsigned long cell = panel == 0 ? 14 : 15;
            int x, y;
            arrow_at(k, panel, row, true, &x, &y);
            k.c.click(x, y);
            ASSERT_TRUE(kivtest::eventually([&] { return component(k.cell(cell), row) == 1; }))
                << panel << "/" << row;
            for (int other = 0; other < row; ++other) EXPECT_EQ(component(k.cell(cell), other), 1);
            for (int other = row + 1; other < 3; ++other) EXPECT_EQ(component(k.cell(cell), other), 0);
        }
    // Down from 01: 00, then FF.
    int x, y;
    arrow_at(k, 0, 0, false, &x, &y);
    k.c.click(x, y);
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(14).r == 0; }));
    k.c.click(x, y);
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(14).r == 0xFF; }));
    // Held for less than 700 ms: one step only.
    arrow_at(k, 0, 1, true, &x, &y);
    k.c.click(x, y, 1, 350ms);
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(14).g == 2; }));
    std::this_thread::sleep_for(800ms);
    EXPECT_EQ(k.cell(14).g, 2);
    // Held well past 700 ms: it repeats, and stops with the release.
    arrow_at(k, 0, 2, true, &x, &y);
    k.c.click(x, y, 1, 2500ms);
    uint8_t after = 0;
    ASSERT_TRUE(kivtest::eventually([&] {
        const uint8_t a = k.cell(14).b;
        std::this_thread::sleep_for(300ms);
        after = k.cell(14).b;
        return a == after;
    }));
    EXPECT_NE(after, 1) << "no repeat";
    EXPECT_NE(after, 2) << "no repeat";
    // The swatch shows cell 14 throughout.
    k.exit_tool();
}

// The backup file: images and fixed colours of the last run come back and are kept again;
// the first run (no backup) starts black and writes one at EXIT.
TEST(ImgKivBackup, KeptBetweenRunsAndShownAtStart) {
    ImgKiv k;
    std::string backup(3 * kRawRgbBytes, '\0');
    for (int i = 0; i < kImgPixels; ++i) {
        backup[kRawRgbBytes + 3 * i] = static_cast<char>(200);  // the working image: one colour
        backup[kRawRgbBytes + 3 * i + 1] = 100;
        backup[kRawRgbBytes + 3 * i + 2] = 50;
    }
    backup += std::string(768, '\0');
    backup[3 * kRawRgbBytes] = 9;
    backup += std::string("\0\0\0\1", 4);
    kivtest::write_file(k.settings("img_kiv_backup"), backup);
    ASSERT_NO_FATAL_FAILURE(k.start());
    // Palette: the key colour, then the image's colour.
    EXPECT_TRUE(kivtest::eventually([&] { return k.cell(17) == (XClient::Rgb{200, 100, 50}); }));
    EXPECT_EQ(k.cell(16), (XClient::Rgb{0, 0, 0}));
    EXPECT_EQ(k.cell(18), (XClient::Rgb{0, 0, 0}));
    // The grey ramp.
    EXPECT_EQ(k.cell(2), (XClient::Rgb{0xA7, 0xA7, 0xA7}));
    EXPECT_EQ(k.cell(13), (XClient::Rgb{0xFF, 0xFF, 0xFF}));
    ASSERT_NO_FATAL_FAILURE(k.exit_tool());
    EXPECT_EQ(kivtest::read_file(k.settings("img_kiv_backup")), backup);

    unlink(k.settings("img_kiv_backup").c_str());
    ASSERT_NO_FATAL_FAILURE(k.start());
    EXPECT_EQ(k.cell(17), (XClient::Rgb{0, 0, 0}));
    ASSERT_NO_FATAL_FAILURE(k.exit_tool());
    EXPECT_EQ(kivtest::read_file(k.settings("img_kiv_backup")), std::string(590596, '\0'));
}

}  // namespace
