// The scripts as a new user meets them: the package check of a user without root or sudo, an
// install into a fresh prefix whose run command starts the installed editor with its fonts on an
// 8-bit display, and the run command on 24-bit desktops of several sizes, which it nests an 8-bit
// server with a 24-bit second screen on: the screens' windows on the desktop, the server's cookie,
// a Ctrl-C or TERM passed on to the editor, and a second run command on the same home.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "imagetool/tests/img_kiv_screen.hpp"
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
    kivtest::RunResult deps(const std::vector<std::string>& more_tools = {},
                            const std::string& script = kScripts + "/deps.sh")
    {
        for (const std::string& t : more_tools) write_program(dir.file(t), "echo \"$0 $*\" >> " + dir.file("calls") + "\n");
        kivtest::Process::Options o;
        o.env["PATH"] = dir.path();
        return kivtest::run({"/bin/bash", script}, o);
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

struct ProcessIds {
    pid_t pid, parent, group, session;
};

// The ids of a process that runs: none when it has ended, reaped or not.
std::optional<ProcessIds> running_ids(pid_t pid)
{
    const std::string stat = kivtest::read_file("/proc/" + std::to_string(pid) + "/stat");
    const size_t name_end = stat.rfind(')');
    ProcessIds p{pid, 0, 0, 0};
    char state = 0;
    if (name_end == std::string::npos ||
        sscanf(stat.c_str() + name_end + 1, " %c %d %d %d", &state, &p.parent, &p.group, &p.session) != 4 ||
        state == 'Z')
        return std::nullopt;
    return p;
}

// The processes of a run of the run command: its process group, what descends from them, and
// the sessions they lead (the nested server's).
std::vector<pid_t> processes_of(pid_t group)
{
    std::vector<ProcessIds> all;
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
        const std::string name = e.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        if (auto p = running_ids(std::stoi(name))) all.push_back(*p);
    }
    std::vector<pid_t> ours;
    auto is_ours = [&](pid_t p) { return std::find(ours.begin(), ours.end(), p) != ours.end(); };
    for (bool grew = true; grew;) {
        grew = false;
        for (const ProcessIds& p : all)
            if (!is_ours(p.pid) && (p.group == group || is_ours(p.parent) || is_ours(p.session))) {
                ours.push_back(p.pid);
                grew = true;
            }
    }
    return ours;
}

// Those of `pids` that still run.
std::vector<pid_t> still_running(const std::vector<pid_t>& pids)
{
    std::vector<pid_t> left;
    for (pid_t p : pids)
        if (running_ids(p)) left.push_back(p);
    return left;
}

// What a run that failed said and what it left running, as ps shows it.
std::string left_behind(const kivtest::Process& run, const std::vector<pid_t>& pids)
{
    std::string text = "the run command's standard error:\n" + run.err();
    if (pids.empty()) return text + "no process left\n";
    std::string list;
    for (pid_t p : pids) list.append(list.empty() ? "" : ",").append(std::to_string(p));
    return text + "processes left:\n" +
           kivtest::run({"ps", "-o", "pid,ppid,pgid,sid,stat,wchan:24,args", "-p", list}).out;
}
std::string left_behind(const kivtest::Process& run) { return left_behind(run, processes_of(run.pid())); }

// Those of `pids` that run in a session other than the test's: the nested server and its watchdog.
std::vector<pid_t> own_session(const std::vector<pid_t>& pids)
{
    std::vector<pid_t> apart;
    for (pid_t p : pids)
        if (auto ids = running_ids(p); ids && ids->session != getsid(0)) apart.push_back(p);
    return apart;
}

