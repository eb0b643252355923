// The OBJ2 mode's windows: the mode menu, the bank, colour and size controls, the switches,
// the character sheet with its rulers, the transmit buttons, the sequence editor, the five
// object views and the option windows, each registered with its event list.
#include <cstdio>
#include <map>
#include <string>
#include <tuple>

#include "editor/obj2/obj2_windows.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

// Builds the mode's whole window tree in one pass and gives every control its first picture.
// OBJ2WindowOpen restarts the pool of event lists, then opens the menu, the top controls, the
// character sheet, the sequence editor, the five views and the option windows. A control is first
// created with its event list, then painted by its field writer or given a ready pixmap, since the
// writers do nothing without a window. Handlers receive a number or the address of a global as
// their long argument. The first window that cannot be made ends the pass with -1 and leaves the
// earlier ones standing, while the label, ruler and frame pixmaps are kept in statics and serve
// later visits again.
Obj2ViewWindows obj2views[5];
// These names are references into obj2views, so a stage reached by name or by index is the same
// XButton.
XButton &OBJ2OBJ0Stage = obj2views[0].stage, &OBJ2OBJ1Stage = obj2views[1].stage,
        &OBJ2OBJ2Stage = obj2views[2].stage, &OBJ2OBJ3Stage = obj2views[3].stage,
        &OBJ2OBJ4Stage = obj2views[4].stage;
XButton OBJ2BankButton, OBJ2CharBankButton, OBJ2CharSizeButton, OBJ2CharModeButton;
XButton OBJ2ColButton, OBJ2ColBank1, OBJ2ColBank2;
XButton OBJ2ModeButton, OBJ2SizeModeField, OBJ2VModeField;
XButton OBJ2SurfaceButton, OBJ2GroupButton;
XButton OBJ2TransButton, OBJ2AutoTrans, OBJ2TransQV, OBJ2TransAll;
XButton OBJ2OBJBigButton;
XButton OBJ2Character, OBJ2CharSheet, OBJ2ColRuler, OBJ2RowRuler[2];
XButton OBJ2SEQStage, OBJ2SEQNumButton, OBJ2SEQClearButton, OBJ2SEQAllButton;
XButton OBJ2SEQUpButton, OBJ2SEQBarButton, OBJ2SEQDownButton, OBJ2SEQHeadButton;
XButton OBJ2SEQButton, OBJ2SEQMoveButton;
XButton OBJ2SEQDispNumber[16], OBJ2SEQSwitchButton[16];
XButton OBJ2AtrNumButton, OBJ2PriorityButton, OBJ2AngleButton, OBJ2KataButton;
XButton OBJ2ShiftSizeButton, OBJ2ShiftTypeButton, OBJ2CharPutModeButton;
XButton OBJ2CharChangeButton, OBJ2ChgStartButton, OBJ2ChgEndButton, OBJ2ChgAddrButton;
XButton OBJ2OBJGroupNumberButton;
XButton OBJ2MenuStage, OBJ2MenuButton[14], OBJ2UpDownButton, OBJ2RecoverButton;

// Turns a button's place in the menu into its mode number: the sixth button, index 5, carries mode
// 6. The icon table below goes by place, not by mode, so moving a button means changing both
// tables alike.
const int o2menubuttonnum[14] = {0, 1, 2, 3, 4, 6, 8, 9, 10, 11, 7, 13, 5, 12};
// PUT, CLEAR, MOVE, ATTR, FLIP, ROTATE, SHIFT, DRAG, PRIO TURN (to the front), CHAR CHG, GROUP,
// GROUP 2, PRIO, POINT; then OBJ +/- and UNDO.
const int g_obj2_iconpix_table[16] = {18, 5, 10, 12, 6, 7, 8, 29, 37, 22, 30, 38, 21, 13, 32, 39};

