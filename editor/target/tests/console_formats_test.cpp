// The console formats against bytes worked out by hand, and the fast bit-plane path against a
// plain one.
#include <gtest/gtest.h>

#include <random>

#include "editor/target/console_formats.hpp"
#include "editor/target/tests/target_env.hpp"

// Feeds small hand-made inputs to the converters and compares single output bytes with values
// worked out from the layout. Bit modes 0, 1 and 2 stand for 2, 4 and 8 bits per pixel, taking 16,
// 32 and 64 bytes per character. Planes are stored in pairs: plane p of row r is at byte 16 * (p /
// 2) + 2 * r + p % 2, with the leftmost pixel in bit 7. Random pixels then compare the converter
// with planar_reference, and the later tests cover colour words, map words and the two composed
// images.
TEST(BitPlanes, HandWrittenRowsOfEachDepth)
{
    uint8_t px[2 * 64] = {};
    const uint8_t row[8] = {0, 1, 2, 3, 0, 1, 2, 3};
    for (int x = 0; x < 8; ++x) px[x] = row[x] | 0x1C;  // palette bits above the colour are dropped
    uint8_t out2[32] = {};
    pixels_to_planar(px, 2, 0, out2);
    // The low bits of 0 1 2 3 0 1 2 3 read 01010101, the high bits 00110011.
    EXPECT_EQ(out2[0], 0x55);
    EXPECT_EQ(out2[1], 0x33);

    uint8_t px4[2 * 64] = {};
    px4[64 + 16] = 0x0F;  // second character, row 2, leftmost pixel
    px4[64 + 23] = 0x78;  // row 2, rightmost: colour 8, palette 7
    uint8_t out4[64] = {};
    pixels_to_planar(px4, 2, 1, out4);
    EXPECT_EQ(out4[32 + 4], 0x80);   // plane 0
    EXPECT_EQ(out4[32 + 5], 0x80);   // plane 1
    EXPECT_EQ(out4[32 + 20], 0x80);  // plane 2
    // Colour 15 on the left sets bit 7 in all four planes; colour 8 on the right adds bit 0 in
    // plane 3 alone.
    EXPECT_EQ(out4[32 + 21], 0x81);  // plane 3

    uint8_t px8[64] = {};
    px8[0] = 0x41;
    px8[63] = 0x80;
    uint8_t out8[64] = {};
    pixels_to_planar(px8, 1, 2, out8);
    EXPECT_EQ(out8[0], 0x80);   // plane 0, row 0
    EXPECT_EQ(out8[48], 0x80);  // plane 6, row 0
    EXPECT_EQ(out8[63], 0x01);  // plane 7, row 7
    int nonzero = 0;
    for (uint8_t b : out8) nonzero += b != 0;
    // 0x41 sets planes 0 and 6 and 0x80 sets plane 7, so any further nonzero byte is a stray bit.
    EXPECT_EQ(nonzero, 3);
}

TEST(BitPlanes, FastPathMatchesThePlainOneAndInvertsAtEightBits)
{
    // A fixed seed makes a failure repeat with the same pixels.
    std::mt19937 rng(7);
    std::vector<uint8_t> px(1024 * 64);
    for (auto& b : px) b = static_cast<uint8_t>(rng());
    for (int mode = 0; mode < 3; ++mode) {
        std::vector<uint8_t> fast(CGX_PLANAR_BYTES[mode]);
        pixels_to_planar(px.data(), 1024, mode, fast.data());
        EXPECT_EQ(fast, planar_reference(px.data(), 1024, mode)) << "bit mode " << mode;
        // Only 8 bits keep the whole pixel; the smaller depths drop the upper bits and cannot be
        // turned back.
        if (mode == 2) {
            std::vector<uint8_t> back(px.size());
            planar8_to_pixels(fast.data(), 1024, back.data());
            EXPECT_EQ(back, px);
        }
    }
}

TEST(ColourAndMapWords, LowByteFirst)
{
    uint16_t words[256] = {};
    words[0] = 0x7FFF;
    words[1] = 0x1234;
    uint8_t out[512];
    colour_words(words, out);
    EXPECT_EQ(out[0], 0xFF);
    EXPECT_EQ(out[1], 0x7F);
    EXPECT_EQ(out[2], 0x34);
    EXPECT_EQ(out[3], 0x12);

    // The first cell's fields land as 3 in bits 14-15, 1 in bit 13, 5 in bits 10-12 and 0x105 -
    // 0x100 = 5 in the low ten. In the second, 2 - 4 wraps to 0x3FE.
    struct { CellIn cell; int offset; uint16_t word; } cases[] = {
        {{3, 1, 5, 1, 0x105}, 0x100, 0xF405},
        {{1, 0, 0, 0, 2}, 4, 0x43FE},  // below the offset wraps in 10 bits; the set flag is not read
        {{2, 0, 7, 1, 0x3FF}, 0, 0x9FFF},
    };
    for (auto& c : cases) EXPECT_EQ(map_word(c.cell, c.offset), c.word);
}

