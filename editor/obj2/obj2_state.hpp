// State of the second object editor: the four OBJ2 banks, their settings, the view records and
// the mode's globals with their defaults. Plain data; the mode adds its window-side state.
#pragma once

#include <cstdint>

#include "editor/obj2/obj2_model.hpp"

extern Obj2BankData OBJ2Data[kBanks];       // the four OBJ2 banks
extern Obj2BankRecord obj2param[kBanks];    // their settings
extern Obj2View obj2param2[5];              // views 0-3 small, 4 the big view
extern int32_t centp_stack[5][3][2];        // saved scroll pair per view and zoom

extern int OBJ2Bank;             // current bank 0-3
extern int OBJ2MainMode;         // current edit mode 0-13
extern int OBJ2SurfaceSW;        // hit test takes only the front part
extern int OBJ2GroupSW;          // a hit takes the part's whole group
extern int OBJ2CharModeSW;       // character sheet shows two banks
extern int OBJ2KataFlag;         // rotation moves groups as lumps
extern int OBJ2ShiftType;        // shift direction pair
extern int OBJ2CharPutMD;        // put type: 0 put, 1 put over
extern int OBJ2SizeMode;         // large bit given to new parts
extern int OBJ2AtrNum;           // palette base of Attr
extern int OBJ2PrioNum;          // priority base of Prio
extern int OBJ2Angle;            // rotation angle in tenths of a degree
extern int OBJ2ShiftSize;        // shift step in dots
extern int OBJ2SEQPage;          // sequence being edited
extern int OBJ2SEQPos;           // first step shown in the sequence list
extern int OBJ2OBJBigSW;         // big view shown
extern int OBJ2OBJGroupNumber;   // group number given by Group2
extern int32_t O2PutChr[4];      // put block: column, row, width, height on the sheet
extern int32_t o2ccp[3];         // character-change range: start, end, offset
extern int OBJ2ChrChangeTop, OBJ2ChrChangeEnd;  // working values of the range fields
extern int OBJ2MoveMD;           // what the Move buffer holds
extern int OBJ2RecoverFlag;      // undo copy: 0 nothing, 1 an object, 2 a sequence
extern int obj2_initpass_flag;   // first entry done

// The object undo copy: the object number and the block that holds the copy.
struct Obj2Backup {
    int32_t object;
    Obj2Object* data;
};
extern Obj2Backup backupOBJ2;    // object undo copy
extern Obj2Object obj2dt;        // the spare block backupOBJ2 starts with
extern Sequence backupOBJ2SEQ;   // sequence undo copy

// The Move buffer: a count and up to 64 parts (OBJ2MoveMD says what they are).
struct Obj2MoveArea {
    int32_t count;
    Obj2Part part[kObj2Parts];
};
extern Obj2MoveArea obj2mvarea;  // Move buffer

// The sequence move buffer: mode 0 empty, 1 rows copied, 2 a whole page copied.
struct Obj2SeqMove {
    int32_t mode;
    int32_t count;
    SeqStep step[kSeqSteps];
};
extern Obj2SeqMove o2seqmove;    // sequence move buffer

// Edit mode numbers of OBJ2MainMode.
enum Obj2Mode {
    OBJ2PutMode = 0, OBJ2ClearMode, OBJ2MoveMode, OBJ2AttrMode, OBJ2FlipMode, OBJ2PrioMode,
    OBJ2RotaMode, OBJ2GroupMode, OBJ2ShiftMode, OBJ2DragMode, OBJ2PritMode, OBJ2ChangeMode,
    OBJ2PointMode, OBJ2Group2Mode
};

// Sets the mode state and the five views to their defaults.
void obj2_main_initial();
// Sets the four bank records to their defaults.
void obj2_backup_initial();
// Allocates and clears the objects of the four banks; 1, or -1 when an allocation fails.
int OBJ2MainInitial();
// Frees the objects OBJ2MainInitial made (and the blocks that circulated through the undo copy).
void OBJ2MainFree();
