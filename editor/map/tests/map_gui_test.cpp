// The map editor in a running editor on a private 8-bit Xvfb: a panel picked in the panel
// sub-window and put into the map shows in the edit area, undo takes it away again, and the
// panel sub-window's frame follows a drag of its top edge.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "testing/kiv_session.hpp"
#include "testing/process.hpp"
#include "testing/xvfb.hpp"

namespace {

constexpr const char* kTitle = "KIV-TOOL Ver 1.50 95/02/17 : 11:25:21";

class MapGui : public ::testing::Test {
protected:
    void SetUp() override
    {
        kivtest::Process::Options o;
        o.env["HOME"] = home_.path();
        o.env["DISPLAY"] = x_.display_name();
        o.env["ASAN_OPTIONS"] = "detect_leaks=0";
        host_ = std::make_unique<kivtest::Process>(std::vector<std::string>{kivtest::built_program("map_host")}, o);
        auto w = c_.wait_window(kTitle);
        ASSERT_TRUE(w) << host_->err();
        main_ = *w;
        ASSERT_TRUE(c_.wait_viewable(main_));
        const auto slow = std::chrono::seconds(30);
        ASSERT_TRUE(kivtest::eventually([&] { return (edit_stage_ = at(main_, 66, 28, 1054, 926)) != 0; }, slow));
        ASSERT_TRUE(c_.wait_viewable(edit_stage_, true, slow));
        edit_ = at(edit_stage_, 26, 26, 1024, 896);
        ASSERT_NE(edit_, 0u);
        ASSERT_TRUE(kivtest::eventually([&] { return (pnl_stage_ = at(main_, 95, 329, -1, -1)) != 0; }, slow));
        ASSERT_TRUE(c_.wait_viewable(pnl_stage_, true, slow));
        pnl_client_ = at(pnl_stage_, -1, -1, 512, 512);
        ASSERT_NE(pnl_client_, 0u);
        ASSERT_TRUE(kivtest::eventually([&] { return (menu_stage_ = at(main_, 1170, 300, 86, 464)) != 0; }, slow));
        undo_ = at(menu_stage_, 0, 420, 40, 40);
        ASSERT_NE(undo_, 0u);
    }

    Window at(Window parent, int x, int y, int w, int h)
    {
        for (Window k : c_.children(parent)) {
            Window root;
            int rx, ry;
            unsigned gw, gh, b, d;
            XGetGeometry(c_.dpy(), k, &root, &rx, &ry, &gw, &gh, &b, &d);
            if ((x < 0 || rx == x) && (y < 0 || ry == y) && (w < 0 || int(gw) == w) && (h < 0 || int(gh) == h))
                return k;
        }
        return 0;
    }

    std::pair<int, int> place(Window w)
    {
        Window root;
        int x = 0, y = 0;
        unsigned width, height, border, depth;
        XGetGeometry(c_.dpy(), w, &root, &x, &y, &width, &height, &border, &depth);
        return {x, y};
    }

    void click_in(Window w, int x, int y)
    {
        auto g = c_.geometry(w);
        c_.click(g.x + x, g.y + y);
        c_.sync();
    }

