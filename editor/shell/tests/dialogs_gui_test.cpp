// The shared dialogs and the tablet on a private 8-bit server, driven through XTEST and a
// simulated tablet; the dialogs run in a small host program that reports what it saw.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/process.hpp"
#include "testing/tablet_sim.hpp"
#include "testing/xvfb.hpp"

namespace {

using namespace std::chrono_literals;
using kivtest::TabletSim;
using kivtest::XClient;

const char kMainTitle[] = "KIV-TOOL Ver 1.50 95/02/17 : 11:25:21";

// "key=value" words of the host's report line.
std::map<std::string, std::string> fields(const std::string& out) {
    std::map<std::string, std::string> f;
    std::istringstream in(out);
    std::string word;
    while (in >> word) {
        size_t eq = word.find('=');
        if (eq != std::string::npos) f[word.substr(0, eq)] = word.substr(eq + 1);
    }
    return f;
}

class DialogGui : public ::testing::Test {
protected:
    std::unique_ptr<kivtest::Process> host(std::vector<std::string> args,
                                           std::map<std::string, std::string> env = {}) {
        args.insert(args.begin(), kivtest::built_program("kiv_dialog_host"));
        kivtest::Process::Options o;
        o.env = env;
        o.env["DISPLAY"] = x.display_name();
        o.env["HOME"] = home.path();
        if (!o.env.count("KIV_TABLET")) o.env["KIV_TABLET"] = home.file("no-tablet");
        return std::make_unique<kivtest::Process>(args, o);
    }
    // The main window's child at (x, y) once it is viewable.
    Window child_at(int x, int y) {
        auto main = c.wait_window(kMainTitle);
        EXPECT_TRUE(main.has_value());
        Window found = 0;
        EXPECT_TRUE(kivtest::eventually([&] {
            for (Window w : c.children(*main)) {
                XClient::Geometry g = c.geometry(w);
                auto b = static_cast<int>(g.border);
                if (g.x - b == x && g.y - b == y && c.wait_viewable(w, true, 10ms)) {
                    found = w;
                    return true;
                }
            }
            return false;
        }));
        return found;
    }
    // A press on column `col` (units of two medium characters) of a dialog field.
    void press_column(Window field, int col, unsigned button) {
        XClient::Geometry g = c.geometry(field);
        c.click(g.x + col * 20 + 5, g.y + static_cast<int>(g.height) / 2, button);
    }
    void press_middle(Window w, unsigned button) {
        XClient::Geometry g = c.geometry(w);
        c.click(g.x + static_cast<int>(g.width) / 2, g.y + static_cast<int>(g.height) / 2, button);
    }

