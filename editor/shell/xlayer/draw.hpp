// Drawing primitives: rectangles, lines, segments, polygons, copies, images, rubber bands,
// 8-bit and Shift-JIS text, the bell. The first group (marked) needs only `display`, `visual`,
// `depth` and `back`, so that the printer programs link it on a connection of their own.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

struct XButton;

// ---- shared with the printer programs ----------------------------------------------------
void Fillboxp(Drawable d, GC g, int x, int y, int width, int height, unsigned long pixel);
void boxp(Drawable d, GC g, int x, int y, int width, int height, unsigned long pixel);
void Drawsegmentsp(Drawable d, GC g, XSegment* segments, int count, unsigned long pixel);
int text_width(XFontStruct* font, const char* text);
// An 8-bit ZPixmap image without data; the caller attaches a buffer of width x height bytes.
XImage* Imagecreate(int width, int height);
// Destroys the image with the data it points at.
void Imagedestroy(XImage* image);
void Imageputp(Drawable d, GC g, XImage* image, int sx, int sy, int dx, int dy, int width,
               int height);
XImage* Imagegetp(Drawable d, int x, int y, int width, int height, unsigned long planes,
                  int format);
void Functionset(GC g, int function);
void Free_pixmap(Pixmap p);
// Non-zero when the geometry could be read.
int Sizeofpixmap(Drawable d, Window* root, int* x, int* y, unsigned* width, unsigned* height,
                 unsigned* border, unsigned* depth_out);
// -------------------------------------------------------------------------------------------

void Fillboxw(Drawable d, GC g, int x, int y, int width, int height, unsigned long pixel);
void Fillboxsw(Drawable d, GC g, XRectangle* rects, int count, unsigned long pixel);
void boxw(Drawable d, GC g, int x, int y, int width, int height, unsigned long pixel);
void boxww(Drawable d, GC g, int x, int y, int width, int height);
void boxsw(Drawable d, GC g, XRectangle* rects, int count, unsigned long pixel);
void boxsp(Drawable d, GC g, XRectangle* rects, int count, unsigned long pixel);
void Linewrite(Drawable d, GC g, int x0, int y0, int x1, int y1, unsigned long pixel);
void Drawsegmentsw(Drawable d, GC g, XSegment* segments, int count, unsigned long pixel);
void Drawsegmentsww(Drawable d, GC g, XSegment* segments, int count);
void Fillpolygon(Drawable d, GC g, XPoint* points, int count, unsigned long pixel);
void Line_attrchange(GC g, int width, int style, int cap, int join);

void Copyarea0(Drawable src, XButton* button, GC g, int sx, int sy, int width, int height, int dx,
               int dy);
void Copyarea2(Drawable src, Window* w, GC g, int sx, int sy, int width, int height, int dx,
               int dy);
void Imageputw(Drawable d, GC g, XImage* image, int sx, int sy, int dx, int dy, int width,
               int height);

// Rubber bands through xorgc: drawing the same figure twice erases it.
void Imagebox(Drawable d, int x0, int y0, int x1, int y1);
void Imagecircle(Drawable d, int x, int y, int unused1, int unused2, int r);
void Imagecircle2(Drawable d, int x0, int y0, int x1, int y1);
void Imageline(Drawable d, int x0, int y0, int x1, int y1);

// Text; y is the top edge (baseline = y + the font's maximum ascent).
int text_width16(XFontStruct* font, const char* sjis);
void text_write(Drawable d, GC g, int x, int y, const char* text, XFontStruct* font);
void text_write_color(Drawable d, GC g, int x, int y, const char* text, XFontStruct* font,
                      unsigned long fg, unsigned long bg);
void text_write_color2(Drawable d, GC g, int x, int y, const char* text, XFontStruct* font,
                       unsigned long fg, unsigned long bg);
void text_write_color3(Drawable d, GC g, int x, int y, const char* text, XFontStruct* font,
                       unsigned long fg);
void text_write16(Drawable d, GC g, int x, int y, const char* sjis, XFontStruct* font);
void text_write16_color(Drawable d, GC g, int x, int y, const char* sjis, XFontStruct* font,
                        unsigned long fg, unsigned long bg);

void Bell_on(int percent);
