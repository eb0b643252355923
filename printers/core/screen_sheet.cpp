// The screen sheets: one 32 x 32 quadrant of a screen with 32-pixel cells and optional cell
// labels (large), or a range of whole rows with 16-pixel cells (small).
#include "printers/core/print_core.hpp"
#include "printers/core/sheets.hpp"

namespace {

// Prints screen cells from SCHR as rows of characters, one band of the page for each row of cells.
// screen_sheet_main picks a check and a sheet function, and print_main runs the check before the
// display is opened, so the sheets can index SCHR without testing again. Both sheets announce the
// page height first, draw each row into picture, and let data_write append and clear it. draw_cell
// renders into a small static buffer that an XImage points at, then copies that image to picture.
const int quadrant_offsets[4] = {0, 32, 2048, 2080};

// The screen is 64 cells wide, so 32 moves to the right half and 2048 (32 rows of 64) to the lower
// half. From 2080 the last cell is 64 * 31 + 31 + 2080 = 4095, the end of SCHR.
bool quadrant_ok(int32_t offset) {
    for (int q : quadrant_offsets)
        if (offset == q) return true;
    return false;
}

// The names are needed only for the title lines, so they are checked only when a title is asked
// for.
void screen_check_common() {
    if (!pr_colour_fields_ok(pr_bitmode())) job_data_error("PARAMETER");
    int32_t size = pr_word32(kPrCharSize);
    if (size != 0 && size != 1) job_data_error("PARAMETER");
    check_cells(SCHR, kJobScreenCells, "SCREEN");
    if (pr_byte(kPrTitle) &&
        (!pr_name(kPrScrName) || !pr_name(kPrChrName) || !pr_name(kPrColName)))
        job_data_error("FILE NAME");
}

void large_check() {
    screen_check_common();
    if (!quadrant_ok(pr_word32(kPrCellOffset))) job_data_error("PARAMETER");
}

// The printed rows of the small sheet.
int first_row() { return static_cast<int8_t>(pr_st[kPrLineFrom]); }
// The byte is read as signed: 0xFF gives -1, which small_check refuses because it lies below the
// first row.
int last_row() { return static_cast<int8_t>(pr_st[kPrLineTo]); }

// Ensures 0 <= first <= last <= 63, so there is at least one row and the highest index, 64 * 63 +
// 63 = 4095, stays inside SCHR.
void small_check() {
    screen_check_common();
    if (first_row() < 0 || last_row() > 63 || first_row() > last_row())
        job_data_error("LINE RANGE");
}

// Writes five bands of p_height1: four text lines and, as data_write left textp1 cleared, an empty
// one. Both sheets count these five in their height.
void title_block() {
    title_set_scr();
    title_set_chr(0);
    title_set_col(0);
    date_set();
    data_write(0);
}

struct Cell {
    int flip, priority, palette, set, character;
};
// Only two flip bits are kept, so flip can index the four entries of printer_chara and arw. The
// character number has its high byte first: 0x01, 0x2C gives 300.
Cell screen_cell(int index) {
    const uint8_t* c = SCHR[index];
    return {c[0] & 3, c[1], c[2], c[3], c[4] << 8 | c[5]};
}

// Draws the cell's character (8 x 8 at magnification m, or four 16 x 16 quarters at m / 2) with
// its corner at (x, y).
void draw_cell(XImage* image, uint8_t* buffer, const Cell& cell, int x, int y, int m) {
    const int mode = pr_bitmode();
    const int pal = palette_bits(cell.palette, mode);
    if (pr_word32(kPrCharSize) == 0) {
        // buffer is the image's own data, so the put that follows sends what was just rendered.
        // The buffer is then free for the next cell.
        printer_chara[cell.flip](buffer, pal, char_of(CHAR, cell.character % 1024), mode, m, 1);
        Imageputp(picture, prgc0, image, 0, 0, x, y, 8 * m, 8 * m);
        return;
    }
    // A quarter is 8 pixels at m / 2, which is 4 * m, so m must be even: 4 gives quarters of 16
    // pixels, 2 gives 8.
    const int q = 4 * m;
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 2; ++i) {
            // The quarters are n, n + 1, n + 16 and n + 17, wrapped within the table: 1023 takes
            // 1023, 0, 15 and 16.
            const int n = (cell.character + 16 * k + i) % 1024;
            // Each quarter is flipped by itself, so the quarters must also change places. With
            // flip bit 0 and q = 16, the left one (i = 0) lands at 16.
            const int dx = (cell.flip & 1) ? (1 - i) * q : i * q;
            const int dy = (cell.flip & 2) ? (1 - k) * q : k * q;
            printer_chara[cell.flip](buffer, pal, char_of(CHAR, n), mode, m / 2, 1);
            Imageputp(picture, prgc0, image, 0, 0, x + dx, y + dy, q, q);
        }
}

