// The FILE and PRINT sub menus inside the whole editor on a private server: a bank saved from
// the FILE dialog is the file the data-file layer writes, a second save leaves the .BAK, a name
// that cannot be written is refused, a file loaded back reaches the pool, DELETE of a slot
// without a name removes nothing and says the file is missing; PRINT hands a job to
// a stand-in printer program, shows the queue of a stand-in lpq and deletes a job with lprm; the
// questions and notices of both keep their text through an exposure.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>

#include "editor/files/data_files.hpp"
#include "editor/files/files_state.hpp"
#include "editor/files/print_spooler.hpp"
#include "editor/files/state_backup.hpp"
#include "editor/files/tests/pool_helpers.hpp"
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

class FileMenus : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(access(kivtest::built_program("kiv").c_str(), X_OK), 0) << "kiv is not built in this tree";
        settings = home.path() + "/.KIV_QEV/";
        mkdir(settings.c_str(), 0755);
    }
    void start() {
        kivtest::Process::Options o = kivtest::editor_options(home, x.display_name());
        o.env["PATH"] = bin.path() + ":" + getenv("PATH");
        o.cwd = work.path();
        kiv = std::make_unique<kivtest::Process>(
            std::vector<std::string>{kivtest::built_program("kiv")}, o);
        auto w = c.wait_window(kTitle);
        ASSERT_TRUE(w) << kiv->err();
        main = *w;
        ASSERT_TRUE(c.wait_viewable(main));
        ASSERT_NE(kivtest::dialog_at(c, main, kMenuX, 1, 8), 0u);
    }
    // Opens a sub-menu dialog whose frame stands at (x, y) with `parts` children.
    Window open_sub(int i, int x, int y, int parts) {
        Window d = 0;
        kivtest::click_until(c, sub_x(i), sub_y(i), [&] {
            d = kivtest::dialog_at(c, main, x, y, parts, 10ms);
            return d != 0;
        }, kivtest::editor_probe(c, main));
        return d;
    }
    void click_at(Window w, int dx, int dy, unsigned button = 1) {
        XClient::Geometry g = c.geometry(w);
        c.click(g.x + dx, g.y + dy, button);
    }
    std::vector<Window> kids(Window w) { return c.children(w); }
    void script(const std::string& name, const std::string& body) {
        const std::string path = bin.file(name);
        kivtest::write_file(path, "#!/bin/sh\n" + body);
        chmod(path.c_str(), 0755);
    }
    // The message window of a command (YES and NO: 3 parts; one confirm button: 2).
    Window message(int parts) { return kivtest::dialog_at(c, main, 300, 400, parts, 10s); }
    void answer_yes() {
        Window m = message(3);
        ASSERT_NE(m, 0u);
        ASSERT_TRUE(c.wait_viewable(kids(m)[1]));
        kivtest::click_middle(c, kids(m)[1]);
        ASSERT_TRUE(c.wait_viewable(m, false));
    }

    // Presses slot s's name column, which opens the keyboard, and the shortcut key in column
    // `key_col` of the third row (22-25 give "KIV-0" to "KIV-3"); waits until the slot shows it.
    void type_shortcut(Window dlg, int s, int key_col) {
        Window slot = slot_window(c, dlg, s);
        auto name_cells = [&] { return c.cells(slot, 16, 2, 48, 14); };
        const auto unselected = name_cells();
        click_at(slot, 20, 8);
        Window kbd = kivtest::dialog_at(c, main, 213, 94, 10);
        ASSERT_NE(kbd, 0u);
        ASSERT_TRUE(kivtest::eventually([&] { return name_cells() != unselected; }));
        const auto selected = name_cells();
        Window keys = kids(kbd)[6];
        ASSERT_TRUE(c.wait_viewable(keys));
        click_at(keys, key_col * 26 + 13, 2 * 28 + 14);
        ASSERT_TRUE(kivtest::eventually([&] { return name_cells() != selected; }));
    }
    // Presses the key in column `col` of row `row` of the open keyboard and waits until the
    // edited line changes.
    void press_key(int row, int col) {
        Window kbd = kivtest::dialog_at(c, main, 213, 94, 10);
        ASSERT_NE(kbd, 0u);
        Window line = kids(kbd)[1], keys = kids(kbd)[6];
        ASSERT_TRUE(c.wait_viewable(keys));
        XClient::Geometry g = c.geometry(line);
        const auto before = c.cells(line, 0, 0, g.width, g.height);
        click_at(keys, col * 26 + 13, row * 28 + 14);
        ASSERT_TRUE(kivtest::eventually(
            [&] { return c.cells(line, 0, 0, g.width, g.height) != before; }));
    }
    // The slot name window of slot s: frame, inner panel, kind frame, slot.
    static Window slot_window(XClient& c, Window dialog, int s) {
        Window panel = c.children(dialog)[8];
        Window frame = c.children(panel)[2 + 3 * (s / 4) + 2];
        return c.children(frame)[2 * (s % 4)];
    }
    void end_editor() {
        ASSERT_TRUE(kivtest::confirm_end(c, main));
        auto status = kiv->wait(20s);
        ASSERT_TRUE(status);
        EXPECT_EQ(*status, 0) << kiv->err();
    }

    kivtest::Xvfb x;
    XClient c{x.display_name()};
    kivtest::TempDir home, work, bin;
    std::string settings;
    std::unique_ptr<kivtest::Process> kiv;
    Window main = 0;
};

