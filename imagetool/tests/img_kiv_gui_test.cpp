// img_kiv itself on a private 8-bit server, driven through XTEST and read back: the colour
// panels, the colour windows, the menus, a failing reducer, the backup file and the start-up time.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "imagetool/imgtool_state.hpp"
#include "img_kiv_screen.hpp"
#include "testing/process.hpp"
#include "testing/xvfb.hpp"

namespace {

using namespace std::chrono_literals;
using kivtest::XClient;
using namespace imgtest::places;

// Start to the last window drawn (the sanitizers slow every start several times over).
// A command's result on screen after the release that chose it likewise.
#ifdef KIV_SANITIZED
constexpr auto kStartBudget = 600ms;
constexpr auto kResultBudget = 300ms;
#else
constexpr auto kStartBudget = 200ms;
constexpr auto kResultBudget = 100ms;
#endif

// The environment of an img_kiv with HOME at `home` on `display`, found by name with
// `path_first` in front of the built programs on PATH, no tablet, `env` added.
kivtest::Process::Options tool_options(const kivtest::TempDir& home, const std::string& display,
                                       const std::string& path_first = "",
                                       const std::map<std::string, std::string>& env = {}) {
    kivtest::Process::Options o;
    o.env["HOME"] = home.path();
    o.env["DISPLAY"] = display;
    o.env["ASAN_OPTIONS"] = "detect_leaks=0";
    o.env["KIV_IMG_TABLET"] = home.file("no-tablet");
    for (const auto& [name, value] : env) o.env[name] = value;
    const std::string bin = kivtest::built_program("img_kiv");
    o.env["PATH"] = (path_first.empty() ? "" : path_first + ":") + bin.substr(0, bin.rfind('/')) + ":" +
                    std::getenv("PATH");
    return o;
}

// A running img_kiv with its own home and settings directory.
struct ImgKiv : imgtest::ImgKivScreen {
    kivtest::Xvfb x;
    XClient c{x.display_name()};
    kivtest::TempDir home;
    std::unique_ptr<kivtest::Process> p;
    std::chrono::steady_clock::duration start_time{};
    std::map<std::string, std::string> env;  // more of the program's environment
    std::vector<std::string> command{"img_kiv"};  // how it is started (by name, on PATH)

    ImgKiv() : ImgKivScreen(c) { mkdir(settings("").c_str(), 0755); }
    std::string settings(const std::string& name) const { return home.file(".KIV_QEV/" + name); }

