// The map editor in a running editor on a private 8-bit Xvfb: a panel picked in the panel
// sub-window and put into the map shows in the edit area, undo takes it away again, and the
// panel sub-window's frame follows a drag of its top edge.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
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
        // The entry drops the presses queued while it builds; the loop then shows tool 0 as the
        // current one. From there on the mode takes every press, so each is made once.
        Window tool0 = at(menu_stage_, 0, 0, 40, 40), tool1 = at(menu_stage_, 42, 0, 40, 40);
        ASSERT_TRUE(kivtest::eventually([&] { return c_.cells(tool0, 1, 1, 1, 1) != c_.cells(tool1, 1, 1, 1, 1); },
                                        slow));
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

    // Long enough for a handler on a loaded machine; a press is never made twice.
    static constexpr std::chrono::seconds kWait{20};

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
    // in the edit area puts it.
    click_in(pnl_client_, 5, 5);
    click_in(edit_, 5, 5);
    ASSERT_TRUE(kivtest::eventually([&] { return c_.cells(edit_, 0, 0, 31, 31) == panel; }, kWait))
        << host_->err();
    // Only the pressed block changed.
    EXPECT_EQ(c_.cells(edit_, 64, 64, 31, 31), c_.cells(edit_, 96, 96, 31, 31));
    click_in(undo_, 5, 5);
    ASSERT_TRUE(kivtest::eventually([&] { return c_.cells(edit_, 0, 0, 31, 31) == before; }, kWait));
}

TEST_F(MapGui, PanelFrameFollowsADragOfItsTopEdge)
{
    auto start = place(pnl_stage_);
    auto g = c_.geometry(pnl_stage_);
    const int x = g.x + static_cast<int>(g.width) / 2, y = g.y + 3;
    // The move reads the pointer when it begins and draws the frame's outline: the pointer
    // moves on once the outline (over the frame's own top-left border pixel) shows.
    const int bx = start.first, by = start.second;
    const std::vector<uint8_t> corner = c_.cells(main_, bx, by, 1, 1);
    const std::vector<uint8_t> end_corner = c_.cells(main_, bx + 64, by + 32, 1, 1);
    c_.move(x, y);
    c_.press(1);
    ASSERT_TRUE(kivtest::eventually([&] { return c_.cells(main_, bx, by, 1, 1) != corner; }, kWait));
    for (int k = 1; k <= 8; ++k) c_.move(x + 64 * k / 8, y + 32 * k / 8);
    // The release comes once the outline has followed the pointer to its end: the move reads
    // the pointer and ends when it finds the button up.
    ASSERT_TRUE(kivtest::eventually([&] { return c_.cells(main_, bx + 64, by + 32, 1, 1) != end_corner; }, kWait));
    c_.release(1);
    c_.sync();
    ASSERT_TRUE(kivtest::eventually([&] { return place(pnl_stage_) != start; }, kWait)) << host_->err();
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
    click_in(select, 10, 10);
    ASSERT_TRUE(c_.wait_viewable(menu_stage_, false, kWait));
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
    // The drag is measured from the press to the release, which must come once the ruler has
    // taken the pointer: it then keeps it inside, so a move below it stays on it.
    c_.move(g.x + 10 * 32 + 5, y);
    c_.press(1);
    ASSERT_TRUE(kivtest::eventually([&] {
        c_.move(g.x + 7 * 32 + 5, y + 300);
        Window root, child;
        int rx = 0, ry = 0, wx, wy;
        unsigned mask;
        XQueryPointer(c_.dpy(), DefaultRootWindow(c_.dpy()), &root, &child, &rx, &ry, &wx, &wy, &mask);
        return ry < g.y + static_cast<int>(g.height);
    }, kWait));
    c_.move(g.x + 4 * 32 + 5, y);
    c_.release(1);
    c_.sync();
    ASSERT_TRUE(kivtest::eventually([&] { return c_.pixel(field, 2, 10) != fill; }, kWait));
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
    // The button's right part stays clear of the opened second panel sub-window's frame.
    click_in(command, 32, 5);
    ASSERT_TRUE(kivtest::eventually([&] { return place(chr) == std::make_pair(275, 18); }, kWait));
    EXPECT_EQ(place(pnl_stage_), std::make_pair(54, 373));
    EXPECT_EQ(c_.geometry(at(chr, -1, -1, 256, 256)).width, 256u);
    click_in(command, 32, 5);
    ASSERT_TRUE(kivtest::eventually([&] { return place(chr) == std::make_pair(783, 329); }, kWait));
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
    click_in(chr_client, 5, 5);
    click_in(pnl_client_, 96 + 5, 5);
    ASSERT_TRUE(kivtest::eventually([&] { return c_.cells(pnl_client_, 96, 0, 32, 32) != before; }, kWait))
        << host_->err();
    // The neighbours are untouched.
    EXPECT_NE(c_.cells(pnl_client_, 64, 0, 32, 32), c_.cells(pnl_client_, 96, 0, 32, 32));
    click_in(undo_, 5, 5);
    ASSERT_TRUE(kivtest::eventually([&] { return c_.cells(pnl_client_, 96, 0, 32, 32) == before; }, kWait));
}

}  // namespace

