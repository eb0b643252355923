// Zelk core: start-up and close, the event loop with hold/click/double-click detection,
// dispatch through the window records, idle callbacks, the interval timer, pointer queries.
#include "imagetool/zelk/zelk.hpp"

#include <langinfo.h>
#include <poll.h>
#include <sys/time.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/end_signals.hpp"
#include "common/terminal_text.hpp"
#include "common/text_convert.hpp"

// Runs an X program's life from opening the display to closing it, with one shared event record as
// the meeting point. Zelk_init has to come first, since nearly everything else uses the display,
// the window context and the main window it sets up. After that the caller repeats
// Zelk_process_event: an X event is read into ZELKEvent, its type becomes a toolkit code, and the
// handler stored with its window runs if the record's mask admits that code. A press starts a
// nested loop that times holds and clicks with the one interval timer. Handlers take no event
// argument, so they read ZELKEvent, which pointer queries also overwrite.
Display* theDisplay;
Window theMain;
XWindowAttributes theAttr;
const char* theAppName = "";
unsigned Display_width, Display_height;
XContext zelk_context;
XVisualInfo zelk_visualinfo;
Colormap zelk_colormap;
XColor zelk_colors[256];
unsigned long theBGpix = 0, theFGpix = 1;
GC zelk_GC, zelk_GCinvert, zelk_GCxor, zelk_GCstippled;
XFontSet zelk_FontSet;
XFontSetExtents* zelk_FontSetExtents;
int zelk_FontWidth, zelk_FontHeight;
zelk_event_record ZELKEvent;
zelk_back_process zelk_Back_Process;
volatile sig_atomic_t zelk_Timer_flg;
int zelk_Dev_No;
int zelk_Dev_stat[2];

namespace {

// While idle callbacks are listed they run about this often when nothing else happens.
constexpr int kIdleTurnMs = 20;
// How long the click detection sleeps on a turn with nothing to do.
constexpr int kClickLookMs = 10;
// From an end signal on, the program ends within this many seconds even when its loop is held up.
constexpr unsigned kEndBoundSeconds = 10;
// X draws the border outside the window's width and height, so it counts twice per axis:
// zelk_main_place sets aside 2 pixels, and XCreateSimpleWindow must be given this same value.
constexpr int kMainBorder = 1;

// Null until Zelk_EndOnSignals sets it; while it is null, end_if_signalled does nothing.
void (*g_on_end)(int sig) = nullptr;

// An end signal noted: the application's ending runs here, in the loop, not in the handler.
void end_if_signalled() {
    if (g_on_end && end_signal()) g_on_end(end_signal());
}

// The server has gone (a logout ends the desktop before its programs): the application's ending
// runs as on an end signal, within the same bound, and asks nothing more of the connection.
int end_on_lost_display(Display* d) {
    // The time limit is armed before anything else, so that it also covers the message and the
    // application's own ending. DisplayString reads the local Display structure and sends no
    // request, so it still works on a dead connection.
    arm_end_bound();
    std::fprintf(stderr, "%s: X connection to %s broken\n", theAppName, DisplayString(d));
    g_on_end(0);
    return 0;  // not reached: Xlib would end the program with status 1
}

// Comma-separated font name patterns, all for 16-pixel character-cell fonts. XCreateFontSet picks
// from them a font for each charset the current locale needs, which is why the locale is switched
// before the call.
const char kFontList[] =
    "-*-*-*-*-*--16-120-*-*-c-*-iso8859-1,-*-*-*-*-*--16-120-*-*-c-*-jisx0201.1976-0,"
    "-*-*-*-*-*--16-*-*-*-c-*-jisx0208.1983-0";

// Some window manager holds the ICCCM manager selection of the screen.
bool window_manager_running() {
    // Screen 0 asks for the selection WM_S0; an owner of None means that no manager has claimed
    // it.
    char name[32];
    std::snprintf(name, sizeof name, "WM_S%d", DefaultScreen(theDisplay));
    return XGetSelectionOwner(theDisplay, XInternAtom(theDisplay, name, False)) != None;
}

// Names that read the same under any locale: _NET_WM_NAME and _NET_WM_ICON_NAME in UTF-8, and
// WM_NAME and WM_ICON_NAME as compound text for window managers that read only those.
void set_names(Window w, const std::string& name, const std::string& icon, char** argv, int argc,
               XSizeHints* hints) {
    // Zeroed so that the freeing loop below can skip a property that neither conversion filled in.
    XTextProperty props[2] = {};
    const std::string* texts[2] = {&name, &icon};
    for (int k = 0; k < 2; ++k) {
        char* list[1] = {const_cast<char*>(texts[k]->c_str())};
        // Negative results are real failures, such as a missing converter. A positive result
        // counts characters that could not be converted, and that property is still used, so the
        // plain-string fallback runs on failure alone.
        if (Xutf8TextListToTextProperty(theDisplay, list, 1, XCompoundTextStyle, &props[k]) < Success)
            XStringListToTextProperty(list, 1, &props[k]);
    }
    XSetWMProperties(theDisplay, w, &props[0], &props[1], argv, argc, hints, nullptr, nullptr);
    for (XTextProperty& p : props)
        if (p.value) XFree(p.value);
    const Atom utf8 = XInternAtom(theDisplay, "UTF8_STRING", False);
    const char* const atoms[2] = {"_NET_WM_NAME", "_NET_WM_ICON_NAME"};
    for (int k = 0; k < 2; ++k)
        XChangeProperty(theDisplay, w, XInternAtom(theDisplay, atoms[k], False), utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(texts[k]->data()), static_cast<int>(texts[k]->size()));
}

}  // namespace

