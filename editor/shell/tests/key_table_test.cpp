// The software keyboard's key table.
#include <gtest/gtest.h>

#include <string>

#include "editor/shell/key_table.hpp"

namespace {

TEST(KeyTable, PressesMapToKeys) {
    struct Case {
        int x, y;
        char c;
    } cases[] = {
        {0, 0, 'A'},     {25, 27, 'A'},  {26, 0, 'B'},   {649, 0, 'Y'},
        {650, 0, 'Z'},   {673, 27, 'Z'},  // the last column is narrower but still the 26th key
        {0, 28, 'a'},    {673, 55, 'z'},  {0, 56, '0'},  {0, 81, '0'},  // the last row too
        {9 * 26, 56, '9'}, {10 * 26, 56, '-'}, {13 * 26, 60, '.'}, {21 * 26, 70, '.'},
        {22 * 26, 56, '^'}, {23 * 26, 56, ','}, {24 * 26 + 3, 60, '<'}, {673, 81, '>'},
    };
    for (const auto& c : cases) EXPECT_EQ(get_char(c.x, c.y), c.c) << c.x << "," << c.y;
    EXPECT_EQ(get_char(-1, 0), 0);
    EXPECT_EQ(get_char(0, 84), 0);
}

TEST(KeyTable, CapsAreFullWidthExceptTheFourCodes) {
    bool sj = false;
    EXPECT_EQ(std::string(key_cap(0, &sj)), "\x82\x60");  // Ａ
    EXPECT_TRUE(sj);
    EXPECT_EQ(std::string(key_cap(51, &sj)), "\x82\x9A");  // ｚ
    EXPECT_EQ(std::string(key_cap(61, &sj)), "\x82\x58");  // ９
    EXPECT_EQ(std::string(key_cap(62, &sj)), "\x81\x7C");  // −
    EXPECT_EQ(std::string(key_cap(73, &sj)), "\x81\x44");  // ．
    EXPECT_EQ(std::string(key_cap(76, &sj)), "C2");        // the key that types "<"
    EXPECT_FALSE(sj);
    EXPECT_EQ(kKeyChars[76], '<');
}

}  // namespace
