// The map sheets: one 32 x 32-character quadrant of a map with 32-pixel characters and optional
// panel numbers (large), or a range of character rows over the whole width with 16-pixel
// characters (small); the panels come from the map's panel bank.
#include "printers/core/panel_geometry.hpp"
#include "printers/core/print_core.hpp"
#include "printers/core/sheets.hpp"

namespace {

// The check and the drawing function take no arguments, so the kind reaches them through this
// variable, which map_sheet_main sets before print_main.
bool large_kind = true;

struct MapLayout {
    int c, n, scale, image, x0, band_height;
    int first_row, last_row;  // character rows r0 run first, first + h, .. <= last
    int offset;               // quadrant offset of the cell index
};

// Divides by the panel height, so map_check validates the panel size before calling it. x0 stays 0
// here and is set in map_sheet from the font widths.
MapLayout layout() {
    const PanelGeometry G = panel_geometry(pr_word32(kPrPanelW), pr_word32(kPrPanelH));
    const bool border = pr_byte(kPrBorder) != 0;
    const bool eight = pr_word32(kPrCharSize) == 0;
    MapLayout L;
    if (large_kind) {
        // The border adds two pixels for each panel row: panels 4 characters high make 8 rows, so
        // the band is 1024 + 16 = 1040 pixels.
        L = {32, 32, 1, eight ? 32 : 16, 0, 1024 + (border ? (32 / G.h) * 2 : 0), 0, 31,
             pr_word32(kPrCellOffset)};
    } else {
        // The band keeps the height of all 64 rows even for a shorter range. The row bytes are
        // read as signed, so 200 becomes -56 and map_check refuses it.
        L = {16, 64, 0, eight ? 16 : 8, 0, 1024 + (border ? (64 / G.h) * 2 : 0),
             static_cast<int8_t>(pr_st[kPrLineFrom]), static_cast<int8_t>(pr_st[kPrLineTo]), 0};
    }
    return L;
}

// The map cell read for panel row r0 and character column k.
int map_index(const MapLayout& L, int r0, int k) { return 64 * r0 + k + L.offset; }

// A map cell has its set flag in byte 0 and the panel's position in the panel sheet, in
// characters, as big-endian words in bytes 2-3 and 4-5.
int map_cell_column(int i) { return MPNL[i][2] << 8 | MPNL[i][3]; }
int map_cell_row(int i) { return MPNL[i][4] << 8 | MPNL[i][5]; }

void map_check() {
    if (!pr_colour_fields_ok(pr_bitmode())) job_data_error("PARAMETER");
    int32_t size = pr_word32(kPrCharSize);
    if (size != 0 && size != 1) job_data_error("PARAMETER");
    int32_t a = pr_word32(kPrPanelW), b = pr_word32(kPrPanelH);
    if (a < 0 || a > 5 || b < 0 || b > 5) job_data_error("PARAMETER");
    if (large_kind) {
        int32_t off = pr_word32(kPrCellOffset);
        // These are the four quadrant corners in a table 64 cells wide: 32 is half a row and 2048
        // is 32 rows. From 2080 the last index read is 2080 + 64 x 31 + 31 = 4095.
        if (off != 0 && off != 32 && off != 2048 && off != 2080) job_data_error("PARAMETER");
    }
    const MapLayout L = layout();
    if (L.first_row < 0 || L.last_row > 63 || L.first_row > L.last_row)
        job_data_error("LINE RANGE");
    check_cells(PCHR, kJobPanelCells, "PANEL");
    // Every placed panel that is printed names a panel inside the panel sheet.
    const PanelGeometry G = panel_geometry(a, b);
    for (int r0 = L.first_row; r0 <= L.last_row; r0 += G.h)
        for (int k = 0; k < L.n; k += G.w) {
            // A panel is described by its top left map cell alone, so the loops step by whole
            // panels, just as map_sheet does; both must visit the same cells.
            const int i = map_index(L, r0, k);
            if (!MPNL[i][0]) continue;
            const int col = map_cell_column(i), row = map_cell_row(i);
            // Tests the panel's bottom right character. A 2 x 2 panel at column 2, row 1 ends at 2
            // + 32 + 32 + 1 = 67, which must lie inside the panel table.
            if (col > 31 || row > 511 || col + 32 * row + 32 * (G.h - 1) + G.w - 1 >= kJobPanelCells)
                job_data_error("MAP");
        }
    if (pr_byte(kPrTitle) && (!pr_name(kPrMapName) || !pr_name(kPrPnlName) ||
                              !pr_name(kPrChrName) || !pr_name(kPrColName)))
        job_data_error("FILE NAME");
}

void map_sheet() {
    const PanelGeometry G = panel_geometry(pr_word32(kPrPanelW), pr_word32(kPrPanelH));
    MapLayout L = layout();
    L.x0 = large_kind ? tw(prfont1, "XXXXXXXXXXXX") : 12 * widest(prfont1);
    const bool title = pr_byte(kPrTitle) != 0;
    const bool border = pr_byte(kPrBorder) != 0;
    const bool numbers = large_kind && pr_byte(kPrPanelNo) != 0;
    const int mode = pr_bitmode();
    const int g = border ? 2 : 0;
    // PX and PY are the panel pitch: the panel's own pixels plus the two of its border line.
    const int PX = L.c * G.w + g, PY = L.c * G.h + g;

    // Two of the text lines are the column headers above and below the map; a title adds six more.
    set_page(large_kind ? "map" : "map_small",
             static_cast<uint32_t>(L.band_height + p_height1 * (title ? 8 : 2)));
    picture = Open_pixmap(kPageWidth, L.band_height, prgc0);
    printer_color_set(mode);
    if (title) {
        title_set_map();
        title_set_pnl(0);
        title_set_chr(0);
        title_set_col(0);
        date_set();
        data_write(0);
    }
    XImage* image = Imagecreate(L.image, L.image);
    Pixmap panel = Open_pixmap(PX, PY, prgc0);
    auto header = [&] {
        // Numbers each character column, skipping the border pixels: with bordered panels 2 wide
        // and 32-pixel characters PX is 66, so column 5 starts at 2 x 66 + 32 = 164 from x0.
        for (int col = 0; col < L.n; ++col)
            text_at(textp1, L.x0 + (col / G.w) * PX + L.c * (col % G.w), 0,
                    hex_digits(static_cast<unsigned>(col), 2), prfont1, col_b);
        data_write(0);
    };
    header();
    const int xx = tw(prfont1, "XX"), x1 = tw(prfont1, "X");
    int y = 0;
    for (int r0 = L.first_row; r0 <= L.last_row; r0 += G.h) {
        for (int i = 0; i < G.h; ++i)
            text_at(picture, L.x0 - xx - x1 / 2, y + L.c * i,
                    hex_digits(static_cast<unsigned>(r0 + i), 2), prfont1, col_b);
        int x = L.x0;
        for (int k = 0; k < L.n; k += G.w) {
            const int cell = map_index(L, r0, k);
            if (MPNL[cell][0]) {
                const int col = map_cell_column(cell), row = map_cell_row(cell);
                // The character size indexes the function table directly, which is why map_check
                // admits just 0 and 1.
                printer_panel[pr_word32(kPrCharSize)](panel, image, col + 32 * row, G.w, G.h,
                                                      mode, 0, 0, L.c, L.scale, PCHR, CHAR);
                Copy_pix_pix(panel, picture, prgc0, 0, 0, PX, PY, x, y);
                if (numbers)
                    text_at(picture, x, y,
                            hex_digits(static_cast<unsigned>(col / G.w + 32 * row / (G.w * G.h)),
                                       4),
                            prfont0, col_r);
            }
            x += PX;
            // x has already moved on, so x - g is the strip reserved at the right of the panel
            // just handled, placed or not.
            if (border) DrawLinep(picture, prgc0, x - g, y, x - g, y + PY, col_b);
        }
        for (int i = 0; i < G.h; ++i)
            text_at(picture, x + x1 / 2, y + L.c * i, hex_digits(static_cast<unsigned>(r0 + i), 2),
                    prfont1, col_b);
        y += PY;
        if (border) DrawLinep(picture, prgc0, L.x0, y - g, x, y - g, col_b);
    }
    data_write(1);
    header();
    Free_pixmap(panel);
    // Destroying an XImage normally frees its data buffer as well; clearing the pointer first
    // keeps the buffer out of that.
    image->data = nullptr;
    Imagedestroy(image);
}

}  // namespace

int map_sheet_main(int argc, char** argv, bool large) {
    large_kind = large;
    PrintProgram program{kReadChars | kReadPanel | kReadMap, true, map_check, map_sheet};
    return print_main(argc, argv, program);
}
