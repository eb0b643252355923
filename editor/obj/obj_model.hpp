// The object editor's model: part geometry, the part list operations, the selection over a
// band, the part edits of every tool, rotation, grouping, the undo copy and recover, and the
// small value steps of the mode's fields. Plain code over the shared pools; no X.
#pragma once

#include <cstdint>

#include "editor/obj/obj_state.hpp"

constexpr int objzoom[3] = {2, 4, 8};
// Part sizes by 2 x size pair + large bit: in pixels and in characters.
constexpr int objsize1[12] = {8, 16, 8, 32, 8, 64, 16, 32, 16, 64, 32, 64};
constexpr int objsize2[12] = {1, 2, 1, 4, 1, 8, 2, 4, 2, 8, 4, 8};
constexpr int chr_adrs[4] = {0, 256, 512, 768};

// Tool numbers.
enum ObjTool {
    kToolPut, kToolPutObj, kToolClearPut, kToolMove, kToolAttribute, kToolFlip, kToolPriority,
    kToolShift, kToolDrag, kToolPrioTurn, kToolPoint, kToolGroup, kToolCharChange, kToolRotation,
    kToolMoveObj
};
// Window index of each tool's button, then the object-step and recover buttons.
extern const int objmenu_num[17];

// ---- geometry --------------------------------------------------------------------------------
// The part list of object n of OBJ bank b (block 4 is the undo block).
inline ObjPart** obj_object(int block, int n) { return objchr[64 * (block & 7) + (n & 63)]; }
// The object shown in panel p of the current bank.
inline ObjPart** obj_panel_object(int p) { return obj_object(obj_bank & 3, objpara[p & 3].object); }
inline int obj_zoom(int p) { return objzoom[objpara[p & 3].zoom >= 0 && objpara[p & 3].zoom < 3 ? objpara[p & 3].zoom : 0]; }
inline int obj_vdiv() { return objbk[obj_bank & 3].vmode ? 2 : 1; }
inline int obj_pair() { int s = objbk[obj_bank & 3].sizepair; return s >= 0 && s < 6 ? s : 0; }
// Size of a part in pixels (by its large bit) and of the size new parts get, in characters.
inline int obj_part_pixels(const ObjPart& q) { return objsize1[2 * obj_pair() + (q.flags & 1)]; }
inline int obj_part_chars(const ObjPart& q) { return objsize2[2 * obj_pair() + (q.flags & 1)]; }
inline bool obj_used(const ObjPart& q) { return (q.flags & 0x80) != 0; }

// A part's window rectangle in panel p.
struct ObjRect {
    int left, top, width, height;
};
ObjRect obj_part_rect(int p, const ObjPart& q);
bool obj_part_contains(int p, const ObjPart& q, int x, int y);
// v snapped down to the zoom grid (v - v mod z, truncating toward zero as the tools do).
inline int obj_snap(int v, int z) { return v - v % z; }

// Origin limits by zoom index and the clamps of a panel's origin.
inline int obj_origin_min(int zi) { return 256 - 128 * objzoom[zi]; }
inline int obj_origin_max(int zi) { return 128 * objzoom[zi]; }
void obj_origin_clamp_x(int p);
void obj_origin_clamp_y(int p);

// ---- part list -------------------------------------------------------------------------------
void obj_part_delete(ObjPart** list, int i);
void obj_part_to_end(ObjPart** list, int i);
void obj_part_compact(ObjPart** list);
int obj_free_slot(ObjPart** list);
// Copies every field but the spare byte.
void obj_part_copy(ObjPart& to, const ObjPart& from);

// ---- undo ------------------------------------------------------------------------------------
// Copies the current bank's 64 objects into the undo block; recovsw 1, TransmitSW 1.
void obj_backup_bank();
// Copies the current bank's 16 sequences into the undo block; recovsw 2, TransmitSW 1.
void obj_backup_seq();
// Swaps the current bank with the undo block by recovsw: 1 objects, 2 sequences. Returns the
// kind swapped (0 for none).
int obj_recover_swap();
// Steps the current OBJ bank by d, wrapping within 0-3, and drops the undo copy, which holds
// the bank left.
void obj_bank_step(int d);

// ---- selection -------------------------------------------------------------------------------
// The selection of the band from (x0, y0) to (x1, y1) in panel p (steps after the drag): 1 with
// obj_sel and the minima set, -1 when no part is selected.
int obj_select_band(int p, int x0, int y0, int x1, int y1, bool group);
// Topmost (highest slot) used part under the point snapped to the zoom grid, or -1;
// lowest=true scans from slot 0 instead.
int obj_part_at(int p, int x, int y, bool lowest = false);

