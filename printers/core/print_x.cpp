// The print core's page target on the X server: the display and fonts, and the drawing calls of
// the sheets that go to the server. The rest of the core draws only through these and the X
// layer's shared primitives, so that a build without a display can put a target of its own in
// this file's place (the fuzz harness renders pages into memory so).
#include <cstring>

#include "printers/core/print_core.hpp"

void print_X_initial() {
    display = XOpenDisplay(nullptr);
    if (!display) job_fail("%s OPEN ERROR (DISPLAY) !!!\n");
    int screen = DefaultScreen(display);
    depth = DefaultDepth(display, screen);
    visual = DefaultVisual(display, screen);
    // The page rows are one byte a pixel: only an 8-bit display renders them.
    if (depth != 8) job_fail("%s DISPLAY ERROR (DEPTH) !!!\n");
    Window root = RootWindow(display, screen);
    prfont0 = XLoadQueryFont(display, "6x10");
    if (!prfont0) job_fail("%s OPEN ERROR (FONT 6x10) !!!\n");
    prgc0 = XCreateGC(display, root, 0, nullptr);
    XSetFont(display, prgc0, prfont0->fid);
    prfont1 = XLoadQueryFont(display, "8x16");
    if (!prfont1) job_fail("%s OPEN ERROR (FONT 8x16) !!!\n");
    prgc1 = XCreateGC(display, root, 0, nullptr);
    XSetFont(display, prgc1, prfont1->fid);
    // Copies between pixmaps expose nothing; without this every copy queues a NoExpose event.
    XSetGraphicsExposures(display, prgc0, False);
    XSetGraphicsExposures(display, prgc1, False);
}

void print_X_close() {
    if (!display) return;
    XFreeFont(display, prfont0);
    XFreeFont(display, prfont1);
    XFreeGC(display, prgc0);
    XFreeGC(display, prgc1);
    prfont0 = prfont1 = nullptr;
    prgc0 = prgc1 = nullptr;
    XCloseDisplay(display);
    display = nullptr;
}

Pixmap Open_pixmap(int width, int height, GC gc) {
    Pixmap p = XCreatePixmap(display, RootWindow(display, DefaultScreen(display)),
                             static_cast<unsigned>(width), static_cast<unsigned>(height),
                             static_cast<unsigned>(depth));
    Fillboxp(p, gc, 0, 0, width, height, back);
    return p;
}

void DrawLinep(Drawable d, GC gc, int x1, int y1, int x2, int y2, unsigned long pixel) {
    XSetForeground(display, gc, pixel);
    XSetBackground(display, gc, back);
    XDrawLine(display, d, gc, x1, y1, x2, y2);
}

void text_write_pixmap_color(Drawable d, GC gc, int x, int y, const char* text,
                             XFontStruct* font, unsigned long foreground,
                             unsigned long background) {
    XSetForeground(display, gc, foreground);
    XSetBackground(display, gc, background);
    XSetFont(display, gc, font->fid);
    XDrawImageString(display, d, gc, x, y + font_height(font), text,
                     static_cast<int>(std::strlen(text)));
}

Pixmap Pixmapfrombitmap(const unsigned char* bits, int width, int height,
                        unsigned long foreground, unsigned long background) {
    return XCreatePixmapFromBitmapData(
        display, RootWindow(display, DefaultScreen(display)),
        const_cast<char*>(reinterpret_cast<const char*>(bits)), static_cast<unsigned>(width),
        static_cast<unsigned>(height), foreground, background, static_cast<unsigned>(depth));
}

void Copy_pix_pix(Drawable src, Drawable dst, GC gc, int sx, int sy, int width, int height,
                  int dx, int dy) {
    XCopyArea(display, src, dst, gc, sx, sy, static_cast<unsigned>(width),
              static_cast<unsigned>(height), dx, dy);
}