    kivtest::Xvfb x;
    XClient c{x.display_name()};
    kivtest::TempDir home;
};

TEST_F(DialogGui, OptionSteppingAndChoicesWriteTheRecord) {
    auto p = host({"option", "back=255", "fore=200", "back_r=0xF8", "delay=9999", "obj=1",
                   "zef68=0x12", "adofset4=7"});
    Window stage = child_at(315, 246);
    ASSERT_NE(stage, 0u);
    auto parts = c.children(stage);
    ASSERT_EQ(parts.size(), 9u);
    XClient::Geometry bg = c.geometry(parts[3]);
    EXPECT_EQ(bg.width, 22u * 20);

    press_column(parts[3], 7, 1);  // red high digit of 0xF8: 0x08
    press_column(parts[3], 3, 1);  // cell 255 and the low digit: 128
    press_column(parts[7], 6, 1);  // 9999 ms and the units: 0
    press_column(parts[7], 2, 3);  // 0 and the thousands, down: 9999
    press_column(parts[7], 5, 2);  // tens, down: 9989
    press_column(parts[2], 5, 1);  // the cross
    press_column(parts[5], 2, 1);  // by date
    press_column(parts[5], 10, 1); // descending
    press_column(parts[8], 2, 1);  // fixed OBJ transfer
    press_middle(parts[0], 1);     // EXIT
    ASSERT_EQ(p->wait(20s), 0) << p->err();
    auto f = fields(p->out());
    EXPECT_EQ(f["result"], "0");
    EXPECT_EQ(f["back"], "128");
    EXPECT_EQ(f["rec_back"], "128");
    EXPECT_EQ(f["delay"], "9989");
    EXPECT_EQ(f["cursor"], "1");
    EXPECT_EQ(f["order"], "17");
    EXPECT_EQ(f["obj"], "0");
    EXPECT_EQ(f["zef67"], "004000");
    EXPECT_EQ(f["adofset4"], "0");
    EXPECT_EQ(f["fore"], "200");
    // The old background cell kept the red the first press stored into it.
    EXPECT_EQ(f["cell255"], "080000");
}

TEST_F(DialogGui, CellWrapsForegroundStepsAndAPressOutsideCloses) {
    auto p = host({"option", "back=130", "fore=200", "tablet=0"});
    Window stage = child_at(315, 246);
    ASSERT_NE(stage, 0u);
    auto parts = c.children(stage);
    ASSERT_EQ(parts.size(), 9u);
    press_column(parts[3], 2, 3);  // 130 - 16 is below 128: 255
    press_column(parts[4], 8, 2);  // foreground red 0xFF, down by one
    press_column(parts[4], 9, 1);  // between the digits: nothing
    press_column(parts[6], 2, 1);  // the tablet cannot be opened: stays off
    c.click(50, 50, 1);            // outside the dialog: closes it, nothing else
    ASSERT_EQ(p->wait(20s), 0) << p->err();
    auto f = fields(p->out());
    EXPECT_EQ(f["result"], "0");
    EXPECT_EQ(f["back"], "255");
    EXPECT_EQ(f["fore_rgb"], "feffff");
    EXPECT_EQ(f["cell_fore"], "feffff");
    EXPECT_EQ(f["tablet"], "0");
    EXPECT_EQ(f["tab_flag"], "0");
    EXPECT_EQ(f["delay"], "0");
    EXPECT_EQ(f["cursor"], "0");
}

TEST_F(DialogGui, OptionTabletSwitchOpensAndClosesTheLine) {
    TabletSim sim;
    sim.queue_report('B', 100, 100);  // answers the switch-on check, then stays silent
    auto p = host({"option"}, {{"KIV_TABLET", sim.device()}});
    Window stage = child_at(315, 246);
    ASSERT_NE(stage, 0u);
    auto parts = c.children(stage);
    ASSERT_EQ(parts.size(), 9u);
    press_column(parts[6], 2, 1);  // use the tablet
    ASSERT_TRUE(sim.wait_received("3QM"));
    press_column(parts[7], 6, 2);  // with the tablet on, button 2 steps up: 1 ms
    press_column(parts[6], 7, 1);  // switch it off again
    press_middle(parts[0], 1);
    ASSERT_EQ(p->wait(30s), 0) << p->err();
    auto f = fields(p->out());
    EXPECT_EQ(f["delay"], "1");
    EXPECT_EQ(f["tablet"], "0");
    EXPECT_EQ(f["tab_flag"], "0");
    EXPECT_TRUE(sim.line_flags_as_at_start());
}

TEST_F(DialogGui, YesNoAnswersOnlyItsTwoButtons) {
    struct Case {
        int button_part;
        unsigned mouse_button;
        const char* answer;
    } cases[] = {{2, 3, "0"}, {1, 2, "1"}};
    for (const auto& k : cases) {
        auto p = host({"yesno"});
        Window frame = child_at(300, 400);
        ASSERT_NE(frame, 0u);
        auto parts = c.children(frame);
        ASSERT_EQ(parts.size(), 3u);
        press_middle(parts[0], 1);  // the text area: nothing
        press_middle(frame, 1);     // the frame itself: nothing
        std::this_thread::sleep_for(100ms);
        EXPECT_TRUE(p->running());
        press_middle(parts[k.button_part], k.mouse_button);
        ASSERT_EQ(p->wait(20s), 0) << p->err();
        EXPECT_EQ(fields(p->out())["answer"], k.answer);
    }
}

// Where the ink of a message text falls: "" when every line box has ink, nothing is drawn outside
// them and each line stands centred (its two margins within one full-width character).
struct LineBox {
    int top, height;
};
std::string check_lines(const std::vector<uint8_t>& cells, int w, int h,
                        const std::vector<LineBox>& boxes, int char_width) {
    const uint8_t bg = cells[0];
    auto box_of = [&](int y) {
        for (size_t k = 0; k < boxes.size(); ++k)
            if (y >= boxes[k].top && y < boxes[k].top + boxes[k].height) return static_cast<int>(k);
        return -1;
    };
    std::vector<int> minx(boxes.size(), w), maxx(boxes.size(), -1);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (cells[static_cast<size_t>(y * w + x)] == bg) continue;
            int k = box_of(y);
            if (k < 0) return "ink outside the lines at y " + std::to_string(y);
            minx[k] = std::min(minx[k], x);
            maxx[k] = std::max(maxx[k], x);
        }
    }
    for (size_t k = 0; k < boxes.size(); ++k) {
        if (maxx[k] < 0) return "line " + std::to_string(k) + " empty";
        int left = minx[k], right = w - 1 - maxx[k];
        if (std::abs(left - right) > char_width)
            return "line " + std::to_string(k) + " not centred: " + std::to_string(left) + " | " +
                   std::to_string(right);
    }
    return "";
}