    // Starts img_kiv by name; `path_first` goes in front of the built programs on PATH; the
    // file selectors open in `cwd` (empty: the test's own directory).
    void start(const std::string& path_first = "", const std::string& cwd = "") {
        kivtest::Process::Options o = tool_options(home, x.display_name(), path_first, env);
        o.cwd = cwd;
        const auto t0 = std::chrono::steady_clock::now();
        p = std::make_unique<kivtest::Process>(command, o);
        ASSERT_TRUE(attach()) << p->err();
        start_time = std::chrono::steady_clock::now() - t0;
    }
    // EXIT, and the program's end.
    void exit_tool() {
        press_exit();
        auto status = p->wait(20s);
        ASSERT_TRUE(status);
        EXPECT_EQ(*status, 0) << p->err();
    }};

// A backup whose working image is `work` (and the source the same), with one fixed colour.
std::string backup_of(const std::string& work, const std::string& fixed = std::string("\x09\0\0", 3)) {
    std::string b = work + work + std::string(kRawRgbBytes, '\0') + fixed + std::string(768 - fixed.size(), '\0');
    const int n = static_cast<int>(fixed.size() / 3);
    return b + std::string{0, 0, 0, static_cast<char>(n)};
}

const XClient::Rgb kLeft{200, 100, 50}, kRight{10, 20, 30}, kBlack{0, 0, 0};

// A picture whose left half is `left` and right half `right`; by default palette 1 and 2 after
// the key colour.
std::string two_halves(XClient::Rgb left = kLeft, XClient::Rgb right = kRight) {
    std::string w(kRawRgbBytes, '\0');
    for (int i = 0; i < kImgPixels; ++i) {
        const XClient::Rgb& c = i % kImgSide < 128 ? left : right;
        w[3 * i] = static_cast<char>(c.r);
        w[3 * i + 1] = static_cast<char>(c.g);
        w[3 * i + 2] = static_cast<char>(c.b);
    }
    return w;
}

// Centre of an arrow of a colour panel: panel 0 COLOR CONTROL, 1 COLOR NUKI; row 0-2 (R, G, B).
void arrow_at(const ImgKiv& k, int panel, int row, bool increase, int* x, int* y) {
    const int px = 755 + 1, py = (panel == 0 ? 675 : 600) + 1;
    *x = k.mx + px + (increase ? 130 : -1) + 9;
    *y = k.my + py + 16 + 17 * row + 9;
}

uint8_t component(const XClient::Rgb& c, int row) { return row == 0 ? c.r : row == 1 ? c.g : c.b; }

TEST(ImgKivPanels, ArrowsStepWrapAndRepeatOnlyAfterTheirDelay) {
    ImgKiv k;
    ASSERT_NO_FATAL_FAILURE(k.start());
    // Each arrow steps its own component of its own panel's cell by one.
    for (int panel = 0; panel < 2; ++panel)
        for (int row = 0; row < 3; ++row) {
            const unsigned long cell = panel == 0 ? 14 : 15;
            int x, y;
            arrow_at(k, panel, row, true, &x, &y);
            k.c.click(x, y);
            ASSERT_TRUE(kivtest::eventually([&] { return component(k.cell(cell), row) == 1; }))
                << panel << "/" << row;
            for (int other = 0; other < row; ++other) EXPECT_EQ(component(k.cell(cell), other), 1);
            for (int other = row + 1; other < 3; ++other) EXPECT_EQ(component(k.cell(cell), other), 0);
        }
    // Down from 01: 00, then FF.
    int x, y;
    arrow_at(k, 0, 0, false, &x, &y);
    k.c.click(x, y);
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(14).r == 0; }));
    k.c.click(x, y);
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(14).r == 0xFF; }));
    // Held for less than 700 ms: one step only.
    arrow_at(k, 0, 1, true, &x, &y);
    k.c.click(x, y, 1, 350ms);
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(14).g == 2; }));
    std::this_thread::sleep_for(800ms);
    EXPECT_EQ(k.cell(14).g, 2);
    // Held past 700 ms: it repeats while held (the value leaves 01 and its first step 02),
    // and stops with the release.
    arrow_at(k, 0, 2, true, &x, &y);
    k.c.move(x, y);
    std::this_thread::sleep_for(30ms);
    k.c.press(1);
    const bool repeated = kivtest::eventually([&] { return k.cell(14).b > 2; });
    k.c.release(1);
    EXPECT_TRUE(repeated);
    ASSERT_TRUE(kivtest::eventually([&] {
        const uint8_t a = k.cell(14).b;
        std::this_thread::sleep_for(300ms);
        return a == k.cell(14).b;
    }));
    // The swatches show cells 14 and 15.
    EXPECT_EQ(k.at(755 + 1 + 150 + 1 + 20, 675 + 1 + 18 + 1 + 20), 14u);
    EXPECT_EQ(k.at(755 + 1 + 150 + 1 + 20, 600 + 1 + 18 + 1 + 20), 15u);
    k.exit_tool();
}

