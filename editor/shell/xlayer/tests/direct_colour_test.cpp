// The direct-colour tables of 8-bit banks.
#include <gtest/gtest.h>

#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

TEST(DirectColour, TablesAndReservedCells) {
    ASSERT_EQ(alloc_pools(), 0);
    fore = 255;
    back = 254;
    mixc = 253;
    EXPECT_EQ(directcolor_set(), 8);
    // Table 5, pixel 0xFF: red 30, green 28, blue 28 — but 255 is `fore`, so it is not stored.
    const ModelColor& c = dcolors[5][0xFF];
    EXPECT_EQ(c.pixel, 0xFFu);
    EXPECT_EQ(c.red >> 11, 30);
    EXPECT_EQ(c.green >> 11, 28);
    EXPECT_EQ(c.blue >> 11, 28);
    EXPECT_EQ(c.flags, 0);
    EXPECT_EQ(dcolors[5][0xFE].flags, 0);
    EXPECT_EQ(dcolors[5][0xFD].flags, 0);
    EXPECT_EQ(dcolors[5][0xFC].flags, 7);
    // Every component from its bits: pixel 0b01'010'011 in table 2 (green's extra bit).
    const ModelColor& d = dcolors[2][0x53];
    EXPECT_EQ(d.red >> 11, 3 * 4);
    EXPECT_EQ(d.green >> 11, 2 * 4 + 2);
    EXPECT_EQ(d.blue >> 11, 1 * 8);
    free_pools();
}
