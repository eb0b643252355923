// The ZEF screens' field rules on both parameter blocks and the .DAT files, without a display.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/shell/shell_state.hpp"
#include "editor/shell/target_params.hpp"
#include "editor/target/target_state.hpp"
#include "editor/target/tests/target_env.hpp"
#include "editor/target/zef_fields.hpp"
#include "testing/process.hpp"

namespace {

class ZefFields : public ::testing::Test {
protected:
    void SetUp() override
    {
        clear_parameter_blocks();
        colz_bank = objz_bank = 0;
    }
    // The mode set directly, as a loaded block would bring it.
    static void set_mode(ZefVariant v, int mode) { zef_block(v)[0] = static_cast<uint8_t>((zef_block(v)[0] & 0xF8) | mode); }
};

struct StepCase {
    ZefVariant v;
    int index, step, column;
    int at;          // byte changed
    uint8_t before, after;
    ZefSend send;
};

}  // namespace

TEST_F(ZefFields, PanelFieldsStepAndWrapInTheirBytes)
{
    const StepCase cases[] = {
        // transfer flags, mosaic flags, one-byte flags, colour math, B3 priority
        {kZefMain, 18, 1, 0, 61, 0, 1, kZefSendDat},  {kZefMain, 22, -1, 0, 1, 1, 0, kZefSendDat},
        {kTlMain2, 19, 1, 0, 46, 0, 1, kZefSendDat},  {kZefMain, 23, 1, 0, 106, 0x00, 0x08, kZefSendDat},
        {kTlMain2, 26, 1, 0, 62, 0xF1, 0xF0, kZefSendDat}, {kZefMain, 29, 1, 0, 109, 1, 0, kZefSendDat},
        {kTlMain2, 27, 1, 0, 63, 0, 1, kZefSendDat},  {kZefMain, 30, 1, 0, 110, 0, 0x80, kZefSendDat},
        {kZefMain, 31, 1, 0, 110, 0, 0x40, kZefSendDat}, {kTlMain2, 33, 1, 0, 66, 0, 0x20, kZefSendDat},
        {kZefMain, 38, 1, 0, 110, 0xFF, 0xFE, kZefSendDat}, {kZefMain, 32, 1, 0, 0, 0x03, 0x0B, kZefSendDat},
        // screen size keeps the video address bits; fade wraps 15 -> 0 and 0 -> 15
        {kZefMain, 52, 1, 0, 2, 0x7F, 0x7C, kZefSendDat}, {kZefMain, 49, -1, 0, 47, 0x40, 0x43, kZefSendDat},
        {kZefMain, 53, 1, 0, 105, 15, 0, kZefSendDat},   {kTlMain2, 53, -1, 0, 61, 0, 15, kZefSendDat},
        // mosaic size keeps the flags and never sends; colours by digit column
        {kZefMain, 54, -1, 0, 106, 0x05, 0xF5, kZefNoSend}, {kTlMain2, 54, 1, 0, 62, 0xF3, 0x03, kZefNoSend},
        {kZefMain, 55, 1, 2, 111, 31, 0, kZefNoSend},    {kZefMain, 55, 1, 0, 111, 31, 15, kZefNoSend},
        {kZefMain, 57, -1, 1, 113, 0, 31, kZefNoSend},   {kTlMain2, 56, -1, 0, 68, 3, 19, kZefNoSend},
        // a step of 0 changes no value field; tl_main2's OBJ transfer box changes nothing
        {kZefMain, 53, 0, 0, 105, 7, 7, kZefNoSend},     {kTlMain2, 18, 1, 0, 61, 9, 9, kZefNoSend},
    };
    for (const StepCase& c : cases) {
        SetUp();
        uint8_t* b = zef_block(c.v);
        b[c.at] = c.before;
        EXPECT_EQ(zef_panel_press(c.v, c.index, c.step, c.column), c.send) << "window " << c.index;
        EXPECT_EQ(b[c.at], c.after) << "window " << c.index << " variant " << c.v;
    }
}