// A pair ties a switch to the writer that shows it, so _OBJ2OnOffPress can serve many fields with
// the pair's address as its data. The pairs are globals because that address is used long after
// the open has returned.
Obj2SwitchPair obj2surface = {&OBJ2SurfaceSW, OBJ2SurfaceWrite};
Obj2SwitchPair obj2group = {&OBJ2GroupSW, OBJ2GroupWrite};
Obj2SwitchPair obj2charmode = {&OBJ2CharModeSW, OBJ2CharModeWrite};
Obj2SwitchPair obj2katamarimode = {&OBJ2KataFlag, OBJ2KataButtonWrite};
Obj2SwitchPair obj2shiftmode = {&OBJ2ShiftType, OBJ2ShiftTypeWrite};
Obj2SwitchPair obj2putmode = {&OBJ2CharPutMD, OBJ2PutTypeWrite};

namespace {

// Event lists, handed out afresh on every visit (the windows they serve go at the exit).
constexpr int kLists = 400;
// Three entries hold a press, an expose and at least one empty entry behind them. A full open
// takes 154 lists: 17 for the menu, 14 for each of the five views and 67 for the rest.
EventEntry g_lists[kLists][3];
int g_lists_used = 0;

using Handler = void (*)(long);

// Takes the next list from the pool and packs the given handlers to the front, so a list without a
// press starts with its expose entry. With both null the list is wholly empty.
const EventEntry* events(Handler press, long data = 0, Handler expose = nullptr,
                         long expose_data = 0) {
    // Once the pool is used up the last list is handed out again as it stands, which keeps the
    // array from overrunning but gives the window another window's handlers. Raise kLists before
    // adding that many windows.
    if (g_lists_used >= kLists) return g_lists[kLists - 1];
    EventEntry* e = g_lists[g_lists_used++];
    int k = 0;
    if (press) e[k++] = {ButtonPressMask, ButtonPress, nullptr, press, data};
    if (expose) e[k++] = {ExposureMask, Expose, nullptr, expose, expose_data};
    for (; k < 3; ++k) e[k] = {};
    return e;
}

// Carries a pointer through the handlers' long argument, to be cast back on the other side. This
// needs a long as wide as a pointer, and an object that lives as long as the window.
template <class T>
long arg(T* p) { return reinterpret_cast<long>(p); }

// True only when MakeXButton2 returns 1. The option windows pass map 0, so that they are not shown
// at once.
bool mk(XButton* b, int x, int y, int w, int h, int border, Window parent, const EventEntry* ev,
        int map = 1) {
    return MakeXButton2(b, x, y, w, h, border, fore, back, parent, ev, map) == 1;
}

// Pixmap of a ruler: hex digits 0-F one per 16 pixels, along x (columns) or y.
Pixmap ruler_pixmap(int width, int height, bool across) {
    static std::map<std::pair<int, int>, Pixmap> made;
    // The sign of the height keeps the two directions apart: the column ruler is stored under
    // (1024, 16), the row ruler under (16, -512).
    auto key = std::make_pair(width, height * (across ? 1 : -1));
    auto it = made.find(key);
    if (it != made.end()) return it->second;
    Pixmap p = 0;
    Open_pixmap(&p, width, height);
    Fillboxp(p, gc813b, 0, 0, width, height, back);
    const int cw = f8x13b->max_bounds.width;
    const int fh = f8x13b->max_bounds.ascent + f8x13b->max_bounds.descent;
    const char* const hex = "0123456789ABCDEF";
    // A width of 1024 gives 64 labels, and the digits start over after each F.
    for (int k = 0; k < (across ? width : height) / 16; ++k) {
        char t[2] = {hex[k & 15], 0};
        // Each digit is centred in its 16-pixel cell; with a character 8 wide, cell 1 starts its
        // digit at 16 + 8 - 4 = 20.
        int x = across ? 16 * k + 8 - cw / 2 : width / 2 - cw / 2;
        int y = across ? height / 2 - fh / 2 : 16 * k + 8 - fh / 2;
        text_write_color(p, gc813b, x, y, t, f8x13b, fore, back);
    }
    made[key] = p;
    return p;
}

// Background of a view's part-data window: its labels.
Pixmap part_data_pixmap(bool big) {
    static Pixmap made[2];
    if (made[big]) return made[big];
    Open_pixmap(&made[big], 140, 126);
    Pixmap p = made[big];
    Fillboxp(p, gc813b, 0, 0, 140, 126, back);
    static const char* const small_labels[7] = {"NAME  : ", "XPOS  : ", "YPOS  : ", "ATTR  : ",
                                                "PRIO  : ", "FLIP  : ", "GROUP : "};
    static const char* const big_labels[6] = {"NAME : ", "XPOS : ", "YPOS : ",
                                              "ATTR : ", "PRIO : ", "FLIP : "};
    const int fh = f8x13b->max_bounds.ascent + f8x13b->max_bounds.descent;
    for (int i = 0; i < (big ? 6 : 7); ++i) {
        // Seven rows of 18 fill the 126 pixels exactly; the big view has no GROUP row and spaces
        // its six rows by 20.
        int centre = big ? 10 + 20 * i : 9 + 18 * i;
        text_write_color(p, gc813b, 4, centre - fh / 2, big ? big_labels[i] : small_labels[i],
                         f8x13b, fore, back);
    }
    return p;
}

// Background of the position windows: a cross through the middle.
Pixmap cross_pixmap() {
    static Pixmap made;
    if (made) return made;
    Open_pixmap(&made, 66, 66);
    Fillboxp(made, gc, 0, 0, 66, 66, back);
    // The cross meets at 33, half of 66, the same centre from which position_box measures a scroll
    // of zero.
    XSegment s[2] = {{33, 0, 33, 66}, {0, 33, 66, 33}};
    Drawsegmentsp(made, gc, s, 2, fore);
    return made;
}

// Opens view i, where 0 to 3 are the small views and 4 is the big one. The stage comes first as
// parent of all the rest, and the handlers get this view's own record, so one set of functions can
// serve several views.
bool open_view(int i) {
    Obj2ViewWindows& v = obj2views[i];
    Obj2View* rec = &obj2param2[i];
    const bool big = i == 4;
    // The small stages stand two by two. The tables have no entry for the big view, so it must
    // take its own branch below; its stage covers part of the same area as theirs.
    const int sx[4] = {256, 692, 256, 692}, sy[4] = {360, 360, 670, 670};
    const EventEntry* none = events(nullptr);
    if (big) {
        if (!mk(&v.stage, 384, 410, 686, 560, 2, m_window, none, 0)) return false;
    } else if (!mk(&v.stage, sx[i], sy[i], 430, 304, 2, m_window, none, 0)) {
        return false;
    }
    Window st = v.stage.window;
    const int vs = big ? 512 : 256;                 // view size
    // The view's content starts at 22 plus a border of 2, so its middle is 24 + 128 = 152, and an
    // arrow 18 wide centred there starts at 143. The far side is 22 + 256 + 4 for both borders,
    // plus a gap of 2, which is 284. The big view works out the same way with 512.
    const int mid = big ? 271 : 143, far = big ? 540 : 284, col = big ? 620 : 364;
    if (!mk(&v.view, 22, 22, vs, vs, 2, st,
            events(_OBJ2OBJDisplayPress, arg(rec), _OBJ2OBJDisplayExpose, arg(rec))))
        return false;
    struct Arrow { XButton* b; int x, y; Handler h; Pixmap pix; };
    const Arrow arrows[4] = {
        {&v.up, mid, 2, big ? _OBJ2OBJBigTopPress : _OBJ2OBJTopPress, g_OBJ2uparrow_pix},
        {&v.down, mid, far, big ? _OBJ2OBJBigUnderPress : _OBJ2OBJUnderPress, g_OBJ2downarrow_pix},
        {&v.left, 2, mid, big ? _OBJ2OBJBigLeftPress : _OBJ2OBJLeftPress, g_OBJ2leftarrow_pix},
        {&v.right, far, mid, big ? _OBJ2OBJBigRightPress : _OBJ2OBJRightPress,
         g_OBJ2rightarrow_pix}};
    for (const Arrow& a : arrows) {
        if (!mk(a.b, a.x, a.y, 18, 18, 0, st, events(a.h, arg(rec)))) return false;
        if (a.pix) ChangeBackgroundPixmap(a.b->window, a.pix);
    }
    if (!mk(&v.position, far, 2, 66, 66, 2, st,
            events(big ? _OBJ2OBJBigPositionPress : _OBJ2OBJPositionPress, arg(rec),
                   big ? _OBJ2OBJBigPositionExpose : _OBJ2OBJPositionExpose, arg(rec))))
        return false;
    ChangeBackgroundPixmap(v.position.window, cross_pixmap());
    if (!mk(&v.number, col, 2, 60, 28, 2, st, events(_OBJ2OBJNumberPress, arg(rec)))) return false;
    // Slot i keeps the number pixmaps of the five views apart, as each may show a different
    // object.
    OBJ2OBJNumberWrite(v.number.window, rec->object, g_work64x28_pix[i]);
    struct Label { XButton* b; int y; const char* text; Handler press, expose; long data; };
    // FRAME and REAL use two kinds of data: the press gets the view's record, while _OBJ2Hanten
    // gets the address of the single flag it shows. For ALL and ZOOM the last value goes unused,
    // since they have no expose handler.
    const Label labels[4] = {
        {&v.all, 36, "ALL", _OBJ2OBJAllPress, nullptr, arg(rec)},
        {&v.zoom, 62, "ZOOM", big ? _OBJ2OBJBigZoomPress : _OBJ2OBJZoomPress, nullptr, arg(rec)},
        {&v.frame, 88, "FRAME", _OBJ2OBJFramePress, _OBJ2Hanten, arg(&rec->frame)},
        {&v.real, 114, "REAL", _OBJ2OBJRealPress, _OBJ2Hanten, arg(&rec->real)}};
    for (const Label& l : labels) {
        if (!mk(l.b, col, l.y, 60, 20, 2, st, events(l.press, arg(rec), l.expose, l.data)))
            return false;
        // The five views share these cached pixmaps. That holds only because the inversion is
        // drawn on the window and never into the pixmap.
        ChangeBackgroundPixmap(l.b->window, obj2_label_pixmap(l.text, 60, 20, f8x13b, gc813b));
    }
    if (!mk(&v.data, far, big ? 428 : 172, 140, 126, 2, st, events(nullptr))) return false;
    ChangeBackgroundPixmap(v.data.window, part_data_pixmap(big));
    if (!mk(&v.partno, col, big ? 402 : 146, 60, 20, 2, st, events(nullptr))) return false;
    return true;
}

}  // namespace

