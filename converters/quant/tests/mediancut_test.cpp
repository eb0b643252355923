// Median cut on small work areas: boxes, split axes, box colours, masks and nearest colours.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "converters/quant/quant.hpp"

namespace {

using Rgb = std::array<int, 3>;

struct Px {
    Rgb c;        // 5-bit components
    int count;    // pixels of this colour
    bool masked;  // these pixels are masked
};

// Lays the pixels out in one row-major area of the given width and runs the whole median cut.
class MedianCut : public ::testing::Test {
protected:
    void load(const std::vector<Px>& pixels, int width)
    {
        image.clear();
        planemask.clear();
        for (const Px& p : pixels)
            for (int k = 0; k < p.count; ++k) {
                image.insert(image.end(), {(unsigned char)p.c[0], (unsigned char)p.c[1], (unsigned char)p.c[2]});
                planemask.push_back(p.masked ? 1 : 0);
            }
        xwide = width;
        ywide = int(planemask.size()) / width;
        ASSERT_EQ(size_t(xwide * ywide), planemask.size());
        msx = image.data();
        mask = planemask.data();
    }
    void run(int n, int axis, int mean)
    {
        newcolors = n;
        axisflag = axis;
        meanmode = mean;
        palette.assign(3 * n, 0xEE);
        palet = palette.data();
        colors = makehist();
        mediancut();
        freehist();
        colorchg();
    }
    Rgb entry(int j) const { return {palette[3 * j], palette[3 * j + 1], palette[3 * j + 2]}; }
    Rgb pixel(int i) const { return {image[3 * i], image[3 * i + 1], image[3 * i + 2]}; }
    void TearDown() override
    {
        xwide = ywide = 256;
        msx = mask = palet = nullptr;
        maskrgb[0] = 255, maskrgb[1] = 204, maskrgb[2] = 85;
        axisflag = meanmode = 0;
    }