// Blocks while the queue is empty. The raw copy keeps the X type; the other copy differs in its
// type word alone, so a handler finds window, coordinates and button there under a toolkit code.
// For example, ButtonPress (4) becomes ZELK_PRESS (40).
void zelk_next_event() {
    XNextEvent(theDisplay, &ZELKEvent.raw);
    ZELKEvent.event = ZELKEvent.raw;
    if (ZELKEvent.raw.type == MappingNotify) XRefreshKeyboardMapping(&ZELKEvent.raw.xmapping);
    ZELKEvent.event.type = zelk_code_of(ZELKEvent.raw.type);
}

// Window 0 means there is nothing to deliver, which zelk_click_detect uses to cancel the dispatch
// that follows it. Otherwise the code picks one mask bit: ZELK_PRESS is 40, so the record must
// hold 1 << 5, or 32. Windows without a record are skipped.
void zelk_dispatch(Window w) {
    if (!w) return;
    zelk_window_record* rec = Zelk_FindContext(w);
    if (rec && (rec->event_mask & zelk_bit(ZELKEvent.event.type)) && rec->handler) rec->handler(rec);
}

// Starts after the head, which is a placeholder without a callback. The next link is read after
// the callback returns, so an entry appended during the pass is still reached in that pass.
void zelk_run_back() {
    for (zelk_back_process* e = zelk_Back_Process.next; e; e = e->next)
        if (e->callback) e->callback(e->data);
}

// Takes the nearer of the idle turn and the timer's end. With idle callbacks listed and 12300
// microseconds left, the result is min(20, 13) = 13 ms.
int zelk_wait_timeout() {
    int ms = zelk_Back_Process.next ? kIdleTurnMs : -1;
    itimerval t{};
    if (zelk_Timer_flg == 1 && getitimer(ITIMER_REAL, &t) == 0 && (t.it_value.tv_sec || t.it_value.tv_usec)) {
        // Rounded up, because a last fraction of a millisecond rounded down to 0 would make poll
        // return at once and the loop spin until the timer fired.
        const long due = t.it_value.tv_sec * 1000L + (t.it_value.tv_usec + 999) / 1000;
        if (ms < 0 || due < ms) ms = static_cast<int>(due);
    }
    return ms;
}

void zelk_wait_input(int extra_fd, int timeout_ms) {
    // poll knows nothing of Xlib's output buffer, so requests still in it would not reach the
    // server during the sleep.
    XFlush(theDisplay);
    // A descriptor of -1 is not looked at.
    pollfd p[3] = {{ConnectionNumber(theDisplay), POLLIN, 0}, {extra_fd, POLLIN, 0}, {end_signal_fd(), POLLIN, 0}};
    // The timer's signal ends the wait as well (poll is never restarted after a handler).
    if (!end_signal()) poll(p, 3, timeout_ms);
    end_if_signalled();
}

