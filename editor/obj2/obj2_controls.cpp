// The press handlers of the OBJ2 mode's controls: bank settings, switches, the object views'
// scroll, zoom, position, number, frame and real-display controls, the character sheet (put
// block and change pick), the option values, the sequence editor, the undo button, the
// character-change range, paging, transmission, the big view and the group number.
#include <poll.h>

#include <cstdlib>

#include "editor/obj2/obj2_edit.hpp"
#include "editor/obj2/obj2_steps.hpp"
#include "editor/obj2/obj2_windows.hpp"
#include "editor/shell/mode_entries.hpp"
#include "editor/shell/xlayer/xlayer.hpp"
#include "editor/target/target_state.hpp"

// The send routine is held in a pointer so that another one can be put in its place.
// _OBJ2TransmitPress calls it without a null test, so it must point at a function whenever that
// button can be pressed.
int (*obj2_send_bank)(int bank) = auto_transm_obj;

namespace {

// The X state bits of buttons 1, 2 and 3 (0x100, 0x200 and 0x400) together. A drag or repeat loop
// goes on while at least one of them is set in the polled mask.
constexpr unsigned kButtons = 0x700;

// Reads the global Event, so a handler must call this before anything fetches another event. The
// result is 1 or 2 for the two button groups and 0 for a button that belongs to neither.
int press_group() { return obj2_button_group(Event.xbutton.button, obj2_tablet()); }
int press_step() { return obj2_button_step(Event.xbutton.button, obj2_tablet()); }

// The controls carry their view as a long, which is turned back into the pointer here. The value
// must come from a live Obj2View, since nothing checks it.
Obj2View* view_of(long data) { return reinterpret_cast<Obj2View*>(data); }
// An index outside 0 to 4 falls back to view 0, which keeps the lookups in obj2views and in the
// pixmap arrays within bounds.
int index_of(const Obj2View* v) { return v->index < 0 || v->index > 4 ? 0 : v->index; }

// Returns a reference into obj2param, so the handlers change the settings of the current bank in
// place. The mask keeps the index within 0 to 3.
Obj2BankRecord& record() { return obj2param[OBJ2Bank & 3]; }

void sleep_ms(int ms) { poll(nullptr, 0, ms); }

// Gives 0 when the attributes can't be read, so the step helpers that take a width have to cope
// with 0.
int window_width(Window w) {
    XWindowAttributes a{};
    return Get_window_atr(w, &a) ? a.width : 0;
}

// With ends_included a point one past the last pixel still counts: in a window 64 wide, x 64
// passes, while without the flag 63 is the limit. A window whose attributes can't be read contains
// no point.
bool inside(Window w, int x, int y, bool ends_included) {
    XWindowAttributes a{};
    if (!Get_window_atr(w, &a)) return false;
    int mx = ends_included ? a.width : a.width - 1, my = ends_included ? a.height : a.height - 1;
    return x >= 0 && y >= 0 && x <= mx && y <= my;
}

// The cursor is made on first use and kept in the static, so later drags reuse it instead of
// creating another one.
Cursor drag_cursor() {
    static Cursor c;
    if (!c) Cursorset(&c, 132);
    return c;
}

void view_and_position_clear(const Obj2View* v) {
    const int i = index_of(v);
    Clearwindowarea(obj2views[i].view.window, 0, 0, 0, 0, 1);
    Clearwindowarea(obj2views[i].position.window, 0, 0, 0, 0, 1);
}

// The view and its position window are cleared only if obj2_scroll_arrow reports a change, so a
// press that has no effect causes no redraw.
void arrow(long data, int dx, int dy, int big) {
    Obj2View* v = view_of(data);
    if (obj2_scroll_arrow(*v, dx, dy, big)) view_and_position_clear(v);
}

void zoom(long data, int big) {
    Obj2View* v = view_of(data);
    int step = press_step();
    if (!step) return;
    obj2_zoom_change(*v, step, big);
    view_and_position_clear(v);
}

// Follows the pointer while the button is held and shows the scroll it would give, but stores it
// in the view only after release. Until then v->scroll_x and v->scroll_y keep their starting
// values, and each position is worked out from them and the press point, so rounding can't build
// up along the drag.
void position_drag(long data, int big) {
    Obj2View* v = view_of(data);
    Window w = Event.xany.window;
    const int px = Event.xbutton.x, py = Event.xbutton.y;
    if (!inside(w, px, py, true)) return;
    Displaycursor(m_window, drag_cursor());
    // The last values shown. They start equal to the view's scroll, so a press without movement
    // writes nothing and leaves through the comparison after the loop.
    int lx = v->scroll_x, ly = v->scroll_y;
    PointerState s;
    Mousepointer(w, &s);
    while (s.mask & kButtons) {
        int nx = obj2_drag_scroll(v->scroll_x, s.win_x, px, v->zoom, big, 0);
        int ny = obj2_drag_scroll(v->scroll_y, s.win_y, py, v->zoom, big, 1);
        if (nx != lx || ny != ly) {
            lx = nx;
            ly = ny;
            if (big)
                OBJ2OBJBigPositionWrite(w, lx, ly, v->zoom);
            else
                OBJ2OBJPositionWrite(w, lx, ly, v->zoom);
            // The loop doesn't return to the event loop, so the drawing requests have to be pushed
            // out here to be seen during the drag.
            flush();
        }
        // The pause keeps the polling loop from using a whole processor and from flooding the
        // server with pointer queries.
        sleep_ms(10);
        Mousepointer(w, &s);
    }
    Displaycursor(m_window, cursor);
    if (lx == v->scroll_x && ly == v->scroll_y) return;
    v->scroll_x = lx;
    v->scroll_y = ly;
    // Runs after both scroll values are stored, because it is handed the view itself and not the
    // new values.
    OBJ2CenterPositionReset(*v);
    view_and_position_clear(v);
}

// Wraps the number within 64 objects, writes it at once and leaves the view's redraw to an event
// sent to its window.
void objnum_apply(Obj2View* v, int step) {
    v->object = obj2_wrap(v->object, step, 64);
    const int i = index_of(v);
    OBJ2OBJNumberWrite(obj2views[i].number.window, v->object, g_work64x28_pix[i]);
    sendevent(obj2views[i].view.window);
}

// A step applied, then again every 100 ms while a button stays held.
template <class F>
void repeat_while_held(Window w, F step) {
    // The first step runs before the pointer is looked at, so even the shortest click counts once.
    step();
    for (;;) {
        PointerState s = MousePointerGetV2(w, 100);
        if (!(s.mask & kButtons)) break;
        step();
        flush();
    }
}

void seq_list_and_bar() {
    OBJ2SEQWrite();
    OBJ2SEQScrollBarWrite(OBJ2SEQBarButton.window, OBJ2SEQPos);
}

// Moves the list by d rows for each repeat. A step that would leave 0 to 48 is dropped, so holding
// the button at either end changes nothing and redraws nothing.
void seq_scroll(int d) {
    Window w = Event.xany.window;
    auto step = [&] {
        int p = OBJ2SEQPos + d;
        if (p < 0 || p > 48) return;
        OBJ2SEQPos = p;
        seq_list_and_bar();
    };
    repeat_while_held(w, step);
}

// The sequence of the current bank and page, by reference. It must be fetched again after a change
// of OBJ2Bank or OBJ2SEQPage, since an older reference would still point at the former page.
Sequence& page() { return OBJ2Data[OBJ2Bank & 3].seq[OBJ2SEQPage & 15]; }

}  // namespace

