// Movable framed sub-windows: a frame with a title bar, four edges, four shaped corner handles
// and two title buttons around a client window. The title drags the frame, edges and corners
// resize it, entering it highlights its decoration. Every part is registered in topsavewind,
// so the mode loop dispatches its events like any button's.
#pragma once

#include <X11/Xlib.h>

#include "editor/shell/xlayer/xlayer_state.hpp"

struct EXMoveWindow {
    // Set by the owner.
    const char* title;              // text of the title bar
    void (*client_callback)(long);  // events of the client window; may be null
    long client_data;
    void (*left_callback)(long);  // events of the left title button; may be null
    long left_data;
    void (*right_callback)(long);  // events of the right title button; may be null
    long right_data;
    unsigned long client_mask;  // event mask selected on the client window
    // Drag limits of the frame's position in its parent, set by MakeEXMove.
    int min_x, min_y, max_x, max_y;
    // Client size limits; 0 for the defaults (minimum 90 x 70, maximum the minimum).
    unsigned min_width, min_height, max_width, max_height;
    // The parts, each an XButton whose third word is this record (set by MakeEXMove).
    XButton client, frame, title_bar, top, bottom, left, right;
    XButton top_left, bottom_left, top_right, bottom_right;
    XButton left_button, right_button;
};

// The side or corner an edge or corner handle resizes.
enum EXMoveSide {
    kSideTop,
    kSideBottom,
    kSideLeft,
    kSideRight,
    kCornerTopLeft,
    kCornerBottomLeft,
    kCornerTopRight,
    kCornerBottomRight
};

// Builds the window with a client of width x height at (x, y) in `parent`, the frame unmapped
// and its parts mapped. 1, or 0 when topsavewind became full; a null record builds nothing.
int MakeEXMove(EXMoveWindow* record, int x, int y, unsigned width, unsigned height,
               int border_width, unsigned long border_pixel, unsigned long background,
               Window parent);
void EXMoveWindowMapRaised(const EXMoveWindow* record);
void EXMoveWindowUnmap(const EXMoveWindow* record);
// The frame's x and y in its parent and the client's width and height.
void EXMoveWindowPositionSave(const EXMoveWindow* record, int out[4]);
void EXMoveWindow_Move(const EXMoveWindow* record, int x, int y);
void EXMoveWindow_PositionGet(const EXMoveWindow* record, int* x, int* y);
// Gives the client the size width x height (no limits apply) and lays the parts out again.
void MoveWindow_Resize(EXMoveWindow* record, int width, int height);

void EXMoveWindow_DragMove(EXMoveWindow* record);
void EXMoveWindow_DragResize(EXMoveWindow* record, EXMoveSide side);
// Resizes the frame to W x H (moving it to x, y when `move`) and lays the parts out.
void EXMoveWindow_Layout(EXMoveWindow* record, int W, int H, bool move = false, int x = 0,
                         int y = 0);

// The record a part belongs to.
EXMoveWindow* exmove_owner(const XButton* part);
