// The OBJ2 mode in a running editor on a private 8-bit Xvfb: its windows in place, a put from
// the character sheet into a view shown cell by cell and stored in the object pool, the undo
// and its redo, and the idle-time send of the bank reaching the board stand-in once.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "editor/cge/tests/cge_session.hpp"
#include "editor/obj2/obj2_model.hpp"
#include "editor/target/tests/board_sim.hpp"
#include "editor/target/tests/target_env.hpp"

namespace {

struct Place {
    int x, y, w, h, border;
};

struct Found {
    Window w = 0;
    bool viewable = false;
};

class Obj2Gui : public ::testing::Test {
protected:
    virtual std::vector<std::string> host_args() { return {"dump=" + home_.file("objects.bin")}; }
    virtual void before_start() {}
    virtual bool reminder_first() { return false; }

    void SetUp() override {
        before_start();
        kivtest::Process::Options o;
        o.env["HOME"] = home_.path();
        o.env["KIVPROG"] = home_.path();
        o.env["KIV_PLP_DEVICE"] = home_.file("plp");
        o.env["DISPLAY"] = x_.display_name();
        o.env["ASAN_OPTIONS"] = "detect_leaks=0";
        std::vector<std::string> argv{kivtest::built_program("obj2_host")};
        for (const std::string& a : host_args()) argv.push_back(a);
        host_ = std::make_unique<kivtest::Process>(argv, o);
        auto w = c_.wait_window(cgetest::kTitle);
        ASSERT_TRUE(w) << host_->err();
        main_ = *w;
        ASSERT_TRUE(c_.wait_viewable(main_));
        if (reminder_first()) {
            Window reminder = cgetest::wait_reminder(c_, main_);
            ASSERT_NE(reminder, 0u);
            auto g = c_.geometry(c_.children(reminder).front());
            c_.click(g.x + int(g.width) / 2, g.y + int(g.height) / 2);
        }
        // The group-number field is the last window the mode makes.
        ASSERT_TRUE(kivtest::eventually([&] { return all_at(main_, {1032, 2, 100, 28, 2}).size() == 6; },
                                        std::chrono::seconds(30)))
            << host_->err();
        ASSERT_TRUE(kivtest::eventually([&] { return find(main_, {256, 670, 430, 304, 2}).viewable; },
                                        std::chrono::seconds(30)));
        c_.sync();
        // The mode's loop runs once its FRAME switch answers a press; a second puts it back. The
        // switch is read once its first repaint shows it on, unlike REAL beside it.
        Window stage = find(main_, {256, 670, 430, 304, 2}).w;
        Window frame = find(stage, {364, 88, 60, 20, 2}).w, real = find(stage, {364, 114, 60, 20, 2}).w;
        ASSERT_NE(frame, 0u);
        ASSERT_NE(real, 0u);
        ASSERT_TRUE(kivtest::eventually(
            [&] { return c_.cells(frame, 3, 3, 1, 1) != c_.cells(real, 3, 3, 1, 1); }, kWait));
        const uint8_t on = c_.cells(frame, 3, 3, 1, 1)[0];
        ASSERT_TRUE(press_and_wait([&] { click(frame, 30, 10); },
                                [&] { return c_.cells(frame, 3, 3, 1, 1)[0] != on; }));
        ASSERT_TRUE(press_and_wait([&] { click(frame, 30, 10); },
                                [&] { return c_.cells(frame, 3, 3, 1, 1)[0] == on; }));
    }

