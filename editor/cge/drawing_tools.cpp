// The pixel and pencil tools, the tool table, the pen value's chord wait and the eyedropper.
#include "editor/cge/drawing_tools.hpp"

#include <poll.h>

#include <algorithm>

#include "editor/cge/bitbig_windows.hpp"
#include "editor/cge/brush.hpp"
#include "editor/cge/pen_value.hpp"
#include "editor/cge/rubber_band.hpp"
#include "editor/cge/tool_view.hpp"
#include "editor/cge/undo.hpp"

namespace {

// The tool cursor (the top-left arrow), made once and reused.
Cursor tool_cursor()
{
    static Cursor c = 0;
    if (!c) Cursorset(&c, 132);
    return c;
}

// Puts a canvas rectangle of the canvas image into the work pixmap (and the canvas window).
void put_rect(Pixmap work_pixmap, XImage* ximage, CanvasRect r, bool window)
{
    // An empty rectangle, such as clip returns when nothing overlaps the canvas, ends here without
    // an image transfer.
    if (r.width <= 0 || r.height <= 0) return;
    Imageputp(work_pixmap, gc, ximage, r.x, r.y, r.x, r.y, r.width, r.height);
    if (window) Imageputw(CGEWindows[36], gc, ximage, r.x, r.y, r.x, r.y, r.width, r.height);
}

// Clips a rectangle to the canvas.
CanvasRect clip(CanvasRect r, int W)
{
    // Works on edges, not sizes, so cutting the left side also shortens the width: x -4 with width
    // 12 becomes x 0 with width 8.
    int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    int x1 = std::min(r.x + r.width, W), y1 = std::min(r.y + r.height, kCanvasHeight);
    return x1 > x0 && y1 > y0 ? CanvasRect{x0, y0, x1 - x0, y1 - y0} : CanvasRect{0, 0, 0, 0};
}

unsigned held_after_wait(void* ctx)
{
    const int wait_us = *static_cast<int*>(ctx);
    // Polling no descriptors is a plain sleep in milliseconds: 100000 microseconds become 100. The
    // buttons are read only afterwards, so a second button pressed during the wait is seen.
    poll(nullptr, 0, wait_us / 1000);
    PointerState s;
    Mousepointer(Event.xbutton.window, &s);
    return s.mask;
}

// Carries what both pen hooks need through their single untyped pointer. It lives on the stack of
// pen_value, so the hooks may use it only during that call.
struct PickContext {
    int wait_us;
    Window* windows;
    uint8_t* image;
};

unsigned held_of(void* ctx) { return held_after_wait(&static_cast<PickContext*>(ctx)->wait_us); }

void pick_of(void* ctx)
{
    auto* p = static_cast<PickContext*>(ctx);
    _spuit(p->windows, p->image);
}

// The pixel tool's rubber band from the anchor dot's pixel (ax, ay) to the dot at (mx, my).
void band_corners(int ax, int ay, int mx, int my, int d, int c[4])
{
    // The corners are stored as left, top, right, bottom, so each axis fills one entry of the
    // first pair and one of the second.
    box_dot_axis(mx, ax, d, &c[0], &c[2]);
    box_dot_axis(my, ay, d, &c[1], &c[3]);
}

}  // namespace

CGETool cge_menu[19] = {
    cge_pixel,     cge_pencil,    cge_paint,     cge_line,      cge_circle,
    cge_clear,     cge_flip,      cge_rotation,  cge_scroll,    cge_bit,
    cge_move,      cge_size,      cge_attribute, cge_point,     cge_spray,
    cge_bitbig,    cge_beta,      cge_search,    cge_move2,
};

// Reads the button from Event and the hooks read it too, so it must run before another event
// replaces the press.
int pen_value(Window* windows, uint8_t* image, int wait_us)
{
    PickContext ctx{wait_us, windows, image};
    PenHooks hooks{held_of, pick_of, &ctx};
    return pen_value_rule(static_cast<int>(Event.xbutton.button), hooks);
}

void _spuit(Window*, uint8_t* image) { spuit_pick(image, Event.xbutton.x, Event.xbutton.y); }

