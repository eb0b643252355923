// Dot writing of the drawing tools: geometry, dots, zoomed dots, brush stamps and lines.
#include "editor/cge/brush.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "editor/cge/bank_image.hpp"
#include "editor/cge/cge_state.hpp"
#include "editor/cge/dot_zoom.hpp"

// Turns pointer positions into bank dots and writes each dot twice, as a byte in the bank image
// and as an enlarged cell in the canvas image. A stroke begins with brush_stroke on a
// CanvasGeometry; brush_line then calls brush_stamp for each dot of the line, which goes through
// brush_put or brush_put_atr to dot_put_mask and dot_put. Bit mode, brush, attribute switch and
// dot mask are globals read during the stroke, so a change takes effect from the next stamp or
// dot. Rectangles gathered in the stroke can reach past the canvas until brush_repaint_rect clips
// them.
CanvasGeometry canvas_geometry(int zoom, int colsw, int view_x, int view_y)
{
    CanvasGeometry g;
    g.d = canvas_dot_size(zoom);
    g.W = colsw == 1 ? 512 : 1024;
    g.xmin = 8 * view_x;
    g.ymin = 8 * view_y;
    g.xmax = g.xmin + (g.W - 1) / g.d;
    g.ymax = g.ymin + (kCanvasHeight - 1) / g.d;
    return g;
}

CanvasGeometry current_canvas_geometry()
{
    const BankRecord& r = cgbank[char_bank & 3];
    return canvas_geometry(char_zoom, col_sw, r.view_x, r.view_y);
}

DotPosition pointer_to_dot(const CanvasGeometry& g, int px, int py)
{
    // Clamping first keeps a drag outside the window on the edge dot: with W = 1024 and d = 8, px
    // = 1030 becomes 1023, which gives column 127 of the view and cx = 1016.
    px = std::clamp(px, 0, g.W - 1);
    py = std::clamp(py, 0, kCanvasHeight - 1);
    DotPosition p;
    p.x = px / g.d + g.xmin;
    p.y = py / g.d + g.ymin;
    p.cx = g.d * (px / g.d);
    p.cy = g.d * (py / g.d);
    return p;
}

// The three tables and brush_mode share one index. Counts 9, 25 and 49 are full squares of side 3,
// 5 and 7; 5, 21 and 37 are the same squares without their corner dots.
const int brush_count[7] = {1, 5, 9, 21, 25, 37, 49};
const int brush_size[7] = {1, 3, 3, 5, 5, 7, 7};
const int brush_half[7] = {0, 1, 1, 2, 2, 3, 3};
// The order matters: each brush is a prefix of the next, so a dot moved across a count boundary
// changes the shape of a smaller brush.
const int brush_offsets[49][2] = {
    {0, 0},
    {-1, 0}, {0, -1}, {1, 0}, {0, 1},
    {-1, -1}, {1, -1}, {1, 1}, {-1, 1},
    {-2, 0}, {0, -2}, {2, 0}, {0, 2}, {-2, 1}, {-2, -1}, {1, 2}, {-1, 2}, {-1, -2}, {1, -2},
    {2, -1}, {2, 1},
    {2, -2}, {-2, -2}, {2, 2}, {-2, 2},
    {-3, 1}, {-3, 0}, {-3, -1}, {-1, -3}, {0, -3}, {1, -3}, {3, -1}, {3, 0}, {3, 1}, {1, 3},
    {0, 3}, {-1, 3},
    {3, -2}, {3, 2}, {2, 3}, {-2, 3}, {-3, -2}, {-2, -3}, {-3, 2}, {2, -3}, {-3, -3}, {3, -3},
    {3, 3}, {-3, 3},
};

