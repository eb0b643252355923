// The scripts as a new user meets them: the package check of a user without root or sudo, an
// install into a fresh prefix whose run command starts the installed editor with its fonts on an
// 8-bit display, and the run command on a small 24-bit display, which it nests an 8-bit server
// with a 24-bit second screen on.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "testing/kiv_session.hpp"
#include "testing/process.hpp"
#include "testing/xvfb.hpp"

namespace {

using namespace std::chrono_literals;

const char* kTitle = "KIV-TOOL Ver 1.50 95/02/17 : 11:25:21";
const std::string kScripts = std::string(KIV_SOURCE_DIR) + "/scripts";

void write_program(const std::string& path, const std::string& text)
{
    kivtest::write_file(path, "#!/bin/bash\n" + text);
    chmod(path.c_str(), 0755);
}

// A directory to serve as the whole PATH: the few real tools the package check uses, and stand-ins
// for a user who is not root, a package list with two packages missing and the locale list.
struct NoRootPath {
    kivtest::TempDir dir;
    explicit NoRootPath(const std::string& locales)
    {
        for (const char* tool : {"bash", "grep", "dirname", "mkfontdir"}) {
            for (const char* where : {"/usr/bin/", "/bin/"}) {
                std::string real = std::string(where) + tool;
                if (kivtest::file_exists(real) && symlink(real.c_str(), dir.file(tool).c_str()) == 0) break;
            }
        }
        write_program(dir.file("id"), "echo 1000\n");
        write_program(dir.file("locale"), "printf '" + locales + "'\n");
        write_program(dir.file("dpkg-query"),
                      "for p in \"$@\"; do\n"
                      "  case $p in -*) ;;\n"
                      "    xdotool|sox) echo \"dpkg-query: no packages found matching $p\" >&2 ;;\n"
                      "    *) echo \"$p install ok installed\" ;;\n"
                      "  esac\n"
                      "done\n");
    }
    kivtest::RunResult deps(const std::vector<std::string>& more_tools = {})
    {
        for (const std::string& t : more_tools) write_program(dir.file(t), "echo \"$0 $*\" >> " + dir.file("calls") + "\n");
        kivtest::Process::Options o;
        o.env["PATH"] = dir.path();
        return kivtest::run({"/bin/bash", kScripts + "/deps.sh"}, o);
    }
};

TEST(DepsScript, WithoutRootOrSudoNamesWhatIsMissingAndTheCommand)
{
    struct Case {
        const char* locales;
        const char* missing;
        const char* command;
    } cases[] = {
        {"C\\nja_JP.eucjp\\n", "kiv: missing: xdotool, sox\n",
         "kiv: install them as root with: su -c 'apt-get update && apt-get install -y "
         "--no-install-recommends xdotool sox'\n"},
        {"C\\nC.utf8\\n", "kiv: missing: xdotool, sox, the locale ja_JP.eucJP\n",
         "kiv: install them as root with: su -c 'apt-get update && apt-get install -y "
         "--no-install-recommends xdotool sox && localedef -i ja_JP -f EUC-JP ja_JP.eucJP'\n"},
    };
    for (const Case& c : cases) {
        NoRootPath path(c.locales);
        auto r = path.deps();
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.err, std::string(c.missing) + c.command);
        EXPECT_EQ(r.out, "");
    }
}

