// The window set that the screen editor and the map editor share: the settings column, the
// position window, the edit window with its rulers, the option windows and four framed,
// movable and resizable sub windows of 17 parts. Built once by whichever of the two modes is
// visited first (`scrmap_winopen_flag`), never destroyed; each mode registers the windows in its
// own save-window list with its own event lists.
#pragma once

#include <X11/Xlib.h>

#include "editor/cge/cge_state.hpp"

// Settings column.
extern Window SCRMAPSubMenuStage;
extern Window SCRMAPSubMenu[14];
extern Window SCRMAPSubBitmStage, SCRMAPSubPsizStage, SCRMAPSubColrStage, SCRMAPSubCellStage;
// Position window: Up, Down, position field.
extern Window SCRMAPPosStage;
extern Window SCRMAPPos[3];
// Edit window: top ruler, left ruler, edit area (1024 x 896).
extern Window SCRMAPEditStage;
extern Window SCRMAPEdit[3];
// Option windows: 0 attribute, 1 Point readout, 2 and 3 the From window's fields.
extern Window SCRMAPScom[4];
extern Window SCRMAPFromStage;
// The four framed sub windows and their parts.
extern Window SCRMAPSubWin1Stage, SCRMAPSubWin2Stage, SCRMAPSubWin3Stage, SCRMAPSubWin4Stage;
extern Window SCRMAPSubWin[4][17];

// Parts of a frame.
enum SubWinPart {
    kSwTopLeft = 0,     // title corner
    kSwBank = 1,        // bank field
    kSwBottomLeft = 2,
    kSwResize = 3,      // resize handle
    kSwTop = 4,         // title bar / column ruler
    kSwBottom = 5,
    kSwLeft = 6,        // row ruler
    kSwRight = 7,
    kSwClient = 8,
    kSwZoom = 9,
    kSwVBar = 10,
    kSwUp = 11,
    kSwDown = 12,
    kSwLeftArrow = 13,
    kSwRightArrow = 14,
    kSwReadout = 15,
    kSwHBar = 16,
};

// Builders, called in this order once (then the caller sets scrmap_winopen_flag).
void SCRMAPSubmenu_open();
void SCRMAPPoswin_open();
void SCRMAPEditwin_open();
void SCRMAPScomwin_open();
void SCRMAPSubWinwin_open();
// All five, when the set is not built yet; sets scrmap_winopen_flag.
void scrmap_windows_open();

// One frame of 17 parts around a W x H client, the stage at (x, y) of the main window (left
// unmapped, its parts mapped); style 1 or 2.
void sub_window_BS(Window parts[17], Window* stage, int x, int y, int W, int H,
                   unsigned long foreground, unsigned long background, int style);
// Grows the frame by dW x dH, lays its parts out again and stores the new client size in the
// rectangle's width and height.
void change_size(Window parts[17], Window stage, int dW, int dH, WindowPlace* rect);
// The client size of a frame whose stage is SW x SH, and the stage size of a client W x H.
int subwin_client_width(int SW);
int subwin_client_height(int SH);
int subwin_stage_width(int W);
int subwin_stage_height(int H);

// Drags a scroll bar's thumb; the new top (left) position in steps, or -1 when nothing changed
// or the grab failed.
int scroll_longitude_move(Window bar, int top, int step, int thumb, XEvent* event);
int scroll_weft_move(Window bar, int left, int step, int thumb, XEvent* event);
// The four-headed arrow of a resize handle and the two-headed arrow mark.
void subwindow_arrow(Window w);
void subwindow_arrow2(Window w);

// Measures: font0's line height and the frame's "bank" width, title height and font height.
int scrmap_lh();
int scrmap_bw();
int scrmap_fh();
