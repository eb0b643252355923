// The object editor's tools on the window side: the rubber-band selection, the pointer work of
// Point and Drag, and each tool's panel press and whole-object press over the model's edits.
#include <algorithm>
#include <cstring>

#include "editor/obj/obj_views.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

namespace {

// First window index of each panel, as given to obj_subw. Offset 8 from it is the display and
// offset 13 the readout, so these must change together with that layout.
constexpr int kFirst[4] = {66, 80, 94, 108};

XWindowAttributes attrs(Window w)
{
    XWindowAttributes a{};
    Get_window_atr(w, &a);
    return a;
}

void repaint_pressed(const ObjHandlerArgs& a) { obj_repaint(a.index); }
// Repaints the panel's display whichever window was pressed: panel 2 gives 94 + 8 = 102. The
// whole-object tools need this because their press needn't come from the display.
void repaint_display(int p) { obj_repaint(kFirst[p & 3] + 8); }

unsigned button(const ObjHandlerArgs& a) { return a.event.xbutton.button; }

// The rubber band; the event that ended it is left in `Event`'s place through `end`.
int band(ObjHandlerArgs& a, int p, bool group, XEvent* end = nullptr)
{
    // Every way through draws the box and takes it away again with the same call at the same
    // corners, so bx and by must keep the corners of the box now on screen until it has been
    // removed.
    Window w = a.event.xany.window;
    const int x0 = a.event.xbutton.x, y0 = a.event.xbutton.y;
    XEvent last = a.event;
    // A refused grab isn't an error: the loop is skipped and the press counts as a click, with
    // both corners at the press point.
    bool grabbed = Pointergrab(w, 1, ButtonReleaseMask | ButtonMotionMask, GrabModeAsync,
                               GrabModeAsync, None, obj_drag_cursor(), a.event.xbutton.time) == 0;
    int bx = x0, by = y0;
    Imagebox(w, x0, y0, bx, by);
    PointerState s;
    if (grabbed) Mousepointer(w, &s);
    // 0x700 covers the state bits of buttons 1 to 3. If none is down any more, the release may be
    // past already and waiting for it could hang the editor, so this too counts as a click.
    if (grabbed && (s.mask & 0x700)) {
        XEvent ev{};
        for (;;) {
            event_set(&ev);
            if (ev.type == MotionNotify) {
                // The old box goes before bx and by move on; afterwards its corners would be lost.
                Imagebox(w, x0, y0, bx, by);
                bx = ev.xmotion.x;
                by = ev.xmotion.y;
                Imagebox(w, x0, y0, bx, by);
            } else if (ev.type == ButtonRelease) {
                Imagebox(w, x0, y0, bx, by);
                bx = ev.xbutton.x;
                by = ev.xbutton.y;
                Imagebox(w, x0, y0, bx, by);
                last = ev;
                break;
            }
        }
    }
    Imagebox(w, x0, y0, bx, by);
    if (grabbed) Pointerungrab(CurrentTime);
    if (end) *end = last;
    XWindowAttributes at = attrs(w);
    // A band that ends in another window or outside this one is cancelled with -1, before the
    // model's selection is touched. The callers take a negative result as "do nothing".
    if (last.xany.window != w || bx < 0 || bx > at.width || by < 0 || by > at.height) return -1;
    return obj_select_band(p, x0, y0, bx, by, group);
}

// Lets the Group switch decide whether the band takes single parts or groups. The tools that must
// not depend on the switch call band directly or through obj_select.
int select_by_switch(ObjHandlerArgs& a, int p, XEvent* end = nullptr)
{
    return band(a, p, GroupSW != 0, end);
}

}  // namespace

// Takes single parts even while the Group switch is on.
int obj_select(ObjHandlerArgs& a, int p) { return band(a, p, false); }
int obj_select_group(ObjHandlerArgs& a, int p) { return band(a, p, true); }