// Returns a centred label from a cache keyed by text, size and font. The GC and the colours are
// not part of the key, so the first call settles them. The pixmap may be the background of several
// windows at once, so callers must not draw into it or free it.
Pixmap obj2_label_pixmap(const char* text, int width, int height, XFontStruct* font, GC g) {
    static std::map<std::tuple<std::string, int, int, XFontStruct*>, Pixmap> made;
    // The defaults are filled in before the key is built, so a null font and an explicit font0
    // find the same entry.
    if (!font) font = font0;
    if (!g) g = gc;
    auto key = std::make_tuple(std::string(text), width, height, font);
    auto it = made.find(key);
    if (it != made.end()) return it->second;
    Pixmap p = 0;
    Open_pixmap(&p, width, height);
    Fillboxp(p, g, 0, 0, width, height, back);
    const int fh = font->max_bounds.ascent + font->max_bounds.descent;
    text_write_color(p, g, width / 2 - text_width(font, text) / 2, height / 2 - fh / 2, text,
                     font, fore, back);
    made[key] = p;
    return p;
}

namespace {
// Takes presses that fall between the menu icons. In X a press that a window does not select
// passes on to its parent, so an empty event list would send it to m_window instead.
void nothing(long) {}
}  // namespace

int OBJ2MenuOpen() {
    if (!mk(&OBJ2MenuStage, 1139, 300, 86, 464, 0, m_window, events(nothing))) return -1;
    Window st = OBJ2MenuStage.window;
    // Two columns with a pitch of 42, a 40-pixel button and its two borders less the overlap of 2:
    // index 5 lands at x 42, y 84. Both handlers get the mode, not the index, because the expose
    // compares it with OBJ2MainMode.
    for (int i = 0; i < 14; ++i) {
        const int mode = o2menubuttonnum[i];
        if (!mk(&OBJ2MenuButton[i], i % 2 ? 42 : 0, 42 * (i / 2), 40, 40, 2, st,
                events(_OBJ2MenuPress1, mode, _OBJ2MenuExpose, mode)))
            return -1;
        ChangeBackgroundPixmap(OBJ2MenuButton[i].window, g_cmenu_pix[g_obj2_iconpix_table[i]]);
    }
    if (!mk(&OBJ2UpDownButton, 0, 336, 40, 40, 2, st, events(_OBJ2UpDownPress))) return -1;
    ChangeBackgroundPixmap(OBJ2UpDownButton.window, g_cmenu_pix[g_obj2_iconpix_table[14]]);
    if (!mk(&OBJ2RecoverButton, 0, 420, 40, 40, 2, st, events(_OBJ2RecoverPress))) return -1;
    ChangeBackgroundPixmap(OBJ2RecoverButton.window, g_cmenu_pix[g_obj2_iconpix_table[15]]);
    return 1;
}