    std::vector<Found> all_at(Window parent, Place p) {
        std::vector<Found> out;
        for (Window w : c_.children(parent)) {
            Window root;
            int x, y;
            unsigned width, height, border, depth;
            if (!XGetGeometry(c_.dpy(), w, &root, &x, &y, &width, &height, &border, &depth))
                continue;
            if (x != p.x || y != p.y || int(width) != p.w || int(height) != p.h ||
                int(border) != p.border)
                continue;
            XWindowAttributes a;
            XGetWindowAttributes(c_.dpy(), w, &a);
            out.push_back({w, a.map_state == IsViewable});
        }
        return out;
    }
    Found find(Window parent, Place p) {
        auto v = all_at(parent, p);
        return v.empty() ? Found{} : v.front();
    }
    void click(Window w, int x, int y, unsigned b = 1) {
        auto g = c_.geometry(w);
        c_.click(g.x + x, g.y + y, b);
    }
    // The mode takes every press, so each is made once and its effect awaited, long enough for
    // a loaded machine.
    static constexpr std::chrono::seconds kWait{20};
    template <class Act, class Done>
    bool press_and_wait(Act act, Done done) {
        act();
        return kivtest::eventually(done, kWait);
    }
    Window sheet() { return find(find(main_, {2, 70, 1074, 284, 2}).w, {22, 22, 1024, 256, 2}).w; }
    Window view2() { return find(find(main_, {256, 670, 430, 304, 2}).w, {22, 22, 256, 256, 2}).w; }
    Window menu_child(Place p) { return find(find(main_, {1139, 300, 86, 464, 0}).w, p).w; }

    // The inside of a small part at dot (8, 8) of view 2 showing character 3 of the host's
    // pattern: palette 3, colour (3 + pixel) & 15, two screen pixels a dot.
    std::vector<uint8_t> part_cells() {
        std::vector<uint8_t> want;
        for (int y = 146; y < 158; ++y)
            for (int x = 146; x < 158; ++x) {
                int r = (y - 144) / 2, c = (x - 144) / 2;
                want.push_back(static_cast<uint8_t>(48 + ((3 + r * 8 + c) & 15)));
            }
        return want;
    }
    std::vector<uint8_t> view_cells(int dx = 0, int dy = 0) {
        return c_.cells(view2(), 146 + dx, 146 + dy, 12, 12);
    }

    // Leaves the mode for the character editor; the host writes bank 0 out. Empty on failure.
    std::string leave_and_dump() {
        Window cge = find(find(main_, {1142, 1, 86, 130, 0}).w, {0, 0, 40, 30, 2}).w;
        if (!cge) return {};
        if (!press_and_wait([&] { click(cge, 20, 15); },
                         [&] { return host_->out().find("left obj2") != std::string::npos; }))
            return {};
        if (!kivtest::eventually([&] { return kivtest::file_exists(home_.file("objects.bin")); }))
            return {};
        std::string bytes = kivtest::read_file(home_.file("objects.bin"));
        EXPECT_EQ(bytes.size(), 64u * kObj2ObjectBytes + 16u * 128u);
        return bytes;
    }

    // Holds button 1 at (x, y) of `w` until `shown` holds, then lets it go. For handlers that
    // follow the pointer while the button is down and read where it is when it comes up.
    template <class Shown>
    bool hold_until(Window w, int x, int y, Shown shown) {
        auto g = c_.geometry(w);
        c_.move(g.x + x, g.y + y);
        c_.press(1);
        const bool ok = kivtest::eventually(shown, kWait);
        c_.release(1);
        c_.sync();
        return ok;
    }

    // A put block of character 3 taken from the sheet, then laid down at dot (8, 8) of view 2.
    // The sheet takes the block where the button comes up: it is held until the pick's band
    // shows, and the pointer stays on the character until the band is gone again.
    void put_character_3() {
        Window s = sheet(), v = view2();
        ASSERT_NE(s, 0u);
        ASSERT_NE(v, 0u);
        c_.sync();
        const std::vector<uint8_t> plain = c_.cells(s, 48, 0, 16, 16);
        ASSERT_TRUE(hold_until(s, 3 * 16 + 8, 8, [&] { return c_.cells(s, 48, 0, 16, 16) != plain; }));
        ASSERT_TRUE(kivtest::eventually([&] { return c_.cells(s, 48, 0, 16, 16) == plain; }));
        ASSERT_TRUE(press_and_wait([&] { click(v, 128 + 17, 128 + 17); },
                                [&] { return view_cells() == part_cells(); }));
    }

