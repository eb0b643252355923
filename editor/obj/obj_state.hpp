// State of the object editor mode: what the start-up sets (defined with the shell's mode state)
// and the mode's own words, the selection, the clipboards and the picked block (obj_state.cpp).
// Plain data, no X: the window side keeps its ids in obj_window_state.hpp.
#pragma once

#include <cstdint>

#include "editor/shell/shell_state.hpp"

// One of the four display panels (eight words).
struct ObjPanel {
    int object;              // object of the current bank shown, 0-63
    int zoom;                // zoom index 0-2 (2, 4 or 8 window pixels per object pixel)
    int frame;               // 1: dashed frame around every part
    int real;                // 1: parts drawn transparently
    int origin_x, origin_y;  // window point of the object's point (0, 0)
    int rot_x, rot_y;        // rotation centre in object pixels
};

// ---- set by the start-up, kept for the whole run ---------------------------------------------
extern int obj_bank;                 // current OBJ bank 0-3
extern int seqno;                    // current sequence 0-15
extern int chzom;                    // character window zoom: 0 two, 1 four pixels per pixel
extern int putsub;                   // size new parts get: 0 small, 1 large
extern int obj_priority;             // priority the Priority tool gives
extern int ObjScrollWidth;           // shift width 1-8
extern int SurfaceSW, GroupSW;       // surface and group switches
extern int OBJCharChangeData, OBJCharChangeStart, OBJCharChangeEnd;  // character change
extern int OBJAngle;                 // rotation angle in tenths of a degree, 10-3595
extern ObjPanel objpara[4];          // the four display panels
extern int obj_initpass_flag;        // the two images exist

// ---- mode state words, cleared at every entry ------------------------------------------------
extern int obj_seq_top;              // first step shown in the step table, 0-54
extern int obj_chr_row, obj_chr_col; // first sheet row and column shown in the character window
extern int objmenu_no;               // current tool 0-14
extern int seq_clip_state;           // sequence clipboard: 0 empty, 1 a range, 2 a whole sequence
extern uint8_t obj_attr;             // palette the Attribute tool gives, 0-7
extern int obj_move_stage;           // Move tools: 0 nothing taken, 1 a selection, 2 an object
extern int obj_pick_set;             // 1 once a character block has been picked
extern int obj_pick_first, obj_pick_second;  // the Character Change increment picks
extern int KatamariSW;               // 1: rotated groups move as lumps

// ---- kept until overwritten ------------------------------------------------------------------
extern int obj_pick_width, obj_pick_height;  // picked block in characters
extern uint16_t obj_pick_char;       // its top-left OBJ character 0-511
extern uint8_t obj_sel[kObjParts];   // selection flags by part slot
extern int obj_sel_minx, obj_sel_miny;  // smallest X and Y of the selected parts
extern ObjPart obj_clip[kObjParts];  // the part clipboard in slot order
extern int OBJMoveMode;              // 0 Move (adds), 1 Move (OBJ) (merges)

// The sequence clipboard: a step count and the steps.
struct SeqClip {
    int count;
    SeqStep step[kSeqSteps];
};
extern SeqClip seq_clip;