TEST(DepsScript, WithSudoInstallsTheMissingPackagesThroughIt)
{
    NoRootPath path("ja_JP.eucjp\\n");
    auto r = path.deps({"sudo"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::string calls = kivtest::read_file(path.dir.file("calls"));
    EXPECT_NE(calls.find("sudo apt-get update"), std::string::npos) << calls;
    EXPECT_NE(calls.find("apt-get install -y -q --no-install-recommends xdotool sox\n"), std::string::npos)
        << calls;
}

// The process whose program is `path`, or none.
std::optional<pid_t> running_program(const std::string& path)
{
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
        std::error_code ec;
        auto exe = std::filesystem::read_symlink(e.path() / "exe", ec);
        if (!ec && exe == path) return std::stoi(e.path().filename().string());
    }
    return std::nullopt;
}

// The server's font path, one directory a line.
std::string font_path(kivtest::XClient& c)
{
    int n = 0;
    char** dirs = XGetFontPath(c.dpy(), &n);
    std::string all;
    for (int i = 0; i < n; ++i) all += std::string(dirs[i]) + "\n";
    XFreeFontPath(dirs);
    return all;
}

// Leaves only the system's font directories on the server's path: the project's aliases must
// come from the installed toolset.
void system_fonts_only(kivtest::XClient& c)
{
    int n = 0;
    char** dirs = XGetFontPath(c.dpy(), &n);
    std::vector<char*> kept;
    for (int i = 0; i < n; ++i)
        if (std::string(dirs[i]).rfind(KIV_SOURCE_DIR, 0) != 0) kept.push_back(dirs[i]);
    XSetFontPath(c.dpy(), kept.data(), static_cast<int>(kept.size()));
    XFreeFontPath(dirs);
    c.sync();
}

// The run command's process group (the command, kiv, a nested server), ended with the test
// whichever way the test ends.
struct EndsWithTheTest {
    pid_t group;
    ~EndsWithTheTest() { kill(-group, SIGKILL); }
};

class Installed : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto r = kivtest::run({KIV_CMAKE, "--install", KIV_BINARY_DIR, "--prefix", prefix_.path()},
                              {}, 120s);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
    }
    kivtest::Process::Options session(const std::string& display)
    {
        kivtest::Process::Options o;
        o.env["HOME"] = home_.path();
        o.env["DISPLAY"] = display;
        o.env["ASAN_OPTIONS"] = "detect_leaks=0";
        return o;
    }
    std::string bin(const std::string& name) const { return prefix_.file("bin/" + name); }

    kivtest::TempDir prefix_, home_;
};

TEST_F(Installed, EveryProgramAndNoTestProgram)
{
    for (const char* name :
         {"kiv", "trv", "tolv", "tolv_old", "trvconv", "imgtoraw", "planetoraw", "imgcopy",
          "palshrink", "print_chars_large", "print_chars_medium", "print_chars_small",
          "print_colours_large", "print_colours_small", "print_screen_large", "print_screen_small",
          "print_sprite_seqs", "print_sprites2", "print_sprite2_seqs", "print_panels", "print_map",
          "print_map_small", "xwdprint", "animtool", "textbake", "hdrstamp", "seglist", "segtable",
          "packswap", "padfill", "roomsplit", "roomdecl", "listinit", "lineorder", "boardreset",
          "hostchime", "run-kiv"})
        EXPECT_EQ(access(bin(name).c_str(), X_OK), 0) << name;
    // The image tool, once it is built, is installed beside the editor like every program.
    if (kivtest::file_exists(kivtest::built_program("img_kiv"))) {
        EXPECT_EQ(access(bin("img_kiv").c_str(), X_OK), 0);
    }
    for (const auto& e : std::filesystem::directory_iterator(prefix_.file("bin"))) {
        std::string name = e.path().filename().string();
        for (const char* marker : {"_test", "_host", "_bench", "_probe", "_tsan"})
            EXPECT_EQ(name.find(marker), std::string::npos) << name;
    }
    EXPECT_TRUE(kivtest::file_exists(prefix_.file("share/kiv/fonts/fonts.alias")));
    EXPECT_TRUE(kivtest::file_exists(prefix_.file("share/kiv/fonts/fonts.dir")));
}

