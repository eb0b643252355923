// imgtoraw against ImageMagick's reading of the same TIFF files, on hand-built colour
// maps and directories, and on truncated and damaged files.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include "converters/tests/fixtures.hpp"

namespace {

using convtest::kRawSize;
using convtest::TiffEntry;
using convtest::TiffSpec;

// Gives each test a temporary directory of its own and one output path in it. Tests either run
// imgtoraw on a file they made themselves or pass a description to convert_spec, which builds the
// TIFF, runs the program and reads the result back.
class Imgtoraw : public ::testing::Test {
protected:
    kivtest::RunResult imgtoraw(const std::vector<std::string>& args)
    {
        std::vector<std::string> argv = {kivtest::built_program("imgtoraw")};
        argv.insert(argv.end(), args.begin(), args.end());
        return convtest::run_tool(argv);
    }
    // Converts a TIFF built from the description and returns the output ("" on failure).
    std::string convert_spec(const TiffSpec& spec, kivtest::RunResult* result = nullptr)
    {
        // The same input name serves each call, so a test may convert many descriptions in turn,
        // but only the last one's file remains.
        const std::string tif = dir.file("hand.tif");
        kivtest::write_file(tif, convtest::make_tiff(spec));
        // An output left by an earlier call must go first, or a later check that a refused picture
        // made no file would find the old one. Failing because there is none yet does no harm.
        std::remove(out.c_str());
        const kivtest::RunResult r = imgtoraw({tif, out});
        // An empty return does not tell why the run failed; a caller that checks the status or the
        // message passes a result to fill.
        if (result) *result = r;
        return r.status == 0 ? kivtest::read_file(out) : "";
    }
    // An 8-bit palette TIFF whose index plane is x + y and whose map has `n` entries.
    TiffSpec palette_spec(bool little, const std::vector<uint32_t>& map)
    {
        // The first row alone uses the indexes 0 to 255 once each. Sums wrap at 256: column 255 of
        // row 1 gives index 0.
        std::string index(65536, '\0');
        for (int i = 0; i < 65536; ++i) index[i] = char((i % 256 + i / 256) & 0xFF);
        // Entries stand in rising tag order. The map holds all reds, then all greens, then all
        // blues, so its length is three times the number of colours, 768 for a full table.
        return TiffSpec{little,
                        {{256, 3, {256}},
                         {257, 3, {256}},
                         {258, 3, {8}},
                         {259, 3, {1}},
                         {262, 3, {3}},
                         {273, 4, {0}},
                         {277, 3, {1}},
                         {278, 3, {256}},
                         {320, 3, map}},
                        index};
    }
    // Must stay declared before out, whose initializer calls it.
    kivtest::TempDir dir;
    std::string out = dir.file("out.rgb");
};

TEST_F(Imgtoraw, MatchesImageMagickOnRgbAndPaletteTiffInBothByteOrders)
{
    const std::string ppm = dir.file("photo.ppm");
    const std::string rgb = convtest::photo(256, 256, 3);
    convtest::write_ppm(ppm, 256, 256, rgb);
    struct Case {
        const char* name;
        std::vector<std::string> options;
    } cases[] = {
        {"rgb-mm", {"-endian", "MSB"}},
        {"rgb-ii", {"-endian", "LSB"}},
        {"palette-mm", {"-endian", "MSB", "-type", "Palette"}},
        {"palette-ii", {"-endian", "LSB", "-type", "Palette"}},
    };
    // The case name is also the file name, and its "rgb" prefix later selects the strict
    // comparison.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tif = dir.file(std::string(c.name) + ".tif");
        std::vector<std::string> args = {ppm, "-depth", "8", "-compress", "None"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(tif);
        ASSERT_EQ(convtest::convert(args), 0);
        const kivtest::RunResult r = imgtoraw({tif, out});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string result = kivtest::read_file(out);
        const std::string reference = convtest::decode(tif);
        ASSERT_EQ(result.size(), reference.size());
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. True colour bytes must equal both ImageMagick's decoding and the generated photo,
        // which ties the result to known pixels and not just to a second reader.
        if (std::string(c.name).rfind("rgb", 0) == 0) {
            EXPECT_TRUE(result == reference);
            EXPECT_TRUE(result == rgb);
        } else {
            // ImageMagick divides the 16-bit map by 257; the high byte is equal or one above.
            for (size_t i = 0; i < result.size(); ++i) {
                // The casts keep bytes above 127 from counting as negative where char is signed. A
                // map value of 51200 shows the allowed difference: its high byte is 200, while
                // 51200 / 257 is about 199.2, so d is -1.
                const int d = (unsigned char)reference[i] - (unsigned char)result[i];
                ASSERT_TRUE(d == 0 || d == -1) << "byte " << i;
            }
        }
    }
}

TEST_F(Imgtoraw, SmallerAndLargerPicturesLandTopLeft)
{
    // The first size leaves black to the right and below; the second is cut in both directions.
    // The expected image comes from placed(), so these sizes need no special case in the
    // comparison.
    for (auto [w, h] : {std::pair{100, 80}, {300, 270}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        const std::string ppm = dir.file("p.ppm"), tif = dir.file("p.tif");
        const std::string rgb = convtest::photo(w, h, 11);
        convtest::write_ppm(ppm, w, h, rgb);
        ASSERT_EQ(convtest::convert({ppm, "-depth", "8", "-compress", "None", tif}), 0);
        ASSERT_EQ(imgtoraw({tif, out}).status, 0);
        EXPECT_TRUE(kivtest::read_file(out) == convtest::placed(w, h, rgb));
    }
}

TEST_F(Imgtoraw, CountsAsLargeAsTheFileCostOnlyTheValuesUsed)
{
    // An 8 x 1 RGB TIFF in a 2 GB sparse file whose width, bits per sample or strip offsets claim
    // 2 GB of values behind the directory, the first of them the real ones: only those are read.
    std::string head(2048 + 24, '\0');
    auto put = [&head](size_t at, uint32_t v, int bytes) {
        for (int k = 0; k < bytes; ++k) head[at + k] = char((v >> (8 * k)) & 0xFF);
    };
    // The explicit length keeps the zero byte that a plain C string would end at. The star is 42,
    // the TIFF mark, here in little-endian order.
    head.replace(0, 4, "II*\0", 4);
    // The directory starts at byte 8 and has eight entries, so the first entry lies at byte 10,
    // where the loop below begins.
    put(4, 8, 4);
    put(8, 8, 2);
    // These 24 bytes, 0 to 230 in steps of ten, are the eight RGB pixels of the picture's single
    // row, placed at the strip offset 2048.
    for (int k = 0; k < 24; ++k) head[2048 + k] = char(k * 10);
    // Each row is tag, type, count and value. Three SHORTs take six bytes and do not fit an entry,
    // so the value of 258 is the offset 1040; the others hold their value directly.
    const uint32_t entries[][4] = {{256, 3, 1, 8}, {257, 3, 1, 1}, {258, 3, 3, 1040}, {259, 3, 1, 1},
                                   {262, 3, 1, 2}, {273, 4, 1, 2048}, {277, 3, 1, 3}, {278, 3, 1, 1}};
    for (uint16_t big : {256, 258, 273}) {
        SCOPED_TRACE(big);
        size_t at = 10;
        for (const auto& e : entries) {
            const bool huge = e[0] == big;
            // 0x3F000000 SHORTs take 2113929216 bytes and 0x1F000000 LONGs take 2080374784.
            // Starting at 1024, both arrays still end inside the 2147483648-byte file, so the
            // counts cannot be refused as reaching past its end.
            const uint32_t count = huge ? (e[1] == 3 ? 0x3F000000 : 0x1F000000) : e[2];
            put(at, e[0], 2);
            put(at + 2, e[1], 2);
            put(at + 4, count, 4);
            // Writing a SHORT as four little-endian bytes leaves it in the first two with zeros
            // behind, so one call serves short values and offsets alike.
            put(at + 8, huge ? 1024 : e[3], 4);
            at += 12;
        }
        // The large entry's values start at 1024 with the real ones, those of bits per sample at 1040.
        for (int k = 0; k < 3; ++k) put(1040 + 2 * k, 8, 2);
        // The strip offset is a LONG. For the other two tags SHORTs of 8 fit both meanings: the
        // first is the width of 8 pixels, and all three are the bits per sample.
        if (big == 273)
            put(1024, 2048, 4);
        else
            for (int k = 0; k < 3; ++k) put(1024 + 2 * k, 8, 2);
        const std::string tif = dir.file("big.tif");
        kivtest::write_file(tif, head);
        // Extending the file this way leaves a hole that reads as zeros, so the test writes only
        // the head to disk.
        ASSERT_EQ(::truncate(tif.c_str(), off_t(2) << 30), 0);
        const kivtest::RunResult r = imgtoraw({tif, out});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(kivtest::read_file(out).substr(0, 24), head.substr(2048, 24));
    }
    // The largest of the runs: a few MB, not the GB the counts claim.
    rusage children{};
    ::getrusage(RUSAGE_CHILDREN, &children);
    // The system's figure covers the children this process has waited for so far, and Linux gives
    // it in kilobytes, so the division yields megabytes.
    EXPECT_LT(children.ru_maxrss / 1024, 256);
}

TEST_F(Imgtoraw, ColourMapValuesOfEightOrSixteenBits)
{
    struct Case {
        const char* name;
        uint32_t scale;  // stored value = 8-bit colour x scale
    } cases[] = {{"0-255", 1}, {"0-65535", 257}, {"high byte", 256}};
    // The three scales store colour 255 as 255, 65535 and 65280, and each must come back as the
    // same 8-bit colours in both byte orders.
    for (bool little : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (little ? " II" : " MM"));
            std::vector<uint32_t> map(768);
            for (int i = 0; i < 256; ++i) {
                // Each channel gets a different ramp, so swapped or shifted map planes would show:
                // index 10 must give 10, 245 and 5.
                map[i] = uint32_t(i) * c.scale;
                map[256 + i] = uint32_t(255 - i) * c.scale;
                map[512 + i] = uint32_t(i / 2) * c.scale;
            }
            const std::string result = convert_spec(palette_spec(little, map));
            ASSERT_EQ(result.size(), kRawSize);
            for (int i = 0; i < 65536; ++i) {
                // Repeats the index formula of palette_spec; the two must change together.
                const int v = (i % 256 + i / 256) & 0xFF;
                ASSERT_EQ((unsigned char)result[3 * i], v);
                ASSERT_EQ((unsigned char)result[3 * i + 1], 255 - v);
                ASSERT_EQ((unsigned char)result[3 * i + 2], v / 2);
            }
        }
}

TEST_F(Imgtoraw, ColourMapSizes)
{
    // 16 entries: indexes above them are black. 257 entries do not fit the table.
    std::vector<uint32_t> map(48);
    for (int i = 0; i < 16; ++i) map[i] = map[16 + i] = map[32 + i] = 200;
    std::string result = convert_spec(palette_spec(false, map));
    ASSERT_EQ(result.size(), kRawSize);
    // Pixels 0 to 15 of the first row have the indexes 0 to 15, which make 48 bytes of 200; pixel
    // 16 is the first one beyond the map.
    EXPECT_EQ(result.substr(0, 48), std::string(48, char(200)));
    EXPECT_EQ(result.substr(48, 3), std::string(3, '\0'));

    kivtest::RunResult r;
    // 771 values are three planes of 257, one more than an 8-bit index can address. The message
    // gives the count per plane, not the total.
    result = convert_spec(palette_spec(false, std::vector<uint32_t>(771, 1)), &r);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "color data 257\n");
    EXPECT_FALSE(kivtest::file_exists(out));
}