void large_sheet() {
    const bool title = pr_byte(kPrTitle) != 0;
    const bool border = pr_byte(kPrBorder) != 0;
    const bool numbers = pr_byte(kPrChrNo) != 0;
    const int mode = pr_bitmode();
    const int offset = pr_word32(kPrCellOffset);
    // A border adds two pixels to the band height B and the column step P. The cells then end at
    // 10 * 8 + 32 * 34 = 1168 with an 8-pixel font, leaving room for the right label within 1280.
    const int g = border ? 2 : 0, B = 32 + g, P = 32 + g;
    picture = Open_pixmap(kPageWidth, B, prgc0);
    // Seven title-line bands are the title block's five and the two column headers. The 32 cell
    // rows add B each.
    set_page("screen large", static_cast<uint32_t>(p_height1 * (title ? 7 : 2) + 32 * B));
    printer_color_set(mode);
    if (title) title_block();

    const int w1 = widest(prfont1), h1 = font_height(prfont1), h0 = font_height(prfont0);
    auto header = [&] {
        // Centres each number over its column: with 8-pixel characters, column 0 has its text at
        // 80 - 8 + 16 = 88, around the cell's middle at 96.
        for (int c = 0; c < 32; ++c)
            text_write_pixmap(textp1, prgc1,
                              tw(prfont1, "XXXXXXXXXX") - tw(prfont1, "XX") / 2 + 16 + c * P, 0,
                              hex_digits(static_cast<unsigned>(c), 2).c_str(), prfont1);
        data_write(0);
    };
    header();
    // Must equal the side of what draw_cell renders at magnification 4, a whole character or a
    // quarter, because the image's row length follows from it.
    const int size = pr_word32(kPrCharSize) == 0 ? 32 : 16;
    static uint8_t buffer[32 * 32];
    XImage* image = Imagecreate(size, size);
    image->data = reinterpret_cast<char*>(buffer);
    const int sx = tw(prfont0, "X"), sxx = tw(prfont0, "XX");
    for (int r = 0; r < 32; ++r) {
        const std::string label = hex_digits(static_cast<unsigned>(r), 2);
        text_write_pixmap(picture, prgc1, tw(prfont1, "XXXXXXX") + tw(prfont1, "X") / 2,
                          16 - h1 / 2, label.c_str(), prfont1);
        int x = 10 * w1;
        for (int c = 0; c < 32; ++c) {
            const Cell cell = screen_cell(64 * r + c + offset);
            // An unset cell leaves the background, with no numbers or arrow.
            if (cell.set) {
                draw_cell(image, buffer, cell, x, 0, 4);
                if (numbers) {
                    text_at(picture, x, 0,
                            hex_digits(static_cast<unsigned>(cell.character) & 0xFFF, 3), prfont0,
                            col_r);
                    if (mode != 2) text_at(picture, x, h0, number_text(cell.palette), prfont0, col_g);
                    text_at(picture, x + sx, h0, number_text(cell.priority), prfont0, col_m);
                    Copy_pix_pix(arw[cell.flip], picture, prgc0, 0, 0, 10, 10, x + sxx, h0);
                }
            }
            x += P;
            // x has already moved on, so x - g is the first column after the cell: 80 + 34 - 2 =
            // 112 for column 0.
            if (border) DrawLinep(picture, prgc0, x - g, 0, x - g, 32, col_b);
        }
        if (border) DrawLinep(picture, prgc0, 10 * w1, 32, x, 32, col_b);
        text_write_pixmap(picture, prgc1, x + tw(prfont1, "X") / 2, 16 - h1 / 2, label.c_str(),
                          prfont1);
        data_write(1);
    }
    // The buffer is static and XDestroyImage would free it, so it is detached first.
    image->data = nullptr;
    Imagedestroy(image);
    header();
}

void small_sheet() {
    const bool title = pr_byte(kPrTitle) != 0;
    const bool border = pr_byte(kPrBorder) != 0;
    const int mode = pr_bitmode();
    const int g = border ? 1 : 0, B = 16 + g, P = 16 + g;
    const int first = first_row(), last = last_row();
    const int rows = last - first + 1;
    picture = Open_pixmap(kPageWidth, B, prgc0);
    // The two headers are drawn in picture, not textp1, so they count as rows of B. All 64 rows
    // with a border take 17 * 66 = 1122, plus the title's five lines.
    set_page("screen small", static_cast<uint32_t>(B * (rows + 2) + (title ? 5 * p_height1 : 0)));
    printer_color_set(mode);
    if (title) title_block();

    const int w0 = widest(prfont0), h0 = font_height(prfont0);
    auto header = [&] {
        for (int c = 0; c < 64; ++c)
            text_write_pixmap(picture, prgc0,
                              tw(prfont0, "XXXXXXXXXXXXXXXX") + P / 2 - tw(prfont0, "XX") / 2 +
                                  c * P,
                              P / 2 - h0 / 2, hex_digits(static_cast<unsigned>(c), 2).c_str(),
                              prfont0);
        data_write(1);
    };
    header();
    // The magnification is 2 here, so a whole character is 16 pixels wide and a quarter 8.
    const int size = pr_word32(kPrCharSize) == 0 ? 16 : 8;
    static uint8_t buffer[16 * 16];
    XImage* image = Imagecreate(size, size);
    image->data = reinterpret_cast<char*>(buffer);
    for (int r = first; r <= last; ++r) {
        const std::string label = hex_digits(static_cast<unsigned>(r), 2);
        text_write_pixmap(picture, prgc0, tw(prfont0, "XXXXXXXXXXXXX") + tw(prfont0, "X") / 2,
                          8 - h0 / 2, label.c_str(), prfont0);
        int x = 16 * w0;
        for (int c = 0; c < 64; ++c) {
            const Cell cell = screen_cell(64 * r + c);
            if (cell.set) draw_cell(image, buffer, cell, x, 0, 2);
            x += P;
            if (border) DrawLinep(picture, prgc0, x - g, 0, x - g, 16, col_b);
        }
        if (border) DrawLinep(picture, prgc0, 16 * w0, 16, x - g, 16, col_b);
        text_write_pixmap(picture, prgc0, x + tw(prfont0, "X") / 2, 8 - h0 / 2, label.c_str(),
                          prfont0);
        data_write(1);
    }
    image->data = nullptr;
    Imagedestroy(image);
    header();
}

}  // namespace

int screen_sheet_main(int argc, char** argv, bool large) {
    // Only the large sheet copies from arw, so only it has print_main create the arrows.
    PrintProgram program{kReadChars | kReadScreen, large, large ? large_check : small_check,
                         large ? large_sheet : small_sheet};
    return print_main(argc, argv, program);
}