namespace {

TEST_F(MapGui, APutReachesTheMapPool)
{
    std::vector<uint8_t> before = c_.cells(edit_, 0, 0, 31, 31);
    click_in(pnl_client_, 32 * 4 + 5, 32 * 2 + 5);  // sheet column 4, row 2
    click_in(edit_, 5, 5);
    ASSERT_TRUE(kivtest::eventually([&] { return c_.cells(edit_, 0, 0, 31, 31) != before; }, kWait))
        << host_->err();
    // END from the sub menu, which the map editor moved to x 1170, then YES.
    click_in(main_, 1170 + 42 + 22, 142 + 64 + 17);
    Window end = kivtest::dialog_at(c_, main_, 315, 246, 9, kWait);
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
    // The rulers are windows of their own, drawn at their own exposures, which the mode's entry
    // may clear and draw again after the sheet: the view is read once the editor has handled those.
    const kivtest::Probe probe = kivtest::editor_probe(c_, main_);
    ASSERT_TRUE(c_.settle(probe.window, probe.x, probe.y));
    std::vector<std::vector<uint8_t>> before;
    for (int r = 0; r < 6; ++r) before.push_back(row(r));
    // The row ruler's labels, one a sheet row of 32 pixels, and the column ruler.
    Window left = parts[6], top = parts[4];
    auto label = [&](int r) { return c_.cells(left, 0, 32 * r, c_.geometry(left).width, 32); };
    auto column_ruler = [&] { return c_.cells(top, 0, 0, c_.geometry(top).width, 32); };
    const std::vector<uint8_t> label1 = label(1), columns = column_ruler();
    ASSERT_NE(label(0), label1);
    click_in(down, 3, 3);
    // One row down: the view shows the sheet from its second row on, and the ruler with it.
    ASSERT_TRUE(kivtest::eventually([&] { return row(0) == before[1] && row(1) == before[2]; }, kWait));
    EXPECT_TRUE(kivtest::eventually([&] { return label(0) == label1; }));
    ASSERT_TRUE(c_.settle(probe.window, probe.x, probe.y));
    EXPECT_EQ(column_ruler(), columns);
}

}  // namespace

namespace {

// The command buttons 9-13 show the tool pictures that the HELP list names for them: zoom, from
// screen, panel and sample map open-close; the second panel's is none of the screen editor's.
TEST_F(MapGui, CommandButtonsShowThePicturesTheHelpListNames)
{
    auto face = [&](Window w) { return c_.cells(w, 0, 0, 40, 40); };
    const Window zoom = at(menu_stage_, 0, 252, 40, 40), from = at(menu_stage_, 42, 252, 40, 40),
                 panel = at(menu_stage_, 0, 294, 40, 40), second = at(menu_stage_, 42, 294, 40, 40),
                 sample = at(menu_stage_, 0, 336, 40, 40);
    for (Window w : {zoom, from, panel, second, sample}) ASSERT_NE(w, 0u);
    click_in(main_, 1170 + 20, 142 + 96 + 15);  // HELP, the sub menu's seventh button
    // The help window: the 14 pairs of icon and name, then EXIT.
    Window help = kivtest::dialog_at(c_, main_, 300, 200, 29, kWait);
    ASSERT_NE(help, 0u);
    std::vector<Window> parts = c_.children(help);
    auto icon = [&](int k) { return face(parts[2 * k]); };
    EXPECT_EQ(face(zoom), icon(10));    // "Zoom"
    EXPECT_EQ(face(panel), icon(11));   // "Panel Open-Close"
    EXPECT_EQ(face(from), icon(12));    // "From Screen"
    EXPECT_EQ(face(sample), icon(13));  // "Map Open-Close"
    for (int k = 0; k < 14; ++k) EXPECT_NE(face(second), icon(k)) << "pair " << k;
    kivtest::click_middle(c_, parts.back());
    EXPECT_TRUE(c_.wait_viewable(help, false, kWait));
}

// A press that follows another at once is not lost: the second tool chosen is current.
TEST_F(MapGui, TwoQuickToolPressesBothTakeEffect)
{
    const Window move = at(menu_stage_, 42, 42, 40, 40), flip = at(menu_stage_, 42, 84, 40, 40);
    ASSERT_NE(move, 0u);
    ASSERT_NE(flip, 0u);
    const std::vector<uint8_t> move_plain = c_.cells(move, 0, 0, 40, 40), flip_plain = c_.cells(flip, 0, 0, 40, 40);
    auto gm = c_.geometry(move), gf = c_.geometry(flip);
    c_.move(gm.x + 20, gm.y + 20);
    c_.press(1);
    c_.release(1);
    c_.move(gf.x + 20, gf.y + 20);
    c_.press(1);
    c_.release(1);
    c_.sync();
    ASSERT_TRUE(kivtest::eventually([&] { return c_.cells(flip, 0, 0, 40, 40) != flip_plain; }, kWait));
    EXPECT_TRUE(kivtest::eventually([&] { return c_.cells(move, 0, 0, 40, 40) == move_plain; }));
}

// The character and panel sub-windows carry column and row rulers.
TEST_F(MapGui, SubWindowsShowTheirRulers)
{
    Window chr = 0;
    ASSERT_TRUE(kivtest::eventually([&] { return (chr = at(main_, 783, 329, -1, -1)) != 0; }));
    for (Window stage : {chr, pnl_stage_}) {
        std::vector<Window> parts = c_.children(stage);
        ASSERT_EQ(parts.size(), 17u);
        for (int part : {4, 6}) {
            auto g = c_.geometry(parts[part]);
            ASSERT_TRUE(kivtest::eventually([&] {
                std::vector<uint8_t> cells = c_.cells(parts[part], 0, 0, g.width, g.height);
                return std::count(cells.begin(), cells.end(), cells[0]) != long(cells.size());
            })) << (stage == chr ? "character" : "panel") << " sub-window, part " << part;
        }
    }
}

}  // namespace
