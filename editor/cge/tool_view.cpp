// The shared window side of the canvas tools (cursor, grab, repaint, rubber-band selection) and
// the paint, line and circle tools.
#include "editor/cge/tool_view.hpp"

#include <algorithm>
#include <cmath>

#include "editor/cge/brush.hpp"
#include "editor/cge/drawing_tools.hpp"
#include "editor/cge/line_tools.hpp"
#include "editor/cge/paint_tool.hpp"
#include "editor/cge/rubber_band.hpp"
#include "editor/cge/undo.hpp"

// Runs the canvas tools from the press to the finished edit. A tool fixes its pen value and start
// dot, and the drag tools then read events in a loop of their own, drawing an XOR outline until
// the button is released. Next comes the undo snapshot, which must be taken before the first dot
// changes, and then the pixel code writes the bank image and the canvas image. Finally the changed
// rectangle is put into the work pixmap and the canvas is asked to repaint from it.
Cursor cge_tool_cursor()
{
    static Cursor c = 0;
    if (!c) Cursorset(&c, 132);
    return c;
}

// Asks for the pointer's present state instead of looking at an event, so it notices a release
// that is still waiting in the queue.
bool cge_buttons_held(Window w)
{
    PointerState s;
    Mousepointer(w, &s);
    return (s.mask & (Button1Mask | Button2Mask | Button3Mask)) != 0;
}

void cge_put_work(Pixmap work_pixmap, XImage* ximage, CanvasRect r)
{
    // The usable width is 512 when col_sw is 1. Clipping cuts both ends: x -8 with width 24
    // becomes 0 to 16, and a rectangle wholly outside is dropped.
    const int W = col_sw == 1 ? 512 : kCanvasWidth;
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.width, W), y1 = std::min(r.y + r.height, kCanvasHeight);
    if (x1 <= x0 || y1 <= y0) return;
    Imageputp(work_pixmap, gc, ximage, x0, y0, x0, y0, x1 - x0, y1 - y0);
}

void cge_show_edit(Pixmap work_pixmap, XImage* ximage, CanvasRect r, int press_x, int press_y)
{
    // The pixmap has to be up to date first, because the repaint that the one-pixel clear asks for
    // takes its picture from there.
    cge_put_work(work_pixmap, ximage, r);
    Clearwindowarea(CGEWindows[36], press_x, press_y, 1, 1, 1);
}

bool cge_tool_grab(Window canvas, unsigned mask, Window confine)
{
    // The grab carries the time of the press, so Event must still be that button event when this
    // is called.
    return Pointergrab(canvas, True, mask, GrabModeAsync, GrabModeAsync, confine,
                       cge_tool_cursor(), Event.xbutton.time) >= 0;
}

namespace {

bool release_inside(const XEvent& ev, Window canvas, const CanvasGeometry& g)
{
    // Coordinates are relative to the event's own window, so they mean something here only if that
    // window is the canvas. The upper limits are exclusive.
    return ev.xbutton.window == canvas && ev.xbutton.x >= 0 && ev.xbutton.x < g.W &&
           ev.xbutton.y >= 0 && ev.xbutton.y < kCanvasHeight;
}

}  // namespace

bool cge_band_select(Window canvas, const CanvasGeometry& g, bool cells, HeldCheck check,
                     DotRect* out)
{
    const int d = g.d;
    const DotPosition a = pointer_to_dot(g, Event.xbutton.x, Event.xbutton.y);
    DotPosition far = a;
    // The anchor corner the band grows from: the dot's pixel, or its character's.
    int ax = a.cx, ay = a.cy, side = d;
    if (cells) {
        // Rounds down to the character's first dot in canvas pixels. With d 4 and cx 44, the dot
        // offset is 11, rounded to 8, so the band starts at pixel 32 and is 32 wide.
        ax = d * ((a.cx / d) & ~7);
        ay = d * ((a.cy / d) & ~7);
        side = 8 * d;
    }
    const bool held = cge_buttons_held(canvas);
    if (!held && check == HeldCheck::cancel) return false;
    // With anchor_only and the buttons already up, the loop is skipped, since it would wait for a
    // release that has passed. The far corner then stays on the anchor, giving one dot or one
    // character.
    if (held || check == HeldCheck::none) {
        XorBox box{canvas, ax, ay, ax + side, ay + side};
        Imagebox(canvas, box.x1, box.y1, box.x2, box.y2);
        XEvent ev;
        for (;;) {
            event_set(&ev);
            // Motion in other windows is ignored, as its coordinates have another origin.
            if (ev.type == MotionNotify && ev.xmotion.window == canvas) {
                box_update(&box, ev.xmotion.x, ev.xmotion.y, ax, ay);
            } else if (ev.type == ButtonRelease) {
                // Drawing the same box a second time erases it. This comes before the inside test
                // so that a cancelled selection leaves no outline behind.
                Imagebox(canvas, box.x1, box.y1, box.x2, box.y2);
                if (!release_inside(ev, canvas, g)) return false;
                far = pointer_to_dot(g, ev.xbutton.x, ev.xbutton.y);
                break;
            }
        }
    }
    // The drag may run in any direction: x from 13 to 10 becomes 10 to 13, and with cells it
    // widens to 8 to 15.
    DotRect r = ordered(a.x, a.y, far.x, far.y);
    if (cells) r = whole_cells(r);
    // The view stays inside the bank image; the selection is kept there all the same.
    r.right = std::min(r.right, kBankImageSide - 1);
    r.bottom = std::min(r.bottom, kBankImageSide - 1);
    *out = r;
    return true;
}

