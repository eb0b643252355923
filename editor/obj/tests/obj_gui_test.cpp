// The object editor in a running editor on a private 8-bit Xvfb: the windows in their places, a
// character picked in the sheet and put into a panel shown in the display and kept in the part
// pool, recover taking it away and back, a Move copy, and the idle automatic transmission.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "editor/cge/tests/cge_session.hpp"
#include "editor/obj/obj_model.hpp"
#include "editor/obj/tests/obj_host_pattern.hpp"

namespace {

constexpr int W = 12, H = 24;  // font0, "12x24"

struct Place {
    int x, y, w, h, border;
};

class ObjGui : public ::testing::Test {
protected:
    virtual std::vector<std::string> host_args() { return {}; }

    void SetUp() override
    {
        kivtest::Process::Options o;
        o.env["HOME"] = home_.path();
        o.env["DISPLAY"] = x_.display_name();
        o.env["ASAN_OPTIONS"] = "detect_leaks=0";
        std::vector<std::string> argv{kivtest::built_program("obj_host"),
                                      "pool=" + home_.file("parts.bin")};
        for (const std::string& a : host_args()) argv.push_back(a);
        host_ = std::make_unique<kivtest::Process>(argv, o);
        auto w = c_.wait_window(cgetest::kTitle);
        ASSERT_TRUE(w) << host_->err();
        main_ = *w;
        ASSERT_TRUE(c_.wait_viewable(main_));
        if (!host_args().empty()) {
            Window reminder = cgetest::wait_reminder(c_, main_);
            ASSERT_NE(reminder, 0u);
            click(c_.children(reminder).front());
        }
        ASSERT_TRUE(kivtest::eventually([&] { return (tools_ = find(main_, {1139, 300, 86, 506, 0})) != 0 && viewable(tools_); },
                                        std::chrono::seconds(30)));
        panel_ = find(main_, {9 * W + 284, H + 2, 352, 448, 2});
        ASSERT_NE(panel_, 0u);
        display_ = find(panel_, {46, 94, 256, 256, 2});
        ASSERT_NE(display_, 0u);
        Window chr = find(main_, {2, 414, 4 * 10 + 260, 2 * 20 + 516, 1});
        ASSERT_NE(chr, 0u);
        sheet_ = find(chr, {42, 42, 256, 512, 1});
        ASSERT_NE(sheet_, 0u);
        ASSERT_TRUE(kivtest::eventually([&] { return viewable(display_) && viewable(sheet_); }));
    }

    Window find(Window parent, Place p) { return cgetest::child_at(c_, parent, p.x, p.y, p.w, p.h, p.border); }
    bool viewable(Window w)
    {
        XWindowAttributes a;
        XGetWindowAttributes(c_.dpy(), w, &a);
        return a.map_state == IsViewable;
    }
    void click(Window w, unsigned b = 1, int x = -1, int y = -1)
    {
        auto g = c_.geometry(w);
        c_.click(g.x + (x < 0 ? int(g.width) / 2 : x), g.y + (y < 0 ? int(g.height) / 2 : y), b);
    }
    uint8_t cell_at(Window w, int x, int y) { return c_.cells(w, x, y, 1, 1).at(0); }
    // Repeats `act` until `done` holds (presses may be dropped while the editor still works
    // through earlier events); again only while its effect is demonstrably missing.
    bool until(const std::function<void()>& act, const std::function<bool()>& done)
    {
        return kivtest::press_until(c_, act, done, kivtest::editor_probe(c_, main_));
    }
    // A display pixel of a part put from character n at object point (8, 8), pixel (3, 3).
    static uint8_t put_colour(int n) { return uint8_t(0x20 | (obj_host_pattern(n, 27) & 15)); }
    // The part record of slot k of object 0 from the host's file.
    std::string part_bytes(int k)
    {
        std::string pool = kivtest::read_file(home_.file("parts.bin"));
        return pool.size() == 64u * 128 * 10 ? pool.substr(k * 10, 10) : std::string();
    }
    void leave_for_cge()
    {
        Window menu = 0;
        for (Window w : c_.children(main_)) {
            auto g = c_.geometry(w);
            XWindowAttributes a;
            XGetWindowAttributes(c_.dpy(), w, &a);
            if (g.width == 86 && g.height == 130 && a.y == 1) menu = w;
        }
        ASSERT_NE(menu, 0u);
        Window cge = find(menu, {0, 0, 40, 30, 2});
        ASSERT_NE(cge, 0u);
        ASSERT_TRUE(until([&] { click(cge); },
                          [&] { return kivtest::file_exists(home_.file("parts.bin")); }))
            << host_->out();
    }

