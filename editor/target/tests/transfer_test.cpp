// Senders by kind end to end: banks of the pools through the automatic transmission and the
// list transmission to the board stand-in's memory, files to the stand-in transfer command.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "editor/obj2/obj2_state.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/target/bank_formats.hpp"
#include "editor/target/board_frame.hpp"
#include "editor/target/console_formats.hpp"
#include "editor/target/target_state.hpp"
#include "editor/target/transfer_by_kind.hpp"
#include "editor/target/tests/board_sim.hpp"
#include "editor/target/tests/fake_trans.hpp"
#include "editor/target/tests/target_env.hpp"
#include "testing/process.hpp"

// The senders take their buffers with the non-throwing array new; while this is set it reports
// memory as short, as the standard's own form does when the heap is exhausted.
static bool buffers_short = false;

void* operator new[](std::size_t n, const std::nothrow_t&) noexcept
{
    if (buffers_short) return nullptr;
    try {
        return ::operator new[](n);
    } catch (...) {
        return nullptr;
    }
}

namespace {

std::vector<uint8_t> fill_bank(int bank, int seed)
{
    std::vector<uint8_t> px(1024 * 64);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 29 + seed + (i >> 7));
    for (int n = 0; n < 1024; ++n) std::memcpy(chars[bank * 1024 + n]->dot, &px[64 * n], 64);
    return px;
}

class Transfer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(alloc_pools(), 0); }
    static void TearDownTestSuite() { free_pools(); }

    void SetUp() override
    {
        ASSERT_EQ(use_fixture_program(home_, board_plp_), 0);
        std::memset(top_marks, 0, sizeof top_marks);
        for (auto& r : cgbank) r.bitmode = 0;
        clear_parameter_blocks();
        std::memset(bgchr_name, 0, sizeof bgchr_name);
        modeno0 = 0;
    }
    void TearDown() override { unsetenv("KIV_PLP_DEVICE"); }

    void use_program(const char* path)
    {
        std::memset(prg_dat.name, 0, sizeof prg_dat.name);
        std::strcpy(prg_dat.name, path);
    }

    kivtest::TempDir home_;
    std::string board_plp_ = home_.file("plp");
    BoardSim board_{board_plp_};
    FakeTrans trans_;
};

}  // namespace

TEST_F(Transfer, EditedCharacterBankReachesTheBoardAtItsLine)
{
    // Bank 2 at 8 bits goes to line 3 (bus 0x0E8000) as 64 KB of planes; bank 1 at 2 bits as 16 KB.
    cgbank[2].bitmode = 2;
    auto px2 = fill_bank(2, 5);
    auto px1 = fill_bank(1, 9);
    ASSERT_EQ(auto_transm_cgx(2), 0);
    ASSERT_EQ(tensou_cgx("any/dir/KIV-1", 2, 0, 0), 0);  // a bank name in any directory is the bank
    ASSERT_TRUE(board_.wait_frames(2));
    EXPECT_EQ(board_.log()[0], "frame 070000-07FFFF 65536 bytes ok");
    EXPECT_EQ(board_.memory(bus_to_board(0x0E8000), 0x10000), planar_reference(px2.data(), 1024, 2));
    EXPECT_EQ(board_.memory(bus_to_board(0x0C8000), 0x4000), planar_reference(px1.data(), 1024, 0));
    EXPECT_TRUE(trans_.calls().empty());
}