// ---- paint ---------------------------------------------------------------------------------

namespace {

void paint_with(int type, Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image,
                XImage* ximage)
{
    const int press_x = Event.xbutton.x, press_y = Event.xbutton.y;
    const int pen = pen_value(CGEWindows, image, 100000);
    if (pen < 0) return;
    const CanvasGeometry g = current_canvas_geometry();
    const DotPosition seed = pointer_to_dot(g, press_x, press_y);
    // A fill that would change nothing stops here, before the snapshot, so the previous undo
    // record survives.
    if (!paint_would_change(image, seed.x, seed.y, pen, type)) return;
    // How far the fill will spread is not known yet, so the undo rectangle covers the whole view.
    backup_type1(g.xmin, g.xmax, g.ymin, g.ymax, image);
    if (paint_fill(image, work_image, g, seed.x, seed.y, pen, type))
        cge_show_edit(*work_pixmap, ximage, CanvasRect{0, 0, g.W, kCanvasHeight}, press_x,
                      press_y);
}

}  // namespace

void paint_number(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage)
{
    paint_with(kPaintNumber, work_pixmap, image, work_image, ximage);
}

void paint_value(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage)
{
    paint_with(kPaintValue, work_pixmap, image, work_image, ximage);
}

void cge_paint(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage)
{
    static CGETool const variants[2] = {paint_number, paint_value};
    // Every PaintType other than 1 falls back to paint_number, so the index stays within the two
    // entries.
    variants[PaintType == 1 ? 1 : 0](work_pixmap, image, work_image, ximage);
}

// ---- line and circle -----------------------------------------------------------------------

namespace {

// The rubber band of the line, circle or ellipse tool.
enum class Band { line, circle, ellipse };

// The outline shown during a drag. Drawing it twice with unchanged fields removes it, so the
// points may be altered only between an erasing draw and the next one.
struct Figure {
    Band kind;
    Window canvas;
    int x0, y0;  // line start pixel, or circle centre pixel
    int x1, y1;  // pointer (line end, or the point of the radii)

