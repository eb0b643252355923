// Panels of a panel sheet (32 x 512 characters): their size, where each starts, which are
// empty, and the panel sheet's bands and page height, computed once for header and drawing.
#pragma once

#include <cstdint>

struct PanelGeometry {
    int w = 1, h = 1;       // characters across and down
    int per_row = 32;       // panels per sheet row
    int panels = 16384;     // panels of the sheet
    int row_mask = 0xFFE0;  // row label mask
    int column_mask = 31;   // column label mask
};
// The geometry of width power a and height power b (0-5 each).
PanelGeometry panel_geometry(int a, int b);
// The cell index of panel t's first character.
int panel_start(const PanelGeometry& g, int t);
// Panel t has no set cell (a panel past the sheet is empty).
bool panel_empty(const PanelGeometry& g, int t, const uint8_t (*cells)[6]);
// The last panel of first..last that is not empty, or first - 1.
int last_printed_panel(const PanelGeometry& g, int first, int last, const uint8_t (*cells)[6]);

struct PanelPage {
    int bands = 0;
    int band_height = 0;
    int page_height = 0;
};
PanelPage panel_page(const PanelGeometry& g, int first, int last, bool title, int p1);
