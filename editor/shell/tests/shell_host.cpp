// A small program for the GUI tests of the shell's own windows: it brings up the display,
// icons, fonts, colours and cursors as the editor does and runs one of them, reporting on stdout.
//   shell_host err                      the out-of-memory dialog; prints modeno0 when confirmed
//   shell_host move W H [MINW MINH MAXW MAXH]
//                                       a framed sub-window at (100, 100); prints "press" as it
//                                       takes each press, its callbacks and, after each event,
//                                       its saved position when it changed; button 3 in the
//                                       client resizes it to 250 x 60
//   shell_host trans                    the auto-transmit toggle at (100, 100); prints the switch
//   shell_host swin                     a 300 x 200 dialog at (200, 200) dragged by a press on it;
//                                       prints "press" as a drag starts, its place after each
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/shell/auto_transmit.hpp"
#include "editor/shell/end_dialog.hpp"
#include "editor/shell/option_record.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/move_window.hpp"
#include "editor/shell/xlayer/window_lookup.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

namespace {

void start(char* argv0) {
    if (alloc_pools() < 0) exit(3);
    default_mode_state();
    default_settings();
    default_optparam(&optparam);
    fore = optparam.fore_cell;
    back = optparam.back_cell;
    char* no_args[] = {argv0, nullptr};
    Open_m_window(1, no_args);
    make_commenu_pix();
    make_subicon_pix();
    load_fonts();
    color_initial();
    cursor_pix_write();
    XSync(display, False);
}

// Tells the test that a press has been taken, before the drag it starts reads the pointer.
bool report_presses = false;
void report_press() {
    if (!report_presses) return;
    printf("press\n");
    fflush(stdout);
}

// The loop of a mode: events of topsavewind until killed; `after` runs after each event.
[[noreturn]] void mode_events(void (*after)()) {
    for (;;) {
        event_set(&Event);
        if (Event.type == ButtonPress) report_press();
        XButton* b = nullptr;
        if (FindSaveWindow(display, Event.xany.window, &b, topsavewind) == 1) b->dispatcher(b);
        after();
        fflush(stdout);
    }
}

EXMoveWindow moving{};
int last[4] = {-1, -1, -1, -1};

void report_place() {
    int now[4];
    EXMoveWindowPositionSave(&moving, now);
    if (memcmp(now, last, sizeof now) == 0) return;
    memcpy(last, now, sizeof now);
    printf("place %d %d %d %d\n", now[0], now[1], now[2], now[3]);
}

void callback(long which) {
    static const char* const kNames[] = {"client", "left", "right"};
    printf("%s %d\n", kNames[which], Event.type);
    // Button 3 in the client gives it 250 x 60 the way an owner would, past any limit.
    if (which == 0 && Event.type == ButtonPress && Event.xbutton.button == 3)
        MoveWindow_Resize(&moving, 250, 60);
}

int run_move(int argc, char** argv) {
    if (argc < 4) return 2;
    moving.title = "Sub CG";
    moving.client_callback = callback;
    moving.client_data = 0;
    moving.left_callback = callback;
    moving.left_data = 1;
    moving.right_callback = callback;
    moving.right_data = 2;
    moving.client_mask = ExposureMask | ButtonPressMask;
    if (argc >= 8) {
        moving.min_width = static_cast<unsigned>(atoi(argv[4]));
        moving.min_height = static_cast<unsigned>(atoi(argv[5]));
        moving.max_width = static_cast<unsigned>(atoi(argv[6]));
        moving.max_height = static_cast<unsigned>(atoi(argv[7]));
    }
    int r = MakeEXMove(&moving, 100, 100, static_cast<unsigned>(atoi(argv[2])),
                       static_cast<unsigned>(atoi(argv[3])), 2, fore, back, m_window);
    printf("made=%d limits %d %d %d %d size %u %u %u %u\n", r, moving.min_x, moving.min_y,
           moving.max_x, moving.max_y, moving.min_width, moving.min_height, moving.max_width,
           moving.max_height);
    EXMoveWindowMapRaised(&moving);
    XSync(display, False);
    report_presses = true;
    report_place();
    fflush(stdout);
    mode_events(report_place);
}

void sub_press(long which) { printf("sub %ld\n", which); }
const EventEntry kQv[] = {{ButtonPressMask, ButtonPress, nullptr, sub_press, 1}, {}};
const EventEntry kAll[] = {{ButtonPressMask, ButtonPress, nullptr, sub_press, 2}, {}};
int last_sw = -1;

void report_switch() {
    if (AutoTransmitSW == last_sw) return;
    last_sw = AutoTransmitSW;
    printf("sw=%d\n", AutoTransmitSW);
}

int run_trans() {
    AutoTransmitSW = 0;
    printf("open=%d\n", AutoTransmitButtonOpen(100, 100, kQv, kAll));
    XSync(display, False);
    report_switch();
    fflush(stdout);
    mode_events(report_switch);
}

int expose_calls = 0;
void count_expose(XEvent) { ++expose_calls; }

int run_swin() {
    Window w = 0;
    Open_window0(&w, 200, 200, 300, 200, 2, fore, back,
                 ButtonPressMask | ButtonReleaseMask | ButtonMotionMask);
    Map_window0(w);
    XSync(display, False);
    report_presses = true;
    for (;;) {
        event_set(&Event);
        if (Event.type != ButtonPress || Event.xany.window != w) continue;
        report_press();
        swin_move(w, count_expose);
        XSync(display, False);
        XWindowAttributes a;
        Get_window_atr(w, &a);
        printf("at %d %d\n", a.x, a.y);
        fflush(stdout);
    }
}

int run_err() {
    modeno0 = 3;
    err_main();
    printf("modeno0=%d\n", modeno0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    start(argv[0]);
    if (strcmp(argv[1], "err") == 0) return run_err();
    if (strcmp(argv[1], "move") == 0) return run_move(argc, argv);
    if (strcmp(argv[1], "trans") == 0) return run_trans();
    if (strcmp(argv[1], "swin") == 0) return run_swin();
    return 2;
}