namespace {

// Entered after a press has been dispatched; returns once no button has been seen down for 400 ms.
// Other events are dispatched meanwhile. The outcome is left in ZELKEvent for the caller to
// dispatch. For example, press at 0 ms, release at 100, press at 200 and release at 250 on one
// window gives a count of 2, and at about 650 ms the code becomes ZELK_DCLICK.
void zelk_click_detect() {
    Window a = ZELKEvent.event.xany.window;
    int count = 0;
    bool down = true;
    Zelk_Timer(400, 0, Zelk_Timer_flg);
    while (zelk_Timer_flg == 1) {
        const Window child = Zelk_Window_Id();
        // 0x1F00 covers the state bits of buttons 1 to 5. The mask is fresh because Zelk_Window_Id
        // has just queried the pointer, so that call must stay ahead of this line.
        const bool held = (ZELKEvent.mask & 0x1F00) != 0;
        // Restarting on each turn with a button down keeps the wait from expiring during a long
        // hold or drag.
        if (held) Zelk_Timer(400, 0, Zelk_Timer_flg);
        if (XEventsQueued(theDisplay, QueuedAfterReading) > 0) {
            zelk_next_event();
            const Window w = ZELKEvent.event.xany.window;
            if (ZELKEvent.event.type == ZELK_PRESS) {
                a = w;
                down = true;
            } else if (ZELKEvent.event.type == ZELK_RELEASE && down) {
                // The window in the release event cannot tell where the pointer is, since X's
                // automatic grab during a press keeps reporting to the grabbing window. The
                // pointer is queried instead, and a release outside the pressed window is not
                // counted.
                if (Zelk_Window_Id() == a) ++count;
                // One press can yield one counted release, so letting go of a second button does
                // not count again.
                down = false;
            }
            zelk_dispatch(w);
        } else if (held && child == a && Zelk_EXPEventCHK(a, zelk_bit(ZELK_HOLD))) {
            // Hold is made up here, not sent by X. It repeats on each turn with an empty queue
            // while the button stays down over the window, without a sleep, so the handler's own
            // work or waiting sets the pace.
            ZELKEvent.event.type = ZELK_HOLD;
            ZELKEvent.event.xany.window = a;
            zelk_dispatch(a);
        } else {
            // Nothing to do this turn: sleep until an event, the timer's end or the next look.
            zelk_wait_input(-1, kClickLookMs);
        }
    }
    // Clearing the window makes the caller's final dispatch do nothing unless the record accepts
    // the outcome below.
    ZELKEvent.event.xany.window = 0;
    // Two or more releases count as a double click. A window that takes clicks but not double
    // clicks gets nothing for two quick clicks, as there is no falling back to the single one.
    const int candidate = count == 0 ? ZELK_OTHER : count == 1 ? ZELK_CLICK : ZELK_DCLICK;
    if (Zelk_EXPEventCHK(a, zelk_bit(candidate))) {
        ZELKEvent.event.type = candidate;
        ZELKEvent.event.xany.window = a;
    }
}

void mouse_event() {
    // Events first; with none queued the idle list runs once and the loop sleeps until the X
    // connection has input, the timer is due or the idle list's next turn (none: no limit).
    while (XEventsQueued(theDisplay, QueuedAfterReading) == 0) {
        // In synchronous mode each request from an idle callback waits for the server, so idle
        // drawing cannot pile up in the buffer ahead of user input.
        XSynchronize(theDisplay, True);
        zelk_run_back();
        XSynchronize(theDisplay, False);
        // The queue is checked again because those round trips may have moved events from the
        // socket into Xlib's queue, where poll cannot see them and would sleep on.
        if (XEventsQueued(theDisplay, QueuedAfterReading) == 0) zelk_wait_input(-1, zelk_wait_timeout());
    }
    zelk_next_event();
    if (ZELKEvent.event.type == ZELK_PRESS) {
        zelk_dispatch(ZELKEvent.event.xany.window);
        zelk_click_detect();
    } else if (ZELKEvent.event.type == ZELK_MOTION) {
        // With PointerMotionHintMask the server may send one motion event and then hold back more
        // until the pointer is queried. This call therefore both fetches the position, relative to
        // the main window, and lets further motion through.
        Zelk_MUSQuery(theMain);
    }
    // After a press this is the second dispatch: the first delivered the press itself, this one
    // delivers the click result, if there is one.
    zelk_dispatch(ZELKEvent.event.xany.window);
}

}  // namespace

