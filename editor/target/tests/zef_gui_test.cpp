// The ZEFLIST dialog and the ZEF screen in the editor's mode loop on a private server: a program
// transfer reaches the transfer command after YES, a transfer with nothing selected does nothing,
// "^" typed gives the bank name "KIV-0", a press outside ends the dialog, only the current
// selection shows reversed, a ZEF field change with the automatic transmission on reaches the
// board at once, the editor with KIVPROG unset opens ZEF for zef_main, and a notice keeps its text
// through an exposure.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "editor/target/tests/board_sim.hpp"
#include "editor/target/tests/target_env.hpp"
#include "testing/kiv_session.hpp"
#include "testing/process.hpp"
#include "testing/xvfb.hpp"

namespace {

using namespace std::chrono_literals;
using kivtest::XClient;

const char kTitle[] = "KIV-TOOL Ver 1.50 95/02/17 : 11:25:21";
constexpr int kMenuX = 1250 - 9 * 12;
int sub_x(int i) { return kMenuX + (i % 2 == 0 ? 0 : 42) + 22; }
int sub_y(int i) { return 142 + (i / 2) * 32 + 17; }

// ZEFLIST frame children: title, EXIT, transfer, CLR1, CLR2, the panel; in the panel the ten
// program buttons, two labels, the program and list fields.
constexpr int kTransfer = 2, kClr1 = 3, kPanel = 5, kProgramField = 12;

class TargetDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string settings = home.path() + "/.KIV_QEV/";
        mkdir(settings.c_str(), 0755);
        kivtest::write_file(settings + "KIV_pglist.dat", kivtest::read_file(target_fixture("KIV_pglist.dat")));
        kivtest::write_file(settings + "KIV.zef_main.LST", kivtest::read_file(target_fixture("KIV.zef_main.LST")));
        kivtest::write_file(home.file("zef_main.ADD"), kivtest::read_file(target_fixture("zef_main.ADD")));
        kivtest::write_file(home.file("tl_main2.ADD"), kivtest::read_file(target_fixture("zef_main.ADD")));
        kivtest::write_file(bin.file("trans"),
                            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$(dirname \"$0\")/log\"; done\n"
                            "echo '--end--' >> \"$(dirname \"$0\")/log\"\nexit 0\n");
        chmod(bin.file("trans").c_str(), 0755);
    }
    // Starts the test host with `args` and `KIVPROG` at `kivprog` (default the home), or the
    // editor itself with `KIVPROG` unset.
    void start(const std::vector<std::string>& args, bool editor = false)
    {
        board = std::make_unique<BoardSim>(home.file("plp"));
        kivtest::Process::Options o = kivtest::editor_options(home, x.display_name());
        if (editor) o.unset_env.push_back("KIVPROG");
        else o.env["KIVPROG"] = kivprog.empty() ? home.path() : kivprog;
        o.env["KIV_PLP_DEVICE"] = home.file("plp");
        o.env["PATH"] = bin.path() + ":" + getenv("PATH");
        o.cwd = home.path();
        std::vector<std::string> argv{kivtest::built_program(editor ? "kiv" : "target_host")};
        argv.insert(argv.end(), args.begin(), args.end());
        host = std::make_unique<kivtest::Process>(argv, o);
        auto w = c.wait_window(kTitle);
        ASSERT_TRUE(w) << host->err();
        main = *w;
        ASSERT_TRUE(c.wait_viewable(main));
        if (std::find(args.begin(), args.end(), "auto=1") != args.end()) {
            // With the automatic transmission on the editor first asks to check the board.
            Window warn = kivtest::dialog_at(c, main, 315, 246, 1);
            ASSERT_NE(warn, 0u);
            kivtest::click_middle(c, c.children(warn)[0]);
            ASSERT_TRUE(c.wait_viewable(warn, false));
        }
        ASSERT_NE(kivtest::dialog_at(c, main, kMenuX, 1, 8), 0u) << host->err();
    }
    Window open_sub(int i, int x, int y)
    {
        Window d = 0;
        kivtest::click_until(c, sub_x(i), sub_y(i), [&] {
            d = kivtest::dialog_at(c, main, x, y, -1, 10ms);
            return d != 0;
        }, kivtest::editor_probe(c, main));
        return d;
    }
    void click_at(Window w, int dx, int dy, unsigned button = 1)
    {
        XClient::Geometry g = c.geometry(w);
        c.click(g.x + dx, g.y + dy, button);
    }
    // Opens the keyboard by pressing `w` until it shows at (x, y) and closes it again: the
    // dialog's loop is then running and takes every press.
    void wait_ready(Window w, int x, int y)
    {
        Window k = 0;
        const XClient::Geometry g = c.geometry(w);
        ASSERT_TRUE(kivtest::click_until(c, g.x + 10, g.y + 8, [&] {
            k = kivtest::dialog_at(c, main, x, y, 10, 10ms);
            return k != 0;
        }, kivtest::editor_probe(c, main)));
        kivtest::click_middle(c, c.children(k)[9]);
        ASSERT_TRUE(c.wait_viewable(k, false));
    }
    // Opens ZEFLIST and waits until its loop takes presses: the frame's parts and the panel's.
    void open_zeflist(std::vector<Window>& parts, std::vector<Window>& panel)
    {
        Window d = open_sub(4, 57, 186);
        ASSERT_NE(d, 0u);
        parts = c.children(d);
        ASSERT_GE(parts.size(), 6u);
        panel = c.children(parts[kPanel]);
        ASSERT_GE(panel.size(), 14u);
        wait_ready(panel[kProgramField], 150, 480);
    }
    std::string trans_log() { return kivtest::file_exists(bin.file("log")) ? kivtest::read_file(bin.file("log")) : ""; }