TEST_F(ZefFields, ScreenBoxesSetTheLayersTransferFlag)
{
    // zef_main: the OBJ main-screen box sets OBJ's flag; BG2's sub-screen box BG2's.
    EXPECT_EQ(zef_panel_press(kZefMain, 39, 1, 0), kZefSendDat);
    EXPECT_EQ(zefdat.b[114], 0x10);
    EXPECT_EQ(zefdat.b[61], 1);
    zefdat.b[16] = 1;
    zefdat.b[115] = 0x02;
    zef_panel_press(kZefMain, 47, 1, 0);
    EXPECT_EQ(zefdat.b[115], 0);
    EXPECT_EQ(zefdat.b[16], 0);
    // tl_main2: the OBJ main-screen box changes nothing; the OBJ sub-screen box flips bit 4.
    EXPECT_EQ(zef_panel_press(kTlMain2, 39, 1, 0), kZefNoSend);
    EXPECT_EQ(zef2dat.b[70], 0);
    zef_panel_press(kTlMain2, 44, 1, 0);
    EXPECT_EQ(zef2dat.b[71], 0x10);
    zef_panel_press(kTlMain2, 40, 1, 0);  // BG4 main screen
    EXPECT_EQ(zef2dat.b[70], 0x08);
    EXPECT_EQ(zef2dat.b[46], 1);
}

TEST_F(ZefFields, ModeStepsWrapAndDropTheLayersTheModeLacks)
{
    set_mode(kZefMain, 0);
    EXPECT_EQ(zef_mode_step(kZefMain, -1), 7);
    EXPECT_EQ(zef_mode_step(kZefMain, 1), 0);
    zefdat.b[0] |= 0x08;  // the flag bits of byte 0 stay
    for (int bg = 1; bg <= 4; ++bg) {
        zefdat.b[kLayerGroup[bg - 1]] = 1;
        put24(zefdat.b, kLayerGroup[bg - 1] + 12, 0x1000u * bg);
    }
    zefdat.b[114] = zefdat.b[115] = 0x1F;
    EXPECT_EQ(zef_mode_step(kZefMain, 1), 1);
    EXPECT_EQ(zefdat.b[0], 0x09);
    EXPECT_EQ(zefdat.b[114], 0x17);
    EXPECT_EQ(zefdat.b[115], 0x17);
    EXPECT_EQ(zefdat.b[46], 0);
    EXPECT_EQ(zefdat.b[31], 1);
    EXPECT_EQ(get24(zefdat.b, 58), 0x4000u);  // sizes and addresses stay

    // tl_main2 from 0 to 6: BG2-BG4 leave both screens.
    zef2dat.b[70] = zef2dat.b[71] = 0x1F;
    for (int g : kLayerGroup) zef2dat.b[g] = 1;
    put24(zef2dat.b, 21, 0x800);
    EXPECT_EQ(zef_mode_step(kTlMain2, 6), 6);
    EXPECT_EQ(zef2dat.b[70], 0x11);
    EXPECT_EQ(zef2dat.b[71], 0x11);
    EXPECT_EQ(zef2dat.b[1], 1);
    EXPECT_EQ(zef2dat.b[16] | zef2dat.b[31] | zef2dat.b[46], 0);
    EXPECT_EQ(get24(zef2dat.b, 21), 0x800u);
}

