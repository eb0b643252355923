// The editor's drawing vocabulary beyond the shared primitives: boxes and lines on windows,
// copies, the XOR rubber bands, 8-bit and Shift-JIS text, the bell.
#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>

#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

// Wraps single Xlib requests on the global `display`. The calls that take a pixel store it in the
// caller's GC first, and it stays there afterwards, so the variants without a pixel draw in
// whatever colour the GC last received. Several window versions simply forward to the shared
// pixmap versions. The rubber bands work through the common `xorgc` instead of a caller's GC, and
// the 16-bit text calls convert their text through JisText before measuring or drawing it.
void Fillboxw(Drawable d, GC g, int x, int y, int width, int height, unsigned long pixel) {
    Fillboxp(d, g, x, y, width, height, pixel);
}

void Fillboxsw(Drawable d, GC g, XRectangle* rects, int count, unsigned long pixel) {
    XSetForeground(display, g, pixel);
    XFillRectangles(display, d, g, rects, count);
}

void boxw(Drawable d, GC g, int x, int y, int width, int height, unsigned long pixel) {
    boxp(d, g, x, y, width, height, pixel);
}

// Keeps the GC's current foreground. As with every X outline, the right and bottom edges lie at x
// + width and y + height, one pixel beyond a fill of the same size.
void boxww(Drawable d, GC g, int x, int y, int width, int height) {
    XDrawRectangle(display, d, g, x, y, width, height);
}

void boxsw(Drawable d, GC g, XRectangle* rects, int count, unsigned long pixel) {
    XSetForeground(display, g, pixel);
    XDrawRectangles(display, d, g, rects, count);
}

void boxsp(Drawable d, GC g, XRectangle* rects, int count, unsigned long pixel) {
    boxsw(d, g, rects, count, pixel);
}

void Linewrite(Drawable d, GC g, int x0, int y0, int x1, int y1, unsigned long pixel) {
    XSetForeground(display, g, pixel);
    XDrawLine(display, d, g, x0, y0, x1, y1);
}

// Unlike boxsw, this also sets the GC's background to `back`, through Drawsegmentsp.
void Drawsegmentsw(Drawable d, GC g, XSegment* segments, int count, unsigned long pixel) {
    Drawsegmentsp(d, g, segments, count, pixel);
}

void Drawsegmentsww(Drawable d, GC g, XSegment* segments, int count) {
    XDrawSegments(display, d, g, segments, count);
}

void Fillpolygon(Drawable d, GC g, XPoint* points, int count, unsigned long pixel) {
    XSetForeground(display, g, pixel);
    // Complex lets the outline be concave or cross itself; CoordModeOrigin reads each point
    // relative to the drawable's origin, not to the previous point.
    XFillPolygon(display, d, g, points, count, Complex, CoordModeOrigin);
}

void Line_attrchange(GC g, int width, int style, int cap, int join) {
    XSetLineAttributes(display, g, width, style, cap, join);
}

// X requires the source and the button's window to have the same depth and root.
void Copyarea0(Drawable src, XButton* button, GC g, int sx, int sy, int width, int height, int dx,
               int dy) {
    XCopyArea(display, src, button->window, g, sx, sy, width, height, dx, dy);
}

void Copyarea2(Drawable src, Window* w, GC g, int sx, int sy, int width, int height, int dx,
               int dy) {
    XCopyArea(display, src, *w, g, sx, sy, width, height, dx, dy);
}

// Imageputp tries shared memory first and then waits for the server; other images go through
// XPutImage.
void Imageputw(Drawable d, GC g, XImage* image, int sx, int sy, int dx, int dy, int width,
               int height) {
    Imageputp(d, g, image, sx, sy, dx, dy, width, height);
}

void Imagebox(Drawable d, int x0, int y0, int x1, int y1) {
    XSetForeground(display, xorgc, fore);
    // X sizes are unsigned, so a drag up or left must be normalised: corners (40,40) and (5,8)
    // give origin (5,8) and size 35 x 32. Repeating the call with the same corners erases the box.
    int x = x0 < x1 ? x0 : x1;
    int y = y0 < y1 ? y0 : y1;
    XDrawRectangle(display, d, xorgc, x, y, std::abs(x1 - x0), std::abs(y1 - y0));
}

