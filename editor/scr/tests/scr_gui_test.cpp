// The screen editor in a running editor on a private 8-bit Xvfb: the shared windows where they
// belong, a character picked in the character window and put into the screen (the edit area read
// back cell by cell, the bank read back through the transmission), Recover and the bank field
// that drops its copy, a block picked by a drag tiled over a box, cells moved from the sub-screen
// window, From Map and its window, Character Change over the whole bank, the zoomed view, a drag
// and a resize of the character window's frame, and the idle automatic transmission.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "editor/scr/screen_raster.hpp"
#include "editor/scr/tests/host_cells.hpp"
#include "testing/kiv_session.hpp"
#include "testing/process.hpp"
#include "testing/xvfb.hpp"

namespace {

constexpr const char* kTitle = "KIV-TOOL Ver 1.50 95/02/17 : 11:25:21";
constexpr int L = 24;  // font0 "12x24": line height and the width of "WW"

std::string first_diff(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            return "at " + std::to_string(i % 31) + "," + std::to_string(i / 31) + ": " +
                   std::to_string(a[i]) + " want " + std::to_string(b[i]);
    return "sizes " + std::to_string(a.size()) + " " + std::to_string(b.size());
}

class ScrGui : public ::testing::Test {
protected:
    // What the editor's handling of a press is awaited on before the press is made again.
    kivtest::Probe probe() { return kivtest::editor_probe(c_, main_); }
    // Extra arguments of the host program for one test.
    virtual std::vector<std::string> host_args() { return {}; }

    void SetUp() override
    {
        kivtest::Process::Options o;
        o.env["HOME"] = home_.path();
        o.env["DISPLAY"] = x_.display_name();
        o.env["ASAN_OPTIONS"] = "detect_leaks=0";
        std::vector<std::string> argv{kivtest::built_program("scr_host"), "pool=" + pool()};
        for (const std::string& a : host_args()) argv.push_back(a);
        host_ = std::make_unique<kivtest::Process>(argv, o);
        auto w = c_.wait_window(kTitle);
        ASSERT_TRUE(w) << host_->err();
        main_ = *w;
        ASSERT_TRUE(c_.wait_viewable(main_));
        const auto slow = std::chrono::seconds(30);
        ASSERT_TRUE(kivtest::eventually([&] { return (edit_stage_ = at(main_, 66, 28, 1054, 926)) != 0; }, slow));
        ASSERT_TRUE(c_.wait_viewable(edit_stage_, true, slow));
        edit_ = at(edit_stage_, 26, 26, 1024, 896);
        ASSERT_NE(edit_, 0u);
        ASSERT_TRUE(kivtest::eventually([&] { return (chr_stage_ = at(main_, 95, 150, -1, -1)) != 0; }, slow));
        ASSERT_TRUE(c_.wait_viewable(chr_stage_, true, slow));
        chr_client_ = at(chr_stage_, -1, -1, 256, 512);
        ASSERT_NE(chr_client_, 0u);
        // The entry drops the presses queued while it builds; QV answers once the loop runs.
        Window transmit = at(main_, 1, 526, -1, -1);
        ASSERT_NE(transmit, 0u);
        qv_ = at(transmit, 0, L + 2, -1, -1);
        ASSERT_NE(qv_, 0u);
        ASSERT_TRUE(kivtest::click_until(c_, c_.geometry(qv_).x + 5, c_.geometry(qv_).y + 5, [&] {
            return host_->out().find("send scr 0") != std::string::npos;
        }, probe()));
    }

    std::string pool() const { return home_.file("screen.bin"); }

    // The child of `parent` at (x, y) with that size (-1: any).
    Window at(Window parent, int x, int y, int w, int h)
    {
        for (Window k : c_.children(parent)) {
            Window root;
            int rx, ry;
            unsigned gw, gh, b, d;
            XGetGeometry(c_.dpy(), k, &root, &rx, &ry, &gw, &gh, &b, &d);
            if ((x < 0 || rx == x) && (y < 0 || ry == y) && (w < 0 || int(gw) == w) &&
                (h < 0 || int(gh) == h))
                return k;
        }
        return 0;
    }

