// The directory list on screen: entries two to a row, the scroll-bar thumb and its drag.
#include "editor/shell/dir_list_view.hpp"

#include <poll.h>

#include <cstring>

#include "editor/shell/shell_state.hpp"
#include "editor/shell/dialog_common.hpp"
#include "editor/shell/xlayer/tablet_events.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

// get_dir calls this before it opens the directory, so what was drawn so far is sent before a slow
// read. The test lets a directory be read with no display open.
void dir_list_flush_output() {
    if (display) flush();
}

// The list comes by value, but the copy's head points at the caller's entries, so nothing may be
// freed here. Ten rows of H / 10 pixels hold 20 entries, filled left to right. In characters from
// the start of a column, the mark stands at 26 and the 14-character date at 32, which ends at 46,
// just before the second column at 47.
void dirwin_drw(XWindowAttributes attr, Window w, DirList list, const char* mark) {
    const int H = attr.height;
    const int hS = font_height(afonts);
    const int c = text_width(afonts, "X");
    const int top0 = H / 20 - (hS + 4) / 2;
    DirEntry* e = dir_entry_at(&list, 2 * list.top);
    for (int i = 0; i < 20 && e; ++i, e = e->next) {
        const int x = (i % 2 == 0) ? 5 : 5 + 47 * c;
        const int y = top0 + (i / 2) * (H / 10);
        char shown[sizeof e->name + 1];
        size_t n = strlen(e->name);
        // A name of more than 30 characters shows only its first 26. The slash is added after the
        // cut, so a long directory name keeps it, and the terminator comes last because memcpy
        // brings none.
        if (n > 30) n = 26;
        memcpy(shown, e->name, n);
        if (e->dirflag) shown[n++] = '/';
        shown[n] = 0;
        text_write(w, agcs, x, y, shown, afonts);
        text_write(w, agcs, x + 26 * c, y, e->dirflag ? "<DIR>" : mark, afonts);
        text_write(w, agcs, x + 32 * c, y, e->date, afonts);
    }
}

namespace {

// The thumb's geometry: unit is the bar's pixels per list line, height the pixels that the ten
// visible lines take.
struct Thumb {
    double unit;
    int height;
};

// An odd count rounds up, as the last entry has a line to itself. A bar 201 high with 40 entries
// gives 20 lines, a unit of 10.0 and a height of 100. An empty list gives unit 0, which callers
// must not divide by.
Thumb thumb_of(int bar_height, int count) {
    int lines = (count + 1) / 2;
    double unit = lines > 0 ? static_cast<double>(bar_height - 1) / lines : 0.0;
    return Thumb{unit, static_cast<int>(10 * unit)};
}

}  // namespace

void scrolb_drw(XWindowAttributes attr, Window w, int count, int top) {
    if (count <= 0) return;
    // Up to 20 entries fit on the ten visible lines, so the thumb fills the bar.
    if (count <= 20) {
        Fillboxw(w, agcm, 1, 1, attr.width - 2, attr.height - 2, fore);
        return;
    }
    Thumb t = thumb_of(attr.height, count);
    int y = top == 0 ? 1 : static_cast<int>(top * t.unit);
    Fillboxw(w, agcm, 1, y, attr.width - 2, t.height, fore);
}

void dir_scroll(int press_y, Window bar, DirList* list, const char* text,
                void (*expose)(XEvent), void (*list_redraw)(const char*)) {
    XWindowAttributes attr{};
    Get_window_atr(bar, &attr);
    Thumb t = thumb_of(attr.height, list->count);
    const int start_top = list->top;
    int drawn_top = list->top;
    const int offset = static_cast<int>(list->top * t.unit - press_y);
    for (;;) {
        event_set(&Event);
        switch (Event.type) {
        case MotionNotify: {
            if (Event.xmotion.window != bar || t.unit <= 0) break;
            int pos = Event.xmotion.y + offset;
            int maxpos = attr.height - t.height - 1;
            // The upper limit is applied first on purpose: for a short list the thumb is taller
            // than the bar and maxpos is negative, and the second test then brings the position
            // back to 0.
            if (pos > maxpos) pos = maxpos;
            if (pos < 0) pos = 0;
            int top = static_cast<int>(pos / t.unit);
            list->top = top;
            // The bar is repainted only when the top line changes, not on every pixel of movement.
            if (top != drawn_top) {
                Clearwindow(bar);
                int y = (pos == 0 || top == 0) ? 1 : pos;
                Fillboxw(bar, agcm, 1, y, attr.width - 2, t.height, fore);
                drawn_top = top;
            }
            break;
        }
        case ButtonRelease:
            if (list->top != start_top && list_redraw) list_redraw(text);
            return;
        case Expose:
            if (expose) expose(Event);
            break;
        case MappingNotify:
            RefreshKeyboardMapping(&Event);
            break;
        default:
            break;
        }
    }
}

// Both redraws are called without a null test, unlike in dir_scroll, so the caller must pass both.
void dir_step(DirList* list, bool up, const char* text, void (*list_redraw)(const char*),
              void (*bar_redraw)()) {
    const int n = list->count, lines = n / 2 + n % 2;
    if (n < 20) return;
    if (up && list->top == 0) return;
    if (!up && list->top + 10 >= lines) return;
    // Phase 1 waits and phase 0 steps, in turn. With optparam.tablet at 1 the wait comes first;
    // otherwise the first step is immediate.
    int phase = optparam.tablet == 1 ? 1 : 0;
    for (;;) {
        // Pending events are taken one per pass before any wait or step, and the phase stays as it
        // was, so a release already queued stops the list before it moves again.
        if (Event_queued(display, QueuedAfterReading)) {
            XEvent ev;
            XNextEvent(display, &ev);
            if (ev.type == ButtonRelease) return;
            if (ev.type == MappingNotify) RefreshKeyboardMapping(&ev);
            continue;
        }
        flush();
        if (phase == 1) {
            poll(nullptr, 0, 85);
        } else {
            bool end = false;
            if (up) {
                if (--list->top <= 0) {
                    list->top = 0;
                    end = true;
                }
            } else if (++list->top >= lines - 10) {
                // The last top line still fills all ten rows: 41 entries make 21 lines, so top
                // stops at 11. The final position is drawn before the return.
                list->top = lines - 10;
                end = true;
            }
            list_redraw(text);
            bar_redraw();
            if (end) return;
        }
        get_tabdat2();
        phase ^= 1;
    }
}