// The run command's process group (the command, kiv, the desktop watchers), ended with the test
// whichever way the test ends; the nested server's watchdog then stops the server.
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
        // A run cut short leaves its cookie where the test's end removes it.
        o.env["TMPDIR"] = tmp_.path();
        return o;
    }
    std::string bin(const std::string& name) const { return prefix_.file("bin/" + name); }

    kivtest::TempDir prefix_, home_, tmp_;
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
          "hostchime", "img_kiv", "run-kiv"})
        EXPECT_EQ(access(bin(name).c_str(), X_OK), 0) << name;
    for (const auto& e : std::filesystem::directory_iterator(prefix_.file("bin"))) {
        std::string name = e.path().filename().string();
        for (const char* marker : {"_test", "_host", "_bench", "_probe", "_tsan"})
            EXPECT_EQ(name.find(marker), std::string::npos) << name;
    }
    EXPECT_TRUE(kivtest::file_exists(prefix_.file("share/kiv/fonts/fonts.alias")));
    EXPECT_TRUE(kivtest::file_exists(prefix_.file("share/kiv/fonts/fonts.dir")));
    EXPECT_EQ(kivtest::read_file(prefix_.file("share/kiv/KIV_PRINTER.INF.example")),
              kivtest::read_file(std::string(KIV_SOURCE_DIR) + "/printers/KIV_PRINTER.INF.example"));
    // The installed package check finds its list.
    const std::string deps = prefix_.file("share/kiv/scripts/deps.sh");
    EXPECT_EQ(access(deps.c_str(), X_OK), 0);
    auto r = NoRootPath("ja_JP.eucjp\\n").deps({}, deps);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("kiv: missing: xdotool, sox\n"), std::string::npos) << r.err;
}

