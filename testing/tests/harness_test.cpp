// The harness itself: a private 8-bit server comes up holding a slot of its build directory's
// pool (and none outside CTest's count of them), a window counts as taking presses only once it
// is mapped where the test presses, and a child's output and status are captured.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "testing/process.hpp"
#include "testing/xvfb.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace kivtest;

TEST(Harness, PrivateServerHasEightBitPseudoColorScreen) {
    Xvfb server;
    XClient c(server.display_name());
    Visual* v = DefaultVisual(c.dpy(), 0);
    EXPECT_EQ(DefaultDepth(c.dpy(), 0), 8);
    EXPECT_EQ(v->c_class, PseudoColor);
    EXPECT_EQ(DisplayWidth(c.dpy(), 0), 1280);
    EXPECT_EQ(DisplayHeight(c.dpy(), 0), 1024);
    EXPECT_EQ(DefaultDepth(c.dpy(), 1), 24);
}

TEST(Harness, ServerHoldsTheSlotOfItsBuildDirectorysPool) {
    setenv("KIV_TEST_X_SLOTS", "1", 1);
    {
        Xvfb server;
        // The pool's one slot is this server's while it runs: nobody else can lock it.
        int fd = open((std::string(KIV_BINARY_DIR) + "/xvfb-slots/slot-0").c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        EXPECT_NE(flock(fd, LOCK_EX | LOCK_NB), 0);
        close(fd);
    }
    unsetenv("KIV_TEST_X_SLOTS");
}

// Under a CTest that counts the servers' slots, a test registered without one may start none.
TEST(Harness, AServerOutsideCTestsCountOfSlotsIsRefused) {
    std::map<std::string, std::optional<std::string>> kept;
    for (const char* name : {"KIV_TEST_CTEST_XSLOTS", "CTEST_RESOURCE_GROUP_0_XSLOTS"})
        kept[name] = std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt;
    setenv("KIV_TEST_CTEST_XSLOTS", "1", 1);
    unsetenv("CTEST_RESOURCE_GROUP_0_XSLOTS");
    try {
        Xvfb server;
        ADD_FAILURE() << "a server started without a slot of CTest's";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no xslots resource"), std::string::npos) << e.what();
    }
    setenv("CTEST_RESOURCE_GROUP_0_XSLOTS", "id:0,slots:1", 1);
    EXPECT_NO_THROW(Xvfb{});
    for (const auto& [name, value] : kept)
        value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
}

// A program that maps its main window before the buttons in it: until the button is mapped, a
// press at its place would reach the main window, so the button is not yet clickable there.
TEST(Harness, AButtonIsClickableOnlyOnceItIsMappedOverItsParent) {
    using namespace std::chrono_literals;
    Xvfb server;
    XClient program(server.display_name()), c(server.display_name());
    Display* d = program.dpy();
    const Window main = XCreateSimpleWindow(d, DefaultRootWindow(d), 100, 100, 300, 200, 2, 0, 1);
    const Window button = XCreateSimpleWindow(d, main, 10, 50, 100, 30, 2, 0, 1);
    XSelectInput(d, main, ButtonPressMask);
    XSelectInput(d, button, ButtonPressMask);
    XMapWindow(d, main);
    XSync(d, False);
    const int x = 100 + 2 + 15, y = 100 + 2 + 55;  // inside the button, on the root
    EXPECT_EQ(c.child_at(main, x, y), button);
    EXPECT_EQ(c.child_at(main, 100 + 2 + 200, y), 0u);
    EXPECT_EQ(c.window_at(x, y), main);
    EXPECT_FALSE(c.wait_clickable(button, x, y, 300ms));
    EXPECT_EQ(c.wait_child_clickable(main, x, y, 300ms), 0u);
    EXPECT_TRUE(c.wait_clickable(main, x, y, 5s));
    XMapWindow(d, button);
    XSync(d, False);
    EXPECT_TRUE(c.wait_clickable(button, x, y));
    EXPECT_EQ(c.wait_child_clickable(main, x, y), button);
}

TEST(Harness, ProcessCapturesOutputAndStatus) {
    auto r = run({"sh", "-c", "echo out; echo err >&2; exit 3"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "out\n");
    EXPECT_EQ(r.err, "err\n");
}
