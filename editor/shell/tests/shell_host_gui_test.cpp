// The shell's own windows in a small host program on a private server: the out-of-memory
// dialog, the movable framed sub-window (drag, resize, shaped corners, highlight, callbacks)
// and the auto-transmit toggle, driven through XTEST.
// clang-format off
#include <gtest/gtest.h>
// clang-format on

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/kiv_session.hpp"
#include "testing/process.hpp"
#include "testing/xvfb.hpp"

namespace {

using namespace std::chrono_literals;
using kivtest::XClient;

const char kMainTitle[] = "KIV-TOOL Ver 1.50 95/02/17 : 11:25:21";

class ShellHost : public ::testing::Test {
protected:
    std::unique_ptr<kivtest::Process> host(std::vector<std::string> args) {
        args.insert(args.begin(), kivtest::built_program("kiv_shell_host"));
        kivtest::Process::Options o;
        o.env["DISPLAY"] = x.display_name();
        o.env["HOME"] = home.path();
        o.env["ASAN_OPTIONS"] = "detect_leaks=0";
        auto p = std::make_unique<kivtest::Process>(args, o);
        auto w = c.wait_window(kMainTitle);
        EXPECT_TRUE(w) << p->err();
        main = w.value_or(0);
        return p;
    }
    // The last "place x y w h" line the host printed.
    std::string last_place(const kivtest::Process& p) {
        std::string out = p.out();
        size_t at = out.rfind("place ");
        if (at == std::string::npos) return "";
        return out.substr(at + 6, out.find('\n', at) - at - 6);
    }
    static size_t presses(const kivtest::Process& p) {
        std::string out = p.out();
        size_t n = 0;
        for (size_t at = out.find("press\n"); at != std::string::npos;
             at = out.find("press\n", at + 1))
            ++n;
        return n;
    }
    // Press at (x, y), move in steps to (tx, ty), release. The drags poll the pointer, so the
    // pointer stays put until the host reports that it has taken the press.
    void drag(const kivtest::Process& p, int x, int y, int tx, int ty) {
        size_t before = presses(p);
        c.move(x, y);
        c.press(1);
        EXPECT_TRUE(kivtest::eventually([&] { return presses(p) > before; }, 5s)) << p.out();
        std::this_thread::sleep_for(40ms);
        for (int i = 1; i <= 4; ++i) {
            c.move(x + (tx - x) * i / 4, y + (ty - y) * i / 4);
            std::this_thread::sleep_for(40ms);
        }
        std::this_thread::sleep_for(80ms);
        c.release(1);
    }

    kivtest::Xvfb x;
    XClient c{x.display_name()};
    kivtest::TempDir home;
    Window main = 0;
};

TEST_F(ShellHost, ErrOnlyItsButtonEndsItAndTheBackupsAreWritten) {
    auto p = host({"err"});
    Window err = kivtest::dialog_at(c, main, 315, 246, 3);
    ASSERT_NE(err, 0u);
    auto parts = c.children(err);
    XClient::Geometry frame = c.geometry(err);
    EXPECT_EQ(frame.width, 630u);
    kivtest::click_middle(c, parts[0]);
    kivtest::click_middle(c, parts[1]);
    c.click(frame.x + 5, frame.y + 5);
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(p->running());
    kivtest::click_middle(c, parts[2]);  // "了解"
    auto status = p->wait(20s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0) << p->err();
    EXPECT_NE(p->out().find("modeno0=-1"), std::string::npos) << p->out();
    for (const char* b : {"kivbak", "kivbak2", "kivbak3", "kivbak4"})
        EXPECT_TRUE(kivtest::file_exists(home.path() + "/.KIV_QEV/" + b)) << b;
}

}  // namespace

