// The pools after start-up and the start-up defaults.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/cge/cge_state.hpp"
#include "editor/files/files_state.hpp"
#include "editor/map/map_state.hpp"
#include "editor/obj/obj_state.hpp"
#include "editor/obj2/obj2_state.hpp"
#include "editor/scr/scr_state.hpp"
#include "editor/target/target_state.hpp"

namespace {

// Each test starts from a fixture that allocates the shared global pools, then writes the mode
// defaults and then the settings defaults over them. The tests read those globals directly, first
// for emptiness and then for chosen default values. Two tests go further: one overwrites the
// settings with filler and calls default_settings() again, the other edits a colour and a bank
// mode and rebuilds the X colour table. GoogleTest runs SetUp before every test, and a failed
// allocation ends it there and skips the test body, so no test walks unallocated pools.
class Pools : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(alloc_pools(), 0);
        default_mode_state();
        default_settings();
    }
};

TEST_F(Pools, StartWithoutBackupsIsEmpty) {
    for (Character* c : chars)
        for (uint8_t v : c->dot) ASSERT_EQ(v, 0);
    for (ScreenCell* c : scchar) ASSERT_EQ(c->set, 0);
    for (ScreenCell* c : plchar) ASSERT_EQ(c->set, 0);
    for (MapCell* c : mpchar) ASSERT_EQ(c->used, 0);
    // Only bit 7 of flags has to be clear; the other bits are not checked.
    for (auto& object : objchr)
        for (ObjPart* p : object) ASSERT_EQ(p->flags & 0x80, 0);
    // Each list must hold 64 entries with empty names and end in a null next, which is what stops
    // the walk.
    for (TransferListEntry* head : fdat_top) {
        int n = 0;
        for (TransferListEntry* e = head; e; e = e->next, ++n) EXPECT_EQ(e->name[0], 0);
        EXPECT_EQ(n, 64);
    }
    // Records are distinct.
    EXPECT_NE(chars[0], chars[1]);
    // Pointer subtraction counts records, not bytes, so 1 means the second record directly follows
    // the first in memory.
    EXPECT_EQ(chars[1] - chars[0], 1);
}

TEST_F(Pools, ModeDefaults) {
    EXPECT_EQ(CGEMainMode, 0);
    EXPECT_EQ(char_zoom, 0);
    EXPECT_EQ(transp_sw, -1);
    EXPECT_DOUBLE_EQ(sizew, 1.0);
    EXPECT_EQ(mixcolor.word, 0x7fff);
    EXPECT_EQ(SCRCharINCEnd, 1023);
    EXPECT_EQ(wsdt[1].width, 512);
    EXPECT_EQ(objpara[3].object, 3);
    EXPECT_EQ(objpara[3].origin_x, 128);
    EXPECT_EQ(map_chged, 16383);
    EXPECT_EQ(wdt[0].x, 783);
    EXPECT_EQ(pr_para.pnl_to, 16383);
    EXPECT_EQ(pr_para.bitmode, 2);
    EXPECT_EQ(pr_para.seq_to, 15);
    EXPECT_EQ(OBJ2Angle, 900);
    EXPECT_EQ(obj2param2[4].object, 0);
}

TEST_F(Pools, SettingsDefaults) {
    EXPECT_EQ(objbk[2].namebase2, 1);
    EXPECT_EQ(objbk[2].half, 1);
    // Entry 5 holds its own index with bit 7 set: 5 | 0x80 = 0x85.
    EXPECT_EQ(OBJZEFDispSW[5], 0x85);
    EXPECT_EQ(svbitmode[0], 0);
    EXPECT_EQ(svbitmode[5], 255);
    EXPECT_EQ(svbitmode[8], 0);
    EXPECT_EQ(svbitmode[15], 255);
    EXPECT_EQ(svbitmode[20], 0);
    EXPECT_EQ(svbitmode[27], 255);
    EXPECT_EQ(optparam.back_cell, 254u);
    EXPECT_EQ(optparam.fore_rgb[2], 255);
    EXPECT_EQ(obj2param[0].half, 1);
}

