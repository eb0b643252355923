// Window side of the interactive converter: the window record table, the X resources, the
// dialogs' state and the handlers of the main loop.
#pragma once

#include <X11/Xlib.h>

#include <string>

// One child or top-level window: geometry, parent record, state flags (1 exists, 2 dirty,
// 4 busy icon, 8 disabled), look, label position (or message / separators) and label.
struct WinRec {
    int x = 0, y = 0, width = 0, height = 0;
    int parent = 0;
    int state = 0;
    int kind = 0;
    int textx = 0, texty = 0;
    std::string label;
    Window window = 0;
};

constexpr int kRecords = 116;
extern WinRec winrec[kRecords];   // the window record table
extern Display* dpy;              // the display
extern int winshot;               // record of the last event's window (116 none)
extern int winshod;               // record of the previous motion event
extern int MOUSEMOVE;             // highlighted menu entry, -1 none
extern int subwindowflag;         // open menu: 0 none, 1 File, 2 colour, 3 optimisation
extern int msgwindowflag;         // dialog buttons beyond 39 to close, -1 no dialog
extern int buttonsw;              // held dialog button, -1 none
extern int barflg;                // dragged scroll bar: 0 none, 1-4 panes, 5 file list
extern int bar_y, bao_y;          // thumb position and pointer during a drag
extern int inputmode;             // 0 none, 1 count, 2 save name, 3/4 after Return
extern int tmpsel, tmpbit2, tmpmask;  // options dialog's choices until OK
extern std::string message_target;    // the file named by the overwrite question or the failed save
extern XEvent e;                  // the last event
