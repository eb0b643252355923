// The button registry and dispatch: save-window lists filled from the front and reset as a
// whole, lookups that stop at the first free slot, and the dispatcher that runs the first entry
// of a button's event list matching the current event.
#include "editor/shell/xlayer/buttons.hpp"

#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

// Ties X windows to XButton records and runs their event handlers. MakeXButton3 creates a window
// and SetXButton takes an existing one; both fill the button, set button_dispatch as its
// dispatcher and append it to a save-window list. FindSaveWindow2 leads from a display and window
// back to the button, and button_dispatch then picks the handler from the global Event. Event
// lists end at an entry whose mask is 0, and save-window lists must stay filled without gaps.
unsigned long event_list_mask(const EventEntry* events) {
    unsigned long mask = 0;
    for (const EventEntry* e = events; e && e->mask != 0; ++e) mask |= e->mask;
    return mask;
}

// Returns the first free slot, or null when the list is full. Entries with the same window are not
// looked for, so saving a window twice takes two slots.
SaveWindowEntry* SearchLast2(SaveWindowEntry* list, int capacity) {
    for (int i = 0; i < capacity; ++i)
        if (!list[i].in_use) return &list[i];
    return nullptr;
}

SaveWindowEntry* SearchLast(SaveWindowEntry* list) { return SearchLast2(list, kTopSaveWindows); }

int SaveWindow2(Display* d, Window w, XButton* b, SaveWindowEntry* list, int capacity) {
    SaveWindowEntry* slot = SearchLast2(list, capacity);
    if (!slot) return -1;
    slot->display = d;
    slot->window = w;
    slot->button = b;
    // Any non-null pointer marks the slot as taken; the slot's own address serves for that.
    slot->in_use = slot;
    return 1;
}

int SaveWindow(Display* d, Window w, XButton* b, SaveWindowEntry* list) {
    return SaveWindow2(d, w, b, list, kTopSaveWindows);
}

int FindSaveWindow2(Display* d, Window w, XButton** b, SaveWindowEntry* list, int capacity) {
    for (int i = 0; i < capacity; ++i) {
        // Slots fill from the front, so the first free one ends the search. Clearing a single slot
        // in the middle would hide the entries behind it.
        if (!list[i].in_use) return -1;
        if (list[i].display == d && list[i].window == w) {
            *b = list[i].button;
            return 1;
        }
    }
    return -1;
}

int FindSaveWindow(Display* d, Window w, XButton** b, SaveWindowEntry* list) {
    // The menu list is smaller; its search must not run past its last slot.
    int capacity = list == menusavewind ? kMenuSaveWindows : kTopSaveWindows;
    return FindSaveWindow2(d, w, b, list, capacity);
}

// Clears the entries only; the windows and buttons they point to are left as they are.
void FreeSaveWindow2(SaveWindowEntry* list, int capacity) {
    for (int i = 0; i < capacity; ++i) list[i] = SaveWindowEntry{};
}

void FreeSaveWindow(SaveWindowEntry* list) {
    int capacity = list == menusavewind ? kMenuSaveWindows : kTopSaveWindows;
    FreeSaveWindow2(list, capacity);
}

int MakeXButton3(XButton* b, int x, int y, int width, int height, int border, unsigned long bp,
                 unsigned long bg, Window parent, const EventEntry* events,
                 SaveWindowEntry* list, int capacity, int map) {
    b->window = XCreateSimpleWindow(display, parent, x, y, width, height, border, bp, bg);
    b->parent = parent;
    b->events = events;
    b->dispatcher = button_dispatch;
    // Events are selected before the window is mapped, so that the first Expose is not missed.
    if (events) XSelectInput(display, b->window, event_list_mask(events));
    if (map) XMapRaised(display, b->window);
    // 0 means the list had no free slot; the window exists and the button is filled in by then.
    return SaveWindow2(display, b->window, b, list, capacity) == 1 ? 1 : 0;
}

int MakeXButton2(XButton* b, int x, int y, int width, int height, int border, unsigned long bp,
                 unsigned long bg, Window parent, const EventEntry* events, int map) {
    return MakeXButton3(b, x, y, width, height, border, bp, bg, parent, events, topsavewind,
                        kTopSaveWindows, map);
}

// Neither selects events nor maps the window, so both are up to the caller.
int SetXButton(XButton* b, Window w, const EventEntry* events, SaveWindowEntry* list,
               int capacity) {
    b->window = w;
    b->parent = 0;
    b->events = events;
    b->dispatcher = button_dispatch;
    return SaveWindow2(display, w, b, list, capacity) == 1 ? 1 : 0;
}

namespace {

void draw_label(Window w, const char* label) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, w, &a)) return;
    const char* text = label ? label : "";
    // Half the window less half the text: a width of 100 and a text of 40 give x = 50 - 20 = 30.
    int x = a.width / 2 - text_width(font0, text) / 2;
    int y = a.height / 2 - (font0->max_bounds.ascent + font0->max_bounds.descent) / 2;
    XClearWindow(display, w);
    XSetFont(display, xorgc, font0->fid);
    text_write_color3(w, xorgc, x, y, text, font0, fore);
}

}  // namespace

void button_dispatch(XButton* b) {
    if (!b->events || Event.xany.window != b->window) return;
    for (const EventEntry* e = b->events; e->mask != 0; ++e) {
        if (e->type == Event.type) {
            if (Event.type == Expose) {
                // The count says how many Expose events still follow, so drawing waits for the
                // last of the series.
                if (Event.xexpose.count != 0) return;
                if (e->handler)
                    e->handler(e->data);
                else
                    draw_label(b->window, e->label);
            } else if (e->handler) {
                e->handler(e->data);
            }
            // The first entry of the event's type ends the search, even without a handler, so
            // order in the list matters.
            return;
        }
        if (Event.type == MappingNotify) XRefreshKeyboardMapping(&Event.xmapping);
    }
}

// The long carries a pointer to the text, and null draws as empty. The window comes from the
// global Event, so this is only meaningful while that event is being handled.
void _MojiWriteCenter(long text) {
    const char* t = reinterpret_cast<const char*>(text);
    Window w = Event.xany.window;
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, w, &a)) return;
    if (!t) t = "";
    int x = a.width / 2 - text_width(font0, t) / 2;
    int y = a.height / 2 - (font0->max_bounds.ascent + font0->max_bounds.descent) / 2;
    XClearWindow(display, w);
    text_write_color2(w, gc, x, y, t, font0, fore, back);
}
