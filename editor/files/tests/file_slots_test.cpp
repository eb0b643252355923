// The FILE sub-menu's plain rules: extensions and their flips, the OBJ slots' form, selection
// ranges, the edited path's keys, and RESUME, DELETE, makeDIR and del DIR on real files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/files/file_slots.hpp"
#include "editor/files/files_state.hpp"
#include "editor/files/tests/pool_helpers.hpp"
#include "testing/process.hpp"

namespace {

void reset_slots() {
    memset(fname_tbl, 0, sizeof fname_tbl);
    memset(file_para, 0, sizeof file_para);
}

TEST(FileSlots, ExtensionFollowsKindCaseAndObxForm) {
    reset_slots();
    struct Case {
        int slot;
        uint16_t flags;
        const char* ext;
    } cases[] = {
        {0, 0, ".CGX"}, {3, 1, ".cgx"}, {5, 0, ".COL"}, {9, 1, ".scr"}, {12, 0, ".OBJ"},
        {13, 1, ".obj"}, {14, 0x8000, ".OBX"}, {15, 0x8001, ".obx"}, {17, 0, ".MAP"},
        {21, 1, ".pnl"}, {24, 0, ".OBZ"}, {27, 1, ".obz"},
    };
    for (const Case& c : cases) {
        file_para[c.slot] = c.flags;
        EXPECT_STREQ(slot_ext(c.slot), c.ext) << c.slot;
    }
}

TEST(FileSlots, ExtensionPressFlipsCaseOrObxByButton) {
    reset_slots();
    // Any button flips the case of a non-OBJ slot.
    EXPECT_TRUE(file_ext_press(0, 5));
    EXPECT_EQ(file_para[0], 1);
    // OBJ slots: 1 the case, 2 and 3 the form keeping the case, others nothing.
    EXPECT_TRUE(file_ext_press(12, 1));
    EXPECT_EQ(file_para[12], 1);
    EXPECT_TRUE(file_ext_press(12, 2));
    EXPECT_STREQ(slot_ext(12), ".obx");
    EXPECT_TRUE(file_ext_press(12, 3));
    EXPECT_STREQ(slot_ext(12), ".obj");
    EXPECT_FALSE(file_ext_press(12, 4));
    EXPECT_EQ(file_para[12], 1);
}

TEST(FileSlots, ObxCheckSetsTheFormFromTheUsedParts) {
    filetest::fresh_pools();
    reset_slots();
    auto clear_bank = [](int b) {
        for (int o = 0; o < kObjObjects; ++o)
            for (int p = 0; p < kObjParts; ++p) objchr[b * kObjObjects + o][p]->flags = 0;
    };
    for (int b = 0; b < 4; ++b) clear_bank(b);
    // Bank 0: a used part in object 40. Bank 1: 64 parts in object 3. Bank 2: 63 parts in
    // object 31, user's .OBX choice and lower case. Bank 3: empty.
    objchr[0 * kObjObjects + 40][0]->flags = 0x80;
    for (int p = 0; p < 64; ++p) objchr[1 * kObjObjects + 3][p]->flags = 0x80;
    for (int p = 0; p < 63; ++p) objchr[2 * kObjObjects + 31][p]->flags = 0x81;
    file_para[14] = 0x8001;
    file_obx_check();
    EXPECT_EQ(file_para[12], 0x8000);
    EXPECT_EQ(file_para[13], 0x8000);
    EXPECT_EQ(file_para[14], 1);
    EXPECT_EQ(file_para[15], 0);
}

TEST(FileSlots, SelectionRanges) {
    struct Case {
        int sel, first, last;
    } cases[] = {{16, 0, 27}, {17, 0, 3}, {20, 12, 15}, {23, 24, 27}, {24, 0, 0}, {51, 27, 27}};
    for (const Case& c : cases) {
        int f = -1, l = -1;
        ASSERT_TRUE(file_sel_range(c.sel, &f, &l)) << c.sel;
        EXPECT_EQ(f, c.first) << c.sel;
        EXPECT_EQ(l, c.last) << c.sel;
    }
    int f, l;
    EXPECT_FALSE(file_sel_range(-1, &f, &l));
    EXPECT_FALSE(file_sel_range(15, &f, &l));
}

TEST(FileSlots, ShownNameIsTheLastComponentCutTo30) {
    EXPECT_EQ(slot_shown_name("usr/work/stage1"), "stage1");
    EXPECT_EQ(slot_shown_name("usr/work/"), "");
    EXPECT_EQ(slot_shown_name("plain"), "plain");
    EXPECT_EQ(slot_shown_name("d/abcdefghijklmnopqrstuvwxyz0123456789"),
              "abcdefghijklmnopqrstuvwxyz0123");
}

TEST(FileSlots, KeysAppendAndShortcutsGiveExchangeNames) {
    char path[kFilePathMax + 1] = "";
    EXPECT_TRUE(file_path_key(path, '<'));
    EXPECT_STREQ(path, "KIV-2");
    EXPECT_TRUE(file_path_key(path, 'a'));
    EXPECT_STREQ(path, "KIV-2a");
    EXPECT_FALSE(file_path_key(path, 0));
    // 86 characters: a shortcut would pass 90, a plain key still fits up to 90.
    memset(path, 'x', 86);
    path[86] = 0;
    EXPECT_FALSE(file_path_key(path, '^'));
    EXPECT_EQ(strlen(path), 86u);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(file_path_key(path, 'y'));
    EXPECT_FALSE(file_path_key(path, 'y'));
    EXPECT_EQ(strlen(path), 90u);
}

// The names in a directory, sorted.
std::vector<std::string> names_in(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileSlots, ResumeSwapsTheFileWithItsBackupAndRefusesWithoutOne) {
    kivtest::TempDir dir;
    const std::string p = dir.file("WORK.CGX");
    EXPECT_EQ(file_resume(p.c_str()), -2);
    kivtest::write_file(p, "new");
    EXPECT_EQ(file_resume(p.c_str()), -2);
    EXPECT_EQ(kivtest::read_file(p), "new");
    kivtest::write_file(p + ".BAK", "old");
    // A file of the user's own under the lower-case name is no business of RESUME's.
    kivtest::write_file(p + ".bak", "mine");
    EXPECT_EQ(file_resume(p.c_str()), 0);
    EXPECT_EQ(kivtest::read_file(p), "old");
    EXPECT_EQ(kivtest::read_file(p + ".BAK"), "new");
    EXPECT_EQ(kivtest::read_file(p + ".bak"), "mine");
    // Twice brings back the state before the first.
    EXPECT_EQ(file_resume(p.c_str()), 0);
    EXPECT_EQ(kivtest::read_file(p), "new");
    EXPECT_EQ(kivtest::read_file(p + ".BAK"), "old");
    EXPECT_EQ(names_in(dir.path()),
              (std::vector<std::string>{"WORK.CGX", "WORK.CGX.BAK", "WORK.CGX.bak"}));
}

// A slot file that is a link keeps its .BAK beside the link's target, where RESUME finds it;
// the link stays a link.
TEST(FileSlots, ResumeThroughALinkSwapsItsTarget) {
    kivtest::TempDir dir;
    std::filesystem::create_directory(dir.file("real"));
    kivtest::write_file(dir.file("real/WORK.CGX"), "new");
    kivtest::write_file(dir.file("real/WORK.CGX.BAK"), "old");
    ::symlink("real/WORK.CGX", dir.file("WORK.CGX").c_str());
    EXPECT_EQ(file_resume(dir.file("WORK.CGX").c_str()), 0);
    EXPECT_EQ(kivtest::read_file(dir.file("real/WORK.CGX")), "old");
    EXPECT_EQ(kivtest::read_file(dir.file("real/WORK.CGX.BAK")), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("WORK.CGX")));
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"WORK.CGX", "real"}));
}

