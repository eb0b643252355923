// Zelk: the image tool's own small X toolkit. One display, an 8-bit PseudoColor visual with a
// private colormap, one font set, the main window, four GCs, the window records saved under
// one context, its own event codes with hold, click and double click, idle callbacks and one
// interval timer for every timed wait.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>

#include <csignal>

// Toolkit event codes; the record's event_mask bit of a code is 1 << (code - 35).
enum {
    ZELK_OTHER = 36,
    ZELK_EXPOSE = 37,
    ZELK_ENTER = 38,
    ZELK_LEAVE = 39,
    ZELK_PRESS = 40,
    ZELK_RELEASE = 41,
    ZELK_MOTION = 42,
    ZELK_HOLD = 43,
    ZELK_CLICK = 44,
    ZELK_DCLICK = 45,
    ZELK_CONFIGURE = 46,
    ZELK_KEYPRESS = 47,
    ZELK_KEYRELEASE = 48,
};
constexpr unsigned zelk_bit(int code) { return 1u << (code - 35); }

// X events the toolkit selects on its main window and most widget windows.
constexpr long ZELK_XEVENTS = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                              EnterWindowMask | LeaveWindowMask | PointerMotionHintMask | ButtonMotionMask |
                              ExposureMask | StructureNotifyMask;

struct zelk_window_record;
using zelk_handler = void (*)(zelk_window_record*);

// One per toolkit window, saved with the window under zelk_context.
struct zelk_window_record {
    Window window;         // the X window
    Window parent;         // the parent given to the maker
    unsigned event_mask;   // toolkit bits for which the handler runs
    int inverted;          // 1 while shown inverted
    void* data;            // the widget's own record
    zelk_handler handler;  // run for each dispatched event
};

// The current event and the results of the last pointer query.
struct zelk_event_record {
    XEvent raw;           // as read
    XEvent event;         // copy whose type holds the toolkit code
    Window root;
    Window child;
    int root_x, root_y;
    int win_x, win_y;
    unsigned mask;        // key and button state
};

// An entry of the idle list.
struct zelk_back_process {
    void (*callback)(void*);
    void* data;
    zelk_back_process* prev;
    zelk_back_process* next;
};

extern Display* theDisplay;                 // the toolkit's display connection
extern Window theMain;                      // the main window
extern XWindowAttributes theAttr;           // of theMain, read once after mapping
extern const char* theAppName;              // argv[0]
extern unsigned Display_width, Display_height;  // root window size
extern XContext zelk_context;               // context of the window records
extern XVisualInfo zelk_visualinfo;         // the 8-bit PseudoColor visual
extern Colormap zelk_colormap;              // private, all 256 cells
extern XColor zelk_colors[256];             // cell i: pixel i; 0 background, 1 foreground
extern unsigned long theBGpix, theFGpix;    // 0 and 1
extern GC zelk_GC, zelk_GCinvert, zelk_GCxor, zelk_GCstippled;  // shared GCs
extern XFontSet zelk_FontSet;               // the only font
extern XFontSetExtents* zelk_FontSetExtents;  // its extents
extern int zelk_FontWidth, zelk_FontHeight; // largest logical extent plus 9
extern zelk_event_record ZELKEvent;         // the one event record
extern zelk_back_process zelk_Back_Process; // head of the idle list
extern volatile sig_atomic_t zelk_Timer_flg;  // 1 while the timer runs
extern int zelk_Dev_No;                     // device in use: 0 mouse, 1 tablet
extern int zelk_Dev_stat[2];                // 1 when the device is available

int Zelk_init(int argc, char** argv, int x, int y, int width, int height, const char* title);
void Zelk_Close();
void Zelk_process_event();
void Zelk_ColorSet();
zelk_window_record* Zelk_FindContext(Window w);
int Zelk_EventON(Window w, long mask);
int Zelk_EventOFF(Window w, long mask);
int Zelk_EXPEventON(Window w, unsigned bits);
int Zelk_EXPEventOFF(Window w, unsigned bits);
bool Zelk_EXPEventCHK(Window w, unsigned bits);
bool Zelk_MUSQuery(Window w);
int Zelk_DEVQuery(Window w);
Window Zelk_Window_Id();
zelk_back_process* Zelk_BACKappend(void (*callback)(void*), void* data);
void Zelk_BACKdelete(zelk_back_process* entry);
void Zelk_Timer(int first_ms, int interval_ms, void (*handler)(int));
void Zelk_Timer_flg(int);
int Zelk_Dev_Check();
void Zelk_Dev_Close();
// Ends the program through `on_end` on a hang-up, a termination, an interrupt or a quit (each
// unless it was ignored at start), run from the event loop's next turn rather than inside the
// signal; every timed wait ends at once meanwhile. The loss of the X connection ends it through
// `on_end` too (with 0 for the signal), at once and without asking anything more of the display.
// `on_end` does not return; should it not finish, the program ends with status 1 ten seconds after
// the signal or the loss anyway.
void Zelk_EndOnSignals(void (*on_end)(int sig));

// For the widget makers: zero-filled memory and copies of texts; without memory the program ends
// with `message` on standard error.
void* zelk_zero_alloc(size_t size, const char* message);
template <class T>
T* zelk_alloc(const char* message) {
    return static_cast<T*>(zelk_zero_alloc(sizeof(T), message));
}
char* zelk_strdup(const char* text, const char* message);
// For the widget makers: a zero-filled record for a new window, saved under zelk_context.
zelk_window_record* zelk_new_record(Window w, Window parent, unsigned event_mask, zelk_handler handler,
                                    void* data);
// The main window's place and size from the user's geometry (nullptr: none) over the default
// one, resolved as XGeometry resolves them with a 1x1 character cell (sizes in pixels) and a
// border of 1, then kept to what the screen shows: each side from 1 to the screen's less the
// border, the whole window on the screen. `mask` is what the user's geometry gave
// (XParseGeometry's bits); the smallest size is the default one, bounded alike.
struct ZelkPlace {
    int x, y;
    unsigned width, height;
    unsigned min_width, min_height;
    int mask;
};
ZelkPlace zelk_main_place(const char* user, int x, int y, int width, int height, unsigned screen_width,
                          unsigned screen_height);
// Translation of an X type (or a toolkit code already in the type word) to a toolkit code.
int zelk_code_of(int type);
// The event loop's pieces that both pointer paths use: read one event into ZELKEvent, run the
// handler of a window's record for the current code, run the idle list once, and sleep until the
// X connection (or `extra_fd`) has input, a signal arrives or `timeout_ms` passes (-1: no limit).
void zelk_next_event();
void zelk_dispatch(Window w);
void zelk_run_back();
void zelk_wait_input(int extra_fd, int timeout_ms);
// The loop's sleep limit: the next idle turn while idle callbacks are listed, or the timer's end.
int zelk_wait_timeout();

// The serial tablet line (device path: KIV_IMG_TABLET, "/dev/tty00" when unset).
int zelk_Tab_ON();
void zelk_Tab_OFF();
int zelk_Tab_READ(int* x, int* y, int* status);
// The tablet path of Zelk_process_event: pen down and up become press and release events.
void tab_event();
// A tablet status byte's X button mask, and the lowest button it holds (0 for none).
unsigned zelk_tab_mask(int status);
int zelk_tab_button(int status);
