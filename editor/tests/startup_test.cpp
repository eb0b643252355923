// The whole editor on a private Xvfb with a fresh HOME: start-up without backups, the main
// window's title and size hints, the colormap's interface cells, the display options, a display
// that is not 8-bit PseudoColor, a missing font, leaving through the menus, the main backup read
// at start-up and written at END, a refused main backup reported and kept aside, a backup that is
// no regular file named at start and wherever it is not saved, an idle editor that uses no
// processor time, and a second editor on the same settings refused.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "editor/files/files_state.hpp"
#include "editor/shell/target_params.hpp"
#include "editor/files/state_backup.hpp"
#include "editor/shell/shell_state.hpp"
#include "testing/kiv_session.hpp"
#include "testing/process.hpp"
#include "testing/tablet_sim.hpp"
#include "testing/xvfb.hpp"

namespace {

const char* kTitle = "KIV-TOOL Ver 1.50 95/02/17 : 11:25:21";

kivtest::Process::Options fresh_home(const kivtest::TempDir& home, const std::string& display) {
    kivtest::Process::Options o;
    o.env["HOME"] = home.path();
    o.env["DISPLAY"] = display;
    o.env["ASAN_OPTIONS"] = "detect_leaks=0";
    return o;
}

// Presses END in the sub menu, answers its dialog with saving (its first choice) and waits for
// the editor to end normally.
void end_with_saving(kivtest::XClient& c, Window main, kivtest::Process& kiv) {
    c.click(1250 - 9 * 12 + 42 + 22, 142 + 64 + 17);
    ASSERT_TRUE(kivtest::confirm_end(c, main)) << kiv.err();
    auto status = kiv.wait(std::chrono::seconds(20));
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0) << kiv.err();
}

// The editor on a server of its own, with HOME at `home` and no tablet.
struct EditorRun {
    explicit EditorRun(const kivtest::TempDir& home)
        : c(x.display_name()),
          kiv({kivtest::built_program("kiv")}, kivtest::editor_options(home, x.display_name())) {}
    // Waits for the main window to show.
    bool shown() {
        auto w = c.wait_window(kTitle);
        if (w) main = *w;
        return w && c.wait_viewable(main);
    }
    kivtest::Xvfb x;
    kivtest::XClient c;
    kivtest::Process kiv;
    Window main = 0;
};

// User and system time of a process in clock ticks.
long cpu_ticks(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(f)), {});
    std::istringstream in(s.substr(s.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && in >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return utime + stime;
}

}  // namespace