int obj2_tablet() { return optparam.tablet ? 1 : 0; }

// Blocks until the buttons are up and returns the pointer state that showed it, so callers can use
// win_x and win_y as the release point. Events are not handled meanwhile.
PointerState obj2_wait_release(Window w) {
    PointerState s;
    Mousepointer(w, &s);
    while (s.mask & kButtons) {
        sleep_ms(5);
        Mousepointer(w, &s);
    }
    return s;
}

void obj2_view_clear(int index) { Clearwindowarea(obj2views[index].view.window, 0, 0, 0, 0, 1); }

void obj2_views_clear() {
    for (int i = 0; i < 5; ++i) obj2_view_clear(i);
}

void OBJ2ColorSet() {
    pixel_set(1);
    colors_set(1, record().colbank & 3, record().half & 1, 0);
}

// Brings the bank fields, colours, views and sequence displays in line with OBJ2Bank. The caller
// sets the bank first, because the record and the sequence data are looked up through it.
void obj2_bank_redraw() {
    const Obj2BankRecord& r = record();
    OBJ2BankWrite(OBJ2BankButton.window, OBJ2Bank);
    OBJ2CharSizeWrite(OBJ2CharSizeButton.window, OBJ2SizeMode);
    OBJ2SizeModeWrite(OBJ2SizeModeField.window, r.sizemode);
    OBJ2V_ModeWrite(OBJ2VModeField.window, r.vmode);
    OBJ2CharBankWrite(OBJ2CharBankButton.window, r.charbank);
    OBJ2CharacterSet(r.charbank);
    OBJ2NumberCenterWrite1(OBJ2ColBank1.window, r.colbank, g_work40x31_pix[0]);
    OBJ2NumberCenterWrite1(OBJ2ColBank2.window, r.half, g_work40x31_pix[1]);
    OBJ2ColorSet();
    obj2_views_clear();
    OBJ2SEQWrite();
    for (int i = 0; i < 16; ++i) {
        OBJ2SEQDispNumberWrite(OBJ2SEQDispNumber[i].window, OBJ2Data[OBJ2Bank & 3].disp[i]);
        Clearwindowarea(OBJ2SEQSwitchButton[i].window, 0, 0, 0, 0, 1);
    }
}

