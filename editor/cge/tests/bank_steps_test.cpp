// Steps of the bank and option controls: bit mode, colour bank (mouse and tablet buttons),
// half, quarter, character bank, the two-digit fields, transparency and the size factors.
#include <gtest/gtest.h>

#include "editor/cge/bank_steps.hpp"

namespace {

BankRecord bank(int bitmode, int colbank)
{
    BankRecord r{};
    r.bitmode = bitmode;
    r.colbank = colbank;
    return r;
}

TEST(BankSteps, BitModeKeepsOrDropsTheColourBank)
{
    BankRecord r = bank(0, 2);
    EXPECT_TRUE(bitmode_step(r, 1));
    EXPECT_EQ(r.bitmode, 1);
    EXPECT_EQ(r.colbank, 2);
    bitmode_step(r, 1);
    EXPECT_EQ(r.bitmode, 2);
    EXPECT_EQ(r.colbank, 2);
    r.colbank = 0x85;
    bitmode_step(r, 1);  // 8-bit direct colour 5 stepped on to 2-bit
    EXPECT_EQ(r.bitmode, 0);
    EXPECT_EQ(r.colbank, 1);
    bitmode_step(r, -1);  // 2-bit down wraps to 8-bit
    EXPECT_EQ(r.bitmode, 2);
    EXPECT_FALSE(bitmode_step(r, 0));
    EXPECT_EQ(r.bitmode, 2);
}

TEST(BankSteps, ColourBankButtonsForMouseAndTablet)
{
    struct Case {
        bool tablet;
        int bitmode, from, button, to;
        bool changes;
    } cases[] = {
        {false, 2, 3, 3, 0x83, true},  // button 3 in 8-bit: direct colour on, table 3
        {false, 2, 0x83, 1, 0x84, true},
        {false, 2, 0x87, 1, 0x80, true},
        {false, 2, 0x83, 3, 3, true},  // and off again
        {false, 2, 0x80, 2, 0x87, true},
        {false, 1, 0, 2, 3, true},
        {false, 1, 0, 3, 3, true},     // outside 8-bit button 3 steps down
        {false, 1, 3, 1, 0, true},
        {false, 1, 2, 4, 2, false},    // the mouse's button 4 does nothing
        {true, 1, 1, 2, 2, true},      // the tablet's 2 steps up
        {true, 1, 1, 4, 0, true},      // and 4 down
        {true, 2, 1, 3, 0x81, true},   // its 3 toggles direct colour as well
        {true, 2, 0x80, 4, 0x87, true},
        {true, 1, 1, 5, 1, false},
    };
    for (const Case& c : cases) {
        BankRecord r = bank(c.bitmode, c.from);
        EXPECT_EQ(colorbank_step(r, c.button, c.tablet), c.changes)
            << c.tablet << " " << c.from << " " << c.button;
        EXPECT_EQ(r.colbank, c.to) << c.tablet << " " << c.from << " " << c.button;
    }
}

TEST(BankSteps, HalfQuarterAndCharacterBank)
{
    BankRecord r = bank(2, 0);
    EXPECT_FALSE(half_toggle(r));  // 8-bit: the half does nothing
    EXPECT_EQ(r.half, 0);
    r.bitmode = 1;
    EXPECT_TRUE(half_toggle(r));
    EXPECT_EQ(r.half, 1);
    EXPECT_FALSE(quarter_step(r, 1));  // 4-bit: the quarter does nothing
    r.bitmode = 0;
    EXPECT_TRUE(quarter_step(r, -1));
    EXPECT_EQ(r.quarter, 3);
    EXPECT_TRUE(quarter_step(r, 1));
    EXPECT_EQ(r.quarter, 0);
    int b = 3;
    EXPECT_TRUE(charbank_step(&b, 1));
    EXPECT_EQ(b, 0);
    charbank_step(&b, -1);
    EXPECT_EQ(b, 3);
    EXPECT_FALSE(charbank_step(&b, 0));
}

TEST(BankSteps, FieldsTransparencyAndSizeFactors)
{
    // 8-bit: the left half steps the high digit; the halves split at width / 2.
    EXPECT_EQ(bitno_step_value(0x2f, -1, 2, 10, 36), 0x1f);
    EXPECT_EQ(bitno_step_value(0x2f, -1, 2, 18, 36), 0x1f);
    EXPECT_EQ(bitno_step_value(0x2f, -1, 2, 19, 36), 0x2e);
    EXPECT_EQ(bitno_step_value(0x0f, 1, 1, 0, 36), 0);  // 4-bit: always 1, masked
    EXPECT_EQ(bitno_step_value(3, 1, 0, 0, 36), 0);
    EXPECT_EQ(bchgmod_step_value(2, 1), 0);
    EXPECT_EQ(bchgmod_step_value(0, -1), 2);

    int sw = -1, number = 0x3e;
    EXPECT_TRUE(transp_step_value(&sw, &number, 1, 1, 0, 48));  // off: only switched on
    EXPECT_EQ(sw, 0);
    EXPECT_EQ(number, 0x3e);
    transp_step_value(&sw, &number, 1, 1, 0, 48);
    EXPECT_EQ(number, 0x0f);
    transp_switch_value(&sw, &number, 0);
    EXPECT_EQ(sw, -1);
    EXPECT_EQ(number, 3);
    EXPECT_FALSE(transp_step_value(&sw, &number, 0, 0, 0, 48));

    int index = 25;
    double factor = 0;
    size_factor_step_value(&index, &factor, 1, 0, 36);
    EXPECT_EQ(index, 5);
    EXPECT_DOUBLE_EQ(factor, 0.6);
    index = 3;
    size_factor_step_value(&index, &factor, -1, 5, 36);
    EXPECT_EQ(index, 23);
    EXPECT_DOUBLE_EQ(factor, 2.4);
    size_factor_step_value(&index, &factor, 1, 30, 36);  // right half: by 1
    EXPECT_EQ(index, 24);
    EXPECT_DOUBLE_EQ(sizemag[9], 1.0);
}

}  // namespace