    kivtest::Xvfb x_;
    kivtest::XClient c_{x_.display_name()};
    kivtest::TempDir home_;
    std::unique_ptr<kivtest::Process> host_;
    Window main_ = 0, tools_ = 0, panel_ = 0, display_ = 0, sheet_ = 0;
};

TEST_F(ObjGui, WindowsInTheirPlaces)
{
    const Place places[] = {
        {2, 2, 9 * W, H + 4, 2},                  // OBJ bank
        {2, H + 12, 9 * W, 2 * H + 8, 2},         // size frame
        {2, 3 * H + 26, 9 * W + 2, 2 * H + 12, 1}, // character frame
        {2, 5 * H + 42, 9 * W, 2 * H + 8, 2},     // colour frame
        {16 * W + 18, 2, 13 * W + 12, 3 * H + 284, 1},  // sequences
        {2, 7 * H + 56, 9 * W, 50, 2},            // transmit frame
        {9 * W + 10, 70, 7 * W + 2, 8 * H + 16, 1},  // display cells
        {9 * W + 2 * W + 626, H + 2, 352, 448, 2},   // panel 2
        {9 * W + 284, 3 * H + 450, 352, 448, 2},     // panel 3
    };
    for (const Place& p : places) {
        Window w = find(main_, p);
        ASSERT_NE(w, 0u) << p.x << "," << p.y;
        EXPECT_TRUE(viewable(w)) << p.x << "," << p.y;
    }
    // The option windows are built but hidden while Put is the tool.
    Window attr = find(main_, {2, 280, 9 * W, H + 4, 2});
    ASSERT_NE(attr, 0u);
    EXPECT_FALSE(viewable(attr));
    // The highlight inverts the low bit of every cell of the current tool's button: selecting
    // Move puts it on Move's button, selecting Put again moves it back.
    Window put = find(tools_, {0, 0, 40, 40, 2}), move = find(tools_, {42, 42, 40, 40, 2});
    ASSERT_TRUE(put && move);
    auto inverted = [](std::vector<uint8_t> v) {
        for (uint8_t& b : v) b ^= 1;
        return v;
    };
    const auto move_plain = c_.cells(move, 0, 0, 40, 40);
    ASSERT_TRUE(until([&] { click(move); },
                      [&] { return c_.cells(move, 0, 0, 40, 40) == inverted(move_plain); }));
    const auto put_plain = c_.cells(put, 0, 0, 40, 40);
    ASSERT_TRUE(until([&] { click(put); }, [&] {
        return c_.cells(put, 0, 0, 40, 40) == inverted(put_plain) &&
               c_.cells(move, 0, 0, 40, 40) == move_plain;
    }));
    // The sheet shows the model's image of the bank's 512 characters at zoom 2.
    ASSERT_EQ(alloc_pools(), 0);
    default_mode_state();
    default_settings();
    fore = optparam.fore_cell;
    back = optparam.back_cell;
    for (int n = 0; n < kBanks * kCharsPerBank; ++n)
        for (int i = 0; i < 64; ++i) chars[n]->dot[i] = obj_host_pattern(n % kCharsPerBank, i);
    std::vector<uint8_t> sheet(512 * 1024);
    obj_sheet_image(sheet.data());
    free_pools();
    std::vector<uint8_t> want;
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 256; ++x) want.push_back(sheet[y * 512 + x]);
    EXPECT_TRUE(kivtest::eventually([&] { return c_.cells(sheet_, 0, 0, 256, 512) == want; }));
    // Attribute shows its palette field in the option place.
    Window attribute = find(tools_, {0, 84, 40, 40, 2});
    ASSERT_NE(attribute, 0u);
    ASSERT_TRUE(until([&] { click(attribute); }, [&] { return viewable(attr); }));
}

