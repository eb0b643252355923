// The readout texts of the number writers.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "editor/shell/xlayer/writers.hpp"

TEST(NumberText, Decimal) {
    struct Case {
        int value;
        const char* text;
    } cases[] = {{0, "+0000"}, {-5, "-0005"}, {12345, "+2345"}, {-10000, "-0000"},
                 {9999, "+9999"}, {INT_MIN, "-3648"}};
    for (const Case& c : cases) {
        char t[6];
        number_text_dec(c.value, t);
        EXPECT_STREQ(t, c.text) << c.value;
    }
}

TEST(NumberText, Hex3) {
    char t[4];
    number_text_hex3(0x1ABC, t);
    EXPECT_STREQ(t, "ABC");
    number_text_hex3(5, t);
    EXPECT_STREQ(t, "005");
}
