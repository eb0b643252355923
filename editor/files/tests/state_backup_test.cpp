// The four state backups: a full round trip of every kept item, the missing and short files,
// the reason a main backup is refused and its move aside, slot paths that could break the line
// layout, HOME unset, and the line of a crash exit's bound, which never blocks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "pool_helpers.hpp"
#include "editor/files/file_io.hpp"
#include "editor/files/state_backup.hpp"
#include "testing/process.hpp"

using filetest::dump_state;
using filetest::ensure_pools;
using filetest::first_difference;
using filetest::randomise_state;

namespace {

constexpr long kKivbakFixed = 978096;

class Backups : public ::testing::Test {
protected:
    kivtest::TempDir home;
    std::string old_home;
    bool had_home = false;
    void SetUp() override {
        ensure_pools();
        if (const char* h = std::getenv("HOME")) {
            had_home = true;
            old_home = h;
        }
        setenv("HOME", home.path().c_str(), 1);
    }
    void TearDown() override {
        if (had_home) setenv("HOME", old_home.c_str(), 1);
        else unsetenv("HOME");
    }
    std::string dir() const { return home.file(".KIV_QEV"); }
    int write_all() { return file_bkrs(1) | zefdat_bkrs(1) | paintpt_bkrs(1) | zef2dat_bkrs(1); }
    int read_all() { return file_bkrs(0) | zefdat_bkrs(0) | paintpt_bkrs(0) | zef2dat_bkrs(0); }
};

TEST_F(Backups, TwoRunsRestoreEveryItem) {
    randomise_state(1);
    const auto before = dump_state();
    ASSERT_EQ(write_all(), 0);
    randomise_state(2);
    ASSERT_EQ(read_all(), 0);
    EXPECT_EQ(first_difference(before, dump_state()), -1);

    // Sizes: the fixed items plus the slot lines, and the six trailing palette bytes.
    long lines = 0;
    for (auto& p : fname_tbl) lines += static_cast<long>(std::strlen(p)) + 1;
    EXPECT_EQ(kivtest::read_file(dir() + "/kivbak").size(), size_t(kKivbakFixed + lines + 6));
    EXPECT_EQ(kivtest::read_file(dir() + "/kivbak2").size(), 235u);
    EXPECT_EQ(kivtest::read_file(dir() + "/kivbak3").size(), 192u);
    EXPECT_EQ(kivtest::read_file(dir() + "/kivbak4").size(), 1143u);
}

TEST_F(Backups, ColourTablesRebuiltFromRestoredColours) {
    randomise_state(3);
    ASSERT_EQ(file_bkrs(1), 0);
    randomise_state(4);
    ASSERT_EQ(file_bkrs(0), 0);
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(xcolors[n][7].red, color_data[n].colours[7].red << 11);
}

TEST_F(Backups, OlderFileWithoutTrailerKeepsRowThirtyOne) {
    randomise_state(5);
    ASSERT_EQ(file_bkrs(1), 0);
    std::string bytes = kivtest::read_file(dir() + "/kivbak");
    kivtest::write_file(dir() + "/kivbak", bytes.substr(0, bytes.size() - 6));
    const uint32_t held = color_data[2].palette[31][3];
    color_data[2].palette[31][3] = 0x12345678;
    ASSERT_EQ(file_bkrs(0), 0);
    EXPECT_EQ(color_data[2].palette[31][3], (held & 0xffff0000u) | 0x5678u);
}

TEST_F(Backups, MissingOrShortFilesReadAsMissingAndChangeNothing) {
    randomise_state(6);
    ASSERT_EQ(write_all(), 0);
    randomise_state(7);
    const auto held = dump_state();
    for (const char* name : {"kivbak", "kivbak2", "kivbak3", "kivbak4"}) {
        std::string path = dir() + "/" + name;
        std::string bytes = kivtest::read_file(path);
        kivtest::write_file(path, bytes.substr(0, bytes.size() - 7));
    }
    EXPECT_EQ(file_bkrs(0), -1);
    EXPECT_EQ(zefdat_bkrs(0), -1);
    EXPECT_EQ(paintpt_bkrs(0), -1);
    EXPECT_EQ(zef2dat_bkrs(0), -1);
    EXPECT_EQ(first_difference(held, dump_state()), -1);
    for (const char* name : {"kivbak", "kivbak2", "kivbak3", "kivbak4"}) unlink((dir() + "/" + name).c_str());
    EXPECT_EQ(read_all(), -1);
    EXPECT_EQ(first_difference(held, dump_state()), -1);
}

TEST_F(Backups, ARefusedBackupSaysWhyAndIsKeptAside) {
    randomise_state(10);
    ASSERT_EQ(write_all(), 0);
    int (*const readers[4])(int) = {file_bkrs, zefdat_bkrs, paintpt_bkrs, zef2dat_bkrs};
    const char* const names[4] = {"kivbak", "kivbak2", "kivbak3", "kivbak4"};
    enum Stands { kFile, kDirectory, kFifo };
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(names[f]);
        const std::string path = dir() + "/" + names[f], whole = kivtest::read_file(path);
        struct Case {
            const char* name;
            Stands stands;
            std::string bytes;
            const char* why;  // in the reason; nullptr: no refusal
        } cases[] = {
            {"whole", kFile, whole, nullptr},
            {"seven bytes short", kFile, whole.substr(0, whole.size() - 7), "short"},
            {"empty file", kFile, "", f == 0 ? "holds 0 of its 28 file-slot lines" : "short: 0 bytes"},
            {"ten slot lines", kFile, std::string(10, '\n'), f == 0 ? "holds 10 of its 28 file-slot lines" : "short: 10 bytes"},
            {"directory", kDirectory, "", "not a regular file"},
            {"FIFO", kFifo, "", "not a regular file"},
        };
        for (const Case& c : cases) {
            unlink(path.c_str());
            rmdir(path.c_str());
            if (c.stands == kDirectory)
                ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
            else if (c.stands == kFifo)
                ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
            else
                kivtest::write_file(path, c.bytes);
            EXPECT_EQ(readers[f](0), c.why ? -1 : 0) << c.name;
            const std::string why = backup_refusal(f);
            if (c.why)
                EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
            else
                EXPECT_EQ(why, "") << c.name;
        }
        // What is no regular file stays where it is; a refused regular file goes to <name>.BAD
        // or, when an older one is there, to the next free name beside it; with nothing refused
        // nothing moves.
        EXPECT_EQ(backup_keep_refused(f), -1);
        unlink(path.c_str());
        EXPECT_EQ(readers[f](0), -1);
        EXPECT_EQ(backup_refusal(f), "");  // none at all
        EXPECT_EQ(backup_keep_refused(f), -1);
        kivtest::write_file(path + ".BAD", "older");
        const std::string cut = whole.substr(0, 100);
        kivtest::write_file(path, cut);
        EXPECT_EQ(readers[f](0), -1);
        std::string kept;
        EXPECT_EQ(backup_keep_refused(f, &kept), 0);
        EXPECT_EQ(kept, path + ".BAD.1");
        EXPECT_FALSE(kivtest::file_exists(path));
        EXPECT_TRUE(kivtest::read_file(path + ".BAD.1") == cut);
        EXPECT_EQ(kivtest::read_file(path + ".BAD"), "older");
    }
}