    kivtest::TempDir home_;
    kivtest::Xvfb x_;
    kivtest::XClient c_{x_.display_name()};
    std::unique_ptr<kivtest::Process> host_;
    Window main_ = 0, edit_stage_ = 0, edit_ = 0, pnl_stage_ = 0, pnl_client_ = 0, menu_stage_ = 0, undo_ = 0;
};

TEST_F(MapGui, PutShowsThePanelInTheEditAreaAndUndoTakesItAway)
{
    const std::vector<uint8_t> before = c_.cells(edit_, 0, 0, 31, 31);
    std::vector<uint8_t> panel;
    // The panel view is painted once the loop handles the first exposures.
    ASSERT_TRUE(kivtest::eventually([&] {
        panel = c_.cells(pnl_client_, 0, 0, 31, 31);
        return panel != before;
    }, std::chrono::seconds(20)));
    // Button 1 in the panel sub-window without a character selection picks the panel; a press
    // in the edit area puts it. Repeated until the edit area shows it (presses are dropped
    // while the mode is busy).
    bool shown = false;
    for (int i = 0; i < 20 && !shown; ++i) {
        click_in(pnl_client_, 5, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        click_in(edit_, 5, 5);
        shown = kivtest::eventually([&] { return c_.cells(edit_, 0, 0, 31, 31) == panel; },
                                    std::chrono::milliseconds(800));
    }
    ASSERT_TRUE(shown) << host_->err();
    // Only the pressed block changed.
    EXPECT_EQ(c_.cells(edit_, 64, 64, 31, 31), c_.cells(edit_, 96, 96, 31, 31));
    ASSERT_TRUE(kivtest::click_until(c_, c_.geometry(undo_).x + 5, c_.geometry(undo_).y + 5,
                                     [&] { return c_.cells(edit_, 0, 0, 31, 31) == before; }));
}

TEST_F(MapGui, PanelFrameFollowsADragOfItsTopEdge)
{
    auto start = place(pnl_stage_);
    auto g = c_.geometry(pnl_stage_);
    const int x = g.x + static_cast<int>(g.width) / 2, y = g.y + 3;
    bool moved = false;
    for (int i = 0; i < 10 && !moved; ++i) {
        c_.move(x, y);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        c_.press(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        for (int k = 1; k <= 8; ++k) {
            c_.move(x + 64 * k / 8, y + 32 * k / 8);
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
        c_.release(1);
        c_.sync();
        moved = kivtest::eventually([&] { return place(pnl_stage_) != start; }, std::chrono::milliseconds(800));
        if (moved) break;
        c_.move(x, y);
    }
    ASSERT_TRUE(moved) << host_->err();
    auto end = place(pnl_stage_);
    EXPECT_EQ(end.first - start.first, 64);
    EXPECT_EQ(end.second - start.second, 32);
}

}  // namespace

namespace {

TEST_F(MapGui, LeavingForTheCharacterEditorHidesTheMapWindows)
{
    Window select = 0;
    ASSERT_TRUE(kivtest::eventually([&] { return (select = at(main_, 1170, 1, -1, -1)) != 0; }));
    auto g = c_.geometry(select);
    ASSERT_TRUE(kivtest::click_until(c_, g.x + 10, g.y + 10, [&] {
        XWindowAttributes a{};
        return XGetWindowAttributes(c_.dpy(), menu_stage_, &a) && a.map_state != IsViewable;
    }));
    EXPECT_TRUE(c_.wait_viewable(pnl_stage_, false));
    EXPECT_TRUE(c_.wait_viewable(edit_stage_, false));
}

}  // namespace

namespace {

TEST_F(MapGui, TopRulerDragMovesTheOriginByTheDraggedCells)
{
    Window ruler = 0;
    for (Window k : c_.children(edit_stage_)) {
        auto g = c_.geometry(k);
        if (g.width == 1024 && g.height != 896) ruler = k;
    }
    ASSERT_NE(ruler, 0u);
    Window pos_stage = 0;
    ASSERT_TRUE(kivtest::eventually([&] { return (pos_stage = at(main_, 1125, 772, -1, -1)) != 0; }));
    Window field = at(pos_stage, -1, 32, 130, 130);
    ASSERT_NE(field, 0u);
    // The position field marks the shown columns from 2 * origin column + 1 on.
    ASSERT_TRUE(kivtest::eventually([&] { return c_.pixel(field, 2, 10) != c_.pixel(field, 100, 100); }));
    const unsigned long fill = c_.pixel(field, 2, 10);
    auto g = c_.geometry(ruler);
    const int y = g.y + static_cast<int>(g.height) / 2;
    bool moved = false;
    for (int i = 0; i < 10 && !moved; ++i) {
        c_.move(g.x + 10 * 32 + 5, y);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        c_.press(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        c_.move(g.x + 7 * 32 + 5, y);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        c_.move(g.x + 4 * 32 + 5, y);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        c_.release(1);
        c_.sync();
        moved = kivtest::eventually([&] { return c_.pixel(field, 2, 10) != fill; }, std::chrono::milliseconds(800));
    }
    ASSERT_TRUE(moved);
    // Origin column 6: the mark starts at x 13.
    EXPECT_NE(c_.pixel(field, 12, 10), fill);
    EXPECT_EQ(c_.pixel(field, 13, 10), fill);
}

}  // namespace

namespace {

TEST_F(MapGui, SecondPanelMakesRoomAndClosingPutsTheWindowsBack)
{
    Window chr = 0;
    ASSERT_TRUE(kivtest::eventually([&] { return (chr = at(main_, 783, 329, -1, -1)) != 0; }));
    Window command = at(menu_stage_, 42, 294, 40, 40);
    ASSERT_NE(command, 0u);
    auto g = c_.geometry(command);
    // The button's right part stays clear of the opened second panel sub-window's frame.
    ASSERT_TRUE(kivtest::click_until(c_, g.x + 32, g.y + 5, [&] { return place(chr) == std::make_pair(275, 18); }));
    EXPECT_EQ(place(pnl_stage_), std::make_pair(54, 373));
    EXPECT_EQ(c_.geometry(at(chr, -1, -1, 256, 256)).width, 256u);
    ASSERT_TRUE(kivtest::click_until(c_, g.x + 32, g.y + 5, [&] { return place(chr) == std::make_pair(783, 329); }));
    EXPECT_EQ(place(pnl_stage_), std::make_pair(95, 329));
    EXPECT_NE(at(chr, -1, -1, 256, 512), 0u);
}

}  // namespace

namespace {

TEST_F(MapGui, CharacterPickedInTheCharacterWindowIsPutIntoTheSheetAndUndone)
{
    Window chr = 0;
    ASSERT_TRUE(kivtest::eventually([&] { return (chr = at(main_, 783, 329, -1, -1)) != 0; }));
    Window chr_client = at(chr, -1, -1, 256, 512);
    ASSERT_NE(chr_client, 0u);
    std::vector<uint8_t> before;
    // The sheet's view as it stands once its rendering has settled.
    ASSERT_TRUE(kivtest::eventually([&] {
        std::vector<uint8_t> first = c_.cells(pnl_client_, 0, 0, 128, 32);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        before = c_.cells(pnl_client_, 96, 0, 32, 32);
        return first == c_.cells(pnl_client_, 0, 0, 128, 32) &&
               before != c_.cells(pnl_client_, 0, 0, 32, 32);
    }, std::chrono::seconds(20)));
    // Character 0 picked, then put at sheet cell 3 (which holds character 3).
    bool put = false;
    for (int i = 0; i < 20 && !put; ++i) {
        click_in(chr_client, 5, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        click_in(pnl_client_, 96 + 5, 5);
        // Waited long enough that a put handled late is not made a second time: undo takes
        // back only the last one.
        put = kivtest::eventually([&] { return c_.cells(pnl_client_, 96, 0, 32, 32) != before; },
                                  std::chrono::seconds(4));
    }
    ASSERT_TRUE(put) << host_->err();
    // The neighbours are untouched.
    EXPECT_NE(c_.cells(pnl_client_, 64, 0, 32, 32), c_.cells(pnl_client_, 96, 0, 32, 32));
    // A second undo would redo: pressed again only after a long wait without effect.
    bool undone = false;
    for (int i = 0; i < 3 && !undone; ++i) {
        c_.click(c_.geometry(undo_).x + 5, c_.geometry(undo_).y + 5);
        undone = kivtest::eventually([&] { return c_.cells(pnl_client_, 96, 0, 32, 32) == before; },
                                     std::chrono::seconds(6));
    }
    ASSERT_TRUE(undone);
}

}  // namespace

namespace {

TEST_F(MapGui, APutReachesTheMapPool)
{
    std::vector<uint8_t> before = c_.cells(edit_, 0, 0, 31, 31);
    bool shown = false;
    for (int i = 0; i < 20 && !shown; ++i) {
        click_in(pnl_client_, 32 * 4 + 5, 32 * 2 + 5);  // sheet column 4, row 2
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        click_in(edit_, 5, 5);
        shown = kivtest::eventually([&] { return c_.cells(edit_, 0, 0, 31, 31) != before; },
                                    std::chrono::milliseconds(800));
    }
    ASSERT_TRUE(shown) << host_->err();
    // END from the sub menu, which the map editor moved to x 1170, then YES.
    Window end = 0;
    for (int attempt = 0; attempt < 10 && !end; ++attempt) {
        end = kivtest::dialog_at(c_, main_, 315, 246, 9, std::chrono::milliseconds(1000));
        if (!end) c_.click(c_.geometry(main_).x + 1170 + 42 + 22, c_.geometry(main_).y + 142 + 64 + 17);
    }
    ASSERT_NE(end, 0u);
    Window yes = c_.children(end)[7];
    ASSERT_TRUE(c_.wait_viewable(yes));
    kivtest::click_middle(c_, yes);
    ASSERT_TRUE(kivtest::eventually([&] { return host_->out().find("map 0 cell 0:") != std::string::npos; },
                                    std::chrono::seconds(20)));
    EXPECT_NE(host_->out().find("map 0 cell 0: used 1 column 4 row 2"), std::string::npos) << host_->out();
}

}  // namespace

namespace {

TEST_F(MapGui, PanelDownArrowScrollsTheSheetByWholeRows)
{
    std::vector<Window> parts = c_.children(pnl_stage_);
    ASSERT_EQ(parts.size(), 17u);
    Window down = parts[12];  // the parts in the order they were made
    ASSERT_LT(c_.geometry(down).width, 64u);
    auto row = [&](int r) { return c_.cells(pnl_client_, 0, 32 * r, 256, 32); };
    ASSERT_TRUE(kivtest::eventually([&] { return row(1) != row(0); }, std::chrono::seconds(20)));
    std::vector<std::vector<uint8_t>> before;
    for (int r = 0; r < 6; ++r) before.push_back(row(r));
    // Pressed again only while the view has not moved. A press the editor handled late can
    // still follow a repeated one, so the view may have gone down by more than one row: it
    // must show whole rows of the sheet, one below the other, from the row it went down to.
    ASSERT_TRUE(kivtest::click_until(c_, c_.geometry(down).x + 3, c_.geometry(down).y + 3,
                                     [&] { return row(0) != before[0]; }));
    int k = 0;
    ASSERT_TRUE(kivtest::eventually([&] {
        for (k = 1; k < 5; ++k)
            if (row(0) == before[k] && row(1) == before[k + 1]) return true;
        return false;
    }));
    EXPECT_GE(k, 1);
}

}  // namespace
