// The checks of trvconv's two result files, by a search of every colour for each pixel looked at.
#include "fuzz/reduction_checks.hpp"

#include <climits>
#include <cstdio>
#include <set>
#include <vector>

#include "fuzz/file_bytes.hpp"
#include "fuzz/harness.hpp"

namespace fuzz {

namespace {

// Holds trvconv's result files against the work image they were made from, pixel by pixel, and
// hands the first difference to fail. Each check tests the file's length before it takes pointers
// into it, so the indexing that follows relies on fail not returning. Colours are compared as
// their 15-bit reductions, which lets both checks keep search results in tables of 32768 entries
// instead of searching again for each pixel. check_median_cut gathers its palette from the
// result's own pixels, while check_palette_groups reads one from the file and settles the tiles
// before the pixels that depend on them.
constexpr int kSide = 256, kPixels = kSide * kSide;

// Squared, with no root taken, since only the order of distances matters. The bytes promote to
// int, so a negative difference is harmless, and the largest sum, 3 * 255 * 255 = 195075, fits.
int distance(const uint8_t a[3], const uint8_t* b) {
    int d = 0;
    for (int k = 0; k < 3; ++k) d += (a[k] - b[k]) * (a[k] - b[k]);
    return d;
}

// The 15-bit colour a work image pixel reduces to.
int colour15(WorkImage in, size_t i) {
    // Red lands in bits 0-4, green in 5-9 and blue in 10-14, each without its low three bits:
    // 0x10, 0x20, 0x30 gives 2 + (4 << 5) + (6 << 10) = 6274.
    return in.at(3 * i) >> 3 | (in.at(3 * i + 1) >> 3) << 5 | (in.at(3 * i + 2) >> 3) << 10;
}

}  // namespace

Nearest nearest_entry(const uint8_t colour[3], const uint8_t* entries, size_t count) {
    Nearest best{0, INT_MAX};
    for (size_t k = 0; k < count; ++k) {
        const int d = distance(colour, entries + 3 * k);
        // Strictly less, so the earliest of equal entries stays; check_palette_groups depends on
        // that order.
        if (d < best.distance) best = {k, d};
    }
    return best;
}

void check_median_cut(WorkImage in, int colours, const std::string& result) {
    const std::string text = file_text(result);
    const std::vector<uint8_t> out(text.begin(), text.end());
    if (out.size() != size_t(3 * kPixels)) fail("trvconv harness: a result of %zu bytes", out.size());
    std::set<uint32_t> used;
    for (int i = 0; i < kPixels; ++i) {
        const uint8_t* p = &out[3 * size_t(i)];
        if (in.keyed(size_t(i))) {
            if (p[0] != kKeyColour[0] || p[1] != kKeyColour[1] || p[2] != kKeyColour[2])
                fail("trvconv harness: keyed pixel %d is %d %d %d", i, p[0], p[1], p[2]);
        } else {
            // Keyed pixels are left out, so the key colour takes no place in the count unless an
            // unmasked pixel shows it too.
            used.insert(uint32_t(p[0]) << 16 | p[1] << 8 | p[2]);
        }
    }
    if (int(used.size()) > colours) fail("trvconv harness: %zu colours where %d were asked for", used.size(), colours);
    std::vector<uint8_t> palette;
    for (uint32_t c : used) palette.insert(palette.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    // The least distance of each colour of the picture to a colour used, found once a colour.
    std::vector<int> least(32768, -1);
    // A second pass, because the palette is complete only once every pixel has been read.
    for (int i = 0; i < kPixels; ++i) {
        if (in.keyed(size_t(i))) continue;
        const int c = colour15(in, size_t(i));
        const uint8_t own[3] = {uint8_t((c & 31) << 3), uint8_t((c >> 5 & 31) << 3), uint8_t((c >> 10) << 3)};  // as 8-bit values
        // -1 marks a colour not searched yet. The palette cannot be empty here, as this unmasked
        // pixel's own result colour went into it.
        if (least[c] < 0) least[c] = nearest_entry(own, palette.data(), palette.size() / 3).distance;
        const uint8_t* p = &out[3 * size_t(i)];
        // Distances are compared, not colours, so any of several equally near colours passes.
        if (distance(own, p) != least[c])
            fail("trvconv harness: pixel %d of %d %d %d is %d %d %d where a colour used is nearer", i, own[0], own[1], own[2],
                 p[0], p[1], p[2]);
    }
}

void check_palette_groups(WorkImage in, int sub_palettes, const std::string& result) {
    const std::string text = file_text(result);
    const std::vector<uint8_t> out(text.begin(), text.end());
    const size_t tiles = 32 * 32;
    // The picture's 196608 bytes, 65536 colour numbers, 1024 tile bytes and 384 palette bytes:
    // 263552 in all.
    if (out.size() != size_t(3 * kPixels + kPixels) + tiles + 384) fail("trvconv harness: a result of %zu bytes", out.size());
    const uint8_t *picture = out.data(), *number = picture + 3 * kPixels, *tile = number + kPixels, *palette = tile + tiles;
    for (size_t k = 0; k < 384; ++k)
        if (palette[k] > 31) fail("trvconv harness: palette byte %zu is %d, past 5 bits", k, palette[k]);
    // Each sub-palette is 48 bytes, 16 colours of three, and its colour 0 must be the key cut to 5
    // bits: 2, 4, 6.
    for (int p = 0; p < sub_palettes; ++p)
        for (int k = 0; k < 3; ++k)
            if (palette[48 * p + k] != kKeyColour[k] >> 3)
                fail("trvconv harness: colour 0 of sub-palette %d is %d %d %d, not the key", p, palette[48 * p],
                     palette[48 * p + 1], palette[48 * p + 2]);
    // The nearest of colours 1-15 of each sub-palette, the first of equal distance, and its
    // distance, for each colour of the picture, found once a colour.
    std::vector<int> choice(size_t(8) * 32768, -1), least(size_t(8) * 32768, 0);
    // Returns the slot shared by choice and least, filling it at first use. The search starts one
    // colour in, past colour 0, so index 0 found means colour 1. Distances here are between 5-bit
    // components.
    auto nearest = [&](int c, int p) {
        const size_t at = size_t(p) * 32768 + size_t(c);
        if (choice[at] < 0) {
            const uint8_t own[3] = {uint8_t(c & 31), uint8_t(c >> 5 & 31), uint8_t(c >> 10)};
            const Nearest n = nearest_entry(own, palette + 3 * (16 * p + 1), 15);
            choice[at] = int(n.index) + 1, least[at] = n.distance;
        }
        return at;
    };
    for (size_t t = 0; t < tiles; ++t) {
        const int tx = int(t % 32), ty = int(t / 32);
        bool all_masked = true;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) all_masked = all_masked && in.keyed(size_t((8 * ty + y) * kSide + 8 * tx + x));
        // A wholly masked tile has no error to weigh and must be on sub-palette 0. For the others
        // this bound also keeps the tile's number within the tables, which have room for eight
        // sub-palettes.
        if (tile[t] >= (all_masked ? 1 : sub_palettes)) fail("trvconv harness: tile %zu is on sub-palette %d", t, tile[t]);
        if (all_masked) continue;
        // No sub-palette in use gives the tile's unmasked pixels less error; the first of equal.
        int fewest = -1, best = 0;
        for (int p = 0; p < sub_palettes; ++p) {
            int error = 0;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    const size_t i = size_t((8 * ty + y) * kSide + 8 * tx + x);
                    if (!in.keyed(i)) error += least[nearest(colour15(in, i), p)];
                }
            // The lowest number wins a tie, so a tile on a later sub-palette of equal error fails.
            if (fewest < 0 || error < fewest) fewest = error, best = p;
        }
        if (tile[t] != best) fail("trvconv harness: tile %zu is on sub-palette %d, not %d of less error", t, tile[t], best);
    }
    for (int i = 0; i < kPixels; ++i) {
        // Pixel 2570 is row 10, column 10, so its tile is 32 * 1 + 1 = 33.
        const int p = tile[32 * (i / kSide / 8) + i % kSide / 8];
        const uint8_t* shown = picture + 3 * size_t(i);
        if (in.keyed(size_t(i))) {
            if (number[i] != 0 || shown[0] || shown[1] || shown[2]) fail("trvconv harness: masked pixel %d is colour %d", i, number[i]);
            continue;
        }
        const int want = choice[nearest(colour15(in, size_t(i)), p)];
        // Unlike in the median cut, a tie is settled here: only the first of equally near colours
        // is accepted.
        if (number[i] != want) fail("trvconv harness: pixel %d is colour %d of sub-palette %d, not %d", i, number[i], p, want);
        for (int k = 0; k < 3; ++k)
            if (shown[k] != palette[3 * (16 * p + want) + k] * 8) fail("trvconv harness: pixel %d is shown in another colour", i);
    }
}

}  // namespace fuzz