// The backup file: images and fixed colours of the last run come back and are kept again;
// the first run (no backup) starts black and writes one at EXIT. Idle, the tool sleeps; its
// text boxes take keys.
TEST(ImgKivBackup, KeptBetweenRunsAndShownAtStart) {
    ImgKiv k;
    std::string backup(3 * kRawRgbBytes, '\0');
    for (int i = 0; i < kImgPixels; ++i) {
        backup[kRawRgbBytes + 3 * i] = static_cast<char>(200);  // the working image: one colour
        backup[kRawRgbBytes + 3 * i + 1] = 100;
        backup[kRawRgbBytes + 3 * i + 2] = 50;
    }
    backup += std::string(768, '\0');
    backup[3 * kRawRgbBytes] = 9;
    backup += std::string("\0\0\0\1", 4);
    kivtest::write_file(k.settings("img_kiv_backup"), backup);
    ASSERT_NO_FATAL_FAILURE(k.start());
    // Palette: the key colour, then the image's colour.
    EXPECT_TRUE(kivtest::eventually([&] { return k.cell(17) == (XClient::Rgb{200, 100, 50}); }));
    EXPECT_EQ(k.cell(16), (XClient::Rgb{0, 0, 0}));
    EXPECT_EQ(k.cell(18), (XClient::Rgb{0, 0, 0}));
    // The grey ramp.
    EXPECT_EQ(k.cell(2), (XClient::Rgb{0xA7, 0xA7, 0xA7}));
    EXPECT_EQ(k.cell(13), (XClient::Rgb{0xFF, 0xFF, 0xFF}));
    // Sitting idle with every window up: under 5% of a core over three seconds (time is counted in
    // whole ticks, and a loaded machine adds a few; a loop that does not sleep takes the core).
    std::this_thread::sleep_for(500ms);
    const double before = kivtest::cpu_seconds(k.p->pid());
    std::this_thread::sleep_for(3s);
    EXPECT_LT(kivtest::cpu_seconds(k.p->pid()) - before, 0.15);
    ASSERT_NO_FATAL_FAILURE(k.exit_tool());
    EXPECT_EQ(kivtest::read_file(k.settings("img_kiv_backup")), backup);

    const auto first_start = k.start_time;
    unlink(k.settings("img_kiv_backup").c_str());
    ASSERT_NO_FATAL_FAILURE(k.start());
    // From the start to every window drawn, the quicker of the two starts.
    EXPECT_LT(std::min(first_start, k.start_time), kStartBudget);
    EXPECT_EQ(k.cell(17), (XClient::Rgb{0, 0, 0}));
    // The text boxes stand under the image and message windows; between those two the top
    // one takes keys, and its Return prints the text.
    k.c.move(k.mx + 554, k.my + 540);
    for (const char* key : {"a", "b", "1", "Return"}) k.c.key(key);
    EXPECT_TRUE(kivtest::eventually([&] { return k.p->out() == "ab1\n"; })) << k.p->out();
    ASSERT_NO_FATAL_FAILURE(k.exit_tool());
    EXPECT_EQ(kivtest::read_file(k.settings("img_kiv_backup")), std::string(590596, '\0'));
}

