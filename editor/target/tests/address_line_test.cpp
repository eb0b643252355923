// Address-table lines read as numbers for frames and as words for the transfer command.
#include <gtest/gtest.h>

#include "editor/target/address_line.hpp"

TEST(AddressLine, FieldsAsNumbersAndAsCommandWords)
{
    const char* line = "CGX0: 0, 18000,4000";
    long r = -1, w = -1, s = -1;
    ASSERT_EQ(address_fields(line, &r, &w, &s), 0);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(w, 0x18000);
    EXPECT_EQ(s, 0x4000);
    std::vector<std::string> words{"-b", "bg/town.scr"};
    ASSERT_EQ(address_field_words(line, words), 0);
    EXPECT_EQ(words, (std::vector<std::string>{"-b", "bg/town.scr", "-r0", "-w", "18000", "-s4000"}));
}

TEST(AddressLine, BrokenLinesAreMinusTwo)
{
    // A missing field fails both readings; a field that is no number fails only the frame's.
    struct { const char* line; int words_rc; } cases[] = {
        {"no colon 0,8000,100", -2}, {"COL0: 0,1E8000", -2}, {"COL0: ", -2}, {"COL0: 0,,200", -2},
        {"", -2}, {"COL0:\t,1,2", -2}, {"COL0: 0,1E8000,xyz", 0}, {"COL0: 0,-8000,200", 0},
        {"COL0: 0,\v-8000,200", 0}, {"COL0: 0,\f1F,200", 0},
    };
    for (auto& c : cases) {
        long r, w, s;
        EXPECT_EQ(address_fields(c.line, &r, &w, &s), -2) << c.line;
        std::vector<std::string> words;
        EXPECT_EQ(address_field_words(c.line, words), c.words_rc) << c.line;
        if (c.words_rc != 0) {
            EXPECT_TRUE(words.empty());
        }
    }
}

TEST(AddressLine, TabsAfterTheColonAndAFourthFieldAreTolerated)
{
    long r, w, s;
    ASSERT_EQ(address_fields("DAT0:\t 2 ,1E8800 , 200 ,comment", &r, &w, &s), 0);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(w, 0x1E8800);
    EXPECT_EQ(s, 0x200);
}
