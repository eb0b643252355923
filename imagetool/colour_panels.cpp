// Plain rules of the colour panels and colour windows.
#include "imagetool/colour_panels.hpp"

#include <cstring>

#include "imagetool/colour_stats.hpp"
#include "imagetool/imgtool_state.hpp"

// Holds the arithmetic and table updates behind the colour windows, with no drawing of its own. A
// press is turned into a swatch index and a drag into a count of columns and rows; each_swatch
// then clips that rectangle to the grid before the palette or the fixed-colour list is changed.
// Index, columns and rows are counted on a grid 16 wide and 15 high.
std::string color_numtxt(int value) {
    static const char* const kDigits[16] = {"０", "１", "２", "３", "４", "５", "６", "７",
                                            "８", "９", "Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ"};
    const int v = value & 0xFF;
    return to_eucjp((std::string(kDigits[v >> 4]) + kDigits[v & 15]).c_str());
}

// A swatch counts once the drag covers 11 of its 21 pixels: 10 gives 0, 11 gives 1, 31 still 1 and
// 32 gives 2.
int swatch_span(int size) { return (size + 10) / 21; }

int swatch_index(int x, int y, int ox, int oy) {
    int column = (x + ox) / 21, row = (y + oy) / 21;
    if (column > 15) column = 15;
    if (row > 14) row = 14;
    return column + 16 * row;
}

// Only the part of the offset within one swatch matters: with ox = 30 and x = 20, 30 % 21 is 9,
// (20 + 9) / 21 is 1, and the corner lies at 21 - 9 = 12.
void swatch_corner(int x, int y, int ox, int oy, int* sx, int* sy) {
    *sx = ((x + ox % 21) / 21) * 21 - ox % 21;
    *sy = ((y + oy % 21) / 21) * 21 - oy % 21;
}

namespace {

// Calls f(entry) for the swatches of the rectangle that lie on the 16x15 grid, row by row.
template <class F>
void each_swatch(int i, int cols, int rows, F f) {
    const int c0 = i % 16, r0 = i / 16;
    for (int r = r0; r < r0 + rows && r < 15; ++r)
        for (int c = c0; c < c0 + cols && c < 16; ++c) f(r * 16 + c);
}

}  // namespace

void swatches_put(int i, int cols, int rows) {
    each_swatch(i, cols, rows, [](int e) {
        color_work_palette[e][0] = color_control_r_num;
        color_work_palette[e][1] = color_control_g_num;
        color_work_palette[e][2] = color_control_b_num;
    });
    // Must come before print_image, which recounts the colours from the RGB image and reorders the
    // palette; otherwise the new entries would be lost.
    palette_rgb();
    print_image();
}

void swatches_fix(int i, int cols, int rows) {
    each_swatch(i, cols, rows, [](int e) {
        for (int k = 0; k < fix_color_count; ++k)
            if (std::memcmp(fix_color[k], color_work_palette[e], 3) == 0) return;
        if (fix_color_count >= 256) return;  // the list holds 256 colours
        std::memcpy(fix_color[fix_color_count++], color_work_palette[e], 3);
    });
}

void fix_swatches_remove(int i, int cols, int rows) {
    const int c0 = i % 16, r0 = i / 16;
    // Going from the highest index down, each memmove shifts only entries already dealt with.
    // Going up, removing entry 3 would move entry 4 into its place and the loop would step over
    // it.
    for (int r = r0 + rows - 1; r >= r0; --r)
        for (int c = c0 + cols - 1; c >= c0; --c) {
            if (r > 14 || c > 15) continue;
            const int e = r * 16 + c;
            if (e >= fix_color_count) continue;
            std::memmove(fix_color[e], fix_color[e + 1], 3 * static_cast<size_t>(fix_color_count - e - 1));
            --fix_color_count;
        }
}

void import_box_from_drag(int bx, int by, int w, int h) {
    const int rw = (w + 15) / 16 * 16, rh = (h + 15) / 16 * 16;
    G_auto_file_read_xpos = bx / 2;
    G_auto_file_read_ypos = by / 2;
    G_auto_file_read_width = rw / 2;
    G_auto_file_read_height = rh / 2;
}
