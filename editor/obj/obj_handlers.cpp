// The object editor's window handlers for the bank fields, the tool buttons with the tool
// selection, recover, the sequence windows, the transmission buttons, the display cells and
// the option switches and fields.
#include <algorithm>

#include "editor/cge/cge_state.hpp"
#include "editor/cge/tool_menu_view.hpp"
#include "editor/obj/obj_views.hpp"
#include "editor/scr/char_widgets.hpp"
#include "editor/shell/auto_transmit.hpp"
#include "editor/shell/xlayer/xlayer.hpp"
#include "editor/target/target_state.hpp"


int obj_none(ObjHandlerArgs) { return 1; }

namespace {

int step_of(const ObjHandlerArgs& a) { return obj_button_step(a.event.xbutton.button); }
ObjBankRecord& bank() { return objbk[obj_bank & 3]; }

void repaint(std::initializer_list<int> windows)
{
    for (int i : windows) obj_repaint(i);
}

}  // namespace

// ---- bank fields -----------------------------------------------------------------------------

int obj_bank_press(ObjHandlerArgs a)
{
    int d = step_of(a);
    if (!d) return 1;
    obj_bank_step(d);
    obj_palette_set();
    obj_sheet_refresh();
    repaint({23, 25, 26, 28, 29, 30, 33, 35});
    obj_send(53);
    repaint({63, 65, 74, 88, 102, 116});
    return 1;
}

int obj_size_press(ObjHandlerArgs a)
{
    int d = step_of(a);
    if (!d) return 1;
    bank().sizepair = obj_sizepair_step(obj_pair(), d);
    repaint({25, 63, 74, 88, 102, 116});
    return 1;
}

int obj_vmode_press(ObjHandlerArgs)
{
    bank().vmode ^= 1;
    repaint({26, 74, 88, 102, 116});
    return 1;
}

int obj_chrbank_press(ObjHandlerArgs a)
{
    int d = step_of(a);
    if (!d) return 1;
    bank().charbank = (bank().charbank + d) & 3;
    obj_sheet_refresh();
    repaint({65, 28, 74, 88, 102, 116});
    return 1;
}

int obj_namebase1_press(ObjHandlerArgs a)
{
    int d = step_of(a);
    if (!d) return 1;
    bank().namebase1 = (bank().namebase1 + d) & 3;
    obj_chara_image(chrimg, bank().namebase1);
    obj_sheet_put();
    repaint({65, 29, 74, 88, 102, 116});
    return 1;
}

int obj_namebase2_press(ObjHandlerArgs a)
{
    int d = step_of(a);
    if (!d) return 1;
    bank().namebase2 = (bank().namebase2 + d) & 3;
    obj_chara_image(chrimg + (chzom ? 512 : 256) * 512, bank().namebase2);
    obj_sheet_put();
    repaint({65, 30, 74, 88, 102, 116});
    return 1;
}

int obj_colbank_press(ObjHandlerArgs a)
{
    int d = step_of(a);
    if (!d) return 1;
    bank().colbank = (bank().colbank + d) & 3;
    obj_palette_set();
    repaint({33});
    return 1;
}

int obj_colhalf_press(ObjHandlerArgs)
{
    bank().half ^= 1;
    obj_palette_set();
    repaint({35});
    return 1;
}

int obj_attr_press(ObjHandlerArgs a)
{
    int d = step_of(a);
    if (!d) return 1;
    *a.attr = static_cast<uint8_t>((*a.attr + d) & 7);
    repaint({44});
    return 1;
}

int obj_step_press(ObjHandlerArgs a)
{
    int d = step_of(a);
    if (!d) return 1;
    for (ObjPanel& p : objpara) p.object = (p.object + 4 * d) & 63;
    repaint({67, 74, 81, 88, 95, 102, 109, 116});
    return 1;
}

// ---- tool buttons, tool selection and recover ------------------------------------------------

int obj_tool_select_entry(ObjHandlerArgs, int tool)
{
    obj_move_stage = 0;
    recovsw = 0;
    if (tool == kToolMove) OBJMoveMode = 0;
    if (tool == kToolMoveObj) OBJMoveMode = 1;
    return 1;
}

int obj_put_select(ObjHandlerArgs a) { return obj_tool_select_entry(a, kToolPut); }

int objmenu_press(ObjHandlerArgs a)
{
    int k = -1;
    for (int i = 0; i < 17 && k < 0; ++i)
        if (objmenu_num[i] == a.index) k = i;
    if (k < 0 || k >= 15) return 1;
    if (k == objmenu_no && a.index != 13) return 1;
    menu_change(objmenu_no, k);
    objmenu_no = k;
    obj_window_handlers[kObjWindows + k](a);
    obj_option_windows(k);
    obj_repaint_displays();
    return 1;
}

