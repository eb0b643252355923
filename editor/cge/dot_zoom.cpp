// Dot zoom rendering. The painters follow the grid rules one block at a time; the renderer
// builds each dot row's pixel rows once and copies them, because every pixel row of a block
// row but the last differs from the others only in the right column of a few dots.
#include "editor/cge/dot_zoom.hpp"

#include <cstring>

#include "editor/cge/bank_image.hpp"
#include "editor/cge/cge_state.hpp"

namespace {

uint8_t fg() { return static_cast<uint8_t>(fore); }
uint8_t bg() { return static_cast<uint8_t>(back); }
// Grid alternation: 1/1 at every position, 4/4 in runs of four.
uint8_t alt11(int pos) { return (pos & 1) ? fg() : bg(); }
uint8_t alt44(int pos) { return (pos & 4) ? fg() : bg(); }

enum class Edge { Value, Alt11, Alt44, Back };

// One painter as its right column, bottom row and corner rules.
void paint(uint8_t* p, int v, int n, int stride, Edge right, Edge bottom, Edge corner)
{
    auto rule = [&](Edge e, int pos) -> uint8_t {
        switch (e) {
        case Edge::Value: return static_cast<uint8_t>(v);
        case Edge::Alt11: return alt11(pos);
        case Edge::Alt44: return alt44(pos);
        case Edge::Back: return bg();
        }
        return static_cast<uint8_t>(v);
    };
    for (int r = 0; r < n - 1; ++r) {
        std::memset(p + r * stride, v, n - 1);
        p[r * stride + n - 1] = rule(right, r);
    }
    uint8_t* last = p + (n - 1) * stride;
    for (int c = 0; c < n - 1; ++c) last[c] = rule(bottom, c);
    last[n - 1] = rule(corner, n - 1);
}

}  // namespace

void dot_plain(uint8_t* p, int v, int n, int s) { paint(p, v, n, s, Edge::Value, Edge::Value, Edge::Value); }
void dot_edge_r(uint8_t* p, int v, int n, int s) { paint(p, v, n, s, Edge::Alt11, Edge::Value, Edge::Alt11); }
void dot_edge_b(uint8_t* p, int v, int n, int s) { paint(p, v, n, s, Edge::Value, Edge::Alt11, Edge::Alt11); }
void dot_edge_rb(uint8_t* p, int v, int n, int s) { paint(p, v, n, s, Edge::Alt11, Edge::Alt11, Edge::Alt11); }
void dot_grid(uint8_t* p, int v, int n, int s) { paint(p, v, n, s, Edge::Back, Edge::Back, Edge::Back); }
void dot_grid_r(uint8_t* p, int v, int n, int s) { paint(p, v, n, s, Edge::Alt44, Edge::Back, Edge::Alt44); }
void dot_grid_b(uint8_t* p, int v, int n, int s) { paint(p, v, n, s, Edge::Back, Edge::Alt44, Edge::Back); }
void dot_grid_rb(uint8_t* p, int v, int n, int s) { paint(p, v, n, s, Edge::Alt44, Edge::Alt44, Edge::Alt44); }

namespace {

// The values of one row of visible dots: colour bits of each dot with the palette bits of its
// character's top-left pixel.
void dot_values(const uint8_t* image, int bitmode, int origin_x, int row, int columns,
                uint8_t* out)
{
    int cm = colour_mask(bitmode), pm = palette_mask(bitmode);
    const uint8_t* src = image + kBankImageSide * row + 8 * origin_x;
    const uint8_t* top = image + kBankImageSide * (row & ~7) + 8 * origin_x;
    for (int j = 0; j < columns; j += 8) {
        int pal = top[j] & pm;
        for (int k = 0; k < 8; ++k) out[j + k] = static_cast<uint8_t>((src[j + k] & cm) | pal);
    }
}

template <int N>
void render(const uint8_t* image, uint8_t* out, int bitmode, int origin_x, int origin_y, bool grid)
{
    constexpr int columns = kCanvasWidth / N, rows = kCanvasHeight / N;
    uint8_t v[columns];
    const uint8_t f = fg(), b = bg();
    for (int i = 0; i < rows; ++i) {
        dot_values(image, bitmode, origin_x, 8 * origin_y + i, columns, v);
        uint8_t* block = out + static_cast<size_t>(i) * N * kCanvasWidth;
        bool border_row = (i & 7) == 7;
        // Pixel row 0: the dots' inner value, then the right column of pixel row 0.
        uint8_t* row0 = block;
        for (int j = 0; j < columns; ++j) {
            uint8_t* p = row0 + j * N;
            std::memset(p, v[j], N - 1);
            p[N - 1] = (grid || (j & 7) == 7) ? b : v[j];
        }
        // Pixel rows 1 to N-2: row 0 with the right column of the border dots for that row.
        for (int r = 1; r < N - 1; ++r) {
            uint8_t* row = block + r * kCanvasWidth;
            std::memcpy(row, row0, kCanvasWidth);
            uint8_t edge = grid ? ((r & 4) ? f : b) : ((r & 1) ? f : b);
            for (int j = 7; j < columns; j += 8) row[j * N + N - 1] = edge;
        }
        // Pixel row N-1: the bottom row, and the corner.
        uint8_t* last = block + (N - 1) * kCanvasWidth;
        uint8_t corner_edge = grid ? (((N - 1) & 4) ? f : b) : (((N - 1) & 1) ? f : b);
        if (!border_row) {
            if (grid) {
                std::memset(last, b, kCanvasWidth);
            } else {
                std::memcpy(last, row0, kCanvasWidth);
            }
            for (int j = 7; j < columns; j += 8) last[j * N + N - 1] = corner_edge;
        } else {
            for (int j = 0; j < columns; ++j) {
                uint8_t* p = last + j * N;
                for (int c = 0; c < N - 1; ++c)
                    p[c] = grid ? ((c & 4) ? f : b) : ((c & 1) ? f : b);
                bool right = (j & 7) == 7;
                p[N - 1] = grid ? (right ? corner_edge : b) : corner_edge;
            }
        }
    }
}

}  // namespace

