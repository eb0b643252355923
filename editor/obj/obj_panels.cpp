// The object editor's four display panels: the display itself (rendered from the model, with
// the rotation centre on top), the object number, the position window and its drag, zoom,
// frame and real switches, the scroll arrows, and the two option buttons handled here.
#include <algorithm>
#include <poll.h>

#include "editor/obj/obj_views.hpp"
#include "editor/shell/mode_entries.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

// Draws the four object panels and turns presses in their windows into changes of objpara, the
// state that drawing reads back. Each panel owns 14 consecutive window indices starting at 66, so
// index 95 gives (95 - 66) / 14 = panel 2, and an index outside 66-121 gives -1, on which the
// handlers return early. Presses change a panel's object, origin, zoom or switches first and then
// ask for its windows to be redrawn. Presses in the display and on ALL go on to the current tool
// through two tables indexed by objmenu_no.
int obj_panel_of(int index)
{
    if (index < 66 || index >= 122) return -1;
    return (index - 66) / 14;
}

namespace {

// First window index of each panel, matching the division in obj_panel_of. Offset 1 is redrawn
// when the object changes, 2 when origin or zoom changes, and 8 is the display.
constexpr int kFirst[4] = {66, 80, 94, 108};

XWindowAttributes attrs(Window w)
{
    XWindowAttributes a{};
    Get_window_atr(w, &a);
    return a;
}

// Pixel side of the position square: 32, 16 or 8. A 256-pixel display shows 128, 64 or 32 object
// pixels at zoom 2, 4 or 8, so one square pixel stands for four object pixels.
int side(int zi) { return 32 >> std::clamp(zi, 0, 2); }
// Largest square corner in half pixels. Twice the limit plus the side is 64 at every zoom (2 * 24
// + 16 at index 1), so the two tables must change together.
int limit(int zi) { return zi == 0 ? 16 : zi == 1 ? 24 : 28; }

void draw_position(Window w, int sx, int sy, int S)
{
    Clearwindow(w);
    XWindowAttributes a = attrs(w);
    Fillboxw(w, gc, sx, sy, S, S, fore);
    XSegment seg[2] = {{0, static_cast<short>(a.height / 2), static_cast<short>(a.width),
                        static_cast<short>(a.height / 2)},
                       {static_cast<short>(a.width / 2), 0, static_cast<short>(a.width / 2),
                        static_cast<short>(a.height)}};
    Drawsegmentsw(w, xorgc, seg, 2, fore);
}

}  // namespace

// ---- display ---------------------------------------------------------------------------------

void obj_disp_exp(ObjExposeArgs e)
{
    int p = -1;
    for (int k = 0; k < 4; ++k)
        if (e.index == kFirst[k] + 8) p = k;
    if (p < 0) return;
    // Every panel renders into the same corner of the shared image, so the copy to the window has
    // to come before another panel is drawn.
    obj_render_display(p, e.objimg, 512, 256, 256);
    Imageputw(e.window, gc, e.obj_x, 0, 0, 0, 0, 256, 256);
    if (e.menu_no >= 0 && e.menu_no < 15 && objmenu_num[e.menu_no] == 137) {
        const ObjPanel& r = objpara[p];
        int z = obj_zoom(p);
        // The centre is kept in object pixels, so it scales with the zoom: origin 128, zoom 4 and
        // rot_x 10 put the cross at x = 168.
        int cx = r.origin_x + z * r.rot_x, cy = r.origin_y + z * r.rot_y;
        Line_attrchange(gc, 3, LineSolid, CapRound, JoinMiter);
        XSegment seg[2] = {{static_cast<short>(cx - 5), static_cast<short>(cy - 5),
                            static_cast<short>(cx + 5), static_cast<short>(cy + 5)},
                           {static_cast<short>(cx + 5), static_cast<short>(cy - 5),
                            static_cast<short>(cx - 5), static_cast<short>(cy + 5)}};
        Drawsegmentsw(e.window, gc, seg, 2, fore);
        // The gc is shared with other drawing, so the wide line style must not outlast the cross.
        Line_attrchange(gc, 0, LineSolid, CapButt, JoinMiter);
    }
}

void obj_objno_exp(ObjExposeArgs e)
{
    int p = obj_panel_of(e.index);
    if (p < 0) return;
    int v = objpara[p].object & 63;
    // The number is shown as two base-16 digits: object 37 takes entries 2 and 5.
    char t[3] = {obj_number[v >> 4][0], obj_number[v & 15][0], 0};
    obj_text_center(e.window, t);
}

