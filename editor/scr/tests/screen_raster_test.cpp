// The screen rasteriser against a reference written from the other end: each output pixel
// looks up its source dot by mirroring the whole cell square.
#include <gtest/gtest.h>

#include <vector>

#include "editor/scr/screen_raster.hpp"
#include "editor/scr/tests/scr_fixture.hpp"

namespace {

using Raster = ScrModel;

// The byte of pixel (px, py) of a cell drawn at `d` pixels per dot.
uint8_t reference_pixel(const ScreenCell& c, int bitmode, int charbank, int side_dots, int d,
                        int px, int py)
{
    if (c.set != 1) return static_cast<uint8_t>(back);
    int u = px / d, v = py / d;
    if (c.flip & 1) u = side_dots - 1 - u;
    if (c.flip & 2) v = side_dots - 1 - v;
    int n = (c.character + (v / 8) * 16 + (u / 8)) % 1024;
    uint8_t p = chars[charbank * 1024 + n]->dot[(v % 8) * 8 + (u % 8)];
    static const int shift[3] = {2, 4, 8}, mask[3] = {3, 15, 255};
    return static_cast<uint8_t>((p & mask[bitmode]) | ((c.palette << shift[bitmode]) & 255));
}

TEST_F(Raster, CellsMatchTheReferenceAtEverySizeModeFlipAndZoom)
{
    pattern_bank(1);
    std::vector<uint8_t> buf(1024 * 96);
    for (int bitmode = 0; bitmode < 3; ++bitmode)
        for (int size = 0; size < 2; ++size)
            for (int d : {1, 2, 4})
                for (int flip = 0; flip < 4; ++flip)
                    for (int character : {0, 17, 1023}) {
                        CellRaster cr{chars + 1024, bitmode, 254, 1024};
                        ScreenCell c{static_cast<uint8_t>(flip), 0, 5, 1,
                                     static_cast<uint16_t>(character)};
                        std::fill(buf.begin(), buf.end(), 0);
                        if (size == 0)
                            raster_cell8(cr, c, buf.data(), d);
                        else
                            raster_cell16(cr, c, buf.data(), d);
                        int side = (size ? 16 : 8) * d;
                        for (int y = 0; y < side; ++y)
                            for (int x = 0; x < side; ++x)
                                ASSERT_EQ(buf[y * 1024 + x],
                                          reference_pixel(c, bitmode, 1, size ? 16 : 8, d, x, y))
                                    << "mode " << bitmode << " size " << size << " d " << d
                                    << " flip " << flip << " char " << character << " at " << x
                                    << "," << y;
                        // Nothing outside the cell.
                        EXPECT_EQ(buf[side], 0);
                    }
}

TEST_F(Raster, PaletteBitsAndEmptyCells)
{
    struct Case {
        int bitmode, palette, colour, set;
        uint8_t expect;
    } cases[] = {
        {0, 7, 3, 1, 31},     // 2-bit palette 7 colour 3
        {1, 7, 15, 1, 127},   // 4-bit palette 7 colour 15
        {2, 5, 200, 1, 200},  // 8-bit: the palette adds nothing
        {2, 0, 200, 1, 200},
        {1, 3, 9, 0, 254},    // empty cells show the background, whatever they name
        {1, 3, 9, 2, 254},
    };
    std::vector<uint8_t> buf(1024 * 8);
    for (const Case& k : cases) {
        chars[1024 + 40]->dot[0] = static_cast<uint8_t>(k.colour);
        CellRaster cr{chars + 1024, k.bitmode, 254, 1024};
        ScreenCell c{0, 0, static_cast<uint8_t>(k.palette), static_cast<uint8_t>(k.set), 40};
        raster_cell8(cr, c, buf.data(), 1);
        EXPECT_EQ(buf[0], k.expect) << k.bitmode << "/" << k.palette << "/" << k.set;
    }
}

TEST_F(Raster, EditAreaShowsTheViewFromTheOrigin)
{
    pattern_bank(1);
    scbank[0].view_x = 5;
    scbank[0].view_y = 7;
    cell(7, 5) = {0, 0, 1, 1, 33};
    cell(8, 6) = {1, 0, 2, 1, 99};
    cell(34, 36) = {0, 0, 0, 1, 5};  // last shown cell at k = 0: row 7 + 27, column 5 + 31
    std::vector<uint8_t> buf(1024 * 896, 0);
    ASSERT_EQ(scr_data_cnv_buffer(buf.data()), 0);
    for (auto [r, c] : {std::pair{7, 5}, {8, 6}, {34, 36}, {20, 20}})
        for (int y : {0, 13, 31})
            for (int x : {0, 6, 31}) {
                int px = (c - 5) * 32 + x, py = (r - 7) * 32 + y;
                EXPECT_EQ(buf[py * 1024 + px], reference_pixel(cell(r, c), 1, 1, 8, 4, x, y));
            }
    // Cell sizes outside 0-1 draw nothing.
    scbank[0].charsize = 2;
    std::vector<uint8_t> untouched(1024 * 896, 9);
    EXPECT_EQ(scr_data_cnv_buffer(untouched.data()), -1);
    EXPECT_EQ(untouched[0], 9);
}

TEST_F(Raster, CharacterWindowDotsPaletteAndDashedGrid)
{
    scbank[0].bitmode = 0;
    Character& ch = *chars[1024 + 17];  // column 1, row 1
    for (int i = 0; i < 64; ++i) ch.dot[i] = static_cast<uint8_t>(i & 3);
    ch.dot[0] = 0x1C | 2;   // palette bits of the first pixel stand for the whole character
    ch.dot[7] = 3;          // the eighth column is covered by the grid at zoom 0
    for (int zoom = 0; zoom < 3; ++zoom) {
        std::vector<uint8_t> img(512 * 2048, 0);
        char_data_cnv(img.data(), scbank, 0, zoom);
        int D = 1 << zoom, side = 8 * D, ox = side, oy = side;
        auto at = [&](int x, int y) { return img[(oy + y) * 512 + ox + x]; };
        EXPECT_EQ(at(0, 0), 0x1C | 2);
        EXPECT_EQ(at(D, 0), 0x1C | 1);              // dot (1, 0): colour 1 + first pixel's palette
        EXPECT_EQ(at(D * 3, D), (11 & 3) | 0x1C);  // dot (3, 1) is pixel 11
        for (int y = 0; y < side - 1; ++y)
            EXPECT_EQ(at(side - 1, y), ((y / D) & 1) ? 255 : 254) << "zoom " << zoom << " y " << y;
        for (int x = 0; x < side - 1; ++x) EXPECT_EQ(at(x, side - 1), ((x / D) & 1) ? 255 : 254);
        EXPECT_EQ(at(side - 1, side - 1), 255);
        if (zoom > 0) {
            EXPECT_EQ(at(7 * D, 0), 0x1C | 3);  // the eighth column shows above zoom 0
        }
    }
    // 8-bit banks copy the bytes; cell sizes outside 0-1 draw nothing.
    scbank[0].bitmode = 2;
    ch.dot[9] = 0xC5;
    std::vector<uint8_t> img(512 * 2048, 0);
    char_data_cnv(img.data(), scbank, 0, 2);
    EXPECT_EQ(img[(32 + 4) * 512 + 32 + 4], 0xC5);
    scbank[0].charsize = 3;
    std::vector<uint8_t> none(512 * 2048, 7);
    char_data_cnv(none.data(), scbank, 0, 1);
    EXPECT_EQ(none[0], 7);
}

}  // namespace