int obj_recover(ObjHandlerArgs)
{
    int kind = obj_recover_swap();
    if (kind == 1) obj_repaint_displays();
    if (kind == 2) obj_send(53);
    return 1;
}

// ---- sequences -------------------------------------------------------------------------------

namespace {

int button_class(unsigned button)
{
    return obj_button_step(button);  // +1 up button, -1 down button, 0 neither
}

void table_redraw(int top)
{
    SEQInt_NumWrite(OBJWindow[53], top);
    SEQScrollbarWrite(OBJWindow[51], top);
}

// Steps the table top by `dir` once and then while a button stays held.
void seq_arrow(ObjHandlerArgs& a, int dir)
{
    auto step = [&] {
        int t = std::clamp(*a.seq_top + dir, 0, kSeqSteps - 10);
        if (t == *a.seq_top) return;
        *a.seq_top = t;
        table_redraw(t);
    };
    step();
    PointerState s = MousePointerGetV2(a.event.xany.window, 250);
    while (s.mask & 0x700) {
        step();
        s = MousePointerGetV2(a.event.xany.window, 100);
    }
}

// Waits for the ButtonRelease, dropping other events.
XEvent wait_release()
{
    XEvent ev{};
    do event_set(&ev);
    while (ev.type != ButtonRelease);
    return ev;
}

int row_of(int y, int height, int limit)
{
    int r = height / 10;
    return std::clamp(r > 0 ? y / r : 0, 0, limit);
}

XWindowAttributes attrs(Window w)
{
    XWindowAttributes at{};
    Get_window_atr(w, &at);
    return at;
}

void range_copy(ObjHandlerArgs& a)
{
    Window w = a.event.xany.window;
    XWindowAttributes at = attrs(w);
    int b = row_of(a.event.xbutton.y, at.height, 10);
    Displaycursor(w, obj_drag_cursor());
    XEvent rel = wait_release();
    Displaycursor(w, cursor);
    int r = at.height / 10;
    if (rel.xany.window != w || rel.xbutton.x < 0 || rel.xbutton.x > at.width || r <= 0) return;
    int row = rel.xbutton.y / r;
    if (rel.xbutton.y < 0 || row < 0 || row > 10) return;
    obj_seq_range_copy(b, row, *a.seq_top);
}

}  // namespace

int obj_seqno_press(ObjHandlerArgs a)
{
    int d = button_class(a.event.xbutton.button);
    if (!d) return 1;
    seqno = (seqno + d) & 15;
    obj_repaint(47);
    obj_send(53);
    return 1;
}

int obj_seqclear_press(ObjHandlerArgs)
{
    obj_backup_seq();
    obj_seq_clear();
    obj_send(53);
    return 1;
}

int obj_sequp_press(ObjHandlerArgs a)
{
    seq_arrow(a, -1);
    return 1;
}

int obj_seqdown_press(ObjHandlerArgs a)
{
    seq_arrow(a, 1);
    return 1;
}

int obj_seqscroll_press(ObjHandlerArgs a)
{
    Window w = a.event.xany.window;
    XWindowAttributes at = attrs(w);
    const int p = std::max(1, at.height / 64);
    int s = std::max(a.event.xbutton.y / p, 0);
    int offset = *a.seq_top - s;
    if (Pointergrab(w, 1, ButtonReleaseMask | ButtonMotionMask, GrabModeAsync, GrabModeAsync, w,
                    obj_drag_cursor(), a.event.xbutton.time) != 0)
        return 1;
    PointerState ps;
    Mousepointer(w, &ps);
    int shown = *a.seq_top;
    if (ps.mask & 0x700) {
        XEvent ev{};
        for (;;) {
            event_set(&ev);
            if (ev.type == MotionNotify) {
                int t = std::clamp(offset + std::max(ev.xmotion.y / p, 0), 0, kSeqSteps - 10);
                if (t != shown) {
                    shown = t;
                    SEQScrollbarWrite(w, t);
                }
            } else if (ev.type == ButtonRelease) {
                break;
            }
        }
        if (shown != *a.seq_top) {
            *a.seq_top = shown;
            obj_send(53);
            obj_repaint(51);
        }
    }
    Pointerungrab(CurrentTime);
    return 1;
}

int obj_seqtimer_press(ObjHandlerArgs a)
{
    int dir = button_class(a.event.xbutton.button);
    if (!dir) return 1;
    obj_backup_seq();
    Window w = a.event.xany.window;
    XWindowAttributes at = attrs(w);
    const int q = std::max(1, at.width / 4);
    const int x = a.event.xbutton.x;
    int col = std::clamp(x / q, 0, 3);
    int press = row_of(a.event.xbutton.y, at.height, 9) + *a.seq_top;
    // The time changes at once; the object change is applied over the run at the release.
    if (col < 2) obj_seq_edit(press, press, col, dir);
    XEvent rel = wait_release();
    int release = row_of(rel.xbutton.y, at.height, 9) + *a.seq_top;
    if (col < 2) {
        obj_seq_edit(press, release, col, 0);
    } else {
        obj_seq_edit(press, release, col, dir);
    }
    obj_repaint(53);
    return 1;
}

