// The fixed-colour reduction of palshrink: palette choice and the nearest-entry mapping.
#include "imagetool/fixed_colours.hpp"

#include <algorithm>
#include <climits>

#include "imagetool/imgtool_state.hpp"

namespace {

constexpr int kCells = 32768;  // 5-bit colour cells
constexpr int kBoxSide = 32, kBoxes = 512;  // the nearest-entry search's boxes of colour space

int rgb24(const FixedRgb& c) { return c[0] << 16 | c[1] << 8 | c[2]; }

}  // namespace

std::vector<FixedRgb> fixed_colour_palette(const uint8_t* image, int n, const FixedRgb& key,
                                           const std::vector<FixedRgb>& fixed) {
    std::vector<FixedRgb> pal;
    for (const FixedRgb& c : fixed)
        if (static_cast<int>(pal.size()) < n && c != key) pal.push_back(c);

    std::vector<std::array<long, 4>> cells(kCells, std::array<long, 4>{});
    const int key24 = rgb24(key);
    for (int i = 0; i < kImgPixels; ++i) {
        const uint8_t* p = image + 3 * i;
        if ((p[0] << 16 | p[1] << 8 | p[2]) == key24) continue;
        auto& s = cells[(p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3)];
        s[0] += p[0], s[1] += p[1], s[2] += p[2];
        ++s[3];
    }
    // The used cells in cell order, then most pixels first; equal counts keep cell order.
    std::vector<std::pair<long, FixedRgb>> order;
    for (const auto& s : cells)
        if (s[3]) order.push_back({s[3], FixedRgb{static_cast<int>(s[0] / s[3]), static_cast<int>(s[1] / s[3]),
                                                  static_cast<int>(s[2] / s[3])}});
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

    std::vector<bool> in_palette(1 << 24);
    in_palette[static_cast<size_t>(key24)] = true;
    for (const FixedRgb& c : pal) in_palette[static_cast<size_t>(rgb24(c))] = true;
    for (const auto& [count, c] : order) {
        (void)count;
        if (static_cast<int>(pal.size()) >= n) break;
        if (in_palette[static_cast<size_t>(rgb24(c))]) continue;
        in_palette[static_cast<size_t>(rgb24(c))] = true;
        pal.push_back(c);
    }
    return pal;
}

void fixed_colour_map(uint8_t* image, const FixedRgb& key, const std::vector<FixedRgb>& palette) {
    if (palette.empty()) return;
    // Colour space in 8x8x8 boxes of 32 values a side. An entry can be nearest to a point of a
    // box only when its nearest distance to the box is within the smallest farthest distance of
    // any entry to it; those entries, in palette order, are all a pixel of the box is compared
    // with, so the first of the nearest entries is found as a search of the whole palette would.
    struct Entry {
        int r, g, b, index;
    };
    std::vector<std::vector<Entry>> candidates(kBoxes);
    std::vector<bool> made(kBoxes);
    std::vector<int> nearest(palette.size());
    // Made for a box when a pixel first falls in it.
    auto make = [&](int box) {
        const int lo[3] = {(box >> 6) * kBoxSide, (box >> 3 & 7) * kBoxSide, (box & 7) * kBoxSide};
        int bound = INT_MAX;
        for (size_t k = 0; k < palette.size(); ++k) {
            int near = 0, far = 0;
            for (int a = 0; a < 3; ++a) {
                const int c = palette[k][a], hi = lo[a] + kBoxSide - 1;
                const int n = c < lo[a] ? lo[a] - c : c > hi ? c - hi : 0;
                const int f = std::max(c - lo[a], hi - c);  // the box's far side from the colour
                near += n * n;
                far += f * f;
            }
            nearest[k] = near;
            bound = std::min(bound, far);
        }
        std::vector<Entry>& list = candidates[static_cast<size_t>(box)];
        for (size_t k = 0; k < palette.size(); ++k)
            if (nearest[k] <= bound) list.push_back({palette[k][0], palette[k][1], palette[k][2], static_cast<int>(k)});
        made[static_cast<size_t>(box)] = true;
    };

    const int key24 = rgb24(key);
    int last = -1, last_best = 0;  // the colour of the previous pixel moved, and its entry
    for (int i = 0; i < kImgPixels; ++i) {
        uint8_t* p = image + 3 * i;
        const int r = p[0], g = p[1], b = p[2];
        const int c24 = r << 16 | g << 8 | b;
        if (c24 == key24) continue;
        if (c24 != last) {
            const int box = (r >> 5) << 6 | (g >> 5) << 3 | (b >> 5);
            if (!made[static_cast<size_t>(box)]) make(box);
            const std::vector<Entry>& list = candidates[static_cast<size_t>(box)];
            const Entry* e = list.data();
            const Entry* end = e + list.size();
            int best = e->index, best_d = INT_MAX;
            for (; e != end; ++e) {
                const int dr = e->r - r, dg = e->g - g, db = e->b - b;
                const int d = dr * dr + dg * dg + db * db;
                if (d < best_d) best = e->index, best_d = d;
            }
            last = c24;
            last_best = best;
        }
        const FixedRgb& c = palette[static_cast<size_t>(last_best)];
        p[0] = static_cast<uint8_t>(c[0]), p[1] = static_cast<uint8_t>(c[1]), p[2] = static_cast<uint8_t>(c[2]);
    }
}

void fixed_colour_reduce(uint8_t* image, int n, const FixedRgb& key, const std::vector<FixedRgb>& fixed) {
    fixed_colour_map(image, key, fixed_colour_palette(image, n, key, fixed));
}
