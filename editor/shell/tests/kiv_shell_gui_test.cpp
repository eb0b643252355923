// The shell inside the whole editor on a private server: the crash exits (banner, status,
// backups, usage log) on a signal, a protocol error and a lost server, END with and without
// saving, the start-up WARNING, HELP, and the image modes with stand-in programs first on PATH.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "editor/files/state_backup.hpp"
#include "editor/shell/crash_exit.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/usage_log.hpp"
#include "testing/kiv_session.hpp"
#include "testing/process.hpp"
#include "testing/xvfb.hpp"

namespace {

using namespace std::chrono_literals;
using kivtest::XClient;

const char kTitle[] = "KIV-TOOL Ver 1.50 95/02/17 : 11:25:21";
const char* const kBackups[] = {"kivbak", "kivbak2", "kivbak3", "kivbak4"};
constexpr int kMenuX = 1250 - 9 * 12;

// Centre of main-menu button i (sub menu: `sub`) on the screen.
int button_x(int i) { return kMenuX + (i % 2 == 0 ? 0 : 42) + 22; }
int button_y(int i, bool sub) { return (sub ? 142 : 1) + (i / 2) * 32 + 17; }

class KivShell : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(access(kivtest::built_program("kiv").c_str(), X_OK), 0) << "kiv is not built in this tree";
        settings = home.path() + "/.KIV_QEV/";
        mkdir(settings.c_str(), 0755);
    }
    // Starts the editor; `path_first` goes in front of PATH.
    void start(const std::string& path_first = "") {
        kivtest::Process::Options o = kivtest::editor_options(home, x.display_name());
        if (!path_first.empty()) o.env["PATH"] = path_first + ":" + getenv("PATH");
        kiv = std::make_unique<kivtest::Process>(
            std::vector<std::string>{kivtest::built_program("kiv")}, o);
        auto w = c.wait_window(kTitle);
        ASSERT_TRUE(w) << kiv->err();
        main = *w;
        ASSERT_TRUE(c.wait_viewable(main));
    }
    // Waits until the main menu is up (its panel at the right edge).
    bool menus_up() { return kivtest::dialog_at(c, main, kMenuX, 1, 8, 10s) != 0; }
    unsigned long menu_mark(int i) {
        return c.pixel(main, kMenuX + (i % 2 == 0 ? 0 : 42) + 4, 1 + (i / 2) * 32 + 4);
    }
    void press_sub(int i) { c.click(button_x(i), button_y(i, true)); }
    void press_main(int i) { c.click(button_x(i), button_y(i, false)); }
    // Presses again while the mode still drops presses queued behind its start-up events.
    bool press_sub_until(int i, const std::function<bool()>& done) {
        return kivtest::click_until(c, button_x(i), button_y(i, true), done, kivtest::editor_probe(c, main));
    }
    bool press_main_until(int i, const std::function<bool()>& done) {
        return kivtest::click_until(c, button_x(i), button_y(i, false), done, kivtest::editor_probe(c, main));
    }
    Window dialog(int x, int y, int parts) {
        return kivtest::dialog_at(c, main, x, y, parts, 10ms);
    }
    std::string backup(const char* name) { return kivtest::read_file(settings + name); }
    // The current start's slot of today's record in the usage log.
    std::string today_slot(int n) {
        int month = 0, day = 0;
        today_month_day(&month, &day);
        std::string log = kivtest::read_file(settings + "kivoprf.dat");
        if (log.size() != 2048) return "size " + std::to_string(log.size());
        return log.substr(64 + 64 * (day - 1) + 1 + 6 * (n - 1), 6);
    }

    kivtest::Xvfb x;
    XClient c{x.display_name()};
    kivtest::TempDir home;
    std::string settings;
    std::unique_ptr<kivtest::Process> kiv;
    Window main = 0;
};