TEST(ColourAndMapWords, ScreenIsCutIntoFourQuadrants)
{
    std::vector<CellIn> cells(4096);
    cells[0 * 64 + 32].character = 0x11;   // top-right, first
    cells[33 * 64 + 1].character = 0x22;   // bottom-left, row 1 column 1
    cells[63 * 64 + 63].character = 0x33;  // bottom-right, last
    cells[5 * 64 + 6].character = 0x44;    // top-left row 5 column 6
    uint8_t out[8192];
    screen_words(cells.data(), 0, out);
    EXPECT_EQ(out[2048], 0x11);
    // Each quadrant is 32 x 32 words, 2048 bytes, in the order top-left, top-right, bottom-left,
    // bottom-right. Row 33, column 1 is row 1, column 1 of the third: 4096 + (32 + 1) * 2.
    EXPECT_EQ(out[4096 + 66], 0x22);
    EXPECT_EQ(out[8190], 0x33);
    EXPECT_EQ(out[(5 * 32 + 6) * 2], 0x44);
}

TEST(Obj2Image, PartsWordsSequencesAndBankBytes)
{
    std::vector<uint8_t> data(64 * 384);
    const uint8_t* objects[64];
    for (int o = 0; o < 64; ++o) objects[o] = &data[384 * o];
    const uint8_t free_part[6] = {0x45, 1, 2, 3, 4, 5};  // bit 7 clear: not sent
    const uint8_t used[6] = {0xC5, 0xA7, 0xF0, 0x10, 0xC6, 0x07};  // character 0x5A7, large
    std::copy(free_part, free_part + 6, &data[384 * 2]);
    std::copy(used, used + 6, &data[384 * 2 + 6]);
    std::vector<uint8_t> seq(2048);
    seq[128 * 3 + 0] = 5; seq[128 * 3 + 1] = 7;
    seq[128 * 3 + 2] = 0; seq[128 * 3 + 3] = 9;  // empty step: stays zero
    seq[128 * 3 + 4] = 1; seq[128 * 3 + 5] = 2;
    seq[128 * 2 + 0] = 8;
    // Bit 7 shows a slot and the low bits pick its sequence: slot 0 takes sequence 3, while slot 1
    // names sequence 2 but stays hidden.
    uint8_t display[16] = {0x83, 0x02};
    // The 0xEE filling makes the zero checks below prove that unused bytes are really cleared.
    std::vector<uint8_t> out(OBJ2_IMAGE_BYTES, 0xEE);
    obj2_image(objects, seq.data(), display, 2, 1, 1, 5, out.data());

    // Character 0x5A7 shifted left by five is 0xB4E0, sent low byte first with the lowest bit also
    // set. The part was second in its object but comes out first, as unused parts leave no gap.
    const uint8_t slot[6] = {0xE1, 0xB4, 0xF0, 0x10, 0xC6, 0x02};
    EXPECT_TRUE(std::equal(slot, slot + 6, out.begin() + 384 * 2));
    EXPECT_EQ(out[384 * 2 + 6], 0);
    const uint8_t steps[6] = {5, 7, 0, 0, 1, 2};
    // The sequences follow the 64 objects of 384 bytes, at 24576. The empty step keeps its place,
    // so the step after it is not moved up.
    EXPECT_TRUE(std::equal(steps, steps + 6, out.begin() + 24576));
    EXPECT_EQ(out[24576 + 128], 0);  // slot 1 is not shown
    const uint8_t bank[4] = {2, 1, 1, 5};
    // The 16 sequence slots of 128 bytes end at 26624, where the four bank arguments follow in
    // call order.
    EXPECT_TRUE(std::equal(bank, bank + 4, out.begin() + 26624));
    EXPECT_EQ(out[26628], 0);
}

TEST(Mode7Image, MapAndCharacterBytesInterleaved)
{
    std::vector<CellIn> cells(4096);
    cells[0] = {0, 0, 0, 1, 0x1FF};
    cells[1] = {0, 0, 0, 0, 0x44};  // not set: the clear character
    cells[63 * 64 + 63] = {0, 0, 0, 2, 0x37};
    std::vector<uint8_t> px(256 * 64);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i ^ 0x5A);
    std::vector<uint8_t> out(MD7_IMAGE_BYTES);
    md7_image(px.data(), cells.data(), 0x20, out.data());
    // Even bytes hold the map, 128 x 128 entries, and odd bytes the pixels. An entry is one byte,
    // so character 0x1FF is stored as 0xFF.
    EXPECT_EQ(out[0], 0xFF);
    EXPECT_EQ(out[2], 0x20);
    EXPECT_EQ(out[2 * 64], 0x20);                // row 0, column 64: outside the screen
    // The 64 x 64 screen fills the top-left corner of the map, so its last cell is at row 63 of
    // 128-entry rows.
    EXPECT_EQ(out[2 * (63 * 128 + 63)], 0x37);
    EXPECT_EQ(out[2 * (64 * 128)], 0x20);
    for (size_t n = 0; n < 16384; n += 997) EXPECT_EQ(out[2 * n + 1], px[n]);
}