    kivtest::TempDir home_;
    kivtest::Xvfb x_;
    kivtest::XClient c_{x_.display_name()};
    std::unique_ptr<kivtest::Process> host_;
    Window main_ = 0;
};

TEST_F(Obj2Gui, WindowsInPlace) {
    const Place shown[] = {{2, 2, 100, 28, 2},      {108, 2, 100, 28, 2},   {108, 36, 100, 28, 2},
                           {2, 36, 100, 28, 2},     {214, 2, 100, 62, 2},   {320, 2, 102, 64, 1},
                           {426, 2, 100, 28, 2},    {426, 36, 100, 28, 2},  {532, 2, 102, 64, 1},
                           {638, 2, 100, 28, 2},    {2, 70, 1074, 284, 2},  {2, 616, 248, 360, 2},
                           {256, 360, 430, 304, 2}, {692, 360, 430, 304, 2}, {256, 670, 430, 304, 2},
                           {692, 670, 430, 304, 2}, {1139, 300, 86, 464, 0}};
    for (const Place& p : shown) EXPECT_TRUE(find(main_, p).viewable) << p.x << "," << p.y;
    EXPECT_FALSE(find(main_, {384, 410, 686, 560, 2}).viewable);  // the big view
    // In the Put mode only the put-type switch of the option windows is shown.
    int viewable = 0;
    for (const Found& f : all_at(main_, {1032, 2, 100, 28, 2})) viewable += f.viewable;
    EXPECT_EQ(viewable, 1);
    EXPECT_FALSE(find(main_, {1032, 36, 100, 28, 2}).viewable);
    EXPECT_FALSE(find(main_, {1032, 2, 102, 64, 1}).viewable);
    // 14 mode buttons, up/down and recover in the tool column.
    EXPECT_EQ(c_.children(find(main_, {1139, 300, 86, 464, 0}).w).size(), 16u);
    // The sheet shows bank 0: character 3's first pixel at (48, 0), two pixels a dot.
    EXPECT_TRUE(kivtest::eventually([&] { return c_.cells(sheet(), 48, 0, 1, 1)[0] == 0x33; }));
}

// The labels that are the windows' background pictures show as soon as the mode is entered,
// as they do after an exposure.
TEST_F(Obj2Gui, LabelsShowOnEntryAsAnExposureRepaintsThem) {
    const Window chars = find(main_, {2, 70, 1074, 284, 2}).w, seq = find(main_, {2, 616, 248, 360, 2}).w,
                 trans = find(main_, {532, 2, 102, 64, 1}).w;
    struct Named {
        const char* what;
        Window w;
    };
    const Named windows[] = {
        {"colour frame", find(main_, {214, 2, 100, 62, 2}).w},
        {"QV", find(trans, {0, 32, 49, 30, 1}).w},
        {"ALL (transmit)", find(trans, {51, 32, 49, 30, 1}).w},
        {"column ruler", find(chars, {24, 4, 1024, 16, 0}).w},
        {"left row ruler", find(chars, {4, 24, 16, 256, 0}).w},
        {"right row ruler", find(chars, {1052, 24, 16, 256, 0}).w},
        {"CLR", find(seq, {108, 2, 64, 28, 2}).w},
        {"ALL (sequence)", find(seq, {178, 2, 64, 28, 2}).w},
        {"INT NO", find(seq, {26, 36, 100, 18, 2}).w},
        {"sequence up", find(seq, {2, 36, 18, 18, 2}).w},
        {"sequence down", find(seq, {2, 322, 18, 18, 2}).w},
        {"OBJ +/-", menu_child({0, 336, 40, 40, 2})},
        {"undo", menu_child({0, 420, 40, 40, 2})},
    };
    std::vector<Window> ws;
    for (const Named& n : windows) {
        ASSERT_NE(n.w, 0u) << n.what;
        auto g = c_.geometry(n.w);
        std::vector<uint8_t> cells = c_.cells(n.w, 0, 0, g.width, g.height);
        EXPECT_NE(std::count(cells.begin(), cells.end(), cells[0]), long(cells.size())) << n.what << " is blank";
        ws.push_back(n.w);
    }
    for (Window w : kivtest::changed_by_exposure(c_, main_, ws))
        for (const Named& n : windows)
            if (n.w == w) ADD_FAILURE() << n.what << " shows only after an exposure";
}

// A press that follows another at once is not lost: two quick presses on the sequence number
// step it twice.
TEST_F(Obj2Gui, TwoQuickPressesBothTakeEffect) {
    Window number = find(find(main_, {2, 616, 248, 360, 2}).w, {2, 2, 100, 28, 2}).w;
    ASSERT_NE(number, 0u);
    auto shown = [&] { return c_.cells(number, 0, 0, 100, 28); };
    const std::vector<uint8_t> page0 = shown();
    ASSERT_TRUE(press_and_wait([&] { click(number, 50, 14); }, [&] { return shown() != page0; }));
    const std::vector<uint8_t> page1 = shown();
    ASSERT_TRUE(press_and_wait([&] { click(number, 50, 14, 3); }, [&] { return shown() == page0; }));
    auto g = c_.geometry(number);
    c_.move(g.x + 50, g.y + 14);
    for (int i = 0; i < 2; ++i) {
        c_.press(1);
        c_.release(1);
    }
    c_.sync();
    EXPECT_TRUE(kivtest::eventually([&] { return shown() != page0 && shown() != page1; }, kWait));
}

TEST_F(Obj2Gui, PutShowsInTheViewUndoRedoAndReachesThePool) {
    put_character_3();
    Window recover = menu_child({0, 420, 40, 40, 2});
    ASSERT_NE(recover, 0u);
    std::vector<uint8_t> empty = view_cells();
    ASSERT_TRUE(press_and_wait([&] { click(recover, 20, 20); },
                            [&] { return view_cells() != part_cells(); }));
    ASSERT_TRUE(press_and_wait([&] { click(recover, 20, 20); },
                            [&] { return view_cells() == part_cells(); }));
    std::string bytes = leave_and_dump();
    ASSERT_FALSE(bytes.empty());
    const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes.data()) + 2 * kObj2ObjectBytes;
    EXPECT_EQ(p[0], 0x80);  // used, small, character bits 8-11 zero
    EXPECT_EQ(p[1], 3);
    EXPECT_EQ(p[2], 8);
    EXPECT_EQ(p[3], 8);
    EXPECT_EQ(p[4], 3 << 1);  // palette 3
    EXPECT_EQ(p[6], 0);       // part 1 unused
}

