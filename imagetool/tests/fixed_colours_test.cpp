// The fixed-colour reduction against the plain one it replaced: the same bytes on every fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "imagetool/fixed_colours.hpp"
#include "imagetool/imgtool_state.hpp"

namespace {

using Rgb = FixedRgb;
using Image = std::vector<uint8_t>;

long dist(const Rgb& a, const Rgb& b) {
    long d = 0;
    for (int i = 0; i < 3; ++i) d += static_cast<long>(a[i] - b[i]) * (a[i] - b[i]);
    return d;
}

// The plain reduction: the palette through a map of the used cells, every pixel compared with
// every entry.
void reference_reduce(Image& img, int n, const Rgb& key, const std::vector<Rgb>& fixed) {
    std::vector<Rgb> pal;
    for (const Rgb& c : fixed)
        if (static_cast<int>(pal.size()) < n && c != key) pal.push_back(c);
    std::map<int, std::array<long, 4>> cells;
    for (int i = 0; i < kImgPixels; ++i) {
        const Rgb c{img[3 * i], img[3 * i + 1], img[3 * i + 2]};
        if (c == key) continue;
        auto& s = cells[(c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3)];
        for (int k = 0; k < 3; ++k) s[k] += c[k];
        ++s[3];
    }
    std::vector<std::pair<long, Rgb>> order;
    for (const auto& [cell, s] : cells) {
        (void)cell;
        order.push_back({s[3], Rgb{static_cast<int>(s[0] / s[3]), static_cast<int>(s[1] / s[3]),
                                   static_cast<int>(s[2] / s[3])}});
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [count, c] : order) {
        (void)count;
        if (static_cast<int>(pal.size()) >= n) break;
        bool have = c == key;
        for (const Rgb& p : pal) have = have || p == c;
        if (!have) pal.push_back(c);
    }
    for (int i = 0; i < kImgPixels; ++i) {
        const Rgb c{img[3 * i], img[3 * i + 1], img[3 * i + 2]};
        if (c == key || pal.empty()) continue;
        const Rgb* best = &pal[0];
        for (const Rgb& p : pal)
            if (dist(p, c) < dist(*best, c)) best = &p;
        for (int k = 0; k < 3; ++k) img[3 * i + k] = static_cast<uint8_t>((*best)[k]);
    }
}

// Pictures: 65,536 colours; a noisy ramp; eight stripes; black but for a few pixels lying
// halfway between fixed colours; all black.
Image picture(int kind, unsigned seed) {
    Image img(kRawRgbBytes);
    unsigned s = seed;
    auto rnd = [&s] { return (s = s * 1103515245u + 12345u) >> 16; };
    for (int i = 0; i < kImgPixels; ++i) {
        const int x = i % kImgSide, y = i / kImgSide;
        uint8_t* p = &img[3 * static_cast<size_t>(i)];
        switch (kind) {
        case 0: p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = uint8_t(x * y); break;
        case 1:
            p[0] = uint8_t(std::clamp(x + int(rnd() % 33) - 16, 0, 255));
            p[1] = uint8_t(std::clamp((x + y) / 2 + int(rnd() % 33) - 16, 0, 255));
            p[2] = uint8_t(std::clamp(y + int(rnd() % 9) - 4, 0, 255));
            break;
        case 2: p[0] = uint8_t(x / 32 * 36), p[1] = uint8_t(255 - x / 32 * 30), p[2] = 9; break;
        default: p[0] = p[1] = p[2] = 0;
        }
    }
    if (kind == 3)
        for (const Rgb& c : {Rgb{20, 0, 0}, Rgb{20, 40, 0}, Rgb{0, 0, 0}, Rgb{255, 255, 255}, Rgb{21, 20, 1}})
            for (int k = 0; k < 3; ++k) img[3 * static_cast<size_t>(rnd() % kImgPixels) + static_cast<size_t>(k)] = uint8_t(c[k]);
    return img;
}

TEST(FixedColours, SameBytesAsThePlainReduction) {
    struct Case {
        int kind;
        int n;
        Rgb key;
        std::vector<Rgb> fixed;
    };
    const Case cases[] = {
        {0, 255, {0, 0, 0}, {{255, 0, 0}, {0, 128, 16}, {8, 8, 8}}},
        {0, 15, {3, 5, 15}, {}},
        {1, 63, {0, 0, 0}, {{128, 128, 128}, {128, 128, 128}, {0, 0, 0}}},  // a repeat and the key
        {1, 1, {255, 255, 255}, {}},
        {2, 127, {0, 255, 9}, {}},  // fewer colours than places
        {2, 3, {0, 0, 0}, {{36, 225, 9}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},  // more fixed colours than places
        // Halfway pixels: the entry first in the list wins, whichever red is lower.
        {3, 4, {0, 0, 0}, {{30, 0, 0}, {10, 0, 0}, {20, 20, 0}, {20, 60, 0}}},
        {3, 4, {0, 0, 0}, {{10, 0, 0}, {30, 0, 0}, {20, 60, 0}, {20, 20, 0}}},
        {3, 5, {255, 255, 255}, {}},  // only the key colour and a few others
        {4, 5, {0, 0, 0}, {{0, 0, 0}}},  // nothing but the key: no palette, nothing moves
    };
    unsigned seed = 1;
    for (const Case& c : cases) {
        Image want = picture(c.kind, seed), got = want;
        ++seed;
        reference_reduce(want, c.n, c.key, c.fixed);
        fixed_colour_reduce(got.data(), c.n, c.key, c.fixed);
        ASSERT_EQ(got.size(), want.size());
        size_t first = 0;
        while (first < got.size() && got[first] == want[first]) ++first;
        EXPECT_EQ(first, got.size()) << "kind " << c.kind << ", n " << c.n << ": first difference at pixel " << first / 3;
    }
}

}  // namespace
