// State of the object editor mode that the start-up sets. The mode adds its window-side state.
#pragma once

#include "editor/shell/shell_state.hpp"

// One of the four display panels: object, zoom and origin (eight words).
struct ObjPanel {
    int object;
    int zero0;
    int zoom;
    int zero1;
    int origin_x, origin_y;
    int zero2, zero3;
};

extern int obj_bank;                 // current OBJ bank
extern int seqno;                    // current sequence
extern int chzom;                    // character window zoom
extern int putsub;                   // put sub-mode
extern int obj_priority;             // priority of a put
extern int ObjScrollWidth;           // shift width 1-8
extern int SurfaceSW, GroupSW;       // surface and group switches
extern int OBJCharChangeData, OBJCharChangeStart, OBJCharChangeEnd;  // character change
extern int OBJAngle;                 // rotation step
extern ObjPanel objpara[4];          // the four display panels
extern int obj_initpass_flag;        // first entry done