TEST_F(Installed, RunCommandStartsTheInstalledEditorWithItsFonts)
{
    kivtest::Xvfb x;
    kivtest::XClient c(x.display_name());
    system_fonts_only(c);
    kivtest::Process run({bin("run-kiv")}, session(x.display_name()));
    EndsWithTheTest whole_session{run.pid()};
    auto w = c.wait_window(kTitle, 60s);
    ASSERT_TRUE(w) << run.err();
    ASSERT_TRUE(c.wait_viewable(*w));
    EXPECT_TRUE(running_program(bin("kiv")));
    EXPECT_NE(font_path(c).find(prefix_.file("share/kiv/fonts")), std::string::npos) << font_path(c);
    // The alias of the one font Debian lacks resolves: kiv does not report it missing.
    EXPECT_EQ(run.err().find("がありません"), std::string::npos) << run.err();
    EXPECT_EQ(run.err().find("needs a screen"), std::string::npos) << run.err();

    const int menu_x = 1250 - 9 * 12;
    c.click(menu_x + 42 + 22, 142 + 64 + 17);  // END
    ASSERT_TRUE(kivtest::confirm_end(c, *w));
    auto status = run.wait(30s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0) << run.err();
}

// The DISPLAY that the process `pid` was started with.
std::string display_of(pid_t pid)
{
    std::string env = kivtest::read_file("/proc/" + std::to_string(pid) + "/environ");
    for (size_t at = 0; at < env.size(); at = env.find('\0', at) + 1) {
        if (env.compare(at, 8, "DISPLAY=") == 0) return env.substr(at + 8, env.find('\0', at) - at - 8);
        if (env.find('\0', at) == std::string::npos) break;
    }
    return {};
}

TEST_F(Installed, RunCommandNestsBothScreensOnASmallTrueColorDisplayAndSaysItIsSmall)
{
    kivtest::Xvfb x({"1024x768x24"});
    kivtest::Process run({bin("run-kiv")}, session(x.display_name()));
    EndsWithTheTest whole_session{run.pid()};
    std::optional<pid_t> kiv;
    ASSERT_TRUE(kivtest::eventually([&] { return (kiv = running_program(bin("kiv"))).has_value(); }, 60s))
        << run.err();
    std::string nested = display_of(*kiv);
    ASSERT_NE(nested, x.display_name());
    {
        // Closed before the session ends: Xlib ends a client whose server goes away.
        kivtest::XClient c(nested);
        auto w = c.wait_window(kTitle, 60s);
        ASSERT_TRUE(w) << run.err();
        EXPECT_NE(run.err().find("kiv: the editor needs a screen of 1260x985 pixels; this display's is "
                                 "1024x768, so part of it lies off-screen\n"),
                  std::string::npos)
            << run.err();
        // The editor's 8-bit PseudoColor screen, and a 24-bit TrueColor one for trv, tolv and animtool.
        ASSERT_EQ(ScreenCount(c.dpy()), 2);
        EXPECT_EQ(DefaultDepth(c.dpy(), 0), 8);
        EXPECT_EQ(DefaultVisual(c.dpy(), 0)->c_class, PseudoColor);
        EXPECT_EQ(DefaultDepth(c.dpy(), 1), 24);
        EXPECT_EQ(DefaultVisual(c.dpy(), 1)->c_class, TrueColor);
        EXPECT_NE(font_path(c).find(prefix_.file("share/kiv/fonts")), std::string::npos) << font_path(c);
    }
    {
        // On the desktop the editor's screen is not covered by the second one, which stands beside it.
        kivtest::XClient host(x.display_name());
        auto title = [&](int px, int py) {
            std::string name;
            char* text = nullptr;
            if (Window w = host.window_at(px, py); w && XFetchName(host.dpy(), w, &text) && text) {
                name = text;
                XFree(text);
            }
            return name;
        };
        EXPECT_NE(title(640, 512).find(".0 "), std::string::npos) << title(640, 512);
        EXPECT_NE(title(1000, 100).find(".0 "), std::string::npos) << title(1000, 100);
    }
    kill(-run.pid(), SIGTERM);
    EXPECT_TRUE(run.wait(30s));
}

}  // namespace