// A TERM, a hang-up or a quit (a logout, kill, Ctrl-\) keeps the pictures as EXIT does before the
// tool ends with status 1, also while a converter runs, which goes with it; the next start shows
// them. A hang-up the tool was started with ignored stays ignored.
TEST(ImgKivBackup, TermHangUpAndQuitKeepThePictures) {
    ImgKiv k;
    const XClient::Rgb grey_dark{20, 20, 20}, grey_light{116, 116, 116};
    kivtest::write_file(k.settings("img_kiv_backup"), backup_of(two_halves()));
    ASSERT_NO_FATAL_FAILURE(k.start());
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(17) == kLeft && k.cell(18) == kRight; }));
    ASSERT_TRUE(k.choose(4, 39, 41));  // 白黒階調化Ｃ
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(17) == grey_dark && k.cell(18) == grey_light; }));
    k.p->signal(SIGTERM);
    auto status = k.p->wait(20s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 1) << k.p->err();

    // A reducer that does not end by itself: a hang-up while the tool waits for it.
    kivtest::TempDir bin;
    const std::string pid_file = bin.file("pid");
    kivtest::write_file(bin.file("trvconv"), "#!/bin/sh\necho $$ > " + pid_file + "\nexec sleep 60\n");
    chmod(bin.file("trvconv").c_str(), 0755);
    ASSERT_NO_FATAL_FAILURE(k.start(bin.path()));
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(17) == grey_dark && k.cell(18) == grey_light; }))
        << "the picture at the TERM is back";
    ASSERT_TRUE(k.choose(4, 2, 41, nullptr, false));  // TRV変換1-16, left running
    ASSERT_TRUE(kivtest::eventually([&] { return kivtest::read_file(pid_file).find('\n') != std::string::npos; }));
    const pid_t reducer = static_cast<pid_t>(std::stol(kivtest::read_file(pid_file)));
    k.p->signal(SIGHUP);
    status = k.p->wait(20s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 1) << k.p->err();
    EXPECT_NE(kill(reducer, 0), 0) << "the reducer was left running";
    // The undo point was taken, the picture stayed.
    std::string grey = kivtest::read_file(k.settings("img_kiv_backup")).substr(kRawRgbBytes, kRawRgbBytes);
    ASSERT_EQ(grey.size(), static_cast<size_t>(kRawRgbBytes));
    EXPECT_EQ(grey.substr(0, 3), "\x74\x74\x74");
    std::string want = backup_of(two_halves());
    want.replace(kRawRgbBytes, kRawRgbBytes, grey);
    want.replace(2 * kRawRgbBytes, kRawRgbBytes, grey);
    EXPECT_TRUE(kivtest::read_file(k.settings("img_kiv_backup")) == want);

    k.command = {"/bin/sh", "-c", "trap '' HUP; exec img_kiv"};
    ASSERT_NO_FATAL_FAILURE(k.start());
    k.p->signal(SIGHUP);
    ASSERT_TRUE(k.choose(4, 0, 41));  // ＳＯＵＲＣＥ: the tool goes on
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(17) == kLeft && k.cell(18) == kRight; }));
    ASSERT_NO_FATAL_FAILURE(k.exit_tool());

    k.command = {"img_kiv"};
    ASSERT_NO_FATAL_FAILURE(k.start());
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(17) == kLeft && k.cell(18) == kRight; }));
    ASSERT_TRUE(k.choose(4, 39, 41));  // 白黒階調化Ｃ
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(17) == grey_dark && k.cell(18) == grey_light; }));
    k.p->signal(SIGQUIT);
    status = k.p->wait(20s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 1) << k.p->err();
    EXPECT_TRUE(kivtest::read_file(k.settings("img_kiv_backup")).substr(kRawRgbBytes, kRawRgbBytes) == grey);
}

// The server goes under the running tool (a logout ends the desktop before its programs): the
// tool keeps its pictures as on a TERM and ends with status 1.
TEST(ImgKivBackup, ALostServerKeepsThePictures) {
    kivtest::Xvfb x;
    kivtest::TempDir home;
    const std::string backup = home.file(".KIV_QEV/img_kiv_backup");
    ASSERT_EQ(mkdir(home.file(".KIV_QEV").c_str(), 0755), 0);
    kivtest::write_file(backup, backup_of(two_halves()));
    const XClient::Rgb grey_dark{20, 20, 20}, grey_light{116, 116, 116};
    kivtest::Process tool({"img_kiv"}, tool_options(home, x.display_name()));
    {
        // Closed before the server goes: Xlib ends a client whose server goes away.
        XClient c(x.display_name());
        imgtest::ImgKivScreen screen(c);
        ASSERT_TRUE(screen.attach()) << tool.err();
        ASSERT_TRUE(kivtest::eventually([&] { return screen.cell(17) == kLeft && screen.cell(18) == kRight; }));
        ASSERT_TRUE(screen.choose(4, 39, 41));  // 白黒階調化Ｃ
        ASSERT_TRUE(kivtest::eventually(
            [&] { return screen.cell(17) == grey_dark && screen.cell(18) == grey_light; }));
    }
    x.kill_server();
    auto status = tool.wait(20s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 1) << tool.err();
    EXPECT_TRUE(kivtest::read_file(backup).substr(kRawRgbBytes, kRawRgbBytes) == two_halves(grey_light, grey_dark))
        << "the picture was not kept";
}