TEST_F(Imgtoraw, NoPhotometricTagGivesBlack)
{
    // The pixels are filled with a nonzero byte, so a black result cannot come from copying them.
    const TiffSpec spec{false, {{256, 3, {256}}, {257, 3, {256}}, {273, 4, {0}}}, std::string(kRawSize, 'x')};
    kivtest::RunResult r;
    EXPECT_EQ(convert_spec(spec, &r), std::string(kRawSize, '\0'));
    EXPECT_EQ(r.status, 0);
}

TEST_F(Imgtoraw, RefusesWhatItCannotRead)
{
    const std::string ppm = dir.file("photo.ppm");
    convtest::write_ppm(ppm, 64, 64, convtest::photo(64, 64, 1));
    struct Case {
        const char* name;
        std::vector<std::string> options;
    } cases[] = {
        {"compressed", {"-compress", "LZW"}},
        {"grey", {"-compress", "None", "-colorspace", "Gray"}},
        {"16-bit", {"-compress", "None", "-depth", "16"}},
        {"4-bit palette", {"-compress", "None", "-colors", "8", "-type", "Palette"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tif = dir.file("refused.tif");
        // The case's options follow the common depth, so the 16-bit case replaces the 8 given
        // here.
        std::vector<std::string> args = {ppm, "-depth", "8"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(tif);
        ASSERT_EQ(convtest::convert(args), 0);
        const kivtest::RunResult r = imgtoraw({tif, out});
        EXPECT_EQ(r.status, 1);
        // Only the start is pinned: the file's name must lead the message, while the reason
        // differs from case to case.
        EXPECT_EQ(r.err.rfind(tif + ": ", 0), 0u) << r.err;
        // Nothing in this test ever converts successfully, so one check covers the run just made
        // and those before it.
        EXPECT_FALSE(kivtest::file_exists(out));
    }
    kivtest::write_file(dir.file("text.tif"), "hello, this is no picture");
    kivtest::RunResult r = imgtoraw({dir.file("text.tif"), out});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, dir.file("text.tif") + ": not a TIFF file\n");
    r = imgtoraw({dir.file("absent.tif"), out});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, dir.file("absent.tif") + ": No such file or directory\n");
}

TEST_F(Imgtoraw, UsageLineAndUnwritableOutput)
{
    kivtest::RunResult r = imgtoraw({"only-one"});
    EXPECT_EQ(r.status, 1);
    // The usage line repeats the program name as it was called, here the full path.
    EXPECT_EQ(r.err, kivtest::built_program("imgtoraw") + " <TIFF FILE> <RGB FILE>\n");
    const TiffSpec spec{false, {{256, 3, {256}}}, ""};
    kivtest::write_file(dir.file("t.tif"), convtest::make_tiff(spec));
    // The directory "none" does not exist, so creating the output fails, and the message must name
    // the output and not the input.
    r = imgtoraw({dir.file("t.tif"), dir.file("none/out.rgb")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, dir.file("none/out.rgb") + ": No such file or directory\n");
}

TEST_F(Imgtoraw, TruncatedAndDamagedFilesEndWithAMessage)
{
    const std::string ppm = dir.file("photo.ppm");
    convtest::write_ppm(ppm, 256, 256, convtest::photo(256, 256, 8));
    std::vector<std::string> sources;
    for (const char* type : {"TrueColor", "Palette"}) {
        const std::string tif = dir.file(std::string(type) + ".tif");
        ASSERT_EQ(convtest::convert({ppm, "-depth", "8", "-compress", "None", "-type", type, tif}), 0);
        sources.push_back(kivtest::read_file(tif));
    }
    const std::string bad = dir.file("bad.tif");
    // A fixed seed makes every run of the test use the same damaged files, so a failure can be
    // repeated.
    unsigned seed = 77;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    int runs = 0;
    for (const std::string& src : sources) {
        std::vector<std::string> files;
        // The TIFF header is 8 bytes long: length 5 cuts it, 9 leaves a single byte behind it, and
        // the last length lacks just one byte of the file.
        for (size_t len : {size_t(0), size_t(5), size_t(9), size_t(30), size_t(200), src.size() / 2, src.size() - 1})
            files.push_back(src.substr(0, len));
        // The directory lies at the end of ImageMagick's files: damage bytes there and in the header.
        for (int k = 0; k < 40; ++k) {
            std::string damaged = src;
            const size_t tail = std::min<size_t>(src.size(), 2048);
            for (int n = 0; n < 4; ++n) {
                // About half of the hits fall in the last 2048 bytes, the rest in the 8 header
                // bytes. The modulus keeps the position inside the file.
                const size_t at = next() % 2 ? src.size() - 1 - next() % tail : next() % 8;
                damaged[at] = char(next());
            }
            files.push_back(damaged);
        }
        std::string noise(4096, '\0');
        for (char& ch : noise) ch = char(next());
        // A valid big-endian mark lets the noise pass the first check, so that the random
        // directory offset and what it leads to are read too.
        noise[0] = noise[1] = 'M', noise[2] = 0, noise[3] = 42;
        files.push_back(noise);
        for (const std::string& bytes : files) {
            kivtest::write_file(bad, bytes);
            const kivtest::RunResult r = imgtoraw({bad, out});
            ++runs;
            ASSERT_TRUE(convtest::clean_end(r)) << "status " << r.status << "\n" << r.err;
            // Damage may leave a file that still converts, so status 0 is accepted; only a refusal
            // has to say something.
            if (r.status == 1) {
                EXPECT_FALSE(r.err.empty());
            }
        }
    }
    // Each of the two sources gives 7 truncated files, 40 damaged ones and one of noise, 96 runs
    // together; the bound shows that the loops really ran.
    EXPECT_GT(runs, 90);
}

}  // namespace