TEST_F(Transfer, TlMain2TakesCharactersAtFourBitsAndBgColoursFirst)
{
    use_program("/p/tl_main2");
    cgbank[0].bitmode = 2;
    auto px = fill_bank(0, 1);
    colz_bank = 3;
    for (int i = 0; i < 256; ++i) color_data[3].colours[i].word = static_cast<uint16_t>(0x7000 + i);
    ASSERT_EQ(auto_transm_cgx(0), 0);
    EXPECT_EQ(cgbank[0].bitmode, 2);  // put back after the send
    ASSERT_EQ(auto_transm_col(3), 0);
    ASSERT_TRUE(board_.wait_frames(3));
    EXPECT_EQ(board_.memory(bus_to_board(0x0A8000), 0x8000), planar_reference(px.data(), 1024, 1));
    auto frames = board_.frames();
    EXPECT_EQ(frames[1].start, bus_to_board(0x1E8800));  // the BG colours, then the bank's own line
    EXPECT_EQ(frames[2].start, bus_to_board(0x1E8600));
    auto colours = board_.memory(bus_to_board(0x1E8600), 512);
    EXPECT_EQ(colours[2], 0x01);
    EXPECT_EQ(colours[3], 0x70);
}

TEST_F(Transfer, ModeSevenSendsOnlyTheModeSevenBanks)
{
    zefdat.b[0] = 7;
    bankdat[1] = 0;
    bankdat[5] = 2;
    fill_bank(0, 3);
    scbank[2].clrchar = 0x2A;
    EXPECT_EQ(auto_transm_scr(1), 0);  // not the mode-7 screen: nothing goes out
    ASSERT_EQ(auto_transm_scr(2), 0);  // the mode-7 image at line 321
    ASSERT_EQ(auto_transm_cgx(0), 0);  // the mode-7 character bank: the same image
    ASSERT_EQ(auto_transm_cgx(1), 0);  // any other bank goes out as itself
    ASSERT_TRUE(board_.wait_frames(3));
    auto frames = board_.frames();
    ASSERT_EQ(frames.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(frames[i].start, bus_to_board(0x128000));
        EXPECT_EQ(frames[i].payload, 0x8000u);
    }
    EXPECT_EQ(frames[2].start, bus_to_board(0x0C8000));
    EXPECT_EQ(board_.memory(bus_to_board(0x128000), 1)[0], 0x2A);
}

TEST_F(Transfer, ScreenWordsCarryTheLayersCharacterOffset)
{
    use_program("/p/zef_main");
    zefdat.b[0] = 1;   // BG1 32 bytes per character
    bankdat[5] = 3;    // screen bank 3 feeds BG1
    adofset[0] = 0x800;
    ScreenCell* c = scchar[3 * kScreenCells + 0];
    *c = ScreenCell{1, 1, 2, 1, 64 + 5};
    ASSERT_EQ(auto_transm_scr(3), 0);
    ASSERT_TRUE(board_.wait_frames(1));
    auto words = board_.memory(bus_to_board(0x16E000), 2);
    EXPECT_EQ(words[0] | words[1] << 8, 5 | 1 << 14 | 1 << 13 | 2 << 10);
}

TEST_F(Transfer, ListTransmissionSendsMarkedBanksAndFiles)
{
    std::string settings = home_.path() + "/.KIV_QEV";
    ASSERT_EQ(system(("mkdir -p " + settings).c_str()), 0);
    kivtest::write_file(settings + "/KIV.zef_main.LST", kivtest::read_file(target_fixture("KIV.zef_main.LST")));
    ASSERT_EQ(read_lstfile(nullptr), 0);
    EXPECT_STREQ(target_program_name(), "zef_main");
    std::strcpy(addtbl[195], "SCR2: 0, 18000,4000");  // a blank in a field makes a word of its own
    fill_bank(0, 2);

    transm_main2();
    auto calls = trans_.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"-b", "/home/kiv/chr/hero.cgx", "-r0", "-w0C8000", "-s4000"}));
    EXPECT_EQ(calls[1], (std::vector<std::string>{"-b", "bg/town.SCR", "-r0", "-w", "18000", "-s4000"}));
    ASSERT_TRUE(board_.wait_frames(2));  // KIV-0 and the parameter block; KIV-1's colours are unmarked
    auto frames = board_.frames();
    EXPECT_EQ(frames[0].start, bus_to_board(0x0A8000));
    EXPECT_EQ(frames[1].start, bus_to_board(0x1E8800));
    EXPECT_EQ(frames[1].payload, 0x78u);
    auto block = board_.memory(bus_to_board(0x1E8800), 120);
    EXPECT_EQ(block[102], 0x00);  // the block was recomputed before it went: colours at 0x1E8000
    EXPECT_EQ(block[103], 0x80);
    EXPECT_EQ(block[104], 0x1E);
}

