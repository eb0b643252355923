// The OBJ2 mode's window side: its windows (one XButton each), the handlers named in their
// event lists, the field writers and expose handlers, the tools' window parts, and the mode's
// entry, redraw and set-up functions the shell and the FILE sub-menu call.
#pragma once

#include <X11/Xlib.h>

#include "editor/obj2/obj2_state.hpp"
#include "editor/shell/xlayer/xlayer_state.hpp"

// The windows of one object view, in the record's order, and its frame.
struct Obj2ViewWindows {
    XButton stage;
    XButton view, up, down, left, right, position, number, all, zoom, frame, real, data, partno;
};
extern Obj2ViewWindows obj2views[5];  // views 0-3 small, 4 the big view
// The view frames under their own names.
extern XButton &OBJ2OBJ0Stage, &OBJ2OBJ1Stage, &OBJ2OBJ2Stage, &OBJ2OBJ3Stage, &OBJ2OBJ4Stage;

extern XButton OBJ2BankButton, OBJ2CharBankButton, OBJ2CharSizeButton, OBJ2CharModeButton;
extern XButton OBJ2ColButton, OBJ2ColBank1, OBJ2ColBank2;        // colour frame and its fields
extern XButton OBJ2ModeButton, OBJ2SizeModeField, OBJ2VModeField;  // size frame and its fields
extern XButton OBJ2SurfaceButton, OBJ2GroupButton;
extern XButton OBJ2TransButton, OBJ2AutoTrans, OBJ2TransQV, OBJ2TransAll;  // transmit frame
extern XButton OBJ2OBJBigButton;
extern XButton OBJ2Character, OBJ2CharSheet, OBJ2ColRuler, OBJ2RowRuler[2];  // character frame
extern XButton OBJ2SEQStage, OBJ2SEQNumButton, OBJ2SEQClearButton, OBJ2SEQAllButton;
extern XButton OBJ2SEQUpButton, OBJ2SEQBarButton, OBJ2SEQDownButton, OBJ2SEQHeadButton;
extern XButton OBJ2SEQButton, OBJ2SEQMoveButton;
extern XButton OBJ2SEQDispNumber[16], OBJ2SEQSwitchButton[16];
extern XButton OBJ2AtrNumButton, OBJ2PriorityButton, OBJ2AngleButton, OBJ2KataButton;
extern XButton OBJ2ShiftSizeButton, OBJ2ShiftTypeButton, OBJ2CharPutModeButton;
extern XButton OBJ2CharChangeButton, OBJ2ChgStartButton, OBJ2ChgEndButton, OBJ2ChgAddrButton;
extern XButton OBJ2OBJGroupNumberButton;
extern XButton OBJ2MenuStage, OBJ2MenuButton[14], OBJ2UpDownButton, OBJ2RecoverButton;

extern XImage* O2ChrImage;   // 1024 x 256 on one half of the sheet picture
extern XImage* O2OAMImage;   // 512 x 512 on img_buf: the picture of one view
extern uint8_t img_buf[512 * 512];
extern const int o2menubuttonnum[14];  // mode of each mode-menu button
extern const int g_obj2_iconpix_table[16];  // icons of the 14 modes, up/down and recover

// A switch and the writer of its button, the argument of _OBJ2OnOffPress.
struct Obj2SwitchPair {
    int* value;
    void (*writer)(Window, int);
};
extern Obj2SwitchPair obj2surface, obj2group, obj2charmode, obj2katamarimode, obj2shiftmode,
    obj2putmode;

// ---- entry, redraw, set-up ------------------------------------------------------------------
void obj2_main();
void _OBJ2MainExpose();
void OBJ2DisplayChange();
int OBJ2WindowOpen();
int OBJ2MenuOpen();
void ResizeOBJ2Char();
// Fills the character sheet's grid segments.
void obj2_grid_segments();
// Polls the pointer on `w` until no button is held; the last state.
PointerState obj2_wait_release(Window w);
// Repaint of everything that shows the current bank (after a bank change or a FILE load).
void obj2_bank_redraw();
void OBJ2ColorSet();
void OBJ2CharacterSet(int bank);
void OBJ2BigViewSwitch(int on);
// Clears a view's window with exposures (its Expose handler repaints it).
void obj2_view_clear(int index);
void obj2_views_clear();
// The tablet byte of the OPTION record.
int obj2_tablet();

