// The spray, bit-big, solid-fill and search tools on the canvas.
#include <poll.h>

#include <algorithm>
#include <cstdlib>

#include "editor/cge/bank_image.hpp"
#include "editor/cge/bitbig_table.hpp"
#include "editor/cge/bitbig_windows.hpp"
#include "editor/cge/brush.hpp"
#include "editor/cge/char_search.hpp"
#include "editor/cge/cge_windows.hpp"
#include "editor/cge/drawing_tools.hpp"
#include "editor/cge/rubber_band.hpp"
#include "editor/cge/spray.hpp"
#include "editor/cge/tool_dots.hpp"
#include "editor/cge/undo.hpp"

namespace {

// Runs four canvas tools from the button press held in the global Event: spray, bit-big, solid
// fill and search. The press position is turned from window pixels into bank-image dots through
// the canvas geometry. The three drawing tools then open an undo record before changing a dot,
// update the image and the work image, and copy the touched rectangle to the work pixmap. Freehand
// strokes do not know their extent in advance, so they give the undo record its rectangle after
// the button is up. Search draws nothing into the image and hands the boxed cells to the pattern
// store.
constexpr unsigned kButtons123 = Button1Mask | Button2Mask | Button3Mask;

Cursor font_cursor(Cursor* c, unsigned shape)
{
    // A zero handle means the cursor has not been made yet, so each static handle is filled on
    // first use and reused afterwards.
    if (!*c) Cursorset(c, shape);
    return *c;
}

Cursor arrow()
{
    static Cursor c = 0;
    return font_cursor(&c, 132);
}

// Cuts a canvas rectangle to the W by kCanvasHeight area. An x of -8 with width 24 becomes x 0
// with width 16. A rectangle wholly outside comes back as all zeros, so callers need to test the
// width alone.
CanvasRect clip(CanvasRect r, int W)
{
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.width, W), y1 = std::min(r.y + r.height, kCanvasHeight);
    return x1 > x0 && y1 > y0 ? CanvasRect{x0, y0, x1 - x0, y1 - y0} : CanvasRect{0, 0, 0, 0};
}

void put_rect(Pixmap pixmap, XImage* ximage, CanvasRect r, int W, bool window)
{
    r = clip(r, W);
    if (r.width <= 0) return;
    Imageputp(pixmap, gc, ximage, r.x, r.y, r.x, r.y, r.width, r.height);
    // The pixmap gets every update. The freehand tools also ask for the window, so that dots
    // appear while the button is still held.
    if (window) Imageputw(CGEWindows[36], gc, ximage, r.x, r.y, r.x, r.y, r.width, r.height);
}

// The last visible dot column and row, inside the image.
int last_x(const CanvasGeometry& g) { return std::min(g.xmax, kBankImageSide - 1); }
int last_y(const CanvasGeometry& g) { return std::min(g.ymax, kBankImageSide - 1); }

// One dot through the bit-big table, repainted when it changed.
bool bitbig_dot(uint8_t* image, uint8_t* work, const CanvasGeometry& g, int x, int y)
{
    // This test must come before the indexing below, because a dot position can lie outside the
    // image.
    if (x < 0 || y < 0 || x >= kBankImageSide || y >= kBankImageSide) return false;
    uint8_t& b = image[y * kBankImageSide + x];
    // The second argument is the top left dot of the 8 x 8 cell: for dot (13, 10) it is the dot at
    // (8, 8).
    const int v = bitbig_rule(b, image[(y & ~7) * kBankImageSide + (x & ~7)],
                              current_bank_bitmode());
    // A negative result means the table leaves this dot alone, and the caller can then skip the
    // repaint.
    if (v < 0) return false;
    b = static_cast<uint8_t>(v);
    show_dot(image, work, g, x, y);
    return true;
}

