// Panel geometry of the panel and map sheets.
#include "printers/core/panel_geometry.hpp"

// Turns two size powers into panel counts, label masks and cell indexes on a sheet 32 cells wide,
// which the page height and the drawing both build on; powers outside 0-5 return the default 1 x 1
// geometry.
PanelGeometry panel_geometry(int a, int b) {
    // Each mask clears the bits of the panel's column: a = 1 has 16 panels a row and clears 4
    // bits.
    static const int row_masks[6] = {65504, 65520, 65528, 65532, 65534, 65535};
    PanelGeometry g;
    if (a < 0 || a > 5 || b < 0 || b > 5) return g;
    g.w = 1 << a;
    g.h = 1 << b;
    g.per_row = 32 / g.w;
    g.panels = 16384 / (g.w * g.h);
    g.row_mask = row_masks[a];
    g.column_mask = 31 >> a;
    return g;
}

int panel_start(const PanelGeometry& g, int t) {
    const int u = t * g.w;
    // Column plus whole panel rows: w = h = 2, t = 17 gives u = 34, so 2 + 32 * 2 = 66.
    return u % 32 + (u - u % 32) * g.h;
}

bool panel_empty(const PanelGeometry& g, int t, const uint8_t (*cells)[6]) {
    if (t < 0 || t >= g.panels) return true;
    const int s = panel_start(g, t);
    for (int i = 0; i < g.h; ++i)
        for (int j = 0; j < g.w; ++j)
            if (cells[s + 32 * i + j][3] != 0) return false;
    return true;
}

int last_printed_panel(const PanelGeometry& g, int first, int last, const uint8_t (*cells)[6]) {
    while (last >= first && panel_empty(g, last, cells)) --last;
    return last;
}

PanelPage panel_page(const PanelGeometry& g, int first, int last, bool title, int p1) {
    PanelPage p;
    // 32 dots and a gap per cell, plus one.
    p.band_height = 33 * g.h + 1;
    p.bands = last < first ? 0 : (last - first) / g.per_row + 1;
    p.page_height = p.band_height * p.bands + p1 * (title ? 7 : 2);
    return p;
}
