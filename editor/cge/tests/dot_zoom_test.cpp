// Dot zoom on plain buffers: the grid pixels each painter draws, the palette of a character's
// top-left pixel, the view's placement, and the fast renderer against the painter-by-painter one.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "editor/cge/cge_state.hpp"
#include "editor/cge/dot_zoom.hpp"

namespace {

constexpr uint8_t F = 255, B = 254;  // fore, back at their start-up cells

// One painter on a small buffer: the block as rows of cells.
std::vector<uint8_t> painted(DotPainter p, int n, int v)
{
    std::vector<uint8_t> buf(n * n, 0);
    p(buf.data(), v, n, n);
    return buf;
}

}  // namespace

TEST(DotPainters, GridColumnsRowsAndCorners)
{
    // n = 4 (zoom 0): the right column of a character's last dot alternates back, fore from the
    // top, and its corner is fore.
    auto a = painted(dot_edge_r, 4, 7);
    EXPECT_EQ(a[3], B);
    EXPECT_EQ(a[7], F);
    EXPECT_EQ(a[11], B);
    EXPECT_EQ(a[15], F);
    EXPECT_EQ(a[12], 7);  // its bottom row is the dot's value
    auto rb = painted(dot_edge_rb, 4, 7);
    EXPECT_EQ(rb[15], F);
    EXPECT_EQ(rb[12], B);
    EXPECT_EQ(rb[13], F);
    auto plain = painted(dot_plain, 4, 9);
    EXPECT_EQ(plain, std::vector<uint8_t>(16, 9));

    // n = 8 (zoom 1): runs of four on the character borders, back between dots.
    auto r = painted(dot_grid_r, 8, 5);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(r[8 * i + 7], i < 4 ? B : F) << i;
    EXPECT_EQ(r[63], F);
    for (int c = 0; c < 7; ++c) EXPECT_EQ(r[56 + c], B);
    auto b = painted(dot_grid_b, 8, 5);
    for (int c = 0; c < 7; ++c) EXPECT_EQ(b[56 + c], c < 4 ? B : F) << c;
    EXPECT_EQ(b[63], B);
    auto g = painted(dot_grid, 8, 5);
    EXPECT_EQ(g[0], 5);
    EXPECT_EQ(g[7], B);
    EXPECT_EQ(g[63], B);

    // n = 16 (zoom 2).
    auto big = painted(dot_grid_rb, 16, 3);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(big[16 * i + 15], (i & 4) ? F : B) << i;
    EXPECT_EQ(big[255], F);
}

TEST(DotPainters, TablesByPlaceInTheCharacter)
{
    EXPECT_EQ(dot_painters_a[0], dot_plain);
    EXPECT_EQ(dot_painters_a[7], dot_edge_r);
    EXPECT_EQ(dot_painters_a[56], dot_edge_b);
    EXPECT_EQ(dot_painters_a[63], dot_edge_rb);
    EXPECT_EQ(dot_painters_b[6 * 8 + 6], dot_grid);
    EXPECT_EQ(dot_painters_b[3 * 8 + 7], dot_grid_r);
    EXPECT_EQ(dot_painters_b[7 * 8 + 2], dot_grid_b);
    EXPECT_EQ(dot_painters_b[63], dot_grid_rb);
}

TEST(DotZoom, ViewPlacementAndCharacterPalette)
{
    std::vector<uint8_t> img(kBankImageBytes, 0), out(kCanvasBytes, 0);
    // Zoom 0 at (0, 0): the first dot of character row 3 starts at canvas row 96; the row above
    // is the dotted border of character row 2.
    img[256 * 24 + 0] = 2;
    dot_zoom_view(img.data(), out.data(), 1, 0, 0, 0);
    EXPECT_EQ(out[96 * kCanvasWidth + 0], 2);
    EXPECT_EQ(out[95 * kCanvasWidth + 0], B);
    EXPECT_EQ(out[95 * kCanvasWidth + 1], F);
    EXPECT_EQ(out[94 * kCanvasWidth + 0], 0);
    // 2-bit mode: a character whose top-left pixel has palette 3 shows 0x11 as colour 1 of
    // palette 3.
    img[256 * 8 + 8] = 0x0c;
    img[256 * 9 + 9] = 0x11;
    dot_zoom_view(img.data(), out.data(), 0, 0, 0, 0);
    EXPECT_EQ(out[(9 * 4) * kCanvasWidth + 9 * 4], 0x0d);
    // 8-bit mode: the pixel itself.
    dot_zoom_view(img.data(), out.data(), 2, 0, 0, 0);
    EXPECT_EQ(out[(9 * 4) * kCanvasWidth + 9 * 4], 0x11);
    // Zoom 2, origin (24, 26): the last bank pixel is the last dot of the canvas.
    img[256 * 255 + 255] = 0x33;
    dot_zoom_view(img.data(), out.data(), 2, 2, 24, 26);
    EXPECT_EQ(out[(47 * 16) * kCanvasWidth + 63 * 16], 0x33);
}

TEST(DotZoom, FastPathMatchesThePainters)
{
    std::mt19937 rng(7);
    std::vector<uint8_t> img(kBankImageBytes);
    for (auto& p : img) p = static_cast<uint8_t>(rng());
    struct Case {
        int mode, zoom, x, y;
    } cases[] = {{0, 0, 0, 0}, {1, 0, 0, 8}, {2, 0, 0, 5}, {0, 1, 16, 20}, {1, 1, 3, 7},
                 {2, 2, 24, 26}, {1, 2, 0, 0}, {0, 2, 11, 13}};
    std::vector<uint8_t> fast(kCanvasBytes), ref(kCanvasBytes);
    for (auto c : cases) {
        std::fill(fast.begin(), fast.end(), 1);
        std::fill(ref.begin(), ref.end(), 2);
        dot_zoom_view(img.data(), fast.data(), c.mode, c.zoom, c.x, c.y);
        dot_zoom_view_painters(img.data(), ref.data(), c.mode, c.zoom, c.x, c.y);
        ASSERT_EQ(fast, ref) << c.mode << " " << c.zoom << " " << c.x << " " << c.y;
    }
    // An origin beyond the image shows the last view that fits, never bytes past the image.
    dot_zoom_view(img.data(), fast.data(), 1, 1, 40, -3);
    dot_zoom_view(img.data(), ref.data(), 1, 1, 16, 0);
    EXPECT_EQ(fast, ref);
    dot_zoom_view_painters(img.data(), fast.data(), 1, 0, 5, 99);
    dot_zoom_view_painters(img.data(), ref.data(), 1, 0, 0, 8);
    EXPECT_EQ(fast, ref);
}