TEST_F(FileMenus, SaveLoadBackupAndARefusedName) {
    // A directory where slot 1's file would go: its save must be refused.
    mkdir((work.path() + "/KIV-1.CGX").c_str(), 0755);
    start();
    Window dlg = open_sub(1, 35, 450, 9);
    ASSERT_NE(dlg, 0u);
    auto buttons = kids(dlg);

    // Slot 0's name column opens the keyboard; the key "^" types "KIV-0".
    auto name_slot = [&](int slot, int key_col) { type_shortcut(dlg, slot, key_col); };
    name_slot(0, 22);
    const std::string saved = work.path() + "/KIV-0.CGX";
    c.click(c.geometry(buttons[3]).x + 10, c.geometry(buttons[3]).y + 10);  // SAVE
    answer_yes();
    ASSERT_TRUE(kivtest::eventually([&] { return kivtest::file_exists(saved); }));

    // The same bytes as the data-file layer writes for the editor's starting bank 0.
    filetest::fresh_pools();
    memset(fname_tbl, 0, sizeof fname_tbl);
    memset(file_para, 0, sizeof file_para);
    snprintf(fname_tbl[0], kSlotPath, "%s/reference", work.path().c_str());
    ASSERT_EQ(file_rdwr(0, 1), 0);
    const std::string first = kivtest::read_file(saved);
    EXPECT_EQ(first, kivtest::read_file(work.path() + "/reference.CGX"));

    // A second save: the old file becomes its .BAK.
    c.click(c.geometry(slot_window(c, dlg, 0)).x + 20, c.geometry(slot_window(c, dlg, 0)).y + 8);
    ASSERT_NE(kivtest::dialog_at(c, main, 213, 94, 10), 0u);
    c.click(c.geometry(buttons[3]).x + 10, c.geometry(buttons[3]).y + 10);
    answer_yes();
    ASSERT_TRUE(kivtest::eventually([&] { return kivtest::file_exists(saved + ".BAK"); }));
    EXPECT_EQ(kivtest::read_file(saved + ".BAK"), first);

    // Slot 1 named "KIV-1" cannot be written: one confirm button with the failure.
    name_slot(1, 23);
    c.click(c.geometry(buttons[3]).x + 10, c.geometry(buttons[3]).y + 10);
    answer_yes();
    Window failure = message(2);
    ASSERT_NE(failure, 0u);
    kivtest::click_middle(c, kids(failure)[1]);
    ASSERT_TRUE(c.wait_viewable(failure, false));

    // A changed bank 0 on disk, loaded back from slot 0, reaches the pool (seen in the backup
    // the editor writes at its end).
    chars[0]->dot[0] = 3;
    chars[5]->dot[9] = 1;
    snprintf(fname_tbl[0], kSlotPath, "%s/KIV-0", work.path().c_str());
    ASSERT_EQ(file_rdwr(0, 1), 0);
    c.click(c.geometry(slot_window(c, dlg, 0)).x + 20, c.geometry(slot_window(c, dlg, 0)).y + 8);
    ASSERT_NE(kivtest::dialog_at(c, main, 213, 94, 10), 0u);
    c.click(c.geometry(buttons[2]).x + 10, c.geometry(buttons[2]).y + 10);  // LOAD
    answer_yes();
    // EXIT, then END with saving.
    kivtest::click_middle(c, buttons[1]);
    ASSERT_TRUE(c.wait_viewable(dlg, false));
    end_editor();

    filetest::fresh_pools();
    setenv("HOME", home.path().c_str(), 1);
    ASSERT_EQ(file_bkrs(0), 0);
    EXPECT_EQ(chars[0]->dot[0], 3);
    EXPECT_EQ(chars[5]->dot[9], 1);
    EXPECT_EQ(std::string(fname_tbl[0]), "KIV-0");
    EXPECT_EQ(std::string(fname_tbl[1]), "KIV-1");
    EXPECT_EQ(mark_flags[0], 1);
}

