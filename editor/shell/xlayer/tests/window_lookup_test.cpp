// Window lookup in the dialogs' id tables and the plain steps of the sub-window drags: the
// title corner kept on the main window, the resize step's limits and the snapping of a resize.
// clang-format off
#include <gtest/gtest.h>
// clang-format on

#include "editor/shell/xlayer/window_lookup.hpp"

namespace {

TEST(WindowLookup, FirstMatchingIndexOrMinusOne) {
    const Window ids[] = {11, 22, 33, 22};
    EXPECT_EQ(get_window(ids, 4, 22), 1);  // standing twice: the first
    EXPECT_EQ(get_window(ids, 4, 33), 2);
    EXPECT_EQ(get_window(ids, 4, 44), -1);
    EXPECT_EQ(get_window(ids, 2, 33), -1);  // only the first n count
    EXPECT_EQ(get_window(ids, 0, 11), -1);
    EXPECT_EQ(get_window(ids, -3, 11), -1);
    EXPECT_EQ(get_basewindow(ids, 4, 33), 0);
    EXPECT_EQ(get_basewindow(ids, 4, 44), -1);
}

TEST(WindowLookup, TitleCornerStaysOnTheMainWindow) {
    struct Case {
        int x, y, want_x, want_y;
    };
    const int bw = 50, bh = 48;
    const Case cases[] = {
        {-5, -7, 0, 0},          {100, 200, 100, 200},
        {1206, 933, 1206, 933},  // exactly at the limits
        {1207, 934, 1206, 933},  // one past: 1256 - bw, 981 - bh
        {5000, 5000, 1206, 933},
    };
    for (const Case& c : cases) {
        int x = c.x, y = c.y;
        keep_title_on_main(&x, &y, bw, bh);
        EXPECT_EQ(x, c.want_x) << c.x;
        EXPECT_EQ(y, c.want_y) << c.y;
    }
}

TEST(WindowLookup, ResizeStepClampsAndAlwaysTakesThePointer) {
    int px = 100, py = 100, w = 200, h = 150;
    // Shrinking below the minimum stops exactly at it; the pointer is taken over anyway.
    EXPECT_EQ(resize_step(0, 90, &px, &py, &w, &h, 128, 64, 512, 512), -72);
    EXPECT_EQ(w, 128);
    EXPECT_EQ(h, 140);
    EXPECT_EQ(px, 0);
    EXPECT_EQ(py, 90);
    // Moving back grows at once from the minimum.
    EXPECT_EQ(resize_step(10, 90, &px, &py, &w, &h, 128, 64, 512, 512), 10);
    EXPECT_EQ(w, 138);
    // Growing past the maximum stops at it.
    EXPECT_EQ(resize_step(1000, 1000, &px, &py, &w, &h, 128, 64, 512, 512), 512 - 138);
    EXPECT_EQ(w, 512);
    EXPECT_EQ(h, 512);
    // With the minimum above the maximum, the maximum wins.
    int w2 = 100, h2 = 100, qx = 0, qy = 0;
    resize_step(0, 0, &qx, &qy, &w2, &h2, 300, 300, 200, 200);
    EXPECT_EQ(w2, 200);
    EXPECT_EQ(h2, 200);
}

TEST(WindowLookup, ResizeSnapsToTheUnit) {
    struct Case {
        int change, want;
    };
    const Case cases[] = {{40, 64}, {31, 0},     {32, 64},   {64, 64},  {0, 0},
                          {-40, 0}, {-100, -64}, {-64, -64}, {100, 128}};
    for (const Case& c : cases) {
        int dw = 0, dh = 0;
        swin_rr_revition(&dw, &dh, 256 + c.change, 128 - c.change, 256, 128, 64);
        EXPECT_EQ(dw, c.want) << c.change;
    }
    int dw = 0, dh = 0;
    swin_rr_revition(&dw, &dh, 300, 100, 200, 140, 64);
    EXPECT_EQ(dw, 128);  // 100: remainder 36 rounds up
    EXPECT_EQ(dh, 0);    // -40: a shrink rounds towards zero
}

}  // namespace
