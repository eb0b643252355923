// The OBJ conversion's sprite placement, characters and listing, and the BG conversion's
// removal of duplicate characters with the renumbered screen; the result files' clean-up.
#include <sys/stat.h>

#include <cstdlib>
#include <vector>

#include "converters/trvcore/tests/trv_fixture.hpp"

namespace {

using trvtest::Rgb;

// Format 6 is the one condobj accepts here, and black counts as empty because szcl[0] is 0. With
// the bank painted black first, the pixels a test makes opaque are the only ones that can need a
// sprite.
class ObjConv : public trvtest::Results {
protected:
    void SetUp() override {
        Results::SetUp();
        fileformat = 6;
        szcl[0] = 0;  // colour 0 black: the transparent colour
        fill(0, 0, 256, 256, {0, 0, 0});
    }
    static void opaque(int x, int y, int w, int h) { fill(x, y, w, h, {248, 248, 248}); }
    std::vector<std::string> listing() const {
        std::vector<std::string> lines;
        std::string all = bytes(".asm"), line;
        for (char c : all) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        return lines;
    }
};

TEST_F(ObjConv, TransparentAreaGivesNoSprite) {
    ASSERT_EQ(condobj(0), 0);
    const std::string cgx = bytes(".CGX");
    ASSERT_EQ(cgx.size(), 34048u);
    for (size_t i = 0; i < 32768; ++i) ASSERT_EQ(cgx[i], 0);
    EXPECT_EQ(cgx.substr(32768, 32), "ZUB1989 T-RQ-KIVVer1.01 890424  ");
    EXPECT_EQ(cgx[32768 + 32], 1);
    EXPECT_EQ(bytes(".asm"), "\tDB\t0\n\tDW\t00H\n");
    EXPECT_EQ(henkan, 4);
    EXPECT_EQ(hsave, 0);
    EXPECT_EQ(objmode, 1);
    EXPECT_EQ(xwide, 256);
}

// 128 / 16 gives 8 sprites a row and 8 rows. Characters lie 16 to a row and a big sprite takes a
// 2x2 block of them, so sprite i starts at 2 * (i % 8) + 32 * (i / 8): sprite 8 at 32, sprite 63
// at 14 + 224 = 238.
TEST_F(ObjConv, SolidAreaTakesSixtyFourBigSprites) {
    opaque(0, 0, 128, 128);
    ASSERT_EQ(condobj(0), 0);
    EXPECT_EQ(omax, 64);
    EXPECT_EQ(ominb, 64);
    EXPECT_EQ(omins, 0);
    EXPECT_EQ(obyte, 8192);  // 64 sprites fill character rows 0-15
    const auto lines = listing();
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(lines[0], "\tDB\t64");
    EXPECT_EQ(lines[1], "\tDW\t02000H");
    EXPECT_EQ(lines[2], "\tDB\t0,0,1,0");
    EXPECT_EQ(lines[3], "\tDB\t16,0,1,2");
    EXPECT_EQ(lines[9], "\tDB\t112,0,1,14");
    EXPECT_EQ(lines[10], "\tDB\t0,16,1,32");
    EXPECT_EQ(lines[65], "\tDB\t112,112,1,238");
}

// Where the first sprite goes: the 154-pixel threshold and the sideways and vertical moves.
TEST_F(ObjConv, FirstSpritePlacement) {
    struct Block {
        int x, y, w, h;
    };
    struct Case {
        const char* what;
        std::vector<Block> blocks;
        std::string first;
    };
    // 14 x 11 is exactly 154 pixels, and 14 x 10 + 13 is 153. In the first case 38,35 is the
    // smallest x and y whose 16x16 window (38-53, 35-50) still covers the whole block. In the move
    // cases the shift equals the length of the run: 5 pixels on the left take x from 40 to 35, 4
    // on the right take it to 44.
    const Case cases[] = {
        {"154 pixels take a 16x16 sprite", {{40, 40, 14, 11}}, "\tDB\t38,35,1,0"},
        {"153 pixels do not", {{40, 40, 14, 10}, {40, 50, 13, 1}}, "\tDB\t46,43,0,0"},
        {"a 5-pixel run on the left moves it left", {{40, 40, 16, 16}, {35, 40, 5, 1}}, "\tDB\t35,40,1,0"},
        {"a 6-pixel run does not", {{40, 40, 16, 16}, {34, 40, 6, 1}}, "\tDB\t40,40,1,0"},
        {"then the right side is tried", {{40, 40, 20, 16}}, "\tDB\t44,40,1,0"},
        {"above before below", {{40, 40, 16, 16}, {40, 37, 1, 3}, {41, 56, 1, 2}}, "\tDB\t40,37,1,0"},
        {"below when above is too long", {{40, 40, 16, 16}, {40, 34, 1, 6}, {41, 56, 1, 2}}, "\tDB\t40,42,1,0"},
        {"an 8x8 sprite moves 6 sideways", {{40, 40, 8, 8}, {34, 40, 6, 1}}, "\tDB\t34,40,0,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Blocks from the previous case would otherwise remain in the bank and change the
        // placement.
        fill(0, 0, 256, 256, {0, 0, 0});
        for (const Block& b : c.blocks) opaque(b.x, b.y, b.w, b.h);
        ASSERT_EQ(condobj(0), 0);
        const auto lines = listing();
        // Stops the test before lines[2] is read from a listing that has no sprite.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[2], c.first);
    }
}

TEST_F(ObjConv, PlacedSpriteBlocksBigWindowsButNotSmallOnes) {
    // A 16x16 block and a 16x8 strip below it: no second 16x16 window is free of the first
    // sprite and rich enough, so the strip goes to 8x8 sprites.
    opaque(0, 0, 16, 24);
    ASSERT_EQ(condobj(0), 0);
    EXPECT_EQ(ominb, 1);
    EXPECT_EQ(omins, 2);
    const auto lines = listing();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], "\tDB\t0,0,1,0");
    EXPECT_EQ(lines[3], "\tDB\t0,16,0,2");
    EXPECT_EQ(lines[4], "\tDB\t8,16,0,3");
    // The size runs to the highest slot used, with the unused slots 4-15 counted in: 18 x 32 = 576
    // = 0240H.
    EXPECT_EQ(lines[1], "\tDW\t0240H");  // slots 0-3 and 16-17: 18 characters
}

