// A small fixture of the map editor's model tests: fresh pools, map 0 on panel bank 1 whose
// characters come from character bank 2, characters whose every dot tells character, row and
// column apart.
#pragma once

#include <gtest/gtest.h>

#include "editor/map/map_edit.hpp"
#include "editor/map/map_render.hpp"

// State lives in the editor's globals, not in the fixture, so a global that a test changes and
// SetUp does not set can carry over into the next test.
class MapModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failure here ends SetUp and skips the test body, but TearDown still runs free_pools.
        ASSERT_EQ(alloc_pools(), 0);
        for (BankRecord& r : plbank) r = BankRecord{};
        for (BankRecord& r : scbank) r = BankRecord{};
        for (int& b : map_pbank) b = 0;
        map_bank = 0;
        // Map, panel and character bank numbers all differ (0, 1, 2), so a mixed-up index reaches
        // the wrong bank.
        map_pbank[0] = 1;
        smp_bank = spl_bank = 0;
        plbank[1].charbank = 2;
        plbank[1].bitmode = 1;
        map_zoom = pnl_zoom = smp_zoom = spl_zoom = 0;
        map_top = pnl_top = smp_top = spl_top = chr_top = 0;
        map_chgst = 0;
        // The widest ranges, so a renumbering test need only set offset and sign.
        map_chged = 0x3fff;
        map_chgpm = map_chgof = 0;
        pnl_chgst = 0;
        pnl_chged = 1023;
        pnl_chgpm = pnl_chgof = 0;
        attr_no = 0;
        sbank = 0;
        optparam.tablet = 0;
        back = 250;
        for (int b = 0; b < kBanks; ++b)
            for (int n = 0; n < kCharsPerBank; ++n)
                for (int i = 0; i < 64; ++i) chars[b * kCharsPerBank + n]->dot[i] = dot_of(b, n, i);
        map_model_reset();
    }
    void TearDown() override { free_pools(); }

    // Bank 2, character 16, dot 0 gives 62 + 112 = 174; larger sums wrap at 256.
    static uint8_t dot_of(int b, int n, int i) { return static_cast<uint8_t>((b * 31 + n * 7 + i * 3) & 255); }
    static BankRecord& rec() { return plbank[1]; }
    static ScreenCell& sc(int p) { return sheet_cell(1, p); }
    static MapCell& mc(int r, int c) { return map_cell(0, r * 64 + c); }
    static void setcell(int p, int ch, int pal = 0, int flip = 0)
    {
        sc(p) = ScreenCell{static_cast<uint8_t>(flip), 0, static_cast<uint8_t>(pal), 1, static_cast<uint16_t>(ch)};
    }
    static void ref(int r, int c, int col, int row)
    {
        mc(r, c) = MapCell{1, 0, static_cast<uint16_t>(col), static_cast<uint16_t>(row)};
    }
    // Takes shifts, not sizes: (1, 0) means panels of 2 x 1 cells.
    static void panels(int wshift, int hshift)
    {
        rec().pnl_w = wshift;
        rec().pnl_h = hshift;
    }
};