int zelk_code_of(int type) {
    // Core X event types end at 35, below the first toolkit code, so a type that is already
    // translated passes through unchanged.
    if (type >= ZELK_OTHER && type <= ZELK_KEYRELEASE) return type;
    switch (type) {
    case Expose: return ZELK_EXPOSE;
    case EnterNotify: return ZELK_ENTER;
    case LeaveNotify: return ZELK_LEAVE;
    case ButtonPress: return ZELK_PRESS;
    case ButtonRelease: return ZELK_RELEASE;
    case MotionNotify: return ZELK_MOTION;
    case ConfigureNotify: return ZELK_CONFIGURE;
    case KeyPress: return ZELK_KEYPRESS;
    case KeyRelease: return ZELK_KEYRELEASE;
    default: return ZELK_OTHER;
    }
}

// Sizes are settled before positions, because an offset from the right or bottom needs the final
// size. On a 1280x1024 screen, "800x600-10-20" gives x = 1280 - 10 - 800 - 2 = 468 and y = 1024 -
// 20 - 600 - 2 = 402.
ZelkPlace zelk_main_place(const char* user, int x, int y, int width, int height, unsigned screen_width,
                          unsigned screen_height) {
    int ux = 0, uy = 0;
    unsigned uw = 0, uh = 0;
    const int mask = user ? XParseGeometry(user, &ux, &uy, &uw, &uh) : 0;
    // The whole window, border included, on the screen; a size of 0 is no window X can make.
    const long long sw = screen_width, sh = screen_height, outside = 2LL * kMainBorder;
    const long long most_w = std::max(1LL, sw - outside), most_h = std::max(1LL, sh - outside);
    const long long w = std::clamp<long long>((mask & WidthValue) ? uw : width, 1, most_w);
    const long long h = std::clamp<long long>((mask & HeightValue) ? uh : height, 1, most_h);
    long long px = x, py = y;
    // A negative offset measures from the right or bottom edge to the window's, as XGeometry's.
    if (mask & XValue) px = (mask & XNegative) ? sw + ux - w - outside : ux;
    if (mask & YValue) py = (mask & YNegative) ? sh + uy - h - outside : uy;
    // The upper bound is itself kept at 0 or more, since std::clamp requires that its low limit
    // not exceed the high one.
    px = std::clamp<long long>(px, 0, std::max(0LL, sw - w - outside));
    py = std::clamp<long long>(py, 0, std::max(0LL, sh - h - outside));
    return {static_cast<int>(px),
            static_cast<int>(py),
            static_cast<unsigned>(w),
            static_cast<unsigned>(h),
            static_cast<unsigned>(std::clamp<long long>(width, 1, most_w)),
            static_cast<unsigned>(std::clamp<long long>(height, 1, most_h)),
            mask};
}

