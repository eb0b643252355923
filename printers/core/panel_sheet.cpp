// The panel sheet: a range of panels of a panel bank, one band per row of panels, each character
// in a 32-pixel cell with a 1-pixel gap, blue lines at the panel edges and panel labels.
#include "printers/core/panel_geometry.hpp"
#include "printers/core/print_core.hpp"
#include "printers/core/sheets.hpp"

namespace {

// Prints the chosen panels between two identical rows of column labels, taking sizes from
// panel_geometry and page measures from panel_page. Each panel is rastered on a small pixmap,
// copied into the band held by picture and cleared again; a full band is then sent with
// data_write(1). panel_check tests the job's fields first, since they index printer_panel and the
// cell table directly.
PanelGeometry geometry() { return panel_geometry(pr_word32(kPrPanelW), pr_word32(kPrPanelH)); }

void panel_check() {
    if (!pr_colour_fields_ok(pr_bitmode())) job_data_error("PARAMETER");
    int32_t size = pr_word32(kPrCharSize);
    // The value later indexes the two-entry table printer_panel.
    if (size != 0 && size != 1) job_data_error("PARAMETER");
    int32_t a = pr_word32(kPrPanelW), b = pr_word32(kPrPanelH);
    // Comes before the range test, which takes its panel count from these two powers.
    if (a < 0 || a > 5 || b < 0 || b > 5) job_data_error("PARAMETER");
    const int first = pr_word16(kPrPnlFrom), last = pr_word16(kPrPnlTo);
    if (first < 0 || first > last || last >= geometry().panels) job_data_error("PANEL RANGE");
    check_cells(PCHR, kJobPanelCells, "PANEL");
    if (pr_byte(kPrTitle) &&
        (!pr_name(kPrPnlName) || !pr_name(kPrChrName) || !pr_name(kPrColName)))
        job_data_error("FILE NAME");
}

void panel_sheet() {
    const PanelGeometry G = geometry();
    const bool title = pr_byte(kPrTitle) != 0;
    const int mode = pr_bitmode();
    const int first = pr_word16(kPrPnlFrom);
    // Drops empty panels at the end of the range. If all are empty, last becomes first - 1,
    // page.bands is 0 and the sheet has labels but no bands.
    const int last = last_printed_panel(G, first, pr_word16(kPrPnlTo), PCHR);
    const PanelPage page = panel_page(G, first, last, title, p_height1);
    picture = Open_pixmap(kPageWidth, page.band_height, prgc0);
    set_page("panel", static_cast<uint32_t>(page.page_height));
    printer_color_set(mode);
    if (title) {
        title_set_pnl(1);
        title_set_chr(0);
        title_set_col(0);
        date_set();
        data_write(0);
    }

    const int x0 = tw(prfont1, "XXXXXXXXXXXX");
    // 33 dots per cell, 32 and a gap, plus one for the edge line: a panel 2 cells wide takes 67.
    const int P = 33 * G.w + 1, PH = 33 * G.h + 1;
    auto header = [&] {
        for (int m = 0; m < G.per_row; ++m)
            text_at(textp1, x0 + m * P, 0,
                    hex_digits(static_cast<unsigned>(((first & G.column_mask) + m) & 0xFF), 2),
                    prfont1, col_b);
        data_write(0);
    };
    header();
    // A 16 x 16 cell is put together from four images of 16 dots, an 8 x 8 one from a single image
    // of 32.
    const int size = pr_word32(kPrCharSize) == 0 ? 32 : 16;
    XImage* image = Imagecreate(size, size);
    Pixmap panel = Open_pixmap(P, PH, prgc0);
    const bool numbers = pr_byte(kPrChrNo) != 0;
    for (int band = 0; band < page.bands; ++band) {
        const int t0 = first + band * G.per_row;
        // Labels the sheet row in which the band begins: with w = 1, t0 = 37 prints 0020.
        const std::string label = hex_digits(static_cast<unsigned>(t0 & G.row_mask) & 0xFFFF, 4);
        text_at(picture, x0 - tw(prfont1, "XXXX") - tw(prfont1, "X") / 2, 0, label, prfont1, col_b);
        int x = x0;
        // A band is filled to per_row even beyond the last panel asked for; the range only sets
        // the number of bands.
        for (int t = t0; t < t0 + G.per_row; ++t) {
            // Panels past the end of the sheet stay empty.
            if (t < G.panels)
                printer_panel[pr_word32(kPrCharSize)](panel, image, panel_start(G, t), G.w, G.h,
                                                      mode, numbers, 1, 32, 1, PCHR, CHAR);
            Copy_pix_pix(panel, picture, prgc0, 0, 0, P, PH, x, 0);
            // Without this, a panel skipped past the sheet's end would show the one before it
            // again.
            Clearpixmap(panel, prgc0);
            x += P;
            DrawLinep(picture, prgc0, x - 1, 0, x - 1, PH, col_b);
        }
        DrawLinep(picture, prgc0, x0, 33 * G.h, x, 33 * G.h, col_b);
        text_at(picture, x + tw(prfont1, "X") / 2, 0, label, prfont1, col_b);
        data_write(1);
    }
    // The second label row; panel_page counts both in its 2 * p1 when there is no title.
    header();
    Free_pixmap(panel);
    image->data = nullptr;
    Imagedestroy(image);
}

}  // namespace

int panel_sheet_main(int argc, char** argv) {
    PrintProgram program{kReadChars | kReadPanel, true, panel_check, panel_sheet};
    return print_main(argc, argv, program);
}