    std::vector<unsigned char> image, planemask, palette;
};

TEST_F(MedianCut, HistogramRecordsStandInFifteenBitOrderAndSkipMaskedPixels)
{
    load({{{3, 0, 1}, 2, false}, {{1, 2, 0}, 1, false}, {{31, 31, 31}, 3, true}, {{1, 2, 0}, 2, false}}, 8);
    colors = makehist();
    ASSERT_EQ(colors, 2);
    EXPECT_EQ(chist[0].r, 8);
    EXPECT_EQ(chist[0].g, 16);
    EXPECT_EQ(chist[0].b, 0);
    EXPECT_EQ(chist[0].count, 3);
    EXPECT_EQ(chist[1].r, 24);
    EXPECT_EQ(chist[1].b, 8);
    EXPECT_EQ(chist[1].count, 2);
    freehist();
}

TEST_F(MedianCut, FewColoursAreKeptExactlyAndSpareEntriesStayBlack)
{
    const std::vector<Px> px = {{{1, 2, 3}, 5, false}, {{31, 0, 7}, 3, false}, {{0, 31, 31}, 4, false},
                                {{9, 9, 9}, 2, false}, {{30, 1, 1}, 2, false}};
    for (int n : {5, 8, 255})
        for (int method = 0; method < 6; ++method) {
            SCOPED_TRACE(testing::Message() << "N=" << n << " method " << method + 1);
            load(px, 4);
            const std::vector<unsigned char> before = image;
            run(n, method % 2, method / 2);
            for (int j = 5; j < n; ++j) EXPECT_EQ(entry(j), (Rgb{0, 0, 0}));
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(pixel(i), (Rgb{8 * before[3 * i], 8 * before[3 * i + 1], 8 * before[3 * i + 2]}));
        }
}

TEST_F(MedianCut, SplitAxisFollowsTheMethod)
{
    // Red range 120, blue 240: weighted, red (35.88) beats blue (27.36); plain, blue wins.
    const std::vector<Px> px = {{{0, 0, 0}, 3, false}, {{15, 0, 0}, 2, false}, {{0, 0, 30}, 2, false},
                                {{15, 0, 30}, 1, false}};
    struct Case {
        int axis;
        Rgb first, second;
    } cases[] = {
        {0, {0, 0, 96}, {120, 0, 80}},  // boxes {black, blue} and {red, magenta}
        {1, {48, 0, 0}, {40, 0, 240}},  // boxes {black, red} and {blue, magenta}
    };
    for (const Case& c : cases) {
        load(px, 4);
        run(2, c.axis, 0);
        EXPECT_EQ(entry(0), c.first) << "axisflag " << c.axis;
        EXPECT_EQ(entry(1), c.second) << "axisflag " << c.axis;
    }
}

TEST_F(MedianCut, EqualRangesPreferRedThenGreen)
{
    struct Case {
        std::vector<Px> px;
        Rgb first, second;
    } cases[] = {
        // red and green ranges equal: red is cut, the green pixels go with black
        {{{{0, 0, 0}, 1, false}, {{31, 0, 0}, 1, false}, {{0, 31, 0}, 2, false}}, {0, 165, 0}, {248, 0, 0}},
        // green and blue ranges equal: green is cut, the blue pixels go with black
        {{{{0, 0, 0}, 1, false}, {{0, 31, 0}, 1, false}, {{0, 0, 31}, 2, false}}, {0, 0, 165}, {0, 248, 0}},
    };
    for (const Case& c : cases) {
        load(c.px, 4);
        run(2, 1, 0);
        EXPECT_EQ(entry(0), c.first);
        EXPECT_EQ(entry(1), c.second);
    }
}

TEST_F(MedianCut, BoxColourFollowsTheMeanMode)
{
    // One box of reds 0 (twice), 32 and 248.
    const std::vector<Px> px = {{{0, 0, 0}, 2, false}, {{4, 0, 0}, 1, false}, {{31, 0, 0}, 1, false}};
    const int expected[3] = {70, 93, 124};  // pixel mean, mean of distinct colours, middle of the range
    for (int mean = 0; mean < 3; ++mean) {
        load(px, 4);
        run(1, 0, mean);
        EXPECT_EQ(entry(0), (Rgb{expected[mean], 0, 0})) << "meanmode " << mean;
    }
}

TEST_F(MedianCut, MaskedPixelsCountInTheFirstBoxSum)
{
    // 8 pixels, 5 masked: half the sum (4) is never reached, so the first cut leaves the
    // reddest record alone with the masked surplus (sum 6), and it takes entry 0.
    const std::vector<Px> px = {{{1, 0, 0}, 1, false}, {{2, 0, 0}, 1, false}, {{3, 0, 0}, 1, false},
                                {{9, 9, 9}, 5, true}};
    load(px, 4);
    run(2, 0, 0);
    EXPECT_EQ(entry(0), (Rgb{24, 0, 0}));
    EXPECT_EQ(entry(1), (Rgb{12, 0, 0}));
    load(px, 4);
    run(3, 0, 0);
    EXPECT_EQ(entry(0), (Rgb{24, 0, 0}));
    EXPECT_EQ(entry(1), (Rgb{8, 0, 0}));
    EXPECT_EQ(entry(2), (Rgb{16, 0, 0}));
    EXPECT_EQ(pixel(4), (Rgb{255, 204, 85}));  // masked pixels take the marker
}

TEST_F(MedianCut, AllMaskedGivesABlackPaletteAndTheMaskColourEverywhere)
{
    load({{{5, 6, 7}, 8, true}}, 4);
    maskrgb[0] = 1, maskrgb[1] = 2, maskrgb[2] = 3;
    run(4, 0, 0);
    EXPECT_EQ(colors, 0);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(entry(j), (Rgb{0, 0, 0}));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(pixel(i), (Rgb{1, 2, 3}));
}

TEST_F(MedianCut, NearestColourTieGoesToTheLowerEntry)
{
    for (bool swapped : {false, true}) {
        load({{{1, 0, 0}, 1, false}, {{3, 0, 0}, 1, false}}, 2);
        palette = swapped ? std::vector<unsigned char>{16, 0, 0, 0, 0, 0} : std::vector<unsigned char>{0, 0, 0, 16, 0, 0};
        palet = palette.data();
        newcolors = 2;
        colorchg();
        // red 8 lies 8 from both 0 and 16; red 24 is nearer 16
        EXPECT_EQ(pixel(0), (Rgb{swapped ? 16 : 0, 0, 0}));
        EXPECT_EQ(pixel(1), (Rgb{16, 0, 0}));
    }
}

TEST_F(MedianCut, NearestColourMatchesAPlainSearchOnANoisyImage)
{
    std::vector<Px> px;
    unsigned seed = 12345;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int i = 0; i < 4096; ++i) px.push_back({{int(next() % 32), int(next() % 32), int(next() % 32)}, 1, next() % 9 == 0});
    load(px, 64);
    const std::vector<unsigned char> source = image;
    run(37, 0, 0);
    for (int i = 0; i < 4096; ++i) {
        if (planemask[i]) continue;
        int best = 0, bestdist = 2000000000;
        for (int p = 0; p < 37; ++p) {
            int d = 0;
            for (int k = 0; k < 3; ++k) d += (8 * source[3 * i + k] - palette[3 * p + k]) * (8 * source[3 * i + k] - palette[3 * p + k]);
            if (d < bestdist) bestdist = d, best = p;
        }
        ASSERT_EQ(pixel(i), entry(best)) << "pixel " << i;
    }
}

}  // namespace
