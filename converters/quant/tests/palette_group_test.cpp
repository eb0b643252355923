// Palette groups on 256x256 work images: the initial tile assignment, box statistics,
// the edge cases of empty and few-colour sub-palettes, and the fast path against the plain one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "converters/quant/quant.hpp"
#include "converters/quant/tests/reference_quant.hpp"

namespace {

using Rgb = std::array<int, 3>;

// Owns the four buffers and points the quantiser's globals at them. SetUp leaves sc, usep and cell
// alone, so a test that depends on their starting values has to set them itself.
class PaletteGroups : public ::testing::Test {
protected:
    void SetUp() override
    {
        image.assign(3 * 65536, 0);
        planemask.assign(65536, 0);
        index.assign(65536, 0);
        palette.assign(384, 0);
        msx = image.data();
        mask = planemask.data();
        fz = index.data();
        palet = palette.data();
        xwide = ywide = 256;
        bit2flag = 0;
    }
    // The vectors die with the fixture, so the global pointers are dropped here rather than left
    // dangling for the next test.
    void TearDown() override
    {
        msx = mask = fz = palet = nullptr;
        bit2flag = 0;
    }
    // Also clears the marks from k up, so sub-palettes used by an earlier test do not stay in use.
    void use(int k)
    {
        for (int p = 0; p < 8; ++p) usep[p] = p < k;
    }
    // The components must lie in 0..31, because the quantiser uses these bytes directly as indices
    // into the colour cube.
    void set(int x, int y, Rgb c, bool masked = false)
    {
        const int i = 256 * y + x;
        for (int k = 0; k < 3; ++k) image[3 * i + k] = (unsigned char)c[k];
        planemask[i] = masked;
    }
    // A smooth picture with noise and a masked rectangle, like a keyed photograph.
    void photo(unsigned seed, bool with_mask)
    {
        // Unsigned arithmetic wraps, so a seed gives the same picture on each run. The shift
        // discards the low bits, which repeat with short periods in this kind of generator.
        auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
        // The masked rectangle covers x 40..96 and y 150..229. Only its left edge falls on a tile
        // boundary, so the picture holds fully masked tiles as well as tiles that are masked in
        // part.
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                // Noise of -2..2, added to red and subtracted from green; the clamps keep the sums
                // within 0..31.
                const int n = int(next() % 5) - 2;
                set(x, y, {std::clamp(x / 9 + n, 0, 31), std::clamp(y / 9 + (x > 128 ? 6 : 0) - n, 0, 31),
                           std::clamp(((x ^ y) >> 3) + int(next() % 3), 0, 31)},
                    with_mask && x >= 40 && x < 97 && y >= 150 && y < 230);
            }
    }
    Rgb colour(int p, int c) const
    {
        // A sub-palette takes 16 entries of 3 bytes, so colour 1 of sub-palette 1 starts at byte 3
        // * 17 = 51.
        const unsigned char* e = &palette[3 * (16 * p + c)];
        return {e[0], e[1], e[2]};
    }

    std::vector<unsigned char> image, planemask, index, palette;
};

