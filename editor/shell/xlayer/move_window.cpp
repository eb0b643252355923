// Movable framed sub-windows in the manner of a small window manager of the editor's own: the
// frame and its parts, their dispatchers, the polled drag and resize with an XOR outline on
// the parent, and the layout of the parts for a new frame size. Corners are shaped with the
// X Shape extension.
#include "editor/shell/xlayer/move_window.hpp"

#include <X11/extensions/shape.h>
#include <poll.h>

#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

namespace {

// With these minimums the parts keep a positive size: the title bar is at least 90 - 40 = 50 wide
// and the side edges 70 - 20 = 50 high.
constexpr unsigned kDefaultMinWidth = 90;
constexpr unsigned kDefaultMinHeight = 70;
// A drag goes on while any of these is down, not just the button that began it.
constexpr unsigned kAnyButton = Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;

// Signed copies of the X values, so that differences such as a position beyond the left of the
// parent can go below zero.
struct Geometry {
    int x = 0, y = 0, width = 0, height = 0, border = 0;
};

Geometry geometry_of(Window w) {
    Window root;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, d = 0;
    // Asks the server, so the answer takes in the requests sent before it. x and y give the outer
    // corner of the border relative to the parent, while width and height leave the border out;
    // this is why the sums below add 2 * border.
    XGetGeometry(display, w, &root, &x, &y, &width, &height, &border, &d);
    return {x, y, static_cast<int>(width), static_cast<int>(height), static_cast<int>(border)};
}

void set_owner(XButton* part, EXMoveWindow* record) {
    // The events word of a part holds the address of its record, not an event table, and
    // exmove_owner turns it back. The record must therefore stay at the same address as long as
    // its parts are registered.
    part->events = reinterpret_cast<const EventEntry*>(record);
}

bool is_event_of(const XButton* part) { return Event.xany.window == part->window; }

// Client and title buttons: every event, an Expose only when it is the last of a series.
void pass_to(void (*callback)(long), long data) {
    // The count says how many Expose events still follow for the window, so a callback redraws
    // once per series instead of once per piece.
    if (Event.type == Expose && Event.xexpose.count != 0) return;
    if (callback) callback(data);
}

void client_dispatch(XButton* b) {
    // The test comes first because the dispatchers work on the global Event, which may belong to
    // another window.
    if (!is_event_of(b)) return;
    EXMoveWindow* r = exmove_owner(b);
    pass_to(r->client_callback, r->client_data);
}

void left_button_dispatch(XButton* b) {
    if (!is_event_of(b)) return;
    EXMoveWindow* r = exmove_owner(b);
    pass_to(r->left_callback, r->left_data);
}

void right_button_dispatch(XButton* b) {
    if (!is_event_of(b)) return;
    EXMoveWindow* r = exmove_owner(b);
    pass_to(r->right_callback, r->right_data);
}

void draw_title(EXMoveWindow* r) {
    Geometry g = geometry_of(r->title_bar.window);
    const char* t = r->title ? r->title : "";
    // Half the bar less half the text: a text of 40 pixels in a bar of 120 starts at 60 - 20 = 40.
    // The height uses the font's largest ascent and descent, so the line does not shift with the
    // letters in the title. A null title is drawn as an empty one.
    int x = g.width / 2 - text_width(f8x13b, t) / 2;
    int y = g.height / 2 - (f8x13b->max_bounds.ascent + f8x13b->max_bounds.descent) / 2;
    text_write_color(r->title_bar.window, gc813b, x, y, t, f8x13b, fore, back);
}

// Swaps the backgrounds of the nine decoration parts and then clears them, since a new background
// does not show until the window is painted again. The client and the two title buttons are left
// alone.
void decorate(EXMoveWindow* r, bool deep) {
    Pixmap bar = deep ? g_move_button_deep_pix : g_move_button_light_pix;
    for (XButton* p : {&r->title_bar, &r->top, &r->bottom, &r->left, &r->right})
        ChangeBackgroundPixmap(p->window, bar);
    ChangeBackgroundPixmap(r->top_left.window, deep ? g_lt_corner_deep_pix : g_lt_corner_light_pix);
    ChangeBackgroundPixmap(r->top_right.window,
                           deep ? g_rt_corner_deep_pix : g_rt_corner_light_pix);
    ChangeBackgroundPixmap(r->bottom_left.window,
                           deep ? g_lu_corner_deep_pix : g_lu_corner_light_pix);
    ChangeBackgroundPixmap(r->bottom_right.window,
                           deep ? g_ru_corner_deep_pix : g_ru_corner_light_pix);
    // The title bar is cleared apart from the others, with another last argument, because it
    // carries text that title_dispatch draws on Expose.
    Clearwindowarea(r->title_bar.window, 0, 0, 0, 0, 1);
    for (XButton* p : {&r->top, &r->bottom, &r->left, &r->right, &r->top_left, &r->top_right,
                       &r->bottom_left, &r->bottom_right})
        Clearwindowarea(p->window, 0, 0, 0, 0, 0);
}

void frame_dispatch(XButton* b) {
    if (!is_event_of(b)) return;
    if (Event.type != EnterNotify && Event.type != LeaveNotify) return;
    // X sends this detail when the pointer passes between the frame and a window inside it.
    // Without the test the highlight would go off as soon as the pointer moved onto a part.
    if (Event.xcrossing.detail == NotifyInferior) return;
    decorate(exmove_owner(b), Event.type == EnterNotify);
}

void title_dispatch(XButton* b) {
    if (!is_event_of(b)) return;
    // The press starts a drag that runs to its end inside this call, so no other event is
    // dispatched until the button is up.
    if (Event.type == ButtonPress)
        EXMoveWindow_DragMove(exmove_owner(b));
    else if (Event.type == Expose && Event.xexpose.count == 0)
        draw_title(exmove_owner(b));
}

template <EXMoveSide side>
void resize_dispatch(XButton* b) {
    // The side is a template argument because a dispatcher receives nothing but its XButton, and
    // one instance per side needs no further field.
    if (is_event_of(b) && Event.type == ButtonPress) EXMoveWindow_DragResize(exmove_owner(b), side);
}

// Creates one part, registers it and then selects its events and sets its background.
bool make_part(EXMoveWindow* r, XButton* part, void (*dispatcher)(XButton*), Window parent, int x,
               int y, int width, int height, int border, unsigned long border_pixel,
               unsigned long mask, Pixmap background, unsigned long background_pixel,
               Pixmap shape = 0) {
    // The window is created unmapped, so its shape, events and background are in place before it
    // can appear.
    part->window = XCreateSimpleWindow(display, parent, x, y, width, height, border, border_pixel,
                                       background_pixel);
    part->parent = parent;
    set_owner(part, r);
    part->dispatcher = dispatcher;
    // Cuts the window down to the set bits of the mask. For a corner handle the inner 22 x 22
    // square falls away, and at the top that leaves room for a title button of 18 pixels plus
    // borders.
    if (shape) XShapeCombineMask(display, part->window, ShapeBounding, 0, 0, shape, ShapeSet);
    // Registration comes before XSelectInput, so that no event is asked for on a window the
    // dispatch table does not know.
    if (SaveWindow(display, part->window, part, topsavewind) != 1) return false;
    XSelectInput(display, part->window, static_cast<long>(mask));
    if (background) ChangeBackgroundPixmap(part->window, background);
    return true;
}

void outline(Window parent, int x, int y, int width, int height) {
    // The outline is drawn with XOR, so a second call with the same numbers removes it. Each drag
    // has to keep its calls in such pairs.
    boxww(parent, rgc, x, y, width, height);
}

// The pointer relative to the window, with the button state (polled; no events are read).
PointerState pointer_in(Window w) {
    PointerState s;
    Mousepointer(w, &s);
    return s;
}

// What the frame adds around the client, across (left and right edges) and down (top corner
// and bottom edge), borders included: 22 and 42 for a window as MakeEXMove builds it.
void decoration(const EXMoveWindow* r, int* across, int* down) {
    // Measured from the windows instead of written as constants, so it follows the real borders.
    // For the usual parts, across is 10 + 10 + 2 and down is 30 + 10 + 2.
    Geometry client = geometry_of(r->client.window);
    Geometry left = geometry_of(r->left.window);
    Geometry right = geometry_of(r->right.window);
    Geometry corner = geometry_of(r->top_left.window);
    Geometry bottom = geometry_of(r->bottom.window);
    *across = left.width + 2 * left.border + right.width + 2 * right.border + 2 * client.border;
    *down = corner.height + 2 * corner.border + bottom.height + 2 * bottom.border +
            2 * client.border;
}

// Waits about two milliseconds with no descriptors to watch, so the polling loops do not take the
// whole processor.
void pause_between_polls() { poll(nullptr, 0, 2); }

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

EXMoveWindow* exmove_owner(const XButton* part) {
    return reinterpret_cast<EXMoveWindow*>(const_cast<EventEntry*>(part->events));
}

int MakeEXMove(EXMoveWindow* r, int x, int y, unsigned width, unsigned height, int bw,
               unsigned long border_pixel, unsigned long background, Window parent) {
    if (!r) return 1;
    // The order matters, as a missing maximum copies the minimum already settled. With all limits
    // 0 and a width of 200, the minimum is 90, the maximum first 90 and then raised to 200. A
    // width of 50 becomes 90.
    if (r->min_width == 0) r->min_width = kDefaultMinWidth;
    if (r->max_width == 0) r->max_width = r->min_width;
    if (r->min_height == 0) r->min_height = kDefaultMinHeight;
    if (r->max_height == 0) r->max_height = r->min_height;
    if (width < r->min_width)
        width = r->min_width;
    else if (width > r->max_width)
        r->max_width = width;
    if (height < r->min_height)
        height = r->min_height;
    else if (height > r->max_height)
        r->max_height = height;
    // Signed, because the positions and sizes below are differences.
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    const unsigned long bp = border_pixel;
    const unsigned long deco = ExposureMask | ButtonPressMask;

    // The frame comes first, as the parent of all other parts. The extra 22 and 42 are the totals
    // that decoration measures: a client of 200 x 100 gets a frame of 222 x 142.
    if (!make_part(r, &r->frame, frame_dispatch, parent, x, y, w + 22, h + 42, bw, bp,
                   EnterWindowMask | LeaveWindowMask, 0, background))
        return 0;
    Window f = r->frame.window;
    struct Part {
        XButton* part;
        void (*dispatcher)(XButton*);
        int x, y, width, height, border;
        unsigned long mask;
        Pixmap background;
        Pixmap shape;
    };
    // Positions count from inside the frame's border, and each part takes its size plus two
    // borders. The right edge, for example, starts at w + 12 and takes 8 + 2, ending exactly at w
    // + 22. New windows go on top of their siblings, so the buttons and the client, created last,
    // lie above the corners. EXMoveWindow_Layout repeats these distances and must agree with them.
    // The icon pixmaps must exist by now, because a 0 is taken as no background and no shape.
    const Part parts[] = {
        {&r->title_bar, title_dispatch, 30, 10, w - 40, 18, 1, deco, g_move_button_light_pix, 0},
        {&r->top, resize_dispatch<kSideTop>, 30, 0, w - 40, 8, 1, deco, g_move_button_light_pix, 0},
        {&r->bottom, resize_dispatch<kSideBottom>, 30, h + 32, w - 40, 8, 1, deco,
         g_move_button_light_pix, 0},
        {&r->left, resize_dispatch<kSideLeft>, 0, 30, 8, h - 20, 1, deco, g_move_button_light_pix,
         0},
        {&r->right, resize_dispatch<kSideRight>, w + 12, 30, 8, h - 20, 1, deco,
         g_move_button_light_pix, 0},
        {&r->top_left, resize_dispatch<kCornerTopLeft>, 0, 0, 30, 30, 0, deco,
         g_lt_corner_light_pix, g_lt_corner_mask_pix},
        {&r->top_right, resize_dispatch<kCornerTopRight>, w - 8, 0, 30, 30, 0, deco,
         g_rt_corner_light_pix, g_rt_corner_mask_pix},
        {&r->bottom_left, resize_dispatch<kCornerBottomLeft>, 0, h + 12, 30, 30, 0, deco,
         g_lu_corner_light_pix, g_lu_corner_mask_pix},
        {&r->bottom_right, resize_dispatch<kCornerBottomRight>, w - 8, h + 12, 30, 30, 0, deco,
         g_ru_corner_light_pix, g_ru_corner_mask_pix},
        {&r->left_button, left_button_dispatch, 10, 10, 18, 18, 1, deco, 0, 0},
        {&r->right_button, right_button_dispatch, w - 8, 10, 18, 18, 1, deco, 0, 0},
        {&r->client, client_dispatch, 10, 30, w, h, 1, r->client_mask, 0, 0},
    };
    for (const Part& p : parts) {
        if (!make_part(r, p.part, p.dispatcher, f, p.x, p.y, p.width, p.height, p.border, bp,
                       p.mask, p.background, background, p.shape))
            return 0;
    }
    // Presses in the client go no further than the client.
    XSetWindowAttributes a{};
    // Without this mask, a press the client did not select would climb to its ancestors.
    a.do_not_propagate_mask = ButtonPressMask | ButtonReleaseMask;
    Change_window_atr(r->client.window, CWDontPropagate, &a);
    // The frame selects only crossing events, so a press on its bare surface would otherwise pass
    // on to the parent.
    Change_window_atr(f, CWDontPropagate, &a);

    Geometry pg = geometry_of(parent);
    // The horizontal limits count from max_width and from the parent's size at this moment. On the
    // right, 60 columns of the frame's inside stay in view.
    r->min_x = bw + 60 - static_cast<int>(r->max_width);
    // With a border of 2 this is -22, which puts the inside of the frame at -20 and the title bar
    // at rows -10 to 9, so its lower half can still be grabbed. At the bottom limit its upper ten
    // rows remain in view.
    r->min_y = -20 - bw;
    r->max_x = pg.width - bw - 60;
    r->max_y = pg.height - bw - 20;
    Map_subwindow(f);
    return 1;
}

void EXMoveWindowMapRaised(const EXMoveWindow* r) { Map_window0(r->frame.window); }
void EXMoveWindowUnmap(const EXMoveWindow* r) { Unmap_window(r->frame.window); }

void EXMoveWindowPositionSave(const EXMoveWindow* r, int out[4]) {
    // Position from the frame, size from the client: the same mixture MakeEXMove takes, so the
    // four numbers can be used to build the window again.
    Geometry f = geometry_of(r->frame.window);
    Geometry c = geometry_of(r->client.window);
    out[0] = f.x;
    out[1] = f.y;
    out[2] = c.width;
    out[3] = c.height;
}

void EXMoveWindow_Move(const EXMoveWindow* r, int x, int y) { Window_move(r->frame.window, x, y); }

void EXMoveWindow_PositionGet(const EXMoveWindow* r, int* x, int* y) {
    Geometry f = geometry_of(r->frame.window);
    *x = f.x;
    *y = f.y;
}

// Only the outline follows the pointer; the window itself moves once, after the release. If the
// button is already up at the first poll, the window keeps its place and is just raised.
void EXMoveWindow_DragMove(EXMoveWindow* r) {
    Window parent = r->frame.parent;
    Geometry f = geometry_of(r->frame.window);
    int x = f.x, y = f.y;
    outline(parent, x, y, f.width, f.height);
    PointerState p = pointer_in(parent);
    // The distance from pointer to frame corner stays fixed, so the frame does not jump to the
    // pointer. With the frame at 100 and the pointer at 130, ox is -30, and a move to 150 gives x
    // = 120.
    const int ox = x - p.win_x, oy = y - p.win_y;
    int last_x = p.win_x, last_y = p.win_y;
    while (p.mask & kAnyButton) {
        // Redrawing only after a movement avoids flicker while the pointer rests.
        if (p.win_x != last_x || p.win_y != last_y) {
            // The old outline is removed with the old x and y before they change; afterwards the
            // numbers needed to erase it would be lost.
            outline(parent, x, y, f.width, f.height);
            x = clamp(p.win_x + ox, r->min_x, r->max_x);
            y = clamp(p.win_y + oy, r->min_y, r->max_y);
            outline(parent, x, y, f.width, f.height);
            last_x = p.win_x;
            last_y = p.win_y;
        }
        // Sends the drawing out before the pause, so the outline keeps up with the pointer.
        flush();
        pause_between_polls();
        p = pointer_in(parent);
    }
    // Erased before the window moves, because XOR restores the parent only while the pixels
    // beneath are still the same.
    outline(parent, x, y, f.width, f.height);
    Window_move(r->frame.window, x, y);
    window_raise(r->frame.window);
    flush();
}

void EXMoveWindow_DragResize(EXMoveWindow* r, EXMoveSide side) {
    Window parent = r->frame.parent;
    Geometry f = geometry_of(r->frame.window);
    int hdeco = 0, vdeco = 0;
    decoration(r, &hdeco, &vdeco);
    // The record limits the client, but the drag works on the frame, so the decoration is added: a
    // minimum of 90 becomes 112.
    const int min_w = static_cast<int>(r->min_width) + hdeco;
    const int max_w = static_cast<int>(r->max_width) + hdeco;
    const int min_h = static_cast<int>(r->min_height) + vdeco;
    const int max_h = static_cast<int>(r->max_height) + vdeco;
    const bool drags_left =
        side == kSideLeft || side == kCornerTopLeft || side == kCornerBottomLeft;
    const bool drags_right =
        side == kSideRight || side == kCornerTopRight || side == kCornerBottomRight;
    const bool drags_top = side == kSideTop || side == kCornerTopLeft || side == kCornerTopRight;
    const bool drags_bottom =
        side == kSideBottom || side == kCornerBottomLeft || side == kCornerBottomRight;

    outline(parent, f.x, f.y, f.width, f.height);
    PointerState p = pointer_in(parent);
    // Offsets of the dragged edges from the pointer.
    const int off_x = drags_left ? f.x + f.border - p.win_x : f.x + f.border + f.width - p.win_x;
    // Keeps the point where the handle was gripped. With y 50, border 2 and height 142, the bottom
    // edge is at 194; a press at 190 gives an offset of 4.
    const int off_y = drags_top ? f.y + f.border - p.win_y : f.y + f.border + f.height - p.win_y;
    int x = f.x, y = f.y, W = f.width, H = f.height;
    int last_x = p.win_x, last_y = p.win_y;
    while (p.mask & kAnyButton) {
        if (p.win_x != last_x || p.win_y != last_y) {
            outline(parent, x, y, W, H);
            int edge_x = p.win_x + off_x, edge_y = p.win_y + off_y;
            if (drags_left) {
                // Measured from the fixed right edge. With x 100, border 2 and width 222 that edge
                // is at 324; dragging the left one from 102 to 82 gives W = 242, and x becomes 80.
                // Since x follows from the clamped W, the window does not slide once a limit is
                // reached.
                W = clamp(f.x + f.border + f.width - edge_x, min_w, max_w);
                x = f.x + f.width - W;  // the right edge stays
            } else if (drags_right) {
                W = clamp(edge_x - (f.x + f.border), min_w, max_w);
            }
            // Tested apart from the horizontal case, so a corner changes both sizes while a plain
            // edge leaves the other one as it was.
            if (drags_top) {
                H = clamp(f.y + f.border + f.height - edge_y, min_h, max_h);
                // The bottom edge stays, by the same sum as for the left side.
                y = f.y + f.height - H;
            } else if (drags_bottom) {
                H = clamp(edge_y - (f.y + f.border), min_h, max_h);
            }
            outline(parent, x, y, W, H);
            last_x = p.win_x;
            last_y = p.win_y;
        }
        flush();
        pause_between_polls();
        p = pointer_in(parent);
    }
    outline(parent, x, y, W, H);
    // Only a left or top drag shifts the frame's origin; in the other cases a plain resize is
    // enough.
    const bool moves = drags_left || drags_top;
    EXMoveWindow_Layout(r, W, H, moves, x, y);
    window_raise(r->frame.window);
    flush();
}

// Applies no limits of its own, so the caller must pass W and H above 62: the title bar and the
// edges lose 62 pixels, and X allows no window of size zero. The top left corner and the left
// button are not touched, as their places do not depend on the size.
void EXMoveWindow_Layout(EXMoveWindow* r, int W, int H, bool move, int x, int y) {
    if (move)
        Window_move_resize(r->frame.window, x, y, W, H);
    else
        Window_resize(r->frame.window, W, H);
    auto g = [](const XButton& p) { return geometry_of(p.window); };
    Geometry c = g(r->client);
    // Takes off 10 pixels on either side, and 30 above and 10 below. For a frame of 222 x 142 with
    // a client border of 1 this gives back 200 x 100.
    Window_resize(r->client.window, W - 2 * c.border - 20, H - 2 * c.border - 40);
    Geometry t = g(r->title_bar);
    // The 60 is the two corner handles of 30 pixels, between which the title bar, the top and the
    // bottom edge are stretched.
    Window_resize(r->title_bar.window, W - 2 * t.border - 60, t.height);
    Geometry bl = g(r->bottom_left);
    Window_move(r->bottom_left.window, bl.x, H - bl.height - 2 * bl.border);
    Geometry tr = g(r->top_right);
    Window_move(r->top_right.window, W - tr.width - 2 * tr.border, tr.y);
    Geometry br = g(r->bottom_right);
    Window_move(r->bottom_right.window, W - br.width - 2 * br.border,
                H - 2 * br.border - br.height);
    Geometry te = g(r->top);
    Window_resize(r->top.window, W - 2 * te.border - 60, te.height);
    Geometry be = g(r->bottom);
    // Keeps its thickness but has to move as well as stretch, since it hangs on the frame's lower
    // side.
    Window_move_resize(r->bottom.window, be.x, H - be.height - 2 * be.border,
                       W - 2 * be.border - 60, be.height);
    Geometry le = g(r->left);
    Window_resize(r->left.window, le.width, H - 2 * le.border - 60);
    Geometry re = g(r->right);
    Window_move_resize(r->right.window, W - re.width - 2 * re.border, re.y, re.width,
                       H - 2 * re.border - 60);
    Geometry rb = g(r->right_button);
    // The extra 10 is the width of the right edge with its borders, which the button stands clear
    // of.
    Window_move(r->right_button.window, W - rb.width - 2 * rb.border - 10, rb.y);
}

void MoveWindow_Resize(EXMoveWindow* r, int width, int height) {
    int hdeco = 0, vdeco = 0;
    decoration(r, &hdeco, &vdeco);
    // Adds exactly what EXMoveWindow_Layout takes off again, so 200 x 100 goes in as 222 x 142 and
    // the client ends at 200 x 100. The frame keeps its position, because move is left at false.
    EXMoveWindow_Layout(r, width + hdeco, height + vdeco);
}