TEST_F(ObjGui, PutRecoverMoveAndLeave)
{
    // Pick character 1 (sheet column 1, row 0 at zoom 2), then press the display at (150, 150):
    // the part lands on the 16-pixel grid at object point (8, 8).
    const uint8_t want = put_colour(1);
    ASSERT_TRUE(until(
        [&] {
            click(sheet_, 1, 24, 8);
            click(display_, 1, 150, 150);
        },
        [&] { return cell_at(display_, 150, 150) == want; }));
    EXPECT_EQ(cell_at(display_, 146, 146), uint8_t(0x20 | (obj_host_pattern(1, 9) & 15)));

    Window recover = find(tools_, {0, 462, 40, 40, 2});
    ASSERT_NE(recover, 0u);
    ASSERT_TRUE(until([&] { click(recover); }, [&] { return cell_at(display_, 150, 150) != want; }));
    ASSERT_TRUE(until([&] { click(recover); }, [&] { return cell_at(display_, 150, 150) == want; }));

    // Move: a click on the part takes it, button 1 at (200, 180) stamps a copy at object point
    // (36, 26) rounded down to 8, i.e. (32, 24): window (192, 176).
    // The tool is chosen once its button shows the highlight; a place press dropped behind the
    // take is made again after a take with button 2, which takes whatever the stage.
    Window move = find(tools_, {42, 42, 40, 40, 2});
    ASSERT_NE(move, 0u);
    c_.sync();
    std::vector<uint8_t> highlighted = c_.cells(move, 0, 0, 40, 40);
    for (uint8_t& b : highlighted) b ^= 1;
    ASSERT_TRUE(until([&] { click(move); },
                      [&] { return c_.cells(move, 0, 0, 40, 40) == highlighted; }));
    unsigned take = 1;
    ASSERT_TRUE(until(
        [&] {
            click(display_, take, 150, 150);
            click(display_, 1, 200, 180);
            take = 2;
        },
        [&] { return cell_at(display_, 192 + 6, 176 + 6) == want; }));
    c_.sync();
    const std::vector<uint8_t> shown = c_.cells(display_, 0, 0, 256, 256);

    leave_for_cge();
    std::string p0 = part_bytes(0), p1 = part_bytes(1);
    ASSERT_EQ(p0.size(), 10u);
    EXPECT_EQ(uint8_t(p0[0]), 0x80);  // used, small
    EXPECT_EQ(uint8_t(p0[2]), 3);     // priority
    EXPECT_EQ(uint8_t(p0[3]), 2);     // palette of the character's first pixel
    EXPECT_EQ(int8_t(p0[5]), 8);      // Y
    EXPECT_EQ(int8_t(p0[6]), 8);      // X
    EXPECT_EQ(uint8_t(p0[9]), 1);     // character
    EXPECT_EQ(uint8_t(p1[0]), 0x80);
    EXPECT_EQ(int8_t(p1[5]), 24);
    EXPECT_EQ(int8_t(p1[6]), 32);

    // The display showed the model's rendering of the stored parts, cell for cell.
    ASSERT_EQ(alloc_pools(), 0);
    default_mode_state();
    default_settings();
    fore = optparam.fore_cell;
    back = optparam.back_cell;
    for (int n = 0; n < kBanks * kCharsPerBank; ++n)
        for (int i = 0; i < 64; ++i) chars[n]->dot[i] = obj_host_pattern(n % kCharsPerBank, i);
    for (int k = 0; k < 2; ++k) {
        std::string b = part_bytes(k);
        ObjPart& q = *objchr[0][k];
        q = {uint8_t(b[0]), uint8_t(b[1]), uint8_t(b[2]), uint8_t(b[3]), uint8_t(b[4]),
             int8_t(b[5]), int8_t(b[6]), uint8_t(b[7]),
             uint16_t(uint8_t(b[8]) << 8 | uint8_t(b[9]))};
    }
    std::vector<uint8_t> model(512 * 256);
    obj_render_display(0, model.data(), 512, 256, 256);
    int differ = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) differ += shown[y * 256 + x] != model[y * 512 + x];
    EXPECT_EQ(differ, 0);
    free_pools();
}

