// The solid fill, the spray, the bit-big editor with its tool, the dot-mask editor and the Sub
// CG window in a running editor on a private 8-bit Xvfb: what they draw on the canvas and in
// the Sub CG view, and what reaches the character pool when the mode is left.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "editor/cge/bank_image.hpp"
#include "editor/cge/cge_state.hpp"
#include "editor/cge/dot_zoom.hpp"
#include "editor/cge/sub_cg.hpp"
#include "editor/cge/tests/cge_session.hpp"
#include "editor/cge/tests/host_pattern.hpp"

namespace {

using namespace std::chrono_literals;

constexpr int kSeed = 3;
constexpr int W = 12, H = 24;  // font0

struct Place {
    int x, y, w, h, border;
};

using Image = std::vector<uint8_t>;

class BitBigGui : public ::testing::Test {
protected:
    void start(std::vector<std::string> args)
    {
        host_ = cgetest::start_host(home_, x_.display_name(), args);
        auto w = c_.wait_window(cgetest::kTitle);
        ASSERT_TRUE(w) << host_->err();
        main_ = *w;
        ASSERT_TRUE(c_.wait_viewable(main_));
        ASSERT_TRUE(kivtest::eventually([&] { return canvas() != 0; }));
        ASSERT_TRUE(c_.wait_viewable(canvas()));
        ASSERT_TRUE(cgetest::wait_entry_done(c_, main_));
        expect_canvas(original_, "entry");
    }
    void SetUp() override { original_ = bank_image(0); }

    static Image bank_image(int bank)
    {
        Image img(kBankImageBytes, 0);
        for (int n = 0; n < 1024; ++n) {
            int x0, y0;
            char_origin(n, &x0, &y0);
            for (int i = 0; i < 64; ++i)
                img[256 * (y0 + i / 8) + x0 + i % 8] = host_pattern(kSeed, bank, n, i);
        }
        return img;
    }

    Window find(Window parent, Place p) { return cgetest::child_at(c_, parent, p.x, p.y, p.w, p.h, p.border); }
    // A viewable window of that size and border anywhere below `parent`.
    Window find_deep(Window parent, int width, int height, int border)
    {
        for (Window w : c_.children(parent)) {
            auto g = c_.geometry(w);
            XWindowAttributes a;
            XGetWindowAttributes(c_.dpy(), w, &a);
            if (a.map_state != IsViewable) continue;
            if (int(g.width) == width && int(g.height) == height && int(g.border) == border)
                return w;
            if (Window k = find_deep(w, width, height, border)) return k;
        }
        return 0;
    }
    Window canvas() { return find(main_, {34, 173, 1023, 767, 2}); }
    Window tools() { return find(main_, {1139, 300, 86, 506, 0}); }

    // What the editor's handling of a press is awaited on before the press is made again.
    kivtest::Probe probe() { return kivtest::editor_probe(c_, main_); }
    // Makes `act` until `done` holds; again only while its effect is demonstrably missing.
    bool press_until(const std::function<void()>& act, const std::function<bool()>& done)
    {
        return kivtest::press_until(c_, act, done, probe());
    }
    // Clicks a window (at its middle unless given) until `done` holds.
    bool click_until(Window w, const std::function<bool()>& done, int x = -1, int y = -1)
    {
        auto g = c_.geometry(w);
        return kivtest::click_until(c_, g.x + (x < 0 ? int(g.width) / 2 : x),
                                    g.y + (y < 0 ? int(g.height) / 2 : y), done, probe());
    }
    Image face(Window w) { return c_.cells(w, 0, 0, c_.geometry(w).width, c_.geometry(w).height); }
    bool changes(Window w, int x = -1, int y = -1)
    {
        const Image before = face(w);
        return click_until(w, [&] { return face(w) != before; }, x, y);
    }

