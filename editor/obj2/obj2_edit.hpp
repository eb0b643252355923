// The OBJ2 edit modes as plain code: the part-list operations, the area selection's hit tests,
// the undo copies, and every tool's change of an object. The window side fills the selection
// record from the press and the rubber band, then calls these; they say whether the view needs
// a repaint. No X header.
#pragma once

#include <cstdint>

#include "editor/obj2/obj2_model.hpp"

// The working record of one press in a view: window size, press (clamped) and release points,
// the view origin and dot sizes, and one flag per part set by the selection.
struct Obj2AreaSelection {
    unsigned long window;   // the pressed view's window
    int width, height;      // its size
    int rx, ry;             // pointer when the buttons were released
    int px, py;             // the press, clamped into the window
    int ox, oy;             // screen point of object dot (0, 0)
    int dw, dh;             // screen pixels per object dot
    uint8_t selected[kObj2Parts];
};

// Button groups: 1 first (mouse 1, tablet 1-2), 2 second (mouse 2-3, tablet 3-4), 0 none.
int obj2_button_group(int button, int tablet);
// The value step of a press: +1 first group, -1 second, 0 otherwise.
int obj2_button_step(int button, int tablet);

// Part edge in dots and height in dots under a bank's size and V modes.
int obj2_part_s(const Obj2Part& p, int sizemode);
int obj2_part_h(const Obj2Part& p, int sizemode, int vmode);

// Fills origin, dot sizes and the clamped press of a view's press; the selection flags cleared.
void obj2_selection_begin(Obj2AreaSelection* s, const Obj2View& v, int width, int height,
                          int press_x, int press_y);
// The object dot under a screen point (divisions truncated toward zero).
int obj2_dot_x(const Obj2AreaSelection& s, int screen_x);
int obj2_dot_y(const Obj2AreaSelection& s, int screen_y);

int OBJ2FreePart(const Obj2Part* parts);
int OBJ2FindPart(const Obj2Part* parts, int x, int y, int sizemode, int vmode);
void OBJ2InsertFront(Obj2Part* parts);
void OBJ2PackParts(Obj2Part* parts);
// Hit tests at one dot; 1 when they marked a part. Group widening follows OBJ2GroupSW.
int OBJ2HitAll(const Obj2Part* parts, int x, int y, Obj2AreaSelection* s);
int OBJ2HitSurface(const Obj2Part* parts, int x, int y, Obj2AreaSelection* s);
int OBJ2HitAllBack(const Obj2Part* parts, int x, int y, Obj2AreaSelection* s);
int OBJ2HitSurfaceBack(const Obj2Part* parts, int x, int y, Obj2AreaSelection* s);
// The marking step of the area selection once the release point is known: -1 released outside
// the window, 0 nothing marked, 1 marked. `back` picks the back-to-front hit tests.
int obj2_select_marks(Obj2AreaSelection* s, const Obj2Part* parts, int back);

// The object a view shows in the current bank.
Obj2Object* obj2_view_object(const Obj2View& v);
const Obj2BankRecord& obj2_current_record();

// Undo copies and the recover entries. The recovers ask the window side for their repaint
// through the two seams (null: no repaint).
void OBJ2OBJBackup(const Obj2View& v);
void OBJ2SEQBackup();
void OBJ2RecoverNone();
void OBJ2RecoverObject();
void OBJ2RecoverSequence();
extern void (*const obj2_recover_table[3])();  // by OBJ2RecoverFlag
extern void (*obj2_views_repaint)();      // the five views
extern void (*obj2_sequence_repaint)();   // the sequence list

// --- Tools: each returns 1 when the view is to be repainted ---------------------------------
int obj2_put(const Obj2View& v, const Obj2AreaSelection& s);
int obj2_clear_selected(const Obj2View& v, const Obj2AreaSelection& s);
int obj2_clear_all(const Obj2View& v);
// Move: copy of the marked parts (no undo, no repaint), paste and paste matching.
int obj2_copy_selected(const Obj2View& v, const Obj2AreaSelection& s);
int obj2_paste(const Obj2View& v, const Obj2AreaSelection& s);
int obj2_paste_matching(const Obj2View& v, const Obj2AreaSelection& s);
int obj2_move_all(const Obj2View& v, int group);
// Palette (Attr) and priority (Prio) values of a button; -1 for a button that does nothing.
int obj2_attr_value(int button, int tablet);
int obj2_prio_value(int button, int tablet);
int obj2_set_palette(const Obj2View& v, const uint8_t* marks, int palette);
int obj2_set_priority(const Obj2View& v, const uint8_t* marks, int priority);
// Flip bits of a button (0x80 V, 0x40 H); 0 for none.
int obj2_flip_bits(int button, int tablet);
int obj2_flip_selected(const Obj2View& v, const uint8_t* marks, int bits);
int obj2_flip_all(const Obj2View& v, int bits);
int obj2_bring_front(const Obj2View& v, const uint8_t* marks);
int obj2_change_chars(Obj2Object* o, const uint8_t* marks);  // no undo; 1 when a part changed
// Rotation: the action of a button (1 by OBJ2Angle, 2 by 3600 - OBJ2Angle, 3 centre, 0 none).
int obj2_rota_action(int button, int tablet);
void obj2_cos_sin(int tenths, double* c, double* s);
void obj2_rotate_single(Obj2Object* o, const uint8_t* marks, double c, double s);
void obj2_rotate_lumps(Obj2Object* o, const uint8_t* marks, double c, double s);
// Turns the marked parts by `tenths` with the pair entry of OBJ2KataFlag; undo first. 0 when
// the angle is a whole turn.
int obj2_rotate(const Obj2View& v, const uint8_t* marks, int tenths);
// Group join (first group) or leave; Group2 writes `number` on joining.
int obj2_group(const Obj2View& v, const uint8_t* marks, int join);
int obj2_group2(const Obj2View& v, const uint8_t* marks, int join, int number);
// Shift direction of a button: 1 down, 2 up, 3 right, 4 left, 5 toggle the type, 0 none.
int obj2_shift_action(int button, int tablet, int shift_type);
int obj2_shift(const Obj2View& v, const uint8_t* marks, int action, int size);
// Drag end: the marked parts take the dots of their boxes and stand at the front.
void obj2_drag_finish(Obj2Object* o, const uint8_t* marks, const int* dot_x, const int* dot_y);