    // A button-1 drag from (x, y) on the root by (dx, dy) in small steps.
    void drag(int x, int y, int dx, int dy)
    {
        c_.move(x, y);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        c_.press(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        for (int i = 1; i <= 8; ++i) {
            c_.move(x + dx * i / 8, y + dy * i / 8);
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
        c_.release(1);
        c_.sync();
    }

    // A window's place in its parent.
    std::pair<int, int> place(Window w)
    {
        Window root;
        int x = 0, y = 0;
        unsigned width, height, border, depth;
        XGetGeometry(c_.dpy(), w, &root, &x, &y, &width, &height, &border, &depth);
        return {x, y};
    }

    void click_in(Window w, int x, int y, unsigned b = 1)
    {
        auto g = c_.geometry(w);
        c_.click(g.x + x, g.y + y, b);
    }

    // Picks the character at (col, row) of the character window, pressing again while the
    // window's readout demonstrably stays: a press that comes while the loop still ends an
    // earlier handler is dropped.
    bool pick(int col, int row, unsigned b = 1)
    {
        auto frame = [&] {
            std::vector<std::vector<uint8_t>> parts;
            for (Window k : c_.children(chr_stage_))
                if (k != chr_client_) {
                    auto g = c_.geometry(k);
                    parts.push_back(c_.cells(k, 0, 0, g.width, g.height));
                }
            return parts;
        };
        const auto before = frame();
        return kivtest::press_until(c_, [&] { click_in(chr_client_, col * 16 + 5, row * 16 + 5, b); },
                                    [&] { return frame() != before; }, probe());
    }

    // The times of the host's sends, in milliseconds of the time of day.
    std::vector<long> sends()
    {
        std::vector<long> out;
        std::string o = host_->out();
        for (size_t at = o.find("send scr "); at != std::string::npos; at = o.find("send scr ", at + 1)) {
            size_t sp = o.find(' ', at + 9);
            size_t nl = o.find('\n', at);
            if (sp == std::string::npos || nl == std::string::npos) break;
            out.push_back(std::stol(o.substr(sp + 1, nl - sp - 1)));
        }
        return out;
    }
    static long now_ms()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    // Character 0x12 of bank 0 as the 2-bit cell a put makes (palette from its first pixel),
    // 31 x 31 pixels clear of the grid lines.
    static int put_palette() { return (scrtest::host_dot(0, 0x12, 0) >> 2) & 7; }
    static std::vector<uint8_t> put_cells()
    {
        std::vector<Character> bank(1024);
        std::vector<Character*> ptrs(1024);
        for (int n = 0; n < 1024; ++n) {
            for (int i = 0; i < 64; ++i) bank[n].dot[i] = scrtest::host_dot(0, n, i);
            ptrs[n] = &bank[n];
        }
        std::vector<uint8_t> img(1024 * 32);
        raster_cell8({ptrs.data(), 0, 254, 1024},
                     {0, 0, static_cast<uint8_t>(put_palette()), 1, 0x12}, img.data(), 4);
        std::vector<uint8_t> want;
        for (int y = 0; y < 31; ++y)
            for (int x = 0; x < 31; ++x) want.push_back(img[y * 1024 + x]);
        return want;
    }

    // The bank as the last transmission wrote it: 4096 cells of 6 bytes.
    std::vector<uint8_t> sent()
    {
        std::string b = kivtest::read_file(pool());
        return {b.begin(), b.end()};
    }

    kivtest::TempDir home_;
    kivtest::Xvfb x_;
    kivtest::XClient c_{x_.display_name()};
    std::unique_ptr<kivtest::Process> host_;
    Window qv_ = 0, main_ = 0, edit_stage_ = 0, edit_ = 0, chr_stage_ = 0, chr_client_ = 0;
};

TEST_F(ScrGui, PutShowsTheCharacterAndReachesTheBankAndRecoverUndoesIt)
{
    // Layout of the shared set and the mode's own windows.
    EXPECT_NE(at(main_, 1125, 772, 134, 198), 0u);  // position window
    Window tools = at(main_, 1139, 300, 86, 464);
    ASSERT_NE(tools, 0u);
    Window recover = at(tools, 0, 420, 40, 40);
    ASSERT_NE(recover, 0u);
    Window qv = qv_;

    // Character 0x12 (column 2, row 1 at 16 pixels per character), then Put at cell (20, 2),
    // clear of the character window.
    ASSERT_TRUE(pick(2, 1));
    const std::vector<uint8_t> want = put_cells();
    const int palette = put_palette();
    ASSERT_TRUE(kivtest::click_until(c_, c_.geometry(edit_).x + 20 * 32 + 10, c_.geometry(edit_).y + 2 * 32 + 10,
                                     [&] { return c_.cells(edit_, 640, 64, 31, 31) == want; }, probe()))
        << "the put cell does not show character 0x12: " << first_diff(c_.cells(edit_, 640, 64, 31, 31), want);

    // QV sends the bank: the cell holds the character, set, with the palette of its first pixel.
    const int e = (2 * 64 + 20) * 6;
    std::string sends = host_->out();
    ASSERT_TRUE(kivtest::click_until(c_, c_.geometry(qv).x + 5, c_.geometry(qv).y + 5,
                                     [&] { return host_->out().size() > sends.size(); }, probe()));
    std::vector<uint8_t> s;
    ASSERT_TRUE(kivtest::eventually([&] {
        s = sent();
        return s.size() == 4096 * 6 && s[e + 3] == 1;
    }));
    EXPECT_EQ(s[e + 2], palette);
    EXPECT_EQ(s[e + 4] << 8 | s[e + 5], 0x12);

    // Recover empties the cell again, on the screen and in the bank.
    ASSERT_TRUE(kivtest::click_until(c_, c_.geometry(recover).x + 20, c_.geometry(recover).y + 20,
                                     [&] { return c_.cells(edit_, 650, 70, 1, 1) == std::vector<uint8_t>{254}; }, probe()));
    std::string before = host_->out();
    ASSERT_TRUE(kivtest::click_until(c_, c_.geometry(qv).x + 5, c_.geometry(qv).y + 5,
                                     [&] { return host_->out().size() > before.size(); }, probe()));
    ASSERT_TRUE(kivtest::eventually([&] {
        s = sent();
        return s.size() == 4096 * 6 && s[e + 3] == 0;
    }));
}

TEST_F(ScrGui, CharacterWindowFrameMovesAndResizesOnTheGrid)
{
    // The title bar (part 4) stands at the top of the frame, right of its zoom button.
    auto cg = c_.geometry(chr_client_);
    auto g = c_.geometry(chr_stage_);
    const int tx = cg.x + 60, ty = g.y + 8;
    drag(tx, ty, 64, 40);
    EXPECT_TRUE(kivtest::eventually([&] { return place(chr_stage_) == std::pair{95 + 64, 150 + 40}; }))
        << place(chr_stage_).first << "," << place(chr_stage_).second;

    // The resize handle (part 3) at the bottom right: 40 pixels wider snaps to 64, 20 pixels
    // higher snaps back to the old height.
    g = c_.geometry(chr_stage_);
    drag(g.x + int(g.width) - 10, g.y + int(g.height) - 10, 40, 20);
    EXPECT_TRUE(kivtest::eventually([&] {
        auto s = c_.geometry(chr_client_);
        return s.width == 320u && s.height == 512u;
    })) << c_.geometry(chr_client_).width << "x" << c_.geometry(chr_client_).height;
}

TEST_F(ScrGui, FullPutTilesABlockPickedByDragOverABoxDrawnOnTheEditArea)
{
    Window tools = at(main_, 1139, 300, 86, 464);
    ASSERT_NE(tools, 0u);
    Window full_put = at(tools, 42, 0, 40, 40);
    ASSERT_NE(full_put, 0u);
    const auto plain = c_.cells(full_put, 0, 0, 40, 40);
    ASSERT_TRUE(kivtest::click_until(c_, c_.geometry(full_put).x + 20, c_.geometry(full_put).y + 20,
                                     [&] { return c_.cells(full_put, 0, 0, 40, 40) != plain; }, probe()))
        << "Full Put does not show as the tool";
    // Characters 0x12 and 0x13 picked as one block of 2 x 1, then a box of 3 x 2 cells from (20, 2).
    auto cg = c_.geometry(chr_client_);
    drag(cg.x + 2 * 16 + 5, cg.y + 16 + 5, 16, 0);
    auto eg = c_.geometry(edit_);
    drag(eg.x + 20 * 32 + 10, eg.y + 2 * 32 + 10, 2 * 32, 32);
    std::string sends_before = host_->out();
    ASSERT_TRUE(kivtest::click_until(c_, c_.geometry(qv_).x + 5, c_.geometry(qv_).y + 5,
                                     [&] { return host_->out().size() > sends_before.size(); }, probe()));
    std::vector<uint8_t> s;
    auto character = [&](int r, int c) { return s[(r * 64 + c) * 6 + 4] << 8 | s[(r * 64 + c) * 6 + 5]; };
    ASSERT_TRUE(kivtest::eventually([&] {
        s = sent();
        return s.size() == 4096 * 6 && s[(3 * 64 + 22) * 6 + 3] == 1;
    })) << "the box was not filled";
    for (int r : {2, 3}) {
        EXPECT_EQ(character(r, 20), 0x12) << r;
        EXPECT_EQ(character(r, 21), 0x13) << r;
        EXPECT_EQ(character(r, 22), 0x12) << r;
        EXPECT_EQ(s[(r * 64 + 23) * 6 + 3], 0) << r;
    }
    EXPECT_EQ(s[(4 * 64 + 20) * 6 + 3], 0);
}

TEST_F(ScrGui, MovePastesCellsPickedInTheSubScreenWindow)
{
    Window tools = at(main_, 1139, 300, 86, 464);
    ASSERT_NE(tools, 0u);
    Window move = at(tools, 42, 42, 40, 40), screen_open = at(tools, 0, 294, 40, 40);
    ASSERT_NE(move, 0u);
    ASSERT_NE(screen_open, 0u);
    auto cells_of = [&](Window w) {
        auto g = c_.geometry(w);
        return c_.cells(w, 0, 0, g.width, g.height);
    };
    auto click_at = [&](Window w, int x, int y) { return [this, w, x, y] { click_in(w, x, y); }; };
    auto sent_cell = [&](int r, int c, std::vector<uint8_t>& s) {
        std::string before = host_->out();
        if (!kivtest::click_until(c_, c_.geometry(qv_).x + 5, c_.geometry(qv_).y + 5,
                                  [&] { return host_->out().size() > before.size(); }, probe()))
            return false;
        return kivtest::eventually([&] {
            s = sent();
            return s.size() == 4096 * 6;
        }) && s[(r * 64 + c) * 6 + 3] == 1;
    };
    std::vector<uint8_t> s;

    // Character 0x12 put at cell (1, 1).
    ASSERT_TRUE(pick(2, 1));
    bool put = false;
    // Made again only once the editor has demonstrably handled the press without effect.
    for (int i = 0; i < 5 && !put; ++i) {
        click_at(edit_, 32 + 10, 32 + 10)();
        const bool handled = c_.settle(probe().window, probe().x, probe().y);
        put = sent_cell(1, 1, s);
        if (!handled) break;
    }
    ASSERT_TRUE(put);

    // The sub-screen window opens on bank 0; a press on its cell (1, 1) takes that cell and
    // makes Move the tool.
    ASSERT_TRUE(kivtest::click_until(c_, c_.geometry(screen_open).x + 20, c_.geometry(screen_open).y + 20, [&] {
        Window st = at(main_, 200, 200, -1, -1);
        XWindowAttributes a{};
        return st && XGetWindowAttributes(c_.dpy(), st, &a) && a.map_state == IsViewable;
    }, probe()));
    Window sub_stage = at(main_, 200, 200, -1, -1);
    Window sub_client = at(sub_stage, -1, -1, 512, 512);
    ASSERT_NE(sub_client, 0u);
    const auto plain = cells_of(move);
    ASSERT_TRUE(kivtest::click_until(c_, c_.geometry(sub_client).x + 32 + 10, c_.geometry(sub_client).y + 32 + 10,
                                     [&] { return cells_of(move) != plain; }, probe()))
        << "Move does not show as the tool";

    // Button 1 on the edit area pastes the cell at (28, 1), clear of the sub-screen window.
    bool pasted = false;
    // Made again only once the editor has demonstrably handled the press without effect.
    for (int i = 0; i < 5 && !pasted; ++i) {
        click_at(edit_, 28 * 32 + 10, 32 + 10)();
        const bool handled = c_.settle(probe().window, probe().x, probe().y);
        pasted = sent_cell(1, 28, s);
        if (!handled) break;
    }
    ASSERT_TRUE(pasted);
    EXPECT_EQ(s[(1 * 64 + 28) * 6 + 4] << 8 | s[(1 * 64 + 28) * 6 + 5], 0x12);
    EXPECT_EQ(s[(1 * 64 + 1) * 6 + 3], 1) << "Move copies: the source cell stays";
}

TEST_F(ScrGui, TheBankFieldChangesTheBankSentAndDropsTheUndo)
{
    Window bank_field = at(at(main_, 1, 1, -1, -1), 0, 0, -1, -1);
    ASSERT_NE(bank_field, 0u);
    Window tools = at(main_, 1139, 300, 86, 464);
    ASSERT_NE(tools, 0u);
    Window recover = at(tools, 0, 420, 40, 40);
    ASSERT_NE(recover, 0u);
    auto qv_sends = [&](const std::string& line) {
        std::string before = host_->out();
        return kivtest::click_until(c_, c_.geometry(qv_).x + 5, c_.geometry(qv_).y + 5, [&] {
            return host_->out().size() > before.size() &&
                   host_->out().find(line, before.size()) != std::string::npos;
        }, probe());
    };
    // A step shows only in what QV sends: it is made again only once the editor has
    // demonstrably handled it without effect.
    auto step_bank = [&](unsigned button, const std::string& line) {
        for (int i = 0; i < 5; ++i) {
            click_in(bank_field, 10, 10, button);
            if (!c_.settle(probe().window, probe().x, probe().y)) return qv_sends(line);
            if (qv_sends(line)) return true;
        }
        return false;
    };

    auto put = [&] {
        return kivtest::click_until(c_, c_.geometry(edit_).x + 20 * 32 + 10, c_.geometry(edit_).y + 2 * 32 + 10,
                                    [&] { return c_.cells(edit_, 640, 64, 31, 31) == put_cells(); }, probe());
    };
    // A put in bank 1 (button 1 on the field), then one in bank 0 (button 3), whose undo copy
    // holds bank 0 as it was; back in bank 1, Recover has nothing to undo.
    ASSERT_TRUE(pick(2, 1));
    ASSERT_TRUE(step_bank(1, "send scr 1"));
    ASSERT_TRUE(put());
    ASSERT_TRUE(step_bank(3, "send scr 0"));
    ASSERT_TRUE(put());
    ASSERT_TRUE(step_bank(1, "send scr 1"));
    click_in(recover, 20, 20);
    ASSERT_TRUE(qv_sends("send scr 1"));
    std::vector<uint8_t> s;
    ASSERT_TRUE(kivtest::eventually([&] {
        s = sent();
        return s.size() == 4096 * 6;
    }));
    EXPECT_EQ(s[(2 * 64 + 20) * 6 + 3], 1) << "Recover brought another bank's copy into bank 1";
    EXPECT_EQ(c_.cells(edit_, 640, 64, 31, 31), put_cells());
}

TEST_F(ScrGui, FromMapRewritesTheBankUndoablyAndItsWindowClosesOnAPressElsewhere)
{
    Window tools = at(main_, 1139, 300, 86, 464);
    ASSERT_NE(tools, 0u);
    Window from_map = at(tools, 0, 336, 40, 40), recover = at(tools, 0, 420, 40, 40);
    ASSERT_NE(from_map, 0u);
    Window from = at(main_, 1, 977 - 4 * L, -1, -1);
    ASSERT_NE(from, 0u);
    Window ok = at(from, 0, 2 * L + 2, -1, -1);
    ASSERT_NE(ok, 0u);
    auto viewable = [&](Window w) {
        XWindowAttributes a{};
        return XGetWindowAttributes(c_.dpy(), w, &a) && a.map_state == IsViewable;
    };
    auto cell_set = [&](int r, int c) {
        std::string before = host_->out();
        std::vector<uint8_t> s;
        if (!kivtest::click_until(c_, c_.geometry(qv_).x + 5, c_.geometry(qv_).y + 5,
                                  [&] { return host_->out().size() > before.size(); }, probe()) ||
            !kivtest::eventually([&] {
                s = sent();
                return s.size() == 4096 * 6;
            }))
            return -1;
        return int(s[(r * 64 + c) * 6 + 3]);
    };

    ASSERT_TRUE(pick(2, 1));
    ASSERT_TRUE(kivtest::click_until(c_, c_.geometry(edit_).x + 20 * 32 + 10, c_.geometry(edit_).y + 2 * 32 + 10,
                                     [&] { return c_.cells(edit_, 640, 64, 31, 31) == put_cells(); }, probe()));
    ASSERT_TRUE(kivtest::click_until(c_, c_.geometry(from_map).x + 20, c_.geometry(from_map).y + 20,
                                     [&] { return viewable(from); }, probe()));
    // Map 0 names no panel: the import leaves a bank of empty cells.
    ASSERT_TRUE(kivtest::click_until(c_, c_.geometry(ok).x + 5, c_.geometry(ok).y + 5, [&] {
        return c_.cells(edit_, 650, 70, 1, 1) == std::vector<uint8_t>{254};
    }, probe()));
    EXPECT_TRUE(viewable(from)) << "a press on OK closed the From window";
    EXPECT_EQ(cell_set(2, 20), 0);
    EXPECT_FALSE(viewable(from)) << "a press elsewhere left the From window open";
    // Recover brings the put back.
    ASSERT_TRUE(kivtest::click_until(c_, c_.geometry(recover).x + 20, c_.geometry(recover).y + 20,
                                     [&] { return c_.cells(edit_, 640, 64, 31, 31) == put_cells(); }, probe()));
    EXPECT_EQ(cell_set(2, 20), 1);
}

TEST_F(ScrGui, CharacterChangeTakesItsIncrementFromTwoPicksAndAllRenumbersTheBank)
{
    Window tools = at(main_, 1139, 300, 86, 464);
    ASSERT_NE(tools, 0u);
    Window change = at(tools, 0, 168, 40, 40);
    ASSERT_NE(change, 0u);
    Window fields = at(main_, 1, 600, -1, -1);
    ASSERT_NE(fields, 0u);
    Window all = at(main_, 94, 2, -1, -1);
    ASSERT_NE(all, 0u);
    auto viewable = [&](Window w) {
        XWindowAttributes a{};
        return XGetWindowAttributes(c_.dpy(), w, &a) && a.map_state == IsViewable;
    };

    ASSERT_TRUE(pick(2, 1));
    ASSERT_TRUE(kivtest::click_until(c_, c_.geometry(edit_).x + 20 * 32 + 10, c_.geometry(edit_).y + 2 * 32 + 10,
                                     [&] { return c_.cells(edit_, 640, 64, 31, 31) == put_cells(); }, probe()));
    ASSERT_TRUE(kivtest::click_until(c_, c_.geometry(change).x + 20, c_.geometry(change).y + 20,
                                     [&] { return viewable(fields); }, probe()));
    // Button 1 on character 0x12 sets both picks, button 3 on 0x42 the second: +0048.
    click_in(chr_client_, 2 * 16 + 5, 16 + 5, 1);
    ASSERT_TRUE(pick(2, 4, 3));
    // The pick's handler may still run when its readout shows and drop the press on ALL: it is
    // pressed again only while the bank QV sends, once the press is demonstrably handled, still
    // holds the old number, since each press adds the increment again.
    const int e = (2 * 64 + 20) * 6;
    std::vector<uint8_t> s;
    bool renumbered = false;
    for (int i = 0; i < 5 && !renumbered; ++i) {
        click_in(all, 10, 10);
        const bool handled = c_.settle(probe().window, probe().x, probe().y);
        std::string before = host_->out();
        ASSERT_TRUE(kivtest::click_until(c_, c_.geometry(qv_).x + 5, c_.geometry(qv_).y + 5,
                                         [&] { return host_->out().size() > before.size(); }, probe()));
        ASSERT_TRUE(kivtest::eventually([&] {
            s = sent();
            return s.size() == 4096 * 6;
        }));
        renumbered = (s[e + 4] << 8 | s[e + 5]) != 0x12;
        if (!handled) break;
    }
    EXPECT_EQ(s[e + 4] << 8 | s[e + 5], 0x42);
    EXPECT_EQ(s[e + 3], 1);
    EXPECT_EQ(s[(40 * 64 + 40) * 6 + 4] << 8 | s[(40 * 64 + 40) * 6 + 5], 0x30) << "an empty cell on 0";
}

TEST_F(ScrGui, ZoomRendersTheScreenAtTwoPixelsPerDot)
{
    Window tools = at(main_, 1139, 300, 86, 464);
    ASSERT_NE(tools, 0u);
    Window zoom = at(tools, 0, 252, 40, 40);
    ASSERT_NE(zoom, 0u);
    ASSERT_TRUE(pick(2, 1));
    ASSERT_TRUE(kivtest::click_until(c_, c_.geometry(edit_).x + 20 * 32 + 10, c_.geometry(edit_).y + 2 * 32 + 10,
                                     [&] { return c_.cells(edit_, 640, 64, 31, 31) == put_cells(); }, probe()));
    // At 16 pixels per cell the put cell stands at (320, 32), the grid on its last row and column.
    const std::vector<uint8_t> big = put_cells();
    std::vector<uint8_t> want;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) want.push_back(big[(y / 2) * 4 * 31 + (x / 2) * 4]);  // the same dot at 4 pixels
    ASSERT_TRUE(kivtest::click_until(c_, c_.geometry(zoom).x + 20, c_.geometry(zoom).y + 20,
                                     [&] { return c_.cells(edit_, 320, 32, 15, 15) == want; }, probe()))
        << first_diff(c_.cells(edit_, 320, 32, 15, 15), want);
}

class ScrAutoGui : public ScrGui {
protected:
    std::vector<std::string> host_args() override { return {"delay=1000"}; }
};

TEST_F(ScrAutoGui, AnEditIsSentOnceAfterTheIdleDelayAndEveryPressRestartsIt)
{
    // "Manual" becomes "Auto".
    Window toggle = at(at(main_, 1, 526, -1, -1), 0, 0, -1, -1);
    ASSERT_NE(toggle, 0u);
    auto tg = c_.geometry(toggle);
    const auto manual = c_.cells(toggle, 0, 0, tg.width, tg.height);
    ASSERT_TRUE(kivtest::click_until(c_, tg.x + 5, tg.y + 5,
                                     [&] { return c_.cells(toggle, 0, 0, tg.width, tg.height) != manual; }, probe()));
    // The "CELL" title of the settings column takes presses and does nothing with them.
    Window cell_group = at(at(main_, 1, 1, -1, -1), 0, 15 * L + 16, -1, -1);
    ASSERT_NE(cell_group, 0u);
    Window title = at(cell_group, 0, 0, -1, -1);
    ASSERT_NE(title, 0u);

    const size_t before = sends().size();
    ASSERT_TRUE(pick(2, 1));
    const std::vector<uint8_t> want = put_cells();
    ASSERT_TRUE(kivtest::click_until(c_, c_.geometry(edit_).x + 20 * 32 + 10, c_.geometry(edit_).y + 2 * 32 + 10,
                                     [&] { return c_.cells(edit_, 640, 64, 31, 31) == want; }, probe()));
    long last = 0;
    for (int i = 0; i < 4; ++i) {
        last = now_ms();
        click_in(title, 10, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    EXPECT_EQ(sends().size(), before) << "sent while presses kept coming";
    ASSERT_TRUE(kivtest::eventually([&] { return sends().size() == before + 1; }, std::chrono::seconds(10)));
    EXPECT_GT(sends().back() - last, 1000);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(sends().size(), before + 1) << "the edit was sent more than once";
}

}  // namespace