// Everything the main backup would restore, over records that held other values.
TEST_F(Pools, SettingsDefaultsOverEarlierValues) {
    // The fillers differ from the defaults expected below, so a field that default_settings()
    // skips keeps its filler and fails its check.
    memset(cgbank, 0x5A, sizeof cgbank);
    memset(scbank, 0x5A, sizeof scbank);
    memset(plbank, 0x5A, sizeof plbank);
    memset(map_pbank, 0x5A, sizeof map_pbank);
    memset(objbk, 0x5A, sizeof objbk);
    memset(fname_tbl, 'x', sizeof fname_tbl);
    memset(file_para, 0x5A, sizeof file_para);
    memset(mark_flags, 1, sizeof mark_flags);
    memset(svbitmode, 1, sizeof svbitmode);
    memset(OBJZEFDispSW, 0x5A, sizeof OBJZEFDispSW);
    memset(&prg_dat, 'x', sizeof prg_dat);
    memset(&lst_dat, 'x', sizeof lst_dat);
    memset(top_marks, 1, sizeof top_marks);
    AutoTransmitSW = 1;
    optparam = OptParam{};
    default_settings();

    EXPECT_EQ(AutoTransmitSW, 0);
    for (int b = 0; b < 4; ++b) {
        EXPECT_EQ(cgbank[b].bitmode, 0);
        const BankRecord& s = scbank[b];
        // The OR is 0 only when every field is 0, so one check covers them all, though a failure
        // names the bank and not the field.
        EXPECT_EQ(s.bitmode | s.charbank | s.half | s.quarter | s.charsize | s.clrchar, 0) << b;
        EXPECT_EQ(plbank[b].bitmode | plbank[b].charbank | plbank[b].colbank | plbank[b].half |
                      plbank[b].quarter | plbank[b].spare | plbank[b].charsize |
                      plbank[b].clrchar | plbank[b].pnl_w | plbank[b].pnl_h | plbank[b].view_x |
                      plbank[b].view_y,
                  0)
            << b;
        EXPECT_EQ(map_pbank[b], 0);
        const ObjBankRecord& o = objbk[b];
        const int32_t got[7] = {o.charbank, o.namebase1, o.namebase2, o.colbank,
                                o.half,     o.sizepair,  o.vmode};
        const int32_t want[7] = {0, 0, 1, 0, 1, 0, 0};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(got[i], want[i]) << "objbk " << b << " word " << i;
    }
    for (int slot = 0; slot < 24; ++slot) {
        EXPECT_EQ(fname_tbl[slot][0], 0) << slot;
        EXPECT_EQ(file_para[slot], 0) << slot;
        EXPECT_EQ(mark_flags[slot], 0) << slot;
    }
    for (int slot = 0; slot < 28; ++slot) {
        // Slots 4-7, 12-19 and 24-27 expect 255, leaving 0 for 0-3, 8-11 and 20-23.
        bool none = (slot >= 4 && slot <= 7) || (slot >= 12 && slot <= 19) || slot >= 24;
        EXPECT_EQ(svbitmode[slot], none ? 255 : 0) << slot;
    }
    for (int i = 0; i < 16; ++i) EXPECT_EQ(OBJZEFDispSW[i], i | 0x80) << i;
    EXPECT_EQ(prg_dat.name[0], 0);
    EXPECT_EQ(prg_dat.ext | prg_dat.flag, 0);
    EXPECT_EQ(lst_dat.name[0], 0);
    EXPECT_EQ(lst_dat.ext | lst_dat.flag, 0);
    for (uint8_t m : top_marks) EXPECT_EQ(m, 0);
    EXPECT_EQ(optparam.cursor | optparam.list_order, 0);
    EXPECT_EQ(optparam.fore_cell, 255u);
    EXPECT_EQ(optparam.back_cell, 254u);
    // The AND keeps a bit only if all three components have it, so one component below 255 fails
    // the check.
    EXPECT_EQ(optparam.fore_rgb[0] & optparam.fore_rgb[1] & optparam.fore_rgb[2], 255);
    EXPECT_EQ(optparam.back_rgb[0] | optparam.back_rgb[1] | optparam.back_rgb[2], 0);
    EXPECT_EQ(optparam.tablet | optparam.obj_transmit, 0);
    EXPECT_EQ(optparam.delay, 0);
}

TEST_F(Pools, ColourTableRebuild) {
    color_data[2].colours[40] = {31, 1, 0, 0, 0};
    cgbank[2].bitmode = 0;
    // The table follows the bank's bitmode at the time of the call, so the mode is set first.
    // Entry 40 gets pixel 8 under mode 0 and pixel 40 under mode 2.
    colors_change(xcolors[2], 2);
    EXPECT_EQ(xcolors[2][40].pixel, 8u);
    // X colour components are 16 bits wide, so the five-bit 31 moves to the top as 31 << 11 =
    // 63488.
    EXPECT_EQ(xcolors[2][40].red, 31 << 11);
    EXPECT_EQ(xcolors[2][40].green, 1 << 11);
    cgbank[2].bitmode = 2;
    colors_change(xcolors[2], 2);
    EXPECT_EQ(xcolors[2][40].pixel, 40u);
    EXPECT_EQ(xcolors[2][254].flags, 0);  // the interface cell is kept
    // 7 is DoRed | DoGreen | DoBlue, which marks all three components for storing; the 0 on entry
    // 254 marks none.
    EXPECT_EQ(xcolors[2][252].flags, 7);
}

}  // namespace