TEST_F(FileMenus, DeleteOfASlotWithoutANameRemovesNothingAndSaysTheFileIsMissing) {
    // What an empty slot name with the character extension would name, here and one level down.
    const std::string hidden = work.path() + "/.CGX";
    kivtest::write_file(hidden, "not the editor's");
    start();
    Window dlg = open_sub(1, 35, 450, 9);
    ASSERT_NE(dlg, 0u);
    auto buttons = kids(dlg);
    // Slot 0 selected by its name column, its name left empty.
    Window slot = slot_window(c, dlg, 0);
    click_at(slot, 20, 8);
    ASSERT_NE(kivtest::dialog_at(c, main, 213, 94, 10), 0u);
    kivtest::click_middle(c, buttons[4]);  // DELETE
    answer_yes();
    EXPECT_EQ(kivtest::read_file(hidden), "not the editor's");
    Window failure = message(2);
    ASSERT_NE(failure, 0u);
    kivtest::click_middle(c, kids(failure)[1]);
    ASSERT_TRUE(c.wait_viewable(failure, false));
    kivtest::click_middle(c, buttons[1]);  // EXIT
    ASSERT_TRUE(c.wait_viewable(dlg, false));
    end_editor();
}

TEST_F(FileMenus, PrintHandsTheJobToThePrinterProgramAndShowsAndDeletesQueueJobs) {
    kivtest::write_file(settings + "KIV_prn.dat", "# test printers\nlp1\nColour A\n");
    const std::string user = print_user_name();
    ASSERT_FALSE(user.empty());
    script("print_chars_large", "echo \"$@\" > " + work.file("printer.args") + "\n" +
                                    "wc -c < \"$1\" > " + work.file("printer.size") + "\n");
    script("lpq", "echo \"$@\" > " + work.file("lpq.args") + "\n" +
                      "echo '" + user + ": 1st [job 41 host]'\n"
                      "echo '  _=a.CGX=0120000.xwd 9 bytes'\n"
                      "echo '" + user + ": 2nd [job 42 host]'\n"
                      "echo '  _=b.COL=P120000.xwd 9 bytes'\n");
    script("lprm", "echo \"$@\" > " + work.file("lprm.args") + "\n");
    start();
    Window dlg = open_sub(2, 57, 186, 10);
    ASSERT_NE(dlg, 0u);
    auto parts = kids(dlg);
    Window settings_panel = parts[0], queue_panel = parts[1];
    Window enter = parts[3 + 4], show = parts[3 + 3], del = parts[3 + 5];

    // Type 0, large characters, then ENTER.
    Window type0 = kids(settings_panel)[0];
    ASSERT_TRUE(c.wait_viewable(type0));
    kivtest::click_middle(c, type0);
    Window file_line = kids(settings_panel)[30];
    ASSERT_TRUE(c.wait_viewable(file_line));
    kivtest::click_middle(c, enter);
    ASSERT_TRUE(kivtest::eventually([&] {
        return kivtest::read_file(work.file("printer.size")).size() > 0;
    }));
    const std::string args = kivtest::read_file(work.file("printer.args"));
    EXPECT_EQ(args.substr(0, 8), "_=.CGX=0");
    EXPECT_NE(args.find(".xwd lp1_cut\n"), std::string::npos) << args;
    EXPECT_GT(std::stol(kivtest::read_file(work.file("printer.size"))), 660);

    // SHOW: the queue of lp1 for this user; the bar is filled for two jobs.
    Window bar = kids(queue_panel)[2], list = kids(queue_panel)[3];
    const unsigned long blank = c.pixel(bar, 5, 50);
    kivtest::click_middle(c, show);
    ASSERT_TRUE(kivtest::eventually([&] { return c.pixel(bar, 5, 50) != blank; }));
    EXPECT_EQ(kivtest::read_file(work.file("lpq.args")), "-l -Plp1 " + user + "\n");

    // DELETE arms the list; a press on row 1 removes job 42.
    kivtest::click_middle(c, del);
    ASSERT_TRUE(kivtest::eventually([&] { return c.pixel(bar, 5, 50) != blank; }));
    XClient::Geometry lg = c.geometry(list);
    kivtest::click_until(c, lg.x + 100, lg.y + static_cast<int>(lg.height) / 10 + 5, [&] {
        return kivtest::file_exists(work.file("lprm.args"));
    }, kivtest::editor_probe(c, main));
    ASSERT_TRUE(kivtest::eventually([&] {
        return kivtest::read_file(work.file("lprm.args")) == "-Plp1 42\n";
    }));
    // CLEAR, answered YES, removes every listed job at once and asks for a printer reset.
    unlink(work.file("lprm.args").c_str());
    kivtest::click_middle(c, parts[3 + 2]);
    answer_yes();
    Window reset = message(2);
    ASSERT_NE(reset, 0u);
    EXPECT_EQ(kivtest::read_file(work.file("lprm.args")), "-Plp1 41 42\n");
    kivtest::click_middle(c, kids(reset)[1]);
    ASSERT_TRUE(c.wait_viewable(reset, false));

    kivtest::click_middle(c, parts[3 + 1]);  // EXIT
    ASSERT_TRUE(c.wait_viewable(dlg, false));
    end_editor();
}