TEST_F(ZefFields, ModeSevenSetUpAndItsUndoOnLeaving)
{
    struct Case { ZefVariant v; uint32_t address; int32_t* char_off; int32_t* scr_off; uint8_t* scr_bank; };
    const Case cases[] = {{kZefMain, 0x128000, &adofset[0], &adofset[5], &bankdat[5]},
                          {kTlMain2, 0x148000, &adofset2[0], &adofset2[4], &bankdat2[4]}};
    for (const Case& c : cases) {
        SetUp();
        uint8_t* b = zef_block(c.v);
        set_mode(c.v, 6);
        b[2] = 0x25;
        for (int i = 3; i <= 15; ++i) b[i] = static_cast<uint8_t>(i);
        *c.char_off = 0x2000;
        *c.scr_off = 0x400;
        *c.scr_bank = 2;
        scbank[2].charsize = 1;
        ASSERT_EQ(zef_mode_step(c.v, 1), 7);
        zef_mode7_setup(c.v);
        EXPECT_EQ(b[9], 0);
        EXPECT_EQ(b[2], 0x01);
        EXPECT_EQ(get24(b, 3), c.address);
        EXPECT_EQ(get24(b, 6), 0x8000u);
        EXPECT_EQ(get24(b, 10), c.address);
        EXPECT_EQ(get24(b, 13), 0x8000u);
        EXPECT_EQ(*c.char_off, 0);
        EXPECT_EQ(b[0] & 0x10, 0x10);
        // The computation leaves BG1 at the mode-7 address.
        if (c.v == kZefMain) zefdat_save(); else zef2dat_save();
        EXPECT_EQ(get24(b, 3), c.address);
        EXPECT_EQ(get24(b, 10), c.address);
        // Leaving mode 7 puts BG1 back.
        ASSERT_EQ(zef_mode_step(c.v, 1), 0);
        EXPECT_EQ(b[2], 0x25);
        for (int i = 3; i <= 15; ++i) EXPECT_EQ(b[i], i) << i;
        EXPECT_EQ(*c.char_off, 0x2000);
        EXPECT_EQ(*c.scr_off, 0x400);
        EXPECT_EQ(b[0] & 0x10, 0);
    }
}

TEST_F(ZefFields, FrameAndBankFieldsWrapTheirBanks)
{
    col_bank = 3;
    EXPECT_EQ(zef_frame_press(kZefMain, 10, 1), kZefSendCalc);
    EXPECT_EQ(col_bank, 0);
    objbk[2].charbank = 3;
    objq_bank = 3;
    EXPECT_EQ(zef_frame_press(kZefMain, 11, -1), kZefSendCalc);
    EXPECT_EQ(objq_bank, 2);
    EXPECT_EQ(bankdat[0], 3);
    EXPECT_EQ(zef_frame_press(kZefMain, 13, 1), kZefNoSend);
    EXPECT_EQ(zefdat.b[116], 1);
    EXPECT_EQ(zef_frame_press(kTlMain2, 10, -1), kZefSendColour);
    EXPECT_EQ(colz_bank, 3);
    EXPECT_EQ(zef_frame_press(kTlMain2, 13, 2), kZefNoSend);
    EXPECT_EQ(zef2dat.b[72], 1);
    bankdat[8] = 3;
    EXPECT_EQ(zef_bank_step(kZefMain, 8, 1), kZefSendBank);
    EXPECT_EQ(bankdat[8], 0);
    EXPECT_EQ(zef_bank_step(kTlMain2, 4, -1), kZefSendBank);
    EXPECT_EQ(bankdat2[4], 3);
    EXPECT_EQ(zef_bank_step(kTlMain2, 4, 0), kZefNoSend);
}

