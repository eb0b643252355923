// Canvas view arithmetic for the zoom window, the position window and the scroll bars.
#include "editor/cge/canvas_view.hpp"

#include "editor/cge/cge_state.hpp"

namespace {

// Each limit is 32 characters less what the canvas shows at that zoom: at zoom 1 it shows 16
// across and 12 down, which leaves 16 and 20.
constexpr int kMaxX[3] = {0, 16, 24};
constexpr int kMaxY[3] = {8, 20, 26};

int zoom_index(int zoom) { return zoom < 0 ? 0 : zoom > 2 ? 2 : zoom; }
int limit(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

int view_max_x(int zoom) { return kMaxX[zoom_index(zoom)]; }
int view_max_y(int zoom) { return kMaxY[zoom_index(zoom)]; }
int canvas_char_pixels(int zoom) { return 32 << zoom_index(zoom); }

void clamp_view_origin(BankRecord& r, int zoom)
{
    // Also from below: an origin restored from a backup may be anything.
    r.view_x = limit(r.view_x, 0, view_max_x(zoom));
    r.view_y = limit(r.view_y, 0, view_max_y(zoom));
}

int zoom_step(BankRecord& r, int zoom, int step)
{
    if (step == 0) return zoom;
    int z = zoom_index(zoom);
    ZoomStack[z][0] = r.view_x;
    ZoomStack[z][1] = r.view_y;
    // The + 3 keeps the remainder from going negative: a step back from zoom 0 gives -1, then 2.
    // Just the sign of step counts.
    z = ((z + (step > 0 ? 1 : -1)) % 3 + 3) % 3;
    r.view_x = ZoomStack[z][0];
    r.view_y = ZoomStack[z][1];
    clamp_view_origin(r, z);
    return z;
}

int position_drag_origin(int o, int p0, int p1, int max)
{
    // Press and pointer are cut to whole characters separately: o = 5, p0 = 10, p1 = 19 gives
    // offset 3 and origin 7.
    int offset = o - p0 / 4;
    return limit(p1 / 4 + offset, 0, max);
}

int scroll_bar_origin(int o, int p, int q, int P, int step, int max)
{
    int d = p / P - q / P;
    // Press and release in the same character cell count as a click, which moves by step.
    if (d == 0) d = step;
    return limit(o + d, 0, max);
}

void zoom_stack_set_all(int coordinate, int value)
{
    // A value may exceed another zoom's limit; zoom_step clamps it on loading, so 24 set at zoom 2
    // becomes 16 at zoom 1.
    for (auto& e : ZoomStack) e[coordinate & 1] = value;
}