TEST(KivProgram, StartsWithDefaultsAndLeavesThroughEnd) {
    kivtest::Xvfb x;
    kivtest::XClient c(x.display_name());
    kivtest::TempDir home;
    kivtest::Process kiv({kivtest::built_program("kiv")}, fresh_home(home, x.display_name()));
    auto w = c.wait_window(kTitle);
    ASSERT_TRUE(w) << kiv.err();
    ASSERT_TRUE(c.wait_viewable(*w));

    auto g = c.geometry(*w);
    EXPECT_EQ(g.width, 1260u);
    EXPECT_EQ(g.height, 985u);
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(c.dpy(), *w, &hints, &supplied));
    EXPECT_TRUE(hints.flags & PMinSize);
    EXPECT_TRUE(hints.flags & PMaxSize);
    EXPECT_EQ(hints.min_width, 1260);
    EXPECT_EQ(hints.min_height, 985);
    EXPECT_EQ(hints.max_width, 1260);
    EXPECT_EQ(hints.max_height, 985);

    // The default interface: white on black in cells 255 and 254 of the private colormap.
    XWindowAttributes a;
    ASSERT_TRUE(kivtest::eventually([&] {
        XGetWindowAttributes(c.dpy(), *w, &a);
        return a.colormap != DefaultColormap(c.dpy(), 0);
    }));
    EXPECT_EQ(c.colour_of(*w, 255), (kivtest::XClient::Rgb{255, 255, 255}));
    EXPECT_EQ(c.colour_of(*w, 254), (kivtest::XClient::Rgb{0, 0, 0}));
    EXPECT_TRUE(kivtest::eventually([&] { return c.pixel(*w, 600, 500) == 254; }));
    // Installed by the editor itself: no window manager runs here.
    EXPECT_TRUE(kivtest::eventually([&] {
        int n = 0;
        Colormap* installed = XListInstalledColormaps(c.dpy(), *w, &n);
        bool found = false;
        for (int i = 0; i < n; ++i) found |= installed[i] == a.colormap;
        XFree(installed);
        return found;
    }));

    // The main menu shows the current mode (CGE) inverted; choosing SCR moves the mark.
    const int menu_x = 1250 - 9 * 12;
    auto cge_mark = [&] { return c.pixel(*w, menu_x + 4, 1 + 4); };
    auto scr_mark = [&] { return c.pixel(*w, menu_x + 42 + 4, 1 + 4); };
    EXPECT_TRUE(kivtest::eventually([&] { return cge_mark() == 255 && scr_mark() == 254; }));
    // What the GUI tests learn that the editor has handled their presses from: the palette
    // table in the character editor, the current mode's menu button elsewhere.
    const kivtest::Probe table = kivtest::editor_probe(c, *w);
    ASSERT_NE(table.window, 0u);
    EXPECT_TRUE(c.settle(table.window, table.x, table.y));
    // A press while CGE still builds its windows is dropped with the events before it: retry.
    EXPECT_TRUE(kivtest::click_until(c, menu_x + 42 + 22, 1 + 17,
                                     [&] { return cge_mark() == 254 && scr_mark() == 255; }, table));
    const kivtest::Probe scr_button = kivtest::editor_probe(c, *w);
    ASSERT_NE(scr_button.window, 0u);
    EXPECT_NE(scr_button.window, table.window);
    EXPECT_TRUE(c.settle(scr_button.window, scr_button.x, scr_button.y));

    // END in the sub menu ends the program normally.
    end_with_saving(c, *w, kiv);
}

TEST(KivProgram, DisplayOptionsAndNoDisplay) {
    kivtest::Xvfb x;
    kivtest::XClient c(x.display_name());
    kivtest::TempDir home;
    for (const char* opt : {"-d", "-display"}) {
        auto o = fresh_home(home, ":59999");  // DISPLAY points nowhere; the option wins
        kivtest::Process kiv({kivtest::built_program("kiv"), opt, x.display_name()}, o);
        auto w = c.wait_window(kTitle);
        ASSERT_TRUE(w) << opt << kiv.err();
        kiv.signal(SIGTERM);
        kiv.wait();
        ASSERT_TRUE(kivtest::eventually([&] { return !c.find_window(kTitle); }));
    }
    // The message is in the character set of the user's locale.
    const std::pair<const char*, std::string> locales[] = {
        {"C.UTF-8", "kiv: ディスプレイ :59999 を開けません\n"},
        {"ja_JP.eucJP", "kiv: \xa5\xc7\xa5\xa3\xa5\xb9\xa5\xd7\xa5\xec\xa5\xa4 :59999 "
                        "\xa4\xf2\xb3\xab\xa4\xb1\xa4\xde\xa4\xbb\xa4\xf3\n"},
    };
    for (const auto& [locale, message] : locales) {
        auto o = fresh_home(home, ":59999");
        o.env["LC_ALL"] = locale;
        auto r = kivtest::run({kivtest::built_program("kiv")}, o, std::chrono::seconds(20));
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(message), std::string::npos) << locale << "\n" << r.err;
    }
}

TEST(KivProgram, RefusesADisplayThatIsNotEightBitPseudoColor) {
    kivtest::Xvfb x;  // its second screen is 24-bit TrueColor
    kivtest::TempDir home;
    const std::string truecolor = x.display_name() + ".1";
    const std::string kiv = kivtest::built_program("kiv");
    // Named by the option or by DISPLAY: one line that says what is needed, and status 1.
    for (const auto& argv : {std::vector<std::string>{kiv, "-d", truecolor}, {kiv}}) {
        auto r = kivtest::run(argv, fresh_home(home, truecolor), std::chrono::seconds(20));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "kiv: display " + truecolor +
                             " is not 8-bit PseudoColor, which kiv needs: start it with run-kiv "
                             "(scripts/run-kiv.sh in the source tree), which nests an 8-bit Xephyr "
                             "on this display\n");
    }
    EXPECT_FALSE(kivtest::file_exists(home.file(".KIV_QEV")));
}