// ---- bank settings --------------------------------------------------------------------------

void _OBJ2BankPress(long) {
    int step = press_step();
    if (!step) return;
    OBJ2Bank = obj2_wrap(OBJ2Bank, step, 4);
    // The undo routines swap their copy into whatever bank is current. Without this reset, an undo
    // after a bank change would put the old bank's object or sequence into the new bank.
    OBJ2RecoverFlag = 0;
    obj2_bank_redraw();
}

// The value wraps within four banks, and the character sheet is set anew because its contents
// depend on the bank.
void _OBJ2CharBankPress(long) {
    int step = press_step();
    if (!step) return;
    record().charbank = obj2_wrap(record().charbank, step, 4);
    OBJ2CharBankWrite(OBJ2CharBankButton.window, record().charbank);
    OBJ2CharacterSet(record().charbank);
}

void _OBJ2CharSizePress(long) {
    OBJ2SizeMode ^= 1;
    OBJ2CharSizeWrite(OBJ2CharSizeButton.window, OBJ2SizeMode);
}

void _OBJ2ColorBank1Press(long) {
    int step = press_step();
    if (!step) return;
    record().colbank = obj2_wrap(record().colbank, step, 4);
    OBJ2NumberCenterWrite1(OBJ2ColBank1.window, record().colbank, g_work40x31_pix[0]);
    OBJ2ColorSet();
}

void _OBJ2ColorBank2Press(long) {
    record().half ^= 1;
    OBJ2NumberCenterWrite1(OBJ2ColBank2.window, record().half, g_work40x31_pix[1]);
    OBJ2ColorSet();
}

void _OBJ2SizeModePress(long) {
    int step = press_step();
    if (!step) return;
    record().sizemode = obj2_sizemode_step(record().sizemode, step);
    OBJ2SizeModeWrite(OBJ2SizeModeField.window, record().sizemode);
    // OBJ2SizeMode itself is unchanged here, but a size is looked up by size mode and size switch
    // together, so the same switch setting can mean another size after this step.
    OBJ2CharSizeWrite(OBJ2CharSizeButton.window, OBJ2SizeMode);
    obj2_views_clear();
}

void _OBJ2V_ModePress(long) {
    record().vmode ^= 1;
    OBJ2V_ModeWrite(OBJ2VModeField.window, record().vmode);
    obj2_views_clear();
}

// One handler serves several switches: the argument points to a pair holding the value to toggle
// and the function that draws it. The drawing goes to the window that was pressed.
void _OBJ2OnOffPress(long pair) {
    Obj2SwitchPair* p = reinterpret_cast<Obj2SwitchPair*>(pair);
    *p->value ^= 1;
    p->writer(Event.xany.window, *p->value);
}

