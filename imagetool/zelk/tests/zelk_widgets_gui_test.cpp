// The toolkit's widgets on a private 8-bit server, driven through XTEST and read back: scroll
// arrows and thumbs, the pixmap view's maximise and resize limits, menus and pull-downs, the file
// selector and the text box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "testing/process.hpp"
#include "testing/xvfb.hpp"

namespace {

using namespace std::chrono_literals;

struct WidgetHost {
    kivtest::Xvfb x;
    kivtest::XClient c{x.display_name()};
    std::unique_ptr<kivtest::Process> p;
    explicit WidgetHost(const std::string& scene, std::map<std::string, std::string> env = {}) {
        kivtest::Process::Options o;
        o.env = std::move(env);
        o.env["DISPLAY"] = x.display_name();
        o.env["ZELK_SCENE"] = scene;
        o.env.emplace("LANG", "ja_JP.eucJP");
        p = std::make_unique<kivtest::Process>(std::vector<std::string>{kivtest::built_program("zelk_widget_host")}, o);
        EXPECT_TRUE(kivtest::eventually([&] { return has("ready\n"); }, 20s)) << p->err();
    }
    bool has(const std::string& s) { return p->out().find(s) != std::string::npos; }
    bool saw(const std::string& s, std::chrono::milliseconds t = 10s) {
        return kivtest::eventually([&] { return has(s); }, t);
    }
    int count(const std::string& s) {
        const std::string o = p->out();
        int n = 0;
        for (size_t at = o.find(s); at != std::string::npos; at = o.find(s, at + 1)) ++n;
        return n;
    }
    // The last line that starts with `prefix`, without it ("" when none).
    std::string last(const std::string& prefix) {
        const std::string o = std::string("\n").append(p->out());
        const size_t at = o.rfind("\n" + prefix);
        if (at == std::string::npos) return "";
        const size_t from = at + 1 + prefix.size();
        return o.substr(from, o.find('\n', from) - from);
    }
    Window win(const std::string& name) {
        auto w = c.wait_window(name);
        EXPECT_TRUE(w) << name;
        return w ? *w : 0;
    }
    kivtest::XClient::Geometry geo(const std::string& name) { return c.geometry(win(name)); }
    // The middle of a named window, on the root, once a press there reaches the program.
    std::pair<int, int> middle(const std::string& name) {
        const Window w = win(name);
        const auto g = c.geometry(w);
        const int mx = g.x + static_cast<int>(g.width) / 2, my = g.y + static_cast<int>(g.height) / 2;
        c.wait_clickable(w, mx, my);
        return {mx, my};
    }
    // The cells of the top-left width x height of the named window once its first drawing has
    // settled with more than `ink` of them in colour 1.
    void drawn(const std::string& name, int width, int height, long ink, std::vector<uint8_t>& cells) {
        const Window w = win(name);
        ASSERT_TRUE(c.wait_viewable(w));
        ASSERT_TRUE(kivtest::eventually([&] {
            cells = c.cells(w, 0, 0, width, height);
            std::this_thread::sleep_for(100ms);
            return cells == c.cells(w, 0, 0, width, height) && std::count(cells.begin(), cells.end(), 1) > ink;
        }));
    }
    // Outer position of a window in its parent's coordinates (as the program places it).
    std::pair<int, int> place(const std::string& child, const std::string& parent) {
        const auto a = geo(child), b = geo(parent);
        return {a.x - b.x - static_cast<int>(a.border), a.y - b.y - static_cast<int>(a.border)};
    }
};

// ---- scroll bars and pixmap views (pixel (x, y) of both pixmaps is cell 2 + (x + y) % 250)

std::pair<int, int> offsets(const std::string& text) {
    int x = -1, y = -1;
    std::sscanf(text.c_str(), "%d %d", &x, &y);
    return {x, y};
}

TEST(ZelkScrollBar, HeldArrowStepsUntilReleasedAndStopsAtTheEnd) {
    WidgetHost h("views");
    ASSERT_TRUE(h.saw("big 0 0\n"));
    const Window view = h.win("big-view");
    EXPECT_TRUE(kivtest::eventually([&] { return h.c.pixel(view, 0, 0) == 2; }));
    auto [rx, ry] = h.middle("big-right");
    h.c.move(rx, ry);
    h.c.press(1);
    // The view follows while the button is down: pixel (0, 0) moves on with the offset.
    EXPECT_TRUE(kivtest::eventually([&] { return h.c.pixel(view, 0, 0) != 2; }));
    std::this_thread::sleep_for(100ms);
    h.c.release(1);
    h.c.sync();
    ASSERT_TRUE(kivtest::eventually([&] { return offsets(h.last("big ")).first > 1; })) << h.p->out();
    const int x = offsets(h.last("big ")).first;
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(h.last("big "), std::to_string(x) + " 0") << "the steps stop with the release";
    EXPECT_EQ(h.c.pixel(view, 0, 0), static_cast<unsigned long>(2 + x % 250));
    const int trough = static_cast<int>(h.geo("big-htrough").width);
    EXPECT_EQ(h.place("big-hthumb", "big-htrough").first, static_cast<int>(std::rint(trough * x / 3000.0)) - 1);

    // The small view's pixmap is 160 rows taller than its view: a long hold ends there, the
    // thumb at the end of its trough.
    const Window small = h.win("small-view");
    auto [dx, dy] = h.middle("small-down");
    h.c.move(dx, dy);
    h.c.press(1);
    EXPECT_TRUE(kivtest::eventually([&] { return h.c.pixel(small, 0, 0) == 2 + 160; }));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(h.c.pixel(small, 0, 0), 2u + 160u);
    h.c.release(1);
    h.c.sync();
    ASSERT_TRUE(h.saw("small 0 160\n")) << h.p->out();
    const int th = static_cast<int>(h.geo("small-vtrough").height);
    EXPECT_EQ(h.place("small-vthumb", "small-vtrough").second, static_cast<int>(std::rint(th * 160 / 260.0)) - 1);
    EXPECT_EQ(h.count("small "), 2) << h.p->out();
}

TEST(ZelkScrollBar, ThumbDragSetsTheOffset) {
    WidgetHost h("views");
    ASSERT_TRUE(h.saw("big 0 0\n"));
    const int th = static_cast<int>(h.geo("big-vtrough").height);
    auto [tx, ty] = h.middle("big-vthumb");
    h.c.move(tx, ty);
    h.c.press(1);
    // In steps, as a hand moves: the drag measures from where the pointer is when it starts.
    for (int d = 3; d <= 90; d += 3) {
        h.c.move(tx, ty + d);
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(kivtest::eventually([&] { return h.place("big-vthumb", "big-vtrough").second > 10; }));
    h.c.release(1);
    h.c.sync();
    const int pos = h.place("big-vthumb", "big-vtrough").second;
    const int want = static_cast<int>(std::rint(1500.0 * (pos + 1) / th));
    EXPECT_TRUE(h.saw("big 0 " + std::to_string(want) + "\n")) << h.p->out() << " thumb at " << pos;
    EXPECT_EQ(h.c.pixel(h.win("big-view"), 0, 0), static_cast<unsigned long>(2 + want % 250));

    // Past the top of the trough: the thumb stops at -1 and the offset is 0.
    std::tie(tx, ty) = h.middle("big-vthumb");
    h.c.move(tx, ty);
    h.c.press(1);
    for (int d = 10; d <= 300; d += 10) {
        h.c.move(tx, ty - d);
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(kivtest::eventually([&] { return h.place("big-vthumb", "big-vtrough").second == -1; }));
    h.c.release(1);
    h.c.sync();
    EXPECT_TRUE(kivtest::eventually([&] { return h.last("big ") == "0 0"; })) << h.p->out();
}

TEST(ZelkPixmapView, MaximiseRestoresAndHandlesKeepTheLimits) {
    WidgetHost h("views");
    ASSERT_TRUE(h.saw("big 0 0\n"));
    const auto main = h.c.geometry(h.c.window_at(h.geo("big-frame").x - 5, h.geo("big-frame").y - 5));
    const auto before = h.geo("big-frame");
    EXPECT_EQ(before.width, 334u);
    EXPECT_EQ(before.height, 251u);
    // The pixmap is larger than the main window: maximised, the frame is the main window's size at (0, 0).
    auto [mx, my] = h.middle("big-max");
    h.c.click(mx, my);
    EXPECT_TRUE(kivtest::eventually([&] { return h.geo("big-frame").width == main.width; }));
    auto g = h.geo("big-frame");
    EXPECT_EQ(g.width, main.width);
    EXPECT_EQ(g.height, main.height);
    EXPECT_EQ(g.x - main.x, 1) << "at (0, 0) inside the main window, inside the frame's border";
    EXPECT_EQ(g.y - main.y, 1);
    std::tie(mx, my) = h.middle("big-max");
    h.c.click(mx, my);
    EXPECT_TRUE(kivtest::eventually([&] { return h.geo("big-frame").width == before.width; }));
    g = h.geo("big-frame");
    EXPECT_EQ(std::tuple(g.x, g.y, g.height), std::tuple(before.x, before.y, before.height));

    // The corner handle: never below 199 x 199, never past the pixmap with its decorations.
    const auto s = h.geo("small-frame");
    auto drag_corner_to = [&](int x, int y) {
        auto [cx, cy] = h.middle("small-corner");
        h.c.move(cx, cy);
        h.c.press(1);
        h.c.move(x, y);
        std::this_thread::sleep_for(200ms);
        h.c.release(1);
        h.c.sync();
    };
    drag_corner_to(s.x + 20, s.y + 20);
    EXPECT_TRUE(kivtest::eventually([&] { return h.geo("small-frame").width == 199; }));
    EXPECT_EQ(h.geo("small-frame").height, 199u);
    drag_corner_to(s.x + 600, s.y + 600);
    EXPECT_TRUE(kivtest::eventually([&] { return h.geo("small-frame").width == 300 + 34; }));
    EXPECT_EQ(h.geo("small-frame").height, 260u + 51u);
    // The view inside is sized after its frame.
    EXPECT_TRUE(kivtest::eventually([&] { return h.geo("small-view").width == 300; }))
        << h.geo("small-view").width;
}

// ---- menus

TEST(ZelkMenu, PullDownItemRunsOnceOnReleaseOverIt) {
    WidgetHost h("menus");
    auto [fx, fy] = h.middle("bar-FILE");
    const Window pull = *h.c.wait_window("pull");
    for (const char* where : {"item", "elsewhere", "bar"}) {
        SCOPED_TRACE(where);
        h.c.move(fx, fy);
        h.c.press(1);
        ASSERT_TRUE(h.c.wait_viewable(pull));
        auto [ix, iy] = h.middle("pull-TWO");
        if (std::string(where) == "item") h.c.move(ix, iy);
        if (std::string(where) == "elsewhere") h.c.move(ix + 300, iy + 200);
        std::this_thread::sleep_for(100ms);
        h.c.release(1);
        h.c.sync();
        EXPECT_TRUE(h.c.wait_viewable(pull, false));
        std::this_thread::sleep_for(600ms);  // the 400 ms click window of the press has passed
        EXPECT_EQ(h.count("item "), 1) << h.p->out();
    }
    EXPECT_EQ(h.count("item TWO\n"), 1);
}

TEST(ZelkMenu, Sizes) {
    WidgetHost h("menus");
    const auto empty = h.geo("empty-menu");
    EXPECT_EQ(std::pair(empty.width, empty.height), std::pair(3u, 5u));
    // Portrait items all take the widest label's width; landscape items their own.
    const auto one = h.geo("pull-ONE"), three = h.geo("pull-THREE"), pull = h.geo("pull");
    EXPECT_EQ(one.width, three.width);
    EXPECT_EQ(pull.width, three.width + 1 + 5);
    const auto file = h.geo("bar-FILE");
    EXPECT_EQ(file.x - h.geo("bar-QUIT").x, -static_cast<int>(file.width) - 3);
    // A menu takes at most 64 items; the rest are left out with a message.
    EXPECT_EQ(h.c.children(h.win("many")).size(), 64u);
    EXPECT_NE(h.p->err().find("at most 64 items"), std::string::npos) << h.p->err();
}

// ---- file selector and text box


TEST(ZelkFileSelector, ListsEntersGoesBackAndChoosesByDoubleClick) {
    kivtest::TempDir dir;
    for (const char* f : {"b.txt", "a.txt", ".hidden", "adir/inner"}) {
        if (std::string(f) == "adir/inner") std::filesystem::create_directory(dir.file("adir"));
        kivtest::write_file(dir.file(f), "x");
    }
    std::filesystem::create_directory(dir.file("zdir"));
    std::filesystem::create_directory_symlink("adir", dir.file("link"));
    const std::string here = std::filesystem::path(dir.path()).filename();
    WidgetHost h("files", {{"ZELK_DIR", dir.path()}});
    ASSERT_TRUE(h.saw("list " + here + ": a.txt b.txt link +adir +zdir\n")) << h.p->out();
    const auto col = h.geo("sel-files");
    auto row = [&](int r) { return std::pair(col.x + 40, col.y + 18 * r + 9); };
    h.c.wait_clickable(h.win("sel-files"), row(0).first, row(0).second);
    h.c.click(row(3).first, row(3).second);
    ASSERT_TRUE(h.saw("list adir: inner\n")) << h.p->out();

    // The path column: row 0 is "/", row n the n-th component; the fixture's own row leads back.
    int depth = 0;
    for (char ch : dir.path()) depth += ch == '/';
    const auto paths = h.geo("sel-paths");
    h.c.click(paths.x + 40, paths.y + 18 * depth + 9);
    EXPECT_TRUE(kivtest::eventually([&] { return h.last("list ") == here + ": a.txt b.txt link +adir +zdir"; }))
        << h.p->out();

    // A double click on a file: the first press chooses it (the host then hides the selector).
    std::this_thread::sleep_for(500ms);
    const auto [fx, fy] = row(1);
    h.c.click(fx, fy, 1, 30ms);
    h.c.click(fx, fy, 1, 30ms);
    ASSERT_TRUE(h.saw("chosen " + dir.path() + "/b.txt\n")) << h.p->out();
    EXPECT_TRUE(h.c.wait_viewable(h.win("sel-frame"), false));
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(h.count("chosen "), 1) << h.p->out();
}

// A directory whose name is too long to show whole is entered all the same, with the toolkit's
// notice in the user's character set, and a file chosen inside it opens by its whole path.
TEST(ZelkFileSelector, ADirectoryWithANameTooLongToShowIsEnteredWhole) {
    kivtest::TempDir dir;
    const std::string long_name(70, 'd');
    std::filesystem::create_directory(dir.file("adir"));
    std::filesystem::create_directory(dir.file(long_name));
    kivtest::write_file(dir.file(long_name + "/inner"), "x");
    const std::string here = std::filesystem::path(dir.path()).filename();
    WidgetHost h("files", {{"ZELK_DIR", dir.path()}, {"LC_ALL", "C.UTF-8"}});
    ASSERT_TRUE(h.saw("list " + here + ":")) << h.p->out();
    const std::string listing = h.last("list ");
    const int long_row = listing.find(" +adir") < listing.find(" +d") ? 1 : 0;
    const auto col = h.geo("sel-files");
    auto row = [&](int r) { return std::pair(col.x + 40, col.y + 18 * r + 9); };
    h.c.wait_clickable(h.win("sel-files"), row(0).first, row(0).second);
    h.c.click(row(long_row).first, row(long_row).second);
    ASSERT_TRUE(h.saw("list " + long_name.substr(0, 63) + ": inner\n")) << h.p->out();
    EXPECT_TRUE(h.saw("ディレクトリ ネーム が 長すぎます\n")) << h.p->out();
    h.c.click(row(0).first, row(0).second);
    EXPECT_TRUE(h.saw("chosen " + dir.path() + "/" + long_name + "/inner\n")) << h.p->out();
}

TEST(ZelkFileSelector, JapaneseLabelsDrawTheSameInAUtf8Locale) {
    kivtest::TempDir dir;
    std::vector<uint8_t> seen[2];
    int i = 0;
    for (const char* lang : {"ja_JP.eucJP", "C.UTF-8"}) {
        WidgetHost h("files", {{"ZELK_DIR", dir.path()}, {"LANG", lang}});
        // The label is drawn on its first Expose: read it once that has settled.
        ASSERT_NO_FATAL_FAILURE(h.drawn("sel-dirlabel", 100, 16, 20, seen[i++]));
    }
    EXPECT_EQ(seen[0], seen[1]) << "the EUC-JP label is drawn as EUC-JP under a UTF-8 locale too";
}

// A file name in the user's own encoding draws the same under a UTF-8 locale as under EUC-JP,
// and a chosen one is opened by its real name.
TEST(ZelkFileSelector, FileNamesDrawInTheUsersEncoding) {
    std::vector<uint8_t> seen[2];
    int i = 0;
    for (auto [lang, name] : {std::pair{"ja_JP.eucJP", "\xbc\xcc\xbf\xbf.tif"}, {"C.UTF-8", "写真.tif"}}) {
        kivtest::TempDir dir;
        kivtest::write_file(dir.file(name), "x");
        WidgetHost h("files", {{"ZELK_DIR", dir.path()}, {"LANG", lang}});
        ASSERT_NO_FATAL_FAILURE(h.drawn("sel-files", 240, 18, 40, seen[i++]));
        if (std::string(lang) != "C.UTF-8") continue;
        const Window files = h.win("sel-files");
        const auto g = h.c.geometry(files);
        h.c.wait_clickable(files, g.x + 40, g.y + 9);
        h.c.click(g.x + 40, g.y + 9);
        EXPECT_TRUE(h.saw("chosen " + dir.path() + "/" + name + "\n")) << h.p->out();
    }
    EXPECT_EQ(seen[0], seen[1]) << "the UTF-8 name is drawn as the EUC-JP one";
}

TEST(ZelkTextBox, KeepsAtMost255BytesAndHandsTheTextOver) {
    WidgetHost h("text");
    auto [tx, ty] = h.middle("txt-frame");
    h.c.move(tx, ty + 20);
    h.c.sync();
    h.c.key("x");
    h.c.key("BackSpace");
    h.c.key("BackSpace");  // on an empty text: nothing
    for (int i = 0; i < 260; ++i) h.c.key(i % 2 ? "a" : "7");
    h.c.key("Return");
    std::string want;
    for (int i = 0; i < 255; ++i) want += i % 2 ? 'a' : '7';
    ASSERT_TRUE(h.saw("text 255 " + want + "\n", 30s)) << h.p->out();
    EXPECT_TRUE(h.c.wait_viewable(h.win("txt-frame"), false));
}

}  // namespace
