// OBJ conversion: the opaque pixels of a 4-bit character picture's top-left 128 x 128 pixels
// covered greedily by 16x16 sprites, then 8x8 ones, written as a character file and a listing.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "converters/imageio/image_readers.hpp"
#include "converters/quant/quant_state.hpp"
#include "converters/trvcore/conversions.hpp"
#include "converters/trvcore/result_io.hpp"

namespace {

constexpr int kArea = 128;      // side of the work area
constexpr int kMaxSprites = 128;
// 154 of 256 pixels is about 60 percent; thinner windows are left to the 8x8 sprites.
constexpr int kBigMinimum = 154;  // opaque pixels a 16x16 window needs

// Summed-area tables of the work area: opaque uncovered pixels and covered ones.
struct Sums {
    // Each table has an extra first row and column that stay zero, so build needs no edge test
    // when it looks left and up.
    std::vector<int32_t> open, covered;
    Sums() : open((kArea + 1) * (kArea + 1)), covered((kArea + 1) * (kArea + 1)) {}
    void build() {
        for (int y = 0; y < kArea; ++y)
            for (int x = 0; x < kArea; ++x) {
                // 0 is opaque and uncovered, and bit 2 is set by place. A masked pixel, value 1,
                // counts in neither table until a sprite covers it.
                const unsigned char m = mask[y * kArea + x];
                const int i = (y + 1) * (kArea + 1) + x + 1;
                open[i] = (m == 0) + open[i - 1] + open[i - kArea - 1] - open[i - kArea - 2];
                covered[i] = ((m & 2) != 0) + covered[i - 1] + covered[i - kArea - 1] - covered[i - kArea - 2];
            }
    }
    // Count over [x, x + s) x [y, y + s), clipped at the area's edges.
    static int box(const std::vector<int32_t>& t, int x, int y, int s) {
        const int x1 = x + s < kArea ? x + s : kArea, y1 = y + s < kArea ? y + s : kArea;
        const int w = kArea + 1;
        // Four corner reads give the count for any window size. At x = 120 a 16-wide box is
        // clipped and counts columns 120 to 127 only.
        return t[y1 * w + x1] - t[y * w + x1] - t[y1 * w + x] + t[y * w + x];
    }
};

// Outside the area the answer is false, which ends the runs in adjust at the edges.
bool open_at(int x, int y) { return x >= 0 && y >= 0 && x < kArea && y < kArea && mask[y * kArea + x] == 0; }

// Longest runs of opaque uncovered pixels beside the window, moving the sprite toward the longest
// one on the left (above) within `side_limit` (`up_limit`), else toward the right (below).
void adjust(int& x, int& y, int s, int side_limit, int up_limit) {
    int left = 0, right = 0;
    for (int r = 0; r < s && y + r < kArea; ++r) {
        int l = 0, rr = 0;
        while (open_at(x - 1 - l, y + r)) ++l;
        while (open_at(x + s + rr, y + r)) ++rr;
        left = l > left ? l : left;
        right = rr > right ? rr : right;
    }
    // A left run of 3 within a limit of 5 moves the sprite 3 to the left; a run of 9 is too long,
    // so the right side is tried. The vertical runs below are measured from the x chosen here.
    if (left >= 1 && left <= side_limit)
        x -= left;
    else if (right >= 1 && right <= side_limit)
        x += right;
    int up = 0, down = 0;
    for (int c = 0; c < s && x + c < kArea; ++c) {
        int u = 0, d = 0;
        while (open_at(x + c, y - 1 - u)) ++u;
        while (open_at(x + c, y + s + d)) ++d;
        up = u > up ? u : up;
        down = d > down ? d : down;
    }
    if (up >= 1 && up <= up_limit)
        y -= up;
    else if (down >= 1 && down <= up_limit)
        y += down;
}

void overflow_exit() {
    std::fputs("over flow.", stderr);
    std::fflush(stderr);
    std::exit(1);
}

void place(int n, int size_flag, int x, int y, int s) {
    // Fields are size flag (1 for 16x16), x, y and character number; condobj fills in the last
    // one.
    axis[n][0] = size_flag;
    axis[n][1] = x;
    axis[n][2] = y;
    axis[n][3] = 0;
    // Every pixel under the sprite gets the bit, transparent ones too, so a later 16x16 search
    // rejects windows that touch it.
    for (int dy = 0; dy < s; ++dy)
        for (int dx = 0; dx < s; ++dx)
            if (x + dx >= 0 && y + dy >= 0 && x + dx < kArea && y + dy < kArea) mask[(y + dy) * kArea + x + dx] |= 2;
}

}  // namespace

