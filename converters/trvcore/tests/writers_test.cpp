// The colour conversions' result files: bytes laid out by hand, and read back through the
// editor's own readers pixel by pixel against the reduced picture.
#include <sys/stat.h>

#include <vector>

#include "converters/trvcore/tests/trv_fixture.hpp"

namespace {

using trvtest::Rgb;

class Writers : public trvtest::Results {};

uint8_t at(const std::string& b, size_t i) { return static_cast<uint8_t>(b.at(i)); }

void expect_info(const std::string& b, size_t block, int mode) {
    EXPECT_EQ(b.substr(block, 32), "ZUB1989 T-RQ-KIVVer1.01 890424  ");
    for (size_t i = 32; i < 256; ++i) EXPECT_EQ(at(b, block + i), (i == 32 || i == 48 || i == 64) ? mode : 0) << i;
}

// Key colour black in the top-left corner, three colours of exact 5-bit values elsewhere.
void paint_three_colours() {
    trvtest::Results::fill(0, 0, 256, 256, {0, 0, 0});
    trvtest::Results::fill(8, 0, 100, 200, {248, 0, 0});
    trvtest::Results::fill(120, 16, 60, 60, {0, 128, 8});
    trvtest::Results::fill(200, 100, 56, 156, {80, 80, 240});
}

TEST_F(Writers, InfoBlockLayout) {
    for (int mode = 0; mode < 3; ++mode) {
        std::vector<uint8_t> block(256, 0xEE);
        addpara(block.data(), mode);
        expect_info(std::string(block.begin(), block.end()), 0, mode);
    }
}

// N colours choose the writer: sizes, modes, result state and the status flags.
TEST_F(Writers, ColourCountChoosesTheLayout) {
    struct Case {
        int n;
        size_t cgx;
        int mode, kind, flags;
        bool ppm;
    };
    for (const Case& c : {Case{3, 17664, 0, 1, 0x22, false}, Case{15, 34048, 1, 2, 0x42, false},
                          Case{16, 65792, 2, 3, 0x62, true}}) {
        SCOPED_TRACE(c.n);
        for (const char* e : {".COL", ".CGX", ".SCR", ".ppm"}) unlink(path(e).c_str());
        paint_three_colours();
        inf = 0xff;
        newcolors = c.n;
        ASSERT_EQ(cmdconv(-1), 0);
        EXPECT_EQ(henkan, c.kind);
        EXPECT_EQ(hsave, 0);
        EXPECT_EQ(inf, (0xff & 0xff93) | c.flags);
        const std::string col = bytes(".COL"), cgx = bytes(".CGX"), scr = bytes(".SCR");
        ASSERT_EQ(col.size(), 1024u);
        ASSERT_EQ(cgx.size(), c.cgx);
        ASSERT_EQ(scr.size(), 8960u);
        EXPECT_EQ(exists(".ppm"), c.ppm);
        expect_info(col, 512, c.mode);
        expect_info(cgx, 1024 * (16u << c.mode), c.mode);
        expect_info(scr, 8192, c.mode);
        for (int i = 0; i < 128; ++i) EXPECT_EQ(at(col, 768 + i), i);
        for (int i = 896; i < 1024; ++i) EXPECT_EQ(at(col, i), 0);
        EXPECT_EQ(at(col, 0), 0);
        EXPECT_EQ(at(col, 1), 0);  // colour 0 is black
        // Map words: tile (tx, ty) shows character 256q + 16 (ty % 16) + tx % 16.
        auto word = [&](int i) { return at(scr, 2 * i) | at(scr, 2 * i + 1) << 8; };
        EXPECT_EQ(word(0), 0);
        EXPECT_EQ(word(15), 15);
        EXPECT_EQ(word(17), 257);
        EXPECT_EQ(word(32 * 3 + 20), 256 + 48 + 4);
        EXPECT_EQ(word(32 * 17 + 2), 512 + 16 + 2);
        EXPECT_EQ(word(32 * 31 + 31), 1023);
        for (int i = 2048; i < 8192; ++i) ASSERT_EQ(at(scr, i), 0);
        for (int i = 8448; i < 8960; ++i) ASSERT_EQ(at(scr, i), 0xFF);
        if (c.mode < 2) {
            for (int i = 0; i < 1024; ++i) ASSERT_EQ(at(cgx, cgx.size() - 1024 + i), 0);
        }

        // Through the editor's readers every pixel shows its own colour, masked ones colour 0.
        read_back();
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const Rgb src = bank(0, x, y);
                const int dot = editor_dot(x, y);
                if (src == Rgb{0, 0, 0}) {
                    ASSERT_EQ(dot, 0) << x << "," << y;
                    continue;
                }
                ASSERT_NE(dot, 0) << x << "," << y;
                const Rgb got = editor_colour(dot);
                ASSERT_TRUE(got == (Rgb{src.r / 8, src.g / 8, src.b / 8})) << x << "," << y << " dot " << dot;
            }
        if (c.mode < 2) {  // the upper half repeats the colours
            for (int n = 1; n <= (c.mode ? 15 : 3); ++n)
                EXPECT_EQ(color_data[0].colours[128 + n].word, color_data[0].colours[n].word);
        }
        // The result pane shows the reduced picture, masked pixels in the marker colour.
        EXPECT_TRUE(bank(1, 0, 0) == (Rgb{255, 204, 85}));
        EXPECT_TRUE(bank(1, 10, 10) == (Rgb{248, 0, 0}));
    }
}

