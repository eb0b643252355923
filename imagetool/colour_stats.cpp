// The image tool's colour analysis and its own quantiser.
#include "imagetool/colour_stats.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "imagetool/imgtool_state.hpp"

namespace {

// Turns the working RGB image into a sorted palette plus one colour number per pixel, and back
// again. rgb_palette drives the analysis on a copy: it counts the colours, reduces the copy when
// there are too many, sorts the palette and then looks up every pixel. palette_rgb goes the other
// way, from numbers to RGB. The steps share color_work_palette, which in turn holds the counted
// colours, the output of the split and the sorted result, so their order matters.
bool same(const uint8_t* a, const uint8_t* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

// Keeps the top five bits of each component, giving an index from 0 to 32767: (255, 0, 8) becomes
// 31 * 1024 + 0 + 1 = 31745.
int cell_of(const uint8_t* px) { return (px[0] >> 3) * 1024 + (px[1] >> 3) * 32 + (px[2] >> 3); }

uint32_t key_of(const uint8_t* px) { return (uint32_t{px[0]} << 16) | (uint32_t{px[1]} << 8) | px[2]; }

int weight(const uint8_t* c) { return 2 * c[0] + 4 * c[1] + c[2]; }

}  // namespace

int color_count(const uint8_t* image) {
    color_work_palette[0][0] = color_nuki_r_num;
    color_work_palette[0][1] = color_nuki_g_num;
    color_work_palette[0][2] = color_nuki_b_num;
    // The key colour is counted even if no pixel has it, so an image with 256 other colours
    // already gives 257.
    int n = 1;
    // First appearance order is kept; the map only speeds up the look-up.
    std::unordered_map<uint32_t, int> seen;
    seen.emplace(key_of(color_work_palette[0]), 0);
    for (int i = 0; i < kImgPixels; ++i) {
        const uint8_t* px = image + 3 * i;
        if (seen.count(key_of(px))) continue;
        std::memcpy(color_work_palette[n], px, 3);
        seen.emplace(key_of(px), n);
        // The 257th colour has been written to entry 256 by now, so the palette must have room
        // beyond 256 entries.
        if (++n == 257) return 257;
    }
    return n;
}

// On entry a positive cell of rgb_data is a pixel count; a leaf overwrites it with its palette
// index. That is sound because the half-open boxes do not overlap, so no other leaf reads an index
// as a count. Each level halves the box, and depth -1 is the leaf.
void rgb_div(int depth, const RgbBox& box, int& next) {
    auto cell = [](int r, int g, int b) -> int32_t& { return rgb_data[r * 1024 + g * 32 + b]; };
    if (depth < 0) {
        long long sr = 0, sg = 0, sb = 0, total = 0;
        for (int r = box.r0; r < box.r1; ++r)
            for (int g = box.g0; g < box.g1; ++g)
                for (int b = box.b0; b < box.b1; ++b) {
                    int32_t& c = cell(r, g, b);
                    if (c <= 0) continue;
                    sr += c * static_cast<long long>(r);
                    sg += c * static_cast<long long>(g);
                    sb += c * static_cast<long long>(b);
                    total += c;
                    c = next;
                }
        uint8_t* e = color_work_palette[next];
        // The mean is weighted by pixels and cut to a whole cell before it is scaled back to 8
        // bits: three pixels in cell 10 and one in cell 13 give 43 / 4 = 10, hence 80. A leaf
        // without pixels becomes black.
        e[0] = total ? static_cast<uint8_t>((sr / total) << 3) : 0;
        e[1] = total ? static_cast<uint8_t>((sg / total) << 3) : 0;
        e[2] = total ? static_cast<uint8_t>((sb / total) << 3) : 0;
        ++next;
        return;
    }
    long long n = 0, mr = 0, mg = 0, mb = 0;
    for (int r = box.r0; r < box.r1; ++r)
        for (int g = box.g0; g < box.g1; ++g)
            for (int b = box.b0; b < box.b1; ++b)
                if (cell(r, g, b) > 0) {
                    // Counts occupied cells, not pixels, so a large flat area weighs no more in
                    // choosing the split than a single dot.
                    ++n;
                    mr += r;
                    mg += g;
                    mb += b;
                }
    if (n == 0) {
        // An empty box still claims its 2^(depth+1) indices, all black.
        for (int i = 0; i < (1 << (depth + 1)); ++i) {
            std::memset(color_work_palette[next], 0, 3);
            ++next;
        }
        return;
    }
    mr /= n;
    mg /= n;
    mb /= n;
    long long below[3] = {0, 0, 0};
    for (int r = box.r0; r < box.r1; ++r)
        for (int g = box.g0; g < box.g1; ++g)
            for (int b = box.b0; b < box.b1; ++b)
                if (cell(r, g, b) > 0) {
                    below[0] += r < mr;
                    below[1] += g < mg;
                    below[2] += b < mb;
                }
    int axis = 0;
    // Picks the axis whose mean cuts the occupied cells most evenly. With n = 10 and below = {3,
    // 5, 6} the distances are 4, 0 and 2, so green wins; on a tie the earlier axis stays.
    long long best = std::llabs(2 * below[0] - n);
    for (int a = 1; a < 3; ++a)
        if (std::llabs(2 * below[a] - n) < best) {
            best = std::llabs(2 * below[a] - n);
            axis = a;
        }
    RgbBox lower = box, upper = box;
    // The mean is rounded down, so the upper box keeps at least one occupied cell. The lower one
    // may be empty, as when all cells share one coordinate.
    const int mean = static_cast<int>(axis == 0 ? mr : axis == 1 ? mg : mb);
    if (axis == 0) lower.r1 = upper.r0 = mean;
    if (axis == 1) lower.g1 = upper.g0 = mean;
    if (axis == 2) lower.b1 = upper.b0 = mean;
    rgb_div(depth - 1, lower, next);
    rgb_div(depth - 1, upper, next);
}

void filter_color_3div(int level, uint8_t* image) {
    std::memset(rgb_data, 0, sizeof rgb_data);
    for (int i = 0; i < kImgPixels; ++i) ++rgb_data[cell_of(image + 3 * i)];
    int next = 0;
    rgb_div(level, RgbBox{0, 32, 0, 32, 0, 32}, next);
    for (int i = 0; i < kImgPixels; ++i) {
        uint8_t* px = image + 3 * i;
        // After the split, rgb_data holds palette indices for the occupied cells, and every pixel
        // falls in an occupied cell.
        std::memcpy(px, color_work_palette[rgb_data[cell_of(px)]], 3);
    }
}

int color_qsort(const uint8_t* a, const uint8_t* b) { return weight(a) - weight(b); }

void color_sort() {
    const uint8_t key[3] = {color_nuki_r_num, color_nuki_g_num, color_nuki_b_num};
    int size[7] = {0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < color_work_palette_count; ++i) {
        const uint8_t* c = color_work_palette[i];
        // The key colour stays out of the groups because entry 0 is reserved for it; the sorted
        // colours start at entry 1.
        if (same(c, key)) continue;
        const bool r = c[0] >= 128, g = c[1] >= 128, b = c[2] >= 128;
        // Group 6 takes what has no hue by this test: all three components below 128, or all three
        // at 128 or more. (200, 50, 50) goes to group 0.
        int group = 6;
        if (r && !g && !b) group = 0;
        else if (!r && g && !b) group = 1;
        else if (!r && !g && b) group = 2;
        else if (r && g && !b) group = 3;
        else if (r && !g && b) group = 4;
        else if (!r && g && b) group = 5;
        std::memcpy(color_work_palette[kPaletteScratch + 256 * group + size[group]++], c, 3);
    }
    std::memset(color_work_palette, 0, 256 * 3);
    int out = 1;
    for (int g = 0; g < 7; ++g) {
        uint8_t(*first)[3] = color_work_palette + kPaletteScratch + 256 * g;
        std::vector<std::array<uint8_t, 3>> group(size[g]);
        for (int k = 0; k < size[g]; ++k) std::memcpy(group[k].data(), first[k], 3);
        // Stable, so colours of equal weight keep the order they had in the palette.
        std::stable_sort(group.begin(), group.end(),
                         [](const std::array<uint8_t, 3>& a, const std::array<uint8_t, 3>& b) {
                             return color_qsort(a.data(), b.data()) < 0;
                         });
        for (int k = 0; k < size[g]; ++k) {
            std::memcpy(first[k], group[k].data(), 3);
            std::memcpy(color_work_palette[out++], first[k], 3);
        }
    }
    std::memcpy(color_work_palette[0], key, 3);
}

int rgb_palette() {
    // The reduction works on this copy, so image_work_rgb keeps its full colours.
    std::memcpy(print_image_work, image_work_rgb, sizeof print_image_work);
    const int n = color_count(print_image_work);
    // image_work_color_count keeps this first result, even 257, and color_window_push tests it.
    // color_work_palette_count is counted anew after a reduction.
    color_work_palette_count = image_work_color_count = n;
    if (n <= 256) msg_writef("イメージデータ内に%dカラーあります", n);
    else msg_writef("イメージデータ内に%dカラー以上あります", 257);
    if (n == 257) {
        filter_color_3div(7, print_image_work);
        color_work_palette_count = color_count(print_image_work);
    }
    color_sort();
    std::unordered_map<uint32_t, int> first;
    // Filled from the last entry down so that the lowest index wins if a colour occurs twice.
    for (int i = color_work_palette_count - 1; i >= 0; --i) first[key_of(color_work_palette[i])] = i;
    for (int i = 0; i < kImgPixels; ++i) {
        auto it = first.find(key_of(print_image_work + 3 * i));
        image_work_palette[i] = static_cast<uint16_t>(it == first.end() ? 0 : it->second);
    }
    return n <= 256 ? 1 : 0;
}

void palette_rgb() {
    for (int i = 0; i < kImgPixels; ++i) {
        // A number outside the palette falls back to entry 0, the key colour.
        const int idx = image_work_palette[i] < kPaletteEntries ? image_work_palette[i] : 0;
        std::memcpy(image_work_rgb + 3 * i, color_work_palette[idx], 3);
    }
}

void restore_copy() { std::memcpy(image_restore_rgb, image_work_rgb, sizeof image_restore_rgb); }

void print_image() {
    rgb_palette();
    print_image_palette();
}

void print_image_palette() {
    // With no hook set, the analysis runs without any display.
    if (imgtool_show_hook) imgtool_show_hook();
}