TEST_F(ZefFields, VideoColumnsSetAndClearTheVideoAddresses)
{
    struct Case { ZefVariant v; int layer, button, y, at; uint8_t before, after; };
    const Case cases[] = {
        {kZefMain, 0, 1, 175, 62, 0xF8, 0xFA},   // OBJ: unit 17 -> (17 / 8) = 2
        {kZefMain, 0, 3, 175, 62, 0xFF, 0xF8},
        {kZefMain, 2, 2, 95, 24, 0x00, 0x20},    // BG2 characters: unit 9 -> (9 / 4) << 4
        {kZefMain, 5, 1, 310, 2, 0x02, 0x7E},    // BG1 screen: unit 31, size bits kept
        {kZefMain, 8, 3, 50, 47, 0x7F, 0x03},
        {kTlMain2, 3, 1, 200, 54, 0x00, 0x50},   // tl_main2 BG4 characters
        {kTlMain2, 5, 1, 40, 17, 0x01, 0x11},    // tl_main2 BG2 screen
    };
    for (const Case& c : cases) {
        SetUp();
        zef_block(c.v)[c.at] = c.before;
        EXPECT_TRUE(zef_video_press(c.v, c.layer, c.button, c.y));
        EXPECT_EQ(zef_block(c.v)[c.at], c.after) << c.v << " layer " << c.layer;
    }
    // In mode 7 only zef_main's OBJ and tl_main2's BG1 character columns respond.
    set_mode(kZefMain, 7);
    set_mode(kTlMain2, 7);
    EXPECT_TRUE(zef_video_press(kZefMain, 0, 1, 100));
    EXPECT_FALSE(zef_video_press(kZefMain, 1, 1, 100));
    EXPECT_TRUE(zef_video_press(kTlMain2, 0, 1, 100));
    EXPECT_FALSE(zef_video_press(kTlMain2, 4, 1, 100));
    EXPECT_EQ(zef2dat.b[9], 0x20);
}

TEST_F(ZefFields, RangesGiveSizesAndOffsets)
{
    struct Case { ZefVariant v; int mode, layer, start, end, size_at; uint32_t size; int32_t* offset; int32_t off; };
    const Case cases[] = {
        {kZefMain, 3, 1, 0, 7, 13, 0xF800, &adofset[0], 0},          // 64 KB stored as 0xF800
        {kZefMain, 1, 1, 0, 7, 13, 0x8000, &adofset[0], 0},
        {kZefMain, 0, 0, 5, 2, 67, 4 * 4096, &adofset[4], 2 * 4096},  // rows swapped
        {kZefMain, 0, 3, 1, 9, 43, 7 * 2048, &adofset[2], 2048},      // end cut to 7
        {kZefMain, 0, 4, 2, 2, 58, 2048, &adofset[3], 2 * 2048},
        {kZefMain, 0, 8, 3, 4, 51, 2 * 1024, &adofset[8], 3 * 1024},
        {kTlMain2, 3, 0, 0, 7, 13, 0x10000, &adofset2[0], 0},        // no exception for tl_main2
        {kTlMain2, 1, 2, 1, 1, 43, 16 * 128, &adofset2[2], 16 * 128},
        {kTlMain2, 0, 7, -1, 0, 51, 1024, &adofset2[7], 0},
    };
    for (const Case& c : cases) {
        SetUp();
        set_mode(c.v, c.mode);
        zef_range_set(c.v, c.layer, c.start, c.end);
        EXPECT_EQ(get24(zef_block(c.v), c.size_at), c.size) << c.v << " layer " << c.layer;
        EXPECT_EQ(*c.offset, c.off) << c.v << " layer " << c.layer;
        int rows_start = -1, rows = -1;
        zef_range_rows(c.v, c.layer, &rows_start, &rows);
        EXPECT_EQ(rows_start * static_cast<int>(zef_range_step(c.v, c.layer)), c.off);
    }
}

TEST_F(ZefFields, RangeSwitchesTheLayerOnAndOff)
{
    // BG2 screen of zef_main shares BG2's flag and main-screen bit with its characters.
    zef_range_switch_on(kZefMain, 6);
    EXPECT_EQ(zefdat.b[16], 1);
    EXPECT_EQ(zefdat.b[114], 0x02);
    zef_range_set(kZefMain, 6, 1, 2);
    zef_range_clear(kZefMain, 6, false);
    EXPECT_EQ(get24(zefdat.b, 21), 0u);
    EXPECT_EQ(adofset[6], 0);
    EXPECT_EQ(zefdat.b[16], 1);
    zef_range_clear(kZefMain, 2, true);
    EXPECT_EQ(zefdat.b[16], 0);
    EXPECT_EQ(zefdat.b[114], 0);
    zef_range_switch_on(kZefMain, 0);
    EXPECT_EQ(zefdat.b[61], 1);
    EXPECT_EQ(zefdat.b[114], 0x10);
    zef_range_switch_on(kTlMain2, 7);
    EXPECT_EQ(zef2dat.b[46], 1);
    EXPECT_EQ(zef2dat.b[70], 0x08);
}