// Lets the user drag a box, then passes each dot inside it through bitbig_dot. With d_c_sw at 1
// the box works in whole 8 x 8 cells, otherwise in single dots.
void bitbig_area(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage)
{
    const Window canvas = Event.xbutton.window;
    const int press_x = Event.xbutton.x, press_y = Event.xbutton.y;
    if (Pointergrab(canvas, True, ButtonMotionMask | ButtonReleaseMask, GrabModeAsync,
                    GrabModeAsync, None, arrow(), Event.xbutton.time) < 0)
        return;
    // These tests run after the grab has succeeded, so this exit has to release the pointer
    // itself.
    if (!bitbig_any_active(current_bank_bitmode()) || Event.xbutton.button < 1 ||
        Event.xbutton.button > 4) {
        Pointerungrab(CurrentTime);
        return;
    }
    const CanvasGeometry g = current_canvas_geometry();
    const int d = g.d;
    DotPosition a = pointer_to_dot(g, press_x, press_y);
    const int side = d_c_sw == 1 ? 8 : 1;
    if (d_c_sw == 1) {
        // Snaps to a cell counted from the view's corner. With xmin 16 and a.x 29, 13 & ~7 is 8,
        // so a.x becomes 24. The pixel corner must be worked out again from the snapped dot.
        a.x = g.xmin + ((a.x - g.xmin) & ~7);
        a.y = g.ymin + ((a.y - g.ymin) & ~7);
        a.cx = d * (a.x - g.xmin);
        a.cy = d * (a.y - g.ymin);
    }
    XorBox box{canvas, a.cx, a.cy, a.cx + side * d, a.cy + side * d};
    Imagebox(canvas, box.x1, box.y1, box.x2, box.y2);
    DotPosition r = a;
    PointerState s;
    Mousepointer(canvas, &s);
    // If none of buttons 1 to 3 is still down, there is no drag to follow: r stays equal to a, and
    // only the pressed dot or cell is changed.
    if (s.mask & kButtons123) {
        XEvent ev;
        for (;;) {
            event_set(&ev);
            if (ev.type == MotionNotify && ev.xmotion.window == canvas) {
                box_update(&box, ev.xmotion.x, ev.xmotion.y, a.cx, a.cy);
            } else if (ev.type == ButtonRelease) {
                Imagebox(canvas, box.x1, box.y1, box.x2, box.y2);
                const int x = ev.xbutton.x, y = ev.xbutton.y;
                // A release outside the canvas cancels the tool before the undo record or the
                // image is touched.
                if (ev.xbutton.window != canvas || x < 0 || x >= g.W || y < 0 ||
                    y > kCanvasHeight - 1) {
                    Pointerungrab(CurrentTime);
                    return;
                }
                r = pointer_to_dot(g, x, y);
                break;
            }
        }
    } else {
        Imagebox(canvas, box.x1, box.y1, box.x2, box.y2);
    }
    Pointerungrab(CurrentTime);
    // The drag may run up or left, so the corners are sorted before the loops below count upward.
    DotRect rect = ordered(a.x, a.y, r.x, r.y);
    if (d_c_sw == 1) rect = whole_cells(rect);
    // Trimming comes before the backup, so the undo record and the loop cover the same dots, all
    // inside the image.
    rect.right = std::min(rect.right, kBankImageSide - 1);
    rect.bottom = std::min(rect.bottom, kBankImageSide - 1);
    backup_type1(rect.left, rect.right, rect.top, rect.bottom, image);
    // Rows run downward and dots left to right, so a cell's corner, when inside the rectangle, is
    // rewritten before its other dots read it. Another order could give other results.
    for (int y = rect.top; y <= rect.bottom; ++y)
        for (int x = rect.left; x <= rect.right; ++x) bitbig_dot(image, work_image, g, x, y);
    put_rect(*work_pixmap, ximage, dots_rect(g, rect), g.W, false);
    Clearwindowarea(canvas, press_x, press_y, 1, 1, 1);
}