TEST_F(Obj2Gui, ModeMenuShowsTheModesOptionWindows) {
    auto shown_at = [&](Place p) {
        int n = 0;
        for (const Found& f : all_at(main_, p)) n += f.viewable;
        return n;
    };
    struct Case { Place button; int at2, at36, range; };
    const Case cases[] = {
        {{42, 42, 40, 40, 2}, 1, 0, 0},  // Attr: the palette field
        {{42, 84, 40, 40, 2}, 1, 1, 0},  // Rota: angle and lump switch
        {{42, 0, 40, 40, 2}, 0, 0, 0},   // Clear: none
        {{42, 168, 40, 40, 2}, 0, 0, 1}, // Change: the range frame
        {{0, 0, 40, 40, 2}, 1, 0, 0},    // Put: the put-type switch
    };
    for (const Case& c : cases) {
        Window b = menu_child(c.button);
        ASSERT_NE(b, 0u);
        EXPECT_TRUE(press_and_wait([&] { click(b, 20, 20); },
                                [&] {
                                    return shown_at({1032, 2, 100, 28, 2}) == c.at2 &&
                                           shown_at({1032, 36, 100, 28, 2}) == c.at36 &&
                                           shown_at({1032, 2, 102, 64, 1}) == c.range;
                                }))
            << c.button.x << "," << c.button.y;
    }
}

