// The harness itself: a private 8-bit server comes up holding a slot of its build directory's
// pool, and a child's output and status are captured.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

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

TEST(Harness, ProcessCapturesOutputAndStatus) {
    auto r = run({"sh", "-c", "echo out; echo err >&2; exit 3"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "out\n");
    EXPECT_EQ(r.err, "err\n");
}
