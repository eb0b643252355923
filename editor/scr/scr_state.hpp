// State of the screen editor mode that the start-up sets. The mode adds its window-side state.
#pragma once

#include "editor/cge/cge_state.hpp"

// The view state of the character window or the screen sub-window.
struct ScrElement {
    int x, y;   // scroll position
    int zoom;
    int extra;  // a fourth word of the mode's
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
