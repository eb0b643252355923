// Rasterisers that draw on pixmaps: characters as filled rectangles, blocks of screen or panel
// cells with their labels, and the four flip arrows of those labels.
#include <cstring>

#include "printers/core/print_core.hpp"

// Paints characters and cell blocks on X drawables, with the flip variants reached through tables
// indexed by the flip value. Screen and panel cells are unpacked by cell_at, rastered by
// printer_chara into a static buffer, put on the drawable as an image and then optionally
// labelled. Labels copy their arrow from arw, so printer_arrow has to run before a labelled block
// is drawn and printer_arrow_free after the last one. The direct rasterisers need no image and
// fill rectangles instead.
Pixmap arw[4];

namespace {

const unsigned char arrow_bits[4][20] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
     0x38, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x44, 0x00, 0xC6, 0x00,
     0xFF, 0x01, 0xC6, 0x00, 0x44, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0x00, 0x00, 0x10, 0x00, 0x38, 0x00, 0x7C, 0x00, 0x10, 0x00,
     0x10, 0x00, 0x10, 0x00, 0x7C, 0x00, 0x38, 0x00, 0x10, 0x00},
    {0x00, 0x00, 0x10, 0x00, 0x38, 0x00, 0x10, 0x00, 0x92, 0x00,
     0xFF, 0x01, 0x92, 0x00, 0x10, 0x00, 0x38, 0x00, 0x10, 0x00},
};

// Fills just the rectangles that real_chara_rects returns, each with its own pixel value; dots
// outside them keep what was drawn before.
void real_chara(int flip, Drawable d, int palbits, int x, int y, const PrintChar& ch, int mode,
                int m, int div) {
    for (const PixelRect& r : real_chara_rects(flip, palbits, ch, x, y, mode, m, div))
        Fillboxp(d, prgc1, r.x, r.y, r.width, r.height, r.pixel);
}

struct Cell {
    int flip, priority, palette, set, character;
};

// Unpacks the six bytes of a cell. Byte 3 tells whether the cell is set, and the character number
// is stored high byte first: 0x01, 0x2C is 300.
Cell cell_at(const uint8_t (*cells)[6], int index) {
    const uint8_t* c = cells[index];
    return {c[0] & 3, c[1], c[2], c[3], c[4] << 8 | c[5]};
}

void cell_label(Drawable d, int x, int y, const Cell& cell, int mode) {
    int w = text_width(prfont0, "X");
    int h0 = font_height(prfont0);
    // Masked to 12 bits so that the number fits the three digits.
    std::string number = hex_digits(static_cast<unsigned>(cell.character) & 0xFFF, 3);
    text_write_pixmap_color(d, prgc0, x, y, number.c_str(), prfont0, col_r, back);
    // Mode 2 prints no palette number; priority and arrow keep their places all the same.
    if (mode != 2)
        text_write_pixmap_color(d, prgc0, x + w, y + h0 + 1, number_text(cell.palette), prfont0,
                                col_g, back);
    text_write_pixmap_color(d, prgc0, x + 2 * w, y + h0 + 1, number_text(cell.priority), prfont0,
                            col_m, back);
    Copy_pix_pix(arw[cell.flip], d, prgc0, 0, 0, 10, 10, x + 3 * w, y + h0 + 3);
}

}  // namespace

// RealCharaRaster has no flip parameter, so each of these four functions fixes one value and the
// table below is indexed with it: bit 0 is horizontal, bit 1 vertical.
void printer_real_chara_standard(Drawable d, int palbits, int x, int y, PrintChar ch, int mode,
                                 int m, int div) {
    real_chara(0, d, palbits, x, y, ch, mode, m, div);
}
void printer_real_chara_hflip(Drawable d, int palbits, int x, int y, PrintChar ch, int mode,
                              int m, int div) {
    real_chara(1, d, palbits, x, y, ch, mode, m, div);
}
void printer_real_chara_vflip(Drawable d, int palbits, int x, int y, PrintChar ch, int mode,
                              int m, int div) {
    real_chara(2, d, palbits, x, y, ch, mode, m, div);
}
void printer_real_chara_vhflip(Drawable d, int palbits, int x, int y, PrintChar ch, int mode,
                               int m, int div) {
    real_chara(3, d, palbits, x, y, ch, mode, m, div);
}
const RealCharaRaster printer_real_chara[4] = {
    printer_real_chara_standard, printer_real_chara_hflip, printer_real_chara_vflip,
    printer_real_chara_vhflip};

