// The object view picture against a pixel-by-pixel reference that mirrors whole part pictures:
// flips, sizes, V mode, palettes, the front-most part on top, colour 0 opaque or see-through,
// grid, axes and the rotation-centre cross.
#include "editor/obj2/tests/obj2_fixture.hpp"

#include <vector>

#include "editor/obj2/obj2_render.hpp"
#include "editor/obj2/obj2_sheet.hpp"

namespace {

constexpr uint8_t kFore = 200, kBack = 201;

class Render : public Obj2Fixture {
protected:
    void SetUp() override {
        Obj2Fixture::SetUp();
        uint32_t seed = 12345;
        for (auto* c : chars)
            for (uint8_t& d : c->dot) {
                seed = seed * 1103515245u + 12345u;
                d = static_cast<uint8_t>((seed >> 16) & 0x7f);  // palette bits above the colour
                if ((seed >> 8) % 5 == 0) d &= 0x70;            // some colour-0 pixels
            }
    }
    std::vector<uint8_t> render(const Obj2View& v, int w, int h, int rota = 0) {
        std::vector<uint8_t> buf(static_cast<size_t>(w) * h);
        Obj2Canvas c{buf.data(), w, h, w, kFore, kBack};
        obj2_render_view(c, v, obj(), obj2param[0], rota);
        return buf;
    }
    // The front-most part colour at a pixel, or -1 where no part shows.
    int reference(const Obj2View& v, int w, int h, int x, int y) {
        const Obj2BankRecord& r = obj2param[0];
        int z = v.zoom, dw = o2zoomdotw[z], dh = o2zoomdoth[z] / o2vmode[r.vmode];
        int ox = w / 2 + o2zoomchrw[z] * v.scroll_x, oy = h / 2 + o2zoomchrh[z] * v.scroll_y;
        for (const Obj2Part& p : obj().part) {
            if (!p.used()) continue;
            int n = o2objsize[r.sizemode * 2 + p.large()], N = 8 * n;
            int bx = ox + o2zoomdotw[z] * p.x(), by = oy + o2zoomdoth[z] * p.y();
            if (x < bx || y < by || x >= bx + N * dw || y >= by + N * dh) continue;
            int col = (x - bx) / dw, row = (y - by) / dh;
            if (p.hflip()) col = N - 1 - col;
            if (p.vflip()) row = N - 1 - row;
            int num = p.character();
            int ch = (num & 0xF00) + (((num >> 4) + row / 8) % 16) * 16 + ((num + col / 8) % 16);
            int colour = chars[ch]->dot[(row % 8) * 8 + col % 8] & 15;
            if (colour == 0 && v.real) continue;
            return p.palette() * 16 + colour;
        }
        return -1;
    }
    void compare(const Obj2View& v, int w, int h) {
        auto buf = render(v, w, h);
        int shown = 0;
        const int ox = w / 2 + o2zoomchrw[v.zoom] * v.scroll_x;
        const int oy = h / 2 + o2zoomchrh[v.zoom] * v.scroll_y;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (x == ox || y == oy) {  // the axes lie over everything
                    ASSERT_EQ(buf[y * w + x], kFore);
                    continue;
                }
                int want = reference(v, w, h, x, y), got = buf[y * w + x];
                if (want < 0) {
                    ASSERT_TRUE(got == kFore || got == kBack) << x << "," << y;
                } else {
                    ++shown;
                    ASSERT_EQ(got, want) << x << "," << y << " zoom " << v.zoom;
                }
            }
        EXPECT_GT(shown, 0);
    }
};

