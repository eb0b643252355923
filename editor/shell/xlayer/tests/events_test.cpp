// Event fetch: the non-blocking fetch with nothing queued, the purge of one type, the
// synthetic Expose, and the wait on the connection that idle loops use.
#include <gtest/gtest.h>

#include <chrono>

#include "editor/shell/xlayer/tests/x_fixture.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

namespace {

void send(Window w, int type, long mask) {
    XEvent ev{};
    ev.type = type;
    ev.xany.window = w;
    XSendEvent(display, w, False, mask, &ev);
}

Window event_window() {
    Window w;
    Open_window2(&w, 0, 0, 10, 10, 0, fore, back);
    XSelectInput(display, w, ExposureMask | ButtonPressMask | ButtonReleaseMask |
                                 PointerMotionMask);
    XSync(display, False);
    XEvent ev;
    while (XPending(display)) XNextEvent(display, &ev);
    return w;
}

}  // namespace

using Events = XLayerTest;

TEST_F(Events, NothingQueuedReturnsAtOnceAndLeavesTheRecord) {
    Window w = event_window();
    XEvent before{};
    before.type = 42;
    XEvent ev = before;
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(EventSet_MarkII(&ev), 0);
    // A fetch that waited would never return here; the bound only allows for a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(500));
    EXPECT_EQ(ev.type, 42);

    // The idle wait ends when input arrives, and after its time-out when none does.
    t0 = std::chrono::steady_clock::now();
    wait_x_input(150);
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(140));
    sendevent(w);
    XSync(display, False);
    t0 = std::chrono::steady_clock::now();
    wait_x_input(5000);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(1000));
    ASSERT_GT(EventSet_MarkII(&ev), 0);
    EXPECT_EQ(ev.type, Expose);
    EXPECT_EQ(ev.xexpose.count, 0);
    EXPECT_EQ(ev.xexpose.window, w);
    XDestroyWindow(display, w);
}

TEST_F(Events, DelExposeRemovesOnlyExposeAndKeepsTheOrder) {
    Window w = event_window();
    send(w, ButtonPress, ButtonPressMask);
    send(w, Expose, ExposureMask);
    send(w, MotionNotify, PointerMotionMask);
    send(w, Expose, ExposureMask);
    send(w, ButtonRelease, ButtonReleaseMask);
    XSync(display, False);
    del_expose();
    int types[3] = {};
    XEvent ev;
    for (int& t : types) {
        ASSERT_GT(EventSet_MarkII(&ev), 0);
        t = ev.type;
    }
    EXPECT_EQ(types[0], ButtonPress);
    EXPECT_EQ(types[1], MotionNotify);
    EXPECT_EQ(types[2], ButtonRelease);
    EXPECT_EQ(EventSet_MarkII(&ev), 0);
    XDestroyWindow(display, w);
}
