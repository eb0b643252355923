// The size tool's scaling by sampling.
#include "editor/cge/size_tool.hpp"

#include <algorithm>
#include <cstdlib>

#include "editor/cge/bank_image.hpp"
#include "editor/cge/cge_state.hpp"

namespace {

// One axis of the destination: first and last dot, and the unclamped first.
void dest_axis(int lo, int hi, double f, int mode, int* first, int* last)
{
    const int c = hi - lo;
    if (mode == 0) {
        *first = lo;
        *last = f > 1.0 ? lo + int(c * f) : hi;
        return;
    }
    if (f > 1.0) {
        const double w = c * f;
        *first = int((lo + c / 2) - w / 2);
        *last = int(*first + w);
    } else {
        *first = lo;
        *last = hi;
    }
}

int block_count(int span, double f) { return f < 1.0 ? span : int(span * f); }

// The filled range of one axis of the centred block: from u to v, both inclusive.
void filled_axis(int lo, int hi, double f, int count, int* u, int* v)
{
    if (f >= 1.0) {
        *u = 0;
        *v = count;
        return;
    }
    const int c = hi - lo;
    const int h = int((lo + c / 2) - (c * f) / 2);
    const int o = int(h + c * f);
    const int k = std::abs(h - lo);
    *u = k + 1;
    *v = o + k - h + 1;
}

}  // namespace

SizePlan size_plan(const CanvasGeometry& g, DotRect r, double sw, double sh, int mode)
{
    SizePlan p{};
    dest_axis(r.left, r.right, sw, mode, &p.dest.left, &p.dest.right);
    dest_axis(r.top, r.bottom, sh, mode, &p.dest.top, &p.dest.bottom);
    p.origin_x = p.dest.left;
    p.origin_y = p.dest.top;
    p.dest.left = std::max(p.dest.left, g.xmin);
    p.dest.top = std::max(p.dest.top, g.ymin);
    p.dest.right = std::min(p.dest.right, g.xmax);
    p.dest.bottom = std::min(p.dest.bottom, g.ymax);
    p.width = block_count(r.right - r.left + 1, sw);
    p.height = block_count(r.bottom - r.top + 1, sh);
    // The move buffer holds at most 768 x 768 dots (three times the image).
    p.width = std::clamp(p.width, 0, 768);
    p.height = std::clamp(p.height, 0, 768);
    return p;
}

void size_build(const uint8_t* image, DotRect r, double sw, double sh, int mode,
                const SizePlan& plan)
{
    uint8_t* out = mvarea.data;
    int u = 0, v = plan.width, ur = 0, vr = plan.height;
    if (mode == 1) {
        filled_axis(r.left, r.right, sw, plan.width, &u, &v);
        filled_axis(r.top, r.bottom, sh, plan.height, &ur, &vr);
    }
    // A sample outside the rectangle is colour 0.
    auto sample = [&](double row, double col) -> uint8_t {
        const int ir = int(row), ic = int(col);
        if (ic > r.right || ir > r.bottom || ic >= kBankImageSide || ir >= kBankImageSide)
            return 0;
        return image[ir * kBankImageSide + ic];
    };
    double row = r.top;
    for (int j = 0; j < plan.height; ++j) {
        uint8_t* line = out + j * plan.width;
        if (j < ur || j > vr) {
            std::fill_n(line, plan.width, uint8_t{0});
            continue;
        }
        double col = r.left;
        for (int i = 0; i < plan.width; ++i) {
            if (i < u || i > v) {
                line[i] = 0;
                continue;
            }
            line[i] = sample(row, col);
            col += 1 / sw;
        }
        row += 1 / sh;
    }
    // Kept in the move buffer's own form (columns and rows minus one), so that a put of the
    // move tools or the Sub CG window right after pastes exactly this block.
    mvarea.width = plan.width - 1;
    mvarea.height = plan.height - 1;
}

CanvasRect size_write(uint8_t* image, uint8_t* work, const CanvasGeometry& g,
                      const SizePlan& plan)
{
    const int bm = current_bank_bitmode();
    const int cm = colour_mask(bm);
    const int xmax = std::min(g.xmax, kBankImageSide - 1);
    const int ymax = std::min(g.ymax, kBankImageSide - 1);
    for (int j = 0; j < plan.height; ++j)
        for (int i = 0; i < plan.width; ++i) {
            const int x = plan.origin_x + i, y = plan.origin_y + j;
            if (x < g.xmin || x > xmax || y < g.ymin || y > ymax) continue;
            const int dot = mvarea.data[j * plan.width + i];
            const int pal = image[(y & ~7) * kBankImageSide + (x & ~7)] & palette_mask(bm);
            image[y * kBankImageSide + x] = static_cast<uint8_t>(pal | (dot & cm));
            show_dot(image, work, g, x, y);
        }
    return dots_rect(g, DotRect{plan.origin_x, plan.origin_y, plan.origin_x + plan.width - 1,
                                plan.origin_y + plan.height - 1});
}
