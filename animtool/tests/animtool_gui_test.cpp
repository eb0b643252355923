// animtool on the 24-bit screen of a private Xvfb: a typed base name loads the frames, the
// arrows step through them, the mode enlarges them, QUIT ends; from an 8-bit default screen it
// goes to the 24-bit one, and a display without one is refused.
#include <gtest/gtest.h>

#include <string>

#include "animtool/tests/sgi_fixture.hpp"
#include "testing/process.hpp"
#include "testing/xvfb.hpp"

#include <X11/Xlib.h>

namespace {

using namespace std::chrono_literals;
using kivtest::XClient;

// A w x h frame of one colour.
std::string solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    animtest::Planes p(3, std::vector<std::vector<uint8_t>>(static_cast<size_t>(h),
                                                             std::vector<uint8_t>(static_cast<size_t>(w))));
    for (auto& row : p[0]) row.assign(row.size(), r);
    for (auto& row : p[1]) row.assign(row.size(), g);
    for (auto& row : p[2]) row.assign(row.size(), b);
    return animtest::sgi_rle(p);
}

class AnimTool : public ::testing::Test {
protected:
    void SetUp() override {
        kivtest::write_file(dir.file("run.0"), solid(8, 4, 255, 0, 0));
        kivtest::write_file(dir.file("run.01"), solid(8, 4, 0, 255, 0));
        kivtest::write_file(dir.file("run.002"), solid(8, 4, 0, 0, 255));
    }
    kivtest::Process::Options options(const std::string& screen) {
        kivtest::Process::Options o;
        o.env["DISPLAY"] = x.display_name() + screen;
        o.env["ASAN_OPTIONS"] = "detect_leaks=0";
        o.cwd = dir.path();
        return o;
    }
    XClient::Rgb at(Window image, int px, int py) { return c.colour_of(image, c.pixel(image, px, py)); }
    // The child of the main window at (x, y) of it, mapped yet or not.
    Window child_at(Window main, int wx, int wy) {
        auto g = c.geometry(main);
        return c.child_at(main, g.x + wx, g.y + wy);
    }
    void press(Window w, unsigned button = 1) {
        auto g = c.geometry(w);
        c.click(g.x + 5, g.y + 5, button);
    }

    kivtest::TempDir dir;
    kivtest::Xvfb x;
    XClient c{x.display_name() + ".1"};
};

TEST_F(AnimTool, TypedNameLoadsTheFramesAndTheButtonsStepAndEnlargeThem) {
    kivtest::Process p({kivtest::built_program("animtool")}, options(".1"));
    auto input = c.wait_window("File Name Input", 20s);
    auto main = c.wait_window("ANimation Tool", 20s);
    ASSERT_TRUE(input && main) << p.out();
    ASSERT_TRUE(c.wait_viewable(*input));
    auto ig = c.geometry(*input);
    c.move(ig.x + 20, ig.y + 10);  // keys go to the window under the pointer
    for (const char* k : {"r", "u", "n", "Return"}) c.key(k);
    const Window image = child_at(*main, 400 + 10, 40 + 10);
    const XClient::Rgb red{255, 0, 0}, green{0, 255, 0}, black{0, 0, 0};
    ASSERT_TRUE(kivtest::eventually([&] { return at(image, 3, 2) == red; }, 20s)) << p.out();
    EXPECT_EQ(at(image, 9, 2), black);  // 1:1: the frame is 8 wide
    EXPECT_NE(p.out().find("check end. used memory = 288\n"), std::string::npos) << p.out();

    const Window forward = child_at(*main, 365, 85), back = child_at(*main, 365, 45);
    ASSERT_TRUE(kivtest::eventually([&] {
        press(forward);
        return at(image, 3, 2) == green;
    }));
    // Detail: 400 / 8 = 50 times as wide, 100 times as high.
    press(child_at(*main, 15, 175));
    EXPECT_TRUE(kivtest::eventually([&] { return at(image, 399, 399) == green; }));
    EXPECT_TRUE(kivtest::eventually([&] {
        press(back);
        return at(image, 300, 300) == red;
    }));
    press(child_at(*main, 15, 55));  // QUIT
    auto status = p.wait(10s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
}

TEST_F(AnimTool, NamesStopAt91CharactersAndBackSpaceStopsAtNone) {
    kivtest::Process p({kivtest::built_program("animtool")}, options(".1"));
    auto input = c.wait_window("File Name Input", 20s);
    auto main = c.wait_window("ANimation Tool", 20s);
    ASSERT_TRUE(input && main && c.wait_viewable(*input)) << p.out();
    auto ig = c.geometry(*input);
    c.move(ig.x + 20, ig.y + 10);
    for (int i = 0; i < 92; ++i) c.key("x");
    ASSERT_TRUE(kivtest::eventually([&] { return p.out().find("too long") != std::string::npos; }));
    for (int i = 0; i < 95; ++i) c.key("BackSpace");
    for (const char* k : {"r", "u", "n", "Return"}) c.key(k);
    const Window image = child_at(*main, 400 + 10, 40 + 10);
    EXPECT_TRUE(kivtest::eventually([&] { return at(image, 3, 2) == XClient::Rgb{255, 0, 0}; }, 20s))
        << p.out();
    const std::string out = p.out();
    EXPECT_EQ(out.find("main:file name too long.\n"), out.rfind("main:file name too long.\n"));
}

// Started on the 8-bit default screen, it opens on the display's 24-bit screen and works there.
TEST_F(AnimTool, OnAnEightBitDefaultScreenItOpensOnTheTrueColourScreen) {
    kivtest::Process p({kivtest::built_program("animtool")}, options(".0"));
    auto main = c.wait_window("ANimation Tool", 20s);
    ASSERT_TRUE(main) << p.out();
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(c.dpy(), *main, &a));
    EXPECT_EQ(XScreenNumberOfScreen(a.screen), 1);
    EXPECT_EQ(a.depth, 24);
    // QUIT, once mapped over the main window (which is mapped first and takes presses too).
    auto g = c.geometry(*main);
    const Window quit = c.wait_child_clickable(*main, g.x + 15, g.y + 55);
    ASSERT_NE(quit, 0u);
    press(quit);
    EXPECT_EQ(p.wait(20s), 0);
}

TEST_F(AnimTool, WithoutATrueColourScreenItIsRefused) {
    kivtest::Xvfb eight({"1280x1024x8"});  // the 8-bit screen alone
    kivtest::Process::Options o = options("");
    o.env["DISPLAY"] = eight.display_name();
    auto r = kivtest::run({kivtest::built_program("animtool")}, o, 30s);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Please wait for 2 sec.\nCan't get 24-bit color depth.\n");
}

}  // namespace