TEST_F(ZefFields, PresenceFollowsTheMode)
{
    EXPECT_TRUE(zef_layer_present(kZefMain, 7, 0));
    EXPECT_TRUE(zef_layer_present(kZefMain, 7, 5));
    EXPECT_FALSE(zef_layer_present(kZefMain, 6, 2));
    EXPECT_TRUE(zef_layer_present(kZefMain, 1, 3));
    EXPECT_FALSE(zef_layer_present(kZefMain, 1, 8));
    EXPECT_TRUE(zef_layer_present(kTlMain2, 2, 5));
    EXPECT_FALSE(zef_layer_present(kTlMain2, 2, 6));
    EXPECT_EQ(zef_bg_char_bytes(3, 1), 64);
    EXPECT_EQ(zef_bg_char_bytes(4, 2), 16);
    EXPECT_EQ(zef_bg_char_bytes(2, 3), 0);
}

TEST_F(ZefFields, DatFilesHoldTheRawBlockAndReplaceTheOldOne)
{
    kivtest::TempDir dir;
    const std::string path = dir.path() + "/P.DAT";
    for (int i = 0; i < 120; ++i) zefdat.b[i] = static_cast<uint8_t>(i * 7 + 1);
    ASSERT_EQ(zef_dat_save(kZefMain, path.c_str()), 0);
    std::string bytes = kivtest::read_file(path);
    ASSERT_EQ(bytes.size(), 120u);
    for (int i = 0; i < 120; ++i) EXPECT_EQ(static_cast<uint8_t>(bytes[i]), static_cast<uint8_t>(i * 7 + 1));

    // A second save replaces the first and leaves no backup copy.
    zefdat.b[0] = 0x55;
    ASSERT_EQ(zef_dat_save(kZefMain, path.c_str()), 0);
    EXPECT_FALSE(kivtest::file_exists(path + ".BAK"));
    EXPECT_EQ(static_cast<uint8_t>(kivtest::read_file(path)[0]), 0x55);

    // tl_main2's block is 73 bytes; a shorter file fills only its length.
    const std::string path2 = dir.path() + "/T.DAT";
    std::memset(zef2dat.b, 0xEE, sizeof zef2dat.b);
    kivtest::write_file(path2, std::string("\x01\x02\x03", 3));
    ASSERT_EQ(zef_dat_load(kTlMain2, path2.c_str()), 0);
    EXPECT_EQ(zef2dat.b[0], 1);
    EXPECT_EQ(zef2dat.b[2], 3);
    EXPECT_EQ(zef2dat.b[3], 0xEE);
    std::string longer(200, '\x09');
    kivtest::write_file(path2, longer);
    ASSERT_EQ(zef_dat_load(kTlMain2, path2.c_str()), 0);
    EXPECT_EQ(zef2dat.b[72], 9);
    ASSERT_EQ(zef_dat_save(kTlMain2, path2.c_str()), 0);
    EXPECT_EQ(kivtest::read_file(path2).size(), 73u);

    EXPECT_EQ(zef_dat_load(kZefMain, (dir.path() + "/none.DAT").c_str()), -1);
    // A directory of that name opens but reads nothing: refused, the block kept.
    const uint8_t first = zefdat.b[0];
    ASSERT_EQ(mkdir((dir.path() + "/D.DAT").c_str(), 0755), 0);
    EXPECT_EQ(zef_dat_load(kZefMain, (dir.path() + "/D.DAT").c_str()), -1);
    EXPECT_EQ(zefdat.b[0], first);
    // A directory that cannot take the file: the save fails and says so.
    EXPECT_LT(zef_dat_save(kZefMain, (dir.path() + "/no/such/X.DAT").c_str()), 0);
}
