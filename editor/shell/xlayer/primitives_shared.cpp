// The drawing primitives the printer programs share with the editor. This file refers only to
// `display`, `visual`, `depth` (the layer's state, which a printer program sets for its own
// connection) and `back`, so that linking these pulls nothing else of the editor in.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>

#include "editor/shell/xlayer/draw.hpp"
#include "editor/shell/xlayer/shared_image.hpp"

extern Display* display;
extern Visual* visual;
extern int depth;
extern unsigned long back;

void Fillboxp(Drawable d, GC g, int x, int y, int width, int height, unsigned long pixel) {
    XSetForeground(display, g, pixel);
    XFillRectangle(display, d, g, x, y, width, height);
}

void boxp(Drawable d, GC g, int x, int y, int width, int height, unsigned long pixel) {
    XSetForeground(display, g, pixel);
    XDrawRectangle(display, d, g, x, y, width, height);
}

void Drawsegmentsp(Drawable d, GC g, XSegment* segments, int count, unsigned long pixel) {
    XSetForeground(display, g, pixel);
    XSetBackground(display, g, back);
    XDrawSegments(display, d, g, segments, count);
}

int text_width(XFontStruct* font, const char* text) {
    return XTextWidth(font, text, static_cast<int>(strlen(text)));
}

XImage* Imagecreate(int width, int height) {
    return XCreateImage(display, visual, depth, ZPixmap, 0, nullptr, width, height, 8, 0);
}

void Imagedestroy(XImage* image) {
    if (image) XDestroyImage(image);
}

void Imageputp(Drawable d, GC g, XImage* image, int sx, int sy, int dx, int dy, int width,
               int height) {
    if (Imageput_shared(d, g, image, sx, sy, dx, dy, width, height)) return;
    XPutImage(display, d, g, image, sx, sy, dx, dy, width, height);
}

XImage* Imagegetp(Drawable d, int x, int y, int width, int height, unsigned long planes,
                  int format) {
    return XGetImage(display, d, x, y, width, height, planes, format);
}

void Functionset(GC g, int function) { XSetFunction(display, g, function); }

void Free_pixmap(Pixmap p) {
    if (p) XFreePixmap(display, p);
}

int Sizeofpixmap(Drawable d, Window* root, int* x, int* y, unsigned* width, unsigned* height,
                 unsigned* border, unsigned* depth_out) {
    return XGetGeometry(display, d, root, x, y, width, height, border, depth_out);
}
