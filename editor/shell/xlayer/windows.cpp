// Window, pixmap, cursor and colormap wrappers: one X request each on the global connection.
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

namespace {

Window simple_window(Window parent, int x, int y, int width, int height, int border,
                     unsigned long bp, unsigned long bg, long mask) {
    Window w = XCreateSimpleWindow(display, parent, x, y, width, height, border, bp, bg);
    XSelectInput(display, w, mask | ButtonPressMask | OwnerGrabButtonMask);
    return w;
}

}  // namespace

void Open_window0(Window* w, int x, int y, int width, int height, int border, unsigned long bp,
                  unsigned long bg, long mask) {
    *w = simple_window(m_window, x, y, width, height, border, bp, bg, mask);
}

void Open_window1(Window* w, Window parent, int x, int y, int width, int height, int border,
                  unsigned long bp, unsigned long bg, long mask) {
    *w = simple_window(parent, x, y, width, height, border, bp, bg, mask);
}

void Open_window2(Window* w, int x, int y, int width, int height, int border, unsigned long bp,
                  unsigned long bg) {
    *w = simple_window(m_window, x, y, width, height, border, bp, bg, 0);
}

void Open_window3(Window* w, Window parent, int x, int y, int width, int height, int border,
                  unsigned long bp, unsigned long bg) {
    *w = simple_window(parent, x, y, width, height, border, bp, bg, 0);
}

void Map_window0(Window w) { XMapRaised(display, w); }
void Map_window1(Window w) { XMapWindow(display, w); }
void Map_subwindow(Window w) { XMapSubwindows(display, w); }
void Unmap_window(Window w) { XUnmapWindow(display, w); }

void Destroy_window(Window w) {
    XDestroyWindow(display, w);
    XFlush(display);
}

void Destroy_subwindow(Window w) { XDestroySubwindows(display, w); }

void Get_Geometry(Window w, int* x, int* y) {
    Window root;
    unsigned width, height, border, d;
    XGetGeometry(display, w, &root, x, y, &width, &height, &border, &d);
}

int Get_window_atr(Window w, XWindowAttributes* attr) {
    return XGetWindowAttributes(display, w, attr);
}

void Change_window_atr(Window w, unsigned long mask, XSetWindowAttributes* attr) {
    XChangeWindowAttributes(display, w, mask, attr);
}

void Window_move(Window w, int x, int y) { XMoveWindow(display, w, x, y); }
void Window_resize(Window w, int width, int height) { XResizeWindow(display, w, width, height); }
void Window_move_resize(Window w, int x, int y, int width, int height) {
    XMoveResizeWindow(display, w, x, y, width, height);
}

void Clearwindow(Window w) { XClearWindow(display, w); }

void Clearwindowarea(Window w, int x, int y, int width, int height, int exposures) {
    XClearArea(display, w, x, y, width, height, exposures ? True : False);
}

void SetBackground(Window w, unsigned long pixel) { XSetWindowBackground(display, w, pixel); }
// A window shows a new background only where it is next painted: one already on screen is
// cleared to it at once (an unmapped one is left alone; its mapping paints it).
void ChangeBackgroundPixmap(Window w, Pixmap p) {
    XSetWindowBackgroundPixmap(display, w, p);
    XClearWindow(display, w);
}
void ChangeBorderPixmap(Window w, Pixmap p) { XSetWindowBorderPixmap(display, w, p); }
void window_raise(Window w) { XRaiseWindow(display, w); }

int FindParentWindow(Window w, Window* parent) {
    Window root = 0;
    Window* children = nullptr;
    unsigned n = 0;
    Status ok = XQueryTree(display, w, &root, parent, &children, &n);
    if (children) XFree(children);
    return ok;
}

void store_name(const char* text) { XStoreName(display, m_window, text); }

void Open_pixmap(Pixmap* p, int width, int height) {
    *p = XCreatePixmap(display, Root, width, height, depth);
    Window root;
    int x, y;
    unsigned w, h, border, d;
    // The round trip makes a failed creation show at once, not at some later drawing.
    if (*p) XGetGeometry(display, *p, &root, &x, &y, &w, &h, &border, &d);
}

void Pixmapfrombitmap(Pixmap* p, const unsigned char* bits, int width, int height,
                      unsigned long fg, unsigned long bg) {
    *p = XCreatePixmapFromBitmapData(display, Root,
                                     reinterpret_cast<char*>(const_cast<unsigned char*>(bits)),
                                     width, height, fg, bg, depth);
}

void Bitmapfromdata(Pixmap* p, const unsigned char* bits, int width, int height) {
    *p = XCreateBitmapFromData(display, Root, reinterpret_cast<const char*>(bits), width, height);
}

Cursor Pixmapcursor(Pixmap* source, Pixmap* mask, XColor fg, XColor bg, int hx, int hy) {
    return XCreatePixmapCursor(display, *source, *mask, &fg, &bg, hx, hy);
}

Cursor Fontcursor(unsigned shape) { return XCreateFontCursor(display, shape); }
void Cursorset(Cursor* c, unsigned shape) { *c = XCreateFontCursor(display, shape); }

void Displaycursor(Window w, Cursor c) {
    XDefineCursor(display, w, c);
    XFlush(display);
}

void Createcolormap(Colormap* map) {
    *map = XCreateColormap(display, m_window, visual, AllocAll);
}

void Createcolormap2(Colormap* map, Window w) {
    *map = XCreateColormap(display, w, visual, AllocAll);
}

void Colorstore(Colormap* map, XColor* colour) { XStoreColor(display, *map, colour); }

int Colorstores(Colormap* map, XColor* colours, int count) {
    return XStoreColors(display, *map, colours, count);
}

void Setcolormap(Window w, Colormap map) { XSetWindowColormap(display, w, map); }
void QueryColor(Colormap map, XColor* colour) { XQueryColor(display, map, colour); }