// Started by itself on a fresh account: the tool makes its settings directory, so that its
// work files and the backup at EXIT can be written.
TEST(ImgKivBackup, AFreshAccountGetsItsSettingsDirectory) {
    ImgKiv k;
    ASSERT_EQ(rmdir(k.settings("").c_str()), 0);
    ASSERT_NO_FATAL_FAILURE(k.start());
    struct stat st;
    ASSERT_EQ(stat(k.settings("").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    ASSERT_NO_FATAL_FAILURE(k.exit_tool());
    EXPECT_EQ(kivtest::read_file(k.settings("img_kiv_backup")).size(), 590596u);
}

// The title reads as written whatever the tool's locale: _NET_WM_NAME in UTF-8 and WM_NAME as
// compound text (decoded here under C.UTF-8), the icon name likewise.
TEST(ImgKivTitle, ReadsAsWrittenUnderAnyLocale) {
    ImgKiv k;
    const std::string want = "img_kiv " + std::string(imgtest::kTitle);
    Display* dpy = k.c.dpy();
    const std::string test_locale = std::setlocale(LC_CTYPE, nullptr);
    for (const char* locale : {"C.UTF-8", "C", "ja_JP.eucJP"}) {
        k.env["LC_ALL"] = locale;
        ASSERT_NO_FATAL_FAILURE(k.start());
        EXPECT_EQ(k.c.utf8_name(k.main), want) << locale;
        ASSERT_TRUE(std::setlocale(LC_CTYPE, "C.UTF-8"));
        for (const Atom property : {XA_WM_NAME, XA_WM_ICON_NAME}) {
            XTextProperty p{};
            ASSERT_TRUE(XGetTextProperty(dpy, k.main, &p, property)) << locale;
            EXPECT_EQ(p.encoding, XInternAtom(dpy, "COMPOUND_TEXT", False)) << locale;
            char** list = nullptr;
            int n = 0;
            ASSERT_EQ(Xutf8TextPropertyToTextList(dpy, &p, &list, &n), Success) << locale;
            ASSERT_EQ(n, 1);
            EXPECT_EQ(list[0], property == XA_WM_NAME ? want : std::string("img_kiv")) << locale;
            XFreeStringList(list);
            XFree(p.value);
        }
        std::setlocale(LC_CTYPE, test_locale.c_str());
        ASSERT_NO_FATAL_FAILURE(k.exit_tool());
    }
}

// A command chosen in its pull-down (press on the bar, release over the item) changes the
// picture shown and its palette; 一回前にもどす takes it back.
TEST(ImgKivMenus, AProcessingCommandThroughItsPullDownAndBack) {
    ImgKiv k;
    kivtest::write_file(k.settings("img_kiv_backup"), backup_of(two_halves()));
    ASSERT_NO_FATAL_FAILURE(k.start());
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(17) == kLeft && k.cell(18) == kRight; }));
    // Doubled, with the character grid on every 16th column and row.
    EXPECT_EQ(k.at(kImageX + 2, kImageY + 2), 17u);
    EXPECT_EQ(k.at(kImageX + 300, kImageY + 2), 18u);
    EXPECT_EQ(k.at(kImageX + 16, kImageY + 2), 0u);
    EXPECT_EQ(k.at(kImageX + 2, kImageY + 32), 0u);
    EXPECT_EQ(k.at(kImageX + 15, kImageY + 15), 17u);
    // 白黒階調化Ｃ: greys 116 and 20, sorted by weight.
    // Each result on screen soon after the release that chose it (the quicker of the two).
    std::chrono::steady_clock::time_point released;
    auto since = [&] { return std::chrono::steady_clock::now() - released; };
    ASSERT_TRUE(k.choose(4, 39, 41, &released));
    ASSERT_TRUE(kivtest::eventually([&] {
        return k.cell(17) == (XClient::Rgb{20, 20, 20}) && k.cell(18) == (XClient::Rgb{116, 116, 116});
    }));
    const auto grey_took = since();
    EXPECT_EQ(k.at(kImageX + 2, kImageY + 2), 18u);
    ASSERT_TRUE(k.choose(4, 1, 41, &released));
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(17) == kLeft && k.cell(18) == kRight; }));
    const auto undo_took = since();
    EXPECT_LT(std::min(grey_took, undo_took), kResultBudget);
    EXPECT_EQ(k.at(kImageX + 2, kImageY + 2), 17u);
    ASSERT_NO_FATAL_FAILURE(k.exit_tool());
}