    kivtest::TempDir home, bin;
    std::string kivprog;
    kivtest::Xvfb x;
    XClient c{x.display_name()};
    std::unique_ptr<BoardSim> board;
    std::unique_ptr<kivtest::Process> host;
    Window main = 0;
};

}  // namespace

TEST_F(TargetDialogs, ZeflistSendsTheProgramAndTheTypedBankName)
{
    start({});
    Window d = open_sub(4, 57, 186);
    ASSERT_NE(d, 0u);
    std::vector<Window> parts = c.children(d);
    ASSERT_GE(parts.size(), 6u);
    std::vector<Window> panel = c.children(parts[kPanel]);
    ASSERT_GE(panel.size(), 14u);
    wait_ready(panel[kProgramField], 150, 480);

    // Nothing selected: transfer asks nothing and sends nothing.
    click_at(parts[kTransfer], 10, 10);
    EXPECT_EQ(kivtest::dialog_at(c, main, 300, 400, 3, 700ms), 0u);

    // The first program button chooses zef_main; transfer asks, YES sends the program.
    click_at(panel[0], 20, 8);
    c.sync();
    Window m = 0;
    ASSERT_TRUE(kivtest::click_until(c, c.geometry(parts[kTransfer]).x + 10, c.geometry(parts[kTransfer]).y + 10, [&] {
        m = kivtest::dialog_at(c, main, 300, 400, 3, 10ms);
        return m != 0;
    }, kivtest::editor_probe(c, main)));
    kivtest::click_middle(c, c.children(m)[1]);
    ASSERT_TRUE(kivtest::eventually([&] { return trans_log().find("--end--") != std::string::npos; }));
    // The transfer list names the program's path.
    EXPECT_EQ(trans_log(), "-h\n/home/kiv/prog/zef_main.hex\n--end--\n");
    ASSERT_TRUE(c.wait_viewable(m, false));

    // The program field opens the keyboard; "^" replaces the line with KIV-0, which is sent.
    Window k = 0;
    ASSERT_TRUE(kivtest::click_until(c, c.geometry(panel[kProgramField]).x + 20, c.geometry(panel[kProgramField]).y + 8, [&] {
        k = kivtest::dialog_at(c, main, 150, 480, 10, 10ms);
        return k != 0;
    }, kivtest::editor_probe(c, main)));
    std::vector<Window> keys = c.children(k);
    ASSERT_EQ(keys.size(), 10u);
    click_at(keys[6], 22 * 26 + 13, 2 * 28 + 14);  // the "^" key
    c.sync();
    ASSERT_TRUE(kivtest::click_until(c, c.geometry(parts[kTransfer]).x + 10, c.geometry(parts[kTransfer]).y + 10, [&] {
        m = kivtest::dialog_at(c, main, 300, 400, 3, 10ms);
        return m != 0;
    }, kivtest::editor_probe(c, main)));
    kivtest::click_middle(c, c.children(m)[1]);
    ASSERT_TRUE(kivtest::eventually([&] { return trans_log().find("KIV-0") != std::string::npos; }));
    EXPECT_NE(trans_log().find("-h\nKIV-0.hex\n--end--\n"), std::string::npos) << trans_log();

    // A press on the editor behind the dialog ends it.
    ASSERT_TRUE(c.wait_viewable(m, false));
    c.click(700, 900);
    EXPECT_TRUE(c.wait_viewable(d, false));
}