TEST_F(Writers, EightBitCopyIsAP6OfTheReducedPicture) {
    paint_three_colours();
    newcolors = 20;
    ASSERT_EQ(cmdconv(-1), 0);
    const std::string ppm = bytes(".ppm");
    const std::string head = "P6\n256 256\n255\n";
    ASSERT_EQ(ppm.size(), head.size() + 256 * 256 * 3);
    EXPECT_EQ(ppm.substr(0, head.size()), head);
    auto px = [&](int x, int y) {
        const size_t i = head.size() + 3 * (256 * static_cast<size_t>(y) + x);
        return Rgb{at(ppm, i), at(ppm, i + 1), at(ppm, i + 2)};
    };
    EXPECT_TRUE(px(0, 0) == (Rgb{255, 204, 85}));
    EXPECT_TRUE(px(130, 20) == (Rgb{0, 128, 8}));
}

TEST_F(Writers, SmallPictureBringsTheWhiteBankAndFullMaskGivesBlank) {
    // 100 x 80 picture: the white beyond it takes part as a colour of its own.
    fill(0, 0, 100, 80, {0, 0, 0});
    fill(10, 10, 20, 20, {248, 0, 0});
    xdx[0] = 100;
    ydy[0] = 80;
    newcolors = 15;
    ASSERT_EQ(cmdconv(-1), 0);
    read_back();
    EXPECT_TRUE(editor_colour(editor_dot(200, 200)) == (Rgb{31, 31, 31}));
    EXPECT_EQ(editor_dot(50, 50), 0);

    // Every pixel within squared distance 8 of the key: all characters 0, the palette black.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) put(x, y, {100 + (x + y) % 2 * 2, 100 + (x % 2) * 2, 100});
    xdx[0] = ydy[0] = 256;
    ASSERT_EQ(cmdconv(-1), 0);
    const std::string cgx = bytes(".CGX"), col = bytes(".COL");
    for (size_t i = 0; i < 32768; ++i) ASSERT_EQ(at(cgx, i), 0) << i;
    for (size_t i = 0; i < 512; ++i) ASSERT_EQ(at(col, i), 0) << i;
}

// The key colour's squared-distance rule, and the region offset.
TEST_F(Writers, MaskRuleAndRegion) {
    std::vector<unsigned char> image(256 * 256 * 3), plane(256 * 256);
    msx = image.data();
    mask = plane.data();
    xwide = ywide = 256;
    put(0, 0, {10, 10, 10});
    struct Case {
        Rgb c;
        int flag;
        int masked;
    };
    const Case cases[] = {{{12, 12, 10}, 1, 1}, {{12, 12, 11}, 1, 0}, {{10, 10, 10}, 0, 0},
                          {{10, 10, 10}, 2, 0}, {{8, 10, 12}, 1, 1}, {{13, 10, 10}, 1, 0}};
    for (const Case& c : cases) {
        put(5, 0, c.c);
        maskflag = c.flag;
        makemask();
        EXPECT_EQ(mask[5], c.masked) << c.c.r << "," << c.c.g << "," << c.c.b << " flag " << c.flag;
        EXPECT_EQ(msx[15], c.c.r >> 3);
    }
    // A region reads from (slx, sly) but keeps the key at the picture's own corner.
    maskflag = 1;
    put(300, 200, {10, 10, 10});
    put(301, 200, {248, 16, 8});
    slf = 1;
    slx = 300;
    sly = 200;
    makemask();
    EXPECT_EQ(mask[0], 1);
    EXPECT_EQ(mask[1], 0);
    EXPECT_EQ(msx[3], 31);
    EXPECT_EQ(msx[4], 2);
    EXPECT_EQ(msx[5], 1);
    msx = mask = nullptr;
}