TEST_F(DialogGui, MessageTextsStandCentredOnTheirLines) {
    for (std::string which : {"0", "3", "3x", "6"}) {
        auto p = host({"texts", which});
        Window frame = child_at(300, 400);
        ASSERT_NE(frame, 0u);
        auto parts = c.children(frame);
        ASSERT_EQ(parts.size(), 2u);  // the text area and the confirm button
        ASSERT_TRUE(kivtest::eventually([&] { return p->out().find("hJ=") != std::string::npos; }))
            << p->err();
        auto f = fields(p->out());
        const int hA = std::stoi(f["hA"]), hJ = std::stoi(f["hJ"]);
        XClient::Geometry g = c.geometry(parts[0]);
        const int w = static_cast<int>(g.width), h = static_cast<int>(g.height);
        std::vector<LineBox> boxes;
        if (which == "0") boxes = {{h / 4 - hA / 2, hA}, {h / 2 + hJ / 2, hJ}};
        if (which == "3")
            boxes = {{hJ / 2, hA}, {hJ / 2 + hJ + 8, hJ}, {hJ / 2 + 2 * (hJ + 8), hJ}};
        if (which == "3x") boxes = {{4, hA}, {hJ + 6, hJ}, {2 * hJ + 8, hJ}, {3 * hJ + 10, hJ}};
        if (which == "6") boxes = {{h / 2 - hJ / 2, hJ}};
        std::string why;
        EXPECT_TRUE(kivtest::eventually([&] {
            why = check_lines(c.cells(parts[0], 0, 0, g.width, g.height), w, h, boxes, hJ);
            return why.empty();
        }, 5s)) << which << ": " << why;
        press_middle(parts[1], 1);  // the confirm button answers 1
        ASSERT_EQ(p->wait(20s), 0) << p->err();
        EXPECT_EQ(fields(p->out())["answer"], "1");
    }
}

TEST_F(DialogGui, YesNoTakesATabletPress) {
    TabletSim sim;
    sim.queue_report('B', 10, 10);  // the switch-on check; then silent until the pen comes
    auto p = host({"yesno", "tablet=1"}, {{"KIV_TABLET", sim.device()}});
    Window frame = child_at(300, 400);
    ASSERT_NE(frame, 0u);
    auto parts = c.children(frame);
    ASSERT_EQ(parts.size(), 3u);
    XClient::Geometry yes = c.geometry(parts[1]);
    int sx = yes.x + static_cast<int>(yes.width) / 2, sy = yes.y + static_cast<int>(yes.height) / 2;
    sim.queue_report('B', TabletSim::raw_x_for(sx), TabletSim::raw_y_for(sy));
    sim.queue_report('b', TabletSim::raw_x_for(sx), TabletSim::raw_y_for(sy));  // button 3
    ASSERT_EQ(p->wait(20s), 0) << p->err();
    EXPECT_EQ(fields(p->out())["answer"], "1");
}

TEST_F(DialogGui, TabletReportsBecomeEventsOfTheWindowUnderThePen) {
    TabletSim sim;
    auto report = [&](char code, int sx, int sy) {
        sim.queue_report(code, TabletSim::raw_x_for(sx), TabletSim::raw_y_for(sy));
    };
    report('B', 10, 10);  // the switch-on check
    sim.queue_reply(TabletSim::report('J', 1556, 1048).substr(0, 4));  // short: lost after 1 s
    report('J', 1270, 1000);  // over the root: the press goes nowhere, and the loop goes on
    report('B', 1270, 1000);
    report('B', 200, 200);  // into the window: a warp only
    report('R', 200, 200);  // button 4
    report('B', 200, 200);
    report('J', 200, 200);  // button 1 at window (100, 100)
    report('J', 250, 220);  // moved while held
    report('J', 250, 220);  // unchanged: nothing
    report('B', 250, 220);
    auto p = host({"tablet", "tablet=1"}, {{"KIV_TABLET", sim.device()}});
    ASSERT_EQ(p->wait(30s), 0) << p->out() << p->err() << sim.pending_replies();
    std::string out = p->out();
    EXPECT_NE(out.find("tablet=1"), std::string::npos) << out;
    // Only the synthetic events, in order (the warps also cause real motion).
    std::istringstream in(out);
    std::string line, seen;
    while (std::getline(in, line))
        if (line.find("sent=1") != std::string::npos || line.rfind("release", 0) == 0)
            seen += line + "\n";
    EXPECT_EQ(seen,
              "press 4 100 100 sent=1\n"
              "release 4\n"
              "press 1 100 100 sent=1\n"
              "motion 150 120 sent=1\n"
              "release 1\n");
    EXPECT_EQ(sim.pending_replies(), 0u);
}