// Covers the area greedily and returns the sprite count. `mask` must be a plane of kArea x kArea,
// and the 16x16 sprites take the first ominb places in axis.
int objdiv(int) {
    inf = (inf & 0xff93) | 0x06;
    objmode = 1;
    int n = 0;
    ominb = omax = omins = 0;
    Sums sums;
    for (;;) {  // 16x16 sprites
        sums.build();
        int best = -1, bx = 0, by = 0;
        for (int y = 0; y < kArea; ++y)
            for (int x = 0; x < kArea; ++x) {
                // A window touching a covered pixel counts as 0, so a 16x16 sprite is chosen only
                // on free ground, though adjust may shift it afterwards.
                const int count = Sums::box(sums.covered, x, y, 16) ? 0 : Sums::box(sums.open, x, y, 16);
                // Only a higher count replaces the best, so ties go to the topmost window, then
                // the leftmost.
                if (count > best) best = count, bx = x, by = y;
            }
        if (best < kBigMinimum) break;
        if (n == kMaxSprites) overflow_exit();
        adjust(bx, by, 16, 5, 5);
        place(n, 1, bx, by, 16);
        ominb = omax = ++n;
        if (trv_hooks.result_view) trv_hooks.result_view();
    }
    for (;;) {  // 8x8 sprites
        sums.build();
        int best = 0, bx = 0, by = 0;
        for (int y = 0; y < kArea; ++y)
            for (int x = 0; x < kArea; ++x) {
                // Covered pixels do not rule out an 8x8 window; only the open ones in it count.
                const int count = Sums::box(sums.open, x, y, 8);
                if (count > best) best = count, bx = x, by = y;
            }
        // The loop ends when no opaque pixel is left open. Each pass covers at least one, even
        // after adjust, because a shift takes in the run it follows.
        if (best == 0) break;
        if (n == kMaxSprites) overflow_exit();
        adjust(bx, by, 8, 6, 5);
        place(n, 0, bx, by, 8);
        omax = ++n;
        if (trv_hooks.result_view) trv_hooks.result_view();
    }
    omins = n - ominb;
    return n;
}

// Writes one 8x8 character of 32 bytes: bit planes 0 and 1 alternate in the first 16, planes 2 and
// 3 in the rest. Colour 5 in the top-left pixel sets 0x80 in bytes 0 and 16.
void cgxout(uint8_t* chars, int offset, int x, int y) {
    const unsigned char* plane = fz ? fz : shared_index_plane();
    uint8_t* ch = chars + offset;
    for (int r = 0; r < 8; ++r) {
        // The plane is 256 wide, so a sprite hanging over the 128-pixel area still reads pixels of
        // the same row.
        const unsigned char* row = plane + (y + r) * 256 + x;
        for (int k = 0; k < 4; ++k) {
            uint8_t v = 0;
            for (int dx = 0; dx < 8; ++dx) v = static_cast<uint8_t>(v | (((row[dx] >> k) & 1) << (7 - dx)));
            ch[16 * (k / 2) + 2 * r + (k & 1)] = v;
        }
    }
}

int condobj(int) {
    if (fileformat != 6) return 1;
    if (trv_hooks.busy) trv_hooks.busy(1);
    unsigned char* saved_mask = mask;
    const int saved_colors = colors;
    std::vector<unsigned char> plane(kArea * kArea, 0), slots(1024, 0);
    // objdiv and Sums index `mask` with a row length of kArea, so it gets a plane of that shape
    // for this conversion.
    mask = plane.data();
    if (!fz) fz = shared_index_plane();
    readobj();
    omax = objdiv(0);

    // 1024 characters of 32 bytes, the 256-byte info block and 1024 bytes left at zero.
    std::vector<uint8_t> file(32768 + 256 + 1024, 0);
    uint8_t* chars = file.data();
    int search = 0, highest = -1;
    for (int i = 0; i < omax; ++i) {
        while (search < 1024 && slots[search] != 0) ++search;
        const int c = search < 1024 ? search : 1023;
        axis[i][3] = c;
        const int x = axis[i][1], y = axis[i][2];
        if (axis[i][0] == 1) {
            // The character sheet has 16 characters a row, so the lower half lies 16 further on.
            // As 16x16 sprites come first, they start at 0, 2 and so on to 14, then at 32, and
            // their four parts never meet a used slot.
            const int parts[4][3] = {{0, 0, 0}, {1, 8, 0}, {16, 0, 8}, {17, 8, 8}};
            for (const auto& part : parts) {
                const int at = c + part[0];
                if (at >= 1024) continue;
                slots[at] = at == c ? 2 : 3;
                cgxout(chars, 32 * at, x + part[1], y + part[2]);
                highest = at > highest ? at : highest;
            }
        } else {
            slots[c] = 1;
            cgxout(chars, 32 * c, x, y);
            highest = c > highest ? c : highest;
        }
    }
    addpara(file.data() + 32768, 1);
    write_result(".CGX", file, kFileCreateError);

    // Size up to the highest character used: a single 16x16 sprite ends at character 17, so 18 *
    // 32 = 576, listed as 0240H. Without sprites it is 0.
    obyte = 32 * (highest + 1);
    std::string listing;
    char line[96];
    std::snprintf(line, sizeof line, "\tDB\t%d\n\tDW\t0%XH\n", omax, static_cast<unsigned>(obyte));
    listing += line;
    for (int i = 0; i < omax; ++i) {
        // The listing's order is x, y, size flag, character number, which differs from the order
        // in axis.
        std::snprintf(line, sizeof line, "\tDB\t%d,%d,%d,%d\n", static_cast<int>(axis[i][1]),
                      static_cast<int>(axis[i][2]), static_cast<int>(axis[i][0]), static_cast<int>(axis[i][3]));
        listing += line;
    }
    write_result(".asm", std::vector<uint8_t>(listing.begin(), listing.end()), kFileCreateError);

    // Reached only when both files are written, since write_result ends the program on failure.
    // Kind 4 makes filesave copy the .CGX and .asm files.
    henkan = 4;
    hsave = 0;
    objmode = 1;
    xwide = ywide = 256;
    // `plane` is freed on return, so the shared pointer must not keep pointing into it.
    mask = saved_mask;
    if (trv_hooks.result_view) trv_hooks.result_view();
    colors = saved_colors;
    return 0;
}