void obj_objpos_exp(ObjExposeArgs e)
{
    int p = obj_panel_of(e.index);
    if (p < 0) return;
    const ObjPanel& r = objpara[p];
    XWindowAttributes a = attrs(e.window);
    draw_position(e.window, obj_pos_square(r.origin_x, r.zoom, a.width),
                  obj_pos_square(r.origin_y, r.zoom, a.height), side(r.zoom));
}

void obj_suball_exp(ObjExposeArgs e) { obj_text_center(e.window, "ALL"); }
void obj_subzoom_exp(ObjExposeArgs e) { obj_text_center(e.window, "Z"); }
void obj_subframe_exp(ObjExposeArgs e) { obj_text_center(e.window, "F"); }
void obj_subreal_exp(ObjExposeArgs e) { obj_text_center(e.window, "R"); }

// ---- presses ---------------------------------------------------------------------------------

int obj_objno_press(ObjHandlerArgs a)
{
    int p = obj_panel_of(a.index);
    if (p < 0) return 1;
    int dir = obj_button_step(a.event.xbutton.button);
    if (!dir) return 1;
    XWindowAttributes at = attrs(a.event.xany.window);
    // The left half of the window steps the high digit by 16, the right half the low digit by 1.
    const int step = (a.event.xbutton.x < at.width / 2 ? 16 : 1) * dir;
    const int b = kFirst[p];
    auto once = [&] {
        // The mask wraps both ways within 64 objects: 60 + 16 gives 12, and 3 - 16 gives 51.
        objpara[p].object = (objpara[p].object + step) & 63;
        obj_send(b + 1);
        obj_send(b + 8);
    };
    once();
    flush();
    // With no descriptors, poll is a plain sleep. This longer first pause lets a short click make
    // a single step.
    poll(nullptr, 0, 150);
    // Keeps stepping while the button is held: one step every other 80 ms pause.
    int e = 1;
    for (;;) {
        XEvent ev{};
        // Pending events are handled before the next pause or step, so a release ends the loop
        // without a further step.
        if (EventSet_MarkII(&ev)) {
            if (ev.type == ButtonRelease) break;
            if (ev.type == Expose) {
                // _OBJMainExpose takes no argument, so the event is passed through the global
                // Event, which is put back afterwards.
                XEvent saved = Event;
                Event = ev;
                _OBJMainExpose();
                Event = saved;
            } else if (ev.type == MappingNotify) {
                RefreshKeyboardMapping(&ev);
            }
            continue;
        }
        flush();
        if (e == 1)
            poll(nullptr, 0, 80);
        else
            once();
        e ^= 1;
    }
    return 1;
}

int obj_objpos_press(ObjHandlerArgs a)
{
    int p = obj_panel_of(a.index);
    if (p < 0) return 1;
    ObjPanel& r = objpara[p];
    Window w = a.event.xany.window;
    XWindowAttributes at = attrs(w);
    const int S = side(r.zoom), L = limit(r.zoom);
    const int bx0 = obj_pos_square(r.origin_x, r.zoom, at.width) / 2;
    const int by0 = obj_pos_square(r.origin_y, r.zoom, at.height) / 2;
    // Distance from pointer to square corner in half pixels, kept through the drag so the square
    // doesn't jump. With the corner at 10 and a press at pixel 26, it is 10 - 13 = -3; moving to
    // pixel 40 gives 17, drawn at pixel 34.
    const int offx = bx0 - std::max(a.event.xbutton.x / 2, 0);
    const int offy = by0 - std::max(a.event.xbutton.y / 2, 0);
    if (Pointergrab(w, 1, ButtonReleaseMask | ButtonMotionMask, GrabModeAsync, GrabModeAsync, w,
                    obj_drag_cursor(), a.event.xbutton.time) != 0)
        return 1;
    PointerState s;
    Mousepointer(w, &s);
    // 0x700 covers buttons 1 to 3. If none is still down once the grab is made, the loop is
    // skipped, as it ends only on a release.
    if (s.mask & 0x700) {
        int bx = bx0, by = by0;
        XEvent ev{};
        for (;;) {
            event_set(&ev);
            if (ev.type == MotionNotify) {
                int nx = std::clamp(std::max(ev.xmotion.x / 2, 0) + offx, 0, L);
                int ny = std::clamp(std::max(ev.xmotion.y / 2, 0) + offy, 0, L);
                if (nx != bx || ny != by) {
                    bx = nx;
                    by = ny;
                    draw_position(w, 2 * bx, 2 * by, S);
                }
            } else if (ev.type == ButtonRelease) {
                break;
            }
        }
        // Dragging redraws only the square; the origin changes once, on release, and stays exact
        // when the square ends where it began.
        if (bx != bx0 || by != by0) {
            r.origin_x = obj_pos_origin(bx, r.zoom, at.width);
            r.origin_y = obj_pos_origin(by, r.zoom, at.height);
            obj_origin_clamp_y(p);
            obj_origin_clamp_x(p);
            obj_repaint(kFirst[p] + 8);
            obj_repaint(kFirst[p] + 2);
        }
    }
    Pointerungrab(CurrentTime);
    return 1;
}