TEST_F(DialogGui, TabletPointerQueriesTakeTheMaskOfTheCode) {
    TabletSim sim;
    auto report = [&](char code, int sx, int sy) {
        sim.queue_report(code, TabletSim::raw_x_for(sx), TabletSim::raw_y_for(sy));
    };
    report('B', 10, 10);  // the switch-on check
    report('R', 300, 200);
    report('J', 310, 210);
    sim.queue_reply(TabletSim::report('F', 900, 900).substr(0, 4));  // lost: all stays
    report('F', 320, 220);
    report('b', 330, 230);
    report('X', 340, 240);  // not a status code: the mask is left as it was
    report('B', 400, 300);
    report('J', 500, 400);  // read by the second query, after its own look at the pointer
    auto p = host({"pointer", "7", "tablet=1"}, {{"KIV_TABLET", sim.device()}});
    ASSERT_EQ(p->wait(30s), 0) << p->out() << p->err();
    EXPECT_EQ(p->out(),
              "ready\n"
              "tablet=1\n"
              "query mask=300 at=300,200 now=300,200\n"
              "query mask=200 at=310,210 now=310,210\n"
              "query mask=200 at=310,210 now=310,210\n"
              "query mask=100 at=320,220 now=320,220\n"
              "query mask=400 at=330,230 now=330,230\n"
              "query mask=4242 at=340,240 now=340,240\n"
              "query mask=0 at=400,300 now=400,300\n"
              "ontablet mask=200 at=400,300 now=500,400\n");
}

TEST_F(DialogGui, FileSelectorScrollsPicksAndTypes) {
    kivtest::TempDir dir;
    for (int i = 0; i < 30; ++i) {
        char name[16];
        snprintf(name, sizeof name, "f%02d.CGX", i);
        kivtest::write_file(dir.file(name), "x");
    }
    auto p = host({"files", dir.path() + "/"});
    Window frame = child_at(150, 480);
    ASSERT_NE(frame, 0u);
    auto parts = c.children(frame);
    ASSERT_EQ(parts.size(), 10u);
    XClient::Geometry keys = c.geometry(parts[6]);
    EXPECT_EQ(keys.width, 674u);
    EXPECT_EQ(keys.height, 82u);
    EXPECT_EQ(keys.border, 3u);
    ASSERT_TRUE(kivtest::eventually([&] { return p->out().find("count=32") != std::string::npos; }))
        << p->out();

    // Drag the thumb 40 pixels down: 16 lines in a bar of 8 x 16 + 28 pixels.
    XClient::Geometry bar = c.geometry(parts[4]);
    const double unit = (static_cast<int>(bar.height) - 1) / 16.0;
    int bx = bar.x + static_cast<int>(bar.width) / 2, by = bar.y + 5;
    c.move(bx, by);
    std::this_thread::sleep_for(30ms);
    c.press(1);
    for (int d = 10; d <= 40; d += 10) {
        std::this_thread::sleep_for(30ms);
        c.move(bx, by + d);
    }
    std::this_thread::sleep_for(30ms);
    c.release(1);
    const int top = static_cast<int>(40 / unit);
    ASSERT_TRUE(kivtest::eventually([&] {
        return p->out().find("top=" + std::to_string(top) + "\n") != std::string::npos;
    })) << p->out();

    // The thumb follows the drag: it now starts 40 pixels down.
    EXPECT_TRUE(kivtest::eventually([&] {
        return c.pixel(parts[4], 5, 30) == 254 && c.pixel(parts[4], 5, 45) == 255;
    }));

    // The first visible cell now holds entry 2 x top; "." and ".." stand before the files when
    // the directory returns a directory first.
    DIR* d = opendir(dir.path().c_str());
    std::string first = readdir(d)->d_name;
    closedir(d);
    const int file = 2 * top - (first[0] == '.' ? 2 : 0);
    XClient::Geometry area = c.geometry(parts[5]);
    c.click(area.x + 10, area.y + 5, 1);
    char want[160];
    snprintf(want, sizeof want, "cell=0 path=%s/f%02d top=%d", dir.path().c_str(), file, top);
    ASSERT_TRUE(kivtest::eventually([&] { return p->out().find(want) != std::string::npos; }))
        << p->out();

    c.click(keys.x + 24 * 26 + 5, keys.y + 2 * 28 + 5, 1);  // the key labelled C2
    ASSERT_TRUE(kivtest::eventually([&] { return p->out().find("key=<") != std::string::npos; }))
        << p->out();
    press_middle(parts[9], 1);  // Close
    ASSERT_EQ(p->wait(20s), 0) << p->err();
}

}  // namespace
