// The X wrapper operations the printer programs draw with, on the display of print_state.hpp:
// filled and outlined boxes, segments, text widths, byte images, raster function, pixmaps.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

void Fillboxp(Drawable d, GC gc, int x, int y, int width, int height, unsigned long pixel);
void boxp(Drawable d, GC gc, int x, int y, int width, int height, unsigned long pixel);
void Drawsegmentsp(Drawable d, GC gc, XSegment* segments, int count, unsigned long pixel);
void Free_pixmap(Pixmap p);
// Non-zero when the geometry could be read.
int Sizeofpixmap(Drawable d, Window* root, int* x, int* y, unsigned* width, unsigned* height,
                 unsigned* border, unsigned* depth_out);
int text_width(XFontStruct* font, const char* text);
// An 8-bit ZPixmap image without pixel data; the caller points its data at a buffer.
XImage* Imagecreate(int width, int height);
// Destroys the image with the data it points at (detach a buffer that must survive first).
void Imagedestroy(XImage* image);
void Imageputp(Drawable d, GC gc, XImage* image, int sx, int sy, int dx, int dy, int width,
               int height);
XImage* Imagegetp(Drawable d, int x, int y, int width, int height, unsigned long planes,
                  int format);
void Functionset(GC gc, int function);
