// X wrapper operations of the printer programs, on their own display connection.
#include "printers/core/print_xlayer.hpp"

#include <cstring>

#include "printers/core/print_state.hpp"
#include "printers/core/print_xstate.hpp"

// Thin wrappers that send drawing, image and geometry requests over the shared display connection,
// which must be open. The drawing calls that take a pixel value leave it in the GC as foreground,
// so later users of that GC must set their own. Sizes are cast to unsigned, so a negative one
// would become huge.
void Fillboxp(Drawable d, GC gc, int x, int y, int width, int height, unsigned long pixel) {
    XSetForeground(display, gc, pixel);
    XFillRectangle(display, d, gc, x, y, static_cast<unsigned>(width),
                   static_cast<unsigned>(height));
}

// XDrawRectangle covers one pixel more each way: a 16 x 16 box at 0, 0 also touches column 16 and
// row 16.
void boxp(Drawable d, GC gc, int x, int y, int width, int height, unsigned long pixel) {
    XSetForeground(display, gc, pixel);
    XDrawRectangle(display, d, gc, x, y, static_cast<unsigned>(width),
                   static_cast<unsigned>(height));
}

void Drawsegmentsp(Drawable d, GC gc, XSegment* segments, int count, unsigned long pixel) {
    XSetForeground(display, gc, pixel);
    XSetBackground(display, gc, back);
    XDrawSegments(display, d, gc, segments, count);
}

void Free_pixmap(Pixmap p) { XFreePixmap(display, p); }

int Sizeofpixmap(Drawable d, Window* root, int* x, int* y, unsigned* width, unsigned* height,
                 unsigned* border, unsigned* depth_out) {
    return XGetGeometry(display, d, root, x, y, width, height, border, depth_out);
}

// Computed from the loaded font's metrics, without asking the server.
int text_width(XFontStruct* font, const char* text) {
    return XTextWidth(font, text, static_cast<int>(std::strlen(text)));
}

// Padding of 8 bits keeps rows tight: 32 pixels at depth 8 take 32 bytes, matching a plain byte
// buffer.
XImage* Imagecreate(int width, int height) {
    return XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                        static_cast<unsigned>(width), static_cast<unsigned>(height), 8, 0);
}

void Imagedestroy(XImage* image) { XDestroyImage(image); }

void Imageputp(Drawable d, GC gc, XImage* image, int sx, int sy, int dx, int dy, int width,
               int height) {
    XPutImage(display, d, gc, image, sx, sy, dx, dy, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
}

// Returns null on failure; the caller releases the image with Imagedestroy.
XImage* Imagegetp(Drawable d, int x, int y, int width, int height, unsigned long planes,
                  int format) {
    return XGetImage(display, d, x, y, static_cast<unsigned>(width),
                     static_cast<unsigned>(height), planes, format);
}

// Stays in force for the GC until set again.
void Functionset(GC gc, int function) { XSetFunction(display, gc, function); }