int Zelk_init(int argc, char** argv, int x, int y, int width, int height, const char* title) {
    std::setlocale(LC_ALL, "");
    theAppName = argv[0];
    zelk_context = XUniqueContext();
    const char* display_name = nullptr;
    const char* bg = nullptr;
    const char* fg = nullptr;
    const char* geom = nullptr;
    // Options are read in pairs. An unknown word prints the usage, skips its partner and goes on;
    // an option that ends the line without a value stays null and falls back to the X resources or
    // the default.
    for (int i = 1; i < argc; i += 2) {
        const char* w = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!std::strcmp(w, "-display") || !std::strcmp(w, "-d")) display_name = v;
        else if (!std::strcmp(w, "-background") || !std::strcmp(w, "-bg")) bg = v;
        else if (!std::strcmp(w, "-foreground") || !std::strcmp(w, "-fg")) fg = v;
        else if (!std::strcmp(w, "-geometry") || !std::strcmp(w, "-g")) geom = v;
        else
            std::fprintf(stderr, "%s [-display name] [-geometry geom] [-foreground color] [-background color]\n",
                         theAppName);
    }
    theDisplay = XOpenDisplay(display_name);
    if (!theDisplay) {
        std::fprintf(stderr, "%s: Can't open display named %s\n", argv[0], XDisplayName(display_name));
        std::exit(1);
    }
    const int screen = DefaultScreen(theDisplay);
    Display_width = static_cast<unsigned>(DisplayWidth(theDisplay, screen));
    Display_height = static_cast<unsigned>(DisplayHeight(theDisplay, screen));
    if (!bg) bg = XGetDefault(theDisplay, theAppName, "background");
    if (!fg) fg = XGetDefault(theDisplay, theAppName, "foreground");
    if (!geom) geom = XGetDefault(theDisplay, theAppName, "geometry");

    char** missing = nullptr;
    int missing_count = 0;
    char* def_string = nullptr;
    // The toolkit's texts are EUC-JP whatever the user's locale: the font set, which keeps the
    // locale it was made in for all its drawing, is made in an EUC-JP locale when one exists.
    const std::string user_ctype = std::setlocale(LC_CTYPE, nullptr);
    const char* codeset = nl_langinfo(CODESET);
    const bool euc = codeset && (!std::strcmp(codeset, "EUC-JP") || !std::strcmp(codeset, "eucJP"));
    if (!euc && !std::setlocale(LC_CTYPE, "ja_JP.eucJP")) {
        std::setlocale(LC_CTYPE, user_ctype.c_str());
        std::fprintf(stderr,
                     "%s: no EUC-JP locale is installed, so the Japanese texts show as boxes: install the "
                     "locales package and run \"localedef -i ja_JP -f EUC-JP ja_JP.eucJP\" as root "
                     "(scripts/deps.sh does both)\n",
                     theAppName);
    }
    zelk_FontSet = XCreateFontSet(theDisplay, kFontList, &missing, &missing_count, &def_string);
    // Restored from a std::string copy, because later setlocale calls may overwrite the buffer
    // that setlocale returned.
    std::setlocale(LC_CTYPE, user_ctype.c_str());
    if (!zelk_FontSet) {
        std::printf("error\n");
        std::exit(1);
    }
    if (missing_count > 0) {
        std::fprintf(stderr, "The following charsets are missing\n");
        for (int i = 0; i < missing_count; ++i) std::fprintf(stderr, "%s\n", missing[i]);
        std::fprintf(stderr, "The string \"%s\" will be used in place\n", def_string ? def_string : "");
    }
    // The list of missing charsets is the caller's to free; def_string belongs to Xlib and is left
    // alone.
    if (missing) XFreeStringList(missing);
    zelk_FontSetExtents = XExtentsOfFontSet(zelk_FontSet);
    zelk_FontWidth = zelk_FontSetExtents->max_logical_extent.width + 9;
    zelk_FontHeight = zelk_FontSetExtents->max_logical_extent.height + 9;

    // The visual must also be the default one: XCreateSimpleWindow gives the main window its
    // parent's visual, and a colormap of another visual could not be attached to it.
    if (!XMatchVisualInfo(theDisplay, screen, 8, PseudoColor, &zelk_visualinfo) ||
        zelk_visualinfo.visual != DefaultVisual(theDisplay, screen)) {
        std::fprintf(stderr, "%s: Not PseudoColor 8 depth display\n", argv[0]);
        std::exit(1);
    }
    for (int i = 0; i < 256; ++i) {
        zelk_colors[i] = XColor{};
        // Entry i names pixel i and flags all three components, so XStoreColors can write the
        // table straight into the cells.
        zelk_colors[i].pixel = static_cast<unsigned long>(i);
        zelk_colors[i].flags = DoRed | DoGreen | DoBlue;
    }
    XColor c;
    const Colormap def = DefaultColormap(theDisplay, screen);
    if (!XParseColor(theDisplay, def, bg ? bg : "white", &c)) c.red = c.green = c.blue = 65535;
    zelk_colors[theBGpix].red = c.red, zelk_colors[theBGpix].green = c.green, zelk_colors[theBGpix].blue = c.blue;
    if (!XParseColor(theDisplay, def, fg ? fg : "black", &c)) c.red = c.green = c.blue = 0;
    zelk_colors[theFGpix].red = c.red, zelk_colors[theFGpix].green = c.green, zelk_colors[theFGpix].blue = c.blue;
    // AllocAll makes every cell writable by this client, which XStoreColors needs. The table, with
    // its background and foreground, has to be filled before Zelk_ColorSet sends it.
    zelk_colormap = XCreateColormap(theDisplay, RootWindow(theDisplay, screen), zelk_visualinfo.visual, AllocAll);
    Zelk_ColorSet();

    const ZelkPlace place = zelk_main_place(geom, x, y, width, height, Display_width, Display_height);
    XSizeHints hints{};
    hints.flags = PPosition | PSize | PMinSize;
    // The user flags tell the window manager that a person chose the place or size, so that it can
    // honour them over its own placement.
    if (place.mask & (XValue | YValue)) hints.flags |= USPosition;
    if (place.mask & (WidthValue | HeightValue)) hints.flags |= USSize;
    hints.x = place.x, hints.y = place.y, hints.width = static_cast<int>(place.width);
    hints.height = static_cast<int>(place.height);
    hints.min_width = static_cast<int>(place.min_width), hints.min_height = static_cast<int>(place.min_height);
    theMain = XCreateSimpleWindow(theDisplay, RootWindow(theDisplay, screen), place.x, place.y, place.width,
                                  place.height, kMainBorder, theFGpix, theBGpix);
    // The name is the program's (in the user's character set) and the title (EUC-JP, as all the
    // toolkit's texts), both in UTF-8 for the window manager.
    const std::string program = convert_text("UTF-8", terminal_charset(), argv[0], "?");
    set_names(theMain, program + " " + convert_text("UTF-8", "EUC-JP", title ? title : "", "?"), program, argv,
              argc, &hints);
    XWMHints wm{};
    wm.flags = InputHint | StateHint;
    wm.input = True;
    wm.initial_state = NormalState;
    XSetWMHints(theDisplay, theMain, &wm);

    XGCValues v{};
    v.foreground = theFGpix;
    v.background = theBGpix;
    zelk_GC = XCreateGC(theDisplay, theMain, GCForeground | GCBackground, &v);
    v.function = GXinvert;
    // 1 ^ 0 = 1, so inversion flips the lowest bit alone: pixel 0 becomes 1, 1 becomes 0, and
    // drawing the same shape again restores it.
    v.plane_mask = theFGpix ^ theBGpix;
    zelk_GCinvert = XCreateGC(theDisplay, theMain, GCFunction | GCPlaneMask | GCForeground | GCBackground, &v);
    v.function = GXxor;
    v.plane_mask = 1;
    // Lets the xor GC draw across child windows, which would otherwise clip it.
    v.subwindow_mode = IncludeInferiors;
    zelk_GCxor = XCreateGC(theDisplay, theMain,
                           GCFunction | GCPlaneMask | GCForeground | GCBackground | GCSubwindowMode, &v);
    zelk_GCstippled = XCreateGC(theDisplay, theMain, 0, nullptr);

    XSetWindowAttributes wa{};
    // Keeps the existing pixels at the top left when the window is resized, where X's default
    // would discard them.
    wa.bit_gravity = NorthWestGravity;
    wa.colormap = zelk_colormap;
    XChangeWindowAttributes(theDisplay, theMain, CWBitGravity | CWColormap, &wa);
    // Without a window manager nobody else installs the private colours, and the screen would
    // show the tool through another program's colormap.
    if (!window_manager_running()) XInstallColormap(theDisplay, zelk_colormap);
    // Selected before mapping, so that the first expose and configure events are not missed.
    XSelectInput(theDisplay, theMain, ZELK_XEVENTS);
    XMapWindow(theDisplay, theMain);
    if (!XGetWindowAttributes(theDisplay, theMain, &theAttr)) {
        std::fprintf(stderr, "Error getting attributes of Main.\n");
        std::exit(2);
    }
    return Zelk_Dev_Check();
}