// dest is the cell's top-left byte, while row and col are the dot's place in its character (0-7)
// and matter only at d = 4.
void zoom_dot_put(uint8_t* dest, int value, int d, int row, int col)
{
    int w = d - 1, h = d - 1;
    if (d == 4) {
        w = col == 7 ? 3 : 4;
        h = row == 7 ? 3 : 4;
    }
    for (int r = 0; r < h; ++r)
        std::fill_n(dest + r * kCanvasWidth, w, static_cast<uint8_t>(value));
}

namespace {

int current_bitmode() { return cgbank[char_bank & 3].bitmode; }

}  // namespace

CanvasRect dot_put(uint8_t* image, uint8_t* work, int x, int y, int cx, int cy, int pen, int d)
{
    CanvasRect r{cx, cy, d, d};
    // These tests guard the bank image only. cx and cy are used unchecked, so the caller must pass
    // a cell inside the canvas image; the brushes ensure this with visible().
    if (x >= kBankImageSide || x < 0) {
        std::fputs("DATA WIDTH OVER!!\n", stdout);
        return r;
    }
    if (y >= kBankImageSide || y < 0) {
        std::fputs("DATA HEIGHT OVER!!\n", stdout);
        return r;
    }
    int bm = current_bitmode();
    int pm = palette_mask(bm), cm = colour_mask(bm);
    uint8_t& p = image[x + kBankImageSide * y];
    // The bank keeps the dot's own palette bits, while the canvas below may show another palette,
    // so the two bytes can differ.
    p = static_cast<uint8_t>((p & pm) | (pen & cm));
    // Shown as the canvas renderer shows it: in the palette of the character's top-left dot.
    int top = image[(x & ~7) + kBankImageSide * (y & ~7)];
    zoom_dot_put(work + cy * kCanvasWidth + cx, (p & cm) | (top & pm), d, y & 7, x & 7);
    return r;
}

CanvasRect dot_put_mask(uint8_t* image, uint8_t* work, int x, int y, int cx, int cy, int pen,
                        int d)
{
    // The mask is indexed by the dot's place in its character, not in the brush, so tones join up
    // between stamps: dot (10, 3) tests entry 3 * 8 + 2 = 26. A blocked dot still returns its
    // rectangle.
    if (DotMask[(y & 7) * 8 + (x & 7)] == 0) return CanvasRect{cx, cy, d, d};
    return dot_put(image, work, x, y, cx, cy, pen, d);
}

CanvasRect cell_atr_put(uint8_t* image, uint8_t* work, int x, int y, int cx, int cy, int pen,
                        int d)
{
    // Rounding canvas dots down to 8 finds the character's corner only because the view origin is
    // a multiple of 8 dots. With d = 8, cx = 88 is dot 11, rounded to 8, so ox = 64.
    int ox = ((cx / d) & ~7) * d, oy = ((cy / d) & ~7) * d;
    CanvasRect r{ox, oy, 8 * d, 8 * d};
    int bm = current_bitmode();
    if (bm == 2 || x < 0 || y < 0 || x >= kBankImageSide || y >= kBankImageSide) return r;
    int pm = palette_mask(bm), cm = colour_mask(bm);
    int x0 = x & ~7, y0 = y & ~7;
    for (int r8 = 0; r8 < 8; ++r8)
        for (int c8 = 0; c8 < 8; ++c8) {
            uint8_t& p = image[(x0 + c8) + kBankImageSide * (y0 + r8)];
            if ((p & pm) != (pen & pm)) p = static_cast<uint8_t>((p & cm) | (pen & pm));
            // Every dot is shown again: the character's palette (its top-left dot's) changed.
            zoom_dot_put(work + (oy + d * r8) * kCanvasWidth + ox + d * c8,
                         (p & cm) | (pen & pm), d, r8, c8);
        }
    return r;
}