TEST_F(PaletteGroups, InitialAssignmentByBandsAndStrips)
{
    using TileFn = std::function<bool(int, int)>;  // tx, ty -> tile has an unmasked pixel
    using WantFn = std::function<int(int, int)>;   // tx, ty -> sub-palette of a non-empty tile
    // In the weighted split the tiles are counted, not the rows: 20 rows of 4 and 12 rows of 32
    // make 464. The running count is 208 after row 23 and 240 after row 24, which passes half
    // (232), so band 0 ends with row 24.
    struct Case {
        const char* name;
        int k;
        TileFn filled;
        WantFn want;
    } cases[] = {
        {"two halves", 2, [](int, int) { return true; }, [](int, int ty) { return ty < 16 ? 0 : 1; }},
        {"four quadrants", 4, [](int, int) { return true; },
         [](int tx, int ty) { return (ty < 16 ? 0 : 2) + (tx < 16 ? 0 : 1); }},
        {"one above, two below", 3, [](int, int) { return true; },
         [](int tx, int ty) { return ty < 16 ? 0 : tx < 16 ? 1 : 2; }},
        {"one sub-palette", 1, [](int, int) { return true; }, [](int, int) { return 0; }},
        {"band 0 reaches row 31", 2, [](int, int ty) { return ty == 31; }, [](int, int) { return 0; }},
        {"all in the last column", 4, [](int tx, int) { return tx == 31; },
         [](int, int ty) { return ty < 16 ? 0 : 2; }},
        {"weighted split", 2, [](int tx, int ty) { return ty >= 20 || tx < 4; },
         [](int, int ty) { return ty <= 24 ? 0 : 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tile map is written directly, with 8 for an empty tile, so the cases need no pixels.
        for (int t = 0; t < 1024; ++t) sc[t] = c.filled(t % 32, t / 32) ? 0 : 8;
        use(c.k);
        setscpalet(c.k);
        for (int t = 0; t < 1024; ++t) {
            // Empty tiles must keep their 8; only step2 gives them a sub-palette.
            const int want = c.filled(t % 32, t / 32) ? c.want(t % 32, t / 32) : 8;
            ASSERT_EQ(sc[t], want) << "tile " << t % 32 << "," << t / 32;
        }
    }
}

TEST_F(PaletteGroups, EmptyTilesAreMarkedUntilReassigned)
{
    // Tile column 0 is masked completely. Pixel column 20 lies in tile 2, which loses 8 of its 64
    // pixels in the top row.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) set(x, y, {3, 3, 3}, x < 8 || (y < 8 && x == 20));
    setnullchr();
    EXPECT_EQ(sc[0], 8);
    EXPECT_EQ(sc[32 * 5], 8);
    EXPECT_EQ(sc[2], 0);  // one masked column leaves the tile in use
    EXPECT_EQ(sc[1], 0);
}

TEST_F(PaletteGroups, BoxStatisticsAndSplitsOnAHandCountedCube)
{
    // Sub-palette 0 holds three black pixels, one of red 4 and one of green 1; the rest is masked.
    std::fill(planemask.begin(), planemask.end(), 1);
    set(0, 0, {0, 0, 0});
    set(1, 0, {0, 0, 0});
    set(2, 0, {0, 0, 0});
    set(3, 0, {4, 0, 0});
    set(4, 0, {0, 1, 0});
    // Every tile belongs to sub-palette 0 here, so the mask alone keeps the other pixels out of
    // the cube.
    std::memset(sc, 0, sizeof sc);
    // 99 is no 5-bit value, so an entry that still holds it was not written.
    std::fill(palette.begin(), palette.end(), 99);
    use(1);
    quant0(0);
    // Box 0 first: count 5, red 0..4, green 0..1; means (4+2)/5 = 1 and (1+2)/5 = 0,
    // error 3*1 + 9 + (1+1) = 14. Red splits at 1: {black, green 1} and {red 4}; then green
    // splits the first at 1 (mean 0 -> 1): {black} and {green 1}. Errors then all 0: K = 3.
    EXPECT_EQ(colour(0, 1), (Rgb{0, 0, 0}));
    EXPECT_EQ(colour(0, 2), (Rgb{0, 1, 0}));  // luminance 0.587
    EXPECT_EQ(colour(0, 3), (Rgb{4, 0, 0}));  // luminance 1.196
    // Only three boxes were built, so the entries after the third keep their old contents.
    EXPECT_EQ(colour(0, 4), (Rgb{99, 99, 99}));
    // The boxes are put in luminance order along with their colours. The splits leave red 4 in box
    // 1 and green 1 in box 2, but after the sort box 2 is the red one.
    EXPECT_EQ(cell[0][CELL_COUNT], 3);
    EXPECT_EQ(cell[2][CELL_COUNT], 1);
    EXPECT_EQ(cell[2][CELL_R0], 4);
    EXPECT_EQ(cell[2][CELL_RL], 1);

    // The cube of sub-palette 0 is still loaded, so calc can be tried on a spare box that spans
    // all of it. It has to shrink the box to red 0..4, green 0..1 and blue 0, hence the lengths 5,
    // 2 and 1.
    cell[5][CELL_R0] = cell[5][CELL_G0] = cell[5][CELL_B0] = 0;
    cell[5][CELL_RL] = cell[5][CELL_GL] = cell[5][CELL_BL] = 32;
    calc(5);
    EXPECT_EQ(cell[5][CELL_COUNT], 5);
    EXPECT_EQ(cell[5][CELL_RL], 5);
    EXPECT_EQ(cell[5][CELL_GL], 2);
    EXPECT_EQ(cell[5][CELL_BL], 1);
    EXPECT_EQ(cell[5][CELL_MR], 1);
    EXPECT_EQ(cell[5][CELL_MG], 0);
    EXPECT_EQ(cell[5][CELL_ERR], 14);
}

TEST_F(PaletteGroups, EmptySubPaletteTakesTheDarkestColourBuiltBeforeIt)
{
    // Only tile row 31 holds pixels, so band 1 (and sub-palette 1) has no tiles.
    photo(7, false);
    // Row 248 is the first pixel row of tile row 31.
    for (int y = 0; y < 248; ++y)
        for (int x = 0; x < 256; ++x) planemask[256 * y + x] = 1;
    std::fill(palette.begin(), palette.end(), 77);
    use(2);
    setnullchr();
    setscpalet(2);
    quant0(0);
    // With no pixels, box 0 gets count and error 0 but keeps its old means. Those belong to the
    // darkest box of sub-palette 0, since the boxes were sorted, so the order of the two quant0
    // calls matters.
    quant0(1);
    EXPECT_EQ(colour(1, 1), colour(0, 1));
    for (int c = 2; c < 16; ++c) EXPECT_EQ(colour(1, c), (Rgb{77, 77, 77}));
    // With the box table cleared there is no earlier mean to inherit, and the single colour
    // becomes black.
    std::memset(cell, 0, sizeof cell);
    quant0(1);
    EXPECT_EQ(colour(1, 1), (Rgb{0, 0, 0}));
}

TEST_F(PaletteGroups, AllMaskedEndsOnSubPaletteZeroWithNoError)
{
    std::fill(planemask.begin(), planemask.end(), 1);
    // The planted 5 proves that the zeros checked below were really written for the masked tiles.
    std::fill(index.begin(), index.end(), 5);
    use(3);
    EXPECT_EQ(quant_palette_groups(3), 0);
    for (int t = 0; t < 1024; ++t) ASSERT_EQ(sc[t], 0);
    for (int i = 0; i < 65536; ++i) ASSERT_EQ(index[i], 0);
}

TEST_F(PaletteGroups, FewColoursStopTheSplitsAndLeaveTheRestAsItWas)
{
    // The halves meet at tile row 16, where two equal bands split. Sub-palette 0 therefore sees
    // two colours and sub-palette 1 just one, and both reach error 0 after that many boxes.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) set(x, y, y < 128 ? Rgb{(x / 8) % 2 ? 31 : 2, 0, 5} : Rgb{0, 20, 20});
    std::fill(palette.begin(), palette.end(), 60);
    use(2);
    EXPECT_EQ(quant_palette_groups(2), 0);
    EXPECT_EQ(colour(0, 1), (Rgb{2, 0, 5}));
    EXPECT_EQ(colour(0, 2), (Rgb{31, 0, 5}));
    EXPECT_EQ(colour(1, 1), (Rgb{0, 20, 20}));
    for (int c = 3; c < 16; ++c) EXPECT_EQ(colour(0, c), (Rgb{60, 60, 60}));
    for (int c = 2; c < 16; ++c) EXPECT_EQ(colour(1, c), (Rgb{60, 60, 60}));
}

TEST_F(PaletteGroups, TwoBitModeBuildsAtMostThreeColours)
{
    photo(99, true);
    std::fill(palette.begin(), palette.end(), 50);
    bit2flag = 1;
    use(4);
    quant_palette_groups(4);
    for (int i = 0; i < 65536; ++i) {
        ASSERT_LE(index[i], 3);
        // Index 0 is kept for masked pixels, so the visible ones use 1..3 in 2-bit mode.
        ASSERT_EQ(index[i] == 0, planemask[i] == 1);
    }
    for (int p = 0; p < 4; ++p)
        for (int c = 4; c < 16; ++c) EXPECT_EQ(colour(p, c), (Rgb{50, 50, 50}));
}

TEST_F(PaletteGroups, FastPathEqualsThePlainCubeScan)
{
    struct Case {
        unsigned seed;
        int k;
        int bit2;
        bool masked;
        int levels;      // 0: the full photo; else its components cut to so many levels
        int leftover;    // value the palette holds before the first pass
    } cases[] = {{1, 2, 0, false, 0, 0}, {2, 8, 0, true, 0, 0}, {3, 5, 1, true, 0, 0}, {4, 6, 0, true, 2, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << " k " << c.k << " 2-bit " << c.bit2);
        photo(c.seed, c.masked);
        // With 2 levels, integer division turns components below 16 into 0 and the others into 31,
        // for example 20 * 2 / 32 = 1, then 31. At most eight colours remain.
        if (c.levels)  // few colours: sub-palettes stop splitting early and keep leftover colours
            for (unsigned char& v : image) v = (unsigned char)(v * c.levels / 32 * 31 / (c.levels - 1));
        bit2flag = c.bit2;
        use(c.k);
        // Boxes and palette entries survive from pass to pass and can reach the result, so both
        // runs must start from the same contents.
        std::memset(cell, 0, sizeof cell);
        std::fill(palette.begin(), palette.end(), (unsigned char)c.leftover);
        const int fast = quant_palette_groups(c.k);
        // The plain run writes to the same globals, so the fast results are copied out first.
        const std::vector<unsigned char> fast_index = index, fast_palette = palette;
        std::vector<unsigned char> fast_sc(sc, sc + 1024);
        std::vector<int32_t> fast_cell(&cell[0][0], &cell[0][0] + 15 * CELL_WORDS);

        std::memset(cell, 0, sizeof cell);
        std::fill(palette.begin(), palette.end(), (unsigned char)c.leftover);
        // Cleared so that indices left by the fast run cannot pass for output of the plain one.
        // The tile map needs no reset, because ref_palette_groups rebuilds it first.
        std::fill(index.begin(), index.end(), 0);
        const int plain = ref_palette_groups(c.k);
        // A full photo must leave some error, otherwise the comparison would cover only the
        // trivial case. Reduced pictures may reach 0.
        if (!c.levels) {
            EXPECT_GT(plain, 0);
        }
        EXPECT_EQ(fast, plain);
        EXPECT_TRUE(fast_index == index);
        EXPECT_TRUE(fast_palette == palette);
        EXPECT_TRUE(std::equal(fast_sc.begin(), fast_sc.end(), sc));
        // Compares the whole table, including boxes left over from earlier sub-palettes.
        EXPECT_TRUE(std::equal(fast_cell.begin(), fast_cell.end(), &cell[0][0]));
    }
}

}  // namespace
