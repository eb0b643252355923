// The display of a panel and the character sheet, against a reference that builds each part as
// a whole picture first, flips the picture and then scales it.
#include "editor/obj/tests/obj_fixture.hpp"

#include <random>
#include <vector>

namespace {

constexpr uint8_t kFore = 250, kBack = 251;

class ObjRender : public objtest::ObjModel {
protected:
    void SetUp() override
    {
        ObjModel::SetUp();
        fore = kFore;
        back = kBack;
    }
    std::vector<uint8_t> render(int p = 0)
    {
        std::vector<uint8_t> v(256 * 256);
        obj_render_display(p, v.data(), 256, 256, 256);
        return v;
    }
    // Fills OBJ character n of bank record r with one colour (palette bits kept apart).
    static void fill_char(int n, uint8_t colour)
    {
        const ObjBankRecord& r = objbk[obj_bank];
        int page = n < 256 ? r.namebase1 : r.namebase2;
        for (uint8_t& d : chars[r.charbank * 1024 + page * 256 + (n & 255)]->dot) d = colour;
    }
};

// The reference: the part's picture of s x s pixels from its characters, flipped as a whole,
// then each pixel as a z by z / d rectangle.
void reference_part(const ObjPart& q, int x, int y, int z, bool real, std::vector<uint8_t>& out)
{
    const ObjBankRecord& r = objbk[obj_bank];
    int s = obj_part_pixels(q), m = s / 8, d = r.vmode ? 2 : 1;
    std::vector<uint8_t> pic(s * s);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) {
            int F = q.character, page = F < 256 ? r.namebase1 : r.namebase2;
            int row = (((F & 255) >> 4) + i) % 16, col = ((F & 15) + j) % 16;
            const Character* c = chars[r.charbank * 1024 + page * 256 + row * 16 + col];
            for (int py = 0; py < 8; ++py)
                for (int px = 0; px < 8; ++px) pic[(i * 8 + py) * s + j * 8 + px] = c->dot[py * 8 + px];
        }
    std::vector<uint8_t> flipped(pic);
    for (int v = 0; v < s; ++v)
        for (int u = 0; u < s; ++u) {
            int su = (q.flip & 1) ? s - 1 - u : u, sv = (q.flip & 2) ? s - 1 - v : v;
            flipped[v * s + u] = pic[sv * s + su];
        }
    for (int v = 0; v < s; ++v)
        for (int u = 0; u < s; ++u) {
            int colour = flipped[v * s + u] & 15;
            if (real && colour == 0) continue;
            for (int yy = 0; yy < z / d; ++yy)
                for (int xx = 0; xx < z; ++xx) {
                    int wx = x + u * z + xx, wy = y + v * (z / d) + yy;
                    if (wx >= 0 && wy >= 0 && wx < 256 && wy < 256)
                        out[wy * 256 + wx] = static_cast<uint8_t>(q.palette * 16 + colour);
                }
        }
}

TEST_F(ObjRender, EmptyObjectShowsGridAndAxes)
{
    std::vector<uint8_t> v = render();
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(v[128 * 256 + i], kFore) << i;
        EXPECT_EQ(v[i * 256 + 128], kFore) << i;
    }
    // Grid lines every 16 window pixels at zoom 2, dashed 2 on 4 off from their start.
    EXPECT_EQ(v[6 * 256 + 16], kFore);
    EXPECT_EQ(v[7 * 256 + 16], kFore);
    EXPECT_EQ(v[8 * 256 + 16], kBack);
    EXPECT_EQ(v[3 * 256 + 17], kBack);
    EXPECT_EQ(v[16 * 256 + 7], kFore);
    EXPECT_EQ(v[16 * 256 + 9], kBack);
}

TEST_F(ObjRender, PartCoversItsRectangleAlsoInVMode)
{
    part(0, -4, 0, 1);
    fill_char(1, 0x03);
    slot(0).palette = 2;
    std::vector<uint8_t> v = render();
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            bool inside = x >= 120 && x <= 135 && y >= 128 && y <= 143;
            bool frame = x == 120 || x == 135 || y == 128 || y == 143;
            if (inside && !frame) {
                EXPECT_EQ(v[y * 256 + x], 0x23) << x << "," << y;
            } else if (!inside) {
                EXPECT_NE(v[y * 256 + x], 0x23) << x << "," << y;
            }
        }
    objbk[0].vmode = 1;
    objpara[0].frame = 0;
    v = render();
    EXPECT_EQ(v[135 * 256 + 125], 0x23);
    EXPECT_NE(v[136 * 256 + 125], 0x23);
}