TEST_F(KivShell, SignalsPrintTheirBannerWriteTheBackupsAndExitWithOne) {
    struct Case {
        int sig;
        int banner;
    };
    for (Case k : {Case{SIGSEGV, 4}, Case{SIGHUP, 2}, Case{SIGBUS, 3}, Case{SIGSYS, 5}}) {
        for (const char* b : kBackups) unlink((settings + b).c_str());
        start();
        ASSERT_TRUE(menus_up());
        // Into MAP, so the crash names mode 3. The pixel lies on the MAP button both where the
        // menus stand and at x 1170, where the map editor moves them.
        ASSERT_TRUE(press_main_until(3, [&] { return c.pixel(main, 1170 + 42 + 4, 1 + 32 + 4) == 255; }));
        kiv->signal(k.sig);
        auto status = kiv->wait(20s);
        ASSERT_TRUE(status) << k.sig;
        EXPECT_EQ(*status, 1) << k.sig << kiv->err();
        EXPECT_EQ(kiv->out(), crash_banner(k.banner)) << k.sig;
        for (const char* b : kBackups) EXPECT_TRUE(kivtest::file_exists(settings + b)) << b;
        EXPECT_EQ(today_slot(1).substr(0, 1), std::string(1, '\x04')) << k.sig;
        unlink((settings + "kivoprf.dat").c_str());
        ASSERT_TRUE(kivtest::eventually([&] { return !c.find_window(kTitle); }));
    }
    EXPECT_EQ(std::string(crash_banner(4)),
              "******************************************************\n"
              "*                                                    *\n"
              "*             ( Segmentation  Error )                *\n"
              "*                                                    *\n"
              "******************************************************\n");
}

TEST_F(KivShell, TerminationInterruptAndQuitKeepTheWorkForTheNextStart) {
    // The editor leaves an interrupt or a quit ignored that it was started with (as a background
    // job of a script is): this run's own may be, and must not be handed on.
    signal(SIGINT, SIG_DFL);
    signal(SIGQUIT, SIG_DFL);
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(strsignal(sig));
        for (const char* b : kBackups) unlink((settings + b).c_str());
        start();
        ASSERT_TRUE(menus_up());
        // The edit: the automatic transmission switched on with the character editor's button,
        // whose label turns from "Manual" to "Auto" (the columns of the "M" go blank).
        Window trans = kivtest::dialog_at(c, main, 762, 1, 2);
        ASSERT_NE(trans, 0u);
        auto label = [&] { return c.cells(trans, 12, 2, 12, 20); };
        auto blank = [&] {
            auto v = label();
            return std::all_of(v.begin(), v.end(), [](uint8_t p) { return p == 254; });
        };
        ASSERT_TRUE(kivtest::eventually([&] { return !blank(); })) << "no \"Manual\"";
        XClient::Geometry g = c.geometry(trans);
        ASSERT_TRUE(kivtest::click_until(c, g.x + 48, g.y + 10, blank, kivtest::editor_probe(c, main)));

        kiv->signal(sig);
        auto status = kiv->wait(20s);
        ASSERT_TRUE(status);
        EXPECT_EQ(*status, 1) << kiv->err();
        EXPECT_EQ(kiv->out(), crash_banner(2));
        for (const char* b : kBackups) EXPECT_TRUE(kivtest::file_exists(settings + b)) << b;
        ASSERT_TRUE(kivtest::eventually([&] { return !c.find_window(kTitle); }));

        // The next start reads it back: the reminder of the automatic transmission comes first.
        start();
        EXPECT_NE(kivtest::dialog_at(c, main, 315, 246, 1), 0u);
        kiv.reset();
        ASSERT_TRUE(kivtest::eventually([&] { return !c.find_window(kTitle); }));
    }

    // Started with the interrupt, the quit and the hang-up ignored (a script's background job,
    // nohup), the editor goes on ignoring the interrupt and the quit and catches the hang-up, and
    // a program it starts (IMAGE2's, a stand-in that notes the signals it ignores) ignores all
    // three.
    for (const char* b : kBackups) unlink((settings + b).c_str());
    kivtest::TempDir bin;
    const std::string ignored = home.file("trv-ignores");
    kivtest::write_file(bin.file("trv"), "#!/bin/sh\nsed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status > " +
                                             ignored + ".part && mv " + ignored + ".part " + ignored + "\n");
    chmod(bin.file("trv").c_str(), 0755);
    signal(SIGINT, SIG_IGN);
    signal(SIGQUIT, SIG_IGN);
    signal(SIGHUP, SIG_IGN);
    start(bin.path());
    signal(SIGINT, SIG_DFL);
    signal(SIGQUIT, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
    ASSERT_TRUE(menus_up());
    ASSERT_TRUE(press_main_until(6, [&] { return kivtest::file_exists(ignored); }));
    const unsigned long long mask = std::stoull(kivtest::read_file(ignored), nullptr, 16);
    EXPECT_TRUE(mask & (1ull << (SIGINT - 1))) << kivtest::read_file(ignored);
    EXPECT_TRUE(mask & (1ull << (SIGHUP - 1))) << kivtest::read_file(ignored);
    EXPECT_TRUE(mask & (1ull << (SIGQUIT - 1))) << kivtest::read_file(ignored);
    ASSERT_TRUE(c.wait_viewable(main));
    ASSERT_TRUE(menus_up());
    kiv->signal(SIGINT);
    kiv->signal(SIGQUIT);
    EXPECT_FALSE(kiv->wait(1s)) << "an ignored interrupt or quit ended the editor";
    kiv->signal(SIGHUP);
    auto status = kiv->wait(20s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 1) << kiv->err();
    EXPECT_EQ(kiv->out(), crash_banner(2));
    for (const char* b : kBackups) EXPECT_TRUE(kivtest::file_exists(settings + b)) << b;
}

