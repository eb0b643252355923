// Bank images against the pools: the block layout of the characters, the round trip of every
// byte, the commit of X colour intensities and the current colours of a palette-table row.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "editor/cge/bank_image.hpp"
#include "editor/cge/cge_state.hpp"

namespace {

class BankImage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(alloc_pools(), 0); }
    static void TearDownTestSuite() { free_pools(); }
};

}  // namespace

TEST_F(BankImage, CharacterPlacesInTheImage)
{
    struct Case {
        int n, x, y;
    } cases[] = {{0, 0, 0}, {255, 120, 120}, {256, 128, 0}, {511, 248, 120},
                 {512, 0, 128}, {1023, 248, 248}, {17, 8, 8}};
    for (auto c : cases) {
        int x, y;
        char_origin(c.n, &x, &y);
        EXPECT_EQ(x, c.x) << c.n;
        EXPECT_EQ(y, c.y) << c.n;
    }
}

TEST_F(BankImage, PoolToImageAndBackKeepsEveryByte)
{
    // Character 256, row 5, column 2 is image pixel (130, 5); all 256 byte values occur, so
    // bits that a bit mode does not use survive too.
    for (int b = 0; b < 4; ++b)
        for (int n = 0; n < 1024; ++n)
            for (int i = 0; i < 64; ++i)
                chars[b * 1024 + n]->dot[i] = static_cast<uint8_t>(n * 7 + i * 13 + b);
    std::vector<uint8_t> img(4 * kBankImageBytes);
    uint8_t* table[4] = {&img[0], &img[kBankImageBytes], &img[2 * kBankImageBytes],
                         &img[3 * kBankImageBytes]};
    chars_to_bank_images(table);
    EXPECT_EQ(table[1][256 * 5 + 130], chars[1024 + 256]->dot[8 * 5 + 2]);
    EXPECT_EQ(table[3][256 * 255 + 255], chars[3 * 1024 + 1023]->dot[63]);
    std::vector<Character> before(4096);
    for (int i = 0; i < 4096; ++i) before[i] = *chars[i];
    for (int i = 0; i < 4096; ++i) std::memset(chars[i]->dot, 0, 64);
    bank_images_to_chars(table);
    for (int i = 0; i < 4096; ++i)
        ASSERT_EQ(std::memcmp(before[i].dot, chars[i]->dot, 64), 0) << i;
}

TEST_F(BankImage, ColourCommitKeepsTheTopFiveBitsAndTheSpareBytes)
{
    std::vector<ModelColor> t(256);
    t[0] = {0, 65535, 2047, 2048, 7};
    t[1] = {0, 0x7800, 0x0800, 0xffff, 7};
    color_data[2].colours[0].spare = 0x5a;
    color_data[2].palette[3][1] = 0x1234;
    color_change_sub(t.data(), 2);
    const ColorEntry& e0 = color_data[2].colours[0];
    EXPECT_EQ(e0.red, 31);
    EXPECT_EQ(e0.green, 0);
    EXPECT_EQ(e0.blue, 1);
    EXPECT_EQ(e0.word, 31 | 1 << 10);
    EXPECT_EQ(e0.spare, 0x5a);
    const ColorEntry& e1 = color_data[2].colours[1];
    EXPECT_EQ(e1.word, 15 | 1 << 5 | 31 << 10);
    EXPECT_EQ(color_data[2].palette[3][1], 0x1234u);
    // A direct-colour bank word is no colour bank: nothing is written.
    color_data[0].colours[0].red = 9;
    color_change_sub(t.data(), 0x83);
    EXPECT_EQ(color_data[0].colours[0].red, 9);
    ModelColor white{0, 65535, 65535, 65535, 7};
    std::vector<ModelColor> w(256, white);
    color_change_sub(w.data(), 1);
    EXPECT_EQ(color_data[1].colours[200].word, 0x7fff);
}

TEST_F(BankImage, CurrentColoursTakeThePaletteOfTheFirstEntry)
{
    const uint32_t row[4] = {0x2d, 0x11, 0x7e, 0xf3};
    struct Case {
        int mode;
        int want[4];
    } cases[] = {
        {0, {0x0d, 0x0d, 0x0e, 0x0f}},
        {1, {0x2d, 0x21, 0x2e, 0x23}},
        {2, {0x2d, 0x11, 0x7e, 0xf3}},
    };
    for (auto& c : cases) {
        int out[4];
        now_colours_of(c.mode, row, out);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(out[k], c.want[k]) << c.mode << " " << k;
    }
}
