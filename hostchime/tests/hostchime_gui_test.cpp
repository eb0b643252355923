// hostchime on a private Xvfb: its buttons chime through stand-in rwho and rsh, it finds its
// directory from its own file however it was started, and its Japanese labels read in the JIS
// font under any locale.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <cstdlib>
#include <string>

#include "testing/process.hpp"
#include "testing/xvfb.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <iconv.h>
#include <signal.h>

namespace {

using namespace std::chrono_literals;

void script(const std::string& path, const std::string& body) {
    kivtest::write_file(path, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0755);
}

class HostChime : public ::testing::Test {
protected:
    void SetUp() override {
        char real[PATH_MAX];
        ASSERT_NE(realpath(dir_.path().c_str(), real), nullptr);
        dir = real;
        // A copy, not a link: the program's directory is that of its own file.
        std::filesystem::copy_file(kivtest::built_program("hostchime"), dir + "/hostchime");
        chmod((dir + "/hostchime").c_str(), 0755);
        kivtest::write_file(dir + "/Gwep", "alpha\nbeta\n");
        script(bin_.file("rwho"), "printf 'u1 zeta:tty1 x\\nu2 alpha:tty2 x\\nu3 alpha:tty3 x\\n'\n");
        // The whole line in one write to a log opened for appending: the hosts' stand-ins run at
        // once, and two writes a line would interleave.
        script(bin_.file("rsh"), "line=$(printf '%s|' \"$@\"); printf '%s\\n' \"$line\" >> " + log() + "\n");
    }
    std::string log() const { return bin_.file("rsh.log"); }

    kivtest::Process::Options options(const std::string& path_head, const std::string& cwd = "") {
        kivtest::Process::Options o;
        o.env["DISPLAY"] = x.display_name();
        o.env["PATH"] = path_head + ":" + bin_.path() + ":" + std::getenv("PATH");
        o.env["ASAN_OPTIONS"] = "detect_leaks=0";
        o.cwd = cwd;
        return o;
    }
    // The nine buttons of the running program, top to bottom (the order they were made in).
    std::vector<Window> buttons() {
        std::vector<Window> out;
        kivtest::eventually(
            [&] {
                for (Window top : c.children(DefaultRootWindow(c.dpy()))) {
                    auto forms = c.children(top);
                    if (forms.size() != 1) continue;
                    out = c.children(forms[0]);
                    if (out.size() == 9 && c.wait_viewable(top, true, 10ms)) return true;
                }
                return false;
            },
            15s);
        if (out.size() != 9) return {};
        std::sort(out.begin(), out.end(),
                  [&](Window a, Window b) { return c.geometry(a).y < c.geometry(b).y; });
        return out;
    }
    void press(Window w) {
        auto g = c.geometry(w);
        c.click(g.x + static_cast<int>(g.width) / 2, g.y + static_cast<int>(g.height) / 2);
    }
    // Presses `button` once it takes presses (one that arrives before the window selects them is
    // lost; every press that arrives is a chime), then whether rsh logs `want`.
    bool chimes(Window button, const std::string& want) {
        auto g = c.geometry(button);
        if (!c.wait_clickable(button, g.x + static_cast<int>(g.width) / 2, g.y + static_cast<int>(g.height) / 2))
            return false;
        press(button);
        return kivtest::eventually([&] { return kivtest::read_file(log()) == want; }, 15s);
    }