// Resources go before the connection that holds them. Clearing theDisplay afterwards makes
// Zelk_FindContext return null from then on.
void Zelk_Close() {
    XFreeGC(theDisplay, zelk_GC);
    XFreeGC(theDisplay, zelk_GCinvert);
    XFreeGC(theDisplay, zelk_GCxor);
    XFreeGC(theDisplay, zelk_GCstippled);
    XFreeColormap(theDisplay, zelk_colormap);
    XFreeFontSet(theDisplay, zelk_FontSet);
    XDestroyWindow(theDisplay, theMain);
    XCloseDisplay(theDisplay);
    theDisplay = nullptr;
    Zelk_Dev_Close();
}

// Handles one event per call, or a whole click sequence when it is a press. The device number is
// checked on each call, so a bad number or an unavailable tablet falls back to the mouse.
void Zelk_process_event() {
    end_if_signalled();
    if (zelk_Dev_No < 0 || zelk_Dev_No > 1 || zelk_Dev_stat[zelk_Dev_No] != 1) zelk_Dev_No = 0;
    if (zelk_Dev_No == 1) tab_event();
    else mouse_event();
    XFlush(theDisplay);
}

void Zelk_ColorSet() {
    // Limits the store to the cells the visual has, and to the table's 256 entries.
    const int n = DefaultVisual(theDisplay, DefaultScreen(theDisplay))->map_entries;
    XStoreColors(theDisplay, zelk_colormap, zelk_colors, n < 256 ? n : 256);
}