BrushStroke brush_stroke(uint8_t* image, uint8_t* work, const CanvasGeometry& g, int x, int y,
                         int pen)
{
    BrushStroke s{};
    s.image = image;
    s.work = work;
    s.x = x;
    s.y = y;
    s.cx = g.d * (x - g.xmin);
    s.cy = g.d * (y - g.ymin);
    s.xmin = g.xmin;
    s.ymin = g.ymin;
    s.xmax = g.xmax;
    s.ymax = g.ymax;
    s.pen = pen;
    s.d = g.d;
    // The rectangle starts empty at the first dot's pixel, so the unions in brush_stamp grow from
    // there.
    s.x0 = s.x1 = s.cx;
    s.y0 = s.y1 = s.cy;
    return s;
}

namespace {

// Keeps an out-of-range DotWidthMode from indexing past the seven brush tables.
int brush_mode() { return std::clamp(DotWidthMode, 0, 6); }

// The limits are inclusive and come from the canvas size, so a dot that passes has its whole cell
// inside the canvas image.
bool visible(const BrushStroke& s, int x, int y)
{
    return x >= s.xmin && x <= s.xmax && y >= s.ymin && y <= s.ymax;
}

// x1 and y1 are exclusive: one past the last pixel.
void set_rect(BrushStroke& s, int x0, int y0, int w, int h)
{
    s.x0 = x0;
    s.y0 = y0;
    s.width = w;
    s.height = h;
    s.x1 = x0 + w;
    s.y1 = y0 + h;
}

}  // namespace

void brush_put(BrushStroke& s)
{
    int n = brush_mode();
    for (int i = 0; i < brush_count[n]; ++i) {
        int dx = brush_offsets[i][0], dy = brush_offsets[i][1];
        if (!visible(s, s.x + dx, s.y + dy)) continue;
        dot_put_mask(s.image, s.work, s.x + dx, s.y + dy, s.cx + s.d * dx, s.cy + s.d * dy, s.pen,
                     s.d);
    }
    // The full square is reported even when edge dots were skipped, so it may start below zero:
    // brush 2 at cx = 0 with d = 8 gives x0 = -8 and width 24.
    set_rect(s, s.cx - s.d * brush_half[n], s.cy - s.d * brush_half[n], s.d * brush_size[n],
             s.d * brush_size[n]);
}

void brush_put_atr(BrushStroke& s)
{
    int n = brush_mode();
    int minx = s.x, maxx = s.x, miny = s.y, maxy = s.y;
    for (int i = 0; i < brush_count[n]; ++i) {
        int dx = brush_offsets[i][0], dy = brush_offsets[i][1];
        int x = s.x + dx, y = s.y + dy;
        if (!visible(s, x, y)) continue;
        int cx = s.cx + s.d * dx, cy = s.cy + s.d * dy;
        dot_put_mask(s.image, s.work, x, y, cx, cy, s.pen, s.d);
        // This runs even where the mask blocked the dot, so a masked stamp still recolours every
        // character its visible dots touch.
        cell_atr_put(s.image, s.work, x, y, cx, cy, s.pen, s.d);
        minx = std::min(minx, x);
        maxx = std::max(maxx, x);
        miny = std::min(miny, y);
        maxy = std::max(maxy, y);
    }
    // Dots 6 to 9 touch two characters, so the width is 8 * 1 - 8 * 0 + 8 = 16 dots.
    set_rect(s, ((minx - s.xmin) & ~7) * s.d, ((miny - s.ymin) & ~7) * s.d,
             s.d * (8 * (maxx / 8) - 8 * (minx / 8) + 8),
             s.d * (8 * (maxy / 8) - 8 * (miny / 8) + 8));
}

void brush_stamp(BrushStroke& s)
{
    // Saved first because both brush functions overwrite the rectangle with that of their own
    // stamp.
    int x0 = s.x0, y0 = s.y0, x1 = s.x1, y1 = s.y1;
    if (atr_sw == 1)
        brush_put_atr(s);
    else
        brush_put(s);
    s.x0 = std::min(x0, s.x0);
    s.y0 = std::min(y0, s.y0);
    s.x1 = std::max(x1, s.x1);
    s.y1 = std::max(y1, s.y1);
    s.width = s.x1 - s.x0;
    s.height = s.y1 - s.y0;
}

