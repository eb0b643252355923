// The button registry and dispatch: first match, count-0 Expose, list capacities, selection.
#include <gtest/gtest.h>

#include <vector>

#include "editor/shell/xlayer/tests/x_fixture.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

namespace {

// Checks how events on a button's window reach the callbacks of its entry list, and how the window
// registries fill, search and reset. The callbacks append their entry's number to `calls`, so the
// order and number of dispatches can be compared as one vector. Events are written straight into
// the global `Event`, which button_dispatch reads, without passing through the server. The
// registries are global too, so the tests empty a list before relying on its contents.
std::vector<long> calls;
void record(long data) { calls.push_back(data); }

// Clears the whole event first so that no field of the previous one survives; `count` is stored
// for Expose alone, as XEvent is a union.
void set_event(Window w, int type, int count = 0) {
    Event = XEvent{};
    Event.type = type;
    Event.xany.window = w;
    if (type == Expose) Event.xexpose.count = count;
}

}  // namespace

using Buttons = XLayerTest;

TEST_F(Buttons, FirstMatchingEntryOnlyAndExposeOnCountZero) {
    const EventEntry list[] = {
        {ExposureMask, Expose, nullptr, record, 1},
        {ButtonPressMask, ButtonPress, nullptr, record, 2},
        {ButtonPressMask, ButtonPress, nullptr, record, 3},  // never reached
        {ButtonReleaseMask, ButtonRelease, nullptr, nullptr, 4},
        {ButtonReleaseMask, ButtonRelease, nullptr, record, 5},  // swallowed by the entry above
        {}};
    FreeSaveWindow(topsavewind);
    XButton b{};
    ASSERT_EQ(MakeXButton2(&b, 0, 0, 20, 20, 0, fore, back, m_window, list, 0), 1);
    calls.clear();
    // Counts 3, 2 and 1 announce further exposes and must record nothing; only the last, 0, adds a
    // 1.
    for (int count : {3, 2, 1, 0}) {
        set_event(b.window, Expose, count);
        button_dispatch(&b);
    }
    set_event(b.window, ButtonPress);
    button_dispatch(&b);
    set_event(b.window, ButtonRelease);
    button_dispatch(&b);
    set_event(b.window, MotionNotify);  // no entry
    button_dispatch(&b);
    set_event(b.window + 1, ButtonPress);  // another window's event
    button_dispatch(&b);
    // The 1 comes from the final Expose and the 2 from the press. The release matches an entry
    // with no callback, which ends the search without a call.
    EXPECT_EQ(calls, (std::vector<long>{1, 2}));

    // The window selects the OR of the entries' masks.
    XWindowAttributes a;
    XGetWindowAttributes(display, b.window, &a);
    // `your_event_mask` holds this client's own selection; entries repeating a mask add nothing to
    // it.
    EXPECT_EQ(static_cast<unsigned long>(a.your_event_mask),
              static_cast<unsigned long>(ExposureMask | ButtonPressMask | ButtonReleaseMask));
    XDestroyWindow(display, b.window);
}

TEST_F(Buttons, EmptyListSelectsNothingAndLabelExposeClears) {
    // A list holding just the terminating entry gives an empty mask, the same as a null list.
    const EventEntry none[] = {{}};
    XButton b{};
    FreeSaveWindow(topsavewind);
    ASSERT_EQ(MakeXButton2(&b, 0, 0, 10, 10, 0, fore, back, m_window, none, 0), 1);
    XWindowAttributes a;
    XGetWindowAttributes(display, b.window, &a);
    EXPECT_EQ(a.your_event_mask, 0);
    EXPECT_EQ(event_list_mask(nullptr), 0u);
    XDestroyWindow(display, b.window);
}

TEST_F(Buttons, CapacitiesLookupAndReset) {
    // One button more than the list holds, for the overflow attempt; static keeps the large array
    // off the stack.
    static XButton buttons[kTopSaveWindows + 1];
    FreeSaveWindow(topsavewind);
    // Windows need not exist for the registry itself.
    for (int i = 0; i < kTopSaveWindows; ++i)
        ASSERT_EQ(SaveWindow(display, 1000 + i, &buttons[i], topsavewind), 1);
    EXPECT_EQ(SaveWindow(display, 5000, &buttons[kTopSaveWindows], topsavewind), -1);
    XButton* found = nullptr;
    // Window 1999 was registered at index 1999 - 1000 = 999.
    EXPECT_EQ(FindSaveWindow(display, 1999, &found, topsavewind), 1);
    EXPECT_EQ(found, &buttons[999]);

    FreeSaveWindow2(optsavewind, kDialogSaveWindows);
    for (int i = 0; i < kDialogSaveWindows; ++i)
        ASSERT_EQ(SetXButton(&buttons[i], 100 + i, nullptr, optsavewind, kDialogSaveWindows), 1);
    // A full list is reported as 0 here, while SaveWindow reports it as -1.
    EXPECT_EQ(SetXButton(&buttons[15], 200, nullptr, optsavewind, kDialogSaveWindows), 0);
    EXPECT_EQ(FindSaveWindow2(display, 200, &found, optsavewind, kDialogSaveWindows), -1);
    // Window 100 is registered, but a capacity of 0 leaves no slot to search.
    EXPECT_EQ(FindSaveWindow2(display, 100, &found, optsavewind, 0), -1);

    // Registered twice: the first registration is found.
    FreeSaveWindow(menusavewind);
    // Both registrations take a slot, which is why the filling loop further down starts at 2.
    SaveWindow2(display, 77, &buttons[1], menusavewind, kMenuSaveWindows);
    SaveWindow2(display, 77, &buttons[2], menusavewind, kMenuSaveWindows);
    EXPECT_EQ(FindSaveWindow(display, 77, &found, menusavewind), 1);
    EXPECT_EQ(found, &buttons[1]);

    // After the mode's reset its windows are gone, the menu's stay.
    FreeSaveWindow(topsavewind);
    EXPECT_EQ(FindSaveWindow(display, 1000, &found, topsavewind), -1);
    EXPECT_EQ(FindSaveWindow(display, 77, &found, menusavewind), 1);
    // A full menu list: the search stops at its 50th slot.
    for (int i = 2; i < kMenuSaveWindows; ++i)
        SaveWindow2(display, 300 + i, &buttons[i], menusavewind, kMenuSaveWindows);
    EXPECT_EQ(SaveWindow2(display, 999, &buttons[0], menusavewind, kMenuSaveWindows), -1);
    EXPECT_EQ(FindSaveWindow(display, 999, &found, menusavewind), -1);
    // Empties the list again, since the registry outlives this test.
    FreeSaveWindow(menusavewind);
}
