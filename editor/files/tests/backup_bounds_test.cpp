// The values of the four state backups brought into their ranges: a value at either end of its
// range stays, one beyond it comes back from the file as it was written and takes its default,
// and the report names the file, the field and the value read.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "pool_helpers.hpp"
#include "editor/files/backup_bounds.hpp"
#include "editor/files/state_backup.hpp"
#include "testing/process.hpp"

namespace {

int write_all() { return file_bkrs(1) | zefdat_bkrs(1) | paintpt_bkrs(1) | zef2dat_bkrs(1); }
int read_all() { return file_bkrs(0) | zefdat_bkrs(0) | paintpt_bkrs(0) | zef2dat_bkrs(0); }

// A value of the kept state, read and set as a plain number.
template <typename T>
std::function<void(int64_t)> setter(T& v) {
    return [&v](int64_t x) { v = static_cast<T>(x); };
}
template <typename T>
std::function<int64_t()> getter(T& v) {
    return [&v] { return static_cast<int64_t>(v); };
}

struct Case {
    const char* field;  // as the report names it
    int file;           // 0 kivbak ... 3 kivbak4
    std::function<void(int64_t)> set;
    std::function<int64_t()> get;
    int64_t edge;       // in range, kept as it is
    int64_t beyond;     // out of range
    int64_t fallback;   // the default it takes
};

template <typename T>
Case field(const char* name, int file, T& v, int64_t edge, int64_t beyond, int64_t fallback) {
    return {name, file, setter(v), getter(v), edge, beyond, fallback};
}

class BackupBounds : public ::testing::Test {
protected:
    kivtest::TempDir home;
    void SetUp() override {
        filetest::fresh_pools();
        bound_backup_state();  // whatever earlier tests of this program left
        setenv("HOME", home.path().c_str(), 1);
    }
    void TearDown() override { unsetenv("HOME"); }
};

TEST_F(BackupBounds, ValuesBeyondTheirRangeTakeTheirDefaults) {
    const Case cases[] = {
        field("mark_flags", 0, mark_flags[3], 1, 255, 0),
        field("prg_dat extension", 0, prg_dat.ext, 1, 2, 0),
        field("transfer-list attribute", 0, fdat_top[KIND_COL]->attribute, 1, 0x80, 0),
        field("transfer-list attribute", 0, fdat_top[KIND_OBJ]->next->attribute, 0x81, 0x82, 0),
        field("transfer-list mark", 0, fdat_top[KIND_SCR]->mark, 1, 2, 0),
        field("top_marks", 0, top_marks[7], 1, 3, 0),
        field("optparam cursor", 0, optparam.cursor, 1, 255, 0),
        field("optparam list order", 0, optparam.list_order, 0x11, 0x12, 0),
        field("optparam back_cell", 0, optparam.back_cell, 128, 256, 254),
        field("optparam back_cell", 0, optparam.back_cell, 255, 127, 254),
        field("optparam fore_cell", 0, optparam.fore_cell, 128, 0xffffffff, 255),
        field("optparam tablet", 0, optparam.tablet, 1, 2, 0),
        field("optparam OBJ transmit", 0, optparam.obj_transmit, 1, 255, 0),
        field("optparam delay", 0, optparam.delay, 9999, 10000, 0),
        field("optparam delay", 0, optparam.delay, 0, -1, 0),
        field("palette table", 0, color_data[0].palette[5][2], 255, 256, 0),
        field("palette table", 0, color_data[3].palette[0][0], 255, 0x80000000, 0),
        field("cgbank colour bank", 0, cgbank[1].colbank, 3, 0x81, 0),
        field("scbank clear character", 0, scbank[2].clrchar, 1023, 0xffff, 0),
        field("plbank clear character", 0, plbank[0].clrchar, 1023, 1024, 0),
        field("OBJ sequence object", 0, seqdata[17]->step[63].object, 63, 64, 0),
        field("OBJ2 sequence object", 0, OBJ2Data[3].seq[15].step[0].object, 63, 255, 0),
        field("OBJ2 display byte", 0, OBJ2Data[1].disp[4], 0x8f, 0x90, 0x84),
        field("zefdat fade", 1, zefdat.b[105], 15, 16, 15),
        field("zefdat transfer switch", 1, zefdat.b[61], 1, 2, 0),
        field("zefdat switch", 1, zefdat.b[116], 1, 0xff, 0),
        field("bankdat", 1, bankdat[8], 3, 4, 0),
        field("AutoTransmitSW", 1, AutoTransmitSW, 1, 2, 0),
        field("OBJZEFDispSW", 1, OBJZEFDispSW[2], 0x8f, 0x100, 0x82),
        field("OBJZEFDispSW", 1, OBJZEFDispSW[15], 0, -1, 0x8f),
        field("user dot mask", 2, DotMaskData[15][63], 1, 2, 0),
        field("zef2dat fade", 3, zef2dat.b[61], 0, 255, 15),
        field("zef2dat switch", 3, zef2dat.b[72], 1, 2, 0),
        field("bankdat2", 3, bankdat2[4], 3, 255, 0),
        field("bgchr_name extension", 3, bgchr_name[2][128], 7, 1, 0),
        // Settings bytes that a reader once brought into range by itself, without a word.
        field("cgbank bit mode", 0, cgbank[2].bitmode, 2, 9, 0),
        field("cgbank colour half", 0, cgbank[0].half, 1, 255, 0),
        field("cgbank colour quarter", 0, cgbank[3].quarter, 3, 4, 0),
        field("scbank bit mode", 0, scbank[1].bitmode, 2, 9, 0),
        field("scbank character bank", 0, scbank[2].charbank, 3, 4, 0),
        field("scbank character size", 0, scbank[0].charsize, 1, 255, 0),
        field("plbank colour half", 0, plbank[2].half, 1, 2, 0),
        field("plbank panel width", 0, plbank[3].pnl_w, 5, 255, 0),
        field("plbank panel height", 0, plbank[0].pnl_h, 5, 6, 0),
        field("map_pbank", 0, map_pbank[1], 3, 255, 0),
        field("objbk size pair", 0, objbk[0].sizepair, 5, 255, 0),
        field("objbk V mode", 0, objbk[1].vmode, 1, 255, 0),
        field("objbk name base", 0, objbk[2].namebase2, 0, 4, 1),
        field("objbk colour half", 0, objbk[3].half, 0, 255, 1),
        field("obj2param character bank", 0, obj2param[1].charbank, 3, 255, 0),
        field("obj2param colour half", 0, obj2param[2].half, 0, 2, 1),
        field("obj2param size mode", 0, obj2param[0].sizemode, 5, 255, 0),
        field("col_bank", 1, col_bank, 3, 255, 0),
        field("objq_bank", 1, objq_bank, 3, 4, 0),
        field("colz_bank", 3, colz_bank, 3, 255, 0),
        field("objz_bank", 3, objz_bank, 3, 4, 0),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        c.set(c.edge);
        ASSERT_EQ(write_all(), 0);
        c.set(c.fallback == c.edge ? c.beyond : c.fallback);
        ASSERT_EQ(read_all(), 0);
        EXPECT_EQ(c.get(), c.edge);
        EXPECT_TRUE(backup_state_in_range());
        EXPECT_EQ(bound_backup_state(), 0);
        EXPECT_EQ(c.get(), c.edge);

        c.set(c.beyond);
        const int64_t held = c.get();  // as the field's own type holds it
        ASSERT_EQ(write_all(), 0);
        c.set(c.edge);
        ASSERT_EQ(read_all(), 0);
        ASSERT_EQ(c.get(), held) << "the file does not hold the value";
        EXPECT_FALSE(backup_state_in_range());
        BackupBoundReport r;
        EXPECT_EQ(bound_backup_state(&r), 1);
        EXPECT_EQ(c.get(), c.fallback);
        EXPECT_TRUE(backup_state_in_range());
        for (int f = 0; f < 4; ++f) {
            EXPECT_EQ(r.count[f], f == c.file ? 1 : 0) << f;
            EXPECT_EQ(r.fields[f], f == c.file ? std::string(c.field).append(" ").append(std::to_string(held)) : "")
                << f;
        }
    }
}

// A name that fills its field without an end comes back from the file as it was written, and the
// bounding ends it at its last byte and names it.
TEST_F(BackupBounds, NamesWithoutTheirEndAreEndedAndNamed) {
    struct Case {
        const char* field;
        int file;
        char* text;
        size_t size;
    } cases[] = {
        {"lst_dat name", 0, lst_dat.name, sizeof lst_dat.name},
        {"transfer-list name", 0, fdat_top[KIND_SCR]->next->name, sizeof fdat_top[0]->name},
        {"addtbl", 0, addtbl[512], sizeof addtbl[512]},
        {"bgchr_name", 3, bgchr_name[1], 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        std::memset(c.text, 'n', c.size);
        ASSERT_EQ(write_all(), 0);
        std::memset(c.text, 0, c.size);
        ASSERT_EQ(read_all(), 0);
        ASSERT_EQ(std::string(c.text, c.size), std::string(c.size, 'n')) << "the file does not hold it";
        BackupBoundReport r;
        EXPECT_EQ(bound_backup_state(&r), 1);
        EXPECT_EQ(std::string(c.text), std::string(c.size - 1, 'n'));
        EXPECT_EQ(r.fields[c.file], std::string(c.field) + " without its end");
        std::memset(c.text, 0, c.size);
    }
}

// Backups whose every byte is 0xff, each of its full size: read whole, then all in range.
TEST_F(BackupBounds, BackupsOfAllOnesComeIntoRange) {
    ASSERT_EQ(write_all(), 0);
    const std::string dir = home.file(".KIV_QEV/");
    for (const char* name : {"kivbak", "kivbak2", "kivbak3", "kivbak4"}) {
        std::string bytes = kivtest::read_file(dir + name);
        // The slot lines stay lines; everything after them turns to ones.
        size_t at = 0;
        if (std::string(name) == "kivbak")
            for (int s = 0; s < kFileSlots; ++s) at = bytes.find('\n', at) + 1;
        std::fill(bytes.begin() + static_cast<long>(at), bytes.end(), '\xff');
        kivtest::write_file(dir + name, bytes);
    }
    ASSERT_EQ(read_all(), 0);
    EXPECT_FALSE(backup_state_in_range());
    BackupBoundReport r;
    EXPECT_GT(bound_backup_state(&r), 0);
    EXPECT_TRUE(backup_state_in_range());
    for (int f = 0; f < 4; ++f) EXPECT_GT(r.count[f], 0) << f;
    EXPECT_NE(r.fields[0].find("optparam back_cell 4294967295"), std::string::npos) << r.fields[0];
    EXPECT_NE(r.fields[0].find("plbank panel width 255 and 3 more"), std::string::npos) << r.fields[0];
    EXPECT_EQ(optparam.back_cell, 254u);
    EXPECT_EQ(optparam.fore_cell, 255u);
    EXPECT_EQ(optparam.delay, 0);
}

}  // namespace
