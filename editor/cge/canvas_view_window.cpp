// The canvas view's controls: the zoom window, the drag in the position window and the two
// scroll bars beside and below the canvas.
#include "editor/cge/canvas_view.hpp"
#include "editor/cge/cge_windows.hpp"
#include "editor/cge/dot_zoom.hpp"
#include "editor/shell/xlayer/helpers.hpp"

namespace {

// The cursor is made on the first drag and kept in the static, so later drags do not create
// another one in the server.
Cursor drag_cursor()
{
    static Cursor c = Fontcursor(132);
    return c;
}

void rerender(Window* windows, Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image,
              XImage* ximage)
{
    // The order matters: dot_zoom first fills work_image from the bank image at the current view,
    // then the write puts it out through ximage. With the editor's own buffers, work_image is the
    // pixel store of ximage.
    dot_zoom(image, work_image);
    workpixmap_image_write(windows, *work_pixmap, ximage, work_image);
}

// Asks the pointer itself instead of the event queue. Both drags call it after grabbing, because a
// button that is already up may leave no release for their loops to wait for.
bool any_button_down(Window w)
{
    PointerState s;
    Mousepointer(w, &s);
    return (s.mask & (Button1Mask | Button2Mask | Button3Mask)) != 0;
}

// One scroll bar: `vertical` picks y and the y origin.
void bar_scroll(Window* windows, XEvent event, Pixmap* work_pixmap, XImage* ximage,
                uint8_t* image, uint8_t* work_image, bool vertical)
{
    BankRecord& r = cgbank[char_bank & 3];
    // A result of 0 counts as +1 here, so that a click without movement always has a direction to
    // step in.
    int step = get_ud(event.xbutton) < 0 ? -1 : 1;
    int P = canvas_char_pixels(char_zoom);
    Window bar = event.xany.window;
    int p = vertical ? event.xbutton.y : event.xbutton.x;
    // If the button is already up, q stays equal to p and the press is handled as a click.
    int q = p;
    Pointergrab(bar, True, ButtonReleaseMask | ButtonMotionMask, GrabModeAsync, GrabModeAsync,
                bar, drag_cursor(), event.xbutton.time);
    if (any_button_down(bar)) {
        XEvent ev;
        do {
            event_set(&ev);
        } while (ev.type != ButtonRelease);
        q = vertical ? ev.xbutton.y : ev.xbutton.x;
    }
    Pointerungrab(CurrentTime);
    // A reference into the bank record, so the assignment below moves the view itself.
    int& origin = vertical ? r.view_y : r.view_x;
    int max = vertical ? view_max_y(char_zoom) : view_max_x(char_zoom);
    int now = scroll_bar_origin(origin, p, q, P, step, max);
    if (now == origin) return;
    origin = now;
    // The new origin goes into every zoom's memory, so a later zoom step starts from the scrolled
    // place and not from an older one.
    zoom_stack_set_all(vertical ? 1 : 0, now);
    rerender(windows, work_pixmap, image, work_image, ximage);
}

}  // namespace

void canvas_rewrite()
{
    uint8_t* image = CGimage[char_bank & 3];
    rerender(CGEWindows, &work_pix, image, Work_Image, X_Image);
}

void zoom_change(Window* windows, Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image,
                 XImage* ximage, XEvent event)
{
    int step = get_ud(event.xbutton);
    if (step == 0) return;
    char_zoom = zoom_step(cgbank[char_bank & 3], char_zoom, step);
    rerender(windows, work_pixmap, image, work_image, ximage);
}

void position_drag(Window* windows, Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image,
                   XImage* ximage, XEvent event)
{
    BankRecord& r = cgbank[char_bank & 3];
    Window w = windows[35];
    Pointergrab(w, True, ButtonReleaseMask | ButtonMotionMask, GrabModeAsync, GrabModeAsync, w,
                drag_cursor(), event.xbutton.time);
    const int px = event.xbutton.x, py = event.xbutton.y;
    // Each motion is worked out from the origin and pointer at the press, not from the last
    // motion, so rounding cannot add up. With start 8 and press 40, pointer 60 gives 15 - 2 = 13.
    const int start_x = r.view_x, start_y = r.view_y;
    if (!any_button_down(w)) {
        Pointerungrab(CurrentTime);
    } else {
        for (;;) {
            XEvent ev;
            event_set(&ev);
            if (ev.type == MotionNotify) {
                int x = position_drag_origin(start_x, px, ev.xmotion.x, view_max_x(char_zoom));
                int y = position_drag_origin(start_y, py, ev.xmotion.y, view_max_y(char_zoom));
                if (x != r.view_x || y != r.view_y) {
                    r.view_x = x;
                    r.view_y = y;
                    // While dragging, just the position window, the bars and the number stage are
                    // redrawn, through the Expose events this asks for; the canvas waits for the
                    // release.
                    for (int i : {35, 37, 38}) Clearwindowarea(windows[i], 0, 0, 0, 0, 1);
                    Clearwindowarea(CGEHNumberStage.window, 0, 0, 0, 0, 1);
                }
            } else if (ev.type == Expose) {
                // The expose handlers read the global Event, so the local event is put there for
                // the call and the former one is restored afterwards. Without this branch the
                // areas cleared above would stay blank until the drag ended.
                XEvent saved = Event;
                Event = ev;
                if (ev.xany.window == CGEHNumberStage.window)
                    _CGEHNumberExpose(0);
                else
                    _CGEMainExpose();
                Event = saved;
            } else if (ev.type == ButtonRelease) {
                Pointerungrab(ev.xbutton.time);
                // The last motion has already set the origin; the release position is not used. A
                // drag that comes back to its start costs no redraw.
                if (r.view_x != start_x || r.view_y != start_y) {
                    zoom_stack_set_all(0, r.view_x);
                    zoom_stack_set_all(1, r.view_y);
                    rerender(windows, work_pixmap, image, work_image, ximage);
                }
                break;
            }
        }
    }
    Displaycursor(m_window, cursor);
}

void canvas_vscroll(Window* windows, XEvent event, Pixmap* work_pixmap, XImage* ximage,
                    uint8_t* image, uint8_t* work_image)
{
    bar_scroll(windows, event, work_pixmap, ximage, image, work_image, true);
}

void canvas_hscroll(Window* windows, XEvent event, Pixmap* work_pixmap, XImage* ximage,
                    uint8_t* image, uint8_t* work_image)
{
    bar_scroll(windows, event, work_pixmap, ximage, image, work_image, false);
}