TEST_F(Transfer, ReturnCodes)
{
    // -2: a line that lacks a field sends nothing; -3: the command failed; -1: no name, no device.
    std::strcpy(addtbl[1], "CGX0: 0,0A8000");
    EXPECT_EQ(auto_transm_cgx(0), -2);
    EXPECT_EQ(tensou_scr("maps/town", 193, 1, 0), 0);
    trans_.set_status(1);
    EXPECT_EQ(tensou_scr("maps/town", 193, 1, 0), -3);
    EXPECT_EQ(trans_.calls().size(), 2u);
    EXPECT_EQ(trans_.calls()[1][1], "maps/town.scr");
    EXPECT_EQ(tensou_obj("anim/walk", 65, 0x81, 0), -3);  // bit 7: the OBX file, lower case
    EXPECT_EQ(trans_.calls()[2][1], "anim/walk.obx");
    EXPECT_EQ(tensou_prg("", 0, 0), -1);
    EXPECT_EQ(tensou_prg("/p/dir/", 0, 0), -1);
    EXPECT_EQ(tensou_cgx("KIV", 1, 0, 0), -1);
    EXPECT_EQ(tensou_col("bad\nname", 129, 0, 0), -1);
    std::strcpy(addtbl[129], "COL0: 0,1E8000,201");  // larger than the 512 colour bytes
    EXPECT_EQ(auto_transm_col(0), -2);
    setenv("KIV_PLP_DEVICE", home_.file("no-board").c_str(), 1);
    EXPECT_EQ(auto_transm_col(1), -1);
    EXPECT_TRUE(board_.frames().empty());
}

TEST_F(Transfer, ProgramAndBgCharacterFilesGoThroughTheCommand)
{
    use_program("/p/tl_main2");
    prg_dat.ext = 1;
    std::strcpy(addtbl[0], "PRG: 0,8000,10000");
    EXPECT_EQ(tensou_prg(prg_dat.name, 0, 0), 0);
    prg_dat.ext = 0;
    EXPECT_EQ(tensou_prg(prg_dat.name, 0, 0), 0);

    zef2dat.b[0] = 3;
    std::strcpy(bgchr_name[0], "chr/sky");
    std::strcpy(bgchr_name[1], "chr/hill");
    bgchr_name[1][128] = 7;
    std::strcpy(bgchr_name[2], "chr/unused");  // mode 3 has two BGs
    EXPECT_EQ(tensou_bgchr(), 0);
    auto calls = trans_.calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"-b", "/p/tl_main2.bin", "-r0", "-w8000", "-s10000"}));
    EXPECT_EQ(calls[1], (std::vector<std::string>{"-h", "/p/tl_main2.hex"}));
    EXPECT_EQ(calls[2], (std::vector<std::string>{"-b", "chr/sky.CGX", "-r0", "-w0b8000", "-s10000"}));
    EXPECT_EQ(calls[3], (std::vector<std::string>{"-b", "chr/hill.cgx", "-r0", "-w0d8000", "-s8000"}));
}

