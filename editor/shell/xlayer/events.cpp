// Event fetch and pointer state: the non-blocking fetch of the mode loops, the blocking fetch of
// drags and dialogs, queue purges, pointer queries, grabs and warps. Loops never spin: when
// nothing is queued they wait on the connection's descriptor (wait_x_input).
#include <poll.h>
#include <sys/time.h>

#include "editor/shell/serial_tablet.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/tablet_events.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

namespace {

void drop_all_of(int type) {
    int n = XEventsQueued(display, QueuedAfterReading);
    XEvent ev;
    for (int i = 0; i < n; ++i) XCheckTypedEvent(display, type, &ev);
}

void query(Window w, PointerState* s) {
    Window root = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    XQueryPointer(display, w, &root, &child, &rx, &ry, &wx, &wy, &mask);
    s->root = root;
    s->child = child;
    s->root_x = rx;
    s->root_y = ry;
    s->win_x = wx;
    s->win_y = wy;
    s->mask = mask;
}

// One tablet report into tabx, taby, tabb (a failed read leaves them), then the warp there.
void read_tablet_and_warp() {
    int x = 0, y = 0, code = 0;
    if (zelk_Tab_READ(&x, &y, &code)) {
        tabx = x;
        taby = y;
        tabb = code;
    }
    XWarpPointer(display, None, Root, 0, 0, 0, 0, tabx, taby);
}

}  // namespace

long now_ms() {
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    return tv.tv_sec * 1000L + tv.tv_usec / 1000;
}

void wait_x_input(int timeout_ms) {
    XFlush(display);
    // With the tablet on, the pen's reports come only when asked for: the next turn's tablet
    // poll paces the loop instead.
    if (tab_flag) return;
    if (XEventsQueued(display, QueuedAlready) > 0) return;
    struct pollfd p{ConnectionNumber(display), POLLIN, 0};
    poll(&p, 1, timeout_ms);
}

int EventSet_MarkII(XEvent* ev) {
    int n = XEventsQueued(display, QueuedAfterFlush);
    if (n == 0 && tab_flag) n = tablet_queued_events();
    if (n != 0) XNextEvent(display, ev);
    return n;
}

void event_set(XEvent* ev) {
    tablet_poll_events();
    XNextEvent(display, ev);
}

int Event_queued(Display* d, int mode) { return XEventsQueued(d, mode); }

int check_type_event(int type, XEvent* ev) { return XCheckTypedEvent(display, type, ev); }

void del_buttonpress() { drop_all_of(ButtonPress); }
void del_motionnotify() { drop_all_of(MotionNotify); }
void del_expose() { drop_all_of(Expose); }

void RefreshKeyboardMapping(XEvent* ev) { XRefreshKeyboardMapping(&ev->xmapping); }

void sendevent(Window w) {
    XEvent ev{};
    ev.xexpose.type = Expose;
    ev.xexpose.display = display;
    ev.xexpose.window = w;
    XSendEvent(display, w, False, ExposureMask, &ev);
}

void Mousepointer(Window w, PointerState* s) {
    if (tab_flag && optparam.tablet == 1) {
        read_tablet_and_warp();
        unsigned mask = s->mask;
        query(w, s);
        s->mask = mask;
        tablet_mask_of(tabb, &s->mask);
        return;
    }
    query(w, s);
}

void MousePointOnTablet(Window w, PointerState* s) {
    query(w, s);
    if (!tab_flag) return;
    read_tablet_and_warp();
    if (tabb != 'B') tablet_mask_of(tabb, &s->mask);
}

void Mousepointer3(Window w, int* x, int* y) {
    PointerState s;
    query(w, &s);
    *x = s.win_x;
    *y = s.win_y;
}

unsigned NowMouseAnyButtonPress(Window w, unsigned long t) {
    unsigned long steps = t / 100000;
    if (steps == 0) steps = 1;
    XEvent ev;
    for (unsigned long i = 0; i < steps; ++i) {
        poll(nullptr, 0, 100);
        if (XCheckTypedEvent(display, ButtonRelease, &ev)) return 0;
    }
    PointerState s;
    MousePointOnTablet(w, &s);
    return s.mask & 0x700;
}

PointerState MousePointerGetV2(Window w, unsigned limit) {
    PointerState s;
    Mousepointer(w, &s);
    long start = now_ms();
    unsigned long lim = static_cast<uint16_t>(limit);
    while (s.mask & 0x700) {
        if (static_cast<unsigned long>(now_ms() - start) > lim) break;
        // A short pause between readings: the pointer is read, not waited for.
        poll(nullptr, 0, 5);
        Mousepointer(w, &s);
    }
    return s;
}

int Pointergrab(Window w, int owner_events, unsigned mask, int pointer_mode, int keyboard_mode,
                Window confine, Cursor c, Time t) {
    int r = XGrabPointer(display, w, owner_events, mask, pointer_mode, keyboard_mode, confine, c,
                         t);
    return r == GrabSuccess ? 0 : -1;
}

void Pointerungrab(Time t) {
    XUngrabPointer(display, t);
    XFlush(display);
}

void Warppointer(Window src, Window dst, int sx, int sy, unsigned sw, unsigned sh, int dx,
                 int dy) {
    XWarpPointer(display, src, dst, sx, sy, sw, sh, dx, dy);
}