// Palette groups: the files agree with the display colours written into the work image.
TEST_F(Writers, PaletteGroupsReadBackAsShown) {
    for (int two = 0; two < 2; ++two) {
        SCOPED_TRACE(two);
        fill(0, 0, 256, 256, {0, 0, 0});
        fill(8, 0, 120, 256, {248, 0, 0});
        fill(16, 8, 40, 40, {248, 248, 0});
        fill(128, 0, 128, 256, {0, 0, 248});
        fill(160, 100, 50, 50, {0, 248, 248});
        fill(200, 200, 30, 30, {80, 80, 80});
        bit2flag = two;
        ASSERT_EQ(conv4bit(3), 0);
        EXPECT_EQ(henkan, two ? 1 : 2);
        EXPECT_EQ(inf & 0x6c, two ? 0x20 : 0x40);
        const std::string col = bytes(".COL"), cgx = bytes(".CGX"), scr = bytes(".SCR");
        ASSERT_EQ(cgx.size(), two ? 17664u : 34048u);
        expect_info(col, 512, 1);
        expect_info(cgx, two ? 16384 : 32768, two ? 0 : 1);
        expect_info(scr, 8192, two ? 0 : 1);
        // The colour words' two halves are the same 128 palette entries.
        for (int i = 0; i < 256; ++i) ASSERT_EQ(at(col, i), at(col, 256 + i));
        read_back();
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const int dot = editor_dot(x, y);
                const Rgb shown = bank(1, x, y);
                ASSERT_TRUE(editor_colour(dot) == (Rgb{shown.r / 8, shown.g / 8, shown.b / 8})) << x << "," << y;
                const ScreenCell& cell = *scchar[(y / 8) * 64 + x / 8];
                ASSERT_EQ(dot >> (two ? 2 : 4), cell.palette) << x << "," << y;
            }
        // Masked pixels show colour 0 of their sub-palette: black.
        EXPECT_TRUE(bank(1, 0, 0) == (Rgb{0, 0, 0}));
        // Distinct colours within a tile stay distinct.
        EXPECT_NE(editor_dot(20, 12), editor_dot(10, 12));
    }
}

TEST_F(Writers, NothingLoadedOrRegionCancelledChangesNothing) {
    static int shown = 0;
    trv_hooks.message = [](int n) { shown = n; };
    fileformat = -1;
    newcolors = 15;
    EXPECT_EQ(cmdconv(-1), -1);
    EXPECT_EQ(conv4bit(2), -1);
    EXPECT_EQ(shown, 10);
    EXPECT_FALSE(exists(".CGX"));

    fileformat = 1;
    kivtest::write_file(path(".CGX"), "earlier");
    static int asked = 0;
    trv_hooks.getsize = [] { return ++asked, -1; };
    xdx[0] = 257;
    EXPECT_EQ(cmdconv(-1), -1);
    xdx[0] = 256;
    ydy[0] = 300;
    EXPECT_EQ(conv4bit(2), -1);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(bytes(".CGX"), "earlier");
    EXPECT_EQ(henkan, 0);
    ydy[0] = 256;
    EXPECT_EQ(cmdconv(-1), 0);
    EXPECT_EQ(asked, 2);  // 256 x 256 needs no region
}

TEST_F(Writers, PlantedLinkIsReplacedNotFollowed) {
    const std::string victim = dir.file("victim");
    kivtest::write_file(victim, "keep");
    ASSERT_EQ(symlink(victim.c_str(), path(".CGX").c_str()), 0);
    newcolors = 15;
    ASSERT_EQ(cmdconv(-1), 0);
    EXPECT_EQ(kivtest::read_file(victim), "keep");
    struct stat st;
    ASSERT_EQ(lstat(path(".CGX").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_size, 34048);
}

TEST_F(Writers, UncreatableResultEndsTheProgram) {
    std::snprintf(result_base, sizeof result_base, "%s", dir.file("missing/TMP").c_str());
    newcolors = 15;
    EXPECT_EXIT((dup2(2, 1), cmdconv(-1)), ::testing::ExitedWithCode(1), "FILE OPEN ERROR!");
}

}  // namespace