void cge_pixel(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage)
{
    const Window canvas = Event.xbutton.window;
    // The press position is kept here as the anchor of the drag; the loop below reads into its own
    // event.
    const int press_x = Event.xbutton.x, press_y = Event.xbutton.y;
    Displaycursor(canvas, tool_cursor());
    const int pen = pen_value(CGEWindows, image, 100000);
    // A negative pen means there is nothing to draw, so only the cursor has to be put back; no
    // undo data has been taken yet.
    if (pen < 0) {
        Displaycursor(canvas, cursor);
        return;
    }
    const CanvasGeometry g = current_canvas_geometry();
    const int d = g.d;
    const DotPosition a = pointer_to_dot(g, press_x, press_y);
    // The band starts as the single anchor dot, d pixels on a side.
    int band[4] = {a.cx, a.cy, a.cx + d, a.cy + d};
    Imagebox(canvas, band[0], band[1], band[2], band[3]);

    XEvent ev;
    DotPosition r{};
    for (;;) {
        event_set(&ev);
        if (ev.type == MotionNotify && ev.xmotion.window == canvas) {
            // Drawing the box again with the same corners takes it off the canvas, so this must
            // happen before the corners change. Every draw needs its matching second call.
            Imagebox(canvas, band[0], band[1], band[2], band[3]);
            DotPosition m = pointer_to_dot(g, ev.xmotion.x, ev.xmotion.y);
            band_corners(a.cx, a.cy, m.cx, m.cy, d, band);
            Imagebox(canvas, band[0], band[1], band[2], band[3]);
        } else if (ev.type == ButtonRelease) {
            Displaycursor(canvas, cursor);
            Imagebox(canvas, band[0], band[1], band[2], band[3]);
            const int x = ev.xbutton.x, y = ev.xbutton.y;
            // A release outside the canvas cancels the tool. The band and the tool cursor are
            // already gone, and the image has not been touched.
            if (ev.xbutton.window != canvas || x < 0 || x >= g.W || y < 0 || y > kCanvasHeight - 1)
                return;
            r = pointer_to_dot(g, x, y);
            band_corners(a.cx, a.cy, r.cx, r.cy, d, band);
            Imagebox(canvas, band[0], band[1], band[2], band[3]);
            break;
        }
    }
    // The drag may run in any direction, so the corners are sorted, both as image dots and as
    // canvas pixels.
    const int left = std::min(a.x, r.x), right = std::max(a.x, r.x);
    const int top = std::min(a.y, r.y), bottom = std::max(a.y, r.y);
    const int cx0 = std::min(a.cx, r.cx), cy0 = std::min(a.cy, r.cy);
    // The undo copy must be taken before the first dot is written.
    backup_type1(left, right, top, bottom, image);
    // The dot position and the canvas position advance together: one dot in the image is d pixels
    // on the canvas.
    for (int y = top, cy = cy0; y <= bottom; ++y, cy += d)
        for (int x = left, cx = cx0; x <= right; ++x, cx += d) {
            dot_put_mask(image, work_image, x, y, cx, cy, pen, d);
            if (atr_sw == 1) cell_atr_put(image, work_image, x, y, cx, cy, pen, d);
        }
    Imagebox(canvas, band[0], band[1], band[2], band[3]);
    CanvasRect changed{cx0, cy0, d * (right - left + 1), d * (bottom - top + 1)};
    // Attributes act on whole characters, so the rectangle grows to 8-dot borders. With d = 8, the
    // view at the image's left edge and dots 11 to 17, it starts at pixel 64 and is 128 wide,
    // covering dots 8 to 23.
    if (atr_sw == 1)
        changed = CanvasRect{((cx0 / d) & ~7) * d, ((cy0 / d) & ~7) * d,
                             8 * d * (right / 8 - left / 8 + 1),
                             8 * d * (bottom / 8 - top / 8 + 1)};
    put_rect(*work_pixmap, ximage, clip(changed, g.W), false);
    Clearwindowarea(canvas, press_x, press_y, 1, 1, 1);
}

void cge_pencil(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage)
{
    const Window canvas = Event.xbutton.window;
    const int press_x = Event.xbutton.x, press_y = Event.xbutton.y;
    // The grab keeps motion and release coming when the pointer leaves the canvas. Each return
    // after this point must release it.
    if (Pointergrab(canvas, True, ButtonReleaseMask | ButtonMotionMask, GrabModeAsync,
                    GrabModeAsync, canvas, tool_cursor(), Event.xbutton.time) < 0)
        return;
    const int pen = pen_value(CGEWindows, image, 100000);
    if (pen < 0) {
        Pointerungrab(CurrentTime);
        return;
    }
    const CanvasGeometry g = current_canvas_geometry();
    const DotPosition p = pointer_to_dot(g, press_x, press_y);
    int left = p.x, right = p.x, top = p.y, bottom = p.y;

    // The undo data is taken before the first brush mark, but the extent of the stroke is known
    // only at its end, when backup_type1_pos records it.
    backup_type1_data(p.x, p.x, p.y, p.y, image);
    BrushStroke s = brush_stroke(image, work_image, g, p.x, p.y, pen);
    if (atr_sw == 1)
        brush_put_atr(s);
    else
        brush_put(s);
    put_rect(*work_pixmap, ximage, brush_repaint_rect(s, g.W), true);

    PointerState ps;
    Mousepointer(canvas, &ps);
    // A short click can be over by the end of the chord wait. The first mark then stands alone,
    // and the loop, which ends only on a release, is not entered.
    if (ps.mask & (Button1Mask | Button2Mask | Button3Mask)) {
        XEvent ev;
        for (;;) {
            event_set(&ev);
            if (ev.type != MotionNotify && ev.type != ButtonRelease) continue;
            // The grab reports every motion relative to the canvas.
            const bool motion = ev.type == MotionNotify;
            // A release is treated as a last motion, so the stroke reaches the point where the
            // button came up.
            const DotPosition t = pointer_to_dot(g, motion ? ev.xmotion.x : ev.xbutton.x,
                                                 motion ? ev.xmotion.y : ev.xbutton.y);
            // Motion within the same dot draws nothing.
            if (t.x != s.x || t.y != s.y) {
                // s.x and s.y hold the start of the segment, s.cx and s.cy its end. The start
                // moves on only after the line and its repaint have used both.
                s.cx = t.x;
                s.cy = t.y;
                brush_line(s);
                put_rect(*work_pixmap, ximage, brush_repaint_rect(s, g.W), true);
                s.x = t.x;
                s.y = t.y;
                left = std::min(left, t.x);
                right = std::max(right, t.x);
                top = std::min(top, t.y);
                bottom = std::max(bottom, t.y);
            }
            if (ev.type == ButtonRelease) break;
        }
    }
    // The box so far covers brush centres, so it is widened by half the brush and limited to the
    // view: centres 10 to 20 with a half of 3 give 7 to 23. The clamp keeps the table index in
    // range.
    const int h = brush_half[std::clamp(DotWidthMode, 0, 6)];
    backup_type1_pos(std::max(left - h, g.xmin), std::min(right + h, g.xmax),
                     std::max(top - h, g.ymin), std::min(bottom + h, g.ymax));
    Pointerungrab(CurrentTime);
    Clearwindowarea(canvas, press_x, press_y, 1, 1, 1);
}
