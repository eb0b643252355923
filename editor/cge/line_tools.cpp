// The line, circle and ellipse tools' geometry.
#include "editor/cge/line_tools.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Works out which dots the round tools stamp and which rectangle an undo must cover. The centre is
// the corner between dots, not a dot, so left and upper distances count one less: with cx = 10,
// both t = 12 and t = 7 give 2. Circles and ellipses walk one eighth of a circle and mirror each
// step eight ways through stamp_at, which hands visible positions to brush_stamp.
int circle_radius(int cx, int cy, int t, int u)
{
    const int dx = t >= cx ? t - cx : cx - t - 1;
    const int dy = u >= cy ? u - cy : cy - u - 1;
    return static_cast<int>(std::floor(std::sqrt(double(dx * dx + dy * dy)) + 0.5));
}

namespace {

void stamp_at(BrushStroke& s, int x, int y)
{
    if (x < s.xmin || x > s.xmax || y < s.ymin || y > s.ymax) return;
    s.x = x;
    s.y = y;
    // The canvas position follows from the dot: with xmin 10 and d 8, dot 12 lies at 16.
    s.cx = s.d * (x - s.xmin);
    s.cy = s.d * (y - s.ymin);
    brush_stamp(s);
}

}  // namespace

void circle_stamps(BrushStroke& s, int cx, int cy, int r)
{
    // Integer circle walk in which the sign of e decides whether y drops. For r = 3 it visits
    // (0,3), (1,3) and (2,2), then stops as y falls below x.
    int x = 0, y = r, e = 3 - 2 * r;
    while (y >= x) {
        stamp_at(s, cx + x, cy + y);
        // The extra 1 mirrors about the corner: offset 0 pairs cy with cy - 1, so radius 0 still
        // stamps a block of two by two dots.
        stamp_at(s, cx + x, cy - 1 - y);
        stamp_at(s, cx - 1 - x, cy + y);
        stamp_at(s, cx - 1 - x, cy - 1 - y);
        stamp_at(s, cx + y, cy + x);
        stamp_at(s, cx + y, cy - 1 - x);
        stamp_at(s, cx - 1 - y, cy + x);
        stamp_at(s, cx - 1 - y, cy - 1 - x);
        if (e < 0) {
            e += 4 * x + 6;
        } else {
            e += 4 * (x - y) + 10;
            --y;
        }
        ++x;
    }
}

void ellipse_stamps(BrushStroke& s, int cx, int cy, int a, int b)
{
    // Also keeps the division below from being 0 / 0.
    if (a == 0 && b == 0) return;
    // Walks a circle of the larger half-axis and shrinks the other direction. With a = 8 and b =
    // 4, q is 0.5 and the circle point (0,8) becomes (0,4).
    const int R = std::max(a, b);
    double p = 1, q = 1;
    if (a < b)
        p = double(a) / b;
    else
        q = double(b) / a;
    int x = 0, y = R, e = 3 - 2 * R;
    while (y >= x) {
        const int X = int(x * p), Y = int(y * q), X2 = int(y * p), Y2 = int(x * q);
        stamp_at(s, cx + X, cy + Y);
        stamp_at(s, cx + X2, cy + Y2);
        stamp_at(s, cx + X, cy - Y - 1);
        stamp_at(s, cx + X2, cy - Y2 - 1);
        stamp_at(s, cx - X2 - 1, cy - Y2 - 1);
        stamp_at(s, cx - X - 1, cy - Y - 1);
        stamp_at(s, cx - X - 1, cy + Y);
        stamp_at(s, cx - X2 - 1, cy + Y2);
        if (e < 0) {
            e += 4 * x + 6;
        } else {
            e += 4 * (x - y) + 10;
            --y;
        }
        ++x;
    }
}

DotRect line_undo_rect(const CanvasGeometry& g, int x0, int y0, int x1, int y1, int h)
{
    return DotRect{std::max(std::min(x0, x1) - h, g.xmin), std::max(std::min(y0, y1) - h, g.ymin),
                   std::min(std::max(x0, x1) + h, g.xmax), std::min(std::max(y0, y1) + h, g.ymax)};
}

DotRect circle_undo_rect(const CanvasGeometry& g, int cx, int cy, int ra, int rb, int h,
                         bool cells)
{
    DotRect r{cx - ra - h - 1, cy - rb - h - 1, cx + ra + h + 1, cy + rb + h + 1};
    if (cells) {
        // Rounded down, and up to the next multiple of 8 above (by 8 when already one).
        r.left &= ~7;
        r.top &= ~7;
        r.right = ((cx + ra + h) / 8 + 1) * 8;
        r.bottom = ((cy + rb + h) / 8 + 1) * 8;
    }
    r.left = std::max(r.left, g.xmin);
    r.top = std::max(r.top, g.ymin);
    // Right and bottom are exclusive here, unlike in line_undo_rect, so the limit is one past the
    // last visible dot.
    r.right = std::min(r.right, g.xmax + 1);
    r.bottom = std::min(r.bottom, g.ymax + 1);
    return r;
}
