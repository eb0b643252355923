// The print core's page target in memory, in place of print_x.cpp and the X layer's shared
// primitives: pixmaps are byte arrays, fonts are the fixed metrics of "6x10" and "8x16", and
// what the X server would answer with a protocol error (and the program's end) aborts, so that
// the fuzzer reports it.
#include "fuzz/page_memory.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "editor/shell/xlayer/draw.hpp"
#include "fuzz/harness.hpp"
#include "printers/core/print_core.hpp"

namespace {

struct Surface {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    void put(int x, int y, unsigned long pixel) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(pixel);
    }
};

std::map<Drawable, Surface> surfaces;
Drawable next_id = 1;
bool opened = false;

[[noreturn]] void protocol_error(const char* what) { fuzz::fail("page target: the X server would refuse %s", what); }

// The sheets draw many small rectangles into one band in a row: the last one found is kept.
Drawable last_id = 0;
Surface* last_surface = nullptr;

Surface& surface(Drawable d) {
    if (d == last_id && last_surface) return *last_surface;
    auto it = surfaces.find(d);
    if (it == surfaces.end()) protocol_error("a drawable that does not exist (BadDrawable)");
    last_id = d;
    last_surface = &it->second;
    return it->second;
}

// Pixmap sides are 16-bit in the protocol and never 0.
Pixmap create(int width, int height) {
    if (width < 1 || height < 1 || width > 32767 || height > 32767) protocol_error("a pixmap of that size (BadValue)");
    Surface s;
    s.width = width;
    s.height = height;
    s.pixels.assign(static_cast<size_t>(width) * height, 0);
    surfaces[next_id] = std::move(s);
    return next_id++;
}

void fill(Surface& s, int x, int y, int width, int height, unsigned long pixel) {
    if (width < 0 || height < 0) protocol_error("a rectangle of negative size");
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = static_cast<int>(std::min<long>(long{x} + width, s.width));
    const int y1 = static_cast<int>(std::min<long>(long{y} + height, s.height));
    for (int r = y0; r < y1; ++r)
        std::memset(&s.pixels[static_cast<size_t>(r) * s.width + x0], static_cast<uint8_t>(pixel), std::max(0, x1 - x0));
}

XFontStruct font_of(int width, int ascent, int descent) {
    XFontStruct f{};
    f.min_bounds.width = f.max_bounds.width = static_cast<short>(width);
    f.max_bounds.ascent = f.ascent = static_cast<short>(ascent);
    f.max_bounds.descent = f.descent = static_cast<short>(descent);
    f.min_char_or_byte2 = 0;
    f.max_char_or_byte2 = 255;
    return f;
}
XFontStruct small_font = font_of(6, 8, 2);   // "6x10"
XFontStruct large_font = font_of(8, 12, 4);  // "8x16"
// GCs are handles the sheets pass back, never looked into.
char gc_handles[2];

}  // namespace

namespace fuzz {

void page_memory_reset() {
    last_surface = nullptr;
    surfaces.clear();
    next_id = 1;
    opened = false;
}

bool page_memory_opened() { return opened; }

size_t page_memory_pixmaps() { return surfaces.size(); }

}  // namespace fuzz

// The X layer's globals, which the X layer itself defines in the programs: no connection here.
Display* display = nullptr;
Visual* visual = nullptr;
int depth = 0;

// ---- the page target ----------------------------------------------------------------------

void print_X_initial() {
    opened = true;
    depth = 8;
    prfont0 = &small_font;
    prfont1 = &large_font;
    prgc0 = reinterpret_cast<GC>(&gc_handles[0]);
    prgc1 = reinterpret_cast<GC>(&gc_handles[1]);
}

void print_X_close() {
    prfont0 = prfont1 = nullptr;
    prgc0 = prgc1 = nullptr;
}

Pixmap Open_pixmap(int width, int height, GC gc) {
    Pixmap p = create(width, height);
    Fillboxp(p, gc, 0, 0, width, height, back);
    return p;
}

