// Decoding and range checks of the print parameter block.
#include <gtest/gtest.h>

#include <cstring>

#include "printers/core/job_fields.hpp"
#include "printers/core/job_reader.hpp"
#include "printers/core/print_state.hpp"

namespace {

// Writes raw bytes into the global parameter block pr_st and checks what the pr_ accessors decode
// or refuse. The fixture zeroes the block before each of its tests, so a test sets just the bytes
// it needs; range() stores two character numbers at 616 and 618, high byte first. The cell test at
// the end leaves the block alone and hands six-byte cells to cell_ok.
class JobFields : public ::testing::Test {
protected:
    void SetUp() override { std::memset(pr_st, 0, sizeof pr_st); }
    void range(int from, int to) {
        pr_st[616] = static_cast<uint8_t>(from >> 8);
        pr_st[617] = static_cast<uint8_t>(from);
        pr_st[618] = static_cast<uint8_t>(to >> 8);
        pr_st[619] = static_cast<uint8_t>(to);
    }
};

TEST_F(JobFields, WordsAreBigEndianAndSigned) {
    pr_st[15] = 0xFF;
    range(-2, 0x1234);
    // These are the top and bottom bytes of one 32-bit field; with the zeros between them they
    // read as 0x80000001, a negative number.
    pr_st[624] = 0x80;
    pr_st[627] = 0x01;
    EXPECT_EQ(pr_bitmode(), -1);
    EXPECT_EQ(pr_word16(616), -2);
    EXPECT_EQ(pr_word16(618), 0x1234);
    EXPECT_EQ(pr_word32(624), static_cast<int32_t>(0x80000001u));
}

TEST_F(JobFields, NamesNeedTheirEnd) {
    std::memcpy(pr_st + 116, "WORK", 5);
    EXPECT_EQ(pr_name(kPrChrName), "WORK");
    // Bytes 16 to 115 run up to the next name at 116, so no zero ends this one inside its field.
    std::memset(pr_st + 16, 'A', 100);
    EXPECT_FALSE(pr_name(kPrColName).has_value());
}

TEST_F(JobFields, RangesAndColourFields) {
    struct Case {
        int from, to;
        bool ok;
    };
    for (Case c : {Case{0, 1023, true}, Case{5, 5, true}, Case{0, 1024, false},
                   Case{-1, 3, false}, Case{9, 8, false}}) {
        range(c.from, c.to);
        EXPECT_EQ(pr_char_range_ok(), c.ok) << c.from << ".." << c.to;
    }
    EXPECT_TRUE(pr_colour_fields_ok(0));
    // Byte 631 is the low byte of the quarter at 628; mode 0 refuses the 4, mode 1 disregards it.
    pr_st[631] = 4;  // quarter 4
    EXPECT_FALSE(pr_colour_fields_ok(0));
    EXPECT_TRUE(pr_colour_fields_ok(1));
    pr_st[627] = 2;  // half 2
    EXPECT_FALSE(pr_colour_fields_ok(1));
    EXPECT_TRUE(pr_colour_fields_ok(2));
    EXPECT_FALSE(pr_colour_fields_ok(3));
}

TEST(CellCheck, FieldsOfACellInTheirRanges) {
    struct Case {
        unsigned char cell[6];
        bool ok;
    };
    const Case cases[] = {
        {{3, 15, 15, 1, 0x03, 0xFF}, true},
        {{4, 0, 0, 1, 0, 0}, false},      // flip
        {{0, 16, 0, 1, 0, 0}, false},     // priority
        {{0, 0, 16, 1, 0, 0}, false},     // palette
        {{0, 0, 0, 1, 0x04, 0x00}, false} // character 1024
    };
    for (const Case& c : cases) EXPECT_EQ(cell_ok(c.cell), c.ok);
}

}  // namespace
