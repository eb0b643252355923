// The object editor's own mode words, selection, clipboards and picked block.
#include "editor/obj/obj_state.hpp"

int obj_seq_top;
int obj_chr_row, obj_chr_col;
int objmenu_no;
int seq_clip_state;
uint8_t obj_attr;
int obj_move_stage;
int obj_pick_set;
int obj_pick_first, obj_pick_second;
int KatamariSW;
int obj_pick_width = 1, obj_pick_height = 1;
uint16_t obj_pick_char;
uint8_t obj_sel[kObjParts];
int obj_sel_minx, obj_sel_miny;
ObjPart obj_clip[kObjParts];
int OBJMoveMode;
SeqClip seq_clip;