void _OBJ2CharDispModePress(long) {
    OBJ2CharModeSW ^= 1;
    OBJ2CharModeWrite(OBJ2CharModeButton.window, OBJ2CharModeSW);
    // While the big view is on, the stages of views 0 and 1 stay as they are. OBJ2BigViewSwitch
    // reads OBJ2CharModeSW when it brings the small views back, so the new setting takes effect
    // then.
    if (OBJ2OBJBigSW) return;
    for (int i = 0; i < 2; ++i) {
        if (OBJ2CharModeSW)
            Unmap_window(obj2views[i].stage.window);
        else
            Map_window0(obj2views[i].stage.window);
    }
}

// ---- view controls --------------------------------------------------------------------------

void _OBJ2OBJLeftPress(long v) { arrow(v, 1, 0, 0); }
void _OBJ2OBJRightPress(long v) { arrow(v, -1, 0, 0); }
void _OBJ2OBJTopPress(long v) { arrow(v, 0, 1, 0); }
void _OBJ2OBJUnderPress(long v) { arrow(v, 0, -1, 0); }
void _OBJ2OBJBigLeftPress(long v) { arrow(v, 1, 0, 1); }
void _OBJ2OBJBigRightPress(long v) { arrow(v, -1, 0, 1); }
void _OBJ2OBJBigTopPress(long v) { arrow(v, 0, 1, 1); }
void _OBJ2OBJBigUnderPress(long v) { arrow(v, 0, -1, 1); }
void _OBJ2OBJZoomPress(long v) { zoom(v, 0); }
void _OBJ2OBJBigZoomPress(long v) { zoom(v, 1); }
void _OBJ2OBJPositionPress(long v) { position_drag(v, 0); }
void _OBJ2OBJBigPositionPress(long v) { position_drag(v, 1); }

// Changes the object number once, then repeats while the button is held. After the first 200 ms
// the loop alternates an 80 ms pause with a step, so the first repeat comes about 280 ms after the
// press. Unlike the polling loops it reads events itself, which lets exposed windows be redrawn
// during a long hold.
void _OBJ2OBJNumberPress(long data) {
    Obj2View* v = view_of(data);
    // The window and the step are saved now because the loop below overwrites the global Event.
    Window w = Event.xany.window;
    const int step = obj2_objnum_step(Event.xbutton.x, window_width(w), press_group());
    if (!step) return;
    objnum_apply(v, step);
    flush();
    sleep_ms(200);
    bool apply = false;
    for (;;) {
        if (Event_queued(display, 1)) {
            XNextEvent(display, &Event);
            if (Event.type == ButtonRelease) break;
            if (Event.type == Expose) {
                XButton* b = nullptr;
                if (FindSaveWindow(display, Event.xany.window, &b, topsavewind) == 1 &&
                    b->dispatcher)
                    b->dispatcher(b);
            } else if (Event.type == MappingNotify) {
                RefreshKeyboardMapping(&Event);
            }
            // Queued events are used up before the next pause or step, so a waiting release ends
            // the loop before another number is applied. Event types not named above are read and
            // dropped.
            continue;
        }
        flush();
        // A release that the server never reports (a grab taken elsewhere) ends it too.
        PointerState s;
        Mousepointer(w, &s);
        if (!(s.mask & kButtons)) break;
        if (apply)
            objnum_apply(v, step);
        else
            sleep_ms(80);
        apply = !apply;
    }
}

// Toggles the frame, then clears both the pressed control and the view, since both show the
// setting.
void _OBJ2OBJFramePress(long data) {
    Obj2View* v = view_of(data);
    v->frame ^= 1;
    Clearwindowarea(Event.xany.window, 0, 0, 0, 0, 1);
    obj2_view_clear(index_of(v));
}

void _OBJ2OBJRealPress(long data) {
    Obj2View* v = view_of(data);
    v->real ^= 1;
    Clearwindowarea(Event.xany.window, 0, 0, 0, 0, 1);
    obj2_view_clear(index_of(v));
}

// ---- character sheet ------------------------------------------------------------------------