// Applies the bit-big table along a freehand stroke, polling the pointer until buttons 1 to 3 are
// up.
void bitbig_pen(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage)
{
    const Window canvas = Event.xbutton.window;
    const int press_x = Event.xbutton.x, press_y = Event.xbutton.y;
    XWindowAttributes wa{};
    if (!Get_window_atr(canvas, &wa) || press_x < 0 || press_y < 0 || press_x >= wa.width ||
        press_y >= wa.height)
        return;
    if (!bitbig_any_active(current_bank_bitmode())) return;
    Displaycursor(m_window, arrow());
    flush();
    const CanvasGeometry g = current_canvas_geometry();
    // The old dots must be saved before the first apply. The zero range is a placeholder that
    // backup_type1_pos replaces after the stroke.
    backup_type1_data(0, 0, 0, 0, image);
    DotPosition p = pointer_to_dot(g, press_x, press_y);
    int left = p.x, right = p.x, top = p.y, bottom = p.y;
    auto apply = [&](const DotPosition& at) {
        if (bitbig_dot(image, work_image, g, at.x, at.y))
            put_rect(*work_pixmap, ximage, CanvasRect{at.cx, at.cy, g.d, g.d}, g.W, true);
    };
    apply(p);
    for (;;) {
        PointerState s;
        Mousepointer(canvas, &s);
        if (!(s.mask & kButtons123)) break;
        // Outside the canvas the stroke pauses but does not end, and it goes on when the pointer
        // returns with the button held.
        if (s.win_x < 0 || s.win_y < 0 || s.win_x >= g.W || s.win_y >= kCanvasHeight) continue;
        const DotPosition t = pointer_to_dot(g, s.win_x, s.win_y);
        // A resting pointer must not apply the table again, since each pass could change the dot
        // once more.
        if (t.x == p.x && t.y == p.y) continue;
        p = t;
        apply(p);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    backup_type1_pos(left, right, top, bottom);
    Displaycursor(m_window, cursor);
    Clearwindowarea(canvas, press_x, press_y, 1, 1, 1);
    del_motionnotify();
    flush();
}

}  // namespace

// Sprays in rounds around the pointer while a button is held, widening the undo rectangle with
// each dot plotted.
void cge_spray(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage)
{
    const Window canvas = Event.xbutton.window;
    const int press_x = Event.xbutton.x, press_y = Event.xbutton.y;
    const int pen = pen_value(CGEWindows, image, 100000);
    if (pen < 0) return;
    static Cursor can = 0;
    Displaycursor(canvas, font_cursor(&can, 124));
    flush();
    const CanvasGeometry g = current_canvas_geometry();
    DotPosition c = pointer_to_dot(g, press_x, press_y);
    backup_type1_data(0, 0, 0, 0, image);
    int left = c.x, right = c.x, top = c.y, bottom = c.y;
    auto plot = [&](int x, int y) {
        const int cx = g.d * (x - g.xmin), cy = g.d * (y - g.ymin);
        CanvasRect r = dot_put_mask(image, work_image, x, y, cx, cy, pen, g.d);
        int x0 = x, y0 = y, x1 = x, y1 = y;
        if (atr_sw == 1) {
            r = cell_atr_put(image, work_image, x, y, cx, cy, pen, g.d);
            // With atr_sw at 1 the whole cell can change, so the bounds grow by the cell: x 13
            // gives 8 to 15.
            x0 = x & ~7;
            y0 = y & ~7;
            x1 = x0 + 7;
            y1 = y0 + 7;
        }
        put_rect(*work_pixmap, ximage, r, g.W, true);
        left = std::min(left, x0);
        right = std::max(right, x1);
        top = std::min(top, y0);
        bottom = std::max(bottom, y1);
    };
    // With mask 3, a number of 5 hits because 5 & 3 is 1, and 6 misses because it gives 2. Mask 0
    // never hits.
    auto random_number = [] { return random(); };
    PointerState s;
    // The test stands at the end, so even a quick click sprays one round.
    do {
        spray_round(Spray, c.x, c.y, g.xmin, g.ymin, last_x(g), last_y(g), random_number, plot);
        flush();
        // With no descriptors to watch, poll is just a 50 ms pause, which sets the spray's pace.
        poll(nullptr, 0, 50);
        MousePointOnTablet(canvas, &s);
        c = pointer_to_dot(g, s.win_x, s.win_y);
    } while (s.mask & kButtons123);
    backup_type1_pos(left, right, top, bottom);
    Clearwindowarea(canvas, press_x, press_y, 1, 1, 1);
    Displaycursor(canvas, cursor);
    del_motionnotify();
    flush();
}