void printer_panel_nml08(Drawable d, XImage* image, int first, int columns, int rows, int mode,
                         int numbers, int gap, int cell_size, int scale,
                         const uint8_t (*cells)[6], const uint8_t (*chars)[64]) {
    static uint8_t buffer[32 * 32];
    image->data = reinterpret_cast<char*>(buffer);
    // The character comes out 8 * m dots a side, 32 or 16, and cell_size and the image should
    // match that.
    const int m = scale ? 4 : 2;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // The sheet is 32 cells wide whatever the block's width, so the next row of the block
            // lies 32 entries on.
            Cell cell = cell_at(cells, first + 32 * r + c);
            int x = c * (cell_size + gap), y = r * (cell_size + gap);
            // An unset cell is painted in the background colour and gets no label.
            if (cell.set == 0) {
                Fillboxp(d, prgc0, x, y, cell_size, cell_size, back);
                continue;
            }
            printer_chara[cell.flip](buffer, palette_bits(cell.palette, mode),
                                     char_of(chars, cell.character % 1024), mode, m, 1);
            Imageputp(d, prgc0, image, 0, 0, x, y, cell_size, cell_size);
            if (numbers) cell_label(d, x, y, cell, mode);
        }
    }
    // Detaches the static buffer, so that the caller can destroy the image without its data being
    // freed.
    image->data = nullptr;
}

// Draws each cell as 2 x 2 characters, with m half that of the 8-dot version so that both fill a
// cell of the same size.
void printer_panel_nml16(Drawable d, XImage* image, int first, int columns, int rows, int mode,
                         int numbers, int gap, int cell_size, int scale,
                         const uint8_t (*cells)[6], const uint8_t (*chars)[64]) {
    static uint8_t buffer[16 * 16];
    image->data = reinterpret_cast<char*>(buffer);
    const int m = scale ? 2 : 1;
    const int q = 8 * m;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            Cell cell = cell_at(cells, first + 32 * r + c);
            int x = c * (cell_size + gap), y = r * (cell_size + gap);
            if (cell.set == 0) {
                Fillboxp(d, prgc0, x, y, cell_size, cell_size, back);
                continue;
            }
            for (int k = 0; k < 2; ++k) {
                for (int i = 0; i < 2; ++i) {
                    // The right neighbour is 1 further and the lower one 16 further, wrapping at
                    // the table's 1024 entries: 1023 with k = 1 and i = 1 is 1040, which becomes
                    // 16.
                    int n = (cell.character + 16 * k + i) % 1024;
                    // A flipped cell swaps its halves here, and printer_chara mirrors each
                    // character itself; both are needed for a mirrored whole.
                    int dx = (cell.flip & 1) ? (1 - i) * q : i * q;
                    int dy = (cell.flip & 2) ? (1 - k) * q : k * q;
                    printer_chara[cell.flip](buffer, palette_bits(cell.palette, mode),
                                             char_of(chars, n), mode, m, 1);
                    Imageputp(d, prgc0, image, 0, 0, x + dx, y + dy, cell_size / 2,
                              cell_size / 2);
                }
            }
            if (numbers) cell_label(d, x, y, cell, mode);
        }
    }
    image->data = nullptr;
}

// Indexed by the character size field of the job: 0 for 8 x 8, 1 for 16 x 16.
const PanelRaster printer_panel[2] = {printer_panel_nml08, printer_panel_nml16};

void printer_arrow() {
    // The arrows are made with the current col_b and back, so those colours have to be set
    // beforehand.
    for (int i = 0; i < 4; ++i) arw[i] = Pixmapfrombitmap(arrow_bits[i], 10, 10, col_b, back);
}

void printer_arrow_free() {
    for (int i = 0; i < 4; ++i) {
        if (arw[i]) Free_pixmap(arw[i]);
        // Cleared after freeing, so a second call finds nothing to free.
        arw[i] = 0;
    }
}
