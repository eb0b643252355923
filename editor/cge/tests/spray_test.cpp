// The spray tables and rounds, from a seeded generator, and the solid fill of a character.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "editor/cge/cge_state.hpp"
#include "editor/cge/spray.hpp"

namespace {

TEST(Spray, OffsetsAreDistinctSymmetricAndReachBySize)
{
    const SprayOffset* o = spray_offsets();
    // The first 25 offsets are the centre, then the 8 dots at distance 1, then the 16 at distance
    // 2, so they fill a 5 x 5 square. The order matters because each size uses the table's first
    // spray_counts[s] entries.
    const int first[25][2] = {{0, 0},   {1, 0},  {1, 1},   {0, 1},   {-1, 1},  {-1, 0}, {-1, -1},
                              {0, -1},  {1, -1}, {2, -1},  {2, 0},   {2, 1},   {2, 2},  {1, 2},
                              {0, 2},   {-1, 2}, {-2, 2},  {-2, 1},  {-2, 0},  {-2, -1}, {-2, -2},
                              {-1, -2}, {0, -2}, {1, -2},  {2, -2}};
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(o[i].dx, first[i][0]) << i;
        EXPECT_EQ(o[i].dy, first[i][1]) << i;
    }
    std::set<std::pair<int, int>> all;
    for (int i = 0; i < kSprayOffsets; ++i) all.insert({o[i].dx, o[i].dy});
    EXPECT_EQ(all.size(), size_t(kSprayOffsets));
    // Symmetric here means under exchange of dx and dy: an entry (2, 1) needs an entry (1, 2).
    for (auto [dx, dy] : all) EXPECT_TRUE(all.count({dy, dx})) << dx << "," << dy;
    const int reach[3] = {4, 8, 12};
    for (int s = 0; s < 3; ++s)
        for (int i = 0; i < spray_counts[s]; ++i)
            EXPECT_LE(std::max(std::abs(o[i].dx), std::abs(o[i].dy)), reach[s]) << s << " " << i;
    // 162 is 9 * 9 + 9 * 9, which rounds off the square of reach 12: (12, 4) gives 160 and may
    // occur, (12, 5) gives 169 and may not.
    for (int i = 0; i < kSprayOffsets; ++i) EXPECT_LE(o[i].dx * o[i].dx + o[i].dy * o[i].dy, 162);
}

TEST(Spray, MasksGiveTheMeanDotsOfARound)
{
    const double want[3] = {7.75, 30, 65.75};
    const int head[10] = {1, 1, 1, 1, 3, 3, 7, 3, 3, 7};
    for (int s = 0; s < 3; ++s) {
        const int* m = spray_masks(s);
        double mean = 0;
        for (int i = 0; i < spray_counts[s]; ++i) {
            ASSERT_TRUE(m[i] == 0 || m[i] == 1 || m[i] == 3 || m[i] == 7 || m[i] == 15);
            // A mask m stands for a chance of 1 in m + 1, so 1 adds 0.5 and 15 adds 0.0625; a mask
            // of 0 counts as no dot. The ten head entries of size 0 add 3.25 of its 7.75. All
            // terms are binary fractions, so the sums are exact.
            if (m[i]) mean += 1.0 / (m[i] + 1);
        }
        EXPECT_DOUBLE_EQ(mean, want[s]) << s;
        if (s == 0) {
            for (int i = 0; i < 10; ++i) EXPECT_EQ(m[i], head[i]);
            EXPECT_EQ(m[spray_counts[0] - 1], 15);
        }
    }
}

TEST(Spray, ARoundFromASeededGeneratorStaysInReachAndInTheView)
{
    std::mt19937 gen(7);
    // Dropping the top bit keeps the value non-negative even where long has 32 bits. One generator
    // serves every loop of this test, so an extra draw shifts all later results.
    auto random = [&] { return static_cast<long>(gen() & 0x7fffffff); };
    for (int s = 0; s < 3; ++s) {
        int centre_hits = 0, dots = 0;
        const int rounds = 2000;
        for (int r = 0; r < rounds; ++r)
            spray_round(s, 100, 100, 0, 0, 255, 255, random, [&](int x, int y) {
                ++dots;
                if (x == 100 && y == 100) ++centre_hits;
                EXPECT_LE(std::max(std::abs(x - 100), std::abs(y - 100)), 4 * (s + 1));
            });
        // The centre's chance is 1 in 2 at every size: 1000 hits expected in 2000 rounds, with 200
        // allowed either way.
        EXPECT_NEAR(centre_hits, rounds / 2, rounds / 10) << s;
        const double mean[3] = {7.75, 30, 65.75};
        EXPECT_NEAR(double(dots) / rounds, mean[s], mean[s] * 0.1) << s;
    }
    // Near the view's corner nothing lands outside it.
    for (int r = 0; r < 200; ++r)
        spray_round(2, 2, 3, 0, 0, 255, 255, random, [&](int x, int y) {
            // With the centre at (2, 3) and a reach of 12, unclipped dots could go down to -10 and
            // -9.
            EXPECT_GE(x, 0);
            EXPECT_GE(y, 0);
        });
}

TEST(SolidFill, FillsTheWholeCharacterWithThePensMaskedValue)
{
    struct Case {
        int bitmode, pen, want;
    };
    // The pen is cut to 5 bits in mode 0 (0xFF gives 0x1F) and to 7 in mode 1 (0xB5 gives 0x35);
    // mode 2 keeps 0xC8 whole.
    const Case cases[] = {{1, 0x35, 0x35}, {0, 0xFF, 0x1F}, {2, 0xC8, 0xC8}, {1, 0xB5, 0x35}};
    for (const Case& c : cases) {
        std::vector<uint8_t> image(kBankImageBytes, 0x01);
        solid_fill_char(image.data(), 21, 13, c.pen, c.bitmode);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                // The given dot (21, 13) may lie anywhere in the character; rounding both down to
                // multiples of 8 gives the origin (16, 8).
                const bool inside = x >= 16 && x < 24 && y >= 8 && y < 16;
                ASSERT_EQ(image[y * 256 + x], inside ? c.want : 0x01) << x << "," << y;
            }
    }
}

}  // namespace