TEST_F(Backups, SlotPathsKeepTheLineLayout) {
    randomise_state(8);
    std::strcpy(fname_tbl[0], std::string(99, 'a').c_str());   // longer than the old line limit
    std::strcpy(fname_tbl[1], "");
    std::strcpy(fname_tbl[2], "bad\nname");                     // never written as it stands
    std::strcpy(fname_tbl[3], std::string(90, 'b').c_str());
    const uint16_t flag = file_para[5];
    ASSERT_EQ(file_bkrs(1), 0);
    randomise_state(9);
    ASSERT_EQ(file_bkrs(0), 0);
    EXPECT_EQ(std::string(fname_tbl[0]), std::string(99, 'a'));
    EXPECT_EQ(std::string(fname_tbl[1]), "");
    EXPECT_EQ(std::string(fname_tbl[2]), "");
    EXPECT_EQ(std::string(fname_tbl[3]), std::string(90, 'b'));
    EXPECT_EQ(file_para[5], flag);
}

TEST_F(Backups, UnwritableSettingsDirectoryIsReported) {
    // A file where the settings directory should be: nothing can be created inside it.
    kivtest::write_file(dir(), "x");
    EXPECT_EQ(file_bkrs(1), -1);
    EXPECT_EQ(zefdat_bkrs(1), -1);
    EXPECT_EQ(paintpt_bkrs(1), -1);
    EXPECT_EQ(zef2dat_bkrs(1), -1);
}

TEST_F(Backups, HomeUnsetUsesTheWorkingDirectory) {
    kivtest::TempDir cwd;
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(cwd.path().c_str()), 0);
    unsetenv("HOME");
    randomise_state(10);
    const auto before = dump_state();
    int w = write_all();
    randomise_state(11);
    int r = read_all();
    bool there = kivtest::file_exists(cwd.file("kivbak")) && kivtest::file_exists(cwd.file("kivbak4"));
    ASSERT_EQ(chdir(old), 0);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(there);
    EXPECT_EQ(first_difference(before, dump_state()), -1);
}

// The bound of a crash exit names what it left unsaved only where that cannot block: a pipe
// takes the line whole while it has room and nothing once it is full, its shared description left
// blocking for whoever else writes it; a regular file takes it after what it holds.
TEST(BoundLine, WrittenOnlyWhereItCannotBlock) {
    const std::string line = "kiv: /home/u/.KIV_QEV/kivbak2 not saved (the crash exit ran out of time)\n";
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "a full pipe" : "a pipe with room");
        int p[2];
        ASSERT_EQ(pipe(p), 0);
        fcntl(p[0], F_SETFL, O_NONBLOCK);
        size_t filled = 0;
        if (full) {
            fcntl(p[1], F_SETFL, O_NONBLOCK);
            const std::string block(4096, 'f');
            for (ssize_t n; (n = write(p[1], block.data(), block.size())) > 0;) filled += n;
            for (ssize_t n; (n = write(p[1], "f", 1)) > 0;) filled += n;  // the last bytes one by one
            fcntl(p[1], F_SETFL, 0);
        }
        write_texts_without_blocking(p[1], {"kiv: ", "/home/u/.KIV_QEV/kivbak2", " not saved (",
                                            "the crash exit ran out of time", ")\n"});
        EXPECT_FALSE(fcntl(p[1], F_GETFL) & O_NONBLOCK);
        std::string got;
        char buf[4096];
        for (ssize_t n; (n = read(p[0], buf, sizeof buf)) > 0;) got.append(buf, n);
        EXPECT_EQ(got, std::string(filled, 'f') + (full ? "" : line));
        close(p[0]);
        close(p[1]);
    }
    kivtest::TempDir dir;
    kivtest::write_file(dir.file("err"), "before\n");
    const int fd = open(dir.file("err").c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    write_texts_without_blocking(fd, {"kiv: ", "/home/u/.KIV_QEV/kivbak2", " not saved (",
                                      "the crash exit ran out of time", ")\n"});
    close(fd);
    EXPECT_EQ(kivtest::read_file(dir.file("err")), "before\n" + line);
}

}  // namespace