TEST_F(FileMenus, GroupCommandsTakeTheMarkedSlotsAndNoAfterAFailureStopsThem) {
    start();
    Window dlg = open_sub(1, 35, 450, 9);
    ASSERT_NE(dlg, 0u);
    auto buttons = kids(dlg);
    Window list_all = kids(buttons[8])[1];
    // Slots 0 (characters) and 4 (colours) named and so marked; the other slots stay unmarked.
    type_shortcut(dlg, 0, 22);
    type_shortcut(dlg, 4, 23);
    kivtest::click_middle(c, list_all);
    kivtest::click_middle(c, buttons[3]);  // SAVE
    answer_yes();
    const std::string cgx = work.path() + "/KIV-0.CGX", col = work.path() + "/KIV-1.COL";
    ASSERT_TRUE(kivtest::eventually([&] { return kivtest::file_exists(col); }));
    EXPECT_TRUE(kivtest::file_exists(cgx));
    EXPECT_FALSE(kivtest::file_exists(work.path() + "/.SCR"));

    // A changed colour bank on disk, and no character file: the group LOAD fails at slot 0,
    // asks whether to go on, and NO leaves slot 4 unread.
    filetest::fresh_pools();
    const uint8_t default_red = color_data[0].colours[5].red;
    ASSERT_NE(default_red, 7);
    color_data[0].colours[5].red = 7;
    color_data[0].colours[5].word = 7;
    ASSERT_EQ(col_write(col.c_str(), 0), 0);
    unlink(cgx.c_str());
    kivtest::click_middle(c, list_all);
    kivtest::click_middle(c, buttons[2]);  // LOAD
    Window m = message(3);
    ASSERT_NE(m, 0u);
    // The text area's confirmation, then the question after the failure: a new text with the
    // buttons mapped again (they are unmapped while the files are read).
    Window text = kids(m)[0], no = kids(m)[2];
    XClient::Geometry tg = c.geometry(text);
    auto text_cells = [&] { return c.cells(text, 0, 0, tg.width, tg.height); };
    std::vector<uint8_t> asked;
    ASSERT_TRUE(kivtest::eventually([&] {
        asked = text_cells();
        for (uint8_t v : asked)
            if (v != asked[0]) return true;
        return false;
    }));
    kivtest::click_middle(c, kids(m)[1]);  // YES
    ASSERT_TRUE(kivtest::eventually([&] { return text_cells() != asked && c.wait_viewable(no, true, 1ms); }));
    kivtest::click_middle(c, no);
    ASSERT_TRUE(c.wait_viewable(m, false));

    // A press outside the dialog (on the main menu's SCR button) ends it without a mode change.
    c.click(kMenuX + 42 + 22, 1 + 17);
    ASSERT_TRUE(c.wait_viewable(dlg, false));
    // Still the character editor: PRINT opens at its place for that mode.
    Window print = open_sub(2, 57, 186, 10);
    ASSERT_NE(print, 0u);
    kivtest::click_middle(c, kids(print)[3 + 1]);  // EXIT
    ASSERT_TRUE(c.wait_viewable(print, false));
    end_editor();
    setenv("HOME", home.path().c_str(), 1);
    ASSERT_EQ(file_bkrs(0), 0);
    EXPECT_EQ(color_data[0].colours[5].red, default_red);
}

}  // namespace

