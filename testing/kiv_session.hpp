// Helpers of the tests that drive the whole editor: finding its dialogs among the main window's
// children and answering END.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "testing/process.hpp"
#include "testing/xvfb.hpp"

namespace kivtest {

// The environment of an editor under test: its own HOME, the private server `display`, no
// tablet, and no leak report of what Xlib keeps to the end.
Process::Options editor_options(const TempDir& home, const std::string& display);

// The viewable child of `main` whose outer corner is at (x, y) in it and which has `parts`
// children (any number when negative); 0 when none appears in time.
Window dialog_at(XClient& c, Window main, int x, int y, int parts = -1,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));

// After a press on END in the sub menu: presses the dialog's YES (saving is the choice the
// dialog opens with), which ends the editor. False when the dialog does not appear.
bool confirm_end(XClient& c, Window main);

// A dot of a program's window that every repaint of the window draws over: what
// `XClient::settle` waits on to know that the program has handled what came before.
struct Probe {
    Window window = 0;
    int x = 0, y = 0;
};

// The editor's probe: in the character editor a box of the palette table, which every repaint
// copies whole from the table's pixmap; elsewhere the main menu's button of the current mode,
// which every repaint clears and inverts. Waits up to 20 s for the mode to show one.
Probe editor_probe(XClient& c, Window main);

// Whether a press just made took effect: `done` holds soon, or once the program has demonstrably
// handled the press (settled on `probe`); where that cannot be shown, `done` is waited for at
// length.
bool took_effect(XClient& c, const std::function<bool()>& done, const Probe& probe);

// Makes `press` until `done` holds, for presses that may come while the program still drops
// presses queued behind other events. A press is made again only while its effect is
// demonstrably missing: `done` still fails once the program has handled the press, settled on
// `probe`; where that cannot be shown, `done` is waited for without another press. False when it
// never holds.
bool press_until(XClient& c, const std::function<void()>& press, const std::function<bool()>& done,
                 const Probe& probe);
// The same for a click of `button` at (x, y).
bool click_until(XClient& c, int x, int y, const std::function<bool()>& done, const Probe& probe,
                 unsigned button = 1);

// Clicks the middle of a window.
void click_middle(XClient& c, Window w, unsigned button = 1);

// Covers the rectangle (root coordinates) with a window of the test's own and takes it away
// again: the program's windows under it are exposed and repaint. False when the cover never
// showed.
bool expose_by_cover(XClient& c, int x, int y, unsigned width, unsigned height);

// The windows among `windows` whose contents, once the program has repainted them after an
// exposure of all of `main`, differ from what they showed before it; empty when every one
// repaints as it stood.
std::vector<Window> changed_by_exposure(XClient& c, Window main, const std::vector<Window>& windows,
                                        std::chrono::milliseconds settle = std::chrono::seconds(10));

}  // namespace kivtest
