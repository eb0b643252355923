// hostchime on a private Xvfb: its buttons chime through stand-in rwho and rsh, it finds its
// directory from an installed or a relative start, and refuses to start without one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "testing/process.hpp"
#include "testing/xvfb.hpp"

#include <X11/Xlib.h>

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
        ASSERT_EQ(symlink(kivtest::built_program("hostchime").c_str(), (dir + "/hostchime").c_str()),
                  0);
        kivtest::write_file(dir + "/Gwep", "alpha\nbeta\n");
        script(bin_.file("rwho"), "printf 'u1 zeta:tty1 x\\nu2 alpha:tty2 x\\nu3 alpha:tty3 x\\n'\n");
        script(bin_.file("rsh"), "printf '%s|' \"$@\" >> " + log() + "\necho >> " + log() + "\n");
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
    // Pressed again only while nothing was logged: a press that arrives before the window is
    // ready for it is lost.
    ASSERT_TRUE(kivtest::eventually(
        [&] {
            if (!kivtest::file_exists(log())) press(b[2]);
            return kivtest::read_file(log()) == want;
        },
        15s))
        << kivtest::read_file(log());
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
    ASSERT_TRUE(kivtest::eventually(
        [&] {
            if (!kivtest::file_exists(log())) press(b[3]);
            return kivtest::read_file(log()) == want;
        },
        15s))
        << kivtest::read_file(log());
}

TEST_F(HostChime, WithoutItsDirectoryItEndsBeforeAnyWindow) {
    script(bin_.file("which"), "exit 1\n");
    auto r = kivtest::run({"hostchime"}, options(dir));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "プログラムデータの入っている場所が決定できません\n");
    EXPECT_TRUE(c.children(DefaultRootWindow(c.dpy())).empty());
}

}  // namespace
