// The README's first tile, step by step, in the whole editor on a private Xvfb with a fresh
// HOME: a colour chosen in the colour window, put into colour 1 of palette 0, taken as the left
// button's pen, one dot drawn with it, and the character and colour banks saved from FILE.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "testing/kiv_session.hpp"
#include "testing/process.hpp"
#include "testing/xvfb.hpp"

namespace {

using namespace std::chrono_literals;
using kivtest::XClient;

const char kTitle[] = "KIV-TOOL Ver 1.50 95/02/17 : 11:25:21";
constexpr int W = 12, H = 24;  // font0, "12x24"
constexpr int kMenuX = 1250 - 9 * 12;
constexpr unsigned long kMixCell = 253;
const XClient::Rgb kRed{31 << 3, 0, 0};

// The offsets and values of the bytes that are not zero among the first `n`.
using Bytes = std::map<size_t, int>;
Bytes set_bytes(const std::string& data, size_t n)
{
    Bytes set;
    for (size_t i = 0; i < n && i < data.size(); ++i)
        if (data[i]) set[i] = static_cast<uint8_t>(data[i]);
    return set;
}

struct Place {
    int x, y, w, h, border;
};

class FirstTile : public ::testing::Test {
protected:
    void SetUp() override
    {
        kivtest::Process::Options o = kivtest::editor_options(home, x.display_name());
        o.cwd = work.path();
        kiv = std::make_unique<kivtest::Process>(
            std::vector<std::string>{kivtest::built_program("kiv")}, o);
        auto w = c.wait_window(kTitle);
        ASSERT_TRUE(w) << kiv->err();
        main = *w;
        ASSERT_TRUE(c.wait_viewable(main));
        ASSERT_NE(kivtest::editor_probe(c, main).window, 0u);  // the character editor is built
    }
    // The viewable descendant of `top` at place p in its parent.
    Window find(Window top, Place p)
    {
        for (Window w : c.children(top)) {
            XWindowAttributes a;
            if (XGetWindowAttributes(c.dpy(), w, &a) && a.map_state == IsViewable && a.x == p.x &&
                a.y == p.y && a.width == p.w && a.height == p.h && a.border_width == p.border)
                return w;
            if (Window d = find(w, p)) return d;
        }
        return 0;
    }
    // Clicks (dx, dy) of `w` until `done` holds, again only while the click demonstrably did
    // nothing.
    bool click(Window w, int dx, int dy, const std::function<bool()>& done)
    {
        const XClient::Geometry g = c.geometry(w);
        return kivtest::click_until(c, g.x + dx, g.y + dy, done, kivtest::editor_probe(c, main));
    }
    // Types `name` on the open keyboard's lower-case keys, each until the edited line shows it.
    void type(const std::string& name)
    {
        Window kbd = kivtest::dialog_at(c, main, 213, 94, 10);
        ASSERT_NE(kbd, 0u);
        const Window line = c.children(kbd)[1], keys = c.children(kbd)[6];
        const XClient::Geometry g = c.geometry(line);
        for (char ch : name) {
            const auto before = c.cells(line, 0, 0, g.width, g.height);
            ASSERT_TRUE(click(keys, (ch - 'a') * 26 + 13, 28 + 14,
                              [&] { return c.cells(line, 0, 0, g.width, g.height) != before; }));
        }
    }
    // The name window of FILE slot s: inner panel, kind frame, slot.
    Window slot(Window dialog, int s)
    {
        Window panel = c.children(dialog)[8];
        return c.children(c.children(panel)[2 + 3 * (s / 4) + 2])[2 * (s % 4)];
    }

    kivtest::Xvfb x;
    XClient c{x.display_name()};
    kivtest::TempDir home, work;
    std::unique_ptr<kivtest::Process> kiv;
    Window main = 0;
};

}  // namespace