TEST_F(KivShell, AProtocolErrorGivesTheXErrorBanner) {
    start();
    ASSERT_TRUE(menus_up());
    Window sub = kivtest::dialog_at(c, main, kMenuX, 142, 7);
    ASSERT_NE(sub, 0u);
    // Another client destroys the sub menu's panel: leaving the mode unmaps it, which fails.
    XDestroyWindow(c.dpy(), sub);
    XSync(c.dpy(), False);
    EXPECT_TRUE(press_main_until(1, [&] { return !kiv->running(); }));
    auto status = kiv->wait(20s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 1) << kiv->err();
    EXPECT_EQ(kiv->out(), crash_banner(0));
    for (const char* b : kBackups) EXPECT_TRUE(kivtest::file_exists(settings + b)) << b;
    EXPECT_EQ(today_slot(1).substr(0, 1), std::string(1, '\x02'));  // SCR had been chosen
}

TEST(KivShellServer, LosingTheServerGivesTheXIOBanner) {
    ASSERT_EQ(access(kivtest::built_program("kiv").c_str(), X_OK), 0) << "kiv is not built in this tree";
    kivtest::Xvfb x;
    kivtest::TempDir home;
    std::string settings = home.path() + "/.KIV_QEV/";
    mkdir(settings.c_str(), 0755);
    kivtest::Process kiv({kivtest::built_program("kiv")}, kivtest::editor_options(home, x.display_name()));
    {
        // The test's own connection is closed before the server goes.
        XClient c(x.display_name());
        auto w = c.wait_window(kTitle);
        ASSERT_TRUE(w) << kiv.err();
        ASSERT_NE(kivtest::dialog_at(c, *w, kMenuX, 1, 8), 0u);
    }
    x.kill_server();
    auto status = kiv.wait(20s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 1) << kiv.err();
    EXPECT_EQ(kiv.out(), crash_banner(1));
    for (const char* b : kBackups) EXPECT_TRUE(kivtest::file_exists(settings + b)) << b;
    int month = 0, day = 0;
    today_month_day(&month, &day);
    std::string log = kivtest::read_file(settings + "kivoprf.dat");
    ASSERT_EQ(log.size(), 2048u);
    EXPECT_EQ(log[64 + 64 * (day - 1) + 1], 1);  // crashed in CGE
}