    // Press, a pause past the chord wait, moves through canvas positions, release.
    void drag(const std::vector<std::pair<int, int>>& points,
              std::chrono::milliseconds hold = 200ms)
    {
        auto g = c_.geometry(canvas());
        c_.move(g.x + points[0].first, g.y + points[0].second);
        c_.sync();
        // The editor drops a press queued behind another event: the press comes once the editor
        // has handled the move.
        c_.settle(probe().window, probe().x, probe().y);
        c_.press(1);
        c_.sync();
        std::this_thread::sleep_for(hold);
        for (size_t i = 1; i < points.size(); ++i) {
            c_.move(g.x + points[i].first, g.y + points[i].second);
            c_.sync();
            std::this_thread::sleep_for(30ms);
        }
        c_.release(1);
        c_.sync();
    }

    // The canvas of a 2-bit bank image at zoom 0, origin 0, with the lines through its middle,
    // in the columns left of any window standing over the canvas.
    Image canvas_of(const Image& img) const
    {
        Image out(kCanvasBytes), want;
        dot_zoom_view_painters(img.data(), out.data(), 0, 0, 0, 0);
        want.reserve(size_t(columns_) * 767);
        for (int y = 0; y < 767; ++y)
            for (int x = 0; x < columns_; ++x)
                want.push_back(x == 511 || y == 511 ? 255 : out[y * kCanvasWidth + x]);
        return want;
    }
    Image canvas_now() { return c_.cells(canvas(), 0, 0, unsigned(columns_), 767); }
    bool canvas_shows(const Image& img, std::chrono::milliseconds t = 5s)
    {
        const Image want = canvas_of(img);
        return kivtest::eventually([&] { return canvas_now() == want; }, t);
    }
    void expect_canvas(const Image& img, const char* what)
    {
        if (canvas_shows(img)) return;
        const Image want = canvas_of(img), got = canvas_now();
        ASSERT_EQ(got.size(), want.size()) << what;
        for (size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(int(got[i]), int(want[i]))
                << what << ": first difference at (" << i % columns_ << ", " << i / columns_
                << ")";
    }
    Window undo_button() { return find(tools(), {0, 462, 40, 40, 2}); }
    void undo_until(const Image& img)
    {
        const Image want = canvas_of(img);
        EXPECT_TRUE(click_until(undo_button(), [&] { return canvas_now() == want; }));
    }

    // Leaves the mode for the screen editor and reads bank 0 of the committed pool.
    Image pool_bank0_after_leaving()
    {
        Window menu = 0;
        for (Window w : c_.children(main_)) {
            auto g = c_.geometry(w);
            XWindowAttributes a;
            XGetWindowAttributes(c_.dpy(), w, &a);
            if (g.width == 86 && g.height == 130 && a.y == 1) menu = w;
        }
        EXPECT_NE(menu, 0u);
        auto scr = c_.geometry(find(menu, {42, 0, 40, 30, 2}));
        EXPECT_TRUE(kivtest::click_until(c_, scr.x + 20, scr.y + 15, [&] {
            return kivtest::file_exists(home_.file("pool.bin"));
        }, probe())) << host_->out();
        std::string pool = kivtest::read_file(home_.file("pool.bin"));
        Image img(kBankImageBytes, 0);
        if (pool.size() != 4u * 1024 * 64) return img;
        for (int n = 0; n < 1024; ++n) {
            int x0, y0;
            char_origin(n, &x0, &y0);
            for (int i = 0; i < 64; ++i)
                img[256 * (y0 + i / 8) + x0 + i % 8] = uint8_t(pool[n * 64 + i]);
        }
        return img;
    }
    void expect_pool(const Image& want)
    {
        const Image pool = pool_bank0_after_leaving();
        for (int i = 0; i < kBankImageBytes; ++i)
            ASSERT_EQ(int(pool[i]), int(want[i]))
                << "pool dot (" << i % 256 << ", " << i / 256 << ")";
    }

    kivtest::Xvfb x_;
    kivtest::XClient c_{x_.display_name()};
    kivtest::TempDir home_;
    std::unique_ptr<kivtest::Process> host_;
    Window main_ = 0;
    Image original_;
    int columns_ = 1023;
};

TEST_F(BitBigGui, SolidFillFillsTheCharacterUnderThePressThroughTheUndo)
{
    start({"tool=16"});
    // Dot (10, 10) lies in the character of dots 8-15; the button-1 pen of the start-up table
    // is 0, so the whole character becomes 0.
    Image want = original_;
    for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 16; ++x) want[256 * y + x] = 0;
    ASSERT_NE(want, original_);
    EXPECT_TRUE(click_until(canvas(), [&] { return canvas_now() == canvas_of(want); }, 41, 41));
    undo_until(original_);
    undo_until(want);
    expect_pool(want);
}

TEST_F(BitBigGui, SprayStaysInReachAndTheCanvasShowsWhatReachesThePool)
{
    start({"tool=14"});
    const Image untouched = canvas_of(original_);
    ASSERT_TRUE(press_until([&] { drag({{401, 401}}, 500ms); },  // dot (100, 100), about ten rounds
                            [&] { return canvas_now() != untouched; }))
        << "the spray never drew";
    // Taken once the editor has painted all of it.
    ASSERT_TRUE(c_.settle(probe().window, probe().x, probe().y));
    const Image sprayed = canvas_now();
    const Image pool = pool_bank0_after_leaving();
    EXPECT_TRUE(canvas_of(pool) == sprayed);
    // The large spray reaches 12 dots; with the attribute switch on the touched characters
    // take the pen's palette too, so changes stay inside the characters within reach.
    int changed = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            if (pool[256 * y + x] == original_[256 * y + x]) continue;
            ++changed;
            ASSERT_TRUE(x >= (88 & ~7) && x <= (112 | 7) && y >= (88 & ~7) && y <= (112 | 7))
                << x << "," << y;
            if ((pool[256 * y + x] & 3) != (original_[256 * y + x] & 3)) {
                EXPECT_EQ(pool[256 * y + x] & 3, 0) << x << "," << y;
                EXPECT_LE(std::abs(x - 100), 12);
                EXPECT_LE(std::abs(y - 100), 12);
            }
        }
    EXPECT_GT(changed, 0);
}