namespace {

// Turns the press point into a sheet cell of 16 by 16 pixels, then into a character of the current
// character bank. The address field is rewritten afterwards from o2ccp[2], which the pick may have
// changed.
void OBJ2ChangePick() {
    Window w = Event.xany.window;
    const int x = Event.xbutton.x, y = Event.xbutton.y;
    if (!inside(w, x, y, true)) return;
    const int c = obj2_sheet_character(x / 16, y / 16, record().charbank);
    obj2_change_pick(c, press_group());
    OBJ2ChangeAreaAddrWrite(OBJ2ChgAddrButton.window, o2ccp[2], 0);
}

// Outlines the cells between two corners, rounded up to whole objects of v cells. With pc 3, lc 5
// and v 2 the span is 3 cells, so n is 2 and the box runs from pixel 48 to (3 + 4) * 16 - 1 = 111.
// The box grows right and down from the smaller corner, whichever way the drag went.
void band(Window w, int pc, int pr, int lc, int lr, int v) {
    int n = (std::abs(pc - lc) + 1 + v - 1) / v, m = (std::abs(pr - lr) + 1 + v - 1) / v;
    int c0 = pc < lc ? pc : lc, r0 = pr < lr ? pr : lr;
    Imagebox(w, c0 * 16, r0 * 16, (c0 + n * v) * 16 - 1, (r0 + m * v) * 16 - 1);
}

// Lets the user drag out a block on the sheet and hands its corner cells to obj2_put_block. A
// release outside the window gives the block up and leaves the former one in place.
void OBJ2PutBlockSelect() {
    Window w = Event.xany.window;
    const int x = Event.xbutton.x, y = Event.xbutton.y;
    if (!inside(w, x, y, false)) return;
    Displaycursor(m_window, drag_cursor());
    // The edge of one object in cells, from the size mode (brought into 0 to 5 even if negative)
    // and the size switch. The outline grows in steps of this size.
    const int v = o2objsize[((record().sizemode % 6 + 6) % 6) * 2 + (OBJ2SizeMode & 1)];
    const int pc = x / 16, pr = y / 16, rows = o2chrhsuu[OBJ2CharModeSW & 1];
    int lc = pc, lr = pr;
    band(w, pc, pr, lc, lr, v);
    flush();
    PointerState s;
    Mousepointer(w, &s);
    while (s.mask & kButtons) {
        int c = s.win_x / 16, r = s.win_y / 16;
        c = c < 0 ? 0 : c > 64 ? 64 : c;
        r = r < 0 ? 0 : r > rows ? rows : r;
        if (c != lc || r != lr) {
            // Each band call at the old corner is paired with an earlier one that had the same
            // arguments, and the call after the loop completes the last pair. Changing lc or lr
            // between the two would leave part of an outline on the sheet.
            band(w, pc, pr, lc, lr, v);
            lc = c;
            lr = r;
            band(w, pc, pr, lc, lr, v);
            flush();
        }
        sleep_ms(10);
        Mousepointer(w, &s);
    }
    band(w, pc, pr, lc, lr, v);
    Displaycursor(m_window, cursor);
    if (!inside(w, s.win_x, s.win_y, false)) return;
    // The drag lets a corner reach one cell past the sheet, so it is brought back to the last
    // column and row before the block is stored.
    if (lc > 63) lc = 63;
    if (lr > rows - 1) lr = rows - 1;
    obj2_put_block(pc, pr, lc, lr, record().charbank);
}

}  // namespace

// In change mode a press picks a character. In the other modes it selects a block and then
// switches to put mode, even if the selection was given up.
void _OBJ2CharacterPress(long) {
    if (OBJ2MainMode == OBJ2ChangeMode) {
        OBJ2ChangePick();
        return;
    }
    OBJ2PutBlockSelect();
    if (OBJ2MainMode != OBJ2PutMode) _OBJ2MenuPress1(OBJ2PutMode);
}

// ---- option values --------------------------------------------------------------------------

void _OBJ2AttributeNumberPress(long) {
    int step = press_step();
    if (!step) return;
    OBJ2AtrNum = obj2_wrap(OBJ2AtrNum, step, 8);
    OBJ2AttributeWrite(OBJ2AtrNumButton.window, OBJ2AtrNum);
}