TEST_F(ObjGui, CharacterChangeOfTheWholeObject)
{
    ASSERT_TRUE(until(
        [&] {
            click(sheet_, 1, 24, 8);
            click(display_, 1, 150, 150);
        },
        [&] { return cell_at(display_, 150, 150) == put_colour(1); }));
    Window tool = find(tools_, {0, 252, 40, 40, 2});
    Window frame = find(main_, {2, 280, 9 * W + 2, 2 * H + 4, 1});
    ASSERT_TRUE(tool && frame);
    ASSERT_TRUE(until([&] { click(tool); }, [&] { return viewable(frame); }));
    // Button 1 on the units column of the increment: +0001.
    Window increment = find(frame, {3 * W + 2, 0, 6 * W - 2, 2 * H + 2, 1});
    ASSERT_NE(increment, 0u);
    c_.sync();
    auto before = c_.cells(increment, 0, 0, 6 * W - 2, 2 * H + 2);
    ASSERT_TRUE(until([&] { click(increment, 1, 5 * W, H); },
                      [&] { return c_.cells(increment, 0, 0, 6 * W - 2, 2 * H + 2) != before; }));
    // The whole-object button: the part's character 1 becomes 2.
    Window all = find(panel_, {302 - 4 * W, 90 - (H + 3), 4 * W, H + 3, 2});
    ASSERT_NE(all, 0u);
    ASSERT_TRUE(until([&] { click(all); },
                      [&] { return cell_at(display_, 150, 150) == put_colour(2); }));
}

TEST_F(ObjGui, SequenceStepAndDisplayCell)
{
    Window seq = find(main_, {16 * W + 18, 2, 13 * W + 12, 3 * H + 284, 1});
    ASSERT_NE(seq, 0u);
    Window table = find(seq, {27, 3 * H + 2, 13 * W - 44, 280, 1});
    Window cells = find(main_, {9 * W + 10, 70, 7 * W + 2, 8 * H + 16, 1});
    ASSERT_TRUE(table && cells);
    auto kids = c_.children(cells);
    ASSERT_EQ(kids.size(), 32u);  // number and indicator of each cell, in window order
    ASSERT_TRUE(kivtest::eventually([&] { return viewable(kids[0]) && viewable(table); }));

    // Button 1 on the fine time column of row 0 adds 1 to the time of step 0; each press is
    // repeated only while the table still shows what it showed before.
    c_.sync();
    auto before = c_.cells(table, 0, 0, 13 * W - 44, 280);
    ASSERT_TRUE(until([&] { click(table, 1, (13 * W - 44) / 4 + 5, 10); },
                      [&] { return c_.cells(table, 0, 0, 13 * W - 44, 280) != before; }))
        << host_->err();
    // Cell 0 (slot 0): its number steps from 0 to 1, its indicator switches it off.
    before = c_.cells(kids[0], 0, 0, 2 * W, H);
    ASSERT_TRUE(until([&] { click(kids[0]); },
                      [&] { return c_.cells(kids[0], 0, 0, 2 * W, H) != before; }));
    auto g = c_.geometry(kids[1]);
    before = c_.cells(kids[1], 0, 0, g.width, g.height);
    ASSERT_TRUE(until([&] { click(kids[1]); },
                      [&] { return c_.cells(kids[1], 0, 0, g.width, g.height) != before; }));

    leave_for_cge();
    std::string s = kivtest::read_file(home_.file("parts.bin.seq"));
    ASSERT_EQ(s.size(), 16u * 128 + 16);
    EXPECT_EQ(uint8_t(s[0]), 1);  // step 0: time 1, object 0
    EXPECT_EQ(uint8_t(s[1]), 0);
    EXPECT_EQ(uint8_t(s[2]), 0);
    EXPECT_EQ(uint8_t(s[16 * 128 + 0]), 0x01);  // slot 0: number 1, off
    EXPECT_EQ(uint8_t(s[16 * 128 + 8]), 0x88);  // slot 8 (the right cell of row 0) untouched
}

class ObjGuiAuto : public ObjGui {
protected:
    std::vector<std::string> host_args() override { return {"delay=300"}; }
};

TEST_F(ObjGuiAuto, AnEditIsSentOnceAfterTheIdleDelay)
{
    const uint8_t want = put_colour(1);
    ASSERT_TRUE(until(
        [&] {
            click(sheet_, 1, 24, 8);
            click(display_, 1, 150, 150);
        },
        [&] { return cell_at(display_, 150, 150) == want; }));
    ASSERT_TRUE(kivtest::eventually([&] { return host_->out().find("send obj 0") != std::string::npos; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    std::string out = host_->out();
    EXPECT_EQ(out.find("send obj 0"), out.rfind("send obj 0")) << out;
}

}  // namespace