// A reducer that exits 1 where an earlier run left its result: the picture stays, the
// failure is the message window's next line and the reducer's own reason the one after; the
// undo then leaves the picture as it is.
TEST(ImgKivMenus, AFailingReducerLeavesThePictureAndSaysSo) {
    ImgKiv k;
    kivtest::TempDir bin;
    kivtest::write_file(bin.file("trvconv"), "#!/bin/sh\necho 'trvconv: no room' >&2\nexit 1\n");
    chmod(bin.file("trvconv").c_str(), 0755);
    kivtest::write_file(k.settings("img_kiv_work~"), std::string(kRawRgbBytes, '\x7f'));
    kivtest::write_file(k.settings("img_kiv_backup"), backup_of(two_halves()));
    ASSERT_NO_FATAL_FAILURE(k.start(bin.path()));
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(17) == kLeft && k.ink_on_line(0); }));
    EXPECT_FALSE(k.ink_on_line(1));
    ASSERT_TRUE(k.choose(4, 2, 41));  // TRV変換1-16
    ASSERT_TRUE(kivtest::eventually([&] { return k.ink_on_line(2) && k.ink_on_line(3); }));
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(k.ink_on_line(4));
    EXPECT_NE(k.p->err().find("trvconv: no room"), std::string::npos);
    EXPECT_EQ(k.cell(17), kLeft);
    EXPECT_EQ(k.cell(18), kRight);
    EXPECT_EQ(k.at(kImageX + 300, kImageY + 2), 18u);
    ASSERT_TRUE(k.choose(4, 1, 41));  // 一回前にもどす
    ASSERT_TRUE(kivtest::eventually([&] { return k.ink_on_line(4); }));
    ASSERT_NO_FATAL_FAILURE(k.exit_tool());
    // Working and undo image both the picture as it was (the undo point was taken).
    std::string want = backup_of(two_halves());
    want.replace(2 * kRawRgbBytes, kRawRgbBytes, two_halves());
    EXPECT_TRUE(kivtest::read_file(k.settings("img_kiv_backup")) == want);
}

// GET and key from the swatches and the picture, fixing and unfixing colours, the fixed
// colours shown while the pointer is in their window, and PUT recolouring the picture.
TEST(ImgKivColourWindows, GetKeyFixAndPut) {
    ImgKiv k;
    kivtest::write_file(k.settings("img_kiv_backup"), backup_of(two_halves()));
    ASSERT_NO_FATAL_FAILURE(k.start());
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(17) == kLeft; }));
    const int swatch1 = kColourX + 21 + 10, swatch2 = kColourX + 42 + 10, row0 = kColourY + 10;
    k.click(swatch1, row0);
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(14) == kLeft; }));
    ASSERT_TRUE(k.mode(3));
    k.click(swatch2, row0);
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(15) == kRight; }));
    EXPECT_EQ(k.cell(14), kLeft);
    ASSERT_TRUE(k.mode(0));
    k.click(kImageX + 300, kImageY + 10);  // the right half
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(14) == kRight; }));
    std::this_thread::sleep_for(1200ms);  // past the 800 ms after which a held button starts a box

    // The fixed-colour list (9, 0, 0) from the backup, shown while the pointer is inside.
    k.c.move(k.mx + kFixX + 100, k.my + kFixY + 100);
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(16) == (XClient::Rgb{9, 0, 0}) && k.cell(17) == kBlack; }));
    k.c.move(k.mx + 900, k.my + 300);
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(16) == kBlack && k.cell(17) == kLeft; }));
    ASSERT_TRUE(k.mode(2));
    ASSERT_TRUE(k.press_box(swatch1, row0, kColourX + 21, kColourY));  // fixes (200, 100, 50)
    ASSERT_TRUE(k.press_box(kFixX + 10, kFixY + 10, kFixX, kFixY));     // removes (9, 0, 0)
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(16) == kLeft && k.cell(17) == kBlack; }));
    k.c.move(k.mx + 900, k.my + 300);
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(17) == kLeft; }));

    // PUT of (10, 20, 30) over palette entry 1: the whole picture is that colour, which is
    // also the key colour taken above, so all of it is colour number 0.
    ASSERT_TRUE(k.mode(1));
    ASSERT_TRUE(k.press_box(swatch1, row0, kColourX + 21, kColourY));
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(16) == kRight && k.cell(17) == kBlack; }));
    EXPECT_EQ(k.at(kImageX + 2, kImageY + 2), 16u);
    EXPECT_EQ(k.at(kImageX + 300, kImageY + 2), 16u);
    ASSERT_NO_FATAL_FAILURE(k.exit_tool());
    const std::string b = kivtest::read_file(k.settings("img_kiv_backup"));
    ASSERT_EQ(b.size(), 590596u);
    EXPECT_EQ(b.substr(589824, 3), "\xc8\x64\x32");
    EXPECT_EQ(b.substr(590592), std::string("\0\0\0\1", 4));
    EXPECT_EQ(b.substr(kRawRgbBytes, 3), "\x0a\x14\x1e");
}

