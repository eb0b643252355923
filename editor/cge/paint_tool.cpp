// The paint tool's scanline flood fill.
#include "editor/cge/paint_tool.hpp"

#include <cstring>
#include <vector>

#include "editor/cge/bank_image.hpp"
#include "editor/cge/cge_state.hpp"
#include "editor/cge/tool_dots.hpp"

// Decides whether a fill would alter the image, then carries it out over the visible part of the
// canvas. Both steps depend on the global atr_sw, which selects whether the pen's palette bits are
// applied, and on the fill type, which selects what counts as equal. paint_would_change has to be
// asked first: the fill relies on a painted dot no longer matching the target, and a pen that
// leaves dots matching could keep feeding the seed stack. The value fill writes the attributes of
// the touched characters in a second pass.
bool paint_would_change(const uint8_t* image, int x, int y, int pen, int type)
{
    const int bm = current_bank_bitmode();
    const int cm = colour_mask(bm);
    const int seed = image[y * kBankImageSide + x];
    if (type == kPaintNumber) return (pen & cm) != (seed & cm);
    if ((pen & 0xff) == seed) return false;
    return !(atr_sw == 0 && (pen & cm) == (seed & cm));
}

namespace {

struct Fill {
    uint8_t* image;
    uint8_t* work;
    const CanvasGeometry& g;
    int pen, type, cm, pm, target;
    // One flag per 8 x 8 character, so 32 flags a side cover 256 dots; only the value fill sets
    // them.
    bool cells[32][32];

    bool matches(int x, int y) const
    {
        const int b = image[y * kBankImageSide + x];
        return type == kPaintNumber ? (b & cm) == target : b == target;
    }
    void paint(int x, int y, bool run_start)
    {
        const int cx = g.d * (x - g.xmin), cy = g.d * (y - g.ymin);
        if (type == kPaintNumber) {
            dot_put(image, work, x, y, cx, cy, pen, g.d);
            // A character needs this once per run, at the run's first dot or on entering the next
            // character: a run from x = 5 to 18 calls it at 5, 8 and 16.
            if (atr_sw == 1 && (run_start || x % 8 == 0))
                cell_atr_put(image, work, x, y, cx, cy, pen, g.d);
            return;
        }
        uint8_t& b = image[y * kBankImageSide + x];
        if (atr_sw == 1)
            b = static_cast<uint8_t>(pen);
        else
            b = static_cast<uint8_t>((image[(y & ~7) * kBankImageSide + (x & ~7)] & pm) |
                                     (pen & cm));
        show_dot(image, work, g, x, y);
        cells[y / 8][x / 8] = true;
    }
};

}  // namespace

bool paint_fill(uint8_t* image, uint8_t* work, const CanvasGeometry& g, int x, int y, int pen,
                int type)
{
    const int bm = current_bank_bitmode();
    Fill f{image, work, g, pen & 0xff, type, colour_mask(bm), palette_mask(bm), 0, {}};
    f.target = type == kPaintNumber ? image[y * kBankImageSide + x] & f.cm
                                    : image[y * kBankImageSide + x];
    // The view never reaches past the image; the fill stays inside both.
    const int xmin = g.xmin, ymin = g.ymin;
    const int xmax = g.xmax < kBankImageSide ? g.xmax : kBankImageSide - 1;
    const int ymax = g.ymax < kBankImageSide ? g.ymax : kBankImageSide - 1;
    if (x < xmin || x > xmax || y < ymin || y > ymax) return false;

    // The seeds grow as needed: each pushed seed is a dot still matching, so the stack is
    // bounded by the visible area times two.
    std::vector<std::pair<int, int>> seeds;
    seeds.reserve(49152);
    seeds.push_back({x, y});
    bool painted = false;
    while (!seeds.empty()) {
        auto [sx, sy] = seeds.back();
        seeds.pop_back();
        // A run painted since this seed was pushed may have covered it already.
        if (!f.matches(sx, sy)) continue;
        int start = sx;
        while (start >= xmin && f.matches(start, sy)) --start;
        // The walk ends one dot too far left, past the view's edge or on a dot that differs, so
        // step back onto the run.
        ++start;
        if (start > xmax || !f.matches(start, sy)) continue;
        bool above_prev = false, below_prev = false;
        for (int rx = start; rx <= xmax && f.matches(rx, sy); ++rx) {
            f.paint(rx, sy, rx == start);
            painted = true;
            if (sy - 1 >= ymin) {
                const bool m = f.matches(rx, sy - 1);
                // Only the first dot of a matching stretch becomes a seed: with matches at 3, 4
                // and 6 above a run from 3 to 6, just 3 and 6 are pushed.
                if (m && (!above_prev || rx == start)) seeds.push_back({rx, sy - 1});
                above_prev = m;
            }
            if (sy + 1 <= ymax) {
                const bool m = f.matches(rx, sy + 1);
                if (m && (!below_prev || rx == start)) seeds.push_back({rx, sy + 1});
                below_prev = m;
            }
        }
    }
    // Waits until the loop is done because matches compares whole bytes here, and changing a
    // character's palette midway could alter which dots still belong to the region.
    if (type == kPaintValue && painted)
        for (int cy = 0; cy < 32; ++cy)
            for (int cx = 0; cx < 32; ++cx) {
                if (!f.cells[cy][cx]) continue;
                const int x0 = 8 * cx, y0 = 8 * cy;
                const int value = atr_sw == 1 ? f.pen : image[y0 * kBankImageSide + x0];
                // The character may lie partly outside the view: its canvas pixel is taken
                // from its origin, which the view's origin (a whole character) keeps aligned.
                if (x0 < g.xmin || y0 < g.ymin) continue;
                cell_atr_put(image, work, x0, y0, g.d * (x0 - g.xmin), g.d * (y0 - g.ymin),
                             value, g.d);
            }
    return painted;
}