void DrawLinep(Drawable d, GC, int x1, int y1, int x2, int y2, unsigned long pixel) {
    Surface& s = surface(d);
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (int x = x1, y = y1;;) {
        s.put(x, y, pixel);
        if (x == x2 && y == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x += sx;
        if (e2 <= dx) err += dx, y += sy;
    }
}

// The text's box in the background, each character a bar of the foreground inside its cell.
void text_write_pixmap_color(Drawable d, GC, int x, int y, const char* text, XFontStruct* font,
                             unsigned long foreground, unsigned long background) {
    Surface& s = surface(d);
    const int baseline = y + font_height(font);
    const int width = text_width(font, text), cell = font->max_bounds.width;
    fill(s, x, baseline - font->ascent, width, font->ascent + font->descent, background);
    for (size_t i = 0; text[i]; ++i)
        if (text[i] != ' ')
            fill(s, x + static_cast<int>(i) * cell + 1, baseline - font->ascent + 1, std::max(1, cell - 2),
                 std::max(1, font->ascent - 1), foreground);
}

Pixmap Pixmapfrombitmap(const unsigned char* bits, int width, int height, unsigned long foreground,
                        unsigned long background) {
    Pixmap p = create(width, height);
    Surface& s = surface(p);
    const int row = (width + 7) / 8;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.put(x, y, (bits[y * row + x / 8] >> (x % 8)) & 1 ? foreground : background);
    return p;
}

// The part of a w x h block at (dx, dy) that lies on a surface of the size, and where it starts in
// the block; empty when nothing does.
struct Clip {
    int x = 0, y = 0, cx = 0, cy = 0, width = 0, height = 0;
};
Clip clip(int dx, int dy, int w, int h, int surface_width, int surface_height) {
    Clip c;
    c.cx = std::max(0, -dx);
    c.cy = std::max(0, -dy);
    c.x = dx + c.cx;
    c.y = dy + c.cy;
    c.width = static_cast<int>(std::min<long>(long{dx} + w, surface_width) - c.x);
    c.height = static_cast<int>(std::min<long>(long{dy} + h, surface_height) - c.y);
    if (c.width <= 0 || c.height <= 0) c.width = c.height = 0;
    return c;
}

void Copy_pix_pix(Drawable src, Drawable dst, GC, int sx, int sy, int width, int height, int dx, int dy) {
    if (width < 0 || height < 0) protocol_error("a copy of negative size");
    const Surface& from = surface(src);
    Surface& to = surface(dst);
    // What lies on the source, then what of that lands on the destination.
    const Clip a = clip(sx, sy, width, height, from.width, from.height);
    const Clip b = clip(dx + a.cx, dy + a.cy, a.width, a.height, to.width, to.height);
    std::vector<uint8_t> rows(static_cast<size_t>(b.width) * b.height);  // source and destination may be one
    for (int r = 0; r < b.height; ++r)
        std::memcpy(&rows[static_cast<size_t>(r) * b.width],
                    &from.pixels[static_cast<size_t>(a.y + b.cy + r) * from.width + a.x + b.cx], b.width);
    for (int r = 0; r < b.height; ++r)
        std::memcpy(&to.pixels[static_cast<size_t>(b.y + r) * to.width + b.x], &rows[static_cast<size_t>(r) * b.width],
                    b.width);
}

// ---- the X layer's shared primitives --------------------------------------------------------

void Fillboxp(Drawable d, GC, int x, int y, int width, int height, unsigned long pixel) {
    fill(surface(d), x, y, width, height, pixel);
}

// XDrawRectangle's outline: the rectangle's edges, its far ones at x + width and y + height.
void boxp(Drawable d, GC g, int x, int y, int width, int height, unsigned long pixel) {
    if (width < 0 || height < 0) protocol_error("a rectangle of negative size");
    DrawLinep(d, g, x, y, x + width, y, pixel);
    DrawLinep(d, g, x + width, y, x + width, y + height, pixel);
    DrawLinep(d, g, x + width, y + height, x, y + height, pixel);
    DrawLinep(d, g, x, y + height, x, y, pixel);
}

int text_width(XFontStruct* font, const char* text) {
    return static_cast<int>(std::strlen(text)) * font->max_bounds.width;
}

XImage* Imagecreate(int width, int height) {
    if (width < 1 || height < 1) return nullptr;
    XImage* image = static_cast<XImage*>(std::calloc(1, sizeof(XImage)));
    image->width = width;
    image->height = height;
    image->format = ZPixmap;
    image->depth = 8;
    image->bits_per_pixel = 8;
    image->bitmap_pad = 8;
    image->bytes_per_line = width;
    return image;
}

void Imagedestroy(XImage* image) {
    if (!image) return;
    std::free(image->data);
    std::free(image);
}

// The source rectangle is cut to the image, as Xlib cuts it.
void Imageputp(Drawable d, GC, XImage* image, int sx, int sy, int dx, int dy, int width, int height) {
    Surface& s = surface(d);
    if (width < 0 || height < 0 || sx < 0 || sy < 0) protocol_error("an image put of negative size or origin");
    const int w = std::min(width, image->width - sx), h = std::min(height, image->height - sy);
    if (w <= 0 || h <= 0) return;
    if (!image->data) protocol_error("an image without data");
    const Clip c = clip(dx, dy, w, h, s.width, s.height);
    for (int r = 0; r < c.height; ++r)
        std::memcpy(&s.pixels[static_cast<size_t>(c.y + r) * s.width + c.x],
                    image->data + static_cast<size_t>(sy + c.cy + r) * image->bytes_per_line + sx + c.cx, c.width);
}

XImage* Imagegetp(Drawable d, int x, int y, int width, int height, unsigned long, int) {
    const Surface& s = surface(d);
    if (x < 0 || y < 0 || width < 1 || height < 1 || x + width > s.width || y + height > s.height)
        protocol_error("an image read outside the drawable (BadMatch)");
    XImage* image = Imagecreate(width, height);
    image->data = static_cast<char*>(std::malloc(static_cast<size_t>(width) * height));
    for (int r = 0; r < height; ++r)
        std::memcpy(image->data + static_cast<size_t>(r) * width, &s.pixels[static_cast<size_t>(y + r) * s.width + x], width);
    return image;
}

void Free_pixmap(Pixmap p) {
    if (!p) return;
    last_surface = nullptr;
    if (!surfaces.erase(p)) protocol_error("freeing a pixmap that does not exist (BadPixmap)");
}

int Sizeofpixmap(Drawable d, Window* root, int* x, int* y, unsigned* width, unsigned* height, unsigned* border,
                 unsigned* depth_out) {
    const Surface& s = surface(d);
    *root = 0;
    *x = *y = 0;
    *width = static_cast<unsigned>(s.width);
    *height = static_cast<unsigned>(s.height);
    *border = 0;
    *depth_out = 8;
    return 1;
}