TEST(ImgKivColourWindows, SwatchesRefusedOverTwoHundredFiftySixColours) {
    ImgKiv k;
    std::string many(kRawRgbBytes, '\0');
    for (int i = 0; i < kImgPixels; ++i) {
        many[3 * i] = static_cast<char>(i % 256);
        many[3 * i + 1] = static_cast<char>(i / 256);
        many[3 * i + 2] = 77;
    }
    kivtest::write_file(k.settings("img_kiv_backup"), backup_of(many));
    ASSERT_NO_FATAL_FAILURE(k.start());
    // Shown through 256 colours of the tool's own quantiser.
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(21) != kBlack && k.ink_on_line(0); }));
    k.click(kColourX + 5 * 21 + 10, kColourY + 10);
    ASSERT_TRUE(kivtest::eventually([&] { return k.ink_on_line(1) && k.ink_on_line(2); }));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(k.cell(14), kBlack);
    ASSERT_NO_FATAL_FAILURE(k.exit_tool());
}

// TIFF READ through its file selector; TIFF READ(連続) first asking for a box, then filling the
// box the image window was given by a press held past 800 ms, place after place.
TEST(ImgKivImports, WholeAndPieceByPieceThroughTheFileSelectors) {
    ImgKiv k;
    kivtest::TempDir pictures;
    for (auto [name, colour] : {std::pair{"a.tif", "#C86432"}, std::pair{"b.tif", "#0A141E"}})
        ASSERT_EQ(kivtest::run({"/usr/bin/convert", "-size", "256x256", std::string("xc:") + colour, "-depth", "8",
                                "-compress", "None", "-type", "TrueColor", pictures.file(name)})
                      .status,
                  0);
    ASSERT_NO_FATAL_FAILURE(k.start("", pictures.path()));
    // The selector's file column (inside at 558 + 1 + 250 + 1, 30 + 1 + 55 + 1), 18 pixels a row.
    auto choose_file = [&](int row) { k.click(810 + 40, 87 + 18 * row + 9); };
    auto selector_shown = [&](bool shown) {
        return kivtest::eventually([&] { return (kivtest::dialog_at(k.c, k.main, 558, 30, -1, 0ms) != 0) == shown; });
    };

    ASSERT_TRUE(k.choose(0, 0, 4));  // FILE > TIFF READ
    ASSERT_TRUE(selector_shown(true));
    choose_file(0);  // a.tif
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(17) == kLeft; }));
    EXPECT_EQ(k.at(kImageX + 300, kImageY + 300), 17u);
    ASSERT_TRUE(selector_shown(false));

    // A quick GET press takes the colour and sets no box: the continued read asks for one.
    k.click(kImageX + 2, kImageY + 2);
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(14) == kLeft; }));
    // The tool looks at the buttons 800 ms after the press: one held then would start a box.
    std::this_thread::sleep_for(1200ms);
    ASSERT_TRUE(k.choose(0, 1, 4));  // FILE > TIFF READ(連続)
    ASSERT_TRUE(selector_shown(true));
    choose_file(1);
    ASSERT_TRUE(selector_shown(false));
    ASSERT_TRUE(kivtest::eventually([&] { return k.ink_on_line(2); }));  // after the read and its analysis
    EXPECT_FALSE(k.ink_on_line(3));
    EXPECT_EQ(k.cell(17), kLeft);

    // Held past 800 ms, then dragged to 127 x 127 screen pixels: a box of 64 x 64 image pixels at (0, 0).
    const unsigned long corner = k.at(kImageX, kImageY);
    k.c.move(k.mx + kImageX + 2, k.my + kImageY + 2);
    std::this_thread::sleep_for(30ms);
    k.c.press(1);
    ASSERT_TRUE(kivtest::eventually([&] { return k.at(kImageX, kImageY) != corner; }));  // the box is drawn
    const unsigned long far = k.at(kImageX + 127, kImageY + 127);
    k.c.move(k.mx + kImageX + 127, k.my + kImageY + 127);
    ASSERT_TRUE(kivtest::eventually([&] { return k.at(kImageX + 127, kImageY + 127) != far; }));
    k.c.release(1);
    ASSERT_TRUE(kivtest::eventually([&] { return k.at(kImageX, kImageY) == corner; }));

    ASSERT_TRUE(k.choose(0, 1, 4));
    ASSERT_TRUE(selector_shown(true));
    choose_file(1);  // b.tif into (0, 0) .. (63, 63); the box moves on to (64, 0)
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(18) == kRight || k.cell(17) == kRight; }));
    const unsigned long b_cell = k.cell(17) == kRight ? 17 : 18;
    EXPECT_EQ(k.at(kImageX + 2, kImageY + 2), b_cell);
    EXPECT_EQ(k.at(kImageX + 130, kImageY + 2), 35 - b_cell);
    EXPECT_EQ(k.at(kImageX + 2, kImageY + 130), 35 - b_cell);
    choose_file(1);  // the selector stays: the next file goes to (64, 0)
    ASSERT_TRUE(kivtest::eventually([&] { return k.at(kImageX + 130, kImageY + 2) == b_cell; }));
    EXPECT_EQ(k.at(kImageX + 258, kImageY + 2), 35 - b_cell);
    EXPECT_TRUE(selector_shown(true));
    ASSERT_NO_FATAL_FAILURE(k.exit_tool());
}

