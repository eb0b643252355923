// trvconv: its command line with exact messages and statuses, its raw RGB output, and
// the palette result file read back by a reader written from the file's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "converters/tests/fixtures.hpp"

namespace {

using convtest::kRawSize;

// Runs the built trvconv program on generated 256 x 256 RGB pictures and compares its exit status,
// its printed text and the bytes it writes with known answers. The fixture puts a photo at the
// input path before each test, and tests that need known pixels overwrite it before the run. Raw
// results are compared byte by byte or by counting distinct colours. Results of palette mode are
// either decoded into arrays, so that tile, colour number and table can be checked against the
// picture, or compared at fixed offsets. A refused run must leave the output path untouched, so
// tests control what lies there beforehand.
const std::string kUsage =
    "palshrink [option]\n"
    " option: -i 入力ファイル名\n"
    "         -o 出力ファイル名\n"
    "         -p 色数\n"
    "         -s 並べかえ, 0:明るい順, 1:色の差の激しい順\n"
    "         -l 明るさの平均値,  0,1 平均値, 2:(最大値＋最小値)÷２\n"
    "         -u rrggbb: ヌキ色の指定\n"
    "         -q QUIETモード\n"
    "         -z 0:通常 1:パレット対応モード\n"
    "         -h HELP表示(これです(^_^;)\n";
const std::string kOption = "オプションの指定が正しくない.\n";
const std::string kNumber = "数字がきちんと指定されてない.\n";
// Sum of the four parts read by PaletteResult: 196608 picture bytes, 65536 colour numbers, 1024
// tile entries and 384 table bytes.
constexpr size_t kPaletteFileSize = 263552;

class Trvconv : public ::testing::Test {
protected:
    void SetUp() override
    {
        in = dir.file("in.rgb");
        out = dir.file("out.rgb");
        kivtest::write_file(in, convtest::photo(256, 256, 5));
    }
    kivtest::RunResult trvconv(std::vector<std::string> args)
    {
        // The program's own path goes first, as a command line needs. The vector is taken by
        // value, so the caller's list stays as it was and can be reused.
        args.insert(args.begin(), kivtest::built_program("trvconv"));
        return convtest::run_tool(args);
    }
    kivtest::TempDir dir;
    std::string in, out;
};

TEST_F(Trvconv, CommandLineTable)
{
    // "@in"/"@out" stand for the test's files; out_size 0 means no output may appear.
    struct Case {
        std::vector<std::string> args;
        int status;
        // Also passed through fill(), because the two file error messages contain the path that
        // was given.
        std::string stdout_text;
        size_t out_size;
    } cases[] = {
        {{}, 1, kUsage, 0},
        {{"-h"}, 1, kUsage, 0},
        {{"-i", "@in", "-o", "@out", "-p", "4", "-H"}, 1, kUsage, 0},
        {{"-i", "@in", "-o", "@out"}, 1, kUsage, 0},
        {{"-i", "@in", "-o", "@out", "-p", "0"}, 1, kUsage, 0},
        {{"-i", "@in", "-o", "@out", "-p"}, 1, kUsage, 0},  // an awaited value that never comes
        {{"-o", "@out", "-p", "4"}, 1, kUsage, 0},
        {{"-i", "@in", "-p", "4"}, 1, kUsage, 0},
        {{"-i", "@in", "-o", "@out", "-p", "-u", "112233"}, 1, kOption, 0},
        {{"-i", "-o", "@out", "-p", "4"}, 1, kOption, 0},
        {{"-i", "@in", "-o", "@out", "-p", "1x"}, 1, kNumber, 0},
        {{"-i", "@in", "-o", "@out", "-p4", "-s", "+1"}, 1, kNumber, 0},
        {{"-i", "@in", "-o", "@out", "-p", "99999999999"}, 1, kNumber, 0},
        {{"-i", "@in", "-o", "@out", "-p", "4", "-s", "2"}, 1, kUsage, 0},
        {{"-i", "@in", "-o", "@out", "-p", "4", "-l", "3"}, 1, kUsage, 0},
        {{"-i", "@in", "-o", "@out", "-p", "4", "-s1", "-l2"}, 0, "", kRawSize},
        {{"-i", "@in", "-o", "@out", "-p", "32769"}, 1, kUsage, 0},
        {{"-i", "@in", "-o", "@out", "-z", "1", "-p", "9"}, 1, kUsage, 0},
        {{"-i", "@in", "-o", "@out", "-z2", "-p", "8"}, 0, "", kPaletteFileSize},
        {{"-i", "@in", "-o", "@out", "-z", "0", "-p", "9"}, 0, "", kRawSize},
        {{"-i", "@in", "-o", "@out", "-p", "4", "-u", "ff"}, 1, kNumber, 0},
        {{"-i", "@in", "-o", "@out", "-p", "4", "-u", "12345g"}, 1, kNumber, 0},
        {{"-i", "@in", "-o", "@out", "-p", "4", "-u", "1234567"}, 1, kNumber, 0},
        {{"-i", "@in", "-o", "@out", "-p", "4", "-uFF00fF"}, 0, "", kRawSize},
        {{"extra", "-I", "@in", "-x", "stray", "-O@out", "-", "-q", "-P", "4"}, 0, "", kRawSize},
        {{"-i", "@missing", "-o", "@out", "-p", "4"}, 1, "FILE READ ERROR![@missing]\n", 0},
        {{"-i", "@in", "-o", "@nodir", "-p", "4"}, 1, "FILE CREATE ERROR![@nodir]\n", 0},
    };
    const std::string missing = dir.file("missing.rgb");
    // The directory "none" is not created, so the output file cannot be created either, while the
    // input is still readable.
    const std::string nodir = dir.file("none/out.rgb");
    auto fill = [&](std::string s) {
        // Placeholders are replaced inside an argument too, so "-O@out" becomes the option with
        // its path attached. The inner loop searches from the start again after each replacement,
        // so it ends only while no path contains its own placeholder. Only the first pair spells
        // out its type; the others are converted to it.
        for (auto [key, value] : {std::pair{"@in", in}, {"@out", out}, {"@missing", missing}, {"@nodir", nodir}})
            for (size_t at; (at = s.find(key)) != std::string::npos;) s.replace(at, std::string(key).size(), value);
        return s;
    };
    for (const Case& c : cases) {
        std::vector<std::string> args;
        std::string shown;
        // The trace keeps the placeholders, so a failing row can be found in the table whatever
        // the temporary directory is called.
        for (const std::string& a : c.args) args.push_back(fill(a)), shown += " " + a;
        SCOPED_TRACE("trvconv" + shown);
        // The file of an earlier successful row would otherwise make a refused row look as if it
        // had written output. The result is ignored, since the file is often absent.
        std::remove(out.c_str());
        const kivtest::RunResult r = trvconv(args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, fill(c.stdout_text));
        // Usage text and error messages are expected on standard output, so standard error stays
        // empty even in the failing rows.
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(kivtest::file_exists(out), c.out_size != 0);
        if (c.out_size) {
            EXPECT_EQ(kivtest::read_file(out).size(), c.out_size);
        }
    }
}

// The messages come out in the locale's character set: EUC-JP under an EUC-JP locale.
TEST_F(Trvconv, MessagesFollowTheLocale)
{
    kivtest::Process::Options o;
    o.env["LC_ALL"] = "ja_JP.eucJP";
    // The malformed number is enough to provoke the message, so no input or output file is named.
    const kivtest::RunResult r = convtest::run_tool({kivtest::built_program("trvconv"), "-p", "1x"}, o);
    EXPECT_EQ(r.status, 1);
    // "数字がきちんと指定されてない.\n" in EUC-JP.
    EXPECT_EQ(r.out, "\xbf\xf4\xbb\xfa\xa4\xac\xa4\xad\xa4\xc1\xa4\xf3\xa4\xc8\xbb\xd8\xc4\xea\xa4\xb5\xa4\xec"
                     "\xa4\xc6\xa4\xca\xa4\xa4.\n");
}

TEST_F(Trvconv, PathsUpTo63CharactersFitAndLongerOnesAreRefused)
{
    // The 1 is for the slash between directory and name. With a directory path of 20 characters,
    // room is 42, and 20 + 1 + 42 gives 63.
    const size_t room = 63 - dir.path().size() - 1;
    ASSERT_GT(room, 4u);
    const std::string fits = dir.file(std::string(room, 'a'));
    const std::string longer = dir.file(std::string(room + 1, 'b'));
    ASSERT_EQ(fits.size(), 63u);
    kivtest::write_file(fits, kivtest::read_file(in));
    // Both files hold the same valid picture, so the length of the name is the only thing that can
    // make the two runs differ.
    kivtest::write_file(longer, kivtest::read_file(in));
    EXPECT_EQ(trvconv({"-i", fits, "-o", out, "-p", "4"}).status, 0);
    kivtest::RunResult r = trvconv({"-i", longer, "-o", out, "-p", "4"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, kUsage);
    r = trvconv({"-i", in, "-o", longer + "x", "-p", "4"});
    EXPECT_EQ(r.out, kUsage);
}

TEST_F(Trvconv, ColourCountFormsGiveTheSameResult)
{
    // Equal outputs collapse into one element, so a size of 1 means that the three spellings gave
    // identical bytes.
    std::set<std::string> results;
    for (std::vector<std::string> p : {std::vector<std::string>{"-P16"}, {"-p16"}, {"-p", "16"}}) {
        std::vector<std::string> args = {"-i", in, "-o", out};
        args.insert(args.end(), p.begin(), p.end());
        ASSERT_EQ(trvconv(args).status, 0);
        results.insert(kivtest::read_file(out));
    }
    EXPECT_EQ(results.size(), 1u);
    const std::string result = *results.begin();
    std::set<std::array<char, 3>> distinct;
    for (size_t i = 0; i < kRawSize; i += 3) distinct.insert({result[i], result[i + 1], result[i + 2]});
    EXPECT_EQ(distinct.size(), 16u);
}

TEST_F(Trvconv, EachOfTheSixMethodsGivesItsOwnResult)
{
    // Two sort orders times three brightness measures give six runs; any two equal results would
    // make the set smaller than 6.
    std::set<std::string> results;
    for (const char* s : {"0", "1"})
        for (const char* l : {"0", "1", "2"}) {
            ASSERT_EQ(trvconv({"-i", in, "-o", out, "-p", "15", "-s", s, "-l", l}).status, 0);
            results.insert(kivtest::read_file(out));
        }
    EXPECT_EQ(results.size(), 6u);
}

TEST_F(Trvconv, NormalModeKeepsFewColoursAndPaintsKeyedPixelsInTheKeyColour)
{
    // Four colours in bands, the key colour in a square, and one pixel a step off the key.
    const std::array<std::array<int, 3>, 4> bands = {{{10, 20, 30}, {250, 5, 133}, {64, 64, 64}, {0, 255, 7}}};
    std::string rgb(kRawSize, '\0');
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // Each band is 64 columns wide, so x / 64 selects 0 to 3. The square lies in band 1
            // and the single pixel in band 3.
            std::array<int, 3> c = bands[x / 64];
            if (x >= 100 && x < 120 && y >= 10 && y < 30) c = {0x12, 0x34, 0x56};
            if (x == 200 && y == 200) c = {0x13, 0x34, 0x56};
            for (int k = 0; k < 3; ++k) rgb[3 * (256 * y + x) + k] = char(c[k]);
        }
    kivtest::write_file(in, rgb);
    // The four bands and the near-key pixel make five colours besides the key, fewer than the 8
    // asked for, so none has to be merged and exact values can be expected.
    ASSERT_EQ(trvconv({"-i", in, "-o", out, "-p", "8", "-u", "123456"}).status, 0);
    const std::string result = kivtest::read_file(out);
    ASSERT_EQ(result.size(), kRawSize);
    for (size_t i = 0; i < kRawSize; i += 3) {
        const bool keyed = rgb[i] == 0x12 && rgb[i + 1] == 0x34 && rgb[i + 2] == 0x56;
        for (int k = 0; k < 3; ++k) {
            // Ordinary pixels lose their low three bits: 250 becomes 248 and 133 becomes 128.
            // Keyed pixels keep the exact key, while the pixel one step off, 0x13 0x34 0x56, must
            // come out as 0x10 0x30 0x50.
            const unsigned char want = keyed ? rgb[i + k] : (unsigned char)rgb[i + k] & 0xF8;
            ASSERT_EQ((unsigned char)result[i + k], want) << "pixel " << i / 3;
        }
    }
}

// The palette result file as its layout defines it.
struct PaletteResult {
    explicit PaletteResult(const std::string& bytes)
    {
        EXPECT_EQ(bytes.size(), kPaletteFileSize);
        // A constructor cannot use the ASSERT macros, which return from the function, so the size
        // is tested again before any offset is read.
        if (bytes.size() != kPaletteFileSize) return;
        // Going through unsigned char keeps bytes above 127 from turning negative where char is
        // signed.
        auto b = [&bytes](size_t at) { return (unsigned char)bytes[at]; };
        for (int i = 0; i < 65536; ++i) {
            for (int k = 0; k < 3; ++k) picture[i][k] = b(3 * i + k);
            number[i] = b(196608 + i);
        }
        for (int t = 0; t < 1024; ++t) tile[t] = b(262144 + t);
        // 128 entries are eight palettes of 16, which agrees with the command line refusing 9 in
        // palette mode.
        for (int c = 0; c < 128; ++c)
            for (int k = 0; k < 3; ++k) table[c][k] = b(263168 + 3 * c + k);
    }
    // Turns a pixel index into its 8 x 8 tile, 32 tiles to a row. Pixel 6174 is row 24, column 30,
    // hence tile 32 * 3 + 3 = 99.
    int tile_of(int i) const { return tile[32 * (i / 256 / 8) + (i % 256) / 8]; }
    std::array<int, 3> picture[65536];
    int number[65536];
    int tile[1024];
    std::array<int, 3> table[128];
};

TEST_F(Trvconv, PaletteResultFileOfAKeyedPhoto)
{
    std::string rgb = convtest::photo(256, 256, 9);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            if ((x >= 16 && x < 40 && y >= 16 && y < 40) || (x + y) % 97 == 0) {
                rgb[3 * (256 * y + x)] = char(0xF8);
                rgb[3 * (256 * y + x) + 1] = char(0x09);
                rgb[3 * (256 * y + x) + 2] = char(0x10);
            }
    kivtest::write_file(in, rgb);
    for (bool keyed : {true, false}) {
        SCOPED_TRACE(keyed ? "with a key colour" : "without a key colour");
        std::vector<std::string> args = {"-q", "-z1", "-s", "0", "-l", "0", "-i", in, "-o", out, "-p", "3"};
        if (keyed) args.insert(args.end(), {"-u", "F80910"});
        ASSERT_EQ(trvconv(args).status, 0);
        // The decoded arrays take about a megabyte with 4-byte ints, so the object is kept on the
        // heap.
        const auto file = std::make_unique<PaletteResult>(kivtest::read_file(out));
        const PaletteResult& res = *file;
        for (int i = 0; i < 65536; ++i) {
            // The first byte is compared as char(0xF8) because a signed char would never equal the
            // int 0xF8.
            const bool masked = keyed && rgb[3 * i] == char(0xF8) && rgb[3 * i + 1] == 9 && rgb[3 * i + 2] == 16;
            const int p = res.tile_of(i);
            ASSERT_LT(p, 3);
            // Number 0 is reserved for keyed pixels in both directions; without a key colour no
            // pixel may use it, which leaves numbers 1 to 15.
            ASSERT_EQ(res.number[i] == 0, masked) << i;
            ASSERT_LE(res.number[i], 15);
            const std::array<int, 3> c = res.table[16 * p + res.number[i]];
            // Table entries are 5-bit and the picture holds them times 8. Keyed pixels are black
            // in the picture, although entry 0 of the table carries the key colour.
            const std::array<int, 3> want = masked ? std::array<int, 3>{0, 0, 0} : std::array<int, 3>{8 * c[0], 8 * c[1], 8 * c[2]};
            ASSERT_EQ(res.picture[i], want) << i;
        }
        // Tiles (2,2) to (4,4) lie wholly in the keyed square.
        if (keyed) {
            EXPECT_EQ(res.tile[32 * 3 + 3], 0);
        }
        // The key F8 09 10 is 248, 9, 16, which divided by 8 gives 31, 1, 2, repeated as the first
        // entry of all three palettes.
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(res.table[16 * p], keyed ? (std::array<int, 3>{31, 1, 2}) : (std::array<int, 3>{0, 0, 0}));
        for (int c = 48; c < 128; ++c) EXPECT_EQ(res.table[c], (std::array<int, 3>{0, 0, 0}));
        std::set<int> used(res.tile, res.tile + 1024);
        // All three requested palettes must be in use, not merely stay within range.
        EXPECT_EQ(used.size(), 3u);
    }
}

TEST_F(Trvconv, PaletteResultFileOfTwoColours)
{
    std::string rgb(kRawSize, '\0');
    for (int i = 0; i < 65536; ++i) {
        // The edge at column 128 falls between tiles, so no tile mixes the two colours. All
        // components are multiples of 8, so the picture must come back unchanged.
        const bool left = i % 256 < 128;
        rgb[3 * i] = char(left ? 40 : 200);
        rgb[3 * i + 1] = char(left ? 80 : 16);
        rgb[3 * i + 2] = char(left ? 120 : 8);
    }
    kivtest::write_file(in, rgb);
    ASSERT_EQ(trvconv({"-z", "1", "-p", "1", "-i", in, "-o", out}).status, 0);
    const std::string bytes = kivtest::read_file(out);
    ASSERT_EQ(bytes.size(), kPaletteFileSize);
    EXPECT_EQ(bytes.substr(0, 196608), rgb);
    for (int i = 0; i < 65536; ++i) ASSERT_EQ(bytes[196608 + i], i % 256 < 128 ? 2 : 1);
    EXPECT_EQ(bytes.substr(262144, 1024), std::string(1024, '\0'));
    // Darkest first: (25,2,1) has luminance 8.76, (5,10,15) 9.08.
    std::string table(384, '\0');
    // Bytes 0 to 2 are the reserved entry 0, left black without a key; the two colours follow as
    // entries 1 and 2.
    table[3] = 25, table[4] = 2, table[5] = 1;
    table[6] = 5, table[7] = 10, table[8] = 15;
    EXPECT_EQ(bytes.substr(263168), table);
}

TEST_F(Trvconv, ShortInputReadsAsWhite)
{
    // 3000 bytes are exactly 1000 black pixels, so no pixel is half read. The rest counts as 255,
    // which comes out as 248 once the low three bits are dropped.
    kivtest::write_file(in, std::string(3000, '\0'));
    ASSERT_EQ(trvconv({"-i", in, "-o", out, "-p", "4"}).status, 0);
    const std::string result = kivtest::read_file(out);
    EXPECT_EQ(result.substr(0, 3000), std::string(3000, '\0'));
    EXPECT_EQ(result.substr(3000), std::string(kRawSize - 3000, char(248)));
}

TEST_F(Trvconv, AFailedRunLeavesAnExistingOutputAsItWas)
{
    // The old content shows that the output is neither truncated nor removed when the input cannot
    // be read.
    kivtest::write_file(out, "before");
    const kivtest::RunResult r = trvconv({"-i", dir.file("missing"), "-o", out, "-p", "4"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(kivtest::read_file(out), "before");
}

}  // namespace