TEST_F(Transfer, ModeSevenBgCharacterFileBecomesTheModeSevenImage)
{
    use_program("/p/tl_main2");
    zef2dat.b[0] = 7;
    bankdat2[4] = 1;
    scbank[1].clrchar = 0x11;
    *scchar[1 * kScreenCells + 0] = ScreenCell{0, 0, 0, 1, 0x1C3};
    // A short 8-bit planar file: character 0 row 0 leftmost pixel 0xFF, everything after it zero.
    std::string file(100, '\0');
    for (int k = 0; k < 8; ++k) file[16 * (k / 2) + k % 2] = '\x80';
    kivtest::write_file(home_.file("sky.CGX"), file);
    std::strcpy(bgchr_name[0], home_.file("sky").c_str());
    bgchr_name[0][128] = 99;  // outside the extension table: taken as ".CGX"
    ASSERT_EQ(auto_transm_scr(0), 0);
    ASSERT_TRUE(board_.wait_frames(1));
    auto image = board_.memory(bus_to_board(0x148000), 0x8000);
    EXPECT_EQ(image[0], 0xC3);
    EXPECT_EQ(image[1], 0xFF);
    EXPECT_EQ(image[2], 0x11);
    EXPECT_EQ(image[3], 0x00);
    EXPECT_EQ(image[0x7FFF], 0x00);
}

TEST_F(Transfer, ObjImageUsedPartsPackedFromTheLastPartDown)
{
    const int bank = 3;
    auto part = [&](int o, int i) -> ObjPart& { return *objchr[bank * kObjObjects + o][i]; };
    auto set = [&](int o, int i, ObjPart v) { part(o, i) = v; };
    set(0, 3, {0x80, 0, 0, 1, 0, 0x01, 0x02, 0, 0x003});
    set(0, 10, {0x81, 2, 3, 5, 0, 0x10, 0x20, 0, 0x1AB});
    set(0, 11, {0x01, 0, 0, 0, 0, 9, 9, 0, 9});  // not used: left out
    set(63, 127, {0x80, 1, 0, 0, 0, -1, -2, 0, 0x100});
    objbk[bank] = {};
    objbk[bank].charbank = 1;
    objbk[bank].namebase1 = 2;
    objbk[bank].namebase2 = 3;
    objbk[bank].colbank = 0;
    objbk[bank].half = 1;
    objbk[bank].sizepair = 4;
    objbk[bank].vmode = 1;
    int saved_display[16];
    std::memcpy(saved_display, OBJZEFDispSW, sizeof saved_display);
    for (int i = 0; i < 16; ++i) OBJZEFDispSW[i] = 0x180 + i;  // only the low byte is sent
    seqdata[bank * kSequences + 0]->step[0].time = 0x3C;
    seqdata[bank * kSequences + 15]->step[63].object = 0x5A;
    std::vector<uint8_t> out(OBJ_IMAGE_BYTES, 0xEE);
    ASSERT_EQ(obj_to_image(out.data(), bank), 0);

    const uint8_t first[12] = {0x81, 0, 0x10, 0x20, 0xBB, 0xAB, 0x80, 0, 0x01, 0x02, 0x02, 0x03};
    EXPECT_TRUE(std::equal(first, first + 12, out.begin()));
    EXPECT_EQ(out[12], 0);
    const uint8_t last[6] = {0x80, 0, 0xFF, 0xFE, 0x41, 0x00};
    EXPECT_TRUE(std::equal(last, last + 6, out.begin() + 768 * 63));
    const uint8_t rec[7] = {4, 1, 0, 1, 1, 2, 3};
    EXPECT_TRUE(std::equal(rec, rec + 7, out.begin() + 49152 + 80));
    EXPECT_EQ(out[49152 + 79], 0);
    EXPECT_EQ(out[49152 + 0], 0);  // no signature
    EXPECT_EQ(out[49152 + 128], 0x80);
    EXPECT_EQ(out[49152 + 143], 0x8F);
    EXPECT_EQ(out[49408], 0x3C);
    EXPECT_EQ(out[51455], 0x5A);

    for (int o = 0; o < kObjObjects; ++o)
        for (int i = 0; i < kObjParts; ++i) part(o, i) = {};
    objbk[bank] = {};
    std::memcpy(OBJZEFDispSW, saved_display, sizeof saved_display);
    seqdata[bank * kSequences + 0]->step[0].time = 0;
    seqdata[bank * kSequences + 15]->step[63].object = 0;
}