void Imagecircle(Drawable d, int x, int y, int, int, int r) {
    XSetForeground(display, xorgc, fore);
    // X takes the bounding box and angles in 64ths of a degree: centre (30,30) with r 12 gives a
    // 24 x 24 box at (18,18).
    XDrawArc(display, d, xorgc, x - r, y - r, 2 * r, 2 * r, 0, 360 * 64);
}

// The first point is the centre and the second sets the half-axes: (30,30) to (30,50) gives rx 0
// and ry 20, a vertical stroke.
void Imagecircle2(Drawable d, int x0, int y0, int x1, int y1) {
    XSetForeground(display, xorgc, fore);
    int rx = std::abs(x1 - x0);
    int ry = std::abs(y1 - y0);
    XDrawArc(display, d, xorgc, x0 - rx, y0 - ry, 2 * rx, 2 * ry, 0, 360 * 64);
}

void Imageline(Drawable d, int x0, int y0, int x1, int y1) {
    XSetForeground(display, xorgc, fore);
    XDrawLine(display, d, xorgc, x0, y0, x1, y1);
}

namespace {

// The JIS pairs of a Shift-JIS text, cut at the buffer's room.
struct JisText {
    XChar2b chars[kJisBufferChars];
    int count;
    // Bytes are taken strictly in pairs, so one single-byte character would shift all that follow;
    // an odd last byte is dropped.
    explicit JisText(const char* sjis_text) {
        count = sjis_to_jis_pairs(sjis_text, reinterpret_cast<unsigned char*>(chars),
                                  kJisBufferChars);
    }
};

}  // namespace

int text_width16(XFontStruct* font, const char* sjis_text) {
    JisText t(sjis_text);
    return XTextWidth16(font, t.chars, t.count);
}

void text_write_color(Drawable d, GC g, int x, int y, const char* text, XFontStruct* font,
                      unsigned long fg, unsigned long bg) {
    XSetForeground(display, g, fg);
    XSetBackground(display, g, bg);
    // `y` is the top edge, and adding the ascent gives the baseline X expects. `font` serves only
    // for that here, so the GC must already hold the same font.
    XDrawImageString(display, d, g, x, y + font->max_bounds.ascent, text,
                     static_cast<int>(strlen(text)));
}

void text_write(Drawable d, GC g, int x, int y, const char* text, XFontStruct* font) {
    text_write_color(d, g, x, y, text, font, fore, back);
}

void text_write_color2(Drawable d, GC g, int x, int y, const char* text, XFontStruct* font,
                       unsigned long fg, unsigned long bg) {
    XSetForeground(display, g, fg);
    XSetBackground(display, g, bg);
    // Paints the glyphs without the background box, so what lies beneath shows between the
    // strokes.
    XDrawString(display, d, g, x, y + font->max_bounds.ascent, text,
                static_cast<int>(strlen(text)));
}

// Sets the font in the GC itself, and that font stays set for later calls.
void text_write_color3(Drawable d, GC g, int x, int y, const char* text, XFontStruct* font,
                       unsigned long fg) {
    XSetFont(display, g, font->fid);
    XSetForeground(display, g, fg);
    XDrawString(display, d, g, x, y + font->max_bounds.ascent, text,
                static_cast<int>(strlen(text)));
}

void text_write16_color(Drawable d, GC g, int x, int y, const char* sjis_text, XFontStruct* font,
                        unsigned long fg, unsigned long bg) {
    JisText t(sjis_text);
    XSetForeground(display, g, fg);
    XSetBackground(display, g, bg);
    XDrawImageString16(display, d, g, x, y + font->max_bounds.ascent, t.chars, t.count);
}

void text_write16(Drawable d, GC g, int x, int y, const char* sjis_text, XFontStruct* font) {
    text_write16_color(d, g, x, y, sjis_text, font, fore, back);
}

void Bell_on(int percent) {
    // The percentage is relative to the keyboard's base volume, from -100 to 100. The flush sends
    // the request now instead of with later output.
    XBell(display, percent);
    XFlush(display);
}