// ---- field writers --------------------------------------------------------------------------
void OBJ2BankWrite(Window w, int bank);
void OBJ2CharBankWrite(Window w, int bank);
void OBJ2CharSizeWrite(Window w, int large);
void OBJ2NumberCenterWrite1(Window w, int value, Pixmap p);
void OBJ2SizeModeWrite(Window w, int mode);
void OBJ2V_ModeWrite(Window w, int mode);
void OBJ2SurfaceWrite(Window w, int v);
void OBJ2GroupWrite(Window w, int v);
void OBJ2CharModeWrite(Window w, int v);
void OBJ2OBJNumberWrite(Window w, int n, Pixmap p);
void OBJ2AttributeWrite(Window w, int v);
void OBJ2PriorityWrite(Window w, int v);
void OBJ2AngleWrite(Window w, int v);
void OBJ2KataButtonWrite(Window w, int v);
void OBJ2ShiftSizeWrite(Window w, int v);
void OBJ2ShiftTypeWrite(Window w, int v);
void OBJ2SEQNumberWrite(Window w, int v);
void OBJ2SEQWrite();
void OBJ2SEQDispNumberWrite(Window w, int byte);
void OBJ2PutTypeWrite(Window w, int v);
void OBJ2ChangeAreaNumberWrite(Window w, int n, Pixmap p);
void OBJ2ChangeAreaAddrWrite(Window w, int v, int ignored);
void OBJ2AutoTransButtonWrite(Window w, int v);
void OBJ2OBJBigButtonWrite(Window w, int v);
void OBJ2OBJGroupNumberWrite(Window w, int v);
void OBJ2SEQScrollBarWrite(Window w, int pos);
void OBJ2OBJPositionWrite(Window w, int cx, int cy, int zoom);
void OBJ2OBJBigPositionWrite(Window w, int cx, int cy, int zoom);
void OBJ2ImagePixmapWrite(int bank);
// Pixmap with a centred label in font0, made once per text and size, kept for the program.
Pixmap obj2_label_pixmap(const char* text, int width, int height, XFontStruct* font = nullptr,
                         GC g = nullptr);

// ---- expose handlers ------------------------------------------------------------------------
void _OBJ2MenuExpose(long mode);
void _OBJ2Hanten(long flag);
void _OBJ2SEQDispSwitchExpose(long index);
void _OBJ2SEQScrollExpose(long);
void _OBJ2OBJPositionExpose(long view);
void _OBJ2OBJBigPositionExpose(long view);
void _OBJ2CharcterExpose(long);
void _OBJ2OBJDisplayExpose(long view);

// ---- press handlers -------------------------------------------------------------------------
void _OBJ2BankPress(long);
void _OBJ2CharBankPress(long);
void _OBJ2CharSizePress(long);
void _OBJ2CharDispModePress(long);
void _OBJ2ColorBank1Press(long);
void _OBJ2ColorBank2Press(long);
void _OBJ2SizeModePress(long);
void _OBJ2V_ModePress(long);
void _OBJ2OnOffPress(long pair);
void _OBJ2AutoTransmitPress(long);
void _OBJ2TransmitPress(long);
void _OBJ2AllTransmitPress(long);
void _OBJ2OBJBigButtonPress(long);
void _OBJ2CharacterPress(long);
void _OBJ2SEQNumberPress(long);
void _OBJ2SEQClearPress(long);
void _OBJ2SEQAllMovePress(long);
void _OBJ2SEQUpScrollPress(long);
void _OBJ2SEQScrollPress(long);
void _OBJ2SEQDownScrollPress(long);
void _OBJ2SEQButtonPress(long);
void _OBJ2SEQMovePress(long);
void _OBJ2SEQDispNumberPress(long index);
void _OBJ2SEQDispSwitchPress(long index);
void _OBJ2AttributeNumberPress(long);
void _OBJ2PriorityPress(long);
void _OBJ2AnglePress(long);
void _OBJ2ShiftSizePress(long);
void _OBJ2ChrChangeStartNumberPress(long);
void _OBJ2ChrChangeEndNumberPress(long);
void _OBJ2ChrChangeAddrPress(long);
void _OBJ2OBJGroupNumberPress(long);
void _OBJ2MenuPress1(long mode);
void _OBJ2UpDownPress(long);
void _OBJ2RecoverPress(long);
void _OBJ2OBJDisplayPress(long view);
void _OBJ2OBJAllPress(long view);
void _OBJ2OBJTopPress(long view);
void _OBJ2OBJUnderPress(long view);
void _OBJ2OBJLeftPress(long view);
void _OBJ2OBJRightPress(long view);
void _OBJ2OBJBigTopPress(long view);
void _OBJ2OBJBigUnderPress(long view);
void _OBJ2OBJBigLeftPress(long view);
void _OBJ2OBJBigRightPress(long view);
void _OBJ2OBJPositionPress(long view);
void _OBJ2OBJBigPositionPress(long view);
void _OBJ2OBJZoomPress(long view);
void _OBJ2OBJBigZoomPress(long view);
void _OBJ2OBJNumberPress(long view);
void _OBJ2OBJFramePress(long view);
void _OBJ2OBJRealPress(long view);

// Mapping of the option windows of a mode (1) or their unmapping (0).
void obj2_option_windows(int mode, int map);
// The send of the current bank; the automatic transmission calls it too.
extern int (*obj2_send_bank)(int bank);