// A selection's reversed fill goes when another is picked and when a transfer ends, from the
// program buttons and from the path fields alike.
TEST_F(TargetDialogs, ZeflistShowsOnlyTheCurrentSelection)
{
    start({});
    std::vector<Window> parts, panel;
    ASSERT_NO_FATAL_FAILURE(open_zeflist(parts, panel));
    auto face = [&](Window w) { return c.cells(w, 0, 0, c.geometry(w).width, c.geometry(w).height); };
    auto corner = [&](Window w) { return c.cells(w, 0, 0, 1, 1)[0]; };
    const Window button = panel[0], field = panel[kProgramField];  // zef_main and the program path
    const std::vector<uint8_t> plain_button = face(button);
    const uint8_t plain = corner(field);
    ASSERT_TRUE(kivtest::eventually([&] { return corner(panel[kProgramField + 1]) == plain; }));
    // Transfer, answered NO.
    auto transfer_no = [&] {
        click_at(parts[kTransfer], 10, 10);
        Window m = kivtest::dialog_at(c, main, 300, 400, 3, 20s);
        ASSERT_NE(m, 0u);
        kivtest::click_middle(c, c.children(m)[2]);
        ASSERT_TRUE(c.wait_viewable(m, false, 20s));
    };

    click_at(button, 20, 8);
    ASSERT_TRUE(kivtest::eventually([&] { return face(button) != plain_button; }, 20s));
    // The path field picked next: the button shows plain again.
    click_at(field, 20, 8);
    ASSERT_TRUE(kivtest::eventually([&] { return corner(field) != plain; }, 20s));
    EXPECT_TRUE(kivtest::eventually([&] { return face(button) == plain_button; }));
    transfer_no();
    EXPECT_TRUE(kivtest::eventually([&] { return corner(field) == plain; }));

    click_at(button, 20, 8);
    ASSERT_TRUE(kivtest::eventually([&] { return face(button) != plain_button; }, 20s));
    transfer_no();
    EXPECT_TRUE(kivtest::eventually([&] { return face(button) == plain_button; }));
    EXPECT_EQ(trans_log(), "");
}

TEST_F(TargetDialogs, ZefFieldChangeReachesTheBoardAtOnce)
{
    start({"program=zef_main", "auto=1"});
    Window z = open_sub(0, 250, 100);
    ASSERT_NE(z, 0u);
    std::vector<Window> parts = c.children(z);
    ASSERT_EQ(parts.size(), 16u);
    wait_ready(parts[6], 150, 480);
    std::vector<Window> toggles = c.children(parts[15]);
    ASSERT_GE(toggles.size(), 44u);
    // The fade number (15 at start) stepped up wraps to 0 and goes out as the parameter block.
    click_at(toggles[39], 8, 6);
    ASSERT_TRUE(board->wait_frames(1, 10000));
    BoardSim::Frame f = board->frames().front();
    ASSERT_TRUE(f.ok);
    EXPECT_EQ(f.payload, 120u);
    std::vector<uint8_t> block = board->memory(f.start, 120);
    EXPECT_EQ(block[105], 0);
    // EXIT closes the screen.
    click_at(parts[1], 8, 8);
    EXPECT_TRUE(c.wait_viewable(z, false));
}

TEST_F(TargetDialogs, TlMain2BlockTransferAddsTheBgColoursOnlyAfterTheirBankChanged)
{
    start({"program=tl_main2"});
    Window z = open_sub(0, 250, 100);
    ASSERT_NE(z, 0u);
    std::vector<Window> parts = c.children(z);
    ASSERT_EQ(parts.size(), 16u);
    // Frame children: windows 0-8, the video panel, windows 9-13, the toggle panel.
    const Window block_button = parts[5], colour_bank = parts[11];
    wait_ready(parts[6], 200, 550);
    click_at(block_button, 10, 8);
    ASSERT_TRUE(board->wait_frames(1, 10000));
    click_at(colour_bank, 6, 6);  // no automatic transmission: nothing is sent
    click_at(block_button, 10, 8);
    ASSERT_TRUE(board->wait_frames(3, 10000));
    std::vector<BoardSim::Frame> f = board->frames();
    ASSERT_EQ(f.size(), 3u);
    EXPECT_NE(f[0].payload, 512u);
    EXPECT_EQ(f[1].payload, f[0].payload);
    EXPECT_EQ(f[2].payload, 512u);  // the BG colours
    EXPECT_TRUE(f[2].ok);
}