TEST_F(BitBigGui, ARowSwitchedOnRecoloursTheDraggedRectangle)
{
    columns_ = 800;  // the bit-big window stands over the canvas's right part
    start({"tool=15"});
    // 2-bit banks: four rows; row 1 is {1, 14, OFF}: switched on it turns colour 1 into 2.
    Window frame = 0;
    ASSERT_TRUE(kivtest::eventually([&] {
        return (frame = find(main_, {913, 137, 6 * W + 52 + 8, 4 * H + 16 + 40, 2})) != 0;
    }));
    ASSERT_TRUE(c_.wait_viewable(frame));
    Window client = find(frame, {0, 32, 6 * W + 52, 4 * H + 16, 4});
    ASSERT_NE(client, 0u);
    Window row1 = find(client, {0, H + 4, 6 * W + 24, H, 2});
    ASSERT_NE(row1, 0u);
    Window direction = find(row1, {3 * W, 0, 24, H, 0});
    ASSERT_NE(direction, 0u);
    ASSERT_TRUE(changes(direction));
    // The start-up selects whole characters: dots 10-20 widen to the characters of 8-23.
    Image want = original_;
    for (int y = 8; y <= 23; ++y)
        for (int x = 8; x <= 23; ++x) {
            uint8_t& b = want[256 * y + x];
            const uint8_t t = original_[256 * (y & ~7) + (x & ~7)];
            if ((b & 3) == 1) b = static_cast<uint8_t>((t & 0x1c) | 2);
        }
    ASSERT_NE(want, original_);
    const Image shown = canvas_of(want);
    EXPECT_TRUE(press_until([&] { drag({{41, 41}, {61, 61}, {81, 81}}); },
                            [&] { return canvas_now() == shown; }));
    expect_canvas(want, "after the drag");
    expect_pool(want);
}