namespace {

// The framed window's frame (the main window's child at (100, 100)) and its parts in the
// order they were made: title, top, bottom, left, right, four corners, two buttons, client.
struct Framed {
    Window frame = 0;
    std::vector<Window> parts;
};

class MoveWindow : public ShellHost {
protected:
    Framed open(std::vector<std::string> args) {
        p = host(args);
        Framed f;
        f.frame = kivtest::dialog_at(c, main, 100, 100, 12);
        EXPECT_NE(f.frame, 0u) << p->err();
        if (f.frame) f.parts = c.children(f.frame);
        EXPECT_TRUE(kivtest::eventually([&] { return !last_place(*p).empty(); }));
        return f;
    }
    // The frame's outer corner in the main window and the client's size, as the host saves it.
    std::string place_after(const std::string& before) {
        kivtest::eventually([&] { return last_place(*p) != before; }, 3s);
        return last_place(*p);
    }
    // A corner handle with a bounding shape of its own: an L, not the whole 30 x 30 square.
    bool shaped_corner(Window w) {
        Bool bounding = False, clip = False;
        int bx, by, cx, cy;
        unsigned bw, bh, cw, ch;
        if (!XShapeQueryExtents(c.dpy(), w, &bounding, &bx, &by, &bw, &bh, &clip, &cx, &cy, &cw,
                                &ch) ||
            !bounding)
            return false;
        int n = 0, order = 0;
        XRectangle* r = XShapeGetRectangles(c.dpy(), w, ShapeBounding, &n, &order);
        int area = 0;
        for (int k = 0; k < n; ++k) area += r[k].width * r[k].height;
        if (r) XFree(r);
        return area > 0 && area < 30 * 30;
    }
    std::unique_ptr<kivtest::Process> p;
};

TEST_F(MoveWindow, LimitsAndLayoutOfANewWindow) {
    struct Case {
        std::vector<std::string> args;
        const char* limits;  // min x, min y, max x, max y, client min and max sizes
        const char* place;
    };
    const Case cases[] = {
        {{"move", "50", "50"}, "limits -28 -22 1198 963 size 90 70 90 70", "100 100 90 70"},
        {{"move", "200", "100"}, "limits -138 -22 1198 963 size 90 70 200 100", "100 100 200 100"},
        {{"move", "300", "200", "100", "80", "400", "250"},
         "limits -338 -22 1198 963 size 100 80 400 250",
         "100 100 300 200"},
    };
    for (const Case& k : cases) {
        Framed f = open(k.args);
        ASSERT_EQ(f.parts.size(), 12u);
        EXPECT_NE(p->out().find(std::string("made=1 ") + k.limits), std::string::npos) << p->out();
        EXPECT_EQ(last_place(*p), k.place);
        p.reset();
        ASSERT_TRUE(kivtest::eventually([&] { return !c.find_window(kMainTitle); }));
    }
}

TEST_F(MoveWindow, TitleDragsWithinTheLimitsAndEdgesResizeWithinTheSizes) {
    Framed f = open({"move", "200", "100"});
    ASSERT_EQ(f.parts.size(), 12u);
    XClient::Geometry fg = c.geometry(f.frame);
    EXPECT_EQ(fg.width, 222u);
    EXPECT_EQ(fg.height, 142u);
    // The title bar: 30 + border 2 of the frame in, 10 down.
    int tx = fg.x + 60, ty = fg.y + 15;
    std::string before = last_place(*p);
    drag(*p, tx, ty, tx + 150, ty + 80);
    EXPECT_EQ(place_after(before), "250 180 200 100");
    // To the screen's corner: the frame stops at the limits (1198, 963).
    before = last_place(*p);
    drag(*p, 250 + 2 + 60, 180 + 2 + 15, 1279, 1023);
    EXPECT_EQ(place_after(before), "1198 963 200 100");

    // Back, then the right edge shrinks the client to its minimum width and no further.
    before = last_place(*p);
    drag(*p, 1198 + 2 + 40, 963 + 2 + 15, 300 + 2 + 40,
         300 + 2 + 15);  // the part inside the main window
    ASSERT_EQ(place_after(before), "300 300 200 100");
    fg = c.geometry(f.frame);
    XClient::Geometry right = c.geometry(f.parts[4]);
    before = last_place(*p);
    drag(*p, right.x + 4, right.y + 20, right.x - 300, right.y + 20);
    EXPECT_EQ(place_after(before), "300 300 90 100");
    // The left edge grows it to the maximum; the right edge stays where it is.
    XClient::Geometry left = c.geometry(f.parts[3]);
    before = last_place(*p);
    drag(*p, left.x + 4, left.y + 20, left.x - 400, left.y + 20);
    EXPECT_EQ(place_after(before), "190 300 200 100");
    // The bottom-right corner moves both edges; the parts follow the new size.
    XClient::Geometry corner = c.geometry(f.parts[8]);
    before = last_place(*p);
    drag(*p, corner.x + 25, corner.y + 25, corner.x + 25 - 60, corner.y + 25 - 20);
    EXPECT_EQ(place_after(before), "190 300 140 80");
    fg = c.geometry(f.frame);
    EXPECT_EQ(fg.width, 162u);
    EXPECT_EQ(fg.height, 122u);
    EXPECT_EQ(c.geometry(f.parts[0]).width, 140u - 40);  // title bar
    XClient::Geometry br = c.geometry(f.parts[8]);
    EXPECT_EQ(br.x - fg.x, 140 - 8);
    EXPECT_EQ(br.y - fg.y, 80 + 12);
    XClient::Geometry rb = c.geometry(f.parts[10]);
    EXPECT_EQ(rb.x - 1 - fg.x, 140 - 8);
    // The corners keep their shapes where the layout moved them.
    for (int i = 5; i <= 8; ++i) EXPECT_TRUE(shaped_corner(f.parts[i])) << i;
}

TEST_F(MoveWindow, CornersAreShapedAndEnteringHighlightsTheDecoration) {
    Framed f = open({"move", "200", "100"});
    ASSERT_EQ(f.parts.size(), 12u);
    for (int i = 5; i <= 8; ++i) EXPECT_TRUE(shaped_corner(f.parts[i])) << i;
    // The top edge's look changes when the pointer enters the frame and back when it leaves.
    XClient::Geometry top = c.geometry(f.parts[1]);
    c.move(600, 600);
    std::this_thread::sleep_for(100ms);
    auto light = c.cells(f.parts[1], 0, 0, top.width, top.height);
    c.move(top.x + 40, top.y + 60);  // the client, inside the frame
    EXPECT_TRUE(kivtest::eventually(
        [&] { return c.cells(f.parts[1], 0, 0, top.width, top.height) != light; }, 3s));
    c.move(600, 600);
    EXPECT_TRUE(kivtest::eventually(
        [&] { return c.cells(f.parts[1], 0, 0, top.width, top.height) == light; }, 3s));
}

TEST_F(MoveWindow, ClientAndTitleButtonsReachTheirCallbacks) {
    Framed f = open({"move", "200", "100"});
    ASSERT_EQ(f.parts.size(), 12u);
    kivtest::click_middle(c, f.parts[11]);
    kivtest::click_middle(c, f.parts[9]);
    kivtest::click_middle(c, f.parts[10]);
    EXPECT_TRUE(kivtest::eventually([&] {
        std::string o = p->out();
        return o.find("client 4\n") != std::string::npos &&
               o.find("left 4\n") != std::string::npos && o.find("right 4\n") != std::string::npos;
    })) << p->out();
    EXPECT_NE(p->out().find("client 12\n"), std::string::npos);  // its Expose

    // The owner's resize gives the client its size past the limits (200 x 100 at most, 70 high
    // at least), and the parts follow.
    std::string before = last_place(*p);
    kivtest::click_middle(c, f.parts[11], 3);
    EXPECT_EQ(place_after(before), "100 100 250 60");
    XClient::Geometry fg = c.geometry(f.frame);
    EXPECT_EQ(fg.width, 272u);
    EXPECT_EQ(fg.height, 102u);
    XClient::Geometry br = c.geometry(f.parts[8]);
    EXPECT_EQ(br.x - fg.x, 250 - 8);
    EXPECT_EQ(br.y - fg.y, 60 + 12);
}

TEST_F(ShellHost, AutoTransmitToggleFlipsOutsideItsSubButtons) {
    auto p = host({"trans"});
    Window toggle = kivtest::dialog_at(c, main, 100, 100, 2);
    ASSERT_NE(toggle, 0u);
    XClient::Geometry g = c.geometry(toggle);
    EXPECT_EQ(g.width, 96u);
    EXPECT_EQ(g.height, 50u);
    EXPECT_TRUE(kivtest::eventually([&] { return p->out().find("sw=0") != std::string::npos; }));
    auto label = [&] { return c.cells(toggle, 0, 0, 96, 24); };
    // The switch is reported when the window is made, before its first exposure draws the label.
    std::vector<uint8_t> manual;
    ASSERT_TRUE(kivtest::eventually([&] {
        manual = label();
        return std::adjacent_find(manual.begin(), manual.end(), std::not_equal_to<>()) != manual.end();
    }));
    c.click(g.x + 48, g.y + 10);
    EXPECT_TRUE(kivtest::eventually([&] { return p->out().find("sw=1") != std::string::npos; }));
    EXPECT_TRUE(kivtest::eventually([&] { return label() != manual; }));
    auto subs = c.children(toggle);
    kivtest::click_middle(c, subs[0]);
    kivtest::click_middle(c, subs[1]);
    EXPECT_TRUE(kivtest::eventually([&] {
        return p->out().find("sub 1\nsub 2\n") != std::string::npos;
    })) << p->out();
    EXPECT_EQ(p->out().find("sw=0", p->out().find("sw=1")), std::string::npos);  // not flipped back
    c.click(g.x + 48, g.y + 10);
    EXPECT_TRUE(kivtest::eventually([&] { return label() == manual; }));
}

TEST_F(ShellHost, DialogDragKeepsATitleCornerOnTheMainWindow) {
    auto p = host({"swin"});
    Window w = kivtest::dialog_at(c, main, 200, 200, 0);
    ASSERT_NE(w, 0u);
    auto dragged_to = [&](int x, int y, int tx, int ty, size_t count) {
        drag(*p, x, y, tx, ty);
        kivtest::eventually(
            [&] {
                std::string o = p->out();
                size_t n = 0;
                for (size_t at = o.find("at "); at != std::string::npos; at = o.find("at ", at + 1))
                    ++n;
                return n >= count;
            },
            3s);
        std::string o = p->out();
        size_t at = o.rfind("at ");
        return at == std::string::npos ? std::string()
                                       : o.substr(at + 3, o.find('\n', at) - at - 3);
    };
    // A release without motion leaves it; far right stops at 1256 minus five medium characters.
    EXPECT_EQ(dragged_to(300, 300, 300, 300, 1), "200 200");
    // (and up to 981 minus a title's height at the bottom).
    EXPECT_EQ(dragged_to(205, 205, 1279, 1023, 2), "1206 933");
    EXPECT_EQ(dragged_to(1210, 937, 0, 0, 3), "0 0");  // up and left: 0
}

}  // namespace