TEST_F(KivShell, EndWithoutSavingLeavesTheBackupsAndNoGoesBackToEditing) {
    for (const char* b : kBackups) kivtest::write_file(settings + b, std::string("old ") + b);
    start();
    ASSERT_TRUE(menus_up());
    ASSERT_TRUE(press_sub_until(5, [&] { return dialog(315, 246, 9) != 0; }));
    Window end = dialog(315, 246, 9);
    auto parts = c.children(end);
    auto filled = [&](int i) {
        XClient::Geometry g = c.geometry(parts[i]);
        return c.pixel(parts[i], static_cast<int>(g.width) / 2, static_cast<int>(g.height) / 2);
    };
    EXPECT_TRUE(kivtest::eventually([&] { return filled(5) == 255 && filled(6) == 254; }));
    kivtest::click_middle(c, parts[6]);  // "保存しない"
    EXPECT_TRUE(kivtest::eventually([&] { return filled(5) == 254 && filled(6) == 255; }));
    kivtest::click_middle(c, parts[8]);  // NO: back to editing
    ASSERT_TRUE(c.wait_viewable(end, false));
    EXPECT_TRUE(kiv->running());

    // Opened again, saving is chosen again.
    ASSERT_TRUE(press_sub_until(5, [&] { return c.wait_viewable(end, true, 10ms); }));
    EXPECT_TRUE(kivtest::eventually([&] { return filled(5) == 255 && filled(6) == 254; }));
    kivtest::click_middle(c, parts[6]);
    EXPECT_TRUE(kivtest::eventually([&] { return filled(6) == 255; }));
    kivtest::click_middle(c, parts[7]);  // YES without saving
    auto status = kiv->wait(20s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0) << kiv->err();
    // Backups this short are refused at start-up and kept aside; nothing writes their names.
    for (const char* b : kBackups) {
        EXPECT_EQ(backup((std::string(b) + ".BAD").c_str()), std::string("old ") + b);
        EXPECT_FALSE(kivtest::file_exists(settings + b)) << b;
    }
}

TEST_F(KivShell, EndSavingWritesTheFourBackups) {
    for (const char* b : kBackups) kivtest::write_file(settings + b, "old");
    start();
    ASSERT_TRUE(menus_up());
    press_sub(5);
    ASSERT_TRUE(kivtest::confirm_end(c, main));
    auto status = kiv->wait(20s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0) << kiv->err();
    for (const char* b : kBackups) EXPECT_NE(backup(b), "old") << b;
    EXPECT_EQ(backup("kivbak3").size(), 192u);
}

TEST_F(KivShell, WarningComesBeforeTheMenusWhenAutomaticTransmissionWasOn) {
    setenv("HOME", home.path().c_str(), 1);
    ASSERT_EQ(alloc_pools(), 0);
    default_mode_state();
    default_settings();
    AutoTransmitSW = 1;
    ASSERT_EQ(zefdat_bkrs(1), 0);
    free_pools();

    start();
    Window warning = kivtest::dialog_at(c, main, 315, 246, 1);
    ASSERT_NE(warning, 0u);
    EXPECT_EQ(kivtest::dialog_at(c, main, kMenuX, 1, 8, 300ms), 0u);  // no menus yet
    XClient::Geometry g = c.geometry(warning);
    c.click(g.x + 40, g.y + 20);  // the text area does nothing
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(c.wait_viewable(warning, true, 100ms));
    kivtest::click_middle(c, c.children(warning)[0]);  // "ＯＫ！"
    EXPECT_TRUE(menus_up());
    EXPECT_EQ(kivtest::dialog_at(c, main, 315, 246, -1, 300ms), 0u);
}