TEST_F(Installed, RunCommandStartsTheInstalledEditorWithItsFonts)
{
    kivtest::Xvfb x;
    kivtest::XClient c(x.display_name());
    system_fonts_only(c);
    // Started by name through a link in a directory of the user's PATH, as ~/.local/bin.
    kivtest::TempDir links;
    ASSERT_EQ(symlink(bin("run-kiv").c_str(), links.file("run-kiv").c_str()), 0);
    kivtest::Process::Options o = session(x.display_name());
    const char* path = getenv("PATH");
    o.env["PATH"] = links.path() + ":" + (path ? path : "/usr/bin:/bin");
    kivtest::Process run({"run-kiv"}, o);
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

// The value of `name` in the environment the process `pid` was started with.
std::string env_of(pid_t pid, const std::string& name)
{
    std::string env = kivtest::read_file("/proc/" + std::to_string(pid) + "/environ");
    const std::string key = name + "=";
    for (size_t at = 0; at < env.size();) {
        size_t end = env.find('\0', at);
        if (end == std::string::npos) end = env.size();
        if (env.compare(at, key.size(), key) == 0) return env.substr(at + key.size(), end - at - key.size());
        at = end + 1;
    }
    return {};
}

// The test's own connections made meanwhile present the authority file `path` (Xlib reads
// XAUTHORITY when a connection opens).
struct Authority {
    std::optional<std::string> before;
    explicit Authority(const std::string& path)
    {
        if (const char* v = getenv("XAUTHORITY")) before = v;
        setenv("XAUTHORITY", path.c_str(), 1);
    }
    ~Authority()
    {
        if (before)
            setenv("XAUTHORITY", before->c_str(), 1);
        else
            unsetenv("XAUTHORITY");
    }
};

bool accepts(const std::string& display, const std::string& authority)
{
    Authority a(authority);
    Display* d = XOpenDisplay(display.c_str());
    if (d) XCloseDisplay(d);
    return d != nullptr;
}

// The title of a window, or "".
std::string title_of(kivtest::XClient& c, Window w)
{
    std::string name;
    char* text = nullptr;
    if (w && XFetchName(c.dpy(), w, &text) && text) {
        name = text;
        XFree(text);
    }
    return name;
}

std::string editor_screen_title(const std::string& nested)
{
    return "kiv " + nested + ".0 - the editor's 8-bit screen";
}
std::string truecolor_screen_title(const std::string& nested)
{
    return "kiv " + nested + ".1 - the 24-bit screen of trv, tolv and animtool";
}

// A run of the installed run command and the kiv it started on a nested server.
struct NestedRun {
    std::optional<pid_t> kiv;
    std::string nested, authority;
};

NestedRun await_kiv(const std::string& kiv_path)
{
    NestedRun r;
    // A process's environment reads empty for a moment after its program has become kiv's: the
    // kernel sets it up later in the exec.
    if (!kivtest::eventually(
            [&] {
                r.kiv = running_program(kiv_path);
                return r.kiv && !(r.nested = env_of(*r.kiv, "DISPLAY")).empty();
            },
            60s))
        return {};
    r.authority = env_of(*r.kiv, "XAUTHORITY");
    return r;
}

TEST_F(Installed, RunCommandNestsBothScreensBehindACookieOnASmallTrueColorDisplay)
{
    kivtest::Xvfb x({"1024x768x24"});
    kivtest::Process run({bin("run-kiv")}, session(x.display_name()));
    EndsWithTheTest whole_session{run.pid()};
    NestedRun n = await_kiv(bin("kiv"));
    ASSERT_TRUE(n.kiv) << run.err();
    ASSERT_NE(n.nested, x.display_name());
    {
        // Closed before the session ends: Xlib ends a client whose server goes away.
        Authority cookie(n.authority);
        kivtest::XClient c(n.nested);
        auto w = c.wait_window(kTitle, 60s);
        ASSERT_TRUE(w) << run.err();
        // The menus come up once the start-up is over, its crash exits in place.
        ASSERT_NE(kivtest::dialog_at(c, *w, 1250 - 9 * 12, 1, 8, 60s), 0u);
        EXPECT_NE(run.err().find("kiv: the editor needs a screen of 1260x985 pixels; this display's is "
                                 "1024x768, so part of it lies off-screen\n"
                                 "kiv: where END cannot be reached, end the editor with Ctrl-C here or with kill " +
                                 std::to_string(run.pid()) +
                                 ": it writes its state backups, and the next start resumes the work\n"),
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
    // Only a client holding the run's cookie gets in: one with none, or another cookie, is refused.
    kivtest::TempDir other;
    kivtest::write_file(other.file("empty"), "");
    ASSERT_EQ(kivtest::run({"xauth", "-q", "-f", other.file("wrong"), "add", n.nested, ".",
                            "0123456789abcdef0123456789abcdef"})
                  .status,
              0);
    EXPECT_FALSE(accepts(n.nested, other.file("empty")));
    EXPECT_FALSE(accepts(n.nested, other.file("missing")));
    EXPECT_FALSE(accepts(n.nested, other.file("wrong")));
    EXPECT_TRUE(accepts(n.nested, n.authority));
    struct stat st{};
    ASSERT_EQ(stat(n.authority.c_str(), &st), 0) << n.authority;
    EXPECT_EQ(st.st_mode & 077, 0u);
    {
        // On the desktop the editor's screen is the one on top where the editor stands.
        kivtest::XClient host(x.display_name());
        EXPECT_EQ(title_of(host, host.window_at(640, 512)), editor_screen_title(n.nested));
        EXPECT_EQ(title_of(host, host.window_at(1000, 100)), editor_screen_title(n.nested));
    }
    // A Ctrl-C in the run command's terminal (INT to its process group) reaches the editor, which
    // writes its backups through its crash exit while the nested server still stands (not the
    // banner of a lost connection); the run's end then removes its cookie.
    kill(-run.pid(), SIGINT);
    auto status = run.wait(30s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 1) << run.out() << run.err();
    EXPECT_NE(run.out().find("( Hung-up  Error )"), std::string::npos) << run.out();
    for (const char* b : {"kivbak", "kivbak2", "kivbak3", "kivbak4"})
        EXPECT_TRUE(kivtest::file_exists(home_.file(std::string(".KIV_QEV/") + b))) << b;
    EXPECT_FALSE(kivtest::file_exists(n.authority));
    EXPECT_FALSE(kivtest::file_exists(n.authority.substr(0, n.authority.rfind('/'))));
}

// Where the nested server's windows stand on desktops of the common sizes, and which is on top
// while the editor runs IMAGE2's trv and when it comes back.
TEST_F(Installed, RunCommandShowsTrvWholeOnTheDesktopAndTheEditorAgainAfterIt)
{
    kivtest::TrvResultsLock trv_results;
    struct Case {
        const char* desktop;
        int width, height;
        int second_x;  // where the 24-bit screen's window stands
    } cases[] = {
        {"1920x1080x24", 1920, 1080, 0},  // over the editor's, which is hidden meanwhile
        {"1280x1024x24", 1280, 1024, 0},
        {"2560x1440x24", 2560, 1440, 1280},  // beside it
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.desktop);
        kivtest::Xvfb x({k.desktop});
        kivtest::Process run({bin("run-kiv")}, session(x.display_name()));
        EndsWithTheTest whole_session{run.pid()};
        NestedRun n = await_kiv(bin("kiv"));
        ASSERT_TRUE(n.kiv) << left_behind(run);
        EXPECT_EQ(run.err().find("needs a screen"), std::string::npos) << run.err();
        kivtest::XClient host(x.display_name());
        auto editor_screen = host.wait_window(editor_screen_title(n.nested));
        auto truecolor_screen = host.wait_window(truecolor_screen_title(n.nested));
        ASSERT_TRUE(editor_screen && truecolor_screen)
            << left_behind(run) << "the desktop's windows:\n"
            << kivtest::run({"xwininfo", "-root", "-tree", "-display", x.display_name()}).out;
        auto g0 = host.geometry(*editor_screen), g1 = host.geometry(*truecolor_screen);
        EXPECT_EQ(std::make_pair(g0.x, g0.y), std::make_pair(0, 0));
        EXPECT_EQ(std::make_pair(g1.x, g1.y), std::make_pair(k.second_x, 0));
        EXPECT_EQ(std::make_pair(g1.width, g1.height), std::make_pair(1280u, 1024u));
        EXPECT_LE(g1.x + static_cast<int>(g1.width), k.width);
        EXPECT_LE(g1.y + static_cast<int>(g1.height), k.height);

        {
        // Closed before the session ends: Xlib ends a client whose server goes away.
        Authority cookie(n.authority);
        kivtest::XClient c(n.nested);
        auto main = c.wait_window(kTitle, 60s);
        ASSERT_TRUE(main) << run.err();
        ASSERT_TRUE(c.wait_viewable(*main));
        const int editor_x = 630, editor_y = 492;
        EXPECT_TRUE(kivtest::eventually([&] { return host.window_at(editor_x, editor_y) == *editor_screen; }));

        // IMAGE2: trv's main window (1200x816 at the top left of the 24-bit screen) on top.
        // Its file window bears the same title and stays unmapped.
        auto trv_shown = [&] {
            for (Window w : c.children(RootWindow(c.dpy(), 1)))
                if (title_of(c, w) == "TRV Revision$0.120217" && c.geometry(w).width == 1200 &&
                    c.wait_viewable(w, true, 10ms))
                    return true;
            return false;
        };
        ASSERT_TRUE(kivtest::click_until(c, 1250 - 9 * 12 + 22, 1 + 3 * 32 + 17, trv_shown,
                                         kivtest::editor_probe(c, *main)))
            << run.out() << run.err();
        const int trv_x = k.second_x + 600, trv_y = 408;
        EXPECT_TRUE(kivtest::eventually([&] { return host.window_at(trv_x, trv_y) == *truecolor_screen; }))
            << title_of(host, host.window_at(trv_x, trv_y));
        EXPECT_TRUE(kivtest::eventually([&] { return host.window_at(10, 10) == *truecolor_screen; }) ||
                    k.second_x != 0);

        // trv ends: the editor comes back, and its screen with it.
        auto trv_pid = running_program(bin("trv"));
        ASSERT_TRUE(trv_pid);
        kill(*trv_pid, SIGTERM);
        ASSERT_TRUE(c.wait_viewable(*main));
        EXPECT_TRUE(kivtest::eventually([&] { return host.window_at(editor_x, editor_y) == *editor_screen; }))
            << title_of(host, host.window_at(editor_x, editor_y));
        }
        kill(run.pid(), SIGTERM);
        EXPECT_TRUE(run.wait(30s)) << left_behind(run);
    }
}

// A Ctrl-C or Ctrl-\ in the run command's terminal (INT or QUIT to its whole process group), a
// TERM sent to the run command alone (also one followed at once by hang-ups, as a closing terminal
// sends them, and one while kiv is stopped) or a hang-up of the terminal (HUP to the group) reaches
// kiv, and the nested server stays until kiv has ended and, after it, while a program that kiv started
// runs, but no longer than its bound. A stand-in kiv starts such a program, notes what it got and
// whether its display still answers after a while spent as the editor spends it writing its
// backups, then ends as the editor's crash exits end.
TEST_F(Installed, RunCommandPassesASignalOnToKivAndWaitsForIt)
{
    kivtest::TempDir log_dir;
    const std::string log = log_dir.file("kiv.log");
    // Like kiv, the stand-in keeps a signal that it was started with ignored (bash ignores INT in
    // a background command): the run command passes a Ctrl-C on as TERM. A hang-up it always
    // takes, and like kiv it takes the first signal only.
    write_program(bin("kiv"),
                  "exec python3 - <<'END'\n"
                  "import os, signal, subprocess, time\n"
                  "done = False\n"
                  "def ended(sig, frame):\n"
                  "    global done\n"
                  "    if done: return\n"
                  "    done = True\n"
                  "    for s in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP): signal.signal(s, signal.SIG_IGN)\n"
                  "    time.sleep(0.5)\n"
                  "    up = subprocess.run(['xdpyinfo'], stdout=subprocess.DEVNULL,\n"
                  "                        stderr=subprocess.DEVNULL).returncode == 0\n"
                  "    with open('" + log + "', 'a') as f:\n"
                  "        f.write(signal.Signals(sig).name + (' up\\n' if up else ' down\\n'))\n"
                  "    os._exit(1)\n"
                  "for s in (signal.SIGINT, signal.SIGTERM):\n"
                  "    if signal.getsignal(s) != signal.SIG_IGN: signal.signal(s, ended)\n"
                  "signal.signal(signal.SIGHUP, ended)\n"
                  "left = subprocess.Popen(['sleep', '600'], close_fds=False)\n"
                  "with open('" + log_dir.file("left") + "', 'w') as f: f.write(str(left.pid))\n"
                  "with open('" + log_dir.file("display") + "', 'w') as f:\n"
                  "    f.write('%d %s %s' % (os.getpid(), os.environ['DISPLAY'], os.environ.get('XAUTHORITY', '')))\n"
                  "with open('" + log + "', 'a') as f: f.write('ready\\n')\n"
                  "while True: signal.pause()\n"
                  "END\n");
    // What becomes of the program kiv left running: ended by the test a while after kiv, left to
    // run on, or ended by the hang-up itself, which reaches it as it reaches kiv.
    enum Left { ends_later, runs_on, hung_up };
    // What else happens: hang-ups to the run command for a while right after the signal, or kiv
    // stopped before it.
    enum Also { nothing, hang_ups_after, kiv_stopped };
    struct Case {
        const char* desktop;
        int sig;
        bool to_group;
        const char* got;  // what kiv gets
        Left left;
        Also also = nothing;
    } cases[] = {
        {"1280x1024x24", SIGINT, true, "SIGTERM", ends_later},
        {"1280x1024x24", SIGQUIT, true, "SIGTERM", ends_later},
        {"1280x1024x24", SIGTERM, false, "SIGTERM", runs_on},
        {"1280x1024x24", SIGTERM, false, "SIGTERM", ends_later, hang_ups_after},
        {"1280x1024x24", SIGTERM, false, "SIGTERM", ends_later, kiv_stopped},
        {"1280x1024x24", SIGHUP, true, "SIGHUP", hung_up},
        {"1280x1024x8", SIGINT, true, "SIGTERM", ends_later},  // kiv straight on the display
        {"1280x1024x8", SIGTERM, false, "SIGTERM", ends_later},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.desktop) + " " + strsignal(k.sig) +
                     (k.also == hang_ups_after ? ", hang-ups after it" : k.also == kiv_stopped ? ", kiv stopped" : ""));
        unlink(log.c_str());
        kivtest::Xvfb x({k.desktop});
        kivtest::Process run({bin("run-kiv")}, session(x.display_name()));
        EndsWithTheTest whole_session{run.pid()};
        ASSERT_TRUE(kivtest::eventually([&] { return kivtest::read_file(log) == "ready\n"; }, 60s))
            << run.err();
        const std::vector<pid_t> started = processes_of(run.pid());
        const std::vector<pid_t> server = own_session(started);
        pid_t kiv = 0;
        char display[64] = "", authority[4096] = "";
        sscanf(kivtest::read_file(log_dir.file("display")).c_str(), "%d %63s %4095s", &kiv, display, authority);
        const bool nested = display != x.display_name();
        // The nested server and its watchdog, or straight on the display the font path's holder
        // and its client, each pair in a session of its own.
        EXPECT_EQ(server.size(), 2u) << left_behind(run, started);
        if (k.also == kiv_stopped) {
            kill(kiv, SIGSTOP);
            const std::string stat = "/proc/" + std::to_string(kiv) + "/stat";
            ASSERT_TRUE(kivtest::eventually([&] { return kivtest::read_file(stat).find(") T ") != std::string::npos; }));
        }
        kill(k.to_group ? -run.pid() : run.pid(), k.sig);
        if (k.also == hang_ups_after) {
            // Every 100 us for 50 ms, so that some come while the run command handles the TERM.
            for (auto until = std::chrono::steady_clock::now() + 50ms; std::chrono::steady_clock::now() < until;) {
                kill(run.pid(), SIGHUP);
                std::this_thread::sleep_for(100us);
            }
        }
        ASSERT_TRUE(kivtest::eventually([&] { return !running_ids(kiv); }, 30s)) << left_behind(run);
        const pid_t left = std::stoi(kivtest::read_file(log_dir.file("left")));
        const auto kiv_ended = std::chrono::steady_clock::now();
        if (nested && k.left == ends_later) {
            // Once kiv has ended the server still stands for what kiv started, for as long as a
            // watchdog that waited for kiv alone would take to stop it.
            for (auto until = kiv_ended + 1s; std::chrono::steady_clock::now() < until;)
                ASSERT_TRUE(accepts(display, authority)) << left_behind(run, still_running(started));
        }
        if (k.left == ends_later) kill(left, SIGKILL);
        auto status = run.wait(30s);
        ASSERT_TRUE(status) << left_behind(run);
        EXPECT_EQ(*status, 1) << run.err();
        EXPECT_EQ(kivtest::read_file(log), std::string("ready\n") + k.got + " up\n");
        // A program left running keeps the server only within the bound.
        if (k.left == runs_on) {
            EXPECT_LT(std::chrono::steady_clock::now() - kiv_ended, 25s);
        }
        // The nested server and its watchdog (or the holder) have ended with the run command, and
        // the desktop watchers follow them.
        EXPECT_TRUE(still_running(server).empty()) << left_behind(run, still_running(started));
        kill(left, SIGKILL);
        EXPECT_TRUE(kivtest::eventually([&] { return still_running(started).empty(); }))
            << left_behind(run, still_running(started));
    }
}