int obj_subzoom_press(ObjHandlerArgs a)
{
    int p = obj_panel_of(a.index);
    if (p < 0) return 1;
    int dir = obj_button_step(a.event.xbutton.button);
    if (!dir) return 1;
    // Adding 3 keeps the remainder from going negative: index 0 stepped down becomes 2.
    objpara[p].zoom = (std::clamp(objpara[p].zoom, 0, 2) + dir + 3) % 3;
    // The origin limits depend on the zoom, so an origin of 1000, allowed at index 2, exceeds the
    // 512 allowed at index 1.
    obj_origin_clamp_y(p);
    obj_origin_clamp_x(p);
    obj_repaint(kFirst[p] + 8);
    obj_repaint(kFirst[p] + 2);
    return 1;
}

int obj_subframe_press(ObjHandlerArgs a)
{
    int p = obj_panel_of(a.index);
    if (p < 0) return 1;
    objpara[p].frame ^= 1;
    obj_send(kFirst[p] + 8);
    return 1;
}

int obj_subreal_press(ObjHandlerArgs a)
{
    int p = obj_panel_of(a.index);
    if (p < 0) return 1;
    objpara[p].real ^= 1;
    obj_send(kFirst[p] + 8);
    return 1;
}

namespace {

// Scrolls by 8 object pixels at any zoom, which is 16, 32 or 64 display pixels, and clamps only
// the axis that moved.
int arrow(ObjHandlerArgs& a, int dx, int dy)
{
    int p = obj_panel_of(a.index);
    if (p < 0) return 1;
    int step = 8 * obj_zoom(p);
    objpara[p].origin_x += dx * step;
    objpara[p].origin_y += dy * step;
    if (dx) obj_origin_clamp_x(p);
    if (dy) obj_origin_clamp_y(p);
    obj_repaint(kFirst[p] + 8);
    obj_repaint(kFirst[p] + 2);
    return 1;
}

}  // namespace

// The origin moves opposite to the view: raising origin_y shifts the picture down and brings
// higher parts into sight.
int obj_subup_press(ObjHandlerArgs a) { return arrow(a, 0, 1); }
int obj_subdown_press(ObjHandlerArgs a) { return arrow(a, 0, -1); }
int obj_subleft_press(ObjHandlerArgs a) { return arrow(a, 1, 0); }
int obj_subright_press(ObjHandlerArgs a) { return arrow(a, -1, 0); }

int obj_disp_press(ObjHandlerArgs a)
{
    int p = obj_panel_of(a.index);
    // The tool tables are indexed directly, so a number outside the 15 tools must stop here.
    if (p < 0 || objmenu_no < 0 || objmenu_no >= 15) return 1;
    obj_tools[objmenu_no](a, p);
    return 1;
}

int obj_suball_press(ObjHandlerArgs a)
{
    int p = obj_panel_of(a.index);
    if (p < 0 || objmenu_no < 0 || objmenu_no >= 15) return 1;
    obj_all_tools[objmenu_no](a, p);
    return 1;
}

int obj_priority_type_press(ObjHandlerArgs a)
{
    // The mask keeps the value in 0-3 and wraps a step down from 0 to 3.
    obj_priority = (obj_priority + obj_button_step(a.event.xbutton.button)) & 3;
    obj_repaint(a.index);
    return 1;
}

int obj_shift_type_press(ObjHandlerArgs a)
{
    scroll_type ^= 1;
    obj_repaint(a.index);
    return 1;
}
