// img_kiv started by the editor's IMAGE1 on the editor's 8-bit display (given by option, not by
// DISPLAY): a bank of known colours read in the tool, made grey through its processing menu and
// written back as characters and colours comes back into the editor's bank after EXIT, read
// back from its state backup.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "editor/files/state_backup.hpp"
#include "editor/shell/shell_state.hpp"
#include "img_kiv_screen.hpp"
#include "testing/kiv_session.hpp"
#include "testing/process.hpp"
#include "testing/xvfb.hpp"

namespace {

using namespace std::chrono_literals;
using kivtest::XClient;

const char kEditorTitle[] = "KIV-TOOL Ver 1.50 95/02/17 : 11:25:21";
constexpr int kMenuX = 1250 - 9 * 12;

// Bank 0's colour i in the editor: red, green, blue of 5 bits, none of them grey but colour 0.
ColorEntry known_colour(int i) {
    const uint8_t r = static_cast<uint8_t>(i % 32), g = static_cast<uint8_t>((i * 7) % 32),
                  b = static_cast<uint8_t>((i / 2) % 32);
    return {r, g, b, 0, static_cast<uint16_t>(r | g << 5 | b << 10)};
}
int known_dot(int k, int j) { return (3 * k + j) % 64; }

// With no window manager the screen shows everything through the one installed colormap.
bool shows_colours_of(XClient& c, Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(c.dpy(), w, &a)) return false;
    int n = 0;
    Colormap* maps = XListInstalledColormaps(c.dpy(), DefaultRootWindow(c.dpy()), &n);
    const bool shown = n > 0 && maps[0] == a.colormap;
    if (maps) XFree(maps);
    return shown;
}

TEST(ImgKivFromTheEditor, AGreyFilterComesBackIntoTheEditorsBank) {
    kivtest::TempDir home;
    setenv("HOME", home.path().c_str(), 1);
    ASSERT_EQ(alloc_pools(), 0);
    default_mode_state();
    default_settings();
    cgbank[0].bitmode = 2;
    cgbank[0].colbank = 0;
    cgbank[0].half = 0;
    for (int k = 0; k < kCharsPerBank; ++k)
        for (int j = 0; j < 64; ++j) chars[k]->dot[j] = static_cast<uint8_t>(known_dot(k, j));
    for (int i = 0; i < 256; ++i) color_data[0].colours[i] = known_colour(i);
    ASSERT_EQ(file_bkrs(1), 0);

    kivtest::Xvfb x;
    XClient c(x.display_name());
    // The editor is sent to its display by option; DISPLAY names none: the tool must come up
    // on the editor's display all the same.
    kivtest::Process::Options o = kivtest::editor_options(home, ":97");
    o.env["KIV_IMG_TABLET"] = home.file("no-tablet");
    const std::string bin = kivtest::built_program("img_kiv");
    o.env["PATH"] = bin.substr(0, bin.rfind('/')) + ":" + std::getenv("PATH");
    kivtest::Process kiv({kivtest::built_program("kiv"), "-display", x.display_name()}, o);
    auto w = c.wait_window(kEditorTitle);
    ASSERT_TRUE(w) << kiv.err();
    const Window editor = *w;
    ASSERT_TRUE(kivtest::dialog_at(c, editor, kMenuX, 1, 8, 20s)) << kiv.err();

    // IMAGE1 (the main menu's sixth button): the tool comes up, the editor's window goes.
    imgtest::ImgKivScreen tool(c);
    ASSERT_TRUE(kivtest::click_until(c, kMenuX + 42 + 22, 1 + 2 * 32 + 17, [&] { return tool.attach(1s); },
                                     kivtest::editor_probe(c, editor)))
        << kiv.err();
    EXPECT_TRUE(c.wait_viewable(editor, false));
    EXPECT_TRUE(kivtest::eventually([&] { return shows_colours_of(c, tool.main); }));

    // KIV > BANK 0: character 1's first dot is colour 3.
    ASSERT_TRUE(tool.choose(1, 0, 4));
    const ColorEntry c3 = known_colour(3);
    const XClient::Rgb want3{static_cast<uint8_t>(8 * c3.red), static_cast<uint8_t>(8 * c3.green),
                             static_cast<uint8_t>(8 * c3.blue)};
    ASSERT_TRUE(kivtest::eventually([&] {
        return tool.c.colour_of(tool.main, tool.at(imgtest::places::kImageX + 2 * 8 + 1, imgtest::places::kImageY)) ==
               want3;
    }));
    // 処理 > 白黒階調化Ｃ, then CHAR > BG BANK 0 and COLOR > BG BANK 0.
    ASSERT_TRUE(tool.choose(4, 39, 41));
    ASSERT_TRUE(kivtest::eventually([&] {
        const XClient::Rgb g = tool.cell(17);
        return g.r == g.g && g.g == g.b && g.r != 0;
    }));
    const std::string col = home.file(".KIV_QEV/KIV-0.COL");
    const std::string before = kivtest::read_file(col);
    ASSERT_TRUE(tool.choose(2, 0, 8));
    ASSERT_TRUE(tool.choose(3, 0, 8));
    ASSERT_TRUE(kivtest::eventually([&] { return kivtest::read_file(col) != before; }));
    tool.press_exit();
    ASSERT_TRUE(c.wait_viewable(editor, true, 20s)) << kiv.err();
    EXPECT_TRUE(kivtest::eventually([&] { return shows_colours_of(c, editor); }));

    // END with saving; the banks as the editor keeps them.
    c.click(1250 - 9 * 12 + 42 + 22, 142 + 64 + 17);
    ASSERT_TRUE(kivtest::confirm_end(c, editor)) << kiv.err();
    auto status = kiv.wait(20s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0) << kiv.err();
    for (int i = 0; i < 256; ++i) color_data[0].colours[i] = ColorEntry{};
    ASSERT_EQ(file_bkrs(0), 0);
    EXPECT_EQ(cgbank[0].bitmode, 2);
    EXPECT_EQ(cgbank[0].colbank, 0);
    for (int k = 0; k < kCharsPerBank; k += 5)
        for (int j = 0; j < 64; j += 3) {
            const ColorEntry was = known_colour(known_dot(k, j));
            const int grey = (8 * was.red + 8 * was.green + 8 * was.blue) / 3 >> 3;
            const ColorEntry& now = color_data[0].colours[chars[k]->dot[j]];
            ASSERT_EQ(now.red, grey) << k << "/" << j;
            ASSERT_EQ(now.green, grey) << k << "/" << j;
            ASSERT_EQ(now.blue, grey) << k << "/" << j;
        }
    free_pools();
}

}  // namespace
