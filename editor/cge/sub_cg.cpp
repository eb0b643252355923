// The Sub CG window's rendering, steps and transfers.
#include "editor/cge/sub_cg.hpp"

#include <algorithm>

#include "editor/cge/bank_image.hpp"
#include "editor/cge/cge_state.hpp"
#include "editor/cge/dot_zoom.hpp"
#include "editor/cge/move_tool.hpp"

// Holds the Sub CG view's arithmetic: which part of a bank is shown, how it is drawn enlarged, and
// how blocks of characters are pasted into it. All functions share WorkSubCG, whose h and v count
// characters, so they are multiplied by 8 to reach dots. Scroll positions are also kept here per
// zoom, and a zoom step saves the old pair before loading the new one.
int SubCGZoomStack[4][2];

namespace {

int zoom() { return WorkSubCG.zoom & 3; }

// h and v in the bank image's range of the zoom.
void limit_view()
{
    const int z = zoom();
    WorkSubCG.h = std::clamp(WorkSubCG.h, 0, subcgmaxxp[z]);
    WorkSubCG.v = std::clamp(WorkSubCG.v, 0, subcgmaxyp[z]);
}

}  // namespace

void subcg_render(const uint8_t* image, uint8_t* out, int bitmode)
{
    // The loops below index the image without bounds checks, so h and v must be limited first. The
    // limited values stay in WorkSubCG.
    limit_view();
    // Each dot is a pixels wide, so an a of 4 shows 512 / 4 = 128 dots each way.
    const int z = zoom(), a = subcgonedotw[z], n = kSubCGSide / a;
    const int cm = colour_mask(bitmode), pm = palette_mask(bitmode);
    const DotPainter* table = z <= 1 ? dot_painters_a : dot_painters_b;
    const int x0 = 8 * WorkSubCG.h, y0 = 8 * WorkSubCG.v;
    for (int i = 0; i < n; ++i) {
        const uint8_t* row = image + (y0 + i) * kBankImageSide + x0;
        const uint8_t* top = image + (y0 + (i & ~7)) * kBankImageSide + x0;
        for (int j = 0; j < n; ++j) {
            // Colour bits come from the dot itself, palette bits from its cell's top left dot. x0
            // and y0 are multiples of 8, so masking i and j finds that corner.
            const int v = (row[j] & cm) | (top[j & ~7] & pm);
            // The painter is chosen by the place within the cell: i 10 and j 3 give 8 * 2 + 3 =
            // 19.
            table[8 * (i & 7) + (j & 7)](out + (a * i) * kSubCGSide + a * j, v, a, kSubCGSide);
        }
    }
}

void subcg_bank_step(int step)
{
    if (step == 0) return;
    // The mask also wraps downward: 0 - 1 is -1, and -1 & 3 is 3.
    WorkSubCG.bank = (WorkSubCG.bank + (step > 0 ? 1 : -1)) & 3;
}

void subcg_zoom_step(int step)
{
    if (step == 0) return;
    SubCGZoomStack[zoom()][0] = WorkSubCG.h;
    SubCGZoomStack[zoom()][1] = WorkSubCG.v;
    WorkSubCG.zoom = (WorkSubCG.zoom + (step > 0 ? 1 : -1)) & 3;
    const int z = zoom();
    // These are references, so the limited values are stored back in the stack as well.
    int& h = SubCGZoomStack[z][0];
    int& v = SubCGZoomStack[z][1];
    h = std::clamp(h, 0, subcgmaxxp[z]);
    v = std::clamp(v, 0, subcgmaxyp[z]);
    WorkSubCG.h = h;
    WorkSubCG.v = v;
}

int subcg_scroll_value(int first, int press, int pos, int max)
{
    // Each position is divided separately, so crossing a 16-pixel line counts: press 31 and pos 33
    // give 2 - 1 = 1 step, though the pointer moved 2 pixels.
    return std::clamp(first + pos / 16 - press / 16, 0, max);
}

void subcg_set_h(int h)
{
    WorkSubCG.h = h;
    // The value may exceed another zoom's maximum, and subcg_zoom_step limits it on arrival.
    for (auto& e : SubCGZoomStack) e[0] = h;
}

void subcg_set_v(int v)
{
    WorkSubCG.v = v;
    for (auto& e : SubCGZoomStack) e[1] = v;
}

int subcg_cell(int pixel)
{
    const int z = zoom();
    return std::clamp(pixel / subcgonechrw[z], 0, subcgwchrsuu[z] - 1);
}

DotRect subcg_cells_dots(int c0, int r0, int c1, int r1)
{
    const int l = std::min(c0, c1), r = std::max(c0, c1);
    const int t = std::min(r0, r1), b = std::max(r0, r1);
    // The far edges are inclusive: with h 2, columns 1 to 3 cover dots 24 to 47.
    return DotRect{8 * (WorkSubCG.h + l), 8 * (WorkSubCG.v + t), 8 * (WorkSubCG.h + r) + 7,
                   8 * (WorkSubCG.v + b) + 7};
}

DotRect subcg_put_target(int pc, int pr, int qc, int qr)
{
    DotRect t;
    t.left = 8 * std::min(pc, qc);
    // mvarea.width is one less than the dot count. A width of 15 from cell 2 gives left 16 and
    // right max(31, 23) = 31.
    t.right = std::max(t.left + mvarea.width, 8 * std::max(pc, qc) + 7);
    t.top = 8 * std::min(pr, qr);
    t.bottom = std::max(t.top + mvarea.height, 8 * std::max(pr, qr) + 7);
    return t;
}

void subcg_paste(uint8_t* image, DotRect t, int bitmode)
{
    const int cm = colour_mask(bitmode), pm = palette_mask(bitmode);
    const int z = zoom(), view = 8 * subcgwchrsuu[z];
    const int bw = mvarea.width + 1, bh = mvarea.height + 1;
    const int clear = transp & 0xff;
    const bool transparent = transp_sw != -1;
    const int ox = 8 * WorkSubCG.h, oy = 8 * WorkSubCG.v;
    int brow = 0;
    for (int r = t.top; r <= t.bottom && r < view; ++r) {
        int bcol = 0;
        for (int c = t.left; c <= t.right && c < view; ++c) {
            const int src = mvarea.data[brow * bw + bcol];
            // The tile column advances before the bounds test, so skipped dots do not shift the
            // pattern.
            bcol = bcol + 1 == bw ? 0 : bcol + 1;
            const int x = ox + c, y = oy + r;
            if (x < 0 || y < 0 || x >= kBankImageSide || y >= kBankImageSide) continue;
            uint8_t& dest = image[y * kBankImageSide + x];
            const bool see_through = transparent && (src & cm) == clear;
            if (atr_sw) {
                // With attributes on, a see-through dot keeps its colour but still takes the
                // source's palette bits. With them off, it is left untouched.
                dest = static_cast<uint8_t>(see_through ? (dest & cm) | (src & pm) : src);
            } else if (!see_through) {
                const int pal = image[(y & ~7) * kBankImageSide + (x & ~7)] & pm;
                dest = static_cast<uint8_t>((src & cm) | pal);
            }
        }
        brow = brow + 1 == bh ? 0 : brow + 1;
    }
}

void subcg_sort_targets(DotRect t)
{
    const DotRect bank{8 * WorkSubCG.h + t.left, 8 * WorkSubCG.v + t.top,
                       8 * WorkSubCG.h + t.right, 8 * WorkSubCG.v + t.bottom};
    chr_sort_targets(bank);
}