// Started in a directory whose name is too long to show whole, the SGI READ selector opens the
// picture chosen there by its whole path; the notice that the name is cut comes once, in the
// message window and in the locale's character set on standard output.
TEST(ImgKivImports, AStartDirectoryOfALongNameIsOpenedWhole) {
    ImgKiv k;
    kivtest::TempDir top;
    const std::string dir = top.file(std::string(70, 'p'));
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    ASSERT_EQ(kivtest::run({"/usr/bin/convert", "-size", "256x256", "xc:#C86432", "-depth", "8", "-compress",
                            "None", dir + "/pic.sgi"})
                  .status,
              0);
    k.env["LC_ALL"] = "C.UTF-8";
    ASSERT_NO_FATAL_FAILURE(k.start("", dir));
    ASSERT_TRUE(kivtest::eventually([&] { return k.ink_on_line(0); }));
    EXPECT_FALSE(k.ink_on_line(1));
    const std::string notice = "ディレクトリ ネーム が 長すぎます\n";
    const std::string out = k.p->out();
    EXPECT_NE(out.find(notice), std::string::npos) << out;
    EXPECT_EQ(out.find(notice), out.rfind(notice)) << "noticed once for the four selectors";

    ASSERT_TRUE(k.choose(0, 2, 4));  // FILE > SGI READ
    ASSERT_TRUE(kivtest::eventually([&] { return kivtest::dialog_at(k.c, k.main, 558, 30, -1, 0ms) != 0; }));
    k.click(810 + 40, 87 + 9);  // pic.sgi, the file column's first row
    ASSERT_TRUE(kivtest::eventually([&] { return k.cell(17) == kLeft; })) << k.p->err();
    EXPECT_EQ(k.at(kImageX + 300, kImageY + 300), 17u);
    ASSERT_NO_FATAL_FAILURE(k.exit_tool());
}

}  // namespace