TEST_F(TargetDialogs, ZefSaveWritesTheBlockTypedByNameAndReplacesTheOldFile)
{
    start({"program=zef_main"});
    Window z = open_sub(0, 250, 100);
    ASSERT_NE(z, 0u);
    std::vector<Window> parts = c.children(z);
    ASSERT_EQ(parts.size(), 16u);
    // Key-BD opens the keyboard; "A" names the file A.DAT in the working directory.
    Window k = 0;
    ASSERT_TRUE(kivtest::click_until(c, c.geometry(parts[6]).x + 10, c.geometry(parts[6]).y + 8, [&] {
        k = kivtest::dialog_at(c, main, 150, 480, 10, 10ms);
        return k != 0;
    }, kivtest::editor_probe(c, main)));
    click_at(c.children(k)[6], 13, 14);
    c.sync();
    const std::string dat = home.file("A.DAT");
    for (int round = 0; round < 2; ++round) {
        Window m = 0;
        ASSERT_TRUE(kivtest::click_until(c, c.geometry(parts[3]).x + 10, c.geometry(parts[3]).y + 8, [&] {
            m = kivtest::dialog_at(c, main, 300, 400, 3, 10ms);
            return m != 0;
        }, kivtest::editor_probe(c, main)));
        if (round == 0) {
            EXPECT_FALSE(c.wait_viewable(k, true, 10ms));  // SAVE closed the keyboard
        }
        kivtest::click_middle(c, c.children(m)[1]);
        ASSERT_TRUE(c.wait_viewable(m, false));
        ASSERT_TRUE(kivtest::eventually([&] { return kivtest::file_exists(dat); }));
        const std::string bytes = kivtest::read_file(dat);
        ASSERT_EQ(bytes.size(), 120u);
        EXPECT_EQ(static_cast<uint8_t>(bytes[105]), 15);  // the default fade number
        EXPECT_EQ(static_cast<uint8_t>(bytes[117]), 0x00);  // OBJ data address 0x1A8200, low byte first
        EXPECT_EQ(static_cast<uint8_t>(bytes[118]), 0x82);
        EXPECT_EQ(static_cast<uint8_t>(bytes[119]), 0x1A);
    }
    EXPECT_FALSE(kivtest::file_exists(dat + ".BAK"));  // the second save made no backup copy
}

