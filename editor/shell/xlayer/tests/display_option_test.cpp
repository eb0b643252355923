// The command line's display option and the default display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "editor/shell/xlayer/xlayer.hpp"

namespace {

struct Parsed {
    int matched;
    std::string name;  // "<none>" for no value
};

Parsed parse(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    char* name = nullptr;
    int m = parse_display_options(static_cast<int>(argv.size()), argv.data(), &name);
    return {m, name ? std::string(name) : "<none>"};
}

}  // namespace

TEST(DisplayOption, Table) {
    struct Case {
        std::vector<std::string> args;
        int matched;
        const char* name;
    } cases[] = {
        {{"kiv"}, 0, "<none>"},
        {{"kiv", "-d", ":3"}, 1, ":3"},
        {{"kiv", "-display", ":4"}, 1, ":4"},
        {{"kiv", "-d", ":3", "-display", ":5"}, 1, ":5"},  // the last one wins
        {{"kiv", "-d"}, 1, "<none>"},                       // last argument: the default
        {{"kiv", "-d", "-display", ":6"}, 1, ":6"},         // a value is examined in its turn
        {{"kiv", "x", ":7"}, 0, "<none>"},
    };
    for (const Case& c : cases) {
        Parsed p = parse(c.args);
        EXPECT_EQ(p.matched, c.matched);
        EXPECT_EQ(p.name, c.name);
    }
}

TEST(DisplayOption, DefaultIsDisplayWhenSet) {
    char buf[80];
    setenv("DISPLAY", ":9", 1);
    EXPECT_EQ(default_display_name(buf, sizeof buf), nullptr);  // the library takes DISPLAY
    unsetenv("DISPLAY");
    const char* host = default_display_name(buf, sizeof buf);
    ASSERT_NE(host, nullptr);
    std::string h = host;
    EXPECT_EQ(h.substr(h.size() - 4), ":0.0");
    EXPECT_LE(h.size(), 64u + 4u);
}