// Bank colours decide where the sprites go, while the dots come from the index plane, 256 bytes to
// a row. The big sprite at (0, 0) fills characters 0, 1, 16 and 17, and the small one at (64, 64)
// takes character 2. For example, dot (1, 0) of character 16 is plane pixel (1, 8): (1 + 24) & 15
// = 9.
TEST_F(ObjConv, CharactersComeFromTheIndexPlane) {
    opaque(0, 0, 16, 16);
    opaque(64, 64, 8, 8);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) shared_index_plane()[256 * y + x] = static_cast<unsigned char>((x + 3 * y) & 15);
    ASSERT_EQ(condobj(0), 0);
    ASSERT_EQ(cgx_read(path(".CGX").c_str(), 0), 0);
    auto dot = [](int ch, int x, int y) { return chars[ch]->dot[8 * y + x] & 15; };
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(dot(0, x, y), (x + 3 * y) & 15);
            EXPECT_EQ(dot(1, x, y), (8 + x + 3 * y) & 15);
            EXPECT_EQ(dot(16, x, y), (x + 3 * (8 + y)) & 15);
            EXPECT_EQ(dot(17, x, y), (8 + x + 3 * (8 + y)) & 15);
            EXPECT_EQ(dot(2, x, y), (64 + x + 3 * (64 + y)) & 15);
        }
}

TEST_F(ObjConv, OnlyFourBitCharacterPictures) {
    fileformat = 5;
    EXPECT_EQ(condobj(0), 1);
    EXPECT_FALSE(exists(".CGX"));
}

// The dots stand 9 apart, 15 x 15 = 225 of them, so no 8x8 window holds two and a 16x16 window
// holds at most 4, far below 154. EXPECT_EXIT runs condobj in a child process; the file it leaves
// on disk is then checked here, which shows that the overflow ends the program before any result
// is written.
TEST_F(ObjConv, OverflowKeepsEarlierResults) {
    kivtest::write_file(path(".CGX"), "earlier");
    for (int y = 0; y < 128; y += 9)
        for (int x = 0; x < 128; x += 9) opaque(x, y, 1, 1);
    EXPECT_EXIT(condobj(0), ::testing::ExitedWithCode(1), "^over flow\\.$");
    EXPECT_EQ(bytes(".CGX"), "earlier");
}

class BgConv : public trvtest::Results {
protected:
    // The vector belongs to the fixture, so each test starts from zeros. szcg only borrows its
    // storage, and TearDown clears the pointer before the vector is destroyed.
    std::vector<unsigned char> file = std::vector<unsigned char>(65792, 0);
    void SetUp() override {
        Results::SetUp();
        szcg = file.data();
        fileformat = 6;
    }
    void TearDown() override { szcg = nullptr; }
    // Words are stored low byte first. The casts to uint8_t keep a byte of 0x80 or more from being
    // sign-extended into the high half.
    uint16_t screen_word(const std::string& b, int i) {
        return static_cast<uint16_t>(static_cast<uint8_t>(b[2 * i]) | static_cast<uint8_t>(b[2 * i + 1]) << 8);
    }
};

