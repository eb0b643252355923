// The tablet as a mouse: reports become pointer warps and synthetic button and motion events.
#include "editor/shell/xlayer/tablet_events.hpp"

#include "editor/shell/serial_tablet.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

namespace {

bool is_button_code(int code) { return code == 'F' || code == 'J' || code == 'R' || code == 'b'; }
bool is_status_code(int code) { return code == 'B' || is_button_code(code); }

// One report: warp, motion while a button stays held, press or release on a change of code.
// `any_held` is the blocking fetch's rule: every unchanged code but 'B' counts as held.
int process_report(bool any_held) {
    int x = 0, y = 0, code = 0;
    if (!zelk_Tab_READ(&x, &y, &code)) return 0;
    int sent = 0;
    if (x != tabx || y != taby) {
        Warppointer(None, Root, 0, 0, 0, 0, x, y);
        tabx = x;
        taby = y;
        bool held = code == tabb && (any_held ? code != 'B' : is_button_code(code));
        if (held) {
            int wx = 0, wy = 0;
            Window w = deepest_window_at_pointer(&wx, &wy);
            SendEventM(w, MotionNotify, code, wx, wy);
            sent = 1;
        }
    }
    if (code != tabb && is_status_code(code)) {
        int wx = 0, wy = 0;
        Window w = deepest_window_at_pointer(&wx, &wy);
        if (code == 'B') {
            if (tablet_button_of(tabb)) {
                SendEventB(w, ButtonRelease, tabb, wx, wy);
                sent = 1;
            }
        } else {
            SendEventB(w, ButtonPress, code, wx, wy);
            sent = 1;
        }
        tabb = code;
    }
    return sent;
}

}  // namespace

int tablet_button_of(int code) {
    switch (code) {
    case 'J': return 1;
    case 'F': return 2;
    case 'b': return 3;
    case 'R': return 4;
    default: return 0;
    }
}

int tablet_mask_of(int code, unsigned* mask) {
    switch (code) {
    case 'B': *mask = 0; return 1;
    case 'F': *mask = 0x100; return 1;
    case 'J': *mask = 0x200; return 1;
    case 'R': *mask = 0x300; return 1;
    case 'b': *mask = 0x400; return 1;
    default: return 0;
    }
}

void SendEventB(Window w, int type, int code, int x, int y) {
    int button = tablet_button_of(code);
    if (!button) return;
    XEvent ev{};
    ev.xbutton.type = type;
    ev.xbutton.send_event = True;
    ev.xbutton.display = display;
    ev.xbutton.window = w;
    ev.xbutton.x = x;
    ev.xbutton.y = y;
    ev.xbutton.button = button;
    // The mask equals the type number; all three share the ButtonPress bit that every editor
    // window selects.
    XSendEvent(display, w, False, type, &ev);
}

void SendEventM(Window w, int type, int, int x, int y) {
    XEvent ev{};
    ev.xmotion.type = type;
    ev.xmotion.send_event = True;
    ev.xmotion.display = display;
    ev.xmotion.window = w;
    ev.xmotion.x = x;
    ev.xmotion.y = y;
    XSendEvent(display, w, False, type, &ev);
}

Window deepest_window_at_pointer(int* x, int* y) {
    Window w = Root, root = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    XQueryPointer(display, w, &root, &child, &rx, &ry, &wx, &wy, &mask);
    while (child) {
        w = child;
        XQueryPointer(display, w, &root, &child, &rx, &ry, &wx, &wy, &mask);
    }
    *x = wx;
    *y = wy;
    return w;
}

int get_tabdat2() {
    if (!tab_flag) return 0;
    return process_report(false);
}

void tablet_poll_events() {
    if (!tab_flag || XEventsQueued(display, QueuedAfterReading) > 0) return;
    do {
        XFlush(display);
        process_report(true);
    } while (tab_flag && XEventsQueued(display, QueuedAfterReading) == 0);
}

int tablet_queued_events() {
    if (!get_tabdat2()) return 0;
    // Let the server deliver what was sent; only what actually came back counts.
    XSync(display, False);
    return XEventsQueued(display, QueuedAlready);
}
