// State of the screen editor mode: what the start-up sets (defined beside the other modes'
// start-up state) and the mode's own model state, images and tool records (scr_state.cpp).
// Plain data, no X.
#pragma once

#include <cstdint>

#include "editor/cge/cge_state.hpp"

// The view state of the character window or the screen sub-window.
struct ScrElement {
    int x, y;   // scroll position
    int zoom;
    int extra;  // the sub-screen window: the screen bank shown
};

extern int scr_bank;                 // current screen bank
extern int scr_zoom;                 // edit view zoom
extern int scrmnno;                  // current tool
extern int scr_atr;                  // palette of a put
extern int from_bank;                // map bank of "From Map"
extern ScrElement c_element;         // character window state
extern ScrElement s_element;         // screen sub-window state
extern int chm_sw, scm_sw;           // character window open, screen sub-window open
extern int SCRCharINCData, SCRCharINCStart, SCRCharINCEnd;  // character change step and range
extern WindowPlace wsdt[2];          // places of the character and screen sub-windows
extern int scr_initpass_flag;        // first entry done
extern int scr_winopen_flag;         // the mode's windows are open

// ---- the mode's own state (scr_state.cpp) ----------------------------------------------------

// One row of the view table, by k = cell size * 2 + zoom.
struct ScrViewGeometry {
    int cell_px;    // pixels per cell
    int cols, rows; // cells shown
    int max_x, max_y;  // largest origins
};
extern const ScrViewGeometry scr_view_geometry[4];

// The picked character block of the character window.
struct ScrPickBlock {
    int width, height;  // in cells
    int status;         // 0 picked, -1 the last pick failed
    uint16_t first;     // top-left character
};

// The Move block: cells copied row by row, width cells per row.
struct ScrMoveBlock {
    int width, height;
    ScreenCell cells[kScreenCells];
};

extern int frame_sw;                 // grid over the edit area
extern int allpoint_sw;              // labels in every set cell
extern int from_window_sw;           // the From window is mapped
extern int screenADDstart, screenADDend;  // the two picks that set the increment
extern int scr_tool_ready;           // 0 not ready, 1 ready, 2 Move holds a block
extern int scr_picked;               // a character block has been picked
extern uint8_t scr_put_flag;         // set flag written by the block put
extern ScrPickBlock scr_pick_block;  // the picked character block
extern ScrMoveBlock smove;           // the Move block

constexpr int kScrImageW = 1024, kScrImageH = 896;   // edit area and sub-screen images
constexpr int kChrImageW = 512, kChrImageH = 2048;   // character window image
extern uint8_t scr_image[kScrImageW * kScrImageH];   // the edit area's pixels
extern uint8_t scrn_image[kScrImageW * kScrImageH];  // the sub-screen's pixels
extern uint8_t chr_image[kChrImageW * kChrImageH];   // the character window's pixels

// The cell of bank b at row r, column c.
inline ScreenCell& scr_cell(int b, int r, int c) {
    return *scchar[(b & 3) * kScreenCells + r * 64 + c];
}
