// Canvas view arithmetic: clamping on both sides, the per-zoom origin memory, and the steps of
// the position window and the scroll bars.
#include <gtest/gtest.h>

#include "editor/cge/canvas_view.hpp"
#include "editor/cge/cge_state.hpp"

TEST(CanvasView, ClampKeepsTheOriginInsideOnBothSides)
{
    struct Case {
        int zoom, x, y, want_x, want_y;
    } cases[] = {{0, 5, 9, 0, 8}, {1, 17, 21, 16, 20}, {2, 30, 30, 24, 26},
                 {2, -3, -1, 0, 0}, {1, 10, 15, 10, 15}};
    for (auto c : cases) {
        BankRecord r{};
        r.view_x = c.x;
        r.view_y = c.y;
        clamp_view_origin(r, c.zoom);
        EXPECT_EQ(r.view_x, c.want_x);
        EXPECT_EQ(r.view_y, c.want_y);
    }
}

TEST(CanvasView, ZoomRemembersTheOriginOfEachLevel)
{
    for (auto& e : ZoomStack) e[0] = e[1] = 0;
    BankRecord r{};
    r.view_y = 8;
    int z = zoom_step(r, 0, +1);  // 0 -> 1, origin of level 1 is (0, 0)
    EXPECT_EQ(z, 1);
    // A drag to (10, 15) sets every level.
    r.view_x = 10;
    r.view_y = 15;
    zoom_stack_set_all(0, 10);
    zoom_stack_set_all(1, 15);
    z = zoom_step(r, z, -1);
    EXPECT_EQ(z, 0);
    EXPECT_EQ(r.view_x, 0);
    EXPECT_EQ(r.view_y, 8);
    z = zoom_step(r, z, +1);
    EXPECT_EQ(r.view_x, 10);
    EXPECT_EQ(r.view_y, 15);
    EXPECT_EQ(zoom_step(r, 2, +1), 0);
    EXPECT_EQ(zoom_step(r, 0, -1), 2);
    EXPECT_EQ(zoom_step(r, 1, 0), 1);
}

TEST(CanvasView, DragsAndBarSteps)
{
    // Vertical bar at zoom 1: press at 10, release at 140 moves the view up by two.
    EXPECT_EQ(scroll_bar_origin(5, 10, 140, 64, +1, 20), 3);
    // A click without movement steps one character each way; the limits hold.
    EXPECT_EQ(scroll_bar_origin(5, 70, 70, 64, -1, 20), 4);
    EXPECT_EQ(scroll_bar_origin(20, 70, 70, 64, +1, 20), 20);
    EXPECT_EQ(scroll_bar_origin(0, 500, 10, 32, +1, 0), 0);  // zoom 0 horizontally never moves
    EXPECT_EQ(scroll_bar_origin(1, 10, 300, 32, +1, 8), 0);
    // Position window: 4 pixels per character, offset kept from the press.
    EXPECT_EQ(position_drag_origin(3, 20, 40, 26), 8);
    EXPECT_EQ(position_drag_origin(3, 20, -100, 26), 0);
    EXPECT_EQ(position_drag_origin(3, 20, 400, 26), 26);
}
