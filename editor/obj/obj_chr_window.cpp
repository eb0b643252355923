// The object editor's character window: the sheet of the current bank's 512 OBJ characters,
// its zoom, scroll arrows and strip drags, the size button, and the block pick for the Put
// tools (or the increment pick of Character Change).
#include <algorithm>
#include <cstdlib>

#include "editor/obj/obj_views.hpp"
#include "editor/scr/char_widgets.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

namespace {

int cell() { return 8 * (chzom ? 4 : 2); }
int row_limit() { return chzom ? 16 : 0; }
int col_limit() { return chzom ? 8 : 0; }

XWindowAttributes attrs(Window w)
{
    XWindowAttributes a{};
    Get_window_atr(w, &a);
    return a;
}

}  // namespace

void obj_sheet_put()
{
    Imageputp(chrpix, gc, cximg, 0, 0, 0, 0, 512, 1024);
}

void obj_sheet_refresh()
{
    obj_sheet_image(chrimg);
    obj_sheet_put();
}

// ---- labels and the sheet --------------------------------------------------------------------

void obj_character_exp(ObjExposeArgs e)
{
    XWindowAttributes a = attrs(e.window);
    int c = cell();
    XCopyArea(display, e.chrpix, e.window, gc, e.chr_col * c, e.chr_row * c, a.width, a.height, 0,
              0);
}

void obj_chrtitle_exp(ObjExposeArgs e)
{
    XWindowAttributes a = attrs(e.window);
    Fillboxw(e.window, gc, 1, 1, a.width - 2, a.height - 2, fore);
    text_write_color2(e.window, gc, a.width / 2 - text_width(font0, "CHR") / 2,
                      a.height / 2 - obj_lh() / 2, "CHR", font0, back, back);
}

void obj_high_number_exp(ObjExposeArgs e)
{
    const int x = 2 * text_width(afontm, "X") + 4, step = cell();
    const int n = chzom ? 16 : 32;
    for (int i = 0; i < n; ++i) {
        int v = e.chr_row + i;
        char t[3] = {obj_number[(v >> 4) & 15][0], obj_number[v & 15][0], 0};
        text_write(e.window, gc813b, x, (chzom ? 10 : 3) + i * step, t, f8x13b);
    }
}

void obj_low_number_exp(ObjExposeArgs e)
{
    const int y = afontm->max_bounds.ascent + afontm->max_bounds.descent + 6, step = cell();
    const int n = chzom ? 8 : 16;
    for (int i = 0; i < n; ++i)
        text_write(e.window, gc813b, (chzom ? 12 : 3) + i * step, y,
                   obj_number[(e.chr_col + i) & 15], f8x13b);
}

namespace {

void label_reversed(Window w, const char* text)
{
    XWindowAttributes a = attrs(w);
    int h = afontm->max_bounds.ascent + afontm->max_bounds.descent;
    text_write_color(w, agcm, a.width / 2 - text_width(afontm, text) / 2, a.height / 2 - h / 2,
                     text, afontm, back, fore);
}

}  // namespace

void obj_charzoom_exp(ObjExposeArgs e) { label_reversed(e.window, "ZOOM"); }

void obj_oamsub_exp(ObjExposeArgs e)
{
    static const char* const names[12] = {"8*8",   "16*16", "8*8",   "32*32", "8*8",   "64*64",
                                          "16*16", "32*32", "16*16", "64*64", "32*32", "64*64"};
    label_reversed(e.window, names[2 * obj_pair() + (putsub & 1)]);
}

// ---- scroll buttons and strip drags ----------------------------------------------------------

int obj_chrup_press(ObjHandlerArgs a)
{
    if (*a.chr_row <= 0) return 1;
    --*a.chr_row;
    obj_repaint(57);
    obj_repaint(65);
    return 1;
}

int obj_chrdown_press(ObjHandlerArgs a)
{
    if (*a.chr_row >= row_limit()) return 1;
    ++*a.chr_row;
    obj_repaint(57);
    obj_repaint(65);
    return 1;
}

int obj_chrleft_press(ObjHandlerArgs a)
{
    if (*a.chr_col <= 0) return 1;
    --*a.chr_col;
    obj_repaint(60);
    obj_repaint(65);
    return 1;
}

int obj_chrright_press(ObjHandlerArgs a)
{
    if (*a.chr_col >= col_limit()) return 1;
    ++*a.chr_col;
    obj_repaint(60);
    obj_repaint(65);
    return 1;
}

namespace {

void strip_drag(ObjHandlerArgs& a, bool rows)
{
    Window w = a.event.xany.window;
    const int c = cell();
    int p = std::max((rows ? a.event.xbutton.y : a.event.xbutton.x) / c, 0);
    if (Pointergrab(w, 1, ButtonReleaseMask, GrabModeAsync, GrabModeAsync, w, obj_drag_cursor(),
                    a.event.xbutton.time) != 0)
        return;
    PointerState s;
    Mousepointer(w, &s);
    if (s.mask & 0x700) {
        XEvent ev{};
        do event_set(&ev);
        while (ev.type != ButtonRelease);
        int q = std::max((rows ? ev.xbutton.y : ev.xbutton.x) / c, 0);
        if (p != q) {
            int* value = rows ? a.chr_row : a.chr_col;
            int v = std::clamp(*value + (p - q), 0, rows ? row_limit() : col_limit());
            if (v != *value) {
                *value = v;
                obj_repaint(rows ? 57 : 60);
                obj_repaint(65);
            }
        }
    }
    Pointerungrab(CurrentTime);
}

}  // namespace

