// The window side of the OBJ2 edit modes: the mode menu with its option windows, the rubber
// band of the area selection, the two tool tables run by a press in a view or on its ALL button,
// the drag loop, the Point read-out, and the view's repaint from the data.
#include <poll.h>

#include <string>

#include "editor/obj2/obj2_edit.hpp"
#include "editor/obj2/obj2_render.hpp"
#include "editor/obj2/obj2_texts.hpp"
#include "editor/obj2/obj2_windows.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

namespace {

// Runs the mouse side of the edit modes. A press in a view or on its ALL button goes through a
// table indexed by OBJ2MainMode. Most view tools build a selection record from the global Event,
// let the user draw a rubber band, hand the marked parts to an edit function and repaint when it
// reports a change; the ALL tools skip the band. A menu press switches the mode and its option
// windows. Repainting just clears the view, and the expose handler at the end draws it from the
// data.
constexpr unsigned kButtons = 0x700;

// The handlers receive their view as a long, so the value must come from an Obj2View pointer.
Obj2View* view_of(long data) { return reinterpret_cast<Obj2View*>(data); }
// An index outside 0-4 falls back to view 0, which keeps the window tables in range.
int index_of(const Obj2View* v) { return v->index < 0 || v->index > 4 ? 0 : v->index; }

XButton* menu_button(int mode) {
    for (int i = 0; i < 14; ++i)
        if (o2menubuttonnum[i] == mode) return &OBJ2MenuButton[i];
    // Callers test for null, as a mode may have no button in the table.
    return nullptr;
}

void first_four_views_clear() {
    for (int i = 0; i < 4; ++i) obj2_view_clear(i);
}

// The press of the current event as a selection record of the view.
bool begin(Obj2AreaSelection* s, const Obj2View& v) {
    XWindowAttributes a{};
    // Without the window's size no dot position can be worked out; the tool then ends without an
    // edit.
    if (!Get_window_atr(Event.xany.window, &a)) return false;
    obj2_selection_begin(s, v, a.width, a.height, Event.xbutton.x, Event.xbutton.y);
    s->window = Event.xany.window;
    return true;
}

// The rubber band until release, then the marking of the parts in it.
int area_select(Obj2AreaSelection* s, const Obj2Part* parts, int back) {
    Window w = s->window;
    int lx = s->px, ly = s->py;
    // Drawing the box again at the same corners takes it off, so the loop repeats the old box
    // before drawing the new one.
    Imagebox(w, s->px, s->py, lx, ly);
    flush();
    PointerState ps;
    Mousepointer(w, &ps);
    while (ps.mask & kButtons) {
        if (ps.win_x != lx || ps.win_y != ly) {
            Imagebox(w, s->px, s->py, lx, ly);
            lx = ps.win_x;
            ly = ps.win_y;
            Imagebox(w, s->px, s->py, lx, ly);
            flush();
        }
        // With no descriptors to watch, poll is a 10 ms pause that keeps the loop from using the
        // whole processor.
        poll(nullptr, 0, 10);
        Mousepointer(w, &ps);
    }
    // Takes the last box off the picture.
    Imagebox(w, s->px, s->py, lx, ly);
    Displaycursor(m_window, cursor);
    // The release point is the pointer position of the reading that first showed no button down.
    s->rx = ps.win_x;
    s->ry = ps.win_y;
    return obj2_select_marks(s, parts, back);
}

// The callers go on only when the result is 1. The Back form differs by the flag handed to
// obj2_select_marks, and the Prit tool uses it.
int OBJ2AreaSelect(Obj2AreaSelection* s, const Obj2Part* parts) { return area_select(s, parts, 0); }
int OBJ2AreaSelectBack(Obj2AreaSelection* s, const Obj2Part* parts) {
    return area_select(s, parts, 1);
}

void repaint(const Obj2View& v) { obj2_view_clear(index_of(&v)); }

// Drag: the boxes of the marked parts follow the pointer with no button held until the next
// press.
void drag(Obj2AreaSelection* s, const Obj2View& v) {
    Window w = s->window;
    Obj2Object* o = obj2_view_object(v);
    const Obj2BankRecord& r = obj2_current_record();
    const int z = v.zoom < 0 || v.zoom > 2 ? 0 : v.zoom;
    XRectangle box[kObj2Parts];
    int idx[kObj2Parts], offx[kObj2Parts], offy[kObj2Parts], n = 0;
    // The pointer is rounded down to the dot grid, so the boxes move by whole dots: with dots 4
    // wide, 37 becomes 36.
    const int sx = s->rx - s->rx % s->dw, sy = s->ry - s->ry % s->dh;
    for (int i = 0; i < kObj2Parts; ++i) {
        if (!s->selected[i]) continue;
        const Obj2Part& p = o->part[i];
        int chars_per_edge = obj2_part_s(p, r.sizemode) / 8;
        int bx = s->ox + s->dw * p.x(), by = s->oy + s->dh * p.y();
        // The box has the part's size on screen: characters per edge times the zoomed character
        // size, with the height divided by the factor of the video mode.
        box[n] = {static_cast<short>(bx), static_cast<short>(by),
                  static_cast<unsigned short>(chars_per_edge * o2zoomchrw[z]),
                  static_cast<unsigned short>(chars_per_edge * o2zoomchrh[z] /
                                              o2vmode[r.vmode & 1])};
        // Each box keeps its distance from the rounded pointer, so the marked parts hold their
        // arrangement while they move.
        offx[n] = bx - sx;
        offy[n] = by - sy;
        idx[n++] = i;
    }
    // With nothing marked there is no box to follow, so the wait for a press must not start.
    if (!n) return;
    const short first_x = box[0].x, first_y = box[0].y;
    // Drawn with the xor context: a second draw of the same boxes restores the picture.
    boxsw(w, xorgc, box, n, fore);
    flush();
    int lx = sx, ly = sy;
    PointerState ps;
    Mousepointer(w, &ps);
    // The selection ended with a release, so this loop runs while the buttons are up and the next
    // press drops the parts.
    while (!(ps.mask & kButtons)) {
        int gx = ps.win_x - ps.win_x % s->dw, gy = ps.win_y - ps.win_y % s->dh;
        if (gx != lx || gy != ly) {
            boxsw(w, xorgc, box, n, fore);
            lx = gx;
            ly = gy;
            for (int k = 0; k < n; ++k) {
                box[k].x = static_cast<short>(lx + offx[k]);
                box[k].y = static_cast<short>(ly + offy[k]);
            }
            boxsw(w, xorgc, box, n, fore);
            flush();
        }
        poll(nullptr, 0, 10);
        Mousepointer(w, &ps);
    }
    boxsw(w, xorgc, box, n, fore);
    // A press outside the window cancels the move.
    const bool in = ps.win_x >= 0 && ps.win_y >= 0 && ps.win_x < s->width && ps.win_y < s->height;
    // The boxes share one displacement, so comparing the first with its start tells whether
    // anything moved.
    if (in && (box[0].x != first_x || box[0].y != first_y)) {
        OBJ2OBJBackup(v);
        // Blocks circulate through the undo copy, so the object is looked up again after the
        // backup instead of using the earlier pointer.
        o = obj2_view_object(v);
        int dx[kObj2Parts] = {}, dy[kObj2Parts] = {};
        uint8_t marks[kObj2Parts] = {};
        for (int k = 0; k < n; ++k) {
            marks[idx[k]] = 1;
            // These are new positions, not distances: the inverse of ox + dw * x. With ox 128, dw
            // 4 and a box at 148 the part lands on dot 5. The division is exact because boxes move
            // in steps of dw.
            dx[idx[k]] = (box[k].x - s->ox) / s->dw;
            dy[idx[k]] = (box[k].y - s->oy) / s->dh;
        }
        obj2_drag_finish(o, marks, dx, dy);
    }
    // Reached after a cancelled drag as well. The button that dropped the parts is waited out here
    // before the tool returns.
    obj2_wait_release(w);
    del_buttonpress();
    repaint(v);
}

// Shows the part under the pointer without changing the object: its number in one window and seven
// of its values in another.
void point(const Obj2View& v) {
    const int i = index_of(&v);
    Obj2AreaSelection s{};
    XWindowAttributes a{};
    if (!Get_window_atr(Event.xany.window, &a)) return;
    // The record serves only to convert window pixels to dots, so its press position is given as
    // 0, 0.
    obj2_selection_begin(&s, v, a.width, a.height, 0, 0);
    const int dx = obj2_dot_x(s, Event.xbutton.x), dy = obj2_dot_y(s, Event.xbutton.y);
    const Obj2BankRecord& r = obj2_current_record();
    const Obj2Object* o = obj2_view_object(v);
    const int k = OBJ2FindPart(o->part, dx, dy, r.sizemode, r.vmode);
    Window data = obj2views[i].data.window, no = obj2views[i].partno.window;
    // The values are cleared before the hit is tested: a press on empty ground blanks them but
    // leaves the last part number standing.
    Clearwindow(data);
    if (k < 0) return;
    Clearwindow(no);
    const int fh = f8x13b->max_bounds.ascent + f8x13b->max_bounds.descent;
    const int cw = f8x13b->max_bounds.width;
    XWindowAttributes na{}, da{};
    Get_window_atr(no, &na);
    Get_window_atr(data, &da);
    std::string t = obj2_hex2(k);
    text_write_color2(no, gc813b, na.width / 2 - text_width(f8x13b, t.c_str()) / 2,
                      na.height / 2 - fh / 2, t.c_str(), f8x13b, fore, back);
    const Obj2Part& p = o->part[k];
    // Indexed by bits 6 and 7 of byte 4, where 1 is H, 2 is V and 3 is both.
    static const char* const flips[4] = {"-", "H", "V", "VH"};
    // The order here is the order of the rows on screen: character, bytes 2 and 3, palette,
    // priority, flip, group.
    const std::string lines[7] = {obj2_change_number_text(p.character()), obj2_hex2(p.b[2]),
                                  obj2_hex2(p.b[3]),   number[p.palette()],
                                  number[p.priority()], flips[(p.b[4] >> 6) & 3],
                                  obj2_hex2(p.group())};
    for (int l = 0; l < 7; ++l)
        text_write_color2(data, gc813b, 8 * cw + 4, (2 * l + 1) * da.height / 14 - fh / 2,
                          lines[l].c_str(), f8x13b, fore, back);
}

void shift_type_toggle() {
    // Flips between the two direction pairs and redraws the label, so button and value agree.
    OBJ2ShiftType ^= 1;
    OBJ2ShiftTypeWrite(OBJ2ShiftTypeButton.window, OBJ2ShiftType);
}

// The press of a view tool: the selection record, the button and its group.
struct Press {
    Obj2AreaSelection s{};
    int button = 0, tablet = 0, group = 0;
};

// Reads the global Event, so it must run while that still holds the button press. False means the
// selection record was not filled.
bool press_of(Press* p, const Obj2View& v) {
    p->button = Event.xbutton.button;
    p->tablet = obj2_tablet();
    p->group = obj2_button_group(p->button, p->tablet);
    return begin(&p->s, v);
}

int view_put(const Obj2View& v) {
    Press p;
    // Put needs no rubber band; the press position alone says where the parts go.
    if (press_of(&p, v) && obj2_put(v, p.s)) repaint(v);
    return 1;
}

int view_clear(const Obj2View& v) {
    Press p;
    // The order of the conditions matters: the selection fills p.s, which the edit then reads. The
    // other band tools rely on the same chain.
    if (press_of(&p, v) && OBJ2AreaSelect(&p.s, obj2_view_object(v)->part) == 1 &&
        obj2_clear_selected(v, p.s))
        repaint(v);
    return 1;
}

int view_move(const Obj2View& v) {
    Press p;
    if (!press_of(&p, v)) return 1;
    // When OBJ2MoveMD is 1, group 1 pastes and group 2 selects anew. With another value there is
    // nothing to paste, so a press of either group starts a selection.
    if (OBJ2MoveMD == 1 && p.group == 1) {
        // The put type chooses between the plain paste and the matching one.
        if (OBJ2CharPutMD ? obj2_paste_matching(v, p.s) : obj2_paste(v, p.s)) repaint(v);
    } else if (OBJ2MoveMD != 1 || p.group == 2) {
        if (OBJ2AreaSelect(&p.s, obj2_view_object(v)->part) == 1) obj2_copy_selected(v, p.s);
    }
    return 1;
}

int view_attr(const Obj2View& v) {
    Press p;
    if (!press_of(&p, v)) return 1;
    int pal = obj2_attr_value(p.button, p.tablet);
    // A negative value means this button sets no palette, and the rubber band is not started.
    // Priority works the same way.
    if (pal >= 0 && OBJ2AreaSelect(&p.s, obj2_view_object(v)->part) == 1 &&
        obj2_set_palette(v, p.s.selected, pal))
        repaint(v);
    return 1;
}

int view_prio(const Obj2View& v) {
    Press p;
    if (!press_of(&p, v)) return 1;
    int pr = obj2_prio_value(p.button, p.tablet);
    if (pr >= 0 && OBJ2AreaSelect(&p.s, obj2_view_object(v)->part) == 1 &&
        obj2_set_priority(v, p.s.selected, pr))
        repaint(v);
    return 1;
}

int view_flip(const Obj2View& v) {
    Press p;
    if (!press_of(&p, v)) return 1;
    int bits = obj2_flip_bits(p.button, p.tablet);
    // Zero bits mean the button has no flip, so no selection starts.
    if (bits && OBJ2AreaSelect(&p.s, obj2_view_object(v)->part) == 1 &&
        obj2_flip_selected(v, p.s.selected, bits))
        repaint(v);
    return 1;
}

int view_rota(const Obj2View& v) {
    Press p;
    if (!press_of(&p, v)) return 1;
    int act = obj2_rota_action(p.button, p.tablet);
    // Action 3 moves the rotation centre to the pressed dot and rotates nothing.
    if (act == 3) {
        Obj2Object* o = obj2_view_object(v);
        o->cx = static_cast<int8_t>(obj2_dot_x(p.s, p.s.px));
        o->cy = static_cast<int8_t>(obj2_dot_y(p.s, p.s.py));
        repaint(v);
    } else if (act && OBJ2AreaSelect(&p.s, obj2_view_object(v)->part) == 1 &&
               obj2_rotate(v, p.s.selected, act == 1 ? OBJ2Angle : 3600 - OBJ2Angle)) {
        repaint(v);
    }
    return 1;
}

int view_group(const Obj2View& v) {
    Press p;
    if (press_of(&p, v) && p.group && OBJ2AreaSelect(&p.s, obj2_view_object(v)->part) == 1)
        obj2_group(v, p.s.selected, p.group == 1);
    return 1;
}

int view_group2(const Obj2View& v) {
    Press p;
    if (press_of(&p, v) && p.group && OBJ2AreaSelect(&p.s, obj2_view_object(v)->part) == 1)
        obj2_group2(v, p.s.selected, p.group == 1, OBJ2OBJGroupNumber);
    return 1;
}

int view_shift(const Obj2View& v) {
    Press p;
    if (!press_of(&p, v)) return 1;
    int act = obj2_shift_action(p.button, p.tablet, OBJ2ShiftType);
    // Action 5 changes the direction pair instead of shifting, so it needs no selection.
    if (act == 5)
        shift_type_toggle();
    else if (act && OBJ2AreaSelect(&p.s, obj2_view_object(v)->part) == 1 &&
             obj2_shift(v, p.s.selected, act, OBJ2ShiftSize))
        repaint(v);
    return 1;
}

int view_drag(const Obj2View& v) {
    Press p;
    // Two gestures in a row: the band marks the parts, then drag() moves them and does its own
    // backup and repaint.
    if (press_of(&p, v) && OBJ2AreaSelect(&p.s, obj2_view_object(v)->part) == 1) drag(&p.s, v);
    return 1;
}

int view_prit(const Obj2View& v) {
    Press p;
    if (press_of(&p, v) && OBJ2AreaSelectBack(&p.s, obj2_view_object(v)->part) == 1 &&
        obj2_bring_front(v, p.s.selected))
        repaint(v);
    return 1;
}

int view_change(const Obj2View& v) {
    Press p;
    if (press_of(&p, v) && OBJ2AreaSelect(&p.s, obj2_view_object(v)->part) == 1) {
        // obj2_change_chars gets the object and not the view, so the undo copy is made here first.
        // The object is looked up only after the backup.
        OBJ2OBJBackup(v);
        if (obj2_change_chars(obj2_view_object(v), p.s.selected)) repaint(v);
    }
    return 1;
}

int view_point(const Obj2View& v) {
    point(v);
    return 1;
}

int none(const Obj2View&) { return 1; }

int button_of_press(int* tablet) {
    *tablet = obj2_tablet();
    // Returns the button and fills the tablet flag through the pointer, so callers can declare
    // both in one line.
    return Event.xbutton.button;
}

int all_clear(const Obj2View& v) {
    if (obj2_clear_all(v)) repaint(v);
    return 1;
}

int all_move(const Obj2View& v) {
    int tab, b = button_of_press(&tab);
    if (obj2_move_all(v, obj2_button_group(b, tab))) repaint(v);
    return 1;
}

int all_attr(const Obj2View& v) {
    int tab, b = button_of_press(&tab);
    int pal = obj2_attr_value(b, tab);
    // A null selection stands for the whole object; the ALL forms of Prio, Shift and Change pass
    // it too.
    if (pal >= 0 && obj2_set_palette(v, nullptr, pal)) repaint(v);
    return 1;
}

int all_prio(const Obj2View& v) {
    int tab, b = button_of_press(&tab);
    int pr = obj2_prio_value(b, tab);
    if (pr >= 0 && obj2_set_priority(v, nullptr, pr)) repaint(v);
    return 1;
}

int all_flip(const Obj2View& v) {
    int tab, b = button_of_press(&tab);
    int bits = obj2_flip_bits(b, tab);
    if (bits && obj2_flip_all(v, bits)) repaint(v);
    return 1;
}

int all_rota(const Obj2View& v) {
    int tab, b = button_of_press(&tab);
    int act = obj2_rota_action(b, tab);
    if (act == 3) {
        // The ALL button puts the centre back to 0, 0, where a press in the view sets it to the
        // pressed dot.
        obj2_view_object(v)->cx = 0;
        obj2_view_object(v)->cy = 0;
        repaint(v);
    } else if (act) {
        // Rotation is given a full array of marks here, not a null selection.
        uint8_t all[kObj2Parts];
        for (uint8_t& m : all) m = 1;
        if (obj2_rotate(v, all, act == 1 ? OBJ2Angle : 3600 - OBJ2Angle)) repaint(v);
    }
    return 1;
}

int all_shift(const Obj2View& v) {
    int tab, b = button_of_press(&tab);
    int act = obj2_shift_action(b, tab, OBJ2ShiftType);
    if (act == 5)
        shift_type_toggle();
    else if (obj2_shift(v, nullptr, act, OBJ2ShiftSize))
        repaint(v);
    return 1;
}

int all_change(const Obj2View& v) {
    // The backup comes before the change, as in the view tool, and is taken even if no character
    // then changes.
    OBJ2OBJBackup(v);
    if (obj2_change_chars(obj2_view_object(v), nullptr)) repaint(v);
    return 1;
}

using Tool = int (*)(const Obj2View&);

// By OBJ2MainMode: Put, Clear, Move, Attr, Flip, Prio, Rota, Group, Shift, Drag, Prit, Change,
// Point, Group2, then two empty slots.
const Tool obj2_view_tools[16] = {view_put,   view_clear,  view_move,   view_attr,
                                  view_flip,  view_prio,   view_rota,   view_group,
                                  view_shift, view_drag,   view_prit,   view_change,
                                  view_point, view_group2, none,        none};
// Same order as the view table. Put, Group, Drag, Prit, Point and Group2 have no action on the ALL
// button.
const Tool obj2_all_tools[16] = {none,      all_clear, all_move,  all_attr, all_flip, all_prio,
                                 all_rota,  none,      all_shift, none,     none,     all_change,
                                 none,      none,      none,      none};

}  // namespace

