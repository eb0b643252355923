// Every reader on truncated and random inputs: no crash and no read outside a buffer (run
// under the sanitizers), and settings bytes always within the ranges their tables have (those of
// the state backups once the start-up's bounding has run).
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "editor/files/backup_bounds.hpp"
#include "editor/files/data_files.hpp"
#include "editor/files/state_backup.hpp"
#include "pool_helpers.hpp"
#include "testing/process.hpp"

using filetest::ensure_pools;

namespace {

// Ties a reader to the byte length of one complete layout. That length is also the upper limit for
// the random cuts.
struct Reader {
    const char* name;
    int (*read)(const char*, int);
    long size;
};

// Drops the bank argument, which fls_read does not take, so that it fits the table's pointer type.
int fls(const char* n, int) { return fls_read(n); }

// A reader that knows several layouts has a row for each length, so that the full-size round runs
// once for each of them.
const Reader kReaders[] = {
    {"cgx2", cgx_read, 17664}, {"cgx4", cgx_read, 34048}, {"cgx8", cgx_read, 65792},
    {"col", col_read, 1024},   {"scr", scr_read, 8960},   {"scr-old", scr_read, 16640},
    {"pnl", pnl_read, 65792},  {"map", map_read, 8448},   {"obj", obj_read, 13568},
    {"obj-old", obj_read, 13600}, {"obx", obx_read, 51456}, {"obz", obz_read, 27136},
    {"fls", fls, 2884},
};

// Checks the global settings themselves, not a reader's result, so it also catches a bad value
// left by an input the reader refused. The limits are inclusive: a half of 1 passes and 2 fails.
void expect_sane_settings() {
    for (int b = 0; b < 4; ++b) {
        for (const BankRecord* r : {&cgbank[b], &scbank[b], &plbank[b]}) {
            EXPECT_GE(r->bitmode, 0);
            EXPECT_LE(r->bitmode, 2);
            EXPECT_LE(r->half, 1);
            EXPECT_LE(r->quarter, 3);
        }
        EXPECT_LE(plbank[b].pnl_w, 5);
        EXPECT_LE(plbank[b].pnl_h, 5);
        EXPECT_LE(objbk[b].sizepair, 5);
        EXPECT_LE(objbk[b].namebase1, 3);
        EXPECT_LE(objbk[b].namebase2, 3);
        EXPECT_LE(obj2param[b].sizemode, 5);
        EXPECT_LE(obj2param[b].half, 1);
        EXPECT_LE(map_pbank[b], 3);
    }
}

TEST(ReadersFuzz, TruncatedAndRandomInputs) {
    ensure_pools();
    kivtest::TempDir tmp;
    // The fixed seed makes each run draw the same inputs, so a failure can be repeated.
    std::mt19937 g(7);
    const std::string path = tmp.file("f");
    for (const Reader& r : kReaders) {
        // Rounds 0 to 2 use the full length, one byte and five bytes too many. The other nine draw
        // a length from 0 up to and including the full one, so an empty file can occur.
        for (int round = 0; round < 12; ++round) {
            // Whole, cut at a random point, a byte or two, or a little longer than the layout.
            long size = round == 0 ? r.size : round == 1 ? 1 : round == 2 ? r.size + 5 : static_cast<long>(g() % (r.size + 1));
            std::string bytes(static_cast<size_t>(size), '\0');
            for (char& c : bytes) c = static_cast<char>(g());
            kivtest::write_file(path, bytes);
            int rc = r.read(path.c_str(), static_cast<int>(g() % 4));
            // Random content may be taken (0) or refused (-2). Any other code fails the test, but
            // the checks after it hold for both outcomes.
            EXPECT_TRUE(rc == 0 || rc == -2) << r.name << " size " << size << " rc " << rc;
            expect_sane_settings();
            // A slot path is used as a C string elsewhere, so its terminator must lie within
            // kSlotPath bytes whatever was read.
            for (auto& p : fname_tbl) EXPECT_NE(std::memchr(p, 0, kSlotPath), nullptr);
        }
    }
}

TEST(ReadersFuzz, BackupsAndExchangeFilesOnRandomInputs) {
    ensure_pools();
    kivtest::TempDir home;
    const char* old = std::getenv("HOME");
    // Copied before setenv runs, because changing the variable may invalidate the pointer getenv
    // returned.
    std::string old_home = old ? old : "";
    setenv("HOME", home.path().c_str(), 1);
    // Writing a real backup first creates the settings directory for the files below and gives the
    // rounds a valid image to damage.
    ASSERT_EQ(file_bkrs(1), 0);
    const std::string dir = home.file(".KIV_QEV/");
    const std::string whole = kivtest::read_file(dir + "kivbak");
    std::mt19937 g(11);
    struct Backup { const char* name; int (*rw)(int); size_t size; };
    const Backup backups[] = {{"kivbak2", zefdat_bkrs, 235}, {"kivbak3", paintpt_bkrs, 192}, {"kivbak4", zef2dat_bkrs, 1143}};
    for (int round = 0; round < 6; ++round) {
        // The main backup with random bytes: its slot lines may be missing or endless.
        std::string bytes = whole;
        // Overwrites a run of at most 5000 bytes from a random offset, so the damage falls on
        // fixed items in some rounds and on slot lines in others. Rounds 1 and 2 replace this with
        // a file without any newline and with a cut one.
        size_t from = g() % bytes.size();
        for (size_t i = from; i < bytes.size() && i < from + 5000; ++i) bytes[i] = static_cast<char>(g());
        if (round == 1) bytes = std::string(5000, 'x');
        if (round == 2) bytes = whole.substr(0, g() % whole.size());
        kivtest::write_file(dir + "kivbak", bytes);
        // Read as the file holds it, then bounded as the start-up does.
        int rc = file_bkrs(0);
        EXPECT_TRUE(rc == 0 || rc == -1);
        bound_backup_state();
        expect_sane_settings();
        for (const Backup& b : backups) {
            // Odd rounds add one byte: a longer file must still load, while the write below, one
            // byte short, must be refused.
            std::string raw(b.size + (round % 2), '\0');
            for (char& c : raw) c = static_cast<char>(g());
            kivtest::write_file(dir + b.name, raw);
            EXPECT_EQ(b.rw(0), 0);
            kivtest::write_file(dir + b.name, raw.substr(0, b.size - 1));
            EXPECT_EQ(b.rw(0), -1);
        }
        // The three smaller backups have just loaded random bytes as well, so the bounding runs
        // again before their values are checked.
        bound_backup_state();
        EXPECT_LE(col_bank, 3);
        EXPECT_LE(objz_bank, 3);
        for (auto& n : bgchr_name) EXPECT_NE(std::memchr(n, 0, sizeof n), nullptr);
    }
    for (int n = 0; n < 4; ++n) {
        std::string cgx(65539, '\0'), col(1280, '\0');
        for (char& c : cgx) c = static_cast<char>(g());
        for (char& c : col) c = static_cast<char>(g());
        kivtest::write_file(dir + "KIV-" + std::to_string(n) + ".CGX", cgx);
        kivtest::write_file(dir + "KIV-" + std::to_string(n) + ".COL", col);
    }
    // No bound_backup_state call follows, so the load itself has to keep the settings in range.
    EXPECT_EQ(img_data_load(), 0);
    expect_sane_settings();
    // The mask 0x87 allows bits 0 to 2 and bit 7: 0x85 passes, 0x08 fails.
    for (const BankRecord& r : cgbank) EXPECT_TRUE((r.colbank & ~0x87) == 0);
    setenv("HOME", old_home.c_str(), 1);
}

}  // namespace