// The processes whose command line holds `word` among its arguments.
std::vector<pid_t> processes_with(const std::string& word)
{
    std::vector<pid_t> found;
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
        const std::string name = e.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string args = kivtest::read_file(e.path().string() + "/cmdline");
        for (char& c : args)
            if (c == '\0') c = ' ';
        if ((" " + args).find(" " + word + " ") != std::string::npos && running_ids(std::stoi(name)))
            found.push_back(std::stoi(name));
    }
    return found;
}

// A second run command on the same home (a second terminal, a launcher) ends cleanly: its kiv is
// refused, naming the first one's process, and the command ends with status 1 and its nested
// server and watchdog gone, while the first run goes on.
TEST_F(Installed, ASecondRunCommandOnTheSameHomeEndsWithItsServer)
{
    kivtest::Xvfb x({"1280x1024x24"});
    kivtest::Process first({bin("run-kiv")}, session(x.display_name()));
    EndsWithTheTest first_session{first.pid()};
    NestedRun n = await_kiv(bin("kiv"));
    ASSERT_TRUE(n.kiv) << left_behind(first);
    // A first start takes its lock once its display is up.
    ASSERT_TRUE(kivtest::eventually([&] { return kivtest::file_exists(home_.file(".KIV_QEV/kiv.lock")); }, 60s))
        << left_behind(first);
    kivtest::Process second({bin("run-kiv")}, session(x.display_name()));
    EndsWithTheTest second_session{second.pid()};
    auto status = second.wait(60s);
    ASSERT_TRUE(status) << left_behind(second);
    EXPECT_EQ(*status, 1) << second.err();
    EXPECT_NE(second.err().find("kiv: another kiv (process " + std::to_string(*n.kiv) +
                                ") is using the settings directory " + home_.file(".KIV_QEV/") + "\n"),
              std::string::npos)
        << second.err();
    // Its server and watchdog bear its instance name.
    const std::string instance = "run-kiv-" + std::to_string(second.pid());
    EXPECT_TRUE(kivtest::eventually([&] { return processes_with(instance).empty(); }))
        << left_behind(second, processes_with(instance));
    EXPECT_TRUE(running_ids(*n.kiv)) << left_behind(first);
    kill(first.pid(), SIGTERM);
    EXPECT_TRUE(first.wait(30s)) << left_behind(first);
}