namespace {

// What a directory holds: each file's name and bytes.
std::map<std::string, std::string> files_in(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files[e.path().filename().string()] = kivtest::read_file(e.path().string());
    return files;
}

}  // namespace

// A second kiv on the same settings (a second terminal, a desktop launcher) refuses, naming the
// first one's process, with status 1, and writes nothing there (no backup, no log entry, no
// exchange file). So also on a first start, which makes the directory for its lock once its
// display is up and otherwise leaves what a first start left (the log is made by the next one),
// and with HOME unset, where the working directory holds the settings.
TEST(KivProgram, ASecondEditorOnTheSameSettingsIsRefusedAndWritesNothing) {
    struct Case {
        const char* what;
        bool first_start;
        bool home_set;
    } cases[] = {
        {"a settings directory there", false, true},
        {"a first start", true, true},
        {"HOME unset", false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        kivtest::Xvfb x;
        kivtest::XClient c(x.display_name());
        kivtest::TempDir home;
        const std::string dir = k.home_set ? home.file(".KIV_QEV/") : home.path() + "/";
        if (!k.first_start && k.home_set) {
            ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
        }
        kivtest::Process::Options o = fresh_home(home, x.display_name());
        if (!k.home_set) {
            o.env.erase("HOME");
            o.unset_env = {"HOME"};
            o.cwd = home.path();
        }
        kivtest::Process first({kivtest::built_program("kiv")}, o);
        auto w = c.wait_window(kTitle);
        ASSERT_TRUE(w) << first.err();
        // The start-up is over (its log entry written) once the menus are up.
        ASSERT_NE(kivtest::dialog_at(c, *w, 1250 - 9 * 12, 1, 8), 0u) << first.err();
        ASSERT_TRUE(kivtest::file_exists(dir + "kiv.lock"));
        const auto before = files_in(dir);
        auto second = kivtest::run({kivtest::built_program("kiv")}, o, std::chrono::seconds(20));
        EXPECT_EQ(second.status, 1);
        EXPECT_EQ(second.err, "kiv: another kiv (process " + std::to_string(first.pid()) +
                                  ") is using the settings directory " + dir + "\n");
        EXPECT_EQ(second.out, "");
        EXPECT_TRUE(files_in(dir) == before) << "the second kiv wrote in the settings directory";
        EXPECT_TRUE(first.running()) << first.err();
        if (k.first_start) {
            ASSERT_NO_FATAL_FAILURE(end_with_saving(c, *w, first));
            std::vector<std::string> names;
            for (const auto& [name, bytes] : files_in(dir)) names.push_back(name);
            EXPECT_EQ(names, (std::vector<std::string>{"kiv.lock", "kivbak", "kivbak2", "kivbak3", "kivbak4"}));
        }
    }
}

TEST(KivProgram, MissingFontFallsBack) {
    kivtest::Xvfb x;
    kivtest::XClient c(x.display_name());
    // Take the project's font directory off the path: the mincho name no longer resolves.
    int n = 0;
    char** path = XGetFontPath(c.dpy(), &n);
    std::vector<char*> kept;
    for (int i = 0; i < n; ++i)
        if (std::string(path[i]).find("fonts") == std::string::npos ||
            std::string(path[i]).find("/usr/share") != std::string::npos)
            kept.push_back(path[i]);
    XSetFontPath(c.dpy(), kept.data(), static_cast<int>(kept.size()));
    XFreeFontPath(path);
    c.sync();
    kivtest::TempDir home;
    kivtest::Process kiv({kivtest::built_program("kiv")}, fresh_home(home, x.display_name()));
    auto w = c.wait_window(kTitle);
    ASSERT_TRUE(w) << kiv.err();
    EXPECT_TRUE(kivtest::eventually([&] {
        return kiv.err().find("FONT --mincho-medium-r-normal--18-*-75-75-c-180-jisx0208.1983-0 がありません!!") !=
               std::string::npos;
    })) << kiv.err();
    // The END dialog draws its texts in the stand-in of the missing font, and the editor ends
    // normally.
    ASSERT_TRUE(c.wait_viewable(*w));
    end_with_saving(c, *w, kiv);
}

TEST(KivProgram, IdleEditorUsesNoProcessorTime) {
    kivtest::Xvfb x;
    kivtest::XClient c(x.display_name());
    kivtest::TempDir home;
    kivtest::Process kiv({kivtest::built_program("kiv")}, fresh_home(home, x.display_name()));
    auto w = c.wait_window(kTitle);
    ASSERT_TRUE(w) << kiv.err();
    ASSERT_TRUE(c.wait_viewable(*w));
    // Start-up is done once the processor time stops growing; an editor that spins never gets here.
    long settled = cpu_ticks(kiv.pid());
    ASSERT_TRUE(kivtest::eventually(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            long now = cpu_ticks(kiv.pid());
            bool still = now == settled;
            settled = now;
            return still;
        },
        std::chrono::seconds(30)))
        << "the editor keeps using processor time after start-up";
    long before = cpu_ticks(kiv.pid());
    std::this_thread::sleep_for(std::chrono::seconds(3));
    long used = cpu_ticks(kiv.pid()) - before;
    // Well under 1% of a core over 3 s: at most 3 ticks of 10 ms.
    EXPECT_LE(used, 3);
}