TEST_F(FileMenus, MakeDirKeepsTheSelectionAndLeavesTheTypedDirectoryInTheSlot) {
    start();
    Window dlg = open_sub(1, 35, 450, 9);
    ASSERT_NE(dlg, 0u);
    auto buttons = kids(dlg);
    // Slot 8 (screens): "d/" typed key by key, then makeDIR.
    click_at(slot_window(c, dlg, 8), 20, 8);
    press_key(1, 3);   // d
    press_key(2, 12);  // /
    kivtest::click_middle(c, buttons[6]);
    answer_yes();
    struct stat st;
    ASSERT_TRUE(kivtest::eventually([&] {
        return stat((work.path() + "/d").c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }));
    // The keyboard stays open; a second makeDIR of the same path fails with one confirm button.
    ASSERT_NE(kivtest::dialog_at(c, main, 213, 94, 10), 0u);
    kivtest::click_middle(c, buttons[6]);
    answer_yes();
    Window failure = message(2);
    ASSERT_NE(failure, 0u);
    kivtest::click_middle(c, kids(failure)[1]);
    ASSERT_TRUE(c.wait_viewable(failure, false));
    // del DIR removes it again.
    kivtest::click_middle(c, buttons[7]);
    answer_yes();
    ASSERT_TRUE(kivtest::eventually([&] { return stat((work.path() + "/d").c_str(), &st) != 0; }));
    kivtest::click_middle(c, buttons[1]);  // EXIT
    ASSERT_TRUE(c.wait_viewable(dlg, false));
    end_editor();
    setenv("HOME", home.path().c_str(), 1);
    filetest::fresh_pools();
    ASSERT_EQ(file_bkrs(0), 0);
    // makeDIR left "d/" in the slot; del DIR cut it to its parent, the working directory.
    EXPECT_EQ(std::string(fname_tbl[8]), "");
    EXPECT_EQ(mark_flags[8], 1);
}

TEST_F(FileMenus, ScreenModeSavesAndLoadsItsBankThroughTheDialog) {
    start();
    // Into SCR: its main-menu button shows the mark.
    ASSERT_TRUE(kivtest::click_until(c, kMenuX + 42 + 22, 1 + 17, [&] {
        return c.pixel(main, kMenuX + 42 + 4, 1 + 4) == 255;
    }, kivtest::editor_probe(c, main)));
    Window dlg = open_sub(1, 35, 450, 9);
    ASSERT_NE(dlg, 0u);
    auto buttons = kids(dlg);
    type_shortcut(dlg, 8, 24);  // "KIV-2"
    kivtest::click_middle(c, buttons[3]);  // SAVE
    answer_yes();
    const std::string scr = work.path() + "/KIV-2.SCR";
    ASSERT_TRUE(kivtest::eventually([&] { return kivtest::file_exists(scr); }));
    EXPECT_EQ(kivtest::read_file(scr).size(), static_cast<size_t>(kScrSize));

    // A changed screen loaded back redraws the mode and reaches the pool.
    filetest::fresh_pools();
    scchar[2 * 64 + 3]->character = 77;
    scchar[2 * 64 + 3]->set = 1;
    ASSERT_EQ(scr_write(scr.c_str(), 0), 0);
    click_at(slot_window(c, dlg, 8), 20, 8);
    ASSERT_NE(kivtest::dialog_at(c, main, 213, 94, 10), 0u);
    kivtest::click_middle(c, buttons[2]);  // LOAD
    answer_yes();
    kivtest::click_middle(c, buttons[1]);  // EXIT
    ASSERT_TRUE(c.wait_viewable(dlg, false));
    end_editor();
    setenv("HOME", home.path().c_str(), 1);
    filetest::fresh_pools();
    ASSERT_EQ(file_bkrs(0), 0);
    EXPECT_EQ(scchar[2 * 64 + 3]->character, 77);
    EXPECT_EQ(scchar[2 * 64 + 3]->set, 1);
}

// A question and a notice of each dialog show their lines again once their text area has been
// covered and uncovered.
TEST_F(FileMenus, MessageWindowsShowTheirTextAgainAfterAnExposure) {
    script("lpq", "exit 0\n");
    script("lprm", "exit 0\n");
    start();
    struct Case {
        const char* what;
        bool file;       // FILE, else PRINT
        int command;     // the command button among the dialog's children
        bool yes_first;  // the question answered YES: its notice is the window looked at
    };
    const Case cases[] = {
        {"FILE LOAD question", true, 2, false},
        {"FILE DELETE failure notice", true, 4, true},
        {"PRINT CLEAR question", false, 3 + 2, false},
        {"PRINT CLEAR printer reset notice", false, 3 + 2, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const bool file = k.file;
        Window dlg = file ? open_sub(1, 35, 450, 9) : open_sub(2, 57, 186, 10);
        ASSERT_NE(dlg, 0u);
        auto parts = kids(dlg);
        if (file) {
            click_at(slot_window(c, dlg, 0), 20, 8);  // slot 0, its name left empty
            ASSERT_NE(kivtest::dialog_at(c, main, 213, 94, 10), 0u);
        }
        kivtest::click_middle(c, parts[k.command]);
        if (k.yes_first) {
            ASSERT_NO_FATAL_FAILURE(answer_yes());
        }
        Window m = message(k.yes_first ? 2 : 3);
        ASSERT_NE(m, 0u);
        const Window text = kids(m)[0], last = kids(m).back();  // NO or the confirm button
        const XClient::Geometry g = c.geometry(text);
        auto shown = [&] { return c.cells(text, 0, 0, g.width, g.height); };
        auto lit = [](const std::vector<uint8_t>& cells) {
            return std::count(cells.begin(), cells.end(), 255);
        };
        std::vector<uint8_t> before;
        ASSERT_TRUE(kivtest::eventually([&] { return lit(before = shown()) > 50 && shown() == before; }));
        EXPECT_TRUE(kivtest::changed_by_exposure(c, main, {text}).empty())
            << lit(shown()) << " lit of " << lit(before);
        ASSERT_TRUE(c.wait_viewable(last));
        kivtest::click_middle(c, last);
        ASSERT_TRUE(c.wait_viewable(m, false));
        kivtest::click_middle(c, parts[file ? 1 : 3 + 1]);  // EXIT
        ASSERT_TRUE(c.wait_viewable(dlg, false));
    }
    end_editor();
}