TEST_F(Render, PartsMatchTheReferenceAcrossZoomsFlipsAndModes) {
    Obj2Part* p = obj().part;
    p[0] = part(-5, -7, 0x5AE, 3);       // column nibble 14: wraps to 15, 0, 1 inside the page
    p[0].set_large(1);
    p[0].set_flip(0, 1);
    p[1] = part(3, 2, 0x9F3, 6);
    p[1].set_flip(1, 0);
    p[2] = part(-20, 6, 0x0FF, 1);
    p[2].set_flip(1, 1);
    p[2].set_large(1);
    p[3] = part(10, -30, 0x777, 7);
    p[4] = part(-40, -9, 0xC12, 0);
    p[4].set_large(1);
    struct Case { int zoom, real, sizemode, vmode, sx, sy, frame; };
    const Case cases[] = {{0, 0, 0, 0, 0, 0, 0}, {1, 1, 3, 0, 1, -2, 0}, {2, 0, 5, 1, -1, 1, 0},
                          {0, 1, 4, 1, 2, 0, 0},  {1, 0, 1, 0, 0, 0, 1}};
    for (const Case& c : cases) {
        obj2param[0].sizemode = c.sizemode;
        obj2param[0].vmode = c.vmode;
        Obj2View v = view();
        v.zoom = c.zoom;
        v.real = c.real;
        v.frame = c.frame;
        v.scroll_x = c.sx;
        v.scroll_y = c.sy;
        if (c.frame) {
            // Frames draw over the parts: only where a frame line lies is the picture other.
            auto buf = render(v, 256, 256);
            int bx = 128 + 4 * p[0].x(), by = 128 + 4 * p[0].y();  // the front part's corner
            EXPECT_EQ(buf[by * 256 + bx], kFore);
            continue;
        }
        compare(v, 256, 256);
        compare(v, 512, 512);
    }
}

TEST_F(Render, ColourZeroCoversTheGridOnlyInTheImageMode) {
    for (int c = 0; c < 0x100; ++c)
        for (int i = 0; i < 64; ++i) chars[c]->dot[i] = 0x20;  // palette 2, colour 0
    obj().part[0] = part(0, 0, 0x010, 4, 0, 1);  // 16 x 16 dots: pixels 128..159
    Obj2View v = view();
    v.frame = 0;
    // Dot (0, 0) at 128, 128 is on the axes; (1, 1) at 130, 130 is inside the part.
    auto img = render(v, 256, 256);
    EXPECT_EQ(img[130 * 256 + 130], 4 * 16);
    EXPECT_EQ(img[(128 + 16) * 256 + 130], 4 * 16);  // grid row 16 pixels down covered
    v.real = 1;
    auto direct = render(v, 256, 256);
    EXPECT_EQ(direct[130 * 256 + 130], kBack);
    EXPECT_NE(direct[(128 + 16) * 256 + 130], 4 * 16);
}

TEST_F(Render, GridAxesAndTheRotationCross) {
    Obj2View v = view();
    v.scroll_x = 1;
    obj().cx = 11;
    obj().cy = -5;
    auto plain = render(v, 256, 256);
    const int ox = 128 + 16, oy = 128;
    EXPECT_EQ(plain[oy * 256 + 3], kFore);            // horizontal axis, solid
    EXPECT_EQ(plain[(oy + 16) * 256 + 0], kFore);     // dashed grid: 2 on
    EXPECT_EQ(plain[(oy + 16) * 256 + 2], kBack);     // 2 off
    EXPECT_EQ(plain[5 * 256 + ox - 32], kFore);       // a vertical grid line (5 = 2 on 2 off 1)
    const int px = ox + 22, py = oy - 10;
    EXPECT_EQ(plain[(py - 4) * 256 + px - 4], kBack);
    auto rota = render(v, 256, 256, 1);
    EXPECT_EQ(rota[(py - 4) * 256 + px - 4], kFore);
    EXPECT_EQ(rota[(py + 4) * 256 + px - 4], kFore);
    EXPECT_EQ(rota[py * 256 + px], kFore);
}

}  // namespace

namespace {

TEST_F(Render, SheetPagesSideBySideWithTheFirstPixelsPalette) {
    // Bank 3, page 2, row 5, column 9; palette 3 from the first pixel byte, the other bytes'
    // upper bits ignored.
    Character* c = chars[3 * 1024 + 2 * 256 + 5 * 16 + 9];
    for (int i = 0; i < 64; ++i) c->dot[i] = static_cast<uint8_t>(0x70 | (i & 15));
    c->dot[0] = 0x31;
    obj2_sheet_build(3);
    const uint8_t* half = O2ChrImageData[1];
    const int x0 = 2 * 256 + 9 * 16, y0 = 5 * 16;
    EXPECT_EQ(half[y0 * 1024 + x0], 0x31);
    EXPECT_EQ(half[y0 * 1024 + x0 + 1], 0x31);            // 2 x 2 pixels a dot
    EXPECT_EQ(half[(y0 + 3) * 1024 + x0 + 2 * 7], 0x30 | 15);  // row 1, column 7: byte 15
    // Bank 0 (the one after 3) lands in half 0.
    EXPECT_EQ(O2ChrImageData[0][0], (chars[0]->dot[0] & 0x70) | (chars[0]->dot[0] & 15));
}

}  // namespace
