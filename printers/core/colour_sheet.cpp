// The colour sheets: the 256 colours of a colour bank as swatches with their console colour
// words, grouped by the bit mode into palettes of 4 or 16 colours or rows of 16.
#include "printers/core/print_core.hpp"
#include "printers/core/sheets.hpp"

namespace {

// Each colour record is six bytes, and its console word lies big-endian in bytes 4 and 5: 0x12 and
// 0x34 give 0x1234, shown as four digits.
std::string colour_word(int c) {
    return hex_digits(static_cast<unsigned>(coldt[c][4] << 8 | coldt[c][5]), 4);
}

// The bit mode is a signed byte, so 255 arrives as -1 and fails the lower bound. The colour file
// name matters only when a title will print it, so an unterminated name passes on an untitled
// sheet.
void colour_check() {
    if (pr_bitmode() < 0 || pr_bitmode() > 2) job_data_error("PARAMETER");
    if (pr_byte(kPrTitle) && !pr_name(kPrColName)) job_data_error("FILE NAME");
}

void title_block(bool title) {
    if (!title) return;
    title_set_col(1);
    date_set();
    data_write(0);
}

void large_sheet() {
    const int mode = pr_bitmode();
    const bool title = pr_byte(kPrTitle) != 0;
    // Groups, rows and columns multiply to 256 in each mode: 8 x 8 x 4 in mode 0, 2 x 8 x 16 in
    // mode 1 and 1 x 16 x 16 in mode 2. Changing one factor means changing the others.
    const int R = mode == 2 ? 16 : 8;
    const int L = p_height0;
    const int band = R * (L + 32);
    picture = Open_pixmap(kPageWidth, band, prgc0);
    set_page("colour large", static_cast<uint32_t>(band + (title ? 4 : 1) * p_height1));
    // The swatches use the raw indices 0-255 as pixel values in each mode, so the argument is a
    // fixed 2 and not the job's own mode.
    printer_color_set(2);
    title_block(title);

    const int groups = mode == 0 ? 8 : mode == 1 ? 2 : 1;
    const int columns = mode == 0 ? 4 : 16;
    // The group pitch must hold its columns of 36 pixels: 4 take 144 of 160, 16 take 576 of 640.
    const int goff = mode == 0 ? 160 : 640;
    const int W1 = tw(prfont1, "X"), W2 = tw(prfont1, "XX");
    const int H1 = font_height(prfont1);
    for (int g = 0; g < groups; ++g)
        for (int k = 0; k < columns; ++k)
            text_write_pixmap(textp1, prgc1, W2 - W1 / 2 + 16 + 36 * k + goff * g, 0,
                              number_text(k), prfont1);
    data_write(0);
    for (int r = 0; r < R; ++r) {
        // y is the top of the swatch; the L pixels above it hold the colour word, so the last row
        // ends exactly at the band's lower edge.
        const int y = L + r * (L + 32);
        for (int g = 0; g < groups; ++g) {
            text_write_pixmap(picture, prgc1, W2 / 2 - W2 / 4 + goff * g, y - H1 / 2 + 16,
                              number_text(r), prfont1);
            for (int k = 0; k < columns; ++k) {
                // In mode 0 a group is 32 consecutive colours, one palette of 4 a row: group 3,
                // row 2, column 1 is 96 + 8 + 1 = 105.
                const int c = mode == 0 ? 32 * g + 4 * r + k : mode == 1 ? 128 * g + 16 * r + k
                                                                         : 16 * r + k;
                const int x = W2 + 36 * k + goff * g;
                Fillboxp(picture, prgc0, x, y, 32, 32, static_cast<unsigned long>(c));
                text_write_pixmap(picture, prgc0, x, y - L, colour_word(c).c_str(), prfont0);
            }
        }
    }
    data_write(1);
}

void small_sheet() {
    const int mode = pr_bitmode();
    const bool title = pr_byte(kPrTitle) != 0;
    // N counts the 18-pixel strips written: a header and 16 rows in mode 2, otherwise two headers,
    // 16 rows and the empty line. It has to follow any change in the calls at the end of this
    // function.
    const int N = mode == 2 ? 17 : 19;
    picture = Open_pixmap(kPageWidth, 18, prgc0);
    set_page("colour small", static_cast<uint32_t>(18 * N + (title ? 3 * p_height1 : 0)));
    printer_color_set(2);
    title_block(title);

    auto w = [](int n) { return tw(prfont0, std::string(static_cast<size_t>(n), 'X').c_str()); };
    const int w1 = w(1), w2 = w(2), w3 = w(3), w5 = w(5), w8 = w(8), w16 = w(16);
    const int groups = mode == 0 ? 4 : 1;
    const int n = mode == 0 ? 4 : 16;
    const int ty = 8 - font_height(prfont0) / 2;
    // S is the left edge of a group's swatches and V that of its colour words; the row numbers
    // stand two characters to the left of each.
    auto S = [&](int g) { return w3 + g * (18 * n + n * w5 + w16); };
    auto V = [&](int g) { return S(g) + 18 * n + w8; };
    auto text = [&](int x, const char* t) { text_write_pixmap(picture, prgc0, x, ty, t, prfont0); };

    auto header = [&] {
        for (int g = 0; g < groups; ++g)
            for (int k = 0; k < n; ++k) {
                text(S(g) + 18 * k + 8 - w1 / 2, number_text(k));
                text(V(g) + k * w5 + (g == 0 ? w2 - w1 / 2 : 0), number_text(k));
            }
        data_write(1);
    };
    auto row = [&](int r, int base) {
        for (int g = 0; g < groups; ++g) {
            text(S(g) - w2, number_text(r));
            text(V(g) - w2, number_text(r));
            for (int k = 0; k < n; ++k) {
                // One strip shows four groups 32 colours apart in mode 0: row 2 has base 8, so
                // group 3, column 1 is colour 105, and 233 in the second block, whose base is 128
                // higher.
                const int c = mode == 0 ? base + 32 * g + k : base + k;
                Fillboxp(picture, prgc0, S(g) + 18 * k, 0, 16, 16, static_cast<unsigned long>(c));
                text(V(g) + k * w5, colour_word(c).c_str());
            }
        }
        data_write(1);
    };

    if (mode == 2) {
        header();
        for (int r = 0; r < 16; ++r) row(r, 16 * r);
        return;
    }
    const int step = mode == 0 ? 4 : 16;
    header();
    for (int r = 0; r < 8; ++r) row(r, step * r);
    data_write(1);  // the empty line between the blocks
    header();
    for (int r = 0; r < 8; ++r) row(r, 128 + step * r);
}

}  // namespace

int colour_sheet_main(int argc, char** argv, bool large) {
    // The read flags are 0 because both sheets draw from the parameter block and the colour table
    // alone.
    PrintProgram program{0, false, colour_check, large ? large_sheet : small_sheet};
    return print_main(argc, argv, program);
}
