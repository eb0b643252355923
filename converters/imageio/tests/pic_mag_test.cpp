// The PIC and MAG decoders against small pictures encoded by hand.
#include "converters/imageio/tests/bank_fixture.hpp"
#include "converters/imageio/tests/pic_mag_fixture.hpp"

#include <vector>

#include "testing/process.hpp"

namespace {

using imageiotest::at;
using imageiotest::Bits;
using imageiotest::kBlue;
using imageiotest::kGreen;
using imageiotest::kRed;
using imageiotest::le16;
using imageiotest::le32;
using imageiotest::mag;
using imageiotest::pic;
using imageiotest::pic_header;
using imageiotest::Rgb;

class Decoders : public imageiotest::Banks {};

TEST_F(Decoders, PicRunsCacheAndChains) {
    for (int depth : {15, 16}) {
        clear_bank(0);
        ASSERT_EQ(load("a.pic", pic(depth), [](FILE* f) { return readpic(f, 0); }), 0) << depth;
        EXPECT_EQ(xwide, 4);
        EXPECT_EQ(ywide, 2);
        const Rgb red{248, 0, 0}, blue{0, 0, 248};
        const Rgb want[2][4] = {{red, red, red, blue}, {red, red, red, red}};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_EQ(at(0, x, y), want[y][x]) << depth << " " << x << "," << y;
    }
}

TEST_F(Decoders, PicCacheHitOnTheHeadAndNewColoursReplaceTheEntryAfterIt) {
    Bits b;
    b.text("PIC\x1a");
    b.text(std::string(1, '\0'));
    b.put(0, 16);
    b.put(15, 16);
    b.put(3, 16);
    b.put(1, 16);
    b.run(0);
    b.put(0, 1);
    b.put(kGreen, 15);  // entry 1 becomes the head
    b.put(0, 1);
    b.run(0);
    b.put(1, 1);
    b.put(1, 7);        // the head itself: nothing moves
    b.put(0, 1);
    b.run(0);
    b.put(1, 1);
    b.put(2, 7);        // entry 2, still 0: black
    b.put(0, 1);
    ASSERT_EQ(load("b.pic", b.bytes, [](FILE* f) { return readpic(f, 0); }), 0);
    EXPECT_EQ(at(0, 0, 0), (Rgb{0, 248, 0}));
    EXPECT_EQ(at(0, 1, 0), (Rgb{0, 248, 0}));
    EXPECT_EQ(at(0, 2, 0), (Rgb{0, 0, 0}));
}

TEST_F(Decoders, PicDamagedStreamsEndWithinThePicture) {
    // Endless ones, a chain running off to the left, and a file that stops in the middle.
    Bits b;
    b.text("PIC\x1a");
    b.text(std::string(1, '\0'));
    b.put(0, 16);
    b.put(15, 16);
    b.put(2, 16);
    b.put(3, 16);
    b.run(0);
    b.put(0, 1);
    b.put(kRed, 15);
    b.put(1, 1);
    for (int i = 0; i < 5; ++i) b.put(1, 2);  // left, left, ... past column 0
    b.put(0, 3);
    b.put(~0UL, 40);
    EXPECT_EQ(load("c.pic", b.bytes, [](FILE* f) { return readpic(f, 0); }), 0);
    EXPECT_EQ(at(0, 0, 0), (Rgb{248, 0, 0}));
    EXPECT_EQ(load("d.pic", b.bytes.substr(0, 16), [](FILE* f) { return readpic(f, 0); }), 0);
}

TEST_F(Decoders, PicOfTheLargestSizeStopsAtTheEndOfItsData) {
    // 30 bytes claiming 4096 x 4096: a red pixel, then zero bytes to the end of the file.
    Bits b = pic_header(4096, 4096);
    b.run(0);
    b.put(0, 1);
    b.put(kRed, 15);
    b.put(0, 1);
    b.bytes.resize(30, '\0');
    int got = -1;
    const kivtest::Cost cost = kivtest::cost_of([&] { got = load("big.pic", b.bytes, [](FILE* f) { return readpic(f, 0); }); });
    EXPECT_EQ(got, 0);
    EXPECT_EQ(at(0, 0, 0), (Rgb{248, 0, 0}));
    EXPECT_EQ(at(0, 1, 0), (Rgb{0, 0, 0}));
    EXPECT_LT(cost.cpu_ms, 50);
    EXPECT_LT(cost.peak_growth_mb, 64);
    EXPECT_EQ(load("wide.pic", pic_header(4097, 1).bytes + std::string(8, '\0'), [](FILE* f) { return readpic(f, 0); }), -1);
}

Rgb palette_colour(int i) { return {i * 5, i * 10, 255 - i}; }

TEST_F(Decoders, MagSixteenColoursCopyAndKeepTheFlagLine) {
    // 104 x 3 (x from 3 to 100): 13 flag positions of 8 pixels a row. Row 0 all new pixels;
    // in row 1 flag A changes position 0 to 0x44 (both halves from one row up); row 2 keeps it.
    std::string a(5, '\0');
    a[1] = '\x04';  // flag bit 13: row 1, position 0
    std::string pixels;
    auto new_pixels = [&](int y, int from) {
        for (int x = from; x < 104; x += 2)
            pixels += static_cast<char>(((x + y) % 16) << 4 | ((x + 1 + y) % 16));
    };
    new_pixels(0, 0);
    new_pixels(1, 8);
    new_pixels(2, 8);
    ASSERT_EQ(load("a.mag", mag(0, 3, 100, 2, a, "\x44", pixels, 16), [](FILE* f) { return readmag(f, 0); }), 0);
    EXPECT_EQ(xwide, 104);
    EXPECT_EQ(ywide, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 104; ++x) {
            const int want = x < 8 ? x % 16 : (x + y) % 16;
            EXPECT_EQ(at(0, x, y), palette_colour(want)) << x << "," << y;
        }
}

TEST_F(Decoders, MagTwoHundredFiftySixColoursHalveTheColumnDistance) {
    // 8 x 1: position 0 new (4 pixels), position 1 flag 0x11: each half from 2 pixels left.
    // The flag B size is even: no padding byte.
    std::string a(1, '\x40');
    ASSERT_EQ(load("b.mag", mag(0x80, 0, 7, 0, a, std::string("\x11\x00", 2), "\x0a\x0b\x0c\x0d", 256),
                   [](FILE* f) { return readmag(f, 0); }),
              0);
    EXPECT_EQ(xwide, 8);
    const int want[8] = {10, 11, 12, 13, 12, 13, 12, 13};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(at(0, x, 0), palette_colour(want[x])) << x;
}


TEST_F(Decoders, MagStopsWhereItsFlagsEnd) {
    // 32 x 3: one flag A byte covers rows 0 and 1 (four positions a row). Row 1 copies position
    // 0 from one row up; the flag line keeps that, but row 2 has no flag bits left and is not
    // decoded: it stays colour 0 instead of copying again.
    std::string pixels;
    for (int x = 0; x < 32; x += 2) pixels += static_cast<char>((x % 16) << 4 | ((x + 1) % 16));
    for (int x = 8; x < 32; x += 2) pixels += static_cast<char>(0x11);
    ASSERT_EQ(load("c.mag", mag(0, 0, 31, 2, "\x08", "\x44", pixels, 16), [](FILE* f) { return readmag(f, 0); }), 0);
    EXPECT_EQ(ywide, 3);
    for (int x = 0; x < 32; ++x) {
        EXPECT_EQ(at(0, x, 1), palette_colour(x < 8 ? x : 1)) << x;
        EXPECT_EQ(at(0, x, 2), palette_colour(0)) << x;
    }
}

TEST_F(Decoders, MagBeyondTheLargestSizeIsRefusedAtItsHeader) {
    // An 89-byte file claiming 65536 x 65536, the first size too wide, and the largest size
    // taken with no data at all.
    struct Case {
        int x1, y1, want;
    } cases[] = {{0xFFFF, 0xFFFF, -1}, {4096, 0, -1}, {4095, 4095, 0}};
    for (const Case& c : cases) {
        std::string s = "MAKI02  \x1a";
        s += std::string(4, '\0');
        le16(s, 0);
        le16(s, 0);
        le16(s, static_cast<unsigned>(c.x1));
        le16(s, static_cast<unsigned>(c.y1));
        le32(s, 32);
        le32(s, 0xFFFFFFF0);  // flag A, B and pixel sizes far beyond the file
        le32(s, 0x7FFFFFFF);
        le32(s, 0);
        le32(s, 0x7FFFFFFF);
        s += std::string(48, '\x10');
        if (c.x1 == 0xFFFF) {
            ASSERT_EQ(s.size(), 89u);
        }
        int got = 1;
        const kivtest::Cost cost = kivtest::cost_of([&] { got = load("d.mag", s, [](FILE* f) { return readmag(f, 0); }); });
        EXPECT_EQ(got, c.want) << c.x1;
        EXPECT_LT(cost.cpu_ms, 50) << c.x1;
        EXPECT_LT(cost.peak_growth_mb, 64) << c.x1;
    }
}

}  // namespace