    void draw() const
    {
        switch (kind) {
        case Band::line: Imageline(canvas, x0, y0, x1, y1); break;
        case Band::circle: {
            const double dx = x1 - x0, dy = y1 - y0;
            // Adding 0.5 before rint takes fractional distances up: offsets 1 and 1 give 1.91, so
            // 2. A whole distance lands on a tie, which rint settles to the even number by
            // default: 3 and 4 give 5.5, so 6. This affects the outline only; the stamped circle
            // uses circle_radius.
            Imagecircle(canvas, x0, y0, 0, 0, int(std::rint(std::sqrt(dx * dx + dy * dy) + 0.5)));
            break;
        }
        case Band::ellipse: Imagecircle2(canvas, x0, y0, x1, y1); break;
        }
    }
};

// The common start and drag of the three tools: pen value, start dot, rubber band, release.
// Returns false when nothing is to be drawn.
bool figure_drag(Band kind, uint8_t* image, const CanvasGeometry& g, int* pen, DotPosition* start,
                 DotPosition* end)
{
    const Window canvas = Event.xbutton.window;
    Displaycursor(canvas, cge_tool_cursor());
    *pen = pen_value(CGEWindows, image, 100000);
    if (*pen < 0) {
        // The tool cursor was set before the pen was checked, so this exit has to put the normal
        // one back too.
        Displaycursor(canvas, cursor);
        return false;
    }
    const int d = g.d;
    *start = pointer_to_dot(g, Event.xbutton.x, Event.xbutton.y);
    // Offsets in dots from the view's corner; times d they give the dot's top-left pixel.
    const int f = start->x - g.xmin, gr = start->y - g.ymin;
    Figure fig{kind, canvas, d * f, d * gr, d * f, d * gr};
    if (kind == Band::line) {
        // A line starts from the middle of its dot, a circle from the corner: at offset 5 with d 8
        // that is pixel 44 against 40.
        fig.x0 = fig.x1 = d * f + d / 2;
        fig.y0 = fig.y1 = d * gr + d / 2;
    }
    fig.draw();
    XEvent ev;
    for (;;) {
        event_set(&ev);
        if (ev.type == MotionNotify && ev.xmotion.window == canvas) {
            // Erase at the old point, move, then draw at the new one; any other order leaves a
            // stale outline on the canvas.
            fig.draw();
            fig.x1 = ev.xmotion.x;
            fig.y1 = ev.xmotion.y;
            fig.draw();
        } else if (ev.type == ButtonRelease) {
            fig.draw();
            Displaycursor(canvas, cursor);
            // A release outside the canvas abandons the figure. The callers take their snapshot
            // only after a true result, so the earlier undo record is still intact.
            if (ev.xbutton.window != canvas || ev.xbutton.x < 0 || ev.xbutton.x >= g.W ||
                ev.xbutton.y < 0 || ev.xbutton.y >= kCanvasHeight)
                return false;
            *end = pointer_to_dot(g, ev.xbutton.x, ev.xbutton.y);
            return true;
        }
    }
}

// Holds the width mode within 0 to 6 for the table lookup; a mode of 9 would use entry 6.
int brush_half_size() { return brush_half[std::clamp(DotWidthMode, 0, 6)]; }

void round_figure(bool ellipse, Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image,
                  XImage* ximage)
{
    const int press_x = Event.xbutton.x, press_y = Event.xbutton.y;
    const CanvasGeometry g = current_canvas_geometry();
    int pen;
    DotPosition c, t;
    if (!figure_drag(ellipse ? Band::ellipse : Band::circle, image, g, &pen, &c, &t)) return;
    int ra, rb;
    if (ellipse) {
        // An ellipse takes its two radii from the horizontal and vertical distances separately,
        // while a circle has one radius for both.
        ra = std::abs(t.x - c.x);
        rb = std::abs(t.y - c.y);
    } else {
        ra = rb = circle_radius(c.x, c.y, t.x, t.y);
    }
    // The rectangle must allow for the brush as well as the radii, because the stamps reach beyond
    // the curve itself.
    const DotRect u = circle_undo_rect(g, c.x, c.y, ra, rb, brush_half_size(), atr_sw == 1);
    backup_type1(u.left, u.right, u.top, u.bottom, image);
    BrushStroke s = brush_stroke(image, work_image, g, c.x, c.y, pen);
    if (ellipse)
        ellipse_stamps(s, c.x, c.y, ra, rb);
    else
        circle_stamps(s, c.x, c.y, ra);
    const CanvasRect r{g.d * (u.left - g.xmin), g.d * (u.top - g.ymin), g.d * (u.right - u.left),
                       g.d * (u.bottom - u.top)};
    cge_show_edit(*work_pixmap, ximage, r, press_x, press_y);
}

}  // namespace

void cge_line(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage)
{
    const int press_x = Event.xbutton.x, press_y = Event.xbutton.y;
    const CanvasGeometry g = current_canvas_geometry();
    int pen;
    DotPosition a, b;
    if (!figure_drag(Band::line, image, g, &pen, &a, &b)) return;
    const DotRect u = line_undo_rect(g, a.x, a.y, b.x, b.y, brush_half_size());
    backup_type1(u.left, u.right, u.top, u.bottom, image);
    BrushStroke s = brush_stroke(image, work_image, g, a.x, a.y, pen);
    // The stroke was set up at the start dot; cx and cy take the end dot before brush_line runs.
    s.cx = b.x;
    s.cy = b.y;
    brush_line(s);
    // The undo record's rectangle, in whole characters.
    const DotRect rec{_cge.x, _cge.y, _cge.x + _cge.width - 1, _cge.y + _cge.height - 1};
    // Reads the rectangle backup_type1 has just rounded and stored in _cge, so no other snapshot
    // may come between. The corners are inclusive, hence the minus 1: x 16 with width 24 ends at
    // 39.
    cge_show_edit(*work_pixmap, ximage, dots_rect(g, rec), press_x, press_y);
}

void circle_true(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage)
{
    round_figure(false, work_pixmap, image, work_image, ximage);
}

void circle_ellipse(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage)
{
    round_figure(true, work_pixmap, image, work_image, ximage);
}

void cge_circle(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage)
{
    static CGETool const variants[2] = {circle_true, circle_ellipse};
    // Any mode other than 1 draws the true circle.
    variants[CgeCircleMode == 1 ? 1 : 0](work_pixmap, image, work_image, ximage);
}