// ---- edits (each takes the undo copy itself where it changes anything) -----------------------
// Put and Put (OBJ) of the picked block at the press point; true when anything changed.
bool obj_put_block(int p, int x, int y);
bool obj_put_obj_block(int p, int x, int y);
// On the selected parts (after obj_select_band) or on all 128 slots.
void obj_clear_selected(int p);
void obj_clear_all_parts(int p);
void obj_palette_selected(int p, int palette);
void obj_palette_all(int p, int palette);
void obj_priority_selected(int p, int priority);
void obj_priority_all(int p, int priority);
void obj_flip_selected(int p, int bits);
void obj_flip_all_parts(int p, int bits);
void obj_shift_selected(int p, int dx, int dy);
void obj_shift_all_parts(int p, int dx, int dy);
// Move: clipboard take of the selection, the placing at a press point, and the whole object.
void obj_move_take_selected(int p);
bool obj_move_place(int p, int x, int y);
void obj_clip_take_all(int p);
void obj_clip_put_all(int p);
// Drag: the selected parts (slot order) get the object positions of their outlines and go to
// the end of the list.
void obj_drag_drop(int p, const int* outline_x, const int* outline_y);
// Priority Turn at a point: true when a part went to the end.
bool obj_prio_turn_at(int p, int x, int y);
// Group: new=true gives the selection the smallest free group number; false ungroups. False
// when every number is taken.
bool obj_group_selected(int p, bool make_new);
// Character Change on the selection or on every slot: true when a part changed.
bool obj_char_change_selected(int p);
bool obj_char_change_all_parts(int p);

// ---- rotation --------------------------------------------------------------------------------
void obj_cos_sin(int angle, double* c, double* s);
void obj_rotate_part(ObjPart& q, int cx, int cy, double c, double s);
// Part by part or, with lumps, each group as one; on the selection (result -1 when empty) or on
// all 128 slots.
int obj_rotate_parts(int p, double c, double s);
int obj_rotate_lumps(int p, double c, double s);
int obj_rotate_all_parts(int p, double c, double s);
int obj_rotate_all_lumps(int p, double c, double s);
// Sets panel p's centre from a window point; false when it lies outside -128..127.
bool obj_set_centre(int p, int x, int y);

// ---- button maps and field steps ------------------------------------------------------------
// +1, -1 or 0 for a button by the tablet option (button 1 up, 2-3 down; tablet 1-2 up, 3-4 down).
int obj_button_step(unsigned button);
inline bool obj_tablet() { return optparam.tablet != 0; }
// The Attribute and Priority tool values for a button (-1: nothing), the flip bits of Flip.
int obj_attr_value(unsigned button, int v);
int obj_prio_value(unsigned button, int v);
int obj_flip_bits(unsigned button);
int obj_sizepair_step(int v, int d);
int obj_cell_step(int slot, int step);
int obj_angle_step(int angle, int sign, int x, int width, int cw);
// The angle field's five characters ("  1.0").
void obj_angle_text(int angle, char out[6]);
// The three readout lines of a part (Point).
void obj_readout_lines(const ObjPart& q, char lines[3][24]);
// Position window: the square's half-pixel corner from the origin, and the origin from it.
int obj_pos_square(int origin, int zi, int size);
int obj_pos_origin(int b, int zi, int size);

// ---- sequences -------------------------------------------------------------------------------
inline Sequence* obj_cur_seq() { return seqdata[16 * (obj_bank & 3) + (seqno & 15)]; }
// Edits the steps from press step a to release step b in column class col (0 time +-16,
// 1 time +-1, 2 object +-16, 3 object +-1) in direction dir.
void obj_seq_edit(int a, int b, int col, int dir);
// Range copy from row a to row b (rows 0-10 of the view at top), paste at row a.
void obj_seq_range_copy(int a, int b, int top);
void obj_seq_range_paste(int a, int top);
void obj_seq_all_copy();
void obj_seq_all_paste();
void obj_seq_clear();

// ---- character sheet -------------------------------------------------------------------------
// Draws the 256 characters of name-base page `page` of the current bank's character bank into
// `image` (a 512-pixel-wide buffer) at the zoom of chzom.
void obj_chara_image(uint8_t* image, int page);
// The whole sheet: first name base from the top, second from line 128z.
void obj_sheet_image(uint8_t* image);

// ---- display rendering -----------------------------------------------------------------------
// Renders panel p's display (grid, axes, parts, frames) into a buffer of `stride` bytes per
// line, width x height pixels of colour cells. The rotation cross is drawn by the window.
void obj_render_display(int p, uint8_t* buf, int stride, int width, int height);
// One part: opaque into the buffer at (x, y), or transparent (colour 0 skipped).
void obj_render_part(const ObjPart& q, int x, int y, int z, bool real, uint8_t* buf, int stride,
                     int width, int height);