// Shows the option windows of a mode when map is nonzero and hides them when it is zero. Put and
// Move share one window, and modes not listed have none.
void obj2_option_windows(int mode, int map) {
    auto show = [map](XButton& b) {
        if (map)
            Map_window0(b.window);
        else
            Unmap_window(b.window);
    };
    switch (mode) {
    case OBJ2PutMode:
    case OBJ2MoveMode: show(OBJ2CharPutModeButton); break;
    case OBJ2AttrMode: show(OBJ2AtrNumButton); break;
    case OBJ2PrioMode: show(OBJ2PriorityButton); break;
    case OBJ2RotaMode:
        show(OBJ2AngleButton);
        show(OBJ2KataButton);
        break;
    case OBJ2ShiftMode:
        show(OBJ2ShiftSizeButton);
        show(OBJ2ShiftTypeButton);
        break;
    case OBJ2ChangeMode: show(OBJ2CharChangeButton); break;
    case OBJ2Group2Mode: show(OBJ2OBJGroupNumberButton); break;
    default: break;
    }
}

void _OBJ2MenuPress1(long mode) {
    // Pressing the mode that is already active changes nothing on screen.
    if (mode == OBJ2MainMode) {
        if (mode == OBJ2MoveMode) OBJ2MoveMD = 0;  // the copied selection is forgotten
        return;
    }
    const int old = OBJ2MainMode;
    // The old mode's windows go before the new mode's come, so a window shared by both ends up
    // mapped.
    obj2_option_windows(old, 0);
    // The expose handler passes a flag that is set only in Rota mode, so the small views are
    // cleared both on leaving this mode and on entering it.
    if (old == OBJ2RotaMode) first_four_views_clear();
    if (XButton* b = menu_button(old)) Clearwindow(b->window);
    // From here on the tables and the expose handler see the new mode, so it must be set before
    // the views are cleared for Rota.
    OBJ2MainMode = static_cast<int>(mode);
    if (XButton* b = menu_button(OBJ2MainMode)) Clearwindowarea(b->window, 0, 0, 0, 0, 1);
    switch (OBJ2MainMode) {
    // Entering Move starts with no copied selection, so the first press selects.
    case OBJ2MoveMode: OBJ2MoveMD = 0; break;
    case OBJ2AttrMode: OBJ2AttributeWrite(OBJ2AtrNumButton.window, OBJ2AtrNum); break;
    case OBJ2PrioMode: OBJ2PriorityWrite(OBJ2PriorityButton.window, OBJ2PrioNum); break;
    case OBJ2Group2Mode:
        OBJ2OBJGroupNumberWrite(OBJ2OBJGroupNumberButton.window, OBJ2OBJGroupNumber);
        break;
    default: break;
    }
    obj2_option_windows(OBJ2MainMode, 1);
    if (OBJ2MainMode == OBJ2RotaMode) first_four_views_clear();
}

// The mask keeps the index inside the 16 entries; the spare slots hold a tool that does nothing.
void _OBJ2OBJDisplayPress(long view) { obj2_view_tools[OBJ2MainMode & 15](*view_of(view)); }
void _OBJ2OBJAllPress(long view) { obj2_all_tools[OBJ2MainMode & 15](*view_of(view)); }

void _OBJ2OBJDisplayExpose(long view) {
    const Obj2View* v = view_of(view);
    Window w = Event.xany.window;
    XWindowAttributes a{};
    if (!Get_window_atr(w, &a) || !O2OAMImage) return;
    // The picture is at most 512 x 512: a window 600 wide gets its left 512 pixels drawn.
    const int width = a.width > 512 ? 512 : a.width, height = a.height > 512 ? 512 : a.height;
    Obj2Canvas c{img_buf, width, height, 512, static_cast<uint8_t>(fore), static_cast<uint8_t>(back)};
    // Renders into img_buf first; the window then receives the finished picture in one copy.
    obj2_render_view(c, *v, *obj2_view_object(*v), obj2_current_record(),
                     OBJ2MainMode == OBJ2RotaMode);
    Imageputw(w, gc, O2OAMImage, 0, 0, 0, 0, width, height);
}