TEST_F(BitBigGui, APickedMaskLimitsThePixelTool)
{
    start({});  // the pixel tool
    Window button = find(main_, {1070, 77, 52, 42, 2});
    ASSERT_NE(button, 0u);
    Window editor = find(main_, {267, 336, 716, 302, 5});
    ASSERT_NE(editor, 0u);
    ASSERT_TRUE(click_until(button, [&] {
        XWindowAttributes a;
        XGetWindowAttributes(c_.dpy(), editor, &a);
        return a.map_state == IsViewable;
    }));
    // Mask 10 (rows FF 00 FF 00 ...) from its picker; the pick closes the editor and the
    // button shows the new mask.
    const Image face = c_.cells(button, 0, 0, 52, 42);
    Window picker = find(editor, {440, 40, 34, 34, 1});
    ASSERT_NE(picker, 0u);
    EXPECT_TRUE(click_until(picker, [&] { return c_.cells(button, 0, 0, 52, 42) != face; }));
    EXPECT_TRUE(c_.wait_viewable(editor, false));
    // A rectangle over dots 10-20 writes only the even rows; the attribute switch still gives
    // every touched character palette 0.
    Image want = original_;
    std::set<std::pair<int, int>> cells;
    for (int y = 10; y <= 20; ++y)
        for (int x = 10; x <= 20; ++x) {
            if (y % 2 == 0) want[256 * y + x] &= 0x1c;
            cells.insert({x & ~7, y & ~7});
        }
    for (auto [cx, cy] : cells)
        for (int y = cy; y < cy + 8; ++y)
            for (int x = cx; x < cx + 8; ++x) want[256 * y + x] &= 3;
    const Image shown = canvas_of(want);
    EXPECT_TRUE(press_until([&] { drag({{41, 41}, {61, 61}, {81, 81}}); },
                            [&] { return canvas_now() == shown; }));
    expect_canvas(want, "after the masked rectangle");
}

TEST_F(BitBigGui, SubCGWindowShowsTheBankZoomedAndStepsBankAndZoom)
{
    start({});
    Window show = find(main_, {866, 2, 52, 40, 2});
    ASSERT_NE(show, 0u);
    Window view = 0;
    ASSERT_TRUE(click_until(show, [&] { return (view = find_deep(main_, 512, 512, 2)) != 0; }));
    auto expected = [](const Image& img, int zoom) {
        WorkSubCG = {0, zoom, 0, 0};
        Image out(kSubCGSide * kSubCGSide);
        subcg_render(img.data(), out.data(), 0);
        // The lines through the middle of the bank image.
        const int mid = subcgonechrw[zoom] * 16 - 1;
        for (int i = 0; i < kSubCGSide; ++i) {
            if (mid < kSubCGSide) out[i * kSubCGSide + mid] = 255;
            if (mid < kSubCGSide) out[mid * kSubCGSide + i] = 255;
        }
        return out;
    };
    auto shows = [&](const Image& want) {
        return kivtest::eventually([&] { return c_.cells(view, 0, 0, 512, 512) == want; }, 3s);
    };
    EXPECT_TRUE(shows(expected(original_, 0))) << "bank 0 at 2 pixels a dot";
    // The view's parent holds the bank and zoom buttons.
    Window root, client = 0, *kids = nullptr;
    unsigned n = 0;
    XQueryTree(c_.dpy(), view, &root, &client, &kids, &n);
    if (kids) XFree(kids);
    Window bank = find(client, {42, 2, 60, 20, 2});
    Window zoom = find(client, {108, 2, 60, 20, 2});
    ASSERT_NE(bank, 0u);
    ASSERT_NE(zoom, 0u);
    const Image bank1 = expected(bank_image(1), 0);
    EXPECT_TRUE(click_until(bank, [&] { return c_.cells(view, 0, 0, 512, 512) == bank1; }));
    const Image zoomed = expected(bank_image(1), 1);
    EXPECT_TRUE(click_until(zoom, [&] { return c_.cells(view, 0, 0, 512, 512) == zoomed; }))
        << "bank 1 at 4 pixels a dot";
}

}  // namespace