TEST(FileSlots, NameSwapByExchangeOrTemporaryLeavesNoOtherName) {
    for (bool exchange : {true, false}) {
        kivtest::TempDir dir;
        const std::string a = dir.file("A.SCR"), b = dir.file("A.SCR.BAK");
        kivtest::write_file(a, "a");
        kivtest::write_file(b, "b");
        EXPECT_EQ(swap_file_names(a, b, exchange), 0) << exchange;
        EXPECT_EQ(kivtest::read_file(a), "b") << exchange;
        EXPECT_EQ(kivtest::read_file(b), "a") << exchange;
        // A failure leaves the file that exists under its own name and no temporary.
        const std::string gone = dir.file("GONE");
        EXPECT_EQ(swap_file_names(gone, a, exchange), -1) << exchange;
        EXPECT_EQ(swap_file_names(a, gone, exchange), -1) << exchange;
        EXPECT_EQ(kivtest::read_file(a), "b") << exchange;
        EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"A.SCR", "A.SCR.BAK"}))
            << exchange;
    }
}

TEST(FileSlots, DeleteOfASlotWithoutANameRemovesNothing) {
    kivtest::TempDir dir;
    const std::string d = dir.path();
    mkdir((d + "/sub").c_str(), 0755);
    for (const char* f : {"/.CGX", "/sub/.CGX", "/sub/A.CGX"}) kivtest::write_file(d + f, "x");
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(d.c_str()), 0);
    struct Case {
        std::string name;
        int rc;
    } cases[] = {{"", -1}, {d + "/sub/", -1}, {"sub/", -1}, {d + "/sub/A", 0}, {d + "/sub/A", 1}};
    for (const Case& c : cases) {
        reset_slots();
        snprintf(fname_tbl[0], kSlotPath, "%s", c.name.c_str());
        EXPECT_EQ(file_delete_slot(0), c.rc) << c.name;
    }
    EXPECT_EQ(chdir(here), 0);
    EXPECT_TRUE(kivtest::file_exists(d + "/.CGX"));
    EXPECT_TRUE(kivtest::file_exists(d + "/sub/.CGX"));
    EXPECT_FALSE(kivtest::file_exists(d + "/sub/A.CGX"));
}

