// Helpers of the tests that drive the whole editor: finding its dialogs among the main window's
// children and answering END.
#pragma once

#include <chrono>
#include <functional>

#include "testing/xvfb.hpp"

namespace kivtest {

// The viewable child of `main` whose outer corner is at (x, y) in it and which has `parts`
// children (any number when negative); 0 when none appears in time.
Window dialog_at(XClient& c, Window main, int x, int y, int parts = -1,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));

// After a press on END in the sub menu: presses the dialog's YES (saving is the choice the
// dialog opens with), which ends the editor. False when the dialog does not appear.
bool confirm_end(XClient& c, Window main);

// Clicks at (x, y) until `done` holds (each click given a second); false when it never does.
// For presses that may come while the editor still drops presses queued behind other events.
bool click_until(XClient& c, int x, int y, const std::function<bool()>& done);

// Clicks the middle of a window.
void click_middle(XClient& c, Window w, unsigned button = 1);

}  // namespace kivtest
