// The small shared helpers.
#include <gtest/gtest.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/helpers.hpp"

TEST(Helpers, Hex) {
    char b[16];
    htos(0x1A3, b, 4);
    EXPECT_STREQ(b, "01A3");
    htos(0x1A3, b, 1);
    EXPECT_STREQ(b, "3");
    htos(0xFFFFFFF, b, 7);
    EXPECT_STREQ(b, "FFFFFFF");
    char j[8];
    memset(j, 0x55, sizeof j);
    htojs(8, j, 1);
    EXPECT_EQ(std::string(j, 4), std::string("\x82\x57\0\0", 4));
    htojs(0xA, j, 1);
    EXPECT_EQ(std::string(j, 2), "\x82\x60");
}

TEST(Helpers, Rrindex) {
    char a[] = "a/b/";
    EXPECT_EQ(rrindex(a, '/'), a + 2);
    char b[] = "abc/";
    EXPECT_EQ(rrindex(b, '/'), b);
    char c[] = "/x/";  // the first character is never examined
    EXPECT_EQ(rrindex(c, '/'), c);
    char d[] = "";
    EXPECT_EQ(rrindex(d, '/'), d);
}

TEST(Helpers, Month) {
    char out[5];
    month_chg("Thu Dec 31 09:00:00 2026\n", out);
    EXPECT_STREQ(out, "-12-");
    month_chg("Mon Jan  1 00:00:00 2026\n", out);
    EXPECT_STREQ(out, "-01-");
    month_chg("Mon Xyz  1 00:00:00 2026\n", out);
    EXPECT_STREQ(out, "-13-");
}

TEST(Helpers, EnvPrefix) {
    char out[16];
    setenv("KIV_TEST_VAR", "/x/y", 1);
    EXPECT_TRUE(get_env("KIV_TEST_VAR", out, sizeof out));
    EXPECT_STREQ(out, "/x/y/");
    setenv("KIV_TEST_VAR", "/fourteen/char", 1);  // with its "/" and the end, all 16 bytes
    EXPECT_TRUE(get_env("KIV_TEST_VAR", out, sizeof out));
    EXPECT_STREQ(out, "/fourteen/char/");
    setenv("KIV_TEST_VAR", "/fifteen/chars!", 1);  // does not fit: refused, empty, nothing overrun
    EXPECT_FALSE(get_env("KIV_TEST_VAR", out, sizeof out));
    EXPECT_STREQ(out, "");
    setenv("KIV_TEST_VAR", "", 1);  // empty is unset: no "/"
    EXPECT_TRUE(get_env("KIV_TEST_VAR", out, sizeof out));
    EXPECT_STREQ(out, "");
    unsetenv("KIV_TEST_VAR");
    EXPECT_TRUE(get_env("KIV_TEST_VAR", out, sizeof out));
    EXPECT_STREQ(out, "");
}

TEST(Helpers, StepOfAButton) {
    XButtonEvent ev{};
    struct Case {
        int tablet;
        unsigned button;
        int step;
    } cases[] = {{0, 1, 1}, {0, 2, -1}, {0, 3, -1}, {0, 4, 0}, {1, 1, 1},
                 {1, 2, 1}, {1, 3, -1}, {1, 4, -1}, {1, 5, 0}};
    for (const Case& c : cases) {
        optparam.tablet = static_cast<uint8_t>(c.tablet);
        ev.button = c.button;
        EXPECT_EQ(get_ud(ev), c.step) << c.tablet << " " << c.button;
    }
    optparam.tablet = 0;
}