TEST_F(Transfer, ObjectBanksAndTheObj2ImageInTheObj2Mode)
{
    std::strcpy(addtbl[65], "OBJ0: 0,1A8200,6804");
    objchr[1 * kObjObjects + 0][0]->flags = 0x80;
    objchr[1 * kObjObjects + 0][0]->character = 0x123;
    ASSERT_EQ(auto_transm_obj(1), 0);  // line 66, the OBJ image's 0xC900 bytes
    modeno0 = 4;
    OBJ2Bank = 2;
    OBJ2Data[2].obj[0]->part[0].b[0] = 0x80;
    OBJ2Data[2].obj[0]->part[0].b[1] = 0x42;
    ASSERT_EQ(auto_transm_obj(1), 0);  // the current OBJ2 bank at line 65
    ASSERT_TRUE(board_.wait_frames(2));
    auto frames = board_.frames();
    EXPECT_EQ(frames[0].start, bus_to_board(0x1C8200));
    EXPECT_EQ(frames[0].payload, 51456u);
    EXPECT_EQ(board_.memory(bus_to_board(0x1C8200) + 4, 2), (std::vector<uint8_t>{0x01, 0x23}));
    EXPECT_EQ(frames[1].start, bus_to_board(0x1A8200));
    EXPECT_EQ(frames[1].payload, 26628u);
    EXPECT_EQ(board_.memory(bus_to_board(0x1A8200), 2), (std::vector<uint8_t>{0x40, 0x88}));
}

TEST_F(Transfer, CompleteAndTlMain2ListTransmissions)
{
    // The complete transmission sends the program first; tl_main2's list adds its own block,
    // then its BG characters and BG colours.
    std::string settings = home_.path() + "/.KIV_QEV";
    ASSERT_EQ(system(("mkdir -p " + settings).c_str()), 0);
    kivtest::write_file(settings + "/KIV.zef_main.LST", kivtest::read_file(target_fixture("KIV.zef_main.LST")));
    ASSERT_EQ(read_lstfile(nullptr), 0);
    top_marks[6] = 1;  // MAP entries send nothing
    transm_main();
    auto calls = trans_.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"-h", "/home/kiv/prog/zef_main.hex"}));
    ASSERT_TRUE(board_.wait_frames(2));

    trans_.clear();
    use_program("/home/kiv/prog/tl_main2");
    zef2dat.b[0] = 6;
    std::strcpy(bgchr_name[0], "chr/sea");
    EXPECT_EQ(transm_main2(), 0);
    calls = trans_.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2], (std::vector<std::string>{"-b", "chr/sea.CGX", "-r0", "-w0b8000", "-s8000"}));
    ASSERT_TRUE(board_.wait_frames(5));
    auto frames = board_.frames();
    EXPECT_EQ(frames[3].payload, 73u);  // tl_main2's block as it stands
    EXPECT_EQ(frames[4].start, bus_to_board(0x1E8800));
    EXPECT_EQ(frames[4].payload, 512u);
}

TEST_F(Transfer, ShortMemoryIsMinusFourAndSendsNothing)
{
    buffers_short = true;
    int cgx = auto_transm_cgx(0), col = auto_transm_col(0), obj2 = tensou_obj("KIV", 65, 0, 0);
    use_program("/p/tl_main2");
    int bgcol = tensou_bgcol();
    buffers_short = false;
    EXPECT_EQ(cgx, -4);
    EXPECT_EQ(col, -4);
    EXPECT_EQ(obj2, -4);
    EXPECT_EQ(bgcol, -4);
    // The board saw none of them: the next send is its first frame.
    ASSERT_EQ(tensou_bgcol(), 0);
    ASSERT_TRUE(board_.wait_frames(1));
    auto frames = board_.frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].start, bus_to_board(0x1E8800));
}
