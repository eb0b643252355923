// Zelk scroll bar: two arrow buttons that step the view's offset while a button is held, and a
// thumb in a trough that is dragged to set it; the view shows the content at the offset.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "imagetool/zelk/zelk_widgets.hpp"

namespace {

// Turns presses on the arrows and the thumb into offsets in the view's data, then copies the
// matching part of the content window into the view window. Both paths stay inside the handler and
// query the pointer until the buttons are up. An arrow changes the offset and derives the thumb's
// place from it, while a drag places the thumb and derives the offset. The two conversions are
// inverses and have to be changed together.
constexpr unsigned kHeldButtons = Button1Mask | Button2Mask | Button3Mask;

// The bar has nothing of its own to draw: the arrows are buttons with their own handler, and the
// server paints the trough and thumb from their backgrounds.
void does_nothing(zelk_window_record*) {}

// The cast is unchecked, so the record given as the view must carry a zelk_view_data in its data
// field.
zelk_view_data* view_of(zelk_scroll_bar* b) { return static_cast<zelk_view_data*>(b->view->data); }

void copy_to_view(zelk_scroll_bar* b) {
    const zelk_view_data* v = view_of(b);
    int vw, vh;
    if (!Zelk_WINSize(b->view->window, &vw, &vh)) return;
    Zelk_CopyArea(b->content->window, b->view->window, v->x_offset, v->y_offset, static_cast<unsigned>(vw),
                  static_cast<unsigned>(vh), 0, 0);
}

// Moves the offset one pixel per pass for as long as a button is down. scroll_thumb_place clamps
// the new offset, so it has to run before copy_to_view reads it.
void arrow_step(zelk_scroll_bar* b, int delta) {
    zelk_view_data* v = view_of(b);
    Zelk_MUSQuery(b->thumb->window);
    while (ZELKEvent.mask & kHeldButtons) {
        Zelk_MUSQuery(b->thumb->window);
        (b->vertical ? v->y_offset : v->x_offset) += delta;
        scroll_thumb_place(b);
        copy_to_view(b);
    }
}

void back_arrow(void* bar) { arrow_step(static_cast<zelk_scroll_bar*>(bar), -1); }
void forward_arrow(void* bar) { arrow_step(static_cast<zelk_scroll_bar*>(bar), 1); }

void thumb_drag(zelk_window_record* rec) {
    auto* b = static_cast<zelk_scroll_bar*>(rec->data);
    zelk_view_data* v = view_of(b);
    Zelk_MUSQuery(b->thumb->window);
    // Distance from the pointer to the thumb's outer corner, with one pixel for the border.
    // Grabbed 5 pixels in, gx is -6, so a pointer at 30 in the trough puts the thumb at 24 and it
    // does not jump.
    const int gx = -ZELKEvent.win_x - 1, gy = -ZELKEvent.win_y - 1;
    int tx, ty, tw, th, rw, rh, cw, ch;
    if (!Zelk_WINPosition(b->thumb->window, &tx, &ty) || !Zelk_WINSize(b->thumb->window, &tw, &th) ||
        !Zelk_WINSize(b->trough->window, &rw, &rh) || !Zelk_WINSize(b->content->window, &cw, &ch))
        return;
    // The thumb's place runs from -1, where its border lies outside the trough, to this value. A
    // trough of 100 and a thumb of 25 give 74.
    const int highest = b->vertical ? rh - th - 1 : rw - tw - 1;
    while (ZELKEvent.mask & kHeldButtons) {
        Zelk_MUSQuery(b->trough->window);
        int pos = b->vertical ? gy + ZELKEvent.win_y : gx + ZELKEvent.win_x;
        if (pos > highest) pos = highest;
        if (pos < -1) pos = -1;
        if (b->vertical) {
            Zelk_WINMove(b->thumb->window, tx, pos);
            // Adding 1 undoes the -1 start. With content 400 and trough 100, place 74 gives 400 *
            // 75 / 100 = 300, the last offset for a view of 100.
            v->y_offset = pos == -1 ? 0 : static_cast<int>(std::rint(double(ch) * (pos + 1) / rh));
        } else {
            Zelk_WINMove(b->thumb->window, pos, ty);
            v->x_offset = pos == -1 ? 0 : static_cast<int>(std::rint(double(cw) * (pos + 1) / rw));
        }
        copy_to_view(b);
    }
}

zelk_window_record* part_window(Window parent, int x, int y, int w, int h, unsigned border, unsigned long fg,
                                unsigned long bg, zelk_handler handler, void* data, unsigned bits) {
    // A window of no size is refused by the server: a part never gets less than one pixel.
    const Window win = XCreateSimpleWindow(theDisplay, parent, x, y, static_cast<unsigned>(w < 1 ? 1 : w),
                                           static_cast<unsigned>(h < 1 ? 1 : h), border, fg, bg);
    // The record ties the window to its handler before input is selected on it. The window stays
    // unmapped until the caller maps it.
    zelk_window_record* rec = zelk_new_record(win, parent, bits, handler, data);
    XSelectInput(theDisplay, win, ZELK_XEVENTS);
    return rec;
}

}  // namespace

// The thumb takes the share of the trough that the view takes of the content: view 100, content
// 400 and trough 200 give 50. Content of no size fills the trough, and the result is never below
// 1.
int zelk_thumb_length(int view, int content, int trough) {
    const int n = content > 0 ? static_cast<int>(double(view) / content * trough) : trough;
    return n < 1 ? 1 : n;
}