namespace {

TEST_F(BitBigGui, SearchListsEveryCopyOfATakenCharacterThenNothing)
{
    columns_ = 800;  // the search window stands over the canvas's right part
    start({"tool=17"});
    Window frame = 0;
    ASSERT_TRUE(kivtest::eventually(
        [&] { return (frame = find(main_, {913, 137, 102 + 8, 256 + 40, 2})) != 0; }));
    ASSERT_TRUE(c_.wait_viewable(frame));
    Window client = find(frame, {0, 32, 102, 256, 4});
    ASSERT_NE(client, 0u);
    Window search = find(client, {0, 130, 100, 30, 1});
    Window next = find(client, {0, 162, 100, 30, 1});
    Window number = find(client, {0, 194, 100, 60, 1});
    ASSERT_TRUE(search && next && number);
    auto field = [&] { return c_.cells(number, 0, 0, 100, 60); };
    const Image empty = field();
    // The pattern of the character at dots 8-15 (number 0x011); the host's pattern repeats it
    // as characters 0x10E, 0x173 and 0x2D5.
    auto g = c_.geometry(canvas());
    auto pick_and_search = [&] {
        c_.click(g.x + 41, g.y + 41, 1);
        c_.sync();
        // The search follows once the pick is handled, or the editor drops it behind the pick.
        c_.settle(probe().window, probe().x, probe().y);
        auto sg = c_.geometry(search);
        c_.click(sg.x + 50, sg.y + 15, 1);
        c_.sync();
    };
    ASSERT_TRUE(press_until(pick_and_search, [&] { return field() != empty; })) << "no hit shown";
    const Image first = field();
    std::vector<Image> hits{first};
    for (int k = 0; k < 4; ++k) {
        const Image before = field();
        // Each press moves one hit on.
        ASSERT_TRUE(click_until(next, [&] { return field() != before; }, 50, 15)) << "next " << k;
        hits.push_back(field());
    }
    EXPECT_EQ(hits.back(), empty) << "nothing after the fourth copy";
    for (size_t i = 0; i + 1 < hits.size(); ++i)
        for (size_t j = i + 1; j + 1 < hits.size(); ++j) EXPECT_NE(hits[i], hits[j]);
    // "Search" starts from the top again.
    EXPECT_TRUE(click_until(search, [&] { return field() == first; }));
}

TEST_F(BitBigGui, SubCGGetAndPutCopyACharacterThroughTheUndo)
{
    start({"tool=10"});  // the move tool
    Window show = find(main_, {866, 2, 52, 40, 2});
    Window view = 0;
    ASSERT_TRUE(click_until(show, [&] { return (view = find_deep(main_, 512, 512, 2)) != 0; }));
    auto expected = [](const Image& img) {
        WorkSubCG = {0, 0, 0, 0};
        Image out(kSubCGSide * kSubCGSide);
        subcg_render(img.data(), out.data(), 0);
        for (int i = 0; i < kSubCGSide; ++i)
            out[i * kSubCGSide + 255] = out[255 * kSubCGSide + i] = 255;
        return out;
    };
    auto shows = [&](const Image& img) {
        const Image want = expected(img);
        return kivtest::eventually([&] { return c_.cells(view, 0, 0, 512, 512) == want; }, 2s);
    };
    ASSERT_TRUE(shows(original_));
    // Character 0 taken with button 3 (a get in either sub-state), put with button 1 at the
    // third character of the row: the attribute switch is on, so its dots come whole.
    Image want = original_;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) want[256 * y + 16 + x] = original_[256 * y + x];
    ASSERT_NE(want, original_);
    auto vg = c_.geometry(view);
    auto get_and_put = [&] {
        c_.click(vg.x + 8, vg.y + 8, 3);
        c_.sync();
        // The put follows once the get is handled, or the editor drops it behind the get.
        c_.settle(probe().window, probe().x, probe().y);
        c_.click(vg.x + 40, vg.y + 8, 1);
        c_.sync();
    };
    const Image put = expected(want);
    ASSERT_TRUE(press_until(get_and_put, [&] { return c_.cells(view, 0, 0, 512, 512) == put; }))
        << "the put never showed";
    // The undo takes the put back in the view too.
    EXPECT_TRUE(click_until(undo_button(), [&] {
        return c_.cells(view, 0, 0, 512, 512) == expected(original_);
    }));
    expect_pool(original_);
}

}  // namespace