// A picture of two halves, `left` and `right`, as the image tool keeps it: 256x256 RGB.
std::string two_halves(kivtest::XClient::Rgb left, kivtest::XClient::Rgb right)
{
    std::string rgb;
    for (int i = 0; i < kImgPixels; ++i) {
        const kivtest::XClient::Rgb& c = i % kImgSide < kImgSide / 2 ? left : right;
        rgb += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
    }
    return rgb;
}

// Ended while IMAGE1 is open, by a TERM to the run command or to kiv alone, the editor passes the
// end on to the image tool, which keeps its pictures before the nested server goes; the next
// IMAGE1 shows them. Each run finds the picture the one before it kept, changes it and is ended;
// the last one only looks.
TEST_F(Installed, EndedWhileTheImageToolIsOpenTheToolKeepsItsPictures)
{
    const kivtest::XClient::Rgb warm{200, 100, 50}, dark{10, 20, 30}, warm_grey{116, 116, 116},
        dark_grey{20, 20, 20};
    const std::string source = two_halves(warm, dark), grey = two_halves(warm_grey, dark_grey);
    const std::string backup = home_.file(".KIV_QEV/img_kiv_backup");
    ASSERT_EQ(mkdir(home_.file(".KIV_QEV").c_str(), 0755), 0);
    // The source and the working picture the two halves, no undo picture, no fixed colour.
    kivtest::write_file(backup, source + source + std::string(kRawRgbBytes + 768 + 4, '\0'));
    struct Case {
        const char* what;
        bool to_kiv;                // the TERM goes to kiv, else to the run command
        const std::string* shown;   // the picture when the tool comes up
        int item;                   // then chosen in the processing menu: 39 白黒階調化Ｃ, 0 ＳＯＵＲＣＥ
        const std::string* kept;    // the working picture at the TERM
    } cases[] = {
        {"a TERM to the run command", false, &source, 39, &grey},
        {"a TERM to kiv", true, &grey, 0, &source},
        {"the next IMAGE1", false, &source, -1, &source},
    };
    // Palette entries 1 and 2 (cells 17, 18) are the picture's two colours.
    auto colours_of = [&](const std::string* picture) {
        return picture == &source ? std::make_pair(warm, dark) : std::make_pair(warm_grey, dark_grey);
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        kivtest::Xvfb x({"1280x1024x24"});
        kivtest::Process::Options o = session(x.display_name());
        o.env["KIV_IMG_TABLET"] = home_.file("no-tablet");
        kivtest::Process run({bin("run-kiv")}, o);
        EndsWithTheTest whole_session{run.pid()};
        NestedRun n = await_kiv(bin("kiv"));
        ASSERT_TRUE(n.kiv) << left_behind(run);
        {
            // Closed before the session ends: Xlib ends a client whose server goes away.
            Authority cookie(n.authority);
            kivtest::XClient c(n.nested);
            auto main = c.wait_window(kTitle, 60s);
            ASSERT_TRUE(main) << run.err();
            const int menu_x = 1250 - 9 * 12;
            ASSERT_NE(kivtest::dialog_at(c, *main, menu_x, 1, 8, 60s), 0u) << run.err();
            imgtest::ImgKivScreen tool(c);
            ASSERT_TRUE(kivtest::click_until(c, menu_x + 42 + 22, 1 + 2 * 32 + 17, [&] { return tool.attach(1s); },
                                             kivtest::editor_probe(c, *main)))
                << run.err();
            auto shows = [&](const std::string* picture) {
                const auto [a, b] = colours_of(picture);
                const kivtest::XClient::Rgb first = tool.cell(17), second = tool.cell(18);
                return (first == a && second == b) || (first == b && second == a);
            };
            EXPECT_TRUE(kivtest::eventually([&] { return shows(k.shown); }));
            if (k.item >= 0) {
                ASSERT_TRUE(tool.choose(4, k.item, 41));
                ASSERT_TRUE(kivtest::eventually([&] { return shows(k.kept); }));
            }
        }
        kill(k.to_kiv ? *n.kiv : run.pid(), SIGTERM);
        auto status = run.wait(60s);
        ASSERT_TRUE(status) << left_behind(run);
        EXPECT_EQ(*status, 1) << run.err();
        EXPECT_TRUE(kivtest::read_file(backup).substr(kRawRgbBytes, kRawRgbBytes) == *k.kept)
            << "the picture was not kept";
        EXPECT_TRUE(kivtest::eventually([&] { return processes_of(run.pid()).empty(); })) << left_behind(run);
    }
}