zelk_window_record* Zelk_FindContext(Window w) {
    XPointer p = nullptr;
    if (!theDisplay || XFindContext(theDisplay, w, zelk_context, &p) != 0) return nullptr;
    return reinterpret_cast<zelk_window_record*>(p);
}

void* zelk_zero_alloc(size_t size, const char* message) {
    void* p = std::calloc(1, size);
    if (!p) {
        std::fprintf(stderr, "%s\n", message);
        std::exit(1);
    }
    return p;
}

char* zelk_strdup(const char* text, const char* message) {
    // Counts the terminator, so "abc" takes 4 bytes. The text must not be null.
    const size_t n = std::strlen(text) + 1;
    return static_cast<char*>(std::memcpy(zelk_zero_alloc(n, message), text, n));
}

zelk_window_record* zelk_new_record(Window w, Window parent, unsigned event_mask, zelk_handler handler,
                                    void* data) {
    auto* rec = zelk_alloc<zelk_window_record>("No memory for window record");
    rec->window = w;
    rec->parent = parent;
    rec->event_mask = event_mask;
    rec->handler = handler;
    rec->data = data;
    XSaveContext(theDisplay, w, zelk_context, reinterpret_cast<XPointer>(rec));
    return rec;
}

int Zelk_EventON(Window w, long mask) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(theDisplay, w, &a)) return 0;
    // XSelectInput replaces this client's whole mask for the window, so the current one is read
    // first and merged. This controls what the server sends; the Zelk_EXPEvent functions control
    // what the record's handler accepts.
    XSelectInput(theDisplay, w, a.your_event_mask | mask);
    return 1;
}

int Zelk_EventOFF(Window w, long mask) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(theDisplay, w, &a)) return 0;
    XSelectInput(theDisplay, w, a.your_event_mask & ~mask);
    return 1;
}

int Zelk_EXPEventON(Window w, unsigned bits) {
    zelk_window_record* r = Zelk_FindContext(w);
    if (!r) return 0;
    r->event_mask |= bits;
    return 1;
}

int Zelk_EXPEventOFF(Window w, unsigned bits) {
    zelk_window_record* r = Zelk_FindContext(w);
    if (!r) return 0;
    r->event_mask &= ~bits;
    return 1;
}

bool Zelk_EXPEventCHK(Window w, unsigned bits) {
    zelk_window_record* r = Zelk_FindContext(w);
    // All the given bits must be set, not just one of them.
    return r && (r->event_mask & bits) == bits;
}

bool Zelk_MUSQuery(Window w) {
    zelk_event_record& e = ZELKEvent;
    return XQueryPointer(theDisplay, w, &e.root, &e.child, &e.root_x, &e.root_y, &e.win_x, &e.win_y, &e.mask);
}

int Zelk_DEVQuery(Window w) {
    // False means that the pointer is on another screen, and 0 is returned before the tablet is
    // read.
    if (!Zelk_MUSQuery(w)) return 0;
    if (zelk_Dev_No != 1) return 1;
    int x, y, status;
    if (!zelk_Tab_READ(&x, &y, &status)) {
        // A failed tablet read switches to the mouse for later calls.
        zelk_Dev_No = 0;
        return 0;
    }
    XWarpPointer(theDisplay, None, RootWindow(theDisplay, DefaultScreen(theDisplay)), 0, 0, 0, 0, x, y);
    // The position stays that of the query before the warp: callers see the pen one query late.
    ZELKEvent.mask = (ZELKEvent.mask & ~0x1F00u) | zelk_tab_mask(status);
    return 1;
}