namespace {

// ---- Put, Put (OBJ), Clear Put ---------------------------------------------------------------

void obj_put(ObjHandlerArgs a, int p)
{
    // The model returns zero when there is nothing to show, and the repaint is then saved.
    if (obj_put_block(p, a.event.xbutton.x, a.event.xbutton.y)) repaint_pressed(a);
}

void obj_put_obj(ObjHandlerArgs a, int p)
{
    if (obj_put_obj_block(p, a.event.xbutton.x, a.event.xbutton.y)) repaint_pressed(a);
}

void obj_clear_put(ObjHandlerArgs a, int p)
{
    // A cancelled band leaves the parts alone. Any other result goes on, even an empty selection.
    if (obj_select(a, p) < 0) return;
    obj_clear_selected(p);
    repaint_pressed(a);
}

void obj_clear_all(ObjHandlerArgs, int p)
{
    obj_clear_all_parts(p);
    repaint_display(p);
}

// ---- Attribute, Flip, Priority ---------------------------------------------------------------

void obj_attribute(ObjHandlerArgs a, int p)
{
    // The button is judged before the band starts, so a button without a value neither grabs the
    // pointer nor changes the selection.
    int v = obj_attr_value(button(a), obj_attr);
    if (v < 0 || select_by_switch(a, p) < 0) return;
    obj_palette_selected(p, v);
    repaint_pressed(a);
}

void obj_attribute_all(ObjHandlerArgs a, int p)
{
    int v = obj_attr_value(button(a), obj_attr);
    if (v < 0) return;
    obj_palette_all(p, v);
    repaint_display(p);
}

void obj_flip(ObjHandlerArgs a, int p)
{
    int bits = obj_flip_bits(button(a));
    // No flip bits means the button has no meaning here; the test stands first so that no band is
    // started for it.
    if (!bits || select_by_switch(a, p) < 0) return;
    obj_flip_selected(p, bits);
    repaint_pressed(a);
}

void obj_flip_all(ObjHandlerArgs a, int p)
{
    int bits = obj_flip_bits(button(a));
    if (!bits) return;
    obj_flip_all_parts(p, bits);
    repaint_display(p);
}

void obj_prio_put(ObjHandlerArgs a, int p)
{
    int v = obj_prio_value(button(a), obj_priority);
    if (select_by_switch(a, p) < 0) return;
    obj_priority_selected(p, v);
}

void obj_prio_all(ObjHandlerArgs a, int p)
{
    obj_priority_all(p, obj_prio_value(button(a), obj_priority));
    repaint_display(p);
}

// ---- Point -----------------------------------------------------------------------------------

void readout(int p, int slot)
{
    // p is used unmasked here, so it must be 0 to 3.
    Window r = OBJWindow[kFirst[p] + 13];
    Clearwindow(r);
    XWindowAttributes at = attrs(r);
    // A negative slot means no part is under the pointer.
    if (slot < 0) {
        obj_text_center(r, "NON");
        return;
    }
    char lines[3][24];
    obj_readout_lines(*obj_panel_object(p)[slot], lines);
    for (int k = 0; k < 3; ++k) {
        // The three lines are centred at one, three and five sixths of the height: in a window 60
        // high at 10, 30 and 50, each raised by half a line.
        int y = (2 * k + 1) * at.height / 6 - obj_lh() / 2;
        text_write(r, gc, at.width / 2 - text_width(font0, lines[k]) / 2, y, lines[k], font0);
    }
    flush();
}

// Shows the part under the press at once, then follows the pointer until the release. Nothing is
// selected or edited, so there is nothing to repaint.
void obj_point(ObjHandlerArgs a, int p)
{
    Window w = a.event.xany.window;
    int shown = obj_part_at(p, a.event.xbutton.x, a.event.xbutton.y);
    readout(p, shown);
    // Passing w as the confining window keeps the pointer inside the panel during the drag. If the
    // grab fails, the readout of the press stays.
    if (Pointergrab(w, 1, ButtonReleaseMask | ButtonMotionMask, GrabModeAsync, GrabModeAsync, w,
                    obj_drag_cursor(), a.event.xbutton.time) != 0)
        return;
    PointerState s;
    Mousepointer(w, &s);
    // Without a button still down there may be no release to end the loop.
    if (s.mask & 0x700) {
        XEvent ev{};
        for (;;) {
            event_set(&ev);
            if (ev.type == ButtonRelease) break;
            if (ev.type != MotionNotify) continue;
            int k = obj_part_at(p, ev.xmotion.x, ev.xmotion.y);
            // Motion events come far more often than the part changes, so the readout is redrawn
            // just on a change.
            if (k != shown) {
                shown = k;
                readout(p, k);
            }
        }
    }
    Pointerungrab(CurrentTime);
}

// ---- Move and Move (OBJ) ---------------------------------------------------------------------

bool place_button(unsigned b) { return obj_tablet() ? b == 1 || b == 2 : b == 1; }
// Together with place_button this splits the buttons into two sets without overlap, so a press
// never means both take and place.
bool take_button(unsigned b) { return obj_tablet() ? b == 3 || b == 4 : b == 2 || b == 3; }

void take(ObjHandlerArgs& a, int p)
{
    // Only a selection with parts replaces the clipboard; a cancelled or empty band keeps the
    // earlier one.
    if (select_by_switch(a, p) > 0) obj_move_take_selected(p);
    obj_move_stage = 1;
}

// The first press takes with any button. Placing leaves the stage at 1, so the same parts can be
// placed again and again until a take button starts over.
void obj_move(ObjHandlerArgs a, int p)
{
    unsigned b = button(a);
    if (obj_move_stage == 0 || take_button(b)) {
        take(a, p);
        return;
    }
    if (obj_move_stage == 1 && place_button(b)) {
        if (obj_move_place(p, a.event.xbutton.x, a.event.xbutton.y)) repaint_pressed(a);
    }
}

// Works like obj_move but with stage 2. Each routine places only in its own stage, so a place
// press here does nothing after a selection was taken, and the reverse.
void obj_move_all(ObjHandlerArgs a, int p)
{
    unsigned b = button(a);
    if (obj_move_stage == 0 || take_button(b)) {
        obj_clip_take_all(p);
        obj_move_stage = 2;
        return;
    }
    if (obj_move_stage == 2 && place_button(b)) {
        obj_clip_put_all(p);
        repaint_display(p);
    }
}

// ---- Shift -----------------------------------------------------------------------------------

// The change and the direction after it of a Shift press; false for a button that does nothing.
bool shift_of(unsigned b, int* dx, int* dy, int* type_after, bool* only_toggle)
{
    // The results are set before any button is tested: no movement, and -1 for "direction stays as
    // it is".
    const int w = ObjScrollWidth;
    *dx = *dy = 0;
    *type_after = -1;
    *only_toggle = false;
    if (obj_tablet()) {
        // On the tablet the button fixes both direction and sign. With width 2, button 1 gives dx
        // = -2 and direction 1, the one labelled LT-RT.
        switch (b) {
        case 1: *dx = -w; *type_after = 1; return true;
        case 2: *dy = -w; *type_after = 0; return true;
        case 3: *dx = w; *type_after = 1; return true;
        case 4: *dy = w; *type_after = 0; return true;
        default: return false;
        }
    }
    // The swap below works just between 0 and 1, so other values are turned away.
    if (scroll_type != 0 && scroll_type != 1) return false;
    if (b == 3) {
        *type_after = scroll_type ^ 1;
        *only_toggle = true;
        // The caller must test only_toggle before it starts a band, since no shift belongs to this
        // press.
        return true;
    }
    if (b != 1 && b != 2) return false;
    // Button 1 moves towards smaller coordinates, button 2 towards larger; scroll_type picks the
    // axis.
    int v = b == 1 ? -w : w;
    if (scroll_type == 0)
        *dy = v;
    else
        *dx = v;
    return true;
}

void set_type(int t)
{
    // -1 comes from a mouse shift, which keeps the direction, so the label needs no repaint.
    if (t < 0) return;
    scroll_type = t;
    obj_repaint(127);
}

void obj_shift(ObjHandlerArgs a, int p)
{
    int dx, dy, after;
    bool toggle;
    // The button is decoded before the band, so a press that just swaps the direction starts no
    // selection.
    if (!shift_of(button(a), &dx, &dy, &after, &toggle)) return;
    if (toggle) {
        set_type(after);
        return;
    }
    if (select_by_switch(a, p) < 0) return;
    obj_shift_selected(p, dx, dy);
    set_type(after);
    repaint_display(p);
}

void obj_shift_all(ObjHandlerArgs a, int p)
{
    int dx, dy, after;
    bool toggle;
    if (!shift_of(button(a), &dx, &dy, &after, &toggle)) return;
    if (toggle) {
        set_type(after);
        return;
    }
    obj_shift_all_parts(p, dx, dy);
    set_type(after);
    repaint_display(p);
}

// ---- Drag and Priority Turn ------------------------------------------------------------------

void outlines(Window w, int p, const int* ox, const int* oy)
{
    ObjPart** list = obj_panel_object(p);
    const int z = obj_zoom(p);
    // ox and oy are indexed by part slot and filled for unselected parts too; obj_sel decides
    // which are drawn.
    for (int k = 0; k < kObjParts; ++k) {
        if (!obj_sel[k]) continue;
        int s = obj_part_pixels(*list[k]);
        // A 16-pixel part at zoom 4 gives 63 by 63, or 63 by 31 when obj_vdiv is 2. A second call
        // with the same positions removes the outlines.
        boxw(w, xorgc, ox[k], oy[k], z * s - 1, z * (s / obj_vdiv()) - 1, fore);
    }
}

// Runs in two phases: the band selects and ends with its release, then the outlines follow the
// pointer with no button held until the next press drops them.
void obj_drag(ObjHandlerArgs a, int p)
{
    if (select_by_switch(a, p) < 0) return;
    Window w = a.event.xany.window;
    ObjPart** list = obj_panel_object(p);
    const ObjPanel& r = objpara[p];
    const int z = obj_zoom(p);
    static int ox[kObjParts], oy[kObjParts];
    for (int k = 0; k < kObjParts; ++k) {
        // Object coordinates become window coordinates through the panel's origin and zoom: origin
        // 128, x = -8, zoom 4 gives 96.
        ox[k] = r.origin_x + z * list[k]->x;
        oy[k] = r.origin_y + z * list[k]->y;
    }
    if (Pointergrab(w, 1, PointerMotionMask, GrabModeAsync, GrabModeAsync, None,
                    obj_drag_cursor(), a.event.xbutton.time) != 0)
        return;
    // The backup follows the grab, so a refused grab doesn't replace the earlier one, and it
    // precedes the drop, which changes the parts.
    obj_backup_bank();
    PointerState s;
    Mousepointer(w, &s);
    // Movement is counted from where the pointer is now, not from the press, because the band may
    // have moved it.
    int lx = obj_snap(s.win_x, z), ly = obj_snap(s.win_y, z);
    outlines(w, p, ox, oy);
    XEvent ev{};
    for (;;) {
        event_set(&ev);
        if (ev.type == MotionNotify) {
            int nx = obj_snap(ev.xmotion.x, z), ny = obj_snap(ev.xmotion.y, z);
            // Movement that stays on the same snapped point would just remove and redraw the same
            // outlines.
            if (nx == lx && ny == ly) continue;
            // The outlines must be removed before ox and oy change, for the second drawing has to
            // hit the same places.
            outlines(w, p, ox, oy);
            for (int k = 0; k < kObjParts; ++k) {
                ox[k] += nx - lx;
                oy[k] += ny - ly;
            }
            lx = nx;
            ly = ny;
            outlines(w, p, ox, oy);
        } else if (ev.type == ButtonPress) {
            outlines(w, p, ox, oy);
            XWindowAttributes at = attrs(w);
            // A press outside the panel ends the drag without a drop: the outlines are gone and
            // the parts keep their places.
            if (ev.xany.window == w && ev.xbutton.x >= 0 && ev.xbutton.x < at.width &&
                ev.xbutton.y >= 0 && ev.xbutton.y < at.height) {
                obj_drag_drop(p, ox, oy);
                repaint_display(p);
            }
            break;
        }
    }
    Pointerungrab(CurrentTime);
}

void obj_prio_turn(ObjHandlerArgs a, int p)
{
    if (obj_prio_turn_at(p, a.event.xbutton.x, a.event.xbutton.y)) repaint_display(p);
}

// ---- Group, Character Change, Rotation -------------------------------------------------------

void obj_group(ObjHandlerArgs a, int p)
{
    // Grouping picks single parts whatever the Group switch says, so that parts of existing groups
    // can be regrouped.
    XEvent end{};
    if (band(a, p, false, &end) < 0) return;
    // If the band waited for a release, that event names the button; a mere click leaves the press
    // in `end`, and the press gives it.
    unsigned b = end.type == ButtonRelease ? end.xbutton.button : button(a);
    bool make_new = obj_tablet() ? b == 1 || b == 2 : b == 1;
    obj_group_selected(p, make_new);
}

void obj_char_change(ObjHandlerArgs a, int p)
{
    if (select_by_switch(a, p) < 0) return;
    if (obj_char_change_selected(p)) repaint_pressed(a);
}

void obj_char_change_all(ObjHandlerArgs, int p)
{
    if (obj_char_change_all_parts(p)) repaint_display(p);
}

void rotate(ObjHandlerArgs& a, int p, int angle)
{
    if (select_by_switch(a, p) < 0) return;
    double c, s;
    obj_cos_sin(angle, &c, &s);
    // Lumps are turned only with both switches on; KatamariSW alone has no effect.
    int r = GroupSW && KatamariSW ? obj_rotate_lumps(p, c, s) : obj_rotate_parts(p, c, s);
    if (r > 0) repaint_pressed(a);
}

void obj_rotation(ObjHandlerArgs a, int p)
{
    unsigned b = button(a);
    // 0 nothing, 1 rotate, 2 rotate back, 3 set the centre.
    static const int mouse[5] = {0, 1, 3, 2, 0}, tablet[5] = {0, 3, 1, 3, 2};
    // The bound keeps b inside the five-entry tables; higher buttons do nothing. Button 2 sets the
    // centre with the mouse but rotates on the tablet.
    int act = b <= 4 ? (obj_tablet() ? tablet[b] : mouse[b]) : 0;
    if (act == 3) {
        if (obj_set_centre(p, a.event.xbutton.x, a.event.xbutton.y)) repaint_pressed(a);
    } else if (act == 1) {
        rotate(a, p, OBJAngle);
    } else if (act == 2) {
        // Turning back is turning on by the rest of the circle: 450 tenths becomes 3150.
        rotate(a, p, 3600 - OBJAngle);
    }
}

void obj_rotation_all(ObjHandlerArgs a, int p)
{
    // The sign of the step chooses the direction; zero is a button without one.
    int d = obj_button_step(button(a));
    if (!d) return;
    double c = 1, s = 0;
    obj_cos_sin(d > 0 ? OBJAngle : 3600 - OBJAngle, &c, &s);
    if (GroupSW && KatamariSW)
        obj_rotate_all_lumps(p, c, s);
    else
        obj_rotate_all_parts(p, c, s);
    repaint_display(p);
}

// Fills the table places of tools that have no whole-object action, so every entry can be called.
void nothing(ObjHandlerArgs, int) {}

}  // namespace

// Indexed by tool number, as is obj_all_tools, so a tool added or moved must change in both. Tools
// 3 and 14 share their routines.
ObjToolFn obj_tools[15] = {obj_put,   obj_put_obj,   obj_clear_put,   obj_move,     obj_attribute,
                         obj_flip,  obj_prio_put,  obj_shift,       obj_drag,     obj_prio_turn,
                         obj_point, obj_group,     obj_char_change, obj_rotation, obj_move};
ObjToolFn obj_all_tools[15] = {nothing,        nothing,      obj_clear_all, obj_move_all,
                             obj_attribute_all, obj_flip_all, obj_prio_all, obj_shift_all,
                             nothing,        nothing,      nothing,       nothing,
                             obj_char_change_all, obj_rotation_all, obj_move_all};