TEST_F(KivShell, HelpListsTheToolsAndAnOutsidePressOnlyClosesIt) {
    start();
    ASSERT_TRUE(menus_up());
    ASSERT_TRUE(press_sub_until(6, [&] { return dialog(300, 200, 19 * 2 + 1) != 0; }));
    Window help = dialog(300, 200, 19 * 2 + 1);
    auto parts = c.children(help);
    XClient::Geometry exit_g = c.geometry(parts.back());
    XClient::Geometry hg = c.geometry(help);
    EXPECT_EQ(exit_g.x - static_cast<int>(exit_g.border) - hg.x, 610 - 60);
    EXPECT_EQ(exit_g.y - static_cast<int>(exit_g.border) - hg.y, 522 - 48);
    XClient::Geometry last_icon = c.geometry(parts[36]);
    EXPECT_EQ(last_icon.y - hg.y, 10 + 50 * 9);  // ten rows, the last one half empty
    kivtest::click_middle(c, parts[0]);          // its own icon: nothing
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(c.wait_viewable(help, true, 100ms));
    // A press outside closes it and does not switch the mode (pressed again only while the
    // dialog still shows, as the editor may drop a press queued behind its repaints).
    EXPECT_TRUE(press_main_until(
        1, [&] { return kivtest::dialog_at(c, main, 300, 200, -1, 10ms) == 0; }));
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(menu_mark(0), 255u);
    EXPECT_EQ(menu_mark(1), 254u);

    // SCR's list has 15 tools.
    ASSERT_TRUE(press_main_until(1, [&] { return menu_mark(1) == 255; }));
    ASSERT_TRUE(press_sub_until(6, [&] { return dialog(300, 200, 15 * 2 + 1) != 0; }));
    help = dialog(300, 200, 15 * 2 + 1);
    kivtest::click_middle(c, c.children(help).back());  // EXIT
    EXPECT_TRUE(
        kivtest::eventually([&] { return kivtest::dialog_at(c, main, 300, 200, -1, 10ms) == 0; }));
    EXPECT_TRUE(kiv->running());
}

TEST_F(KivShell, ImageModesRunTheirProgramWithTheMainWindowHidden) {
    kivtest::TempDir bin;
    // A stand-in converter: notes its start and its arguments, then waits for the test.
    kivtest::write_file(bin.file("trv"), "#!/bin/sh\nls -l /proc/$$/fd > " + home.file("trv-fds") +
                                             "\necho \"$#\" > " + home.file("trv-ran") +
                                             "\nwhile [ ! -e " + home.file("trv-go") +
                                             " ]; do sleep 0.05; done\n");
    chmod(bin.file("trv").c_str(), 0755);
    start(bin.path());
    ASSERT_TRUE(menus_up());
    // From SCR, so that coming back to the previous mode is told apart from the first one.
    ASSERT_TRUE(press_main_until(1, [&] { return menu_mark(1) == 255; }));
    ASSERT_TRUE(press_main_until(6, [&] { return kivtest::file_exists(home.file("trv-ran")); }));
    EXPECT_EQ(kivtest::read_file(home.file("trv-ran")), "0\n");  // no arguments
    // The editor's X connection is not handed to the child.
    EXPECT_EQ(kivtest::read_file(home.file("trv-fds")).find("socket:"), std::string::npos)
        << kivtest::read_file(home.file("trv-fds"));
    EXPECT_TRUE(c.wait_viewable(main, false));
    kivtest::write_file(home.file("trv-go"), "");
    ASSERT_TRUE(c.wait_viewable(main));
    EXPECT_TRUE(kivtest::eventually([&] { return menu_mark(1) == 255 && menu_mark(6) == 254; }));
    EXPECT_EQ(menu_mark(0), 254u);
    // One entry into CGE, two into SCR, none for the image mode.
    EXPECT_TRUE(
        kivtest::eventually([&] { return today_slot(1) == std::string("\0\1\2\0\0\0", 6); }));

    // A press on the current mode's own button enters nothing (the count below stays).
    press_main(1);
    // IMAGE 3's program is not on PATH: the child ends at once and the editor goes on in SCR.
    EXPECT_TRUE(
        press_main_until(7, [&] { return today_slot(1) == std::string("\0\1\3\0\0\0", 6); }));
    EXPECT_TRUE(c.wait_viewable(main));
    // Said before the window came back.
    EXPECT_NE(kiv->err().find("kiv: cannot start trv2: No such file or directory"), std::string::npos)
        << kiv->err();
    EXPECT_TRUE(kivtest::eventually([&] { return menu_mark(1) == 255; }));
    EXPECT_TRUE(kiv->running());
    EXPECT_EQ(kiv->out(), "");
}

