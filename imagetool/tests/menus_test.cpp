// The menu tables: item counts, labels, the commands they run, and the chosen file's path.
#include <gtest/gtest.h>

#include "imagetool/menus.hpp"
#include "imgtool_fixture.hpp"

namespace {

using imgtest::ImgTool;

TEST_F(ImgTool, MenuTables) {
    const auto bar = menu_bar_items();
    ASSERT_EQ(bar.size(), 7u);
    EXPECT_EQ(bar[1].slot, 5);
    EXPECT_EQ(bar[4].label, to_eucjp("   処理   "));
    const struct {
        int slot;
        size_t count;
        int index;
        const char* label;
    } cases[] = {{4, 41, 2, "TRV変換1-16"}, {4, 41, 31, "TRV変換6-256"}, {4, 41, 36, "固定色変換256"},
                 {4, 41, 40, "ＶＡＮＴＡ変換"}, {6, 24, 9, "TRV変換2-2"}, {7, 24, 23, "TRV変換6-8"},
                 {2, 8, 4, "ＯＢＪ ＢＡＮＫ ０"}, {3, 8, 3, "ＢＧ ＢＡＮＫ ３"}, {5, 4, 2, "ＢＡＮＫ ２"}};
    for (const auto& c : cases) {
        const auto items = pull_down_items(c.slot);
        ASSERT_EQ(items.size(), c.count) << c.slot;
        EXPECT_EQ(items[c.index].label, to_eucjp(c.label)) << c.slot << "/" << c.index;
    }
    EXPECT_TRUE(pull_down_items(1).empty());
}

TEST_F(ImgTool, MenuItemRunsItsCommand) {
    // "TRV変換2-64": message with 2 and 63 (the reducer itself may be missing here).
    setenv("PATH", "/nonexistent", 1);
    const auto items = pull_down_items(4);
    items[2 + 5 + 2].command(items[2 + 5 + 2].arg);
    EXPECT_EQ(imgtest::messages.at(0), to_eucjp("ＴＲＶ変換2で63色変換 を 行います。"));
    EXPECT_EQ(level, 5);
    pull_down_items(2)[5].command(pull_down_items(2)[5].arg);
    EXPECT_EQ(imgtest::messages.back(), to_eucjp("ＯＢＪイメージを バンク１ に 出力します。"));
    EXPECT_TRUE(kivtest::file_exists(settings("KIV-1.CGX")));
}

TEST(ImgToolFiles, ChosenFilePath) {
    EXPECT_EQ(file_add_name({"home", "", "pics"}, "  a b.tif"), "/home/pics/a b.tif");
    EXPECT_EQ(file_add_name({}, "* x.rgb"), "/x.rgb");
}

}  // namespace
