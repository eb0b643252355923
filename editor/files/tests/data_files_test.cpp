// The data files against bytes laid out by hand, their older and odd inputs, the return codes
// and the .BAK rule, and round trips of random pools through every kind.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "editor/files/data_files.hpp"
#include "pool_helpers.hpp"
#include "testing/output_cases.hpp"
#include "testing/process.hpp"

using filetest::dump_state;
using filetest::ensure_pools;
using filetest::first_difference;
using filetest::randomise_state;

namespace {

using Bytes = std::string;

// std::string::at throws when the index is past the end, so a file that came out too short fails
// the test rather than reading stray memory. The cast keeps bytes from 0x80 up positive where char
// is signed, so they compare equal to literals such as 0xFF.
uint8_t at(const Bytes& b, size_t i) { return static_cast<uint8_t>(b.at(i)); }

// The pools are globals shared by the whole test program, so SetUp renews them before each test,
// and each test writes into a temporary directory of its own. A test that needs particular cell or
// bank values still sets them itself.
class DataFiles : public ::testing::Test {
protected:
    kivtest::TempDir tmp;
    void SetUp() override { filetest::fresh_pools(); }
    std::string path(const char* name) const { return tmp.file(name); }
    Bytes bytes(const char* name) const { return kivtest::read_file(path(name)); }
    // chars is one flat array of pointers over all banks: character 5 of bank 2 is entry 2 *
    // kCharsPerBank + 5.
    Character& ch(int bank, int n) { return *chars[bank * kCharsPerBank + n]; }
};

// block is the offset of the info block, which differs by kind: 16384 in a 2-bit CGX, 512 in a
// COL, 8192 in an SCR and 0 in a PNL. The bank settings follow in the same block.
void expect_signature(const Bytes& b, size_t block) {
    EXPECT_EQ(b.substr(block, 32), "ZUB1989 T-RQ-KIVVer1.23 901226  ");
}

// The size is 1,024 characters of 16 bytes (16,384), an info block of 256 and one palette byte per
// character: 17,664. The file is then read into another bank, so the expected pixels can only come
// from the file.
TEST_F(DataFiles, CgxTwoBitLayout) {
    std::memset(ch(0, 0).dot, 0, 64);
    // A 2-bit pixel holds its colour in bits 0-1, its palette in bits 2-4 and the quarter from bit
    // 5: 0x15 is 1 + (5 << 2), 0x0E is 2 + (3 << 2). The file has room for one palette per
    // character and takes it from pixel 0.
    ch(0, 0).dot[0] = 0x15;  // palette 5, colour 1
    ch(0, 0).dot[1] = 0x0E;  // palette 3 (not stored), colour 2
    ch(0, 1).dot[63] = 3;
    cgbank[0] = BankRecord{};
    cgbank[0].colbank = 1;
    cgbank[0].half = 1;
    cgbank[0].quarter = 2;
    ASSERT_EQ(cgx_write(path("A.CGX").c_str(), 0), 0);
    Bytes b = bytes("A.CGX");
    ASSERT_EQ(b.size(), 17664u);
    // A row is two bytes, plane 0 then plane 1, with the leftmost pixel in bit 7. Colour 1 at
    // pixel 0 gives 0x80 in plane 0; colour 2 at pixel 1 gives 0x40 in plane 1.
    EXPECT_EQ(at(b, 0), 0x80);   // row 0 plane 0: pixel 0
    EXPECT_EQ(at(b, 1), 0x40);   // row 0 plane 1: pixel 1
    // Pixel 63 is the last of row 7, so it is bit 0 of bytes 14 and 15 of the character, and
    // colour 3 sets it in both planes.
    EXPECT_EQ(at(b, 16 + 14), 0x01);  // character 1, row 7, plane 0
    EXPECT_EQ(at(b, 16 + 15), 0x01);
    expect_signature(b, 16384);
    EXPECT_EQ(at(b, 16384 + 32), 0);
    EXPECT_EQ(at(b, 16384 + 33), 1);
    EXPECT_EQ(at(b, 16384 + 34), 1);
    EXPECT_EQ(at(b, 16384 + 35), 2);
    EXPECT_EQ(at(b, 16640), 0x15);  // quarter 2 in bits 3-4, palette 5
    // svbitmode is indexed by file slot, four per kind: CGX banks are 0-3, SCR banks 8-11 and PNL
    // banks 20-23.
    EXPECT_EQ(svbitmode[0], 0);

    cgbank[1] = BankRecord{};
    ASSERT_EQ(cgx_read(path("A.CGX").c_str(), 1), 0);
    // 0x55 is 1 + (5 << 2) + (2 << 5). Pixel 1 was saved with palette 3 but comes back with the
    // character's palette 5, as 0x56, and the empty pixel 2 gets the same upper bits, as 0x54.
    EXPECT_EQ(ch(1, 0).dot[0], 0x55);  // colour 1, palette 5, quarter 2
    EXPECT_EQ(ch(1, 0).dot[1], 0x56);
    EXPECT_EQ(ch(1, 0).dot[2], 0x54);
    // Character 1 had palette 0 at its pixel 0, so only the colour and the bank's quarter remain:
    // 3 + 64 = 67.
    EXPECT_EQ(ch(1, 1).dot[63], 3 | (0 << 2) | (2 << 5));
    EXPECT_EQ(cgbank[1].colbank, 1);
    EXPECT_EQ(cgbank[1].half, 1);
    EXPECT_EQ(cgbank[1].quarter, 2);
}

// Sizes: 4-bit is 1,024 * 32 + 256 + 1,024 palette bytes = 34,048; 8-bit is 1,024 * 64 + 256 =
// 65,792, without a palette table because the pixels hold all their bits.
TEST_F(DataFiles, CgxFourAndEightBitLayouts) {
    // The values run from 1 to 253, so they fit a byte and differ from pixel to pixel; a swapped
    // row, column or plane would show in the comparison after the 8-bit round trip.
    for (int i = 0; i < 64; ++i) ch(2, 5).dot[i] = static_cast<uint8_t>(i * 4 + 1);
    cgbank[2] = BankRecord{};
    cgbank[2].bitmode = 1;
    ASSERT_EQ(cgx_write(path("B.CGX").c_str(), 2), 0);
    Bytes b = bytes("B.CGX");
    ASSERT_EQ(b.size(), 34048u);
    // Pixel (0,0) of character 5 is 1: plane 0 bit 7 of row 0; planes 2/3 at 16 and 17.
    EXPECT_EQ(at(b, 5 * 32) & 0x80, 0x80);
    EXPECT_EQ(at(b, 5 * 32 + 16) & 0x80, 0);
    EXPECT_EQ(at(b, 32768 + 256 + 5), 0);  // palette (bits 4-6 of 0x01) = 0
    cgbank[2].bitmode = 2;
    ASSERT_EQ(cgx_write(path("C.CGX").c_str(), 2), 0);
    b = bytes("C.CGX");
    ASSERT_EQ(b.size(), 65792u);
    // Row 0 pixel 7 is 29 = 0b11101: planes 0, 2, 3, 4.
    EXPECT_EQ(at(b, 5 * 64 + 0) & 1, 1);
    // Planes go in pairs, each pair taking 16 bytes: 0 and 1 alternate from byte 0, 2 and 3 from
    // byte 16, 4 and 5 from byte 32. Plane 1 is the one clear bit among the low five of 29.
    EXPECT_EQ(at(b, 5 * 64 + 1) & 1, 0);
    EXPECT_EQ(at(b, 5 * 64 + 16) & 1, 1);
    EXPECT_EQ(at(b, 5 * 64 + 17) & 1, 1);
    EXPECT_EQ(at(b, 5 * 64 + 32) & 1, 1);
    EXPECT_EQ(at(b, 65536 + 32), 2);
    ASSERT_EQ(cgx_read(path("C.CGX").c_str(), 3), 0);
    // Only the 8-bit form can be compared byte for byte with these pixels, since the 4-bit form
    // drops palette bits that differ within a character.
    EXPECT_EQ(0, std::memcmp(ch(3, 5).dot, ch(2, 5).dot, 64));
    EXPECT_EQ(cgbank[3].bitmode, 2);
    EXPECT_EQ(svbitmode[3], 2);
}

TEST_F(DataFiles, CgxHeaderlessAndOddSizes) {
    // 8,192 bytes: 512 two-bit characters, the rest cleared, settings zero.
    Bytes b(8192, '\0');
    // Character 511 is the last one the file holds. The top bit of its first byte is pixel 0 in
    // plane 0, so it must read back as colour 1.
    b[511 * 16] = '\x80';
    kivtest::write_file(path("H.CGX"), b);
    // Nonzero pixels and settings beforehand make the clearing visible: without it the 9s, bit
    // mode 2 and colour bank 3 would still be there after the load.
    for (int n = 0; n < 1024; ++n) ch(0, n).dot[5] = 9;
    cgbank[0].bitmode = 2;
    cgbank[0].colbank = 3;
    ASSERT_EQ(cgx_read(path("H.CGX").c_str(), 0), 0);
    EXPECT_EQ(ch(0, 511).dot[0], 1);
    EXPECT_EQ(ch(0, 511).dot[5], 0);
    EXPECT_EQ(ch(0, 512).dot[5], 0);
    EXPECT_EQ(ch(0, 1023).dot[5], 0);
    EXPECT_EQ(cgbank[0].bitmode, 0);
    EXPECT_EQ(cgbank[0].colbank, 0);
    // 40,000 bytes: the first 1,024 characters only.
    Bytes big(40000, '\xff');
    kivtest::write_file(path("L.CGX"), big);
    ASSERT_EQ(cgx_read(path("L.CGX").c_str(), 0), 0);
    // With every plane bit set the colour is 3. Nothing is added above it, so the 0xFF bytes
    // beyond the characters were not taken as a palette or a quarter.
    EXPECT_EQ(ch(0, 1023).dot[63], 3);
    // A 2-bit layout whose block says 8-bit: the block wins, out-of-range 3 becomes 2.
    Bytes two(17664, '\0');
    two[16384 + 32] = 3;
    kivtest::write_file(path("M.CGX"), two);
    ASSERT_EQ(cgx_read(path("M.CGX").c_str(), 0), 0);
    EXPECT_EQ(cgbank[0].bitmode, 2);
}

// Layout of the 1,024 bytes: 256 colour words (512), the info block (256), then a 256-byte area
// whose first 128 bytes are the 32 * 4 palette entries.
TEST_F(DataFiles, ColLayout) {
    ColorBankData& d = color_data[1];
    d.colours[0] = {31, 31, 31, 0, 0x7fff};
    // The word is 1 + 64 + 3072 = 0x0C41, red in the lowest five bits, and is stored low byte
    // first as 0x41, 0x0C.
    d.colours[1] = {1, 2, 3, 0, static_cast<uint16_t>(1 | 2 << 5 | 3 << 10)};
    d.palette[0][0] = 0x1234;
    d.palette[31][3] = 0xAB;
    cgbank[1].bitmode = 1;
    ASSERT_EQ(col_write(path("A.COL").c_str(), 1), 0);
    Bytes b = bytes("A.COL");
    ASSERT_EQ(b.size(), 1024u);
    EXPECT_EQ(at(b, 0), 0xFF);
    EXPECT_EQ(at(b, 1), 0x7F);
    EXPECT_EQ(at(b, 2), 0x41);
    EXPECT_EQ(at(b, 3), 0x0C);
    expect_signature(b, 512);
    EXPECT_EQ(at(b, 512 + 48), 1);
    // Palette entries are stored as one byte, so 0x1234 leaves 0x34. The last entry, [31][3], lies
    // at 768 + 31 * 4 + 3 = 895.
    EXPECT_EQ(at(b, 768), 0x34);
    EXPECT_EQ(at(b, 895), 0xAB);
    EXPECT_EQ(at(b, 1023), 0);

    // Reading: the top bit of a word is kept, the palette table is not read.
    Bytes in = b;
    in[0] = '\xFF';
    in[1] = '\xFF';
    kivtest::write_file(path("B.COL"), in);
    // The file still holds 0x34 for this entry, so 77 surviving the load shows that the table was
    // left alone.
    d.palette[0][0] = 77;
    ASSERT_EQ(col_read(path("B.COL").c_str(), 1), 0);
    EXPECT_EQ(d.colours[0].red, 31);
    EXPECT_EQ(d.colours[0].word, 0xFFFF);
    EXPECT_EQ(d.colours[1].green, 2);
    EXPECT_EQ(d.palette[0][0], 77u);
    // Loading also refreshes the display colours: a five-bit component goes to the top of a 16-bit
    // one, so 3 becomes 3 << 11 = 6144.
    EXPECT_EQ(xcolors[1][1].blue, 3 << 11);
    // Short: the colours held, zero for the rest.
    kivtest::write_file(path("C.COL"), in.substr(0, 4));
    ASSERT_EQ(col_read(path("C.COL").c_str(), 1), 0);
    EXPECT_EQ(d.colours[1].green, 2);
    EXPECT_EQ(d.colours[2].word, 0);
}

// The cells lie in four 32 x 32 quadrants of 2,048 bytes, followed by the info block at 8,192 and
// one set bit per cell at 8,448: 8,448 + 4,096 / 8 = 8,960 bytes.
TEST_F(DataFiles, ScrLayout) {
    for (int i = 0; i < kScreenCells; ++i) *scchar[i] = ScreenCell{};
    *scchar[40 * 64 + 33] = {2, 1, 3, 1, 0x155};
    *scchar[0] = {1, 0, 0, 1, 1};
    scbank[0] = BankRecord{};
    scbank[0].bitmode = 2;
    scbank[0].spare = 9;
    scbank[0].charsize = 1;
    scbank[0].charbank = 3;
    scbank[0].colbank = 2;
    scbank[0].clrchar = 0x1234;
    ASSERT_EQ(scr_write(path("A.SCR").c_str(), 0), 0);
    Bytes b = bytes("A.SCR");
    ASSERT_EQ(b.size(), 8960u);
    // Row 40, column 33 is row 8, column 1 of the fourth quadrant, which starts at 6,144. Its word
    // is 0x8000 (flip 2) + 0x2000 (priority) + 0x0C00 (palette 3) + 0x155 = 0xAD55, low byte
    // first.
    EXPECT_EQ(at(b, 6144 + ((40 - 32) * 32 + 1) * 2), 0x55);
    EXPECT_EQ(at(b, 6144 + ((40 - 32) * 32 + 1) * 2 + 1), 0xAD);
    EXPECT_EQ(at(b, 0), 0x01);
    EXPECT_EQ(at(b, 1), 0x40);
    // The set bits follow screen order, not quadrants: cell 40 * 64 + 33 = 2593 is 81 * 32 + 1.
    // Words are big-endian and filled from the top bit, so cell 0 gives 0x80 in the first byte.
    EXPECT_EQ(at(b, 8448 + 81 * 4), 0x40);  // bit 30 of word 81
    EXPECT_EQ(at(b, 8448), 0x80);
    expect_signature(b, 8192);
    // One byte per setting from bit mode to quarter, then clrchar with its high byte first, unlike
    // the cell words of the same file.
    const uint8_t row[9] = {2, 9, 1, 3, 2, 0, 0, 0x12, 0x34};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(at(b, 8192 + 64 + i), row[i]) << i;
    EXPECT_EQ(svbitmode[8], 2);

    // Loaded into another bank: cells and settings come along.
    ASSERT_EQ(scr_read(path("A.SCR").c_str(), 3), 0);
    const ScreenCell& c = *scchar[3 * kScreenCells + 40 * 64 + 33];
    EXPECT_EQ(c.flip, 2);
    EXPECT_EQ(c.priority, 1);
    EXPECT_EQ(c.palette, 3);
    EXPECT_EQ(c.set, 1);
    EXPECT_EQ(c.character, 0x155);
    // This cell lies beside cell 0, which is set, so a set bit taken from the wrong position would
    // show here.
    EXPECT_EQ(scchar[3 * kScreenCells + 1]->set, 0);
    EXPECT_EQ(scbank[3].bitmode, 2);
    EXPECT_EQ(scbank[3].charbank, 3);
    EXPECT_EQ(scbank[3].clrchar, 0x1234);
    EXPECT_EQ(svbitmode[11], 2);
}

// The three sizes tell the layouts apart: 8,192 + 256 + 8,192 = 16,640 with flag words, 8,192 with
// cells only, and anything shorter is refused.
TEST_F(DataFiles, ScrOlderAndShortLayouts) {
    // 16,640 bytes: set flags from bit 15 of one flag word per cell, by quadrant.
    Bytes old(16640, '\0');
    old[2048 + 2 * 5] = '\x07';  // row 0, column 37
    old[8448 + 2048 + 2 * 5 + 1] = '\x80';
    old[8448 + 2 * 1 + 1] = '\x7F';  // row 0 column 1: other bits only, not set
    kivtest::write_file(path("O.SCR"), old);
    ASSERT_EQ(scr_read(path("O.SCR").c_str(), 1), 0);
    EXPECT_EQ(scchar[kScreenCells + 37]->character, 7);
    EXPECT_EQ(scchar[kScreenCells + 37]->set, 1);
    EXPECT_EQ(scchar[kScreenCells + 1]->set, 0);
    // Saving does not keep the older form: the same bank goes out at the current size, with set
    // bits in place of flag words.
    ASSERT_EQ(scr_write(path("O.SCR").c_str(), 1), 0);
    EXPECT_EQ(bytes("O.SCR").size(), 8960u);

    // Quadrants only: every set flag 0, settings 0.
    Bytes quads(8192, '\0');
    quads[0] = '\x05';
    kivtest::write_file(path("Q.SCR"), quads);
    scbank[1].bitmode = 2;
    ASSERT_EQ(scr_read(path("Q.SCR").c_str(), 1), 0);
    EXPECT_EQ(scchar[kScreenCells]->character, 5);
    // This cell was set by the previous load, so the 0 shows that a file without flags clears them
    // rather than leaving them.
    EXPECT_EQ(scchar[kScreenCells + 37]->set, 0);
    EXPECT_EQ(scbank[1].bitmode, 0);
    // One quadrant short of four: refused, nothing changed.
    kivtest::write_file(path("S.SCR"), Bytes(2048 * 3, '\x01'));
    EXPECT_EQ(scr_read(path("S.SCR").c_str(), 1), -2);
    // Had the short file been applied in part, this cell would hold the 0x01 bytes; it still has
    // the 5 of the load before.
    EXPECT_EQ(scchar[kScreenCells]->character, 5);
}

// The panel file puts the info block first, then 16,384 cell words from 256 and as many flag words
// from 33,024: 256 + 2 * 32,768 = 65,792. Both kinds of word are big-endian here.
TEST_F(DataFiles, PnlLayout) {
    ScreenCell* sheet = plchar[2 * kPanelCells];
    *plchar[2 * kPanelCells + 33] = {1, 1, 7, 1, 1023};
    (void)sheet;
    plbank[2] = BankRecord{};
    plbank[2].bitmode = 1;
    plbank[2].pnl_w = 2;
    plbank[2].pnl_h = 3;
    plbank[2].clrchar = 0x0102;
    ASSERT_EQ(pnl_write(path("A.PNL").c_str(), 2), 0);
    Bytes b = bytes("A.PNL");
    ASSERT_EQ(b.size(), 65792u);
    expect_signature(b, 0);
    EXPECT_EQ(at(b, 256 + 66), 0x7F);   // 0x4000 | 0x2000 | 0x1C00 | 0x3FF, big-endian
    EXPECT_EQ(at(b, 256 + 67), 0xFF);
    EXPECT_EQ(at(b, 33024 + 66), 0x80);
    // The settings start at 96 in the order of the screen file, with the two panel powers after
    // clrchar, at 105 and 106.
    const uint8_t row[11] = {1, 0, 0, 0, 0, 0, 0, 0x01, 0x02, 2, 3};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(at(b, 96 + i), row[i]) << i;
    EXPECT_EQ(svbitmode[22], 1);
    ASSERT_EQ(pnl_read(path("A.PNL").c_str(), 0), 0);
    EXPECT_EQ(plchar[33]->character, 1023);
    EXPECT_EQ(plchar[33]->set, 1);
    EXPECT_EQ(plbank[0].pnl_h, 3);
    EXPECT_EQ(plbank[0].clrchar, 0x0102);

    // A bare info block holds no cells: -2 and the bank as it was.
    kivtest::write_file(path("B.PNL"), b.substr(0, 256));
    EXPECT_EQ(pnl_read(path("B.PNL").c_str(), 0), -2);
    EXPECT_EQ(plchar[33]->character, 1023);
    EXPECT_EQ(plbank[0].pnl_h, 3);
    // Panel powers beyond the sheet are brought to its size.
    Bytes odd = b;
    // Byte 105 is the stored pnl_w. The 9 is too large and comes back as 5, and the load still
    // succeeds.
    odd[96 + 9] = '\x09';
    kivtest::write_file(path("C.PNL"), odd);
    ASSERT_EQ(pnl_read(path("C.PNL").c_str(), 0), 0);
    EXPECT_EQ(plbank[0].pnl_w, 5);
}

// After the 256-byte info block come 4,096 big-endian words. The last cell has its used bit,
// column 31 and row 511 all ones, 1 + 5 + 9 bits, which gives 0x7FFF at the very end of the file.
TEST_F(DataFiles, MapLayout) {
    *mpchar[3 * kMapCells + 4095] = {1, 0, 31, 511};
    map_pbank[3] = 2;
    ASSERT_EQ(map_write(path("A.MAP").c_str(), 3), 0);
    Bytes b = bytes("A.MAP");
    ASSERT_EQ(b.size(), 8448u);
    EXPECT_EQ(at(b, 112), 2);
    EXPECT_EQ(at(b, 256 + 8190), 0x7F);
    EXPECT_EQ(at(b, 256 + 8191), 0xFF);
    // Only four banks exist, so a stored 6 is cut to its low two bits, 2, when read.
    b[112] = '\x06';
    kivtest::write_file(path("B.MAP"), b);
    ASSERT_EQ(map_read(path("B.MAP").c_str(), 0), 0);
    EXPECT_EQ(mpchar[4095]->row, 511);
    EXPECT_EQ(mpchar[4095]->column, 31);
    EXPECT_EQ(mpchar[4095]->used, 1);
    EXPECT_EQ(map_pbank[0], 2);
}

// An .OBJ file holds less than a bank: 32 objects of 64 six-byte parts (12,288), the info block
// (256) and 16 sequences of 32 two-byte steps (1,024), 13,568 in all. Part 70 and step 40 are set
// because they fall outside that.
TEST_F(DataFiles, ObjLayoutsOldAndNew) {
    ObjPart& p = *objchr[0][0];
    p = {0x81, 3, 2, 7, 9, -2, 7, 0, 0x1FF};  // flip 3, priority 2, palette 7, group 9
    *objchr[0][63] = {0x80, 0, 0, 0, 0, 0, 0, 0, 1};
    *objchr[0][70] = {0x80, 0, 1, 2, 3, 4, 5, 0, 6};
    seqdata[0]->step[0] = {7, 1};
    seqdata[0]->step[40] = {9, 9};
    objbk[0] = {1, 2, 3, 1, 1, 4, 1};
    ASSERT_EQ(obj_write(path("A.OBJ").c_str(), 0), 0);
    Bytes b = bytes("A.OBJ");
    ASSERT_EQ(b.size(), 13568u);
    // Part 63 first; part 0 is the 64th entry.
    EXPECT_EQ(at(b, 5), 0x01);
    const size_t e = 63 * 6;
    // An entry is flags, group, y, x and a big-endian attribute word. y is a signed byte, so -2 is
    // stored as 0xFE.
    EXPECT_EQ(at(b, e + 0), 0x81);
    EXPECT_EQ(at(b, e + 1), 9);
    EXPECT_EQ(at(b, e + 2), 0xFE);
    EXPECT_EQ(at(b, e + 3), 7);
    EXPECT_EQ(at(b, e + 4), 0xEF);  // 0xC000 + 0x2000 + 0x0E00 + 0x01FF
    EXPECT_EQ(at(b, e + 5), 0xFF);
    // The file order is not the member order of objbk: the size pair, 4, comes first and the two
    // name bases, 2 and 3, come last.
    const uint8_t row[7] = {4, 1, 1, 1, 1, 2, 3};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(at(b, 12288 + 80 + i), row[i]) << i;
    EXPECT_EQ(at(b, 12544), 7);
    EXPECT_EQ(at(b, 12545), 1);

    // Read into bank 1: part 70 only loses its used bit, steps 32-63 are cleared.
    *objchr[64][70] = {0x80, 1, 1, 1, 1, 1, 1, 0, 1};
    // Values the file cannot supply, set beforehand to see what the load does with them: the part
    // keeps everything but its used bit, while the step goes to zero.
    seqdata[16]->step[40] = {5, 5};
    OBJZEFDispSW[3] = 0;
    ASSERT_EQ(obj_read(path("A.OBJ").c_str(), 1), 0);
    EXPECT_EQ(objchr[64][0]->character, 0x1FF);
    EXPECT_EQ(objchr[64][0]->x, 7);
    EXPECT_EQ(objchr[64][0]->y, -2);
    EXPECT_EQ(objchr[64][70]->flags, 0x00);
    EXPECT_EQ(objchr[64][70]->palette, 1);
    EXPECT_EQ(seqdata[16]->step[40].time, 0);
    EXPECT_EQ(objbk[1].sizepair, 4);
    EXPECT_EQ(objbk[1].namebase2, 3);
    // An .OBJ file carries no display switches, so the load gives this one a starting value: 0x80
    // + 3 = 131.
    EXPECT_EQ(OBJZEFDispSW[3], 131);

    // The older form: the same part with little-endian attribute bytes.
    Bytes old = b + Bytes(32, '\0');
    // The 32 extra bytes mark the older form by its size. Only part 0's entry is swapped, as it is
    // the one checked afterwards.
    std::swap(old[e + 4], old[e + 5]);
    kivtest::write_file(path("O.OBJ"), old);
    *objchr[128][0] = ObjPart{};
    ASSERT_EQ(obj_read(path("O.OBJ").c_str(), 2), 0);
    EXPECT_EQ(objchr[128][0]->flip, 3);
    EXPECT_EQ(objchr[128][0]->priority, 2);
    EXPECT_EQ(objchr[128][0]->palette, 7);
    EXPECT_EQ(objchr[128][0]->character, 0x1FF);
}

// The .OBX form stores the whole bank: 64 objects * 128 parts * 6 bytes = 49,152, the info block
// (256) and 16 * 64 steps of two bytes (2,048), 51,456 in all. The last object, part, sequence and
// step are used to check the far ends.
TEST_F(DataFiles, ObxAndObzLayouts) {
    for (int i = 0; i < 16; ++i) OBJZEFDispSW[i] = 0x40 + i;
    *objchr[63][127] = {0x80, 2, 0, 0, 0, 0, 0, 0, 3};
    seqdata[15]->step[63] = {1, 2};
    ASSERT_EQ(obx_write(path("A.OBX").c_str(), 0), 0);
    Bytes b = bytes("A.OBX");
    ASSERT_EQ(b.size(), 51456u);
    EXPECT_EQ(at(b, 63 * 768 + 0), 0x80);  // part 127 first
    EXPECT_EQ(at(b, 63 * 768 + 4), 0x80);  // flip 2
    EXPECT_EQ(at(b, 63 * 768 + 5), 0x03);  // character 3
    EXPECT_EQ(at(b, 49152 + 128 + 15), 0x4F);
    EXPECT_EQ(at(b, 49408 + 15 * 128 + 126), 1);
    // Cleared so that the values checked after the load must come from the file.
    for (int& v : OBJZEFDispSW) v = 0;
    ASSERT_EQ(obx_read(path("A.OBX").c_str(), 3), 0);
    EXPECT_EQ(OBJZEFDispSW[15], 0x4F);
    EXPECT_EQ(objchr[3 * 64 + 63][127]->character, 3);

    Obj2BankData& d = OBJ2Data[1];
    d.obj[2]->part[1].set_character(0x5A7);
    d.obj[63]->cx = -5;
    d.obj[63]->cy = 6;
    d.disp[4] = 0x13;
    d.seq[2].step[3] = {4, 5};
    obj2param[1] = {1, 2, 1, 5, 1};
    ASSERT_EQ(obz_write(path("A.OBZ").c_str(), 1), 0);
    b = bytes("A.OBZ");
    ASSERT_EQ(b.size(), 27136u);
    // Parts run forwards in this kind, so part 1 is the second six-byte entry of its object, with
    // the character's high bits in the first byte. An object takes 64 * 6 = 384 bytes.
    EXPECT_EQ(at(b, 2 * 384 + 6), 0x05);
    EXPECT_EQ(at(b, 2 * 384 + 7), 0xA7);
    EXPECT_EQ(at(b, 24576 + 2 * 128 + 6), 4);
    EXPECT_EQ(at(b, 26624 + 4), 0x13);
    // From 26,752 there are two signed bytes per object, cx then cy, so object 63 ends the block
    // at 126 and 127; -5 is stored as 0xFB.
    EXPECT_EQ(at(b, 26624 + 128 + 126), 0xFB);
    EXPECT_EQ(at(b, 26624 + 128 + 127), 6);
    const uint8_t row[5] = {1, 2, 1, 5, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(at(b, 26880 + i), row[i]);
    EXPECT_EQ(at(b, 26880 + 5), 0);
    ASSERT_EQ(obz_read(path("A.OBZ").c_str(), 0), 0);
    EXPECT_EQ(OBJ2Data[0].obj[2]->part[1].character(), 0x5A7);
    EXPECT_EQ(OBJ2Data[0].obj[63]->cx, -5);
    EXPECT_EQ(OBJ2Data[0].disp[4], 0x13);
    EXPECT_EQ(obj2param[0].sizemode, 5);
}

// Three tables follow one another: 28 names of 100 bytes (2,800), 28 big-endian flag words (56)
// and 28 mark bytes, 2,884 in all. The flag word of slot 12 is therefore at 2,800 + 24.
TEST_F(DataFiles, FileList) {
    for (int s = 0; s < kFileSlots; ++s) {
        std::memset(fname_tbl[s], 0, kSlotPath);
        std::snprintf(fname_tbl[s], kSlotPath, "dir/f%d", s);
        file_para[s] = static_cast<uint16_t>(s == 12 ? 0x8001 : s);
        mark_flags[s] = static_cast<uint8_t>(s & 1);
    }
    // flist holds the name without its extension; flist_rdwr adds .FLS.
    std::strcpy(flist, tmp.file("LIST").c_str());
    ASSERT_EQ(flist_rdwr(1), 0);
    Bytes b = bytes("LIST.FLS");
    ASSERT_EQ(b.size(), 2884u);
    // The length is given so that the terminating zero takes part in the comparison.
    EXPECT_EQ(b.substr(100, 7), Bytes("dir/f1\0", 7));
    EXPECT_EQ(at(b, 2800 + 24), 0x80);
    EXPECT_EQ(at(b, 2800 + 25), 0x01);
    EXPECT_EQ(at(b, 2856 + 3), 1);

    // Names only: replaced, flags and marks not, -2.
    Bytes names = b.substr(0, 2800);
    names[150] = 'X';
    std::memset(&names[200], 'Y', 100);  // a name with no terminator is ended within its field
    kivtest::write_file(tmp.file("N.FLS"), names);
    // The list file holds 3 for this slot, so 77 staying shows that a file of names alone does not
    // touch the flags.
    file_para[3] = 77;
    std::strcpy(flist, tmp.file("N").c_str());
    EXPECT_EQ(flist_rdwr(0), -2);
    EXPECT_EQ(std::string(fname_tbl[2]), std::string(99, 'Y'));
    EXPECT_EQ(file_para[3], 77);
    std::strcpy(flist, tmp.file("LIST").c_str());
    ASSERT_EQ(flist_rdwr(0), 0);
    EXPECT_EQ(std::string(fname_tbl[2]), "dir/f2");
    EXPECT_EQ(file_para[3], 3);
}

TEST_F(DataFiles, SlotNamesAndCodes) {
    std::strcpy(fname_tbl[13], tmp.file("obj1").c_str());
    // Bit 15 chooses the .OBX form for an object slot and bit 0 the lower-case extension, so
    // 0x8001 gives ".obx". For the colour slot below, 1 gives ".col" and 0 gives ".COL".
    file_para[13] = 0x8001;
    EXPECT_EQ(slot_file_name(13), tmp.file("obj1.obx"));
    std::strcpy(fname_tbl[5], tmp.file("c").c_str());
    file_para[5] = 1;
    EXPECT_EQ(slot_file_name(5), tmp.file("c.col"));
    file_para[5] = 0;
    EXPECT_EQ(slot_file_name(5), tmp.file("c.COL"));
    ASSERT_EQ(file_rdwr(13, 1), 0);
    EXPECT_TRUE(kivtest::file_exists(tmp.file("obj1.obx")));
    EXPECT_EQ(bytes("obj1.obx").size(), 51456u);

    // No name, or a directory: -1 and nothing created or moved.
    kivtest::write_file(tmp.file(".CGX"), "keep");
    // Adding the extension to a directory path would name ".CGX" inside it. The file placed there
    // must be neither overwritten nor renamed to a .BAK.
    for (const std::string& p : {std::string(), tmp.path() + "/"}) {
        std::strcpy(fname_tbl[0], p.c_str());
        EXPECT_EQ(file_rdwr(0, 1), -1);
        EXPECT_EQ(file_rdwr(0, 0), -1);
    }
    EXPECT_EQ(bytes(".CGX"), "keep");
    EXPECT_FALSE(kivtest::file_exists(tmp.file(".CGX.BAK")));
    flist[0] = '\0';
    EXPECT_EQ(flist_rdwr(1), -1);
    // Missing file: -1.
    std::strcpy(fname_tbl[0], tmp.file("none").c_str());
    EXPECT_EQ(file_rdwr(0, 0), -1);
    // Directory that does not exist: cannot create.
    std::strcpy(fname_tbl[0], tmp.file("nodir/x").c_str());
    EXPECT_EQ(file_rdwr(0, 1), -5);
}

TEST_F(DataFiles, EmptyFilesAreReadErrors) {
    // The eight bank readers share one signature and so can be looped over; fls_read takes no bank
    // and is checked apart.
    int (*readers[])(const char*, int) = {cgx_read, col_read, scr_read, pnl_read, map_read,
                                          obj_read, obx_read, obz_read};
    kivtest::write_file(path("E"), "");
    for (auto r : readers) EXPECT_EQ(r(path("E").c_str(), 0), -2);
    EXPECT_EQ(fls_read(path("E").c_str()), -2);
}

// A name that is no regular file is no file; a file whose read fails is a read error; either
// way the bank keeps what it held.
TEST_F(DataFiles, DirectoriesDevicesAndUnreadableFilesLeaveTheBank) {
    int (*readers[])(const char*, int) = {cgx_read, col_read, scr_read, pnl_read, map_read,
                                          obj_read, obx_read, obz_read};
    ::mkfifo(path("fifo").c_str(), 0644);
    // A FIFO without a writer would block an ordinary open, so the -1 also shows that the reader
    // does not wait. /proc/self/mem counts as a regular file but cannot be read at address 0, so
    // it reaches the read and fails there.
    const struct {
        std::string name;
        int code;
    } cases[] = {{tmp.path(), -1}, {"/dev/zero", -1}, {path("fifo"), -1}, {"/proc/self/mem", -2}};
    for (const auto& c : cases) {
        for (int k = 0; k < 8; ++k) {
            // The same seed gives the same full state for each reader. The dump covers all the
            // pools, so a change outside the bank being read would be noticed too.
            randomise_state(7);
            const auto before = dump_state();
            EXPECT_EQ(readers[k](c.name.c_str(), 1), c.code) << c.name << " reader " << k;
            EXPECT_EQ(first_difference(before, dump_state()), -1) << c.name << " reader " << k;
        }
        EXPECT_EQ(fls_read(c.name.c_str()), c.code) << c.name;
    }
}

TEST_F(DataFiles, SaveKeepsTheOldVersionAsBak) {
    const std::string name = path("A.SCR");
    scchar[0]->character = 1;
    ASSERT_EQ(scr_write(name.c_str(), 0), 0);
    const Bytes first = bytes("A.SCR");
    scchar[0]->character = 2;
    ASSERT_EQ(scr_write(name.c_str(), 0), 0);
    // The .BAK is appended to the full name, and it must equal the first save byte for byte while
    // the main file has moved on to character 2.
    EXPECT_EQ(bytes("A.SCR.BAK"), first);
    EXPECT_NE(bytes("A.SCR"), first);
}

// SAVE over each place a slot's file may be: a private file stays private, a link is written
// through to its target (the .BAK beside the target), a FIFO or device is refused untouched.
TEST_F(DataFiles, SaveOverEachKindOfPlace) {
    cgbank[0] = BankRecord{};
    ASSERT_EQ(cgx_write(path("plain.CGX").c_str(), 0), 0);
    // The bytes of an ordinary save of the same bank, used as the expected content in each kind of
    // place.
    const Bytes saved = bytes("plain.CGX");
    for (kivtest::OutputKind kind : kivtest::output_kinds()) {
        kivtest::TempDir dir;
        kivtest::OutputPlace place(kind, dir.path(), "A.CGX", "old");
        EXPECT_EQ(cgx_write(place.path().c_str(), 0), kivtest::refused_output(kind) ? -5 : 0)
            << kivtest::output_kind_name(kind);
        EXPECT_EQ(place.check(saved, ".BAK"), "") << kivtest::output_kind_name(kind);
    }
}

TEST_F(DataFiles, ShortWriteKeepsTheFileAndItsBak) {
    const std::string name = path("A.CGX");
    cgbank[0].bitmode = 0;
    ASSERT_EQ(cgx_write(name.c_str(), 0), 0);
    // The second save creates the .BAK, so the failing one has both files to leave alone.
    ASSERT_EQ(cgx_write(name.c_str(), 0), 0);
    const Bytes file = bytes("A.CGX"), bak = bytes("A.CGX.BAK");
    // In a child whose file size limit stops the write half-way.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // By default SIGXFSZ ends the process at the size limit. Ignored, it lets the write fail
        // with an error, which is the path under test.
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit lim = {4096, 4096};
        setrlimit(RLIMIT_FSIZE, &lim);
        // This changes only the child's copy of the pools. The 65,792 bytes of an 8-bit bank are
        // far beyond the 4,096 allowed.
        cgbank[0].bitmode = 2;
        // An exit status holds only 0-255, so the code is negated: -3 arrives as 3. _exit skips
        // the exit handlers and stdio buffers inherited from the parent.
        _exit(-cgx_write(name.c_str(), 0));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(bytes("A.CGX"), file);
    EXPECT_EQ(bytes("A.CGX.BAK"), bak);
    // No temporary file is left behind.
    int entries = 0;
    for (const char* n : {"A.CGX", "A.CGX.BAK"}) entries += kivtest::file_exists(path(n));
    EXPECT_EQ(entries, 2);
    // Counting the directory's entries would also show a leftover whose name the test does not
    // know.
    EXPECT_EQ(kivtest::run({"/bin/sh", "-c", "ls " + tmp.path() + " | wc -l"}).out, "2\n");
}

// What one kind's file of bank b carries, dumped for comparison.
std::vector<uint8_t> kind_dump(int kind, int b) {
    // Kinds 0-6 follow the slot order: CGX, COL, SCR, OBJ, MAP, PNL, OBZ; 7 stands for .OBX. What
    // a file does not carry must stay out of the dump, or the round trip would differ.
    filetest::Dump d;
    switch (kind) {
    case 0:
        for (int n = 0; n < kCharsPerBank; ++n) d.add_bytes(chars[b * kCharsPerBank + n]->dot, 64);
        for (int32_t v : {cgbank[b].bitmode, cgbank[b].colbank, cgbank[b].half, cgbank[b].quarter}) d.add(v);
        break;
    case 1:
        // The palette table is left out because col_read does not bring it back.
        for (const ColorEntry& c : color_data[b].colours) {
            d.add(c.red); d.add(c.green); d.add(c.blue); d.add(c.word);
        }
        break;
    case 2:
    case 5: {
        ScreenCell** cells = kind == 2 ? &scchar[b * kScreenCells] : &plchar[b * kPanelCells];
        int count = kind == 2 ? kScreenCells : kPanelCells;
        for (int i = 0; i < count; ++i) {
            const ScreenCell& c = *cells[i];
            d.add(c.flip); d.add(c.priority); d.add(c.palette); d.add(c.set); d.add(c.character);
        }
        const BankRecord& r = kind == 2 ? scbank[b] : plbank[b];
        for (int32_t v : {r.bitmode, r.spare, r.charsize, r.charbank, r.colbank, r.half, r.quarter, r.clrchar})
            d.add(v);
        if (kind == 5) { d.add(r.pnl_w); d.add(r.pnl_h); }
        break;
    }
    case 3:
    case 7: {
        const bool whole = kind == 7;
        for (int k = 0; k < (whole ? 64 : 32); ++k)
            for (int p = 0; p < (whole ? 128 : 64); ++p) {
                const ObjPart& q = *objchr[b * kObjObjects + k][p];
                d.add(q.flags); d.add(q.flip); d.add(q.priority); d.add(q.palette); d.add(q.group);
                d.add(q.y); d.add(q.x); d.add(q.character);
            }
        // A step is two bytes, so 128 bytes are all 64 steps and 64 bytes the first 32, which is
        // what an .OBJ file keeps.
        for (int s = 0; s < kSequences; ++s) d.add_bytes(seqdata[b * kSequences + s]->step, whole ? 128 : 64);
        d.add(objbk[b]);
        // The display switches are one set for all banks, so they are not indexed by b.
        if (whole) d.add_bytes(OBJZEFDispSW, sizeof OBJZEFDispSW);
        break;
    }
    case 4:
        for (int i = 0; i < kMapCells; ++i) {
            const MapCell& c = *mpchar[b * kMapCells + i];
            d.add(c.used); d.add(c.row); d.add(c.column);
        }
        d.add(map_pbank[b]);
        break;
    case 6:
        for (Obj2Object* o : OBJ2Data[b].obj) d.add_bytes(o, sizeof *o);
        d.add_bytes(OBJ2Data[b].seq, sizeof OBJ2Data[b].seq);
        d.add_bytes(OBJ2Data[b].disp, 16);
        d.add(obj2param[b]);
        break;
    }
    return d.b;
}

// Random pixels that every bit mode keeps: one palette per character, and in 2-bit banks the
// bank's quarter above it.
void random_pixels(int b, int bitmode, uint32_t seed) {
    filetest::Rand r(seed);
    for (int n = 0; n < kCharsPerBank; ++n) {
        uint8_t* dots = chars[b * kCharsPerBank + n]->dot;
        // Chosen once per character, because the 2-bit and 4-bit files store a single palette for
        // all 64 pixels; mixed palettes would not survive the save.
        int pal = r.upto(7);
        for (int i = 0; i < 64; ++i) {
            if (bitmode == 2) dots[i] = r.byte();
            if (bitmode == 1) dots[i] = static_cast<uint8_t>(r.upto(15) | pal << 4);
            // The quarter is read from the bank record, so that must be filled first. Colour 3,
            // palette 5 and quarter 2 give 3 + 20 + 64 = 0x57.
            if (bitmode == 0) dots[i] = static_cast<uint8_t>(r.upto(3) | pal << 2 | cgbank[b].quarter << 5);
        }
    }
}

TEST_F(DataFiles, RandomPoolsSurviveEveryKind) {
    uint32_t seed = 100;
    for (int kind = 0; kind < 8; ++kind)
        for (int b = 0; b < 4; ++b) {
            randomise_state(++seed);
            // The file gives each switch one byte, so higher bits would be lost and the dumps
            // would differ.
            for (int i = 0; i < 16; ++i) OBJZEFDispSW[i] &= 0xff;
            if (kind == 0) {
                // Banks 0 to 3 get modes 0, 1, 2 and 0, so each bit mode is covered. The pixels
                // come after it, since they must suit the mode.
                cgbank[b].bitmode = b % 3;
                random_pixels(b, b % 3, seed);
            }
            // Kind 7 is the .OBX form of the OBJ slot.
            const int slot = (kind == 7 ? 3 : kind) * 4 + b;
            std::snprintf(fname_tbl[slot], kSlotPath, "%s/k%d", tmp.path().c_str(), kind);
            file_para[slot] = kind == 7 ? 0x8000 : 0;
            const auto before = kind_dump(kind, b);
            ASSERT_EQ(file_rdwr(slot, 1), 0) << kind << " " << b;
            // Other random contents replace what was saved, so a load that does nothing cannot
            // pass. This also overwrites the slot's name and flags, which is why both are set
            // again before the load.
            randomise_state(seed + 1000);
            std::snprintf(fname_tbl[slot], kSlotPath, "%s/k%d", tmp.path().c_str(), kind);
            file_para[slot] = kind == 7 ? 0x8000 : 0;
            ASSERT_EQ(file_rdwr(slot, 0), 0) << kind << " " << b;
            EXPECT_EQ(first_difference(before, kind_dump(kind, b)), -1) << "kind " << kind << " bank " << b;
        }
}

}  // namespace