void _OBJ2PriorityPress(long) {
    int step = press_step();
    if (!step) return;
    OBJ2PrioNum = obj2_wrap(OBJ2PrioNum, step, 4);
    OBJ2PriorityWrite(OBJ2PriorityButton.window, OBJ2PrioNum);
}

// The step depends on where in the field the press fell, which is why the position, the field
// width and the font's character width go along with the button's direction.
void _OBJ2AnglePress(long) {
    int step = press_step();
    if (!step) return;
    OBJ2Angle = obj2_angle_step(OBJ2Angle, Event.xbutton.x, window_width(Event.xany.window),
                                font0->max_bounds.width, step);
    OBJ2AngleWrite(OBJ2AngleButton.window, OBJ2Angle);
}

void _OBJ2ShiftSizePress(long) {
    int step = press_step();
    if (!step) return;
    OBJ2ShiftSize = obj2_shift_size_step(OBJ2ShiftSize, step);
    OBJ2ShiftSizeWrite(OBJ2ShiftSizeButton.window, OBJ2ShiftSize);
}

// ---- sequences ------------------------------------------------------------------------------

void _OBJ2SEQNumberPress(long) {
    int step = press_step();
    if (!step) return;
    OBJ2SEQPage = obj2_wrap(OBJ2SEQPage, step, 16);
    // The sequence undo copy doesn't record its page, so it is given up here. Otherwise an undo
    // would swap it into the newly chosen page.
    OBJ2RecoverFlag = 0;
    OBJ2SEQNumberWrite(OBJ2SEQNumButton.window, OBJ2SEQPage);
    OBJ2SEQWrite();
}

void _OBJ2SEQClearPress(long) {
    OBJ2SEQBackup();
    page() = Sequence{};
    OBJ2SEQWrite();
}

// Applies one step to a column over the rows from press to release. With OBJ2SEQPos 10, a press at
// y 20 and a release at y 50 give rows 11 and 13.
void _OBJ2SEQButtonPress(long) {
    Window w = Event.xany.window;
    const int x = Event.xbutton.x, y = Event.xbutton.y;
    if (!inside(w, x, y, false)) return;
    int column = 0, step = 0;
    if (!obj2_seq_column_step(x, window_width(w), press_group(), &column, &step)) return;
    const int start = OBJ2SEQPos + y / 16;
    PointerState s = obj2_wait_release(w);
    if (!inside(w, s.win_x, s.win_y, false)) return;
    // The undo copy is taken only once the release is known to be inside, so an abandoned press
    // leaves the earlier undo copy intact.
    OBJ2SEQBackup();
    obj2_seq_apply(page(), start, OBJ2SEQPos + s.win_y / 16, column, step);
    OBJ2SEQWrite();
}

void _OBJ2SEQUpScrollPress(long) { seq_scroll(-1); }
void _OBJ2SEQDownScrollPress(long) { seq_scroll(1); }

// Drags the scroll bar at four pixels to a row. Only the bar follows the pointer; the list is
// redrawn once, after release, if the position changed.
void _OBJ2SEQScrollPress(long) {
    Window w = Event.xany.window;
    const int py = Event.xbutton.y;
    if (py < 0) return;
    Displaycursor(m_window, drag_cursor());
    const int old = OBJ2SEQPos;
    PointerState s;
    Mousepointer(w, &s);
    while (s.mask & kButtons) {
        // Measured from the position at the press: with old 10, py 21 and win_y 42 it is 10 + (10
        // - 5) = 15. A result outside 0 to 48 is ignored, so the last valid position stays.
        int p = old + (s.win_y / 4 - py / 4);
        if (p >= 0 && p <= 48 && p != OBJ2SEQPos) {
            OBJ2SEQPos = p;
            OBJ2SEQScrollBarWrite(w, OBJ2SEQPos);
            flush();
        }
        sleep_ms(10);
        Mousepointer(w, &s);
    }
    if (OBJ2SEQPos != old) seq_list_and_bar();
    Displaycursor(m_window, cursor);
}