TEST_F(FirstTile, TheReadmesFiveStepsDrawARedDotAndSaveIt)
{
    // 1. "color" opens the colour window; the marks after G and B set them to 0: red.
    Window color_switch = find(main, {2 * W + 10, 3 * H, 5 * W + 10, 2 * H, 2});
    ASSERT_NE(color_switch, 0u);
    Window grid = 0;
    ASSERT_TRUE(click(color_switch, 35, 24,
                      [&] { return (grid = find(main, {2 * W + 10, 2 * H + 8, 96, 192, 2})) != 0; }));
    ASSERT_EQ(c.colour_of(main, kMixCell), (XClient::Rgb{248, 248, 248}));  // white at start
    for (int row : {1, 2}) {
        Window label = find(main, {4 * W + 122, 30 + row * (H + 7), 4 * W, H, 0});
        ASSERT_NE(label, 0u) << row;
        ASSERT_TRUE(click(label, 4 * W - 3, H / 2, [&] {
            const XClient::Rgb mix = c.colour_of(main, kMixCell);
            return row == 1 ? mix.g == 0 : mix.b == 0;
        }));
    }
    EXPECT_EQ(c.colour_of(main, kMixCell), kRed);

    // 2. Column 1 of row 0 in the colour grid, black at start, takes it: colour 1 of palette 0.
    ASSERT_EQ(c.colour_of(main, 1), (XClient::Rgb{0, 0, 0}));
    ASSERT_TRUE(click(grid, 24 + 12, 12, [&] { return c.colour_of(main, 1) == kRed; }));

    // 3. PL lights up; the same cell clicked again is the left button's pen, shown in the first
    // box of the palette table and the left pen box.
    Window pl = find(main, {33, 40, 2 * W, 20, 1});
    Window table = find(main, {60, 40, 159, 59, 1});
    Window pen = find(main, {0, 26, 3 * W, 60, 2});
    ASSERT_TRUE(pl && table && pen);
    const std::vector<uint8_t> pl_off = c.cells(pl, 0, 0, 2 * W, 20);
    ASSERT_TRUE(click(pl, W, 10, [&] { return c.cells(pl, 0, 0, 2 * W, 20) != pl_off; }));
    ASSERT_TRUE(click(grid, 24 + 12, 12, [&] { return c.pixel(pen, 2, 2) == 1; }));
    EXPECT_EQ(c.pixel(table, 9, 9), 1u);

    // 4. A left click on the canvas, right of the colour window, draws dot (166, 31) at 4 pixels
    // a dot: red on the canvas.
    Window canvas = find(main, {2 * W + 10, 173, 1023, 767, 2});
    ASSERT_NE(canvas, 0u);
    ASSERT_EQ(c.pixel(canvas, 665, 125), 0u);
    ASSERT_TRUE(click(canvas, 665, 125, [&] { return c.pixel(canvas, 665, 125) == 1; }));
    EXPECT_EQ(c.colour_of(canvas, c.pixel(canvas, 665, 125)), kRed);

    // 5. FILE: line 0: under the characters and under the colours named "tile" on the keyboard,
    // List-ALL, SAVE, YES; EXIT.
    Window dialog = 0;
    ASSERT_TRUE(kivtest::click_until(c, kMenuX + 42 + 22, 142 + 17, [&] {
        return (dialog = kivtest::dialog_at(c, main, 35, 450, 9, 10ms)) != 0;
    }, kivtest::editor_probe(c, main)));
    for (int s : {0, 4}) {
        // The line shows itself selected in the reverse colours; the keyboard is open.
        const Window line = slot(dialog, s);
        ASSERT_TRUE(click(line, 40, 8, [&] { return c.pixel(line, 1, 1) == 255; }));
        ASSERT_NO_FATAL_FAILURE(type("tile"));
    }
    Window list_all = c.children(c.children(dialog)[8])[1];
    // List-ALL closes the keyboard.
    ASSERT_TRUE(click(list_all, 30, 8,
                      [&] { return kivtest::dialog_at(c, main, 213, 94, 10, 10ms) == 0; }));
    Window question = 0;
    ASSERT_TRUE(click(c.children(dialog)[3], 30, 10, [&] {
        return (question = kivtest::dialog_at(c, main, 300, 400, 3, 10ms)) != 0;
    }));
    const std::string cgx = work.file("tile.CGX"), col = work.file("tile.COL");
    ASSERT_TRUE(click(c.children(question)[1], 20, 10,
                      [&] { return kivtest::file_exists(cgx) && kivtest::file_exists(col); }));
    EXPECT_TRUE(click(c.children(dialog)[1], 20, 10,
                      [&] { return c.wait_viewable(dialog, false, 10ms); }));

    // The 2-bit bank: of its 1024 characters of 16 bytes only the dot's is set, in plane 0
    // (colour 1): character 256 + 3 * 16 + 4 (top right quarter), row 7, bit 7 - 6.
    const std::string chars = kivtest::read_file(cgx);
    ASSERT_EQ(chars.size(), 17664u);
    EXPECT_EQ(set_bytes(chars, 16384), (Bytes{{308 * 16 + 2 * 7, 0x02}}));
    // The colours: only word 1 is set, to red; the palette table's first entry draws colour 1.
    const std::string colours = kivtest::read_file(col);
    ASSERT_EQ(colours.size(), 1024u);
    EXPECT_EQ(set_bytes(colours, 512), (Bytes{{2, 0x1f}}));
    EXPECT_EQ(colours[768], 1);
}