int obj_seqcopy_press(ObjHandlerArgs a)
{
    int cls = button_class(a.event.xbutton.button);
    if (seq_clip_state == 0 || cls < 0) {
        range_copy(a);
        return 1;
    }
    if (cls == 0) return 1;
    XWindowAttributes at = attrs(a.event.xany.window);
    obj_backup_seq();
    obj_seq_range_paste(row_of(a.event.xbutton.y, at.height, 10), *a.seq_top);
    obj_send(53);
    return 1;
}

int obj_seqall_press(ObjHandlerArgs a)
{
    int cls = button_class(a.event.xbutton.button);
    if (seq_clip_state != 2 || cls < 0) {
        obj_seq_all_copy();
        return 1;
    }
    if (cls == 0) return 1;
    obj_backup_seq();
    obj_seq_all_paste();
    obj_repaint(53);
    return 1;
}

// ---- transmission ----------------------------------------------------------------------------

int (*obj_send_bank)(int bank) = auto_transm_obj;

int AutoTransmitOBJ()
{
    obj_send_bank(obj_bank & 3);
    return 1;
}

int obj_autotransmit_prs(ObjHandlerArgs a)
{
    AutoTransmitSW ^= 1;
    Clearwindowarea(a.event.xany.window, 0, 0, 0, 0, 1);
    return 1;
}

int obj_transmit_prs(ObjHandlerArgs)
{
    objq_bank = static_cast<uint8_t>(obj_bank & 3);
    bankdat[0] = static_cast<uint8_t>(bank().charbank & 3);
    auto_transm_dat();
    AutoTransmitOBJ();
    return 1;
}

int obj_transmit2_prs(ObjHandlerArgs a)
{
    Window w = a.event.xany.window;
    XWindowAttributes at = attrs(w);
    Fillboxw(w, xorgc, 1, 1, at.width - 2, at.height - 2, fore);
    flush();
    objq_bank = static_cast<uint8_t>(obj_bank & 3);
    bankdat[0] = static_cast<uint8_t>(bank().charbank & 3);
    AllTransButton(0);
    Clearwindowarea(w, 0, 0, 0, 0, 0);
    return 1;
}

// ---- display cells ---------------------------------------------------------------------------

void obj_cell_number_press(XEvent ev, int* slot)
{
    int step = obj_button_step(ev.xbutton.button);
    if (!step) return;
    *slot = obj_cell_step(*slot, step);
    for (int c = 0; c < 16; ++c)
        if (obj_cell_windows.number[c] == ev.xany.window) obj_cell_label(c);
}

void obj_cell_switch_press(XEvent ev, int* slot)
{
    *slot ^= 0x80;
    Clearwindowarea(ev.xany.window, 0, 0, 0, 0, 1);
}

// ---- option switches and fields --------------------------------------------------------------

int obj_surface_press(ObjHandlerArgs)
{
    _ModePress0(reinterpret_cast<long>(&SurfaceSW));
    return 1;
}

int obj_groupsw_press(ObjHandlerArgs)
{
    _ModePress0(reinterpret_cast<long>(&GroupSW));
    return 1;
}

int obj_katamari_press(ObjHandlerArgs a)
{
    KatamariSW ^= 1;
    obj_repaint(a.index);
    return 1;
}

int obj_shiftwidth_press(ObjHandlerArgs)
{
    _ScrollWidthPress(reinterpret_cast<long>(&ObjScrollWidth));
    return 1;
}

int obj_changeplus_press(ObjHandlerArgs a)
{
    CharChangePress(a.event.xbutton, 511, &OBJCharChangeData);
    return 1;
}

int obj_changestart_press(ObjHandlerArgs a)
{
    CharChangePressH3_00(a.event.xbutton, 511, &OBJCharChangeStart, &OBJCharChangeEnd,
                         OBJWindow[135]);
    return 1;
}

int obj_changeend_press(ObjHandlerArgs a)
{
    CharChangePressH3_01(a.event.xbutton, 511, &OBJCharChangeEnd, &OBJCharChangeStart,
                         OBJWindow[134]);
    return 1;
}

int obj_angle_press(ObjHandlerArgs a)
{
    int sign = obj_button_step(a.event.xbutton.button);
    if (!sign) return 1;
    XWindowAttributes at = attrs(a.event.xany.window);
    OBJAngle = obj_angle_step(OBJAngle, sign, a.event.xbutton.x, at.width, obj_cw());
    obj_repaint(a.index);
    return 1;
}