// With an empty row buffer (mode 0) a press starts a copy, whichever button it was. Once the
// buffer is filled, group 1 pastes at the pressed row, group 2 copies anew and other buttons do
// nothing.
void _OBJ2SEQMovePress(long) {
    Window w = Event.xany.window;
    const int g = press_group();
    const int x = Event.xbutton.x, y = Event.xbutton.y;
    const bool paste = o2seqmove.mode != 0 && g == 1;
    if (o2seqmove.mode != 0 && g == 0) return;
    if (paste) {
        if (!inside(w, x, y, true)) return;
        OBJ2SEQBackup();
        OBJ2SEQRowPaste(page(), OBJ2SEQPos + y / 16);
        OBJ2SEQWrite();
        return;
    }
    if (!inside(w, x, y, true)) return;
    Displaycursor(m_window, drag_cursor());
    PointerState s = obj2_wait_release(w);
    Displaycursor(m_window, cursor);
    if (!inside(w, s.win_x, s.win_y, true)) return;
    const int d = y / 16, e = s.win_y / 16;
    // The rows may be dragged in either direction, so the smaller one is the start. Rows 5 and 2
    // give start 2 and a count of |5 - 2| + 1 = 4.
    OBJ2SEQRowCopy(page(), OBJ2SEQPos + (d < e ? d : e), std::abs(d - e) + 1);
}

// Pasting needs a buffer in mode 2. In another mode a press copies the page whichever button was
// used, because there is no page to paste yet.
void _OBJ2SEQAllMovePress(long) {
    const int g = press_group();
    if (o2seqmove.mode == 2) {
        if (g == 1) {
            OBJ2SEQBackup();
            OBJ2SEQPagePaste(page());
            OBJ2SEQWrite();
        } else if (g == 2) {
            OBJ2SEQPageCopy(page());
        }
        return;
    }
    OBJ2SEQPageCopy(page());
}

void _OBJ2SEQDispSwitchPress(long index) {
    uint8_t& b = OBJ2Data[OBJ2Bank & 3].disp[index & 15];
    b = obj2_disp_switch(b);
    Clearwindowarea(OBJ2SEQSwitchButton[index & 15].window, 0, 0, 0, 0, 1);
}

void _OBJ2SEQDispNumberPress(long index) {
    int step = press_step();
    if (!step) return;
    uint8_t& b = OBJ2Data[OBJ2Bank & 3].disp[index & 15];
    b = obj2_disp_number(b, step);
    OBJ2SEQDispNumberWrite(OBJ2SEQDispNumber[index & 15].window, b);
}

void _OBJ2RecoverPress(long) {
    // The flag is the table index: 0 does nothing, 1 swaps back the object and 2 the sequence. The
    // bounds test keeps other values from being used as a call target.
    if (OBJ2RecoverFlag >= 0 && OBJ2RecoverFlag <= 2) obj2_recover_table[OBJ2RecoverFlag]();
}

// ---- character-change range, paging, transmission, big view, group number -------------------

void _OBJ2ChrChangeStartNumberPress(long) {
    Window w = Event.xany.window;
    const int g = press_group();
    if (!g) return;
    int step = obj2_range_digit_step(Event.xbutton.x, window_width(w), font0->max_bounds.width);
    if (g == 2) step = -step;
    repeat_while_held(w, [&] {
        obj2_range_start_step(step);
        OBJ2ChangeAreaNumberWrite(OBJ2ChgStartButton.window, o2ccp[0], g_work49x30_pix[2]);
        OBJ2ChangeAreaNumberWrite(OBJ2ChgEndButton.window, o2ccp[1], g_work49x30_pix[3]);
    });
}

void _OBJ2ChrChangeEndNumberPress(long) {
    Window w = Event.xany.window;
    const int g = press_group();
    if (!g) return;
    int step = obj2_range_digit_step(Event.xbutton.x, window_width(w), font0->max_bounds.width);
    if (g == 2) step = -step;
    repeat_while_held(w, [&] {
        obj2_range_end_step(step);
        OBJ2ChangeAreaNumberWrite(OBJ2ChgEndButton.window, o2ccp[1], g_work49x30_pix[3]);
        OBJ2ChangeAreaNumberWrite(OBJ2ChgStartButton.window, o2ccp[0], g_work49x30_pix[2]);
    });
}

