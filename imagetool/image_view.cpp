// The image window's cell buffer and colour cells, computed without a display.
#include "imagetool/image_view.hpp"

#include "imagetool/imgtool_state.hpp"

// Builds what the image window shows in plain arrays, so it needs no display. print_image_fill
// turns each pixel's colour number into a cell number, and colour_cells gives those cells their
// 16-bit colours. Both shift by 16, so the two must stay in step.
uint8_t print_image_buf[kViewSide * kViewSide];

void set_color(CellColours cells) {
    for (int i = 2; i <= 13; ++i) {
        const uint16_t v = static_cast<uint16_t>(0xFFFF - 0x0808 * (13 - i));
        cells[i][0] = cells[i][1] = cells[i][2] = v;
    }
}

void print_image_fill() {
    for (int y = 0; y < kImgSide; ++y)
        for (int x = 0; x < kImgSide; ++x) {
            // Numbers from 240 wrap into cells 0-15: 250 gives cell 10.
            const uint8_t cell = static_cast<uint8_t>((image_work_palette[y * kImgSide + x] + 16) % 256);
            uint8_t* p = &print_image_buf[(2 * y) * kViewSide + 2 * x];
            p[0] = p[1] = p[kViewSide] = p[kViewSide + 1] = cell;
        }
    // Drawn after the pixels, since the lines overwrite them; 16 screen pixels span 8 image
    // pixels.
    for (int k = 16; k < kViewSide; k += 16)
        for (int i = 0; i < kViewSide; ++i) {
            print_image_buf[i * kViewSide + k] = 0;  // column k
            print_image_buf[k * kViewSide + i] = 0;  // row k
        }
}

void colour_cells(CellColours cells, const uint8_t (*colours)[3], int count) {
    for (int c = 16; c < 256; ++c) cells[c][0] = cells[c][1] = cells[c][2] = 0;
    const int n = count < 240 ? count : 240;
    // Times 257 repeats the byte, so 0x80 becomes 0x8080 and 255 the full 0xFFFF.
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) cells[16 + i][k] = static_cast<uint16_t>(colours[i][k] * 257);
}

void print_image_cells(CellColours cells) { colour_cells(cells, color_work_palette, color_work_palette_count); }
