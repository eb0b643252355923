// The character sheets: a range of a character bank, enlarged, each character in the palette of
// its first pixel, with the character numbers in hexadecimal.
#include "printers/core/char_sheet.hpp"

#include "printers/core/print_core.hpp"

// Prints a range of a character bank as a sheet, band by band. char_sheet_main gives print_main
// the check and the drawing routine; the drawing takes its line count and heights from
// char_sheet_page, fills one reused pixmap per line and writes it out before starting the next.
void char_sheet_check() {
    if (!pr_colour_fields_ok(pr_bitmode())) job_data_error("PARAMETER");
    if (!pr_char_range_ok()) job_data_error("CHARACTER RANGE");
    if (pr_byte(kPrTitle) && (!pr_name(kPrColName) || !pr_name(kPrChrName)))
        job_data_error("FILE NAME");
}

void char_sheet(CharSheet kind) {
    static const char* names[3] = {"character small", "character medium", "character large"};
    const CharSheetLayout& L = char_sheet_layout(kind);
    const int first = pr_word16(kPrChrFrom), last = pr_word16(kPrChrTo);
    const int mode = pr_bitmode();
    const bool title = pr_byte(kPrTitle) != 0;
    const int h0 = font_height(prfont0), H1 = font_height(prfont1);
    const int W1 = text_width(prfont1, "X"), W4 = text_width(prfont1, "XXXX");
    const CharSheetPage page = char_sheet_page(kind, first, last, title, h0, p_height1);

    picture = Open_pixmap(kPageWidth, page.band_height, prgc0);
    set_page(names[static_cast<int>(kind)], static_cast<uint32_t>(page.page_height));
    printer_color_set(mode);
    if (title) {
        title_set_chr(1);
        title_set_col(2);
        date_set();
        data_write(0);
    }

    // Large enough for the largest sheet, 64 x 64; the others fill only 16 x 16 or 32 x 32 bytes.
    static uint8_t buffer[64 * 64];
    XImage* image = Imagecreate(L.size, L.size);
    image->data = reinterpret_cast<char*>(buffer);
    auto draw_char = [&](int n, int x, int y, GC gc) {
        PrintChar ch = char_of(CHAR, n);
        // Pixel 0 sets the palette for the whole character: in mode 0 a first pixel of 0x1D gives
        // 0x1C, so a pixel of 0x0B becomes 0x1F.
        printer_chara_standard(buffer, ch.dot[0] & atrand[mode], ch, mode, L.magnification, 1);
        Imageputp(picture, gc, image, 0, 0, x, y, L.size, L.size);
    };

    if (kind == CharSheet::large) {
        for (int line = 0, i = first; line < page.lines; ++line, i += 16) {
            for (int n = 0; n < 16; ++n) {
                int ch = i + n;
                if (ch > 1023) break;  // the bank ends here; the rest of the line stays blank
                std::string label = hex_digits(static_cast<unsigned>(ch), 3);
                text_write_pixmap(picture, prgc0, 80 * n, 0, label.c_str(), prfont0);
                draw_char(ch, 80 * n, h0 + 3, prgc0);
            }
            data_write(1);
        }
    } else {
        const bool small = kind == CharSheet::small;
        for (int c = 0; c < L.columns; ++c) {
            for (int n = 0; n < 16; ++n) {
                int x = c * L.column_width + W4 - W1 / 2 + (small ? 8 : 16) + L.pitch * n;
                // Each line starts a multiple of 16 after first, so one heading fits them all:
                // from 0x005 it runs 5 to F, then 0 to 4.
                text_write_pixmap(textp1, prgc1, x, 0, number_text((first + n) & 15), prfont1);
            }
        }
        data_write(0);
        const int label_y = (small ? 8 : 16) - H1 / 2;
        for (int m = 0; m < page.lines; ++m) {
            for (int c = 0; c < L.columns; ++c) {
                const int start = first + 16 * page.lines * c + 16 * m;
                const int x0 = c * L.column_width;
                if (c > 0 && start > last) continue;
                std::string label = hex_digits(static_cast<unsigned>(start) & 0xFFF, 3);
                text_write_pixmap(picture, prgc1, x0 + W1 / 2, label_y, label.c_str(), prfont1);
                for (int n = 0; n < 16; ++n) {
                    int ch = start + n;
                    // The first column fills its sixteen even past last; later columns stop there.
                    if ((c > 0 && ch > last) || ch > 1023) break;
                    draw_char(ch, x0 + W4 + L.pitch * n, 0, prgc1);
                }
            }
            data_write(1);
        }
    }
    // The buffer is static and XDestroyImage frees an image's data, so it is detached first.
    image->data = nullptr;
    Imagedestroy(image);
}

int char_sheet_main(int argc, char** argv, CharSheet kind) {
    // The lambda captures nothing, so the kind reaches it through this static, set before
    // print_main runs.
    static CharSheet current;
    current = kind;
    PrintProgram program{kReadChars, false, char_sheet_check, [] { char_sheet(current); }};
    return print_main(argc, argv, program);
}