// Descends from the root to the innermost window under the pointer, one server round trip per
// level. On return ZELKEvent holds the button state and the position relative to the window
// returned.
Window Zelk_Window_Id() {
    Window w = RootWindow(theDisplay, DefaultScreen(theDisplay));
    for (;;) {
        Zelk_MUSQuery(w);
        if (ZELKEvent.child == 0) return w;
        w = ZELKEvent.child;
    }
}

zelk_back_process* Zelk_BACKappend(void (*callback)(void*), void* data) {
    auto* e = static_cast<zelk_back_process*>(std::calloc(1, sizeof(zelk_back_process)));
    if (!e) {
        std::fprintf(stderr, "No memory for Back_Process");
        std::exit(1);
    }
    // Appending at the tail keeps callbacks in the order they were added. The static head gives
    // the first entry a predecessor too, so Zelk_BACKdelete can unlink it without a special case.
    zelk_back_process* last = &zelk_Back_Process;
    while (last->next) last = last->next;
    e->callback = callback;
    e->data = data;
    e->prev = last;
    last->next = e;
    return e;
}

void Zelk_BACKdelete(zelk_back_process* entry) {
    for (zelk_back_process* e = zelk_Back_Process.next; e; e = e->next) {
        // Compares addresses while walking the list, so a null or unlisted entry changes nothing.
        if (e != entry) continue;
        e->prev->next = e->next;
        if (e->next) e->next->prev = e->prev;
        std::free(e);
        return;
    }
}

void Zelk_Timer_flg(int) { zelk_Timer_flg = 0; }

void Zelk_Timer(int first_ms, int interval_ms, void (*handler)(int)) {
    // Once the program is ending the alarm is its bound: no wait arms it again, each ends at once.
    const sigset_t ends = end_signal_set();
    sigset_t old;
    // End signals are held back until the timer is set, so that none can arrive between the check
    // and the arming and have its alarm replaced.
    sigprocmask(SIG_BLOCK, &ends, &old);
    if (end_signal()) {
        zelk_Timer_flg = 0;
        sigprocmask(SIG_SETMASK, &old, nullptr);
        return;
    }
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;  // BSD semantics: the handler stays, slow calls restart
    if (sigaction(SIGALRM, &sa, nullptr) != 0) {
        std::perror("signal");
        std::exit(1);
    }
    itimerval off{};
    // The old timer is stopped before the flag is raised; otherwise its late expiry could clear
    // the flag for the new wait.
    setitimer(ITIMER_REAL, &off, nullptr);
    zelk_Timer_flg = 1;
    itimerval t{};
    t.it_value.tv_sec = first_ms / 1000;
    // Split because tv_usec must stay below one million: 1500 ms becomes 1 s and 500000
    // microseconds. An interval of 0 makes the timer fire once.
    t.it_value.tv_usec = (first_ms % 1000) * 1000;
    t.it_interval.tv_sec = interval_ms / 1000;
    t.it_interval.tv_usec = (interval_ms % 1000) * 1000;
    if (first_ms > 0) setitimer(ITIMER_REAL, &t, nullptr);
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

void Zelk_EndOnSignals(void (*on_end)(int sig)) {
    // Set before the handlers are installed, since end_on_lost_display calls it without a check.
    g_on_end = on_end;
    catch_end_signals(kEndBoundSeconds, &zelk_Timer_flg);
    XSetIOErrorHandler(end_on_lost_display);
}

int Zelk_Dev_Check() {
    zelk_Dev_stat[0] = 1;
    zelk_Dev_stat[1] = zelk_Tab_ON() == 1 ? 1 : 0;
    return zelk_Dev_stat[1];
}

void Zelk_Dev_Close() {
    zelk_Dev_stat[0] = 0;
    // The line is closed only if it was opened, and clearing the flag keeps a second call from
    // closing it again.
    if (zelk_Dev_stat[1] == 1) zelk_Tab_OFF();
    zelk_Dev_stat[1] = 0;
}
