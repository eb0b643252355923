// Test host of the toolkit: windows "A" (press, release, hold, click, double click, other),
// "B" (press and release only) with "C" inside it (the same), "Q" (a press ends the host) and the
// text button "T", each line it prints naming the window and the toolkit code it received. An idle
// callback counts its runs. With ZELK_HOST_PEN=1 the pointer is the tablet when it answered.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "imagetool/zelk/zelk.hpp"
#include "imagetool/zelk/zelk_widgets.hpp"

namespace {

int done = 0;
long idle_runs = 0;

// A held button gives HOLD on every turn of the wait: only the first three of a run are printed.
int hold_run = 0;

void report(zelk_window_record* rec) {
    hold_run = ZELKEvent.event.type == ZELK_HOLD ? hold_run + 1 : 0;
    if (hold_run > 3) return;
    std::printf("%s %d\n", static_cast<const char*>(rec->data), ZELKEvent.event.type);
    std::fflush(stdout);
}

void quit(zelk_window_record*) { done = 1; }

void button_pressed(void* name) {
    std::printf("%s cb\n", static_cast<const char*>(name));
    std::fflush(stdout);
}

void idle(void* count) { ++*static_cast<long*>(count); }

Window make(const char* name, int x, unsigned mask, zelk_handler h, Window parent = 0, int y = 20,
            unsigned size = 100) {
    if (!parent) parent = theMain;
    const Window w = XCreateSimpleWindow(theDisplay, parent, x, y, size, size * 3 / 5, 1, theFGpix, theBGpix);
    XStoreName(theDisplay, w, name);
    XSelectInput(theDisplay, w, ZELK_XEVENTS);
    zelk_new_record(w, parent, mask, h, const_cast<char*>(name));
    XMapWindow(theDisplay, w);
    return w;
}

}  // namespace

int main(int argc, char** argv) {
    const int tablet = Zelk_init(argc, argv, 10, 10, 400, 200, "zelk test");
    std::printf("tablet %d\n", tablet);
    make("A", 20, zelk_bit(ZELK_PRESS) | zelk_bit(ZELK_RELEASE) | zelk_bit(ZELK_HOLD) | zelk_bit(ZELK_CLICK) |
                      zelk_bit(ZELK_DCLICK) | zelk_bit(ZELK_OTHER),
         report);
    const Window b = make("B", 140, zelk_bit(ZELK_PRESS) | zelk_bit(ZELK_RELEASE), report);
    make("C", 60, zelk_bit(ZELK_PRESS) | zelk_bit(ZELK_RELEASE), report, b, 5, 30);
    make("Q", 260, zelk_bit(ZELK_PRESS), quit);
    static char label[] = "ＥＸＩＴ";
    zelk_window_record* t = Zelk_MkTXTButton(20, 100, 100, 40, 2, theFGpix, theBGpix, theMain, label, 0,
                                             button_pressed, const_cast<char*>("T"));
    XStoreName(theDisplay, t->window, "T");
    Zelk_EXPEventON(t->window, zelk_bit(ZELK_ENTER) | zelk_bit(ZELK_LEAVE) | zelk_bit(ZELK_PRESS));
    Zelk_BACKappend(idle, &idle_runs);
    zelk_back_process* gone = Zelk_BACKappend(idle, &idle_runs);
    Zelk_BACKdelete(gone);
    const char* pen = std::getenv("ZELK_HOST_PEN");
    if (tablet && pen && !std::strcmp(pen, "1")) zelk_Dev_No = 1;
    XFlush(theDisplay);
    std::printf("ready\n");
    std::fflush(stdout);
    while (!done) {
        const int device = zelk_Dev_No;
        Zelk_process_event();
        if (device != zelk_Dev_No) std::printf("device %d\n", zelk_Dev_No), std::fflush(stdout);
    }
    Zelk_Close();
    std::printf("closed idle=%d\n", idle_runs > 0 ? 1 : 0);
    return 0;
}
