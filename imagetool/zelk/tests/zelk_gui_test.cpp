// The toolkit's event path on a private X server: press and release at once, click and
// double click after the 400 ms window, hold while the button stays down, records without
// the bit, the idle list, a loop that sleeps while idle, the tablet line and the tablet's pen.
#include <locale.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <thread>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "testing/process.hpp"
#include "testing/tablet_sim.hpp"
#include "testing/xvfb.hpp"

namespace {

using namespace std::chrono_literals;

struct Host {
    kivtest::Xvfb x;
    kivtest::XClient c{x.display_name()};
    std::unique_ptr<kivtest::Process> p;
    int ax = 0, ay = 0, bx = 0, by = 0, qx = 0, qy = 0;
    explicit Host(const std::map<std::string, std::string>& env = {}) {
        kivtest::Process::Options o;
        o.env = env;
        o.env["DISPLAY"] = x.display_name();
        p = std::make_unique<kivtest::Process>(std::vector<std::string>{kivtest::built_program("zelk_host")}, o);
        EXPECT_TRUE(kivtest::eventually([&] { return p->out().find("ready") != std::string::npos; }, 20s))
            << p->err();
        Window a = 0;
        for (auto [name, px, py] : {std::tuple{"A", &ax, &ay}, {"B", &bx, &by}, {"Q", &qx, &qy}}) {
            auto w = c.wait_window(name);
            EXPECT_TRUE(w);
            c.wait_viewable(*w);
            auto g = c.geometry(*w);
            *px = g.x + 50;
            *py = g.y + 30;
            if (*name == 'A') a = *w;
        }
        c.wait_clickable(a, ax, ay);
    }
    bool saw(const std::string& line, std::chrono::milliseconds t = 5s) {
        return kivtest::eventually([&] { return p->out().find(line) != std::string::npos; }, t);
    }
    // The output without the HOLD lines of window A.
    std::string without_holds() {
        std::string o = p->out(), r;
        for (size_t at = 0; at < o.size();) {
            size_t end = o.find('\n', at);
            if (end == std::string::npos) end = o.size();
            const std::string line = o.substr(at, end - at);
            if (line != "A 43") r += line + "\n";
            at = end + 1;
        }
        return r;
    }
    bool saw_seq(const std::string& lines, std::chrono::milliseconds t = 5s) {
        return kivtest::eventually([&] { return without_holds().find(lines) != std::string::npos; }, t);
    }
    int count(const std::string& line) {
        const std::string o = p->out();
        int n = 0;
        for (size_t at = o.find(line); at != std::string::npos; at = o.find(line, at + 1)) ++n;
        return n;
    }
};

TEST(ZelkEvents, ClickDoubleClickHoldAndTheQuitWindow) {
    Host h;
    // Press and release at once; the click about 400 ms after the release.
    h.c.click(h.ax, h.ay);
    ASSERT_TRUE(h.saw_seq("A 40\nA 41\nA 44\n")) << h.p->out();
    EXPECT_EQ(h.count("A 45"), 0);
    // Two quick pairs: a double click (repeated when a loaded machine stretched the gap).
    bool dclick = false;
    for (int attempt = 0; attempt < 5 && !dclick; ++attempt) {
        h.c.click(h.ax, h.ay, 1, 20ms);
        h.c.click(h.ax, h.ay, 1, 20ms);
        dclick = h.saw_seq("A 40\nA 41\nA 40\nA 41\nA 45\n", 3s);
    }
    ASSERT_TRUE(dclick) << h.p->out();
    // Holding: HOLD again and again.
    const int holds = h.count("A 43");
    h.c.move(h.ax, h.ay);
    h.c.press(1);
    h.c.sync();
    EXPECT_TRUE(kivtest::eventually([&] { return h.count("A 43") >= holds + 3; })) << h.p->out();
    h.c.release(1);
    h.c.sync();
    // B asked for no hold or click bits: its press and release only.
    h.c.click(h.bx, h.by, 1, 300ms);
    ASSERT_TRUE(h.saw("B 41\n")) << h.p->out();
    EXPECT_EQ(h.count("B 43") + h.count("B 44"), 0);
    h.c.click(h.qx, h.qy);
    ASSERT_EQ(h.p->wait(10s), std::optional<int>(0)) << h.p->err();
    EXPECT_NE(h.p->out().find("closed idle=1"), std::string::npos);
}

TEST(ZelkEvents, TextButtonHighlightsAndRunsItsCallback) {
    Host h;
    auto t = h.c.wait_window("T");
    ASSERT_TRUE(t);
    const auto g = h.c.geometry(*t);
    auto cell = [&] { return h.c.pixel(*t, 2, 2); };
    EXPECT_TRUE(kivtest::eventually([&] { return cell() == 0; }));
    h.c.move(g.x + 10, g.y + 10);
    EXPECT_TRUE(kivtest::eventually([&] { return cell() == 1; })) << "inverted while the pointer is over it";
    h.c.move(g.x + 300, g.y + 10);
    EXPECT_TRUE(kivtest::eventually([&] { return cell() == 0; }));
    h.c.click(g.x + 10, g.y + 10);
    EXPECT_TRUE(h.saw("T cb\n")) << h.p->out();
    h.c.click(h.qx, h.qy);
    EXPECT_EQ(h.p->wait(10s), std::optional<int>(0));
}

TEST(ZelkEvents, TabletLineSwitchedOnAndRestored) {
    kivtest::TabletSim tab;
    tab.queue_report(0x42, 100, 100);
    Host h(std::map<std::string, std::string>{{"KIV_IMG_TABLET", tab.device()}});
    EXPECT_TRUE(h.saw("tablet 1")) << h.p->out();
    EXPECT_TRUE(tab.wait_received("3QM"));
    h.c.click(h.qx, h.qy);
    EXPECT_EQ(h.p->wait(10s), std::optional<int>(0));
    EXPECT_TRUE(tab.line_flags_as_at_start());
}

TEST(ZelkEvents, SilentTabletCountsAsNone) {
    kivtest::TabletSim tab;  // answers nothing: the probe times out after one second
    Host h(std::map<std::string, std::string>{{"KIV_IMG_TABLET", tab.device()}});
    EXPECT_TRUE(h.saw("tablet 0")) << h.p->out();
    h.c.click(h.qx, h.qy);
    EXPECT_EQ(h.p->wait(10s), std::optional<int>(0));
    EXPECT_TRUE(tab.line_flags_as_at_start());
}

TEST(ZelkEvents, IdleLoopSleeps) {
    Host h;  // with an idle callback in its list
    std::this_thread::sleep_for(500ms);
    const double before = kivtest::cpu_seconds(h.p->pid());
    std::this_thread::sleep_for(3s);
    const double used = kivtest::cpu_seconds(h.p->pid()) - before;
    // The kernel counts processor time in whole ticks, and a loaded machine adds a few: 5% of a
    // core is far from the whole core a loop that does not sleep takes.
    EXPECT_LT(used, 0.15) << "under 5% of a core over three seconds";
    h.c.click(h.qx, h.qy);
    ASSERT_EQ(h.p->wait(10s), std::optional<int>(0));
    EXPECT_NE(h.p->out().find("closed idle=1"), std::string::npos) << "the idle list still ran";
}

// Raw tablet coordinates that the toolkit scales to a position on the 1280x1024 screen.
int raw_x(int x) {
    for (int r = 0; r <= 3112; ++r)
        if (r * 1280 / 3112 == x) return r;
    return -1;
}
int raw_y(int y) {
    for (int r = 0; r <= 2096; ++r)
        if (1024 - r * 1024 / 2096 == y) return r;
    return -1;
}

TEST(ZelkEvents, PenReachesTheDeepestWindowUnderIt) {
    kivtest::TabletSim tab;
    tab.queue_report(0x42, 0, 0);  // the probe at switch-on, then a pen resting in the corner
    tab.set_repeat_last(true);
    Host h(std::map<std::string, std::string>{{"KIV_IMG_TABLET", tab.device()}, {"ZELK_HOST_PEN", "1"}});
    ASSERT_TRUE(h.saw("tablet 1")) << h.p->out();
    auto cw = h.c.wait_window("C");
    ASSERT_TRUE(cw);
    const auto g = h.c.geometry(*cw);
    const int cx = g.x + 10, cy = g.y + 8;
    ASSERT_GE(raw_x(cx), 0);
    ASSERT_GE(raw_y(cy), 0);
    // Resting over C, then the pen held down there for several polls (buttons 1 and 2 together),
    // then lifted over A: one press and one release reach C.
    for (int i = 0; i < 3; ++i) tab.queue_report(0x42, raw_x(cx), raw_y(cy));
    for (int i = 0; i < 5; ++i) tab.queue_report(0x4E, raw_x(cx), raw_y(cy));
    tab.queue_report(0x42, raw_x(h.ax), raw_y(h.ay));
    ASSERT_TRUE(h.saw("C 40\nC 41\n")) << h.p->out();
    EXPECT_EQ(h.count("device 0"), 0) << "still the tablet";
    // A tablet that falls silent hands the pointer back to the mouse.
    tab.set_repeat_last(false);
    ASSERT_TRUE(h.saw("device 0\n", 10s)) << h.p->out();
    EXPECT_EQ(h.p->out().find("A 4"), std::string::npos) << h.p->out();
    EXPECT_EQ(h.p->out().find("B 4"), std::string::npos) << "the deepest window, not its parent";
    EXPECT_EQ(h.count("C 40"), 1);
    EXPECT_EQ(h.count("C 41"), 1);
    h.c.click(h.qx, h.qy);
    EXPECT_EQ(h.p->wait(10s), std::optional<int>(0)) << h.p->out();
    EXPECT_TRUE(tab.line_flags_as_at_start());
}

TEST(ZelkEvents, NoTabletAndNoPseudoColourScreen) {
    {
        Host h(std::map<std::string, std::string>{{"KIV_IMG_TABLET", "/nonexistent/tty"}});
        EXPECT_TRUE(h.saw("tablet 0"));
        h.c.click(h.qx, h.qy);
        EXPECT_EQ(h.p->wait(10s), std::optional<int>(0));
    }
    kivtest::Xvfb x;
    kivtest::Process::Options o;
    o.env["DISPLAY"] = x.display_name() + ".1";  // the 24-bit screen
    kivtest::Process p({kivtest::built_program("zelk_host")}, o);
    EXPECT_EQ(p.wait(20s), std::optional<int>(1));
    EXPECT_NE(p.err().find("Not PseudoColor 8 depth display"), std::string::npos) << p.err();
}

// The host started by itself with `args` after its name and `env`; its main window, once it is
// ready, or 0.
struct StartedHost {
    kivtest::Xvfb x;
    kivtest::XClient c{x.display_name()};
    std::unique_ptr<kivtest::Process> p;
    Window start(const std::vector<std::string>& args, std::map<std::string, std::string> env = {}) {
        p.reset();  // the host before, and its window, gone first
        kivtest::Process::Options o;
        o.env = std::move(env);
        o.env["DISPLAY"] = x.display_name();
        o.env["KIV_IMG_TABLET"] = "/nonexistent/tty";
        std::vector<std::string> argv = {kivtest::built_program("zelk_host")};
        argv.insert(argv.end(), args.begin(), args.end());
        p = std::make_unique<kivtest::Process>(argv, o);
        auto ready = [&] { return p->out().find("ready") != std::string::npos; };
        if (!kivtest::eventually([&] { return ready() || !p->running(); }, 20s) || !ready()) return 0;
        const auto w = c.wait_window(argv[0] + " zelk test");
        return w ? *w : 0;
    }
};

// A size of 0 on the command line becomes 1 instead of ending the program with an X error; the
// rest of the geometry stands.
TEST(ZelkStart, ZeroSizesBecomeOne) {
    StartedHost h;
    const struct {
        const char* geometry;
        int x, y;
        unsigned width, height;
    } cases[] = {{"0x0+20+30", 20, 30, 1, 1}, {"0x500+40+50", 40, 50, 1, 500}, {"300x0", 10, 10, 300, 1}};
    for (const auto& k : cases) {
        const Window w = h.start({"-geometry", k.geometry});
        ASSERT_NE(w, 0u) << k.geometry << ": " << h.p->err();
        const auto g = h.c.geometry(w);
        EXPECT_EQ(g.x - static_cast<int>(g.border), k.x) << k.geometry;
        EXPECT_EQ(g.y - static_cast<int>(g.border), k.y) << k.geometry;
        EXPECT_EQ(g.width, k.width) << k.geometry;
        EXPECT_EQ(g.height, k.height) << k.geometry;
        EXPECT_TRUE(h.p->running()) << h.p->err();
    }
}

// Without an EUC-JP locale the Japanese texts cannot be drawn: one line on standard error says
// what to install; with one, nothing is said.
TEST(ZelkStart, AMissingEucJpLocaleIsNamed) {
    StartedHost h;
    kivtest::TempDir no_locales;
    const std::string advice = "localedef -i ja_JP -f EUC-JP ja_JP.eucJP";
    ASSERT_NE(h.start({}, {{"LOCPATH", no_locales.path()}, {"LC_ALL", "C.UTF-8"}}), 0u) << h.p->err();
    const std::string err = h.p->err();
    const size_t at = err.find(advice);
    ASSERT_NE(at, std::string::npos) << err;
    EXPECT_EQ(err.find(advice, at + 1), std::string::npos) << "said once";
    EXPECT_NE(err.find("locales package"), std::string::npos) << err;
    const locale_t euc = newlocale(LC_CTYPE_MASK, "ja_JP.eucJP", locale_t(0));
    if (!euc) GTEST_SKIP() << "no EUC-JP locale on this machine";
    freelocale(euc);
    ASSERT_NE(h.start({}, {{"LC_ALL", "C.UTF-8"}}), 0u) << h.p->err();
    EXPECT_EQ(h.p->err().find(advice), std::string::npos) << h.p->err();
}

}  // namespace
