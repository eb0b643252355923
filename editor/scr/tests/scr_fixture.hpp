// A small fixture of the screen editor's model tests: fresh pools, screen bank 0 on character
// bank 1, and characters whose every pixel tells its character, row and column apart.
#pragma once

#include <gtest/gtest.h>

#include "editor/scr/screen_tools.hpp"
#include "editor/shell/shell_state.hpp"

class ScrModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(alloc_pools(), 0);
        for (BankRecord& r : scbank) r = BankRecord{};
        for (BankRecord& r : plbank) r = BankRecord{};
        scr_bank = 0;
        scr_zoom = 0;
        scbank[0].charbank = 1;
        scbank[0].bitmode = 1;
        back = 254;
        fore = 255;
        scr_pick_block = {1, 1, 0, 0};
        scr_put_flag = 1;
        recovsw = TransmitSW = 0;
        SCRCharINCStart = 0;
        SCRCharINCEnd = 1023;
        SCRCharINCData = 0;
    }
    void TearDown() override { free_pools(); }

    // Character n of bank b: pixel i = (n * 7 + i * 3) & 255, so quarters, rows and columns
    // all differ.
    static void pattern_bank(int b)
    {
        for (int n = 0; n < kCharsPerBank; ++n)
            for (int i = 0; i < 64; ++i)
                chars[b * kCharsPerBank + n]->dot[i] = static_cast<uint8_t>((n * 7 + i * 3) & 255);
    }
    static ScreenCell& cell(int r, int c) { return scr_cell(scr_bank, r, c); }
    static ScrBox box(int c, int r, int w, int h)
    {
        return {c - scbank[scr_bank].view_x, r - scbank[scr_bank].view_y, c, r, w, h};
    }
};