TEST(KivProgram, StartsFromTheMainBackupAndRecordsAMissingTabletAsOff) {
    kivtest::TempDir home;
    setenv("HOME", home.path().c_str(), 1);
    ASSERT_EQ(alloc_pools(), 0);
    default_mode_state();
    default_settings();
    optparam.tablet = 1;
    optparam.back_cell = 201;
    optparam.back_rgb[0] = 0, optparam.back_rgb[1] = 0, optparam.back_rgb[2] = 255;
    optparam.fore_cell = 200;
    optparam.fore_rgb[0] = 255, optparam.fore_rgb[1] = 0, optparam.fore_rgb[2] = 0;
    ASSERT_EQ(file_bkrs(1), 0);

    EditorRun run(home);
    ASSERT_TRUE(run.shown()) << run.kiv.err();
    auto& c = run.c;
    EXPECT_TRUE(kivtest::eventually([&] { return c.pixel(run.main, 600, 500) == 201; }));
    EXPECT_TRUE(kivtest::eventually(
        [&] { return c.colour_of(run.main, 201) == kivtest::XClient::Rgb{0, 0, 255}; }));
    EXPECT_EQ(c.colour_of(run.main, 200), (kivtest::XClient::Rgb{255, 0, 0}));

    ASSERT_NO_FATAL_FAILURE(end_with_saving(c, run.main, run.kiv));  // END writes the backups
    optparam = OptParam{};
    ASSERT_EQ(file_bkrs(0), 0);
    EXPECT_EQ(optparam.tablet, 0);
    EXPECT_EQ(optparam.fore_cell, 200u);
    free_pools();
}