TEST_F(KivShell, AnImageToolThatCannotBeStartedIsNamed) {
    kivtest::TempDir bin;
    kivtest::write_file(bin.file("img_kiv"), "#!/bin/sh\n");  // on PATH but not executable
    chmod(bin.file("img_kiv").c_str(), 0644);
    kivtest::Process::Options o = kivtest::editor_options(home, x.display_name());
    o.env["PATH"] = bin.path();
    kiv = std::make_unique<kivtest::Process>(std::vector<std::string>{kivtest::built_program("kiv")}, o);
    auto w = c.wait_window(kTitle);
    ASSERT_TRUE(w) << kiv->err();
    main = *w;
    ASSERT_TRUE(menus_up());
    ASSERT_TRUE(press_main_until(5, [&] { return kiv->err().find("img_kiv") != std::string::npos; }));
    EXPECT_NE(kiv->err().find("kiv: cannot start img_kiv: Permission denied"), std::string::npos) << kiv->err();
    EXPECT_TRUE(c.wait_viewable(main));
    EXPECT_TRUE(kiv->running());
}

TEST_F(KivShell, ImageToolGetsTheExchangeFilesAndTheirChangesComeBack) {
    kivtest::TempDir bin;
    // A stand-in image tool that puts dot value 1 into the first character of bank 0 and keeps
    // a copy of the file as it leaves it.
    const std::string dir = settings, cgx = settings + "KIV-0.CGX";
    const std::string before = home.file("before.CGX"), changed = home.file("changed.CGX");
    kivtest::write_file(bin.file("img_kiv"),
                        "#!/bin/sh\nls " + dir + " > " + home.file("seen") + "\ncp " + cgx + " " +
                            before + "\nprintf '\\001' | dd of=" + cgx +
                            " bs=1 seek=5 conv=notrunc 2>/dev/null\ncp " + cgx + " " + changed +
                            "\n");
    chmod(bin.file("img_kiv").c_str(), 0755);
    start(bin.path());
    ASSERT_TRUE(menus_up());
    ASSERT_TRUE(press_main_until(5, [&] { return kivtest::file_exists(home.file("seen")); }));
    ASSERT_TRUE(c.wait_viewable(main));
    std::string seen = kivtest::read_file(home.file("seen"));
    for (const char* f : {"KIV-0.CGX", "KIV-3.CGX", "KIV-0.COL", "KIV-3.COL"})
        EXPECT_NE(seen.find(f), std::string::npos) << f;
    // Read back and removed after the normal exit.
    EXPECT_TRUE(kivtest::eventually([&] { return !kivtest::file_exists(settings + "KIV-0.COL"); }));
    EXPECT_NE(kivtest::read_file(before), kivtest::read_file(changed));

    // An image tool that dies of a signal: nothing is read back, the files stay. The banks it
    // is handed carry the first tool's change.
    kivtest::write_file(bin.file("img_kiv"), "#!/bin/sh\ncmp -s " + cgx + " " + changed +
                                                 " && touch " + home.file("alike") + "\ntouch " +
                                                 home.file("died") + "\nkill -9 $$\n");
    ASSERT_TRUE(press_main_until(5, [&] { return kivtest::file_exists(home.file("died")); }));
    EXPECT_TRUE(kivtest::file_exists(home.file("alike")));
    ASSERT_TRUE(c.wait_viewable(main));
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(kivtest::file_exists(settings + "KIV-0.COL"));
    EXPECT_TRUE(kiv->running());
}

}  // namespace
