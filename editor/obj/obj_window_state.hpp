// Window side of the object editor: the window ids by window index, the display cells, the two
// images, the records every window handler and expose function receives and their tables.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

#include "editor/obj/obj_model.hpp"

constexpr int kObjWindows = 143;

extern Window OBJWindow[kObjWindows];  // the mode's windows by window index (0: none)
extern Window OBJMenuStage;            // the tool column

// The 16 display cells: their frame and, in window order, a number and an indicator window.
struct ObjCellWindows {
    Window frame;
    Window number[16];
    Window indicator[16];
};
extern ObjCellWindows obj_cell_windows;
// The slot of OBJZEFDispSW that display cell c edits.
extern const int obj_cell_order[16];

extern uint8_t objimg[512 * 512];    // panel drawing buffer
extern XImage* obj_x;                // image over objimg
extern uint8_t chrimg[512 * 1024];   // character sheet
extern XImage* cximg;                // image over chrimg

// What every window handler and tool routine receives.
struct ObjHandlerArgs {
    Window* windows;
    Pixmap chrpix;
    XEvent event;
    XImage* obj_x;
    int index;
    int* seq_top;
    int* chr_row;
    int* chr_col;
    uint8_t* objimg;
    uint8_t* attr;
};

// What every expose function receives.
struct ObjExposeArgs {
    Window window;
    Window* windows;
    Pixmap chrpix;
    XImage* obj_x;
    int index;
    int menu_no;
    int seq_top, chr_row, chr_col;
    uint8_t* objimg;
    uint8_t attr;
};

using ObjHandler = int (*)(ObjHandlerArgs);
using ObjExpose = void (*)(ObjExposeArgs);
using ObjToolFn = void (*)(ObjHandlerArgs, int);

extern ObjHandler obj_window_handlers[kObjWindows + 15];  // by window index, then tool select
extern ObjExpose obj_exp[kObjWindows];                    // by window index
extern ObjToolFn obj_tools[15];                             // panel press by tool
extern ObjToolFn obj_all_tools[15];                         // whole-object press by tool

// The sender of the automatic transmission and of "QV": auto_transm_obj, replaced by the tests'
// host to record the sends.
extern int (*obj_send_bank)(int bank);