zelk_window_record* Zelk_MkScrollBar(int x, int y, unsigned width, unsigned height, unsigned border,
                                     unsigned long fg, unsigned long bg, Window parent,
                                     zelk_window_record* content, zelk_window_record* view, int vertical, int,
                                     void*) {
    auto* b = zelk_alloc<zelk_scroll_bar>("No memory for scroll bar's data");
    b->content = content;
    b->view = view;
    b->vertical = vertical;
    b->foreground = fg;
    b->background = bg;
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    zelk_window_record* bar = part_window(parent, x, y, w, h, border, fg, bg, does_nothing, b, zelk_bit(ZELK_EXPOSE));

    struct Arrow {
        int x, y, gravity;
        const unsigned char* bits;
        void (*step)(void*);
    };
    // An arrow is 16 pixels plus a border on both sides. In a vertical bar 200 high the arrows
    // start at -1 and 183, so their outer borders fall outside the bar.
    const Arrow back = vertical ? Arrow{(w - 16) / 2 - 1, -1, NorthGravity, zelk_up_bits, back_arrow}
                                : Arrow{-1, (h - 16) / 2 - 1, WestGravity, zelk_left_bits, back_arrow};
    const Arrow fwd = vertical ? Arrow{(w - 16) / 2 - 1, h - 17, SouthGravity, zelk_down_bits, forward_arrow}
                               : Arrow{w - 17, (h - 16) / 2 - 1, EastGravity, zelk_right_bits, forward_arrow};
    zelk_window_record** slots[2] = {&b->back_arrow, &b->forward_arrow};
    int i = 0;
    for (const Arrow& a : {back, fwd}) {
        zelk_window_record* r = Zelk_MkIMGButton(a.x, a.y, 16, 16, 1, theFGpix, theBGpix, bar->window, a.bits, 16,
                                                 16, a.step, b);
        // Button windows are recorded for expose alone; without this bit a press would not be
        // asked for and the step would not run.
        Zelk_EXPEventON(r->window, zelk_bit(ZELK_PRESS));
        // Gravity keeps each arrow at its own end when the bar is resized.
        Zelk_SetWinGravity(r->window, a.gravity);
        *slots[i++] = r;
    }

    // In a vertical bar 200 high the trough starts at 19 and is 160 long; with one-pixel borders
    // that leaves two pixels free beside both arrows.
    const int rw = vertical ? w - 8 : w - 40, rh = vertical ? h - 40 : h - 8;
    b->trough = part_window(bar->window, vertical ? 3 : 19, vertical ? 19 : 3, rw, rh, border, fg, bg, nullptr,
                            nullptr, 0);
    // These values stand if a size cannot be read, and the thumb then fills the trough.
    int vw = 1, vh = 1, cw = 1, ch = 1;
    Zelk_WINSize(view->window, &vw, &vh);
    Zelk_WINSize(content->window, &cw, &ch);
    const int tw = vertical ? w - 8 : zelk_thumb_length(vw, cw, w - 40);
    const int th = vertical ? zelk_thumb_length(vh, ch, h - 40) : h - 8;
    b->thumb = part_window(b->trough->window, -1, -1, tw, th, border, fg, bg, thumb_drag, b, zelk_bit(ZELK_PRESS));
    const Pixmap mesh = XCreatePixmapFromBitmapData(
        theDisplay, b->thumb->window, reinterpret_cast<char*>(const_cast<unsigned char*>(zelk_mesh_bits)), 16, 16,
        fg, bg, static_cast<unsigned>(Zelk_GetDepth()));
    if (mesh) {
        XSetWindowBackgroundPixmap(theDisplay, b->thumb->window, mesh);
        // The server keeps the pixmap for as long as the window background uses it, so our own
        // reference can go at once.
        XFreePixmap(theDisplay, mesh);
    }
    // XMapSubwindows reaches direct children of the bar, and the thumb is a child of the trough,
    // so it is mapped separately.
    XMapWindow(theDisplay, b->thumb->window);
    XMapSubwindows(theDisplay, bar->window);
    XMapWindow(theDisplay, bar->window);
    return bar;
}

// Clamps the offset first, then places the thumb from it: trough 100, offset 300 and content 400
// give 75 - 1 = 74. If a window cannot be measured, neither the offset nor the thumb changes.
void scroll_thumb_place(zelk_scroll_bar* b) {
    zelk_view_data* v = view_of(b);
    int cw, ch, vw, vh, rw, rh, tx, ty;
    if (!Zelk_WINSize(b->content->window, &cw, &ch) || !Zelk_WINSize(b->view->window, &vw, &vh) ||
        !Zelk_WINSize(b->trough->window, &rw, &rh) || !Zelk_WINPosition(b->thumb->window, &tx, &ty))
        return;
    zelk_clamp_offsets(v, cw, ch, vw, vh);
    if (b->vertical)
        Zelk_WINMove(b->thumb->window, tx, static_cast<int>(std::rint(double(rh) * v->y_offset / ch) - 1));
    else
        Zelk_WINMove(b->thumb->window, static_cast<int>(std::rint(double(rw) * v->x_offset / cw) - 1), ty);
}

// Content 400 in a view of 100 allows offsets 0 to 300. When the content is smaller than the view,
// just the lower limit of 0 applies.
void zelk_clamp_offsets(zelk_view_data* v, int cw, int ch, int vw, int vh) {
    if (v->x_offset < 0) v->x_offset = 0;
    if (v->y_offset < 0) v->y_offset = 0;
    if (cw >= vw && v->x_offset > cw - vw) v->x_offset = cw - vw;
    if (ch >= vh && v->y_offset > ch - vh) v->y_offset = ch - vh;
}
