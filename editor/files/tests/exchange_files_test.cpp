// The image tool's exchange files: layouts, the load back, missing and short files, failed
// writes and HOME unset.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <tuple>

#include "editor/files/state_backup.hpp"
#include "pool_helpers.hpp"
#include "testing/process.hpp"

using filetest::ensure_pools;

namespace {

// The exchange files are found through HOME, so each test points it at a temporary directory and
// TearDown puts the saved value back. This keeps the tests out of the user's own settings
// directory.
class Exchange : public ::testing::Test {
protected:
    kivtest::TempDir home;
    std::string old_home;
    void SetUp() override {
        ensure_pools();
        // Copied before setenv, which may invalidate the pointer, and only when it is not null,
        // since a string cannot be built from a null pointer.
        if (const char* h = std::getenv("HOME")) old_home = h;
        setenv("HOME", home.path().c_str(), 1);
    }
    void TearDown() override { setenv("HOME", old_home.c_str(), 1); }
    std::string file(const std::string& name) const { return home.file(".KIV_QEV/" + name); }
};

// Unlike the CGX data file, this one stores a plain byte per pixel: 1,024 * 64 + 3 trailing
// settings = 65,539. The colour file has 256 entries of five bytes, 1,280.
TEST_F(Exchange, LayoutsByHand) {
    for (int n = 0; n < kCharsPerBank; ++n) chars[2 * kCharsPerBank + n]->dot[0] = static_cast<uint8_t>(n);
    cgbank[2] = BankRecord{};
    cgbank[2].colbank = 3;
    cgbank[2].half = 1;
    cgbank[2].bitmode = 1;
    color_data[2].colours[1] = {31, 0, 16, 0, static_cast<uint16_t>(31 + 16 * 1024)};
    ASSERT_EQ(img_data_save(), 0);
    const std::string cgx = kivtest::read_file(file("KIV-2.CGX"));
    const std::string col = kivtest::read_file(file("KIV-2.COL"));
    ASSERT_EQ(cgx.size(), 65539u);
    ASSERT_EQ(col.size(), 1280u);
    EXPECT_EQ(static_cast<uint8_t>(cgx[64 * 200]), 200);
    EXPECT_EQ(cgx.substr(65536), std::string("\x03\x01\x01", 3));
    // An entry is red, green and blue, then the word high byte first: 31 + 16 * 1024 = 0x401F.
    EXPECT_EQ(col.substr(5, 5), std::string("\x1f\x00\x10\x40\x1f", 5));
}

TEST_F(Exchange, LoadBackTakesTheImageToolsSettingsAndRemovesTheFiles) {
    ASSERT_EQ(img_data_save(), 0);
    std::string cgx = kivtest::read_file(file("KIV-1.CGX"));
    cgx[65538] = 2;   // the image tool writes 8-bit banks
    cgx[7] = '\x99';
    kivtest::write_file(file("KIV-1.CGX"), cgx);
    // Colour 9 starts at 45. Its red, 4, disagrees on purpose with the word 0x1234, whose low five
    // bits are 20: both must be taken as stored, neither worked out from the other.
    std::string col = kivtest::read_file(file("KIV-1.COL"));
    col[5 * 9 + 0] = 4;
    col[5 * 9 + 3] = 0x12;
    col[5 * 9 + 4] = 0x34;
    kivtest::write_file(file("KIV-1.COL"), col);
    cgbank[1].bitmode = 0;
    ASSERT_EQ(img_data_load(), 0);
    EXPECT_EQ(cgbank[1].bitmode, 2);
    EXPECT_EQ(chars[kCharsPerBank]->dot[7], 0x99);
    EXPECT_EQ(color_data[1].colours[9].red, 4);
    EXPECT_EQ(color_data[1].colours[9].word, 0x1234);
    EXPECT_EQ(xcolors[1][9].red, 4 << 11);
    for (int n = 0; n < 4; ++n) EXPECT_FALSE(kivtest::file_exists(file("KIV-" + std::to_string(n) + ".CGX")));
}

TEST_F(Exchange, ComponentsPastFiveBitsKeepTheirLowBits) {
    ASSERT_EQ(img_data_save(), 0);
    std::string col = kivtest::read_file(file("KIV-2.COL"));
    // Colour 3 starts at 15. Of 0x20, 0xFF and 0x3F only the low five bits count, which gives 0,
    // 31 and 31.
    col.replace(5 * 3, 3, "\x20\xff\x3f");
    kivtest::write_file(file("KIV-2.COL"), col);
    ASSERT_EQ(img_data_load(), 0);
    const ColorEntry& c = color_data[2].colours[3];
    EXPECT_EQ(c.red, 0);
    EXPECT_EQ(c.green, 31);
    EXPECT_EQ(c.blue, 31);
    EXPECT_EQ(xcolors[2][3].green, 31 << 11);
}

TEST_F(Exchange, OnlyAnEightBitBankTakesADirectColourTable) {
    // Each row is the three trailing bytes (colour bank, half, bit mode) and the values expected
    // after the load. In mode 2, 0x8F keeps bit 7 and its low three bits, 0x87; in the other modes
    // only two bits stay, so 0x85 becomes 1 and 0x86 becomes 2.
    for (const auto& [trailer, colbank, bitmode] : {std::tuple{"\x85\x01\x02", 0x85, 2}, std::tuple{"\x85\x01\x00", 1, 0},
                                                    std::tuple{"\x86\x00\x01", 2, 1}, std::tuple{"\x8f\x00\x02", 0x87, 2}}) {
        ASSERT_EQ(img_data_save(), 0);
        std::string cgx = kivtest::read_file(file("KIV-0.CGX"));
        // The explicit length matters because two of the trailers contain a zero byte, which would
        // end the string early.
        cgx.replace(65536, 3, std::string(trailer, 3));
        kivtest::write_file(file("KIV-0.CGX"), cgx);
        ASSERT_EQ(img_data_load(), 0);
        EXPECT_EQ(cgbank[0].colbank, colbank) << trailer;
        EXPECT_EQ(cgbank[0].bitmode, bitmode) << trailer;
    }
}

TEST_F(Exchange, MissingAndShortFiles) {
    // Bank 1 short: it keeps its data and its files; the others load.
    chars[kCharsPerBank]->dot[0] = 0x17;
    ASSERT_EQ(img_data_save(), 0);
    std::string cgx = kivtest::read_file(file("KIV-1.CGX"));
    // A changed first pixel inside the part that is kept: if the short file were applied as far as
    // it goes, the bank would show 0x42 instead of 0x17.
    cgx[0] = '\x42';
    kivtest::write_file(file("KIV-1.CGX"), cgx.substr(0, 1000));
    EXPECT_EQ(img_data_load(), -2);
    EXPECT_EQ(chars[kCharsPerBank]->dot[0], 0x17);
    EXPECT_TRUE(kivtest::file_exists(file("KIV-1.CGX")));
    EXPECT_FALSE(kivtest::file_exists(file("KIV-0.CGX")));
    EXPECT_FALSE(kivtest::file_exists(file("KIV-3.COL")));

    // Bank 2 missing: banks 0 and 1 loaded and removed, 2 and 3 stay.
    ASSERT_EQ(img_data_save(), 0);
    unlink(file("KIV-2.COL").c_str());
    // A missing file stops the load at its bank, so the complete bank 3 is not reached, whereas
    // the short file above only skipped its own bank.
    EXPECT_EQ(img_data_load(), -1);
    EXPECT_FALSE(kivtest::file_exists(file("KIV-1.COL")));
    EXPECT_TRUE(kivtest::file_exists(file("KIV-2.CGX")));
    EXPECT_TRUE(kivtest::file_exists(file("KIV-3.CGX")));
}

TEST_F(Exchange, FailedWritesAreReported) {
    kivtest::write_file(home.file(".KIV_QEV"), "not a directory");
    EXPECT_EQ(img_data_save(), -5);
    unlink(home.file(".KIV_QEV").c_str());
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        // 30,000 bytes is less than one 65,539-byte character file, so the very first write fails
        // part-way, and the partial file must not remain.
        struct rlimit lim = {30000, 30000};
        setrlimit(RLIMIT_FSIZE, &lim);
        _exit(-img_data_save());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_FALSE(kivtest::file_exists(file("KIV-0.CGX")));
}

TEST_F(Exchange, HomeUnsetUsesTheWorkingDirectory) {
    kivtest::TempDir cwd;
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(cwd.path().c_str()), 0);
    unsetenv("HOME");
    // Results are collected first and checked only after the working directory is restored, so a
    // failed check cannot leave later tests in a directory that is about to be removed.
    int saved = img_data_save();
    bool there = kivtest::file_exists(cwd.file("KIV-3.COL"));
    int loaded = img_data_load();
    bool gone = !kivtest::file_exists(cwd.file("KIV-3.COL"));
    ASSERT_EQ(chdir(old), 0);
    EXPECT_EQ(saved, 0);
    EXPECT_TRUE(there);
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(gone);
}

}  // namespace