int obj_high_number_press(ObjHandlerArgs a)
{
    strip_drag(a, true);
    return 1;
}

int obj_low_number_press(ObjHandlerArgs a)
{
    strip_drag(a, false);
    return 1;
}

int obj_charzoom_press(ObjHandlerArgs a)
{
    chzom ^= 1;
    if (!chzom) *a.chr_row = *a.chr_col = 0;
    obj_sheet_refresh();
    for (int i : {57, 60, 65}) obj_repaint(i);
    return 1;
}

int obj_oamsub_press(ObjHandlerArgs a)
{
    putsub ^= 1;
    obj_repaint(a.index);
    return 1;
}

// ---- picks -----------------------------------------------------------------------------------

int obj_chr_pick(XEvent ev)
{
    const int c = cell();
    int col = ev.xbutton.x / c + obj_chr_col, row = ev.xbutton.y / c + obj_chr_row;
    if (ev.xbutton.x < 0 || ev.xbutton.y < 0 || col < 0 || col >= 16 || row < 0 || row >= 32)
        return -1;
    return col + 16 * row;
}

namespace {
int pick_at(XEvent* ev) { return obj_chr_pick(*ev); }
}  // namespace

int obj_block_pick(ObjHandlerArgs a)
{
    Window w = a.event.xany.window;
    const int c = cell(), B = c * objsize2[2 * obj_pair() + (putsub & 1)];
    const int pc = std::max(a.event.xbutton.x / c, 0), pr = std::max(a.event.xbutton.y / c, 0);
    if (Pointergrab(w, 1, ButtonReleaseMask | ButtonMotionMask, GrabModeAsync, GrabModeAsync, w,
                    obj_drag_cursor(), a.event.xbutton.time) != 0)
        return -1;
    const int x0 = pc * c, y0 = pr * c;
    int bx0 = x0, by0 = y0, bx1 = x0 + B, by1 = y0 + B;
    Imagebox(w, bx0, by0, bx1, by1);
    int col = pc, row = pr;
    PointerState s;
    Mousepointer(w, &s);
    const unsigned m = s.mask & 0x700;
    if (m == 0x100 || m == 0x200 || m == 0x300 || m == 0x400) {
        // The band spans whole part sizes from the press cell toward the pointer.
        auto span = [&](int v, int origin, int cellv, int* lo, int* hi) {
            int d = std::abs(cellv * c - origin);
            int len = (d / B + 1) * B;
            if (v >= origin) {
                *lo = origin;
                *hi = origin + len;
            } else {
                *lo = cellv * c;
                *hi = cellv * c + len;
            }
        };
        XEvent ev{};
        for (;;) {
            event_set(&ev);
            if (ev.type != MotionNotify && ev.type != ButtonRelease) continue;
            int ex = ev.type == MotionNotify ? ev.xmotion.x : ev.xbutton.x;
            int ey = ev.type == MotionNotify ? ev.xmotion.y : ev.xbutton.y;
            col = std::max(ex / c, 0);
            row = std::max(ey / c, 0);
            if (ev.type == ButtonRelease) break;
            Imagebox(w, bx0, by0, bx1, by1);
            span(ex, x0, col, &bx0, &bx1);
            span(ey, y0, row, &by0, &by1);
            Imagebox(w, bx0, by0, bx1, by1);
        }
    }
    Imagebox(w, bx0, by0, bx1, by1);
    Pointerungrab(CurrentTime);
    obj_pick_width = std::abs(col - pc) + 1;
    obj_pick_height = std::abs(row - pr) + 1;
    int scol = std::min(std::min(col, pc) + *a.chr_col, 15);
    int srow = std::min(std::min(row, pr) + *a.chr_row, 31);
    obj_pick_char = static_cast<uint16_t>(srow * 16 + scol);
    obj_pick_set = 1;
    return 1;
}

int obj_character_press(ObjHandlerArgs a)
{
    const int m = objmenu_num[std::clamp(objmenu_no, 0, 14)];
    if (m == 10 || m == 11) {
        obj_block_pick(a);
        return 1;
    }
    if (m == 132) {
        XEvent press = a.event;
        AddNumberGet(&obj_pick_first, &obj_pick_second, &OBJCharChangeData, pick_at, &press,
                     OBJWindow[136], a.event.xbutton);
        return 1;
    }
    menu_change(objmenu_no, 0);
    objmenu_no = 0;
    for (int i : {44, 122, 123, 133, 140}) Unmap_window(OBJWindow[i]);
    obj_put_select(a);
    obj_block_pick(a);
    return 1;
}