namespace {

TEST_F(BitBigGui, MaskEditorPaintsStoresAndPicksAUserMaskAndBrushesMoveTheirMark)
{
    start({});
    Window button = find(main_, {1070, 77, 52, 42, 2});
    Window editor = find(main_, {267, 336, 716, 302, 5});
    ASSERT_TRUE(button && editor);
    auto open = [&] {
        XWindowAttributes a;
        XGetWindowAttributes(c_.dpy(), editor, &a);
        return a.map_state == IsViewable;
    };
    ASSERT_TRUE(click_until(button, open));
    Window grid = find(editor, {150, 116, 144, 144, 1});
    ASSERT_NE(grid, 0u);
    // Cells (0, 0) and (7, 7) set with button 1, then stored as mask 13 with "I".
    for (int k : {0, 63}) {
        Window cell = find(grid, {18 * (k % 8), 18 * (k / 8), 16, 16, 1});
        ASSERT_NE(cell, 0u);
        ASSERT_TRUE(changes(cell)) << k;
    }
    Window picker13 = find(editor, {560, 40, 34, 34, 1});
    Window store13 = find(editor, {336, 116, 80, 30, 2});
    ASSERT_TRUE(picker13 && store13);
    const Image empty_picker = c_.cells(picker13, 0, 0, 34, 34);
    ASSERT_TRUE(
        click_until(store13, [&] { return c_.cells(picker13, 0, 0, 34, 34) != empty_picker; }));
    EXPECT_TRUE(open()) << "storing leaves the editor open";
    // Picking mask 13 closes the editor; the button shows two dots in the mask's corners.
    const Image face = c_.cells(button, 0, 0, 52, 42);
    ASSERT_TRUE(click_until(picker13, [&] { return !open(); }));
    EXPECT_TRUE(kivtest::eventually([&] { return c_.cells(button, 0, 0, 52, 42) != face; }));
    const Image shown = c_.cells(button, 0, 0, 52, 42);
    auto at = [&](int x, int y) { return int(shown[y * 52 + x]); };
    EXPECT_EQ(at(10, 5), 255);           // cell (0, 0)
    EXPECT_EQ(at(10 + 28, 5 + 28), 255); // cell (7, 7)
    EXPECT_EQ(at(14, 5), 254);           // cell (1, 0) is off
    // The fifth brush button (brush 1) takes the mark from the first.
    Window menu = find(main_, {510, 1, 245, 52, 1});
    ASSERT_NE(menu, 0u);
    Window first = find(menu, {0, 0, 33, 50, 1}), fifth = find(menu, {140, 0, 33, 50, 1});
    ASSERT_TRUE(first && fifth);
    auto mark = [&](Window w) { return int(c_.cells(w, 16, 45, 1, 1)[0]); };
    EXPECT_EQ(mark(first), 255);
    EXPECT_EQ(mark(fifth), 254);
    ASSERT_TRUE(click_until(fifth, [&] { return mark(fifth) == 255; }, 16, 42));
    EXPECT_TRUE(kivtest::eventually([&] { return mark(first) == 254; }));
}

}  // namespace