void cge_bitbig(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage)
{
    if (BitMenuSwitch == 1)
        bitbig_pen(work_pixmap, image, work_image, ximage);
    else
        bitbig_area(work_pixmap, image, work_image, ximage);
}

// Fills the 8 x 8 character under the press with the pen.
void cge_beta(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage)
{
    const Window canvas = Event.xbutton.window;
    const int press_x = Event.xbutton.x, press_y = Event.xbutton.y;
    const int pen = pen_value(CGEWindows, image, 50000);
    if (pen < 0) return;
    const CanvasGeometry g = current_canvas_geometry();
    if (press_x < 0 || press_y < 0 || press_x >= g.W || press_y >= kCanvasHeight) return;
    // With 4 pixels per dot, press_x 77 is dot 19 and cell 2, so cx is xmin + 16.
    const int cx = g.xmin + 8 * ((press_x / g.d) / 8), cy = g.ymin + 8 * ((press_y / g.d) / 8);
    if (cx >= kBankImageSide || cy >= kBankImageSide) return;
    backup_type1(cx, cx + 7, cy, cy + 7, image);
    solid_fill_char(image, cx, cy, pen, current_bank_bitmode());
    const CanvasRect r = show_cells(image, work_image, g, DotRect{cx, cy, cx + 7, cy + 7});
    put_rect(*work_pixmap, ximage, r, g.W, false);
    Clearwindowarea(canvas, press_x, press_y, 1, 1, 1);
}

void cge_search(Pixmap*, uint8_t* image, uint8_t*, XImage*)
{
    const Window canvas = Event.xbutton.window;
    const CanvasGeometry g = current_canvas_geometry();
    const int d = g.d;
    const int px = Event.xbutton.x, py = Event.xbutton.y;
    if (px < 0 || py < 0 || px >= g.W || py >= kCanvasHeight) return;
    // The anchor is the pixel corner of the pressed cell: with d 4, px 77 gives dot 19, then 16,
    // then pixel 64.
    const int ax = d * ((px / d) & ~7), ay = d * ((py / d) & ~7);
    XorBox box{canvas, ax, ay, ax + 8 * d, ay + 8 * d};
    Imagebox(canvas, box.x1, box.y1, box.x2, box.y2);
    XEvent ev;
    for (;;) {
        event_set(&ev);
        if (ev.type == MotionNotify && ev.xmotion.window == canvas) {
            // The box is drawn by XOR, so the old one must be drawn again to erase it before its
            // corners change.
            Imagebox(canvas, box.x1, box.y1, box.x2, box.y2);
            box_cell_snap(&box, ev.xmotion.x, ev.xmotion.y, ax, ay);
            Imagebox(canvas, box.x1, box.y1, box.x2, box.y2);
        } else if (ev.type == ButtonRelease) {
            Imagebox(canvas, box.x1, box.y1, box.x2, box.y2);
            break;
        }
    }
    // The loop ends only on a ButtonRelease, so ev holds the release position here. A release off
    // the canvas leaves the search pattern as it was.
    const int x = ev.xbutton.x, y = ev.xbutton.y;
    if (ev.xbutton.window != canvas || x < 0 || x >= g.W || y < 0 || y > kCanvasHeight - 1)
        return;
    search_pattern_take(image, search_box_dots(box.x1, box.y1, box.x2, box.y2, d, g.xmin, g.ymin));
}