// All characters are zero, so each screen word ends up with number 0 in its low 10 bits and keeps
// its upper 6. Word 100 goes in as 3700 (0x0E74) and comes out as 0x0C00.
TEST_F(BgConv, BlankCharactersCollapseIntoOne) {
    for (int i = 0; i < 1024; ++i) scr[i] = static_cast<uint16_t>((i * 37) & 0xFFFF);
    // These 1024 bytes after the info block must come through unchanged, even though the
    // characters are renumbered.
    for (int i = 0; i < 1024; ++i) file[32768 + 256 + i] = static_cast<unsigned char>(i * 7);
    file[32768] = 'Z';
    ASSERT_EQ(condbgx(), 0);
    EXPECT_EQ(smax, 1);
    EXPECT_EQ(sbyte, 32);
    EXPECT_EQ(henkan, 5);
    EXPECT_EQ(objmode, 2);
    const std::string cgx = bytes(".CGX"), scrb = bytes(".SCR");
    ASSERT_EQ(cgx.size(), 34048u);
    EXPECT_EQ(cgx[32768], 'Z');  // the loaded file's own info block
    for (int i = 0; i < 1024; ++i) ASSERT_EQ(static_cast<uint8_t>(cgx[32768 + 256 + i]), static_cast<uint8_t>(i * 7));
    ASSERT_EQ(scrb.size(), 8960u);
    for (int i = 0; i < 1024; ++i) ASSERT_EQ(screen_word(scrb, i), ((i * 37) & 0xFC00)) << i;
    EXPECT_EQ(scrb[8192 + 32], 1);
    EXPECT_EQ(static_cast<uint8_t>(scrb[8959]), 0xFF);
}

TEST_F(BgConv, DuplicatesGoMirrorsStay) {
    const int b = 32;
    auto ch = [&](int n) { return file.data() + n * b; };
    for (int i = 0; i < b; ++i) ch(0)[i] = static_cast<unsigned char>(i + 1);   // A
    for (int i = 0; i < b; ++i) ch(1)[i] = 0x55;                                  // B
    for (int i = 0; i < b; ++i) ch(2)[i] = ch(0)[i];                              // A again
    for (int i = 0; i < b; ++i) ch(3)[i] = static_cast<unsigned char>(i + 1);
    // One differing byte out of 32 is enough to keep character 3 apart from A.
    ch(3)[0] = 0x80;                                                               // differs
    const uint16_t words[] = {0, 1, 2, 3 | 0x4400, 4 | 0x8000, 1000 | 0x2C00};
    // The survivors are numbered in order of first appearance: A 0, B 1, old character 3 becomes
    // 2, and the blank ones from 4 on share 3. So both 4 and 1000 turn into 3, while the bits
    // above the low 10 stay as they were.
    const uint16_t want[] = {0, 1, 0, 2 | 0x4400, 3 | 0x8000, 3 | 0x2C00};
    std::memset(scr, 0, sizeof scr);
    for (int i = 0; i < 6; ++i) scr[i] = words[i];
    ASSERT_EQ(condbgx(), 0);
    EXPECT_EQ(smax, 4);
    const std::string cgx = bytes(".CGX"), scrb = bytes(".SCR");
    for (int i = 0; i < b; ++i) {
        EXPECT_EQ(static_cast<uint8_t>(cgx[i]), i + 1);
        EXPECT_EQ(static_cast<uint8_t>(cgx[b + i]), 0x55);
        EXPECT_EQ(static_cast<uint8_t>(cgx[3 * b + i]), 0);
    }
    EXPECT_EQ(static_cast<uint8_t>(cgx[2 * b]), 0x80);
    // The character area keeps its full 32768 bytes; what lies beyond the four survivors is zero.
    for (int i = 4 * b; i < 32768; ++i) ASSERT_EQ(cgx[i], 0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(screen_word(scrb, i), want[i]) << i;
}

TEST_F(BgConv, OnlyCharacterPictures) {
    // Static, so that the lambda can set it without a capture.
    static int shown = 0;
    trv_hooks.message = [](int n) { shown = n; };
    fileformat = 1;
    EXPECT_EQ(condbgx(), -1);
    EXPECT_EQ(shown, 12);
    EXPECT_FALSE(exists(".CGX"));
}

TEST_F(BgConv, StartUpCleanUpAndResultCheck) {
    const char* exts[] = {".COL", ".CGX", ".SCR", ".ppm", ".asm"};
    for (const char* e : exts) kivtest::write_file(path(e), "x");
    // The files are all present at this point, so the answer rests on henkan, which SetUp left at
    // 0.
    EXPECT_EQ(checkconv(), 1);  // no result in this run
    henkan = 2;
    EXPECT_EQ(checkconv(), 0);
    sysinit();
    for (const char* e : exts) EXPECT_FALSE(exists(e)) << e;
    EXPECT_EQ(checkconv(), 1);
    // Without a character result nothing is removed.
    kivtest::write_file(path(".COL"), "x");
    sysinit();
    EXPECT_TRUE(exists(".COL"));
}

}  // namespace
