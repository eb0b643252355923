// The spray tables, built once: the offsets of the 5 x 5 square ring by ring, then the rest of
// the disc by distance; the masks thin the spray out toward the rim.
#include "editor/cge/spray.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "editor/cge/bank_image.hpp"
#include "editor/cge/cge_state.hpp"

const int spray_counts[3] = {52, 208, 460};

namespace {

// The centre and the two square rings around it.
constexpr SprayOffset kInner[25] = {
    {0, 0},  {1, 0},  {1, 1},   {0, 1},   {-1, 1},  {-1, 0}, {-1, -1}, {0, -1}, {1, -1},
    {2, -1}, {2, 0},  {2, 1},   {2, 2},   {1, 2},   {0, 2},  {-1, 2},  {-2, 2}, {-2, 1},
    {-2, 0}, {-2, -1}, {-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2},
};

struct Tables {
    SprayOffset offsets[kSprayOffsets];
    int masks[3][kSprayOffsets];
};

// Every dot within distance 145^(1/2), then the last three: a pair that keeps the set
// symmetric under exchanging dx and dy, and the diagonal dot at the rim.
Tables build()
{
    Tables t{};
    std::vector<SprayOffset> rest;
    for (int dy = -12; dy <= 12; ++dy)
        for (int dx = -12; dx <= 12; ++dx) {
            if (dx * dx + dy * dy > 145) continue;
            if (std::max(std::abs(dx), std::abs(dy)) <= 2) continue;
            rest.push_back({dx, dy});
        }
    std::stable_sort(rest.begin(), rest.end(), [](SprayOffset a, SprayOffset b) {
        int ra = a.dx * a.dx + a.dy * a.dy, rb = b.dx * b.dx + b.dy * b.dy;
        if (ra != rb) return ra < rb;
        return std::atan2(a.dy, a.dx) < std::atan2(b.dy, b.dx);
    });
    rest.push_back({11, 5});
    rest.push_back({5, 11});
    rest.push_back({9, 9});
    int k = 0;
    for (SprayOffset o : kInner) t.offsets[k++] = o;
    for (SprayOffset o : rest)
        if (k < kSprayOffsets) t.offsets[k++] = o;

    // The first ten of every size, then runs of 3, 7 and 15; the runs give the mean dots per
    // round 7.75, 30 and 65.75.
    static const int head[10] = {1, 1, 1, 1, 3, 3, 7, 3, 3, 7};
    struct Runs {
        int n3, n7, n15;
    };
    static const Runs runs[3] = {{0, 30, 12}, {40, 110, 48}, {100, 250, 100}};
    for (int s = 0; s < 3; ++s) {
        int i = 0;
        for (int v : head) t.masks[s][i++] = v;
        for (int j = 0; j < runs[s].n3; ++j) t.masks[s][i++] = 3;
        for (int j = 0; j < runs[s].n7; ++j) t.masks[s][i++] = 7;
        for (int j = 0; j < runs[s].n15; ++j) t.masks[s][i++] = 15;
    }
    return t;
}

const Tables& tables()
{
    static const Tables t = build();
    return t;
}

}  // namespace

const SprayOffset* spray_offsets() { return tables().offsets; }

const int* spray_masks(int size) { return tables().masks[std::clamp(size, 0, 2)]; }

void solid_fill_char(uint8_t* image, int x, int y, int pen, int bitmode)
{
    if (x < 0 || y < 0 || x >= kBankImageSide || y >= kBankImageSide) return;
    const uint8_t v = static_cast<uint8_t>(pen & (colour_mask(bitmode) | palette_mask(bitmode)));
    const int x0 = x & ~7, y0 = y & ~7;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) image[(y0 + r) * kBankImageSide + x0 + c] = v;
}