TEST(KivProgram, ARefusedMainBackupIsNamedOnStderrAndKeptBesideTheNextOne) {
    kivtest::TempDir home;
    setenv("HOME", home.path().c_str(), 1);
    ASSERT_EQ(alloc_pools(), 0);
    default_mode_state();
    default_settings();
    std::strcpy(fname_tbl[0], "WORK");
    optparam.fore_cell = 200;
    ASSERT_EQ(file_bkrs(1), 0);
    const std::string kivbak = home.path() + "/.KIV_QEV/kivbak";
    const std::string whole = kivtest::read_file(kivbak);
    const std::string cut = whole.substr(0, whole.size() / 2);
    kivtest::write_file(kivbak, cut);

    EditorRun run(home);
    ASSERT_TRUE(run.shown()) << run.kiv.err();
    ASSERT_NO_FATAL_FAILURE(end_with_saving(run.c, run.main, run.kiv));

    // One line naming the file and why; the refused bytes kept; the new backup from defaults.
    const std::string err = run.kiv.err();
    EXPECT_NE(err.find(kivbak), std::string::npos) << err;
    EXPECT_NE(err.find("short"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_TRUE(kivtest::read_file(kivbak + ".BAD") == cut);  // (too long to print)
    optparam = OptParam{};
    ASSERT_EQ(file_bkrs(0), 0);
    EXPECT_EQ(std::string(fname_tbl[0]), "");
    EXPECT_NE(optparam.fore_cell, 200u);
    free_pools();

    // A second refused backup goes beside the first, under the name the line gives.
    kivtest::write_file(kivbak, "second");
    EditorRun again(home);
    ASSERT_TRUE(again.shown()) << again.kiv.err();
    const std::string err2 = again.kiv.err();
    EXPECT_NE(err2.find("kept as " + kivbak + ".BAD.1;"), std::string::npos) << err2;
    EXPECT_EQ(kivtest::read_file(kivbak + ".BAD.1"), "second");
    EXPECT_TRUE(kivtest::read_file(kivbak + ".BAD") == cut);
}

TEST(KivProgram, ABackupThatIsNoRegularFileIsNamedAtStartAndWhereverItIsNotSaved) {
    kivtest::TempDir home;
    const std::string dir = home.path() + "/.KIV_QEV/";
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir + "kivbak").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo((dir + "kivbak3").c_str(), 0644), 0);
    const std::string start_lines =
        "kiv: " + dir + "kivbak not used (it is not a regular file); the backup cannot be saved until "
        "that file is removed; the settings and FILE slots start from their defaults\n"
        "kiv: " + dir + "kivbak3 not used (it is not a regular file); the backup cannot be saved until "
        "that file is removed; the user dot masks 13-15 start empty\n";
    const std::string not_saved = "kiv: " + dir + "kivbak not saved (Is a directory)\n"
                                  "kiv: " + dir + "kivbak3 not saved (Not a regular file)\n";
    {
        // END saves what it can, names the rest, and ends as ever.
        EditorRun run(home);
        ASSERT_TRUE(run.shown()) << run.kiv.err();
        ASSERT_NO_FATAL_FAILURE(end_with_saving(run.c, run.main, run.kiv));
        EXPECT_EQ(run.kiv.err(), start_lines + not_saved);
        EXPECT_EQ(kivtest::read_file(dir + "kivbak2").size(), 235u);
        EXPECT_EQ(kivtest::read_file(dir + "kivbak4").size(), 1143u);
    }
    // So does a crash exit.
    unlink((dir + "kivbak2").c_str());
    unlink((dir + "kivbak4").c_str());
    EditorRun run(home);
    ASSERT_TRUE(run.shown()) << run.kiv.err();
    ASSERT_TRUE(kivtest::dialog_at(run.c, run.main, 1250 - 9 * 12, 1, 8)) << "no main menu";
    run.kiv.signal(SIGTERM);
    auto status = run.kiv.wait(std::chrono::seconds(20));
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 1);
    EXPECT_EQ(run.kiv.err(), start_lines + not_saved);
    EXPECT_EQ(kivtest::read_file(dir + "kivbak2").size(), 235u);
    EXPECT_EQ(kivtest::read_file(dir + "kivbak4").size(), 1143u);
    struct stat st;
    EXPECT_TRUE(stat((dir + "kivbak").c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

TEST(KivProgram, StartsWhateverValuesItsBackupsHold) {
    struct Case {
        const char* name;
        std::function<void()> set;  // on the kept state before the four backups are written
        const char* field;          // named on stderr with kivbak, with the value; nullptr: all
                                    // ones, every file
    };
    const Case cases[] = {
        {"background cell 256", [] { optparam.back_cell = 256; }, "optparam back_cell 256"},
        {"background cell 2^32-1", [] { optparam.back_cell = 0xffffffff; }, "optparam back_cell 4294967295"},
        {"foreground cell 0", [] { optparam.fore_cell = 0; }, "optparam fore_cell 0"},
        {"foreground cell 127", [] { optparam.fore_cell = 127; }, "optparam fore_cell 127"},
        {"cursor 255", [] { optparam.cursor = 255; }, "optparam cursor 255"},
        {"tablet 2", [] { optparam.tablet = 2; }, "optparam tablet 2"},
        {"clear character 65535", [] { scbank[0].clrchar = 0xffff; }, "scbank clear character 65535"},
        {"screen bit mode 9", [] { scbank[0].bitmode = 9; }, "scbank bit mode 9"},
        {"panel width 255", [] { plbank[0].pnl_w = 255; }, "plbank panel width 255"},
        {"every byte 0xff", [] {}, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        kivtest::TempDir home;
        setenv("HOME", home.path().c_str(), 1);
        ASSERT_EQ(alloc_pools(), 0);
        optparam = OptParam{};  // the tablet and the delay are not among the defaults
        default_mode_state();
        default_settings();
        default_zef_params();
        default_zef2_params();
        k.set();
        ASSERT_EQ(file_bkrs(1) | zefdat_bkrs(1) | paintpt_bkrs(1) | zef2dat_bkrs(1), 0);
        free_pools();
        const std::string dir = home.path() + "/.KIV_QEV/";
        if (!k.field) {
            for (const char* name : {"kivbak", "kivbak2", "kivbak3", "kivbak4"}) {
                std::string bytes = kivtest::read_file(dir + name);
                size_t at = 0;  // kivbak's slot lines stay lines
                if (std::strcmp(name, "kivbak") == 0)
                    for (int s = 0; s < kFileSlots; ++s) at = bytes.find('\n', at) + 1;
                std::fill(bytes.begin() + static_cast<long>(at), bytes.end(), '\xff');
                kivtest::write_file(dir + name, bytes);
            }
        }

        EditorRun run(home);
        ASSERT_TRUE(run.shown()) << run.kiv.err();
        auto& c = run.c;
        EXPECT_TRUE(kivtest::dialog_at(c, run.main, 1250 - 9 * 12, 1, 8)) << "no main menu";
        EXPECT_TRUE(kivtest::eventually([&] { return c.pixel(run.main, 600, 500) == 254; }));
        ASSERT_TRUE(run.kiv.running()) << run.kiv.err();
        const std::string err = run.kiv.err();
        if (k.field) {
            EXPECT_EQ(c.colour_of(run.main, 254), (kivtest::XClient::Rgb{0, 0, 0}));
            EXPECT_EQ(c.colour_of(run.main, 255), (kivtest::XClient::Rgb{255, 255, 255}));
            EXPECT_EQ(err, "kiv: " + dir + "kivbak: 1 value out of range, taken as its default (" +
                               k.field + ")\n");
        } else {
            for (const char* name : {"kivbak:", "kivbak2:", "kivbak3:", "kivbak4:"})
                EXPECT_NE(err.find(dir + name), std::string::npos) << name << "\n" << err;
        }
    }
}

TEST(KivProgram, TabletDrivesTheIdleEditor) {
    kivtest::TempDir home;
    setenv("HOME", home.path().c_str(), 1);
    ASSERT_EQ(alloc_pools(), 0);
    default_mode_state();
    default_settings();
    optparam.tablet = 1;
    ASSERT_EQ(file_bkrs(1), 0);
    free_pools();

    kivtest::TabletSim sim;
    sim.queue_report('B', 10, 10);  // the switch-on check; then silent until the pen comes
    kivtest::Xvfb x;
    kivtest::XClient c(x.display_name());
    auto o = fresh_home(home, x.display_name());
    o.env["KIV_TABLET"] = sim.device();
    kivtest::Process kiv({kivtest::built_program("kiv")}, o);
    auto w = c.wait_window(kTitle);
    ASSERT_TRUE(w) << kiv.err();
    ASSERT_TRUE(c.wait_viewable(*w));
    const int menu_x = 1250 - 9 * 12;
    auto scr_mark = [&] { return c.pixel(*w, menu_x + 42 + 4, 1 + 4); };
    ASSERT_TRUE(kivtest::eventually([&] { return c.pixel(*w, menu_x + 4, 1 + 4) == 255; }));
    // Let the editor fall idle with nothing queued: it must go on polling the tablet.
    sim.clear_received();
    ASSERT_TRUE(sim.wait_received("M", std::chrono::seconds(10)));
    sim.clear_received();
    ASSERT_TRUE(sim.wait_received("M", std::chrono::seconds(10)));
    // The pen presses SCR in the main menu, and releases.
    const int sx = menu_x + 42 + 22, sy = 1 + 17;
    auto pen = [&](char code) {
        sim.queue_report(code, kivtest::TabletSim::raw_x_for(sx), kivtest::TabletSim::raw_y_for(sy));
    };
    pen('B');
    pen('J');
    pen('B');
    EXPECT_TRUE(kivtest::eventually([&] { return scr_mark() == 255; }, std::chrono::seconds(30)))
        << kiv.err();
    kiv.signal(SIGTERM);
    kiv.wait();
}