TEST(FileSlots, MakeAndRemoveDirectoryLeaveTheParentPath) {
    kivtest::TempDir dir;
    char path[kFilePathMax + 1];
    // An existing directory, "/" and a new name: the path keeps the parent with its "/".
    snprintf(path, sizeof path, "%s/new", dir.path().c_str());
    ASSERT_EQ(file_make_dir(path), 0);
    EXPECT_EQ(std::string(path), dir.path() + "/");
    struct stat st;
    EXPECT_EQ(stat((dir.path() + "/new").c_str(), &st), 0);
    // A new name with "/" keeps the path: its own, empty directory.
    snprintf(path, sizeof path, "%s/two/", dir.path().c_str());
    ASSERT_EQ(file_make_dir(path), 0);
    EXPECT_EQ(std::string(path), dir.path() + "/two/");
    // Existing: refused, path unchanged.
    snprintf(path, sizeof path, "%s/new", dir.path().c_str());
    EXPECT_EQ(file_make_dir(path), -1);
    EXPECT_EQ(std::string(path), dir.path() + "/new");

    // del DIR: a directory holding a file is refused (its "/" already dropped).
    kivtest::write_file(dir.path() + "/two/f", "x");
    snprintf(path, sizeof path, "%s/two/", dir.path().c_str());
    EXPECT_EQ(file_remove_dir(path), -1);
    EXPECT_EQ(std::string(path), dir.path() + "/two");
    unlink((dir.path() + "/two/f").c_str());
    snprintf(path, sizeof path, "%s/two/", dir.path().c_str());
    EXPECT_EQ(file_remove_dir(path), 0);
    EXPECT_EQ(std::string(path), dir.path() + "/");
    EXPECT_NE(stat((dir.path() + "/two").c_str(), &st), 0);
    rmdir((dir.path() + "/new").c_str());
}

TEST(FileSlots, BankBitModeOnlyForKindsWithOne) {
    filetest::fresh_pools();
    cgbank[1].bitmode = 2;
    scbank[2].bitmode = 0;
    plbank[3].bitmode = 1;
    EXPECT_EQ(file_bank_bitmode(1), 2);
    EXPECT_EQ(file_bank_bitmode(10), 0);
    EXPECT_EQ(file_bank_bitmode(23), 1);
    for (int s : {4, 12, 16, 24}) EXPECT_EQ(file_bank_bitmode(s), 255) << s;
}

}  // namespace
