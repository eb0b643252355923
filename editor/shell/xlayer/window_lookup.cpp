// Window lookup for the dialogs' handler tables, the dialog drag with an outline that follows
// the pointer, and the outline, move, resize and snapping steps of the sub-window drags of the
// screen and map editors.
#include "editor/shell/xlayer/window_lookup.hpp"

#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

namespace {

constexpr int kMainWidth = 1260;
constexpr int kMainHeight = 985;

void outline(int x, int y, int width, int height) { boxww(m_window, rgc, x, y, width, height); }

}  // namespace

int get_window(const Window* ids, int n, Window window) {
    for (int i = 0; i < n; ++i)
        if (ids[i] == window) return i;
    return -1;
}

int get_basewindow(const Window* ids, int n, Window window) {
    return get_window(ids, n, window) >= 0 ? 0 : -1;
}

void keep_title_on_main(int* x, int* y, int bw, int bh) {
    if (*x < 0) *x = 0;
    if (*y < 0) *y = 0;
    if (*x + bw + 4 > kMainWidth) *x = kMainWidth - 4 - bw;
    if (*y + bh + 4 > kMainHeight) *y = kMainHeight - 4 - bh;
}

void swin_move(Window window, void (*expose)(XEvent)) {
    window_raise(window);
    XWindowAttributes a;
    if (!Get_window_atr(window, &a)) return;
    int x = a.x, y = a.y;
    const int x0 = x, y0 = y;
    const int w = a.width, h = a.height;
    int px = 0, py = 0;
    Mousepointer3(m_window, &px, &py);
    const int bw = text_width(afontm, "XXXXX");
    const int bh = 2 * font_height(afontm) + 8;
    outline(x, y, w + 4, h + 4);
    for (;;) {
        event_set(&Event);
        switch (Event.type) {
        case MotionNotify: {
            outline(x, y, w + 4, h + 4);
            int nx = 0, ny = 0;
            Mousepointer3(m_window, &nx, &ny);
            x += nx - px;
            y += ny - py;
            keep_title_on_main(&x, &y, bw, bh);
            px = nx;
            py = ny;
            outline(x, y, w + 4, h + 4);
            del_motionnotify();
            break;
        }
        case ButtonRelease:
            outline(x, y, w + 4, h + 4);
            if (x != x0 || y != y0) Window_move(window, x, y);
            del_buttonpress();
            return;
        case Expose:
            if (expose) expose(Event);
            break;
        case MappingNotify:
            RefreshKeyboardMapping(&Event);
            break;
        default:
            break;
        }
    }
}

void write_swin_rbox_BS(int x, int y, int width, int height) {
    const int bw = text_width(afonts, "bank");
    const int e = 2 * font_height(afonts) + 6;
    outline(x, y, width + 4, height + 4);
    XSegment s[4] = {
        {static_cast<short>(x), static_cast<short>(y + e), static_cast<short>(x + width + 4),
         static_cast<short>(y + e)},
        {static_cast<short>(x), static_cast<short>(y + height + 4 - e),
         static_cast<short>(x + width + 4), static_cast<short>(y + height + 4 - e)},
        {static_cast<short>(x + bw + 6), static_cast<short>(y), static_cast<short>(x + bw + 6),
         static_cast<short>(y + height + 4)},
        {static_cast<short>(x + width + 4 - (bw + 6)), static_cast<short>(y),
         static_cast<short>(x + width + 4 - (bw + 6)), static_cast<short>(y + height + 4)},
    };
    Drawsegmentsww(m_window, rgc, s, 4);
}

void swin_move_pos_BS(int* x, int* y, int* pointer_x, int* pointer_y) {
    int nx = 0, ny = 0;
    Mousepointer3(m_window, &nx, &ny);
    *x += nx - *pointer_x;
    *y += ny - *pointer_y;
    keep_title_on_main(x, y, text_width(afonts, "bank"), 2 * font_height(afonts) + 2);
    *pointer_x = nx;
    *pointer_y = ny;
}

int resize_step(int nx, int ny, int* pointer_x, int* pointer_y, int* width, int* height,
                int min_width, int min_height, int max_width, int max_height) {
    int dx = nx - *pointer_x, dy = ny - *pointer_y;
    if (*width + dx < min_width) dx = min_width - *width;
    if (*height + dy < min_height) dy = min_height - *height;
    // The maximum wins over the minimum.
    if (*width + dx > max_width) dx = max_width - *width;
    if (*height + dy > max_height) dy = max_height - *height;
    *pointer_x = nx;
    *pointer_y = ny;
    *width += dx;
    *height += dy;
    return dx;
}

int swin_rr_rsize(int* pointer_x, int* pointer_y, int* width, int* height, int min_width,
                  int min_height, int max_width, int max_height) {
    int nx = 0, ny = 0;
    Mousepointer3(m_window, &nx, &ny);
    return resize_step(nx, ny, pointer_x, pointer_y, width, height, min_width, min_height,
                       max_width, max_height);
}

void swin_rr_revition(int* dw, int* dh, int width, int height, int start_width, int start_height,
                      int unit) {
    auto snap = [unit](int d) {
        if (unit == 0) return d;
        int r = d % unit;  // the sign of the difference
        if (r == 0) return d;
        return r < unit / 2 ? d - r : d + unit - r;
    };
    *dw = snap(width - start_width);
    *dh = snap(height - start_height);
}