int OBJ2WindowOpen() {
    // Must come before the first events() call. From here on the lists of an earlier visit are
    // overwritten, so its windows have to be gone by now.
    g_lists_used = 0;
    const Obj2BankRecord& r = obj2param[OBJ2Bank & 3];
    const EventEntry* none = events(nullptr);
    if (OBJ2MenuOpen() < 0) return -1;
    if (!mk(&OBJ2BankButton, 2, 2, 100, 28, 2, m_window, events(_OBJ2BankPress, arg(&OBJ2Bank))))
        return -1;
    OBJ2BankWrite(OBJ2BankButton.window, OBJ2Bank);
    if (!mk(&OBJ2CharBankButton, 108, 2, 100, 28, 2, m_window, events(_OBJ2CharBankPress)))
        return -1;
    OBJ2CharBankWrite(OBJ2CharBankButton.window, r.charbank);
    if (!mk(&OBJ2CharSizeButton, 108, 36, 100, 28, 2, m_window,
            events(_OBJ2CharSizePress, arg(&OBJ2SizeMode))))
        return -1;
    OBJ2CharSizeWrite(OBJ2CharSizeButton.window, OBJ2SizeMode);

    // Colour frame: "Color" over "-", the bank and half fields at its bottom corners.
    if (!mk(&OBJ2ColButton, 214, 2, 100, 62, 2, m_window, none)) return -1;
    {
        static Pixmap bg;
        // Drawn on the first visit only and kept in the static, so later visits just attach it to
        // the new window.
        if (!bg) {
            Open_pixmap(&bg, 100, 62);
            Fillboxp(bg, gc, 0, 0, 100, 62, back);
            const int fh = font0->max_bounds.ascent + font0->max_bounds.descent;
            text_write_color(bg, gc, 50 - text_width(font0, "Color") / 2, 15 - fh / 2, "Color",
                             font0, fore, back);
            text_write_color(bg, gc, 50 - text_width(font0, "-") / 2, 45 - fh / 2, "-", font0,
                             fore, back);
        }
        ChangeBackgroundPixmap(OBJ2ColButton.window, bg);
    }
    // The two digit fields cover x 0 to 39 and 60 to 99 of the frame's lower half, leaving the "-"
    // at 50 visible between them.
    if (!mk(&OBJ2ColBank1, 0, 31, 40, 31, 0, OBJ2ColButton.window, events(_OBJ2ColorBank1Press)))
        return -1;
    OBJ2NumberCenterWrite1(OBJ2ColBank1.window, r.colbank, g_work40x31_pix[0]);
    if (!mk(&OBJ2ColBank2, 60, 31, 40, 31, 0, OBJ2ColButton.window, events(_OBJ2ColorBank2Press)))
        return -1;
    OBJ2NumberCenterWrite1(OBJ2ColBank2.window, r.half, g_work40x31_pix[1]);

    if (!mk(&OBJ2ModeButton, 320, 2, 102, 64, 1, m_window, none)) return -1;
    if (!mk(&OBJ2SizeModeField, 0, 0, 70, 62, 1, OBJ2ModeButton.window,
            events(_OBJ2SizeModePress)))
        return -1;
    OBJ2SizeModeWrite(OBJ2SizeModeField.window, r.sizemode);
    // The first field takes 70 plus two borders of 1, so this one starts at 72 and ends at 102,
    // the width of the frame.
    if (!mk(&OBJ2VModeField, 72, 0, 28, 62, 1, OBJ2ModeButton.window, events(_OBJ2V_ModePress)))
        return -1;
    OBJ2V_ModeWrite(OBJ2VModeField.window, r.vmode);

    if (!mk(&OBJ2SurfaceButton, 426, 2, 100, 28, 2, m_window,
            events(_OBJ2OnOffPress, arg(&obj2surface))))
        return -1;
    OBJ2SurfaceWrite(OBJ2SurfaceButton.window, OBJ2SurfaceSW);
    if (!mk(&OBJ2GroupButton, 426, 36, 100, 28, 2, m_window,
            events(_OBJ2OnOffPress, arg(&obj2group))))
        return -1;
    OBJ2GroupWrite(OBJ2GroupButton.window, OBJ2GroupSW);

    // Character frame with the sheet and its three rulers.
    if (!mk(&OBJ2Character, 2, 70, 1074, o2chrstheight[OBJ2CharModeSW & 1], 2, m_window, none))
        return -1;
    // Frame and sheet heights come from the same tables that ResizeOBJ2Char uses, so the first
    // layout agrees with a later change of mode.
    const int sheet_h = o2chrheight[OBJ2CharModeSW & 1];
    if (!mk(&OBJ2CharSheet, 22, 22, 1024, sheet_h, 2, OBJ2Character.window,
            events(_OBJ2CharacterPress, 0, _OBJ2CharcterExpose, 0)))
        return -1;
    // X places a window by the outer corner of its border, so the sheet's content begins at 22 + 2
    // = 24. The borderless rulers start there to line up with the cells.
    if (!mk(&OBJ2ColRuler, 24, 4, 1024, 16, 0, OBJ2Character.window, none)) return -1;
    ChangeBackgroundPixmap(OBJ2ColRuler.window, ruler_pixmap(1024, 16, true));
    for (int k = 0; k < 2; ++k) {
        if (!mk(&OBJ2RowRuler[k], k ? 1052 : 4, 24, 16, sheet_h, 0, OBJ2Character.window, none))
            return -1;
        // Both rulers share one pixmap 512 high. A shorter window simply shows its upper part, and
        // a resize needs no new drawing.
        ChangeBackgroundPixmap(OBJ2RowRuler[k].window, ruler_pixmap(16, 512, false));
    }

    if (!mk(&OBJ2CharModeButton, 2, 36, 100, 28, 2, m_window,
            events(_OBJ2CharDispModePress, arg(&OBJ2CharModeSW))))
        return -1;
    // This writer also resizes the frame, the sheet and the row rulers, so it has to follow their
    // creation.
    OBJ2CharModeWrite(OBJ2CharModeButton.window, OBJ2CharModeSW);

    if (!mk(&OBJ2TransButton, 532, 2, 102, 64, 1, m_window, none)) return -1;
    if (!mk(&OBJ2AutoTrans, 0, 0, 100, 30, 1, OBJ2TransButton.window,
            events(_OBJ2AutoTransmitPress, arg(&AutoTransmitSW))))
        return -1;
    OBJ2AutoTransButtonWrite(OBJ2AutoTrans.window, AutoTransmitSW);
    if (!mk(&OBJ2TransQV, 0, 32, 49, 30, 1, OBJ2TransButton.window, events(_OBJ2TransmitPress)))
        return -1;
    ChangeBackgroundPixmap(OBJ2TransQV.window, obj2_label_pixmap("QV", 49, 30));
    if (!mk(&OBJ2TransAll, 51, 32, 49, 30, 1, OBJ2TransButton.window,
            events(_OBJ2AllTransmitPress)))
        return -1;
    ChangeBackgroundPixmap(OBJ2TransAll.window, obj2_label_pixmap("ALL", 49, 30));

    if (!mk(&OBJ2OBJBigButton, 638, 2, 100, 28, 2, m_window,
            events(_OBJ2OBJBigButtonPress, arg(&OBJ2OBJBigSW))))
        return -1;
    OBJ2OBJBigButtonWrite(OBJ2OBJBigButton.window, OBJ2OBJBigSW);

    // Sequence editor.
    if (!mk(&OBJ2SEQStage, 2, 616, 248, 360, 2, m_window, none)) return -1;
    Window sq = OBJ2SEQStage.window;
    if (!mk(&OBJ2SEQNumButton, 2, 2, 100, 28, 2, sq, events(_OBJ2SEQNumberPress, arg(&OBJ2SEQPage))))
        return -1;
    OBJ2SEQNumberWrite(OBJ2SEQNumButton.window, OBJ2SEQPage);
    if (!mk(&OBJ2SEQClearButton, 108, 2, 64, 28, 2, sq, events(_OBJ2SEQClearPress))) return -1;
    ChangeBackgroundPixmap(OBJ2SEQClearButton.window, obj2_label_pixmap("CLR", 64, 28));
    if (!mk(&OBJ2SEQAllButton, 178, 2, 64, 28, 2, sq, events(_OBJ2SEQAllMovePress))) return -1;
    ChangeBackgroundPixmap(OBJ2SEQAllButton.window, obj2_label_pixmap("ALL", 64, 28));
    if (!mk(&OBJ2SEQUpButton, 2, 36, 18, 18, 2, sq, events(_OBJ2SEQUpScrollPress))) return -1;
    if (g_OBJ2uparrow_pix) ChangeBackgroundPixmap(OBJ2SEQUpButton.window, g_OBJ2uparrow_pix);
    // No writer is called for the bar here; its thumb first appears when the Expose event reaches
    // _OBJ2SEQScrollExpose.
    if (!mk(&OBJ2SEQBarButton, 2, 60, 20, 258, 1, sq,
            events(_OBJ2SEQScrollPress, 0, _OBJ2SEQScrollExpose, 0)))
        return -1;
    if (!mk(&OBJ2SEQDownButton, 2, 322, 18, 18, 2, sq, events(_OBJ2SEQDownScrollPress)))
        return -1;
    if (g_OBJ2downarrow_pix) ChangeBackgroundPixmap(OBJ2SEQDownButton.window, g_OBJ2downarrow_pix);
    if (!mk(&OBJ2SEQHeadButton, 26, 36, 100, 18, 2, sq, none)) return -1;
    {
        static Pixmap bg;
        if (!bg) {
            Open_pixmap(&bg, 100, 18);
            Fillboxp(bg, agcs, 0, 0, 100, 18, back);
            const int fh = afonts->max_bounds.ascent + afonts->max_bounds.descent;
            // The headings are centred on 25 and 75, the quarter points of a width of 100, where
            // OBJ2SEQWrite centres the time and object columns.
            text_write_color(bg, agcs, 25 - text_width(afonts, "INT") / 2, 9 - fh / 2, "INT",
                             afonts, fore, back);
            text_write_color(bg, agcs, 75 - text_width(afonts, "NO") / 2, 9 - fh / 2, "NO",
                             afonts, fore, back);
        }
        ChangeBackgroundPixmap(OBJ2SEQHeadButton.window, bg);
    }
    if (!mk(&OBJ2SEQButton, 26, 60, 100, 256, 2, sq, events(_OBJ2SEQButtonPress))) return -1;
    if (!mk(&OBJ2SEQMoveButton, 132, 60, 20, 256, 2, sq, events(_OBJ2SEQMovePress))) return -1;
    // Each row is two windows on one byte, disp[i]: the left one shows the low four bits as a
    // digit, the right one is inverted by the 0x80 bit.
    for (int i = 0; i < 16; ++i) {
        if (!mk(&OBJ2SEQDispNumber[i], 178, 36 + 20 * i, 30, 18, 2, sq,
                events(_OBJ2SEQDispNumberPress, i)))
            return -1;
        if (!mk(&OBJ2SEQSwitchButton[i], 210, 36 + 20 * i, 30, 18, 2, sq,
                events(_OBJ2SEQDispSwitchPress, i, _OBJ2SEQDispSwitchExpose, i)))
            return -1;
        OBJ2SEQDispNumberWrite(OBJ2SEQDispNumber[i].window, OBJ2Data[OBJ2Bank & 3].disp[i]);
    }
    OBJ2SEQWrite();

    for (int i = 0; i < 5; ++i)
        if (!open_view(i)) return -1;
    // The stages were created mapped and overlap, so all are taken down first and
    // OBJ2BigViewSwitch is left to settle which are shown.
    for (int i = 0; i < 5; ++i) Unmap_window(obj2views[i].stage.window);
    OBJ2BigViewSwitch(OBJ2OBJBigSW);

    // Option windows, each unmapped after it is written.
    struct Option { XButton* b; int y; Handler press; long data; };
    // Several of these share the spot at 1032, 2 and would cover each other, so only the options
    // of one mode should be mapped together. Those at y 36 sit below a partner: OBJ2KataButton
    // under the angle, OBJ2ShiftTypeButton under the shift size.
    const Option options[] = {
        {&OBJ2AtrNumButton, 2, _OBJ2AttributeNumberPress, arg(&OBJ2AtrNum)},
        {&OBJ2PriorityButton, 2, _OBJ2PriorityPress, arg(&OBJ2PrioNum)},
        {&OBJ2AngleButton, 2, _OBJ2AnglePress, arg(&OBJ2Angle)},
        {&OBJ2KataButton, 36, _OBJ2OnOffPress, arg(&obj2katamarimode)},
        {&OBJ2ShiftSizeButton, 2, _OBJ2ShiftSizePress, arg(&OBJ2ShiftSize)},
        {&OBJ2ShiftTypeButton, 36, _OBJ2OnOffPress, arg(&obj2shiftmode)},
        {&OBJ2CharPutModeButton, 2, _OBJ2OnOffPress, arg(&obj2putmode)}};
    for (const Option& o : options)
        if (!mk(o.b, 1032, o.y, 100, 28, 2, m_window, events(o.press, o.data), 0)) return -1;
    // Writing to unmapped windows is enough, because the text becomes their background and X
    // paints that when they are mapped.
    OBJ2AttributeWrite(OBJ2AtrNumButton.window, OBJ2AtrNum);
    OBJ2PriorityWrite(OBJ2PriorityButton.window, OBJ2PrioNum);
    OBJ2AngleWrite(OBJ2AngleButton.window, OBJ2Angle);
    OBJ2KataButtonWrite(OBJ2KataButton.window, OBJ2KataFlag);
    OBJ2ShiftSizeWrite(OBJ2ShiftSizeButton.window, OBJ2ShiftSize);
    OBJ2ShiftTypeWrite(OBJ2ShiftTypeButton.window, OBJ2ShiftType);
    OBJ2PutTypeWrite(OBJ2CharPutModeButton.window, OBJ2CharPutMD);
    if (!mk(&OBJ2CharChangeButton, 1032, 2, 102, 64, 1, m_window, none, 0)) return -1;
    Window cc = OBJ2CharChangeButton.window;
    // All three fields hand their handler the whole o2ccp array, whose elements 0, 1 and 2 are
    // shown as start, end and address.
    if (!mk(&OBJ2ChgStartButton, 0, 0, 49, 30, 1, cc,
            events(_OBJ2ChrChangeStartNumberPress, arg(o2ccp))))
        return -1;
    if (!mk(&OBJ2ChgEndButton, 51, 0, 49, 30, 1, cc,
            events(_OBJ2ChrChangeEndNumberPress, arg(o2ccp))))
        return -1;
    if (!mk(&OBJ2ChgAddrButton, 0, 32, 100, 30, 1, cc, events(_OBJ2ChrChangeAddrPress, arg(o2ccp))))
        return -1;
    OBJ2ChangeAreaNumberWrite(OBJ2ChgStartButton.window, o2ccp[0], g_work49x30_pix[2]);
    OBJ2ChangeAreaNumberWrite(OBJ2ChgEndButton.window, o2ccp[1], g_work49x30_pix[3]);
    OBJ2ChangeAreaAddrWrite(OBJ2ChgAddrButton.window, o2ccp[2], 0);
    if (!mk(&OBJ2OBJGroupNumberButton, 1032, 2, 100, 28, 2, m_window,
            events(_OBJ2OBJGroupNumberPress, arg(&OBJ2OBJGroupNumber)), 0))
        return -1;
    OBJ2OBJGroupNumberWrite(OBJ2OBJGroupNumberButton.window, OBJ2OBJGroupNumber);
    return 1;
}