// A kill -9 of the run command leaves the nested server to kiv, which still works on it; once kiv
// has ended too the server, the desktop watchers and the cookie go. A stand-in kiv notes its pid,
// display and cookie and waits.
TEST_F(Installed, RunCommandKilledLeavesTheServerToKivAndNothingOnceKivHasEnded)
{
    kivtest::TempDir log_dir;
    const std::string log = log_dir.file("kiv");
    write_program(bin("kiv"), "echo \"$$ $DISPLAY $XAUTHORITY\" >" + log + ".new && mv " + log + ".new " + log +
                                  "\nexec sleep 600\n");
    kivtest::Xvfb x({"1280x1024x24"});  // narrower than both screens: the watchers run
    kivtest::Process run({bin("run-kiv")}, session(x.display_name()));
    EndsWithTheTest whole_session{run.pid()};
    ASSERT_TRUE(kivtest::eventually([&] { return kivtest::file_exists(log); }, 60s)) << left_behind(run);
    pid_t kiv = 0;
    char display[64] = "", authority[4096] = "";
    ASSERT_EQ(sscanf(kivtest::read_file(log).c_str(), "%d %63s %4095s", &kiv, display, authority), 3);
    const std::string cookie_dir = std::string(authority).substr(0, std::string(authority).rfind('/'));
    const std::vector<pid_t> started = processes_of(run.pid());
    ASSERT_EQ(own_session(started).size(), 2u) << left_behind(run, started);  // the server and its watchdog

    kill(run.pid(), SIGKILL);
    ASSERT_TRUE(run.wait(10s));
    // kiv still runs: the server stays and lets it in, for as long as a watchdog that waited for
    // the run command alone would take to stop it.
    for (auto until = std::chrono::steady_clock::now() + 1s; std::chrono::steady_clock::now() < until;)
        ASSERT_TRUE(accepts(display, authority)) << left_behind(run, still_running(started));

    kill(kiv, SIGKILL);
    EXPECT_TRUE(kivtest::eventually([&] {
        return still_running(started).empty() && processes_of(run.pid()).empty() && !kivtest::file_exists(cookie_dir);
    })) << left_behind(run, still_running(started));

    // Straight on an 8-bit display, the client that holds the font path goes with the run command.
    kivtest::Xvfb direct({"1280x1024x8"});
    unlink(log.c_str());
    kivtest::Process run8({bin("run-kiv")}, session(direct.display_name()));
    EndsWithTheTest whole_session8{run8.pid()};
    ASSERT_TRUE(kivtest::eventually([&] { return kivtest::file_exists(log); }, 60s)) << left_behind(run8);
    ASSERT_EQ(sscanf(kivtest::read_file(log).c_str(), "%d", &kiv), 1);
    const std::vector<pid_t> started8 = processes_of(run8.pid());
    kill(run8.pid(), SIGKILL);
    ASSERT_TRUE(run8.wait(10s));
    kill(kiv, SIGKILL);
    EXPECT_TRUE(kivtest::eventually([&] { return still_running(started8).empty(); }))
        << left_behind(run8, still_running(started8));
}

}  // namespace
