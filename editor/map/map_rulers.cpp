// The map editor's ruler labels and the panel sheet's name line.
#include "editor/map/map_rulers.hpp"

#include <cstring>

#include "editor/files/files_state.hpp"
#include "editor/map/map_render.hpp"

namespace {

// Labels every `step` pixels from `first` on, growing by `grow`, while `more` allows.
template <class More>
std::vector<RulerLabel> labels(int first, unsigned value, int step, unsigned grow, int extent, More more)
{
    std::vector<RulerLabel> out;
    // A step of 0 or less would never reach `extent`, so it gives no labels.
    if (step <= 0) return out;
    for (int at = first; at < extent && more(at, value); at += step, value += grow) out.push_back({at, value});
    return out;
}

}  // namespace

std::vector<RulerLabel> map_ruler_labels(int origin, int zoom, int csize, int extent)
{
    // Labels stand 32 or 64 pixels apart. Large characters get one label per cell (64 pixels at
    // zoom 0, 32 at zoom 1); small ones at zoom 1 are 16 pixels wide, so each label covers two
    // cells and the value grows by 2.
    const int c = csize ? 2 >> (zoom & 1) : 1;
    const unsigned grow = csize ? 1u : 1u << (zoom & 1);
    return labels(0, static_cast<unsigned>(origin & 0x3f), 32 * c, grow, extent,
                  [](int, unsigned v) { return v < 64; });
}

std::vector<RulerLabel> chr_column_labels(int top, int zoom, int extent)
{
    const int image = 16 * 8 * (1 << zoom);  // the bank's 16 columns at this zoom
    // At zoom 0 the 16 pixel step spans two 8 pixel columns, hence the growth of 2.
    return labels(0, static_cast<unsigned>(top & 0xf), chr_label_step(zoom), zoom == 0 ? 2u : 1u, extent,
                  [image](int at, unsigned) { return at < image; });
}

std::vector<RulerLabel> chr_row_labels(int top, int zoom, int extent)
{
    return labels(0, static_cast<unsigned>(top & 0x3f0), chr_label_step(zoom), zoom == 0 ? 32u : 16u, extent,
                  [](int, unsigned) { return true; });
}

std::vector<RulerLabel> pnl_column_labels(const BankRecord& rec, int x0, int zoom, int extent)
{
    const int w = panel_w(rec), s = map_cell_px(rec, zoom);
    int f = 32, g = 1;
    unsigned grow = 1;
    // Cells are 16 pixels here. Panels one cell wide would crowd the labels, so these keep a 32
    // pixel step and number every second panel.
    if (map_csize(rec) == 0 && (zoom & 1)) {
        if (w == 1) grow = 2;
        else f = 16;
    }
    if (map_csize(rec)) g = 2 >> (zoom & 1);
    // A panel cut by the origin gets no label. With w 4, x0 6 and 32 pixel cells, the first label
    // is at 64 and reads 2, the panel starting at column 8.
    const int r = x0 % w;
    const int first = r ? (w - r) * f * g : 0;
    const unsigned value = static_cast<unsigned>(x0 / w + (r ? 1 : 0));
    // Only over the sheet's 32 columns.
    return labels(first, value, w * g * f, grow, extent, [x0, s](int at, unsigned) { return x0 + at / s < 32; });
}

std::vector<RulerLabel> pnl_row_labels(const BankRecord& rec, int y0, int zoom, int extent)
{
    const int w = panel_w(rec), h = panel_h(rec);
    unsigned e = static_cast<unsigned>(32 / w);
    int f = 32, g = 1;
    if (map_csize(rec) == 0 && (zoom & 1)) {
        if (h != 1) f = 16;
        else e = static_cast<unsigned>(64 / w);
    }
    if (map_csize(rec)) g = 2 >> (zoom & 1);
    const int r = y0 % h;
    const unsigned per_row = static_cast<unsigned>(32 / w);
    // Each panel row adds 32 / w numbers: with w 4, h 2 and y0 3 the first full row starts at
    // panel 8 + 8 = 16.
    const unsigned value = static_cast<unsigned>(y0 / h) * per_row + (r ? per_row : 0);
    return labels(r ? (h - r) * g * f : 0, value, h * g * f, e, extent, [](int, unsigned) { return true; });
}

std::string pnl_sheet_name(int bank)
{
    const int slot = 5 * 4 + (bank & 3);  // the PNL kind's slots
    // The length is bounded by the slot size, so a name filling its slot without a final zero is
    // not read past its end.
    const std::string path(fname_tbl[slot], strnlen(fname_tbl[slot], kSlotPath));
    const size_t cut = path.rfind('/');
    return "NAME=" + (cut == std::string::npos ? path : path.substr(cut + 1)) + (file_para[slot] ? ".pnl" : ".PNL");
}