TEST_F(Obj2Gui, DragMovesThePartWhereThePointerEndsAndTheListEditsASequence) {
    put_character_3();
    Window drag = menu_child({42, 126, 40, 40, 2});
    ASSERT_NE(drag, 0u);
    Window v = view2();
    ASSERT_TRUE(press_and_wait([&] { click(drag, 20, 20); },
                            [&] { return all_at(main_, {1032, 2, 100, 28, 2}).size() == 6 &&
                                         !find(main_, {1032, 2, 100, 28, 2}).viewable; }));
    // A click on the part selects it; its box is then drawn and follows the pointer, with no
    // button held, until the next press. Each step waits on the box it shows.
    auto top_edge = [&](int x, int y) { return c_.cells(v, x, y, 16, 1); };
    c_.sync();
    const auto here = top_edge(144, 144), there = top_edge(184, 164);
    ASSERT_TRUE(press_and_wait([&] { click(v, 150, 150); }, [&] { return top_edge(144, 144) != here; }));
    auto g = c_.geometry(v);
    c_.move(g.x + 170, g.y + 160);
    c_.move(g.x + 190, g.y + 170);
    ASSERT_TRUE(kivtest::eventually([&] { return top_edge(184, 164) != there; }));
    // The press ends the drag where the pointer is; the box goes before the button is let go.
    ASSERT_TRUE(hold_until(v, 190, 170, [&] { return top_edge(184, 164) == there; }));
    // 40 x 20 pixels: 20 x 10 dots further, at dot (28, 18).
    EXPECT_TRUE(kivtest::eventually([&] { return view_cells(40, 20) == part_cells(); }));

    // Sequence list, button 1 in the second quarter of row 2: step 2's interval + 1. The step is
    // taken where the button comes up, so the pointer stays there until the list shows it.
    Window list = find(find(main_, {2, 616, 248, 360, 2}).w, {26, 60, 100, 256, 2}).w;
    ASSERT_NE(list, 0u);
    c_.sync();
    const auto listed = c_.cells(list, 0, 0, 100, 256);
    ASSERT_TRUE(press_and_wait([&] { click(list, 30, 2 * 16 + 8); },
                            [&] { return c_.cells(list, 0, 0, 100, 256) != listed; }));
    std::string bytes = leave_and_dump();
    ASSERT_FALSE(bytes.empty());
    const uint8_t* obj = reinterpret_cast<const uint8_t*>(bytes.data()) + 2 * kObj2ObjectBytes;
    EXPECT_EQ(obj[2], 28);
    EXPECT_EQ(obj[3], 18);
    const uint8_t* seq = reinterpret_cast<const uint8_t*>(bytes.data()) + 64 * kObj2ObjectBytes;
    EXPECT_EQ(seq[2 * 2], 1);      // step 2's interval
    EXPECT_EQ(seq[2 * 1], 0);      // step 1 untouched
    EXPECT_EQ(seq[2 * 2 + 1], 0);  // its object number untouched
}

class Obj2IdleSend : public Obj2Gui {
protected:
    std::vector<std::string> host_args() override { return {"delay=300", "program=zef_main"}; }
    void before_start() override {
        // The table's line 65 sized for the OBJ2 image instead of the OBJ image.
        std::string table = kivtest::read_file(target_fixture("zef_main.ADD"));
        const std::string obj0 = "OBJ0: 0,1A8200,C900";
        ASSERT_NE(table.find(obj0), std::string::npos);
        table.replace(table.find(obj0), obj0.size(), "OBJ0: 0,1A8200,6804");
        kivtest::write_file(home_.file("zef_main.ADD"), table);
        board_ = std::make_unique<BoardSim>(home_.file("plp"));
    }
    bool reminder_first() override { return true; }
    std::unique_ptr<BoardSim> board_;
};

TEST_F(Obj2IdleSend, TheEditedBankGoesOutOnceAfterTheDelay) {
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_TRUE(board_->frames().empty());  // nothing edited, nothing sent
    put_character_3();
    ASSERT_TRUE(board_->wait_frames(1, 10000)) << host_->err();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    auto frames = board_->frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames[0].ok);
    EXPECT_EQ(frames[0].payload, 0x6804u);
}

}  // namespace