TEST_F(ObjRender, MatchesTheReferenceForFlipsSizesZoomsAndModes)
{
    std::mt19937 rng(7);
    for (Character* c : chars)
        for (uint8_t& d : c->dot) d = static_cast<uint8_t>(rng() & 0x7f);
    objbk[0] = {2, 1, 3, 0, 1, 0, 0};
    objpara[0].frame = 0;
    struct Case {
        int pair, large, zoom, vmode, real;
    } const cases[] = {
        {0, 0, 0, 0, 0}, {0, 1, 1, 0, 1}, {2, 1, 2, 0, 0}, {3, 0, 1, 1, 0},
        {4, 1, 0, 1, 1}, {5, 1, 2, 1, 1}, {1, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        for (int flip = 0; flip < 4; ++flip) {
            SCOPED_TRACE(::testing::Message() << "pair " << c.pair << " zoom " << c.zoom
                                              << " v " << c.vmode << " real " << c.real
                                              << " flip " << flip);
            objbk[0].sizepair = c.pair;
            objbk[0].vmode = c.vmode;
            objpara[0].zoom = c.zoom;
            objpara[0].real = c.real;
            objpara[0].origin_x = 100;
            objpara[0].origin_y = 90;
            for (int k = 0; k < kObjParts; ++k) slot(k).flags = 0;
            // Two overlapping parts: the later slot lies on top.
            ObjPart& a = part(0, -6, -5, 0x0f7, c.large);
            a.flip = static_cast<uint8_t>(flip);
            a.palette = 3;
            ObjPart& b = part(1, 2, 3, 0x1e9, !c.large);
            b.flip = static_cast<uint8_t>(3 - flip);
            b.palette = 6;
            std::vector<uint8_t> want = render();
            // The reference over the empty display.
            const uint8_t fa = a.flags, fb = b.flags;
            a.flags = b.flags = 0;
            std::vector<uint8_t> ref = render();
            a.flags = fa;
            b.flags = fb;
            int z = obj_zoom(0);
            for (const ObjPart* q : {&a, &b}) {
                ObjRect r = obj_part_rect(0, *q);
                reference_part(*q, r.left, r.top, z, c.real != 0, ref);
            }
            ASSERT_EQ(want, ref);
        }
    }
}

TEST_F(ObjRender, CharactersWrapWithinTheirNameBase)
{
    objbk[0].sizepair = 3;  // 16 and 32 pixels
    objpara[0].frame = 0;
    const int chars16[4] = {0x1f, 0x10, 0x2f, 0x20};
    for (int i = 0; i < 4; ++i) fill_char(chars16[i], static_cast<uint8_t>(i + 1));
    part(0, 0, 0, 0x1f);
    std::vector<uint8_t> v = render();
    auto at = [&](int x, int y) { return v[(128 + 2 * y) * 256 + 128 + 2 * x]; };
    EXPECT_EQ(at(1, 1), 1);
    EXPECT_EQ(at(9, 1), 2);
    EXPECT_EQ(at(1, 9), 3);
    EXPECT_EQ(at(9, 9), 4);
    slot(0).flip = 1;
    v = render();
    EXPECT_EQ(at(1, 1), 2);
    EXPECT_EQ(at(9, 1), 1);

    // Four character rows from 0x0F0: rows 15, 0, 1, 2 of the first name base.
    for (int r = 0; r < 16; ++r) fill_char(r * 16, static_cast<uint8_t>(r & 15));
    fill_char(0x100, 9);  // second name base, row 0
    part(0, 0, 0, 0x0f0, true);
    slot(0).flip = 0;
    v = render();
    EXPECT_EQ(at(1, 1), 15);
    EXPECT_EQ(at(1, 9), 0);
    EXPECT_EQ(at(1, 25), 2);
    part(0, 0, 0, 0x100);
    v = render();
    EXPECT_EQ(at(1, 1), 9);
}

TEST_F(ObjRender, RealModeShowsWhatLiesUnderColourZero)
{
    objpara[0].frame = 0;
    fill_char(2, 0);
    part(0, -20, -20, 2);
    slot(0).palette = 4;
    std::vector<uint8_t> v = render();
    // (-20, -20) object pixels is window (88, 88); its pixel (0, 0) lies on no grid line.
    EXPECT_EQ(v[89 * 256 + 89], 0x40);
    objpara[0].real = 1;
    v = render();
    EXPECT_EQ(v[89 * 256 + 89], kBack);
    EXPECT_EQ(v[96 * 256 + 97], kFore);  // the grid line at y 96
}

TEST_F(ObjRender, FrameOfA16PixelPartAtZoom4)
{
    objbk[0].sizepair = 3;
    objpara[0].zoom = 1;
    fill_char(5, 7);
    part(0, 4, 4, 5);
    std::vector<uint8_t> v = render();
    int x = 128 + 16, y = 128 + 16;
    EXPECT_EQ(v[y * 256 + x], kFore);
    EXPECT_EQ(v[y * 256 + x + 2], kBack);
    EXPECT_EQ(v[(y + 63) * 256 + x + 63] == kFore || v[(y + 63) * 256 + x + 63] == kBack, true);
    EXPECT_EQ(v[(y + 5) * 256 + x + 5], 7);
    EXPECT_EQ(v[(y + 64) * 256 + x + 5], kBack);  // below the part
}

TEST_F(ObjRender, SheetTakesThePaletteOfTheFirstPixel)
{
    chzom = 0;
    for (uint8_t& d : chars[0]->dot) d = 0x0a;
    chars[0]->dot[0] = 0x35;
    std::vector<uint8_t> img(512 * 1024);
    obj_sheet_image(img.data());
    EXPECT_EQ(img[0], 0x35);
    EXPECT_EQ(img[2], 0x3a);
    EXPECT_EQ(img[2 * 512 + 2], 0x3a);
    // The dashed right edge of character row 0 and 1, and the bottom edge with its corner.
    EXPECT_EQ(img[0 * 512 + 15], kBack);
    EXPECT_EQ(img[2 * 512 + 15], kFore);
    EXPECT_EQ(img[15 * 512 + 0], kBack);
    EXPECT_EQ(img[15 * 512 + 2], kFore);
    EXPECT_EQ(img[15 * 512 + 15], kFore);
    // The second name base (page 1) from line 256 at zoom 2.
    for (uint8_t& d : chars[256 + 17]->dot) d = 0x05;
    obj_sheet_image(img.data());
    EXPECT_EQ(img[(256 + 16) * 512 + 16], 0x05);
}

}  // namespace