// Seven rows of seven inner dots and a right-column dot, then the bottom row.
#define KIV_ROW(in, r) in, in, in, in, in, in, in, r
#define KIV_TABLE(in, r, b, rb)                                                             \
    KIV_ROW(in, r), KIV_ROW(in, r), KIV_ROW(in, r), KIV_ROW(in, r), KIV_ROW(in, r),         \
        KIV_ROW(in, r), KIV_ROW(in, r), KIV_ROW(b, rb)
const DotPainter dot_painters_a[64] = {KIV_TABLE(dot_plain, dot_edge_r, dot_edge_b, dot_edge_rb)};
const DotPainter dot_painters_b[64] = {KIV_TABLE(dot_grid, dot_grid_r, dot_grid_b, dot_grid_rb)};
#undef KIV_TABLE
#undef KIV_ROW

int canvas_dot_size(int zoom) { return zoom <= 0 ? 4 : zoom == 1 ? 8 : 16; }

const DotPainter* canvas_painters(int zoom) { return zoom <= 0 ? dot_painters_a : dot_painters_b; }

namespace {

// Keeps the view inside the bank image whatever origin a caller hands in.
void clamp_origin(int zoom, int* x, int* y)
{
    int n = canvas_dot_size(zoom);
    int max_x = 32 - kCanvasWidth / n / 8, max_y = 32 - kCanvasHeight / n / 8;
    *x = *x < 0 ? 0 : *x > max_x ? max_x : *x;
    *y = *y < 0 ? 0 : *y > max_y ? max_y : *y;
}

}  // namespace

void dot_zoom_view(const uint8_t* image, uint8_t* out, int bitmode, int zoom, int origin_x,
                   int origin_y)
{
    clamp_origin(zoom, &origin_x, &origin_y);
    switch (zoom) {
    case 0: render<4>(image, out, bitmode, origin_x, origin_y, false); break;
    case 1: render<8>(image, out, bitmode, origin_x, origin_y, true); break;
    default: render<16>(image, out, bitmode, origin_x, origin_y, true); break;
    }
}

void dot_zoom_view_painters(const uint8_t* image, uint8_t* out, int bitmode, int zoom,
                            int origin_x, int origin_y)
{
    clamp_origin(zoom, &origin_x, &origin_y);
    int n = canvas_dot_size(zoom), columns = kCanvasWidth / n, rows = kCanvasHeight / n;
    int cm = colour_mask(bitmode), pm = palette_mask(bitmode);
    const DotPainter* table = canvas_painters(zoom);
    int pal = 0;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const uint8_t* px = image + kBankImageSide * (8 * origin_y + i) + 8 * origin_x + j;
            if (j % 8 == 0) pal = image[kBankImageSide * (8 * origin_y + (i & ~7)) + 8 * origin_x + j] & pm;
            int v = (*px & cm) | pal;
            table[8 * (i % 8) + (j % 8)](out + static_cast<size_t>(i) * n * kCanvasWidth + j * n, v,
                                         n, kCanvasWidth);
        }
    }
}

void dot_zoom(const uint8_t* image, uint8_t* work_image)
{
    const BankRecord& r = cgbank[char_bank & 3];
    dot_zoom_view(image, work_image, r.bitmode, char_zoom, r.view_x, r.view_y);
}