    kivtest::TempDir dir_, bin_;
    std::string dir;
    kivtest::Xvfb x;
    kivtest::XClient c{x.display_name()};
};

TEST_F(HostChime, AButtonChimesOnEachLoggedInListedHostAndEndEndsIt) {
    kivtest::Process p({"hostchime"}, options(dir));
    auto b = buttons();
    ASSERT_EQ(b.size(), 9u) << p.out() << p.err();
    std::string want = "alpha|-n|playaifc '" + dir + "/hayoike.aifc' > /dev/null|\n";
    ASSERT_TRUE(chimes(b[2], want)) << kivtest::read_file(log());
    press(b[0]);
    auto status = p.wait(10s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
}

TEST_F(HostChime, StartedFromItsOwnDirectoryItTakesTheCurrentDirectory) {
    kivtest::Process p({"hostchime"}, options(".", dir));
    auto b = buttons();
    ASSERT_EQ(b.size(), 9u) << p.out() << p.err();
    std::string want = "alpha|-n|playaifc '" + dir + "/place1.aifc' > /dev/null|\n";
    ASSERT_TRUE(chimes(b[3], want)) << kivtest::read_file(log());
}

// Started by a relative path from another directory that holds a host list of its own, it plays
// the sounds of its own directory on the hosts of its own list.
TEST_F(HostChime, StartedFromElsewhereByARelativePathItTakesItsOwnDirectory) {
    ASSERT_EQ(mkdir((dir + "/work").c_str(), 0755), 0);
    kivtest::write_file(dir + "/work/Gwep", "zeta\n");
    kivtest::Process p({"../hostchime"}, options("/nonexistent", dir + "/work"));
    auto b = buttons();
    ASSERT_EQ(b.size(), 9u) << p.out() << p.err();
    std::string want = "alpha|-n|playaifc '" + dir + "/hayoike.aifc' > /dev/null|\n";
    ASSERT_TRUE(chimes(b[2], want)) << kivtest::read_file(log());
}

// The Japanese labels (Quit and the two sound buttons) show the JIS font's glyphs of their names,
// under a locale of no Japanese, a UTF-8 one and the EUC-JP one alike.
TEST_F(HostChime, JapaneseLabelsReadInTheJisFontUnderAnyLocale) {
    const char kJisFont[] = "-*-fixed-medium-r-normal--16-*-*-*-c-*-jisx0208.1983-0";
    Display* d = c.dpy();
    XFontStruct* font = XLoadQueryFont(d, kJisFont);
    ASSERT_NE(font, nullptr);
    // The glyphs of a name in that font: ink where XDrawString16 of its JIS codes sets bits.
    struct Glyphs {
        int w = 0, h = 0;
        std::vector<bool> ink;
    };
    auto glyphs = [&](const std::string& utf8) {
        iconv_t cd = iconv_open("EUC-JP", "UTF-8");
        std::string in = utf8, out(in.size() * 2, '\0');
        char *ip = in.data(), *op = out.data();
        size_t il = in.size(), ol = out.size();
        iconv(cd, &ip, &il, &op, &ol);
        iconv_close(cd);
        out.resize(out.size() - ol);
        std::vector<XChar2b> codes;
        for (size_t i = 0; i + 1 < out.size(); i += 2)
            codes.push_back({static_cast<unsigned char>(out[i] & 0x7F), static_cast<unsigned char>(out[i + 1] & 0x7F)});
        Glyphs g;
        g.w = XTextWidth16(font, codes.data(), static_cast<int>(codes.size()));
        g.h = font->ascent + font->descent;
        Pixmap p = XCreatePixmap(d, DefaultRootWindow(d), g.w, g.h, 1);
        GC gc = XCreateGC(d, p, 0, nullptr);
        XSetForeground(d, gc, 0);
        XFillRectangle(d, p, gc, 0, 0, g.w, g.h);
        XSetForeground(d, gc, 1);
        XSetFont(d, gc, font->fid);
        XDrawString16(d, p, gc, 0, font->ascent, codes.data(), static_cast<int>(codes.size()));
        XImage* img = XGetImage(d, p, 0, 0, g.w, g.h, 1, XYPixmap);
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x) g.ink.push_back(XGetPixel(img, x, y) != 0);
        XDestroyImage(img);
        XFreeGC(d, gc);
        XFreePixmap(d, p);
        return g;
    };
    // Whether the button shows the glyphs somewhere, in its black.
    auto shows = [&](Window w, const Glyphs& g) {
        auto geo = c.geometry(w);
        XImage* img = XGetImage(d, w, 0, 0, geo.width, geo.height, AllPlanes, ZPixmap);
        if (!img) return false;
        const unsigned long black = BlackPixel(d, DefaultScreen(d));
        bool found = false;
        for (int oy = 0; !found && oy + g.h <= static_cast<int>(geo.height); ++oy)
            for (int ox = 0; !found && ox + g.w <= static_cast<int>(geo.width); ++ox) {
                bool same = true;
                for (int y = 0; same && y < g.h; ++y)
                    for (int x = 0; same && x < g.w; ++x)
                        same = (XGetPixel(img, ox + x, oy + y) == black) == g.ink[static_cast<size_t>(y * g.w + x)];
                found = same;
            }
        XDestroyImage(img);
        return found;
    };
    const char* const names[] = {"終了", "取り消し", "はよ行け"};
    for (const char* locale : {"C", "C.UTF-8", "ja_JP.eucJP"}) {
        SCOPED_TRACE(locale);
        kivtest::Process::Options o = options(dir);
        o.env["LANG"] = locale;
        o.env["LC_ALL"] = locale;
        kivtest::Process p({"hostchime"}, o);
        auto b = buttons();
        ASSERT_EQ(b.size(), 9u) << p.out() << p.err();
        for (int i = 0; i < 3; ++i) {
            const Glyphs g = glyphs(names[i]);
            EXPECT_TRUE(kivtest::eventually([&] { return shows(b[i], g); })) << names[i];
        }
        p.signal(SIGTERM);
        p.wait(10s);
        ASSERT_TRUE(kivtest::eventually([&] { return c.children(DefaultRootWindow(d)).empty(); }, 10s));
    }
    XFreeFont(d, font);
}

}  // namespace