void _OBJ2ChrChangeAddrPress(long) {
    Window w = Event.xany.window;
    const int g = press_group();
    if (!g) return;
    int step = obj2_offset_zone_step(Event.xbutton.x, window_width(w), font0->max_bounds.width);
    // A zero step marks the part of the field that doesn't count up or down. It is applied once,
    // without repeating.
    if (step == 0) {
        o2ccp[2] = obj2_offset_apply(o2ccp[2], 0);
        OBJ2ChangeAreaAddrWrite(w, o2ccp[2], 0);
        return;
    }
    if (g == 2) step = -step;
    repeat_while_held(w, [&] {
        o2ccp[2] = obj2_offset_apply(o2ccp[2], step);
        OBJ2ChangeAreaAddrWrite(w, o2ccp[2], 0);
    });
}

void _OBJ2UpDownPress(long) {
    int step = press_step();
    if (!step) return;
    obj2_updown(step);
    // Only the views on screen are refreshed: view 4 alone in the big view, otherwise views 0 to
    // 3.
    const int first = OBJ2OBJBigSW ? 4 : 0, last = OBJ2OBJBigSW ? 4 : 3;
    for (int i = first; i <= last; ++i) {
        OBJ2OBJNumberWrite(obj2views[i].number.window, obj2param2[i].object, g_work64x28_pix[i]);
        obj2_view_clear(i);
    }
}

void _OBJ2AutoTransmitPress(long) {
    AutoTransmitSW ^= 1;
    OBJ2AutoTransButtonWrite(OBJ2AutoTrans.window, AutoTransmitSW);
}

void _OBJ2TransmitPress(long) { obj2_send_bank(OBJ2Bank); }

void _OBJ2AllTransmitPress(long) {
    Window w = OBJ2TransAll.window;
    XWindowAttributes a{};
    if (Get_window_atr(w, &a)) Fillboxw(w, xorgc, 1, 1, a.width - 2, a.height - 2, fore);
    // Sends the filled button to the server before the transmission starts. Without it the fill
    // could wait in the request buffer until the work is over and the button is cleared again.
    flush();
    transm_main2();
    Clearwindow(w);
}

void OBJ2BigViewSwitch(int on) {
    if (on) {
        Map_window0(OBJ2OBJ4Stage.window);
        for (XButton* b : {&OBJ2OBJ0Stage, &OBJ2OBJ1Stage, &OBJ2OBJ2Stage, &OBJ2OBJ3Stage})
            Unmap_window(b->window);
        return;
    }
    Unmap_window(OBJ2OBJ4Stage.window);
    Map_window0(OBJ2OBJ2Stage.window);
    Map_window0(OBJ2OBJ3Stage.window);
    // Views 0 and 1 come back only if the character display mode doesn't keep them hidden, the
    // same rule _OBJ2CharDispModePress follows.
    if (!OBJ2CharModeSW) {
        Map_window0(OBJ2OBJ0Stage.window);
        Map_window0(OBJ2OBJ1Stage.window);
    }
}

void _OBJ2OBJBigButtonPress(long) {
    OBJ2OBJBigSW ^= 1;
    OBJ2OBJBigButtonWrite(OBJ2OBJBigButton.window, OBJ2OBJBigSW);
    OBJ2BigViewSwitch(OBJ2OBJBigSW);
}

// Steps the group number within 0 to 255 while the button is held. The step is worked out once
// from the press point, so moving the pointer during the hold doesn't change it.
void _OBJ2OBJGroupNumberPress(long) {
    Window w = Event.xany.window;
    const int step = obj2_groupnum_step(Event.xbutton.x, window_width(w), press_group());
    if (!step) return;
    repeat_while_held(w, [&] {
        OBJ2OBJGroupNumber = obj2_wrap(OBJ2OBJGroupNumber, step, 256);
        OBJ2OBJGroupNumberWrite(OBJ2OBJGroupNumberButton.window, OBJ2OBJGroupNumber);
    });
}