void brush_line(BrushStroke& s)
{
    // On entry cx and cy hold the target as bank dots, not pixels; they are read here before being
    // reused as the canvas position.
    const int sx0 = s.x, sy0 = s.y, tx = s.cx, ty = s.cy;
    int dx = tx - sx0, dy = ty - sy0;
    int stepx = dx < 0 ? -1 : 1, stepy = dy < 0 ? -1 : 1;
    int ax = std::abs(dx), ay = std::abs(dy);
    s.cx = s.d * (sx0 - s.xmin);
    s.cy = s.d * (sy0 - s.ymin);
    // Drops any earlier rectangle, so the result covers this line alone.
    s.x0 = s.x1 = s.cx;
    s.y0 = s.y1 = s.cy;
    auto stamp_here = [&]() {
        s.cx = s.d * (s.x - s.xmin);
        s.cy = s.d * (s.y - s.ymin);
        brush_stamp(s);
    };
    if (ay < ax) {
        // Integer error stepping along the longer axis. From (0, 0) to (4, 1), e runs -4, -2, then
        // 0, which steps y, and the stamps fall on (0, 0), (1, 0), (2, 1), (3, 1) and (4, 1).
        int e = -ax;
        for (int i = 0; i <= ax; ++i) {
            stamp_here();
            s.x += stepx;
            e += 2 * ay;
            if (e >= 0) {
                s.y += stepy;
                e -= 2 * ax;
            }
        }
    } else {
        // Equal lengths come here too, so a line whose ends coincide still gets one stamp.
        int e = -ay;
        for (int i = 0; i <= ay; ++i) {
            stamp_here();
            s.y += stepy;
            e += 2 * ax;
            if (e >= 0) {
                s.x += stepx;
                e -= 2 * ay;
            }
        }
    }
    s.x = sx0;
    s.y = sy0;
    s.cx = tx;
    s.cy = ty;
    s.width = std::abs(s.x1 - s.x0);
    s.height = std::abs(s.y1 - s.y0);
}

CanvasRect brush_repaint_rect(const BrushStroke& s, int W)
{
    int x0 = std::max(0, std::min(s.x0, s.x1)), x1 = std::min(W, std::max(s.x0, s.x1));
    int y0 = std::max(0, std::min(s.y0, s.y1)), y1 = std::min(kCanvasHeight, std::max(s.y0, s.y1));
    // A stroke wholly off the canvas gives an all-zero rectangle instead of a negative size.
    if (x1 <= x0 || y1 <= y0) return CanvasRect{0, 0, 0, 0};
    return CanvasRect{x0, y0, x1 - x0, y1 - y0};
}

const uint8_t kDotMaskRows[13][8] = {
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0x77, 0xEE, 0xDD, 0xBB, 0x77, 0xEE, 0xDD, 0xBB},
    {0x33, 0x66, 0xCC, 0x99, 0x33, 0x66, 0xCC, 0x99},
    {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88},
    {0xEE, 0xFF, 0xBB, 0xFF, 0xEE, 0xFF, 0xBB, 0xFF},
    {0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77},
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
    {0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22},
    {0x11, 0x00, 0x44, 0x00, 0x11, 0x00, 0x44, 0x00},
    {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA},
    {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00},
    {0x10, 0x80, 0x04, 0x20, 0x00, 0x02, 0x48, 0x00},
    {0xEF, 0x7F, 0xFB, 0xDF, 0xFF, 0xFD, 0xB7, 0xFF},
};

// Unpacks each row byte into eight 0 or 1 entries in the 8 * row + column order that dot_put_mask
// reads. Column 0 takes bit 7, so a row byte of 0x80 would set only the first entry.
void DotMakeMainInitial()
{
    for (int m = 0; m < 13; ++m)
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                DotMaskData[m][8 * r + c] = (kDotMaskRows[m][r] >> (7 - c)) & 1;
}