TEST_F(TargetDialogs, ZeflistSendsTheMarkedListWhenTheListFieldIsSelected)
{
    start({});
    std::vector<Window> parts, panel;
    ASSERT_NO_FATAL_FAILURE(open_zeflist(parts, panel));
    click_at(panel[0], 20, 8);  // zef_main and its transfer list
    c.sync();
    Window k = 0;
    ASSERT_TRUE(kivtest::click_until(c, c.geometry(panel[kProgramField + 1]).x + 20, c.geometry(panel[kProgramField + 1]).y + 8, [&] {
        k = kivtest::dialog_at(c, main, 150, 480, 10, 10ms);
        return k != 0;
    }, kivtest::editor_probe(c, main)));
    Window m = 0;
    ASSERT_TRUE(kivtest::click_until(c, c.geometry(parts[kTransfer]).x + 10, c.geometry(parts[kTransfer]).y + 10, [&] {
        m = kivtest::dialog_at(c, main, 300, 400, 3, 10ms);
        return m != 0;
    }, kivtest::editor_probe(c, main)));
    kivtest::click_middle(c, c.children(m)[1]);
    // The marked bank goes out as a board frame, the marked files through the transfer command;
    // the program itself is not sent.
    ASSERT_TRUE(board->wait_frames(1, 10000));
    ASSERT_TRUE(kivtest::eventually([&] { return trans_log().find("town.SCR") != std::string::npos; }));
    const std::string log = trans_log();
    EXPECT_NE(log.find("-b\n/home/kiv/chr/hero.cgx\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("zef_main.hex"), std::string::npos) << log;
}

TEST_F(TargetDialogs, ZefRangeDragSetsTheLayersSizeAndSwitchesItOn)
{
    start({"program=zef_main"});
    Window z = open_sub(0, 250, 100);
    ASSERT_NE(z, 0u);
    std::vector<Window> parts = c.children(z);
    ASSERT_EQ(parts.size(), 16u);
    // Video panel children: scale, overview, text column, then column, bank digit and range
    // field of each layer; BG1's characters are layer 1.
    wait_ready(parts[6], 150, 480);
    std::vector<Window> video = c.children(parts[9]);
    ASSERT_GE(video.size(), 30u);
    const XClient::Geometry g = c.geometry(video[3 + 3 * 1 + 2]);
    c.move(g.x + 6, g.y + 4);
    c.press(1);
    for (int y = 8; y <= 22; y += 2) c.move(g.x + 6, g.y + y);  // down to row 2
    c.release(1);
    c.sync();
    // The block transfer button sends the block as it now stands.
    click_at(parts[5], 10, 8);
    ASSERT_TRUE(board->wait_frames(1, 10000));
    const BoardSim::Frame f = board->frames().front();
    const std::vector<uint8_t> b = board->memory(f.start, 120);
    EXPECT_EQ(b[13] | b[14] << 8 | b[15] << 16, 3 * 16 * 128);  // rows 0-2 of 16-byte characters
    EXPECT_EQ(b[1], 1);         // BG1 transfer flag
    EXPECT_EQ(b[114] & 1, 1);   // BG1 on the main screen
}

// With KIVPROG unset the program path is the bare name in the working directory, which still
// names the program: zef_main, the one program of the default list, opens its ZEF screen.
TEST_F(TargetDialogs, ZefOpensForTheDefaultProgramWithKivprogUnset)
{
    // The default program list, and a transfer list that names the program as the defaults do.
    unlink((home.path() + "/.KIV_QEV/KIV_pglist.dat").c_str());
    std::string list = kivtest::read_file(target_fixture("KIV.zef_main.LST"));
    const std::string fixture_program = "/home/kiv/prog/zef_main.hex";
    list.replace(list.find(fixture_program), fixture_program.size(), "zef_main.hex");
    kivtest::write_file(home.path() + "/.KIV_QEV/KIV.zef_main.LST", list);
    start({}, true);
    std::vector<Window> parts, panel;
    ASSERT_NO_FATAL_FAILURE(open_zeflist(parts, panel));
    const std::vector<uint8_t> plain = c.cells(panel[0], 0, 0, 20, 8);
    click_at(panel[0], 20, 8);
    ASSERT_TRUE(kivtest::eventually([&] { return c.cells(panel[0], 0, 0, 20, 8) != plain; }, 20s));
    // Its address table and list were found: no notice.
    EXPECT_EQ(kivtest::dialog_at(c, main, 300, 400, -1, 500ms), 0u);
    click_at(parts[1], 8, 8);  // EXIT
    ASSERT_TRUE(c.wait_viewable(parts[1], false));
    Window z = open_sub(0, 250, 100);
    ASSERT_NE(z, 0u) << host->err();
    EXPECT_EQ(c.children(z).size(), 16u);
}

// The notice of a missing transfer list keeps its text through an exposure.
TEST_F(TargetDialogs, ZeflistNoticeShowsItsTextAgainAfterAnExposure)
{
    unlink((home.path() + "/.KIV_QEV/KIV.zef_main.LST").c_str());
    start({});
    std::vector<Window> parts, panel;
    ASSERT_NO_FATAL_FAILURE(open_zeflist(parts, panel));
    click_at(panel[0], 20, 8);  // zef_main
    Window m = kivtest::dialog_at(c, main, 300, 400, 2, 20s);
    ASSERT_NE(m, 0u);
    const Window text = c.children(m)[0], ok = c.children(m)[1];
    const XClient::Geometry g = c.geometry(text);
    auto shown = [&] { return c.cells(text, 0, 0, g.width, g.height); };
    auto lit = [&](const std::vector<uint8_t>& cells) { return std::count(cells.begin(), cells.end(), 255); };
    std::vector<uint8_t> before;
    ASSERT_TRUE(kivtest::eventually([&] { return lit(before = shown()) > 50 && shown() == before; }));
    EXPECT_TRUE(kivtest::changed_by_exposure(c, main, {text}).empty()) << lit(shown()) << " lit of " << lit(before);
    kivtest::click_middle(c, ok);
    EXPECT_TRUE(c.wait_viewable(m, false));
}

// A KIVPROG longer than the 254 characters the editor holds is refused in a notice at RAM clear,
// and nothing is sent: taken as unset it would clear the board with the working directory's
// zef_clear.hex.
TEST_F(TargetDialogs, ZeflistRefusesAKivprogTooLongAndSendsNothing)
{
    kivprog = "/" + std::string(254, 'k');
    start({});
    Window d = open_sub(4, 57, 186);
    ASSERT_NE(d, 0u);
    const Window clr1 = c.children(d)[kClr1];
    Window m = 0;
    ASSERT_TRUE(kivtest::click_until(c, c.geometry(clr1).x + 10, c.geometry(clr1).y + 10, [&] {
        m = kivtest::dialog_at(c, main, 300, 400, -1, 10ms);
        return m != 0;
    }, kivtest::editor_probe(c, main)));
    // The notice with its one button, not the question whose first button is YES.
    EXPECT_EQ(c.children(m).size(), 2u);
    kivtest::click_middle(c, c.children(m)[1]);
    ASSERT_TRUE(c.wait_viewable(m, false));
    EXPECT_EQ(trans_log(), "");
}
