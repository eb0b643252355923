// The page image's header and colour table against bytes written by hand, and the title texts.
#include <gtest/gtest.h>

#include <cstring>

#include "printers/core/xwd_page.hpp"

namespace {

// Spells each word out most significant byte first, so 1280 becomes 00 00 05 00. The shifts are
// done here and not through ByteWriter, which keeps the expected bytes independent of the code
// under test.
std::vector<uint8_t> be32(std::initializer_list<uint32_t> words) {
    std::vector<uint8_t> out;
    for (uint32_t w : words)
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(w >> s));
    return out;
}

TEST(XwdHeader, WordsOfAPage) {
    // "character large" is 15 letters: header_size 116; 300 rows.
    std::vector<uint8_t> expect = be32({116, 7, 2, 8, 1280, 300, 0, 1, 32, 1, 32, 8, 1280, 3, 0,
                                        0, 0, 8, 256, 256, 1280, 300, 0, 0, 0});
    EXPECT_EQ(xwd_header_bytes("character large", 300), expect);
}

// Six bytes per colour, matching the `job` parameter of build_page_colours, which reads the first
// three as red, green and blue. Zero initialisation makes every colour a test leaves unset black.
struct JobColours {
    uint8_t c[256][6] = {};
};

TEST(PageColours, TwoBitModeTakesItsQuarterAndKeepsTheFixedCells) {
    JobColours job;
    for (int i = 0; i < 256; ++i) job.c[i][0] = static_cast<uint8_t>(i % 32);
    PageColours pc = build_page_colours(0, 1, 2, job.c, PageColours{});
    // Half 1 and quarter 2 start at job colour 32 * (4 * 1 + 2) = 192.
    for (int i = 0; i < 32; ++i) EXPECT_EQ(pc.entry[i].red, job_component8((192 + i) % 32) * 257);
    // Entries between the 32 job colours and the lowest default fixed cell, 248, are reset to
    // black.
    for (int i = 32; i < 248; ++i) EXPECT_EQ(pc.entry[i], PageColour{}) << i;
    EXPECT_EQ(pc.entry[255], (PageColour{0, 0, 0}));
    EXPECT_EQ(pc.entry[254], (PageColour{0xFFFF, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(pc.entry[253], (PageColour{0xFFFF, 0, 0}));
    EXPECT_EQ(pc.entry[248], (PageColour{0xFFFF, 0xFFFF, 0}));
    EXPECT_EQ(pc.fore, 255u);
    EXPECT_EQ(pc.back, 254u);
}

TEST(PageColours, AHalfOrQuarterBeyondTheJobColoursTakesTheFirst) {
    JobColours job;
    // i / 8 stays within 0-31, the range of a job component, and differs between the starts 0, 96,
    // 128 and 224 used below.
    for (int i = 0; i < 256; ++i) job.c[i][0] = static_cast<uint8_t>(i / 8);  // a value per eight colours
    struct Case {
        int mode, half, quarter, first;
    } cases[] = {{1, 2, 0, 0}, {1, -1, 0, 0}, {1, 1, 0, 128}, {0, 1, 4, 128}, {0, 5, 3, 96}, {0, 1, 3, 224}};
    // Half and quarter fall back separately: {0, 1, 4} keeps half 1 and drops the quarter, giving
    // 128, while {0, 5, 3} drops the half and keeps quarter 3, giving 96.
    for (const Case& c : cases) {
        PageColours pc = build_page_colours(c.mode, c.half, c.quarter, job.c, PageColours{});
        EXPECT_EQ(pc.entry[0].red, job_component8(c.first / 8) * 257) << c.mode << c.half << c.quarter;
        EXPECT_EQ(pc.entry[31].red, job_component8((c.first + 31) / 8) * 257) << c.mode << c.half << c.quarter;
    }
}

// 31 becomes 255 and then 255 * 257 = 0xFFFF; 16 becomes 128 and then 0x8080; 30 becomes 240, so
// full intensity is reached from 31 alone.
TEST(PageColours, FiveBitComponentsBecomeSixteenBitValues) {
    JobColours job;
    job.c[0][0] = 31;
    job.c[0][1] = 16;
    job.c[0][2] = 0;
    job.c[1][0] = 30;
    PageColours pc = build_page_colours(1, 0, 0, job.c, PageColours{});
    EXPECT_EQ(pc.entry[0], (PageColour{0xFFFF, 0x8080, 0x0000}));
    EXPECT_EQ(pc.entry[1].red, 240 * 257);
}

TEST(PageColours, EightBitModeChoosesDarkestAndBrightestFirstOfEqual) {
    JobColours job;
    for (int i = 1; i < 256; ++i) job.c[i][0] = job.c[i][1] = job.c[i][2] = 10;
    // Colours 5 and 9 tie as brightest with a sum of 765, and the lower index must win. Colour 0
    // stays black and is the darkest.
    for (int k : {5, 9}) job.c[k][0] = job.c[k][1] = job.c[k][2] = 31;
    PageColours pc = build_page_colours(2, 0, 0, job.c, PageColours{});
    EXPECT_EQ(pc.fore, 0u);
    EXPECT_EQ(pc.back, 5u);
    EXPECT_EQ(pc.col_r, pc.fore);
    EXPECT_EQ(pc.col_y, pc.fore);
    EXPECT_EQ(pc.entry[9], (PageColour{0xFFFF, 0xFFFF, 0xFFFF}));
}

// Entry 2 starts at byte 2 * 12 = 24 and opens with its own index as a 32-bit word.
TEST(PageColours, TableBytesOfOneEntry) {
    PageColours pc;
    pc.entry[2] = {0x1234, 0x5678, 0x9ABC};
    std::vector<uint8_t> bytes = colour_table_bytes(pc);
    ASSERT_EQ(bytes.size(), 3072u);
    const uint8_t expect[12] = {0, 0, 0, 2, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 7, 0};
    EXPECT_EQ(std::memcmp(bytes.data() + 24, expect, 12), 0);
}

TEST(TitleTexts, DateColourRangeAndDigits) {
    // A one-digit day keeps the blank that ctime pads it with, hence "03- 5".
    EXPECT_EQ(date_text("Tue Mar  5 14:07:33 1996\n"), "1996-03- 5 (Tue)   14:07");
    EXPECT_EQ(date_text("Sun Dec 31 09:00:00 2026\n"), "2026-12-31 (Sun)   09:00");
    EXPECT_EQ(colour_range_text(2, 1), "( 00 - FF )");
    EXPECT_EQ(colour_range_text(0, 0), "( 00 - 1F )");
    EXPECT_EQ(colour_range_text(1, 0), "( 00 - 7F )");
    EXPECT_EQ(colour_range_text(0, 1), "( 80 - 9F )");
    EXPECT_EQ(colour_range_text(1, 1), "( 80 - FF )");
    EXPECT_EQ(hex_digits(0x3FF, 3), "3FF");
    EXPECT_EQ(hex_digits(0x7FFF, 4), "7FFF");
    EXPECT_STREQ(sizepair_text(5), "( 32*32-64*64)");
}

}  // namespace
