// Plain cube scans and tile searches for the palette groups, kept as the tests' reference.
#include "converters/quant/tests/reference_quant.hpp"

#include <climits>
#include <cstring>

#include "converters/quant/quant.hpp"

namespace {

// Both ends of each range are included.
bool occupied(int r0, int r1, int g0, int g1, int b0, int b1)
{
    for (int r = r0; r <= r1; ++r)
        for (int g = g0; g <= g1; ++g)
            for (int b = b0; b <= b1; ++b)
                if (h[r][g][b]) return true;
    return false;
}

// Tries a cut on each axis and keeps the one with the least summed error. Box i becomes the lower
// part and box j the upper.
void ref_divide(int i, int j)
{
    // Each axis works on its own copies, so the order of the trials does not affect the result.
    const int order[3] = {0, 2, 1};
    int32_t lower[3][CELL_WORDS], upper[3][CELL_WORDS];
    long long err[3];
    for (int axis : order) {
        // A single value cannot be cut, and the copies for this axis stay unset, so its error must
        // lose. A box with a positive error has at least one axis that can be cut.
        if (cell[i][CELL_RL + axis] < 2) {
            err[axis] = 67108864;
            continue;
        }
        // The cut falls at the mean, which goes to the upper part: origin 0, length 5 and mean 1
        // give 0 and 1..4. If the mean equals the origin, a step of 1 keeps the lower part from
        // being empty.
        int d = cell[i][CELL_MR + axis] - cell[i][CELL_R0 + axis];
        if (d == 0) d = 1;
        std::memcpy(lower[axis], cell[i], sizeof lower[axis]);
        std::memcpy(upper[axis], cell[i], sizeof upper[axis]);
        lower[axis][CELL_RL + axis] = d;
        upper[axis][CELL_R0 + axis] += d;
        upper[axis][CELL_RL + axis] -= d;
        ref_calc(lower[axis]);
        ref_calc(upper[axis]);
        err[axis] = lower[axis][CELL_ERR] + upper[axis][CELL_ERR];
    }
    // Red wins ties, and green wins a tie with blue: errors 9, 5, 5 choose green.
    const int axis = (err[0] <= err[1] && err[0] <= err[2]) ? 0 : (err[2] < err[1] ? 2 : 1);
    std::memcpy(cell[i], lower[axis], sizeof cell[i]);
    std::memcpy(cell[j], upper[axis], sizeof cell[j]);
}

}  // namespace

void ref_calc(int32_t* c)
{
    int r0 = c[CELL_R0], r1 = r0 + c[CELL_RL] - 1;
    int g0 = c[CELL_G0], g1 = g0 + c[CELL_GL] - 1;
    int b0 = c[CELL_B0], b1 = b0 + c[CELL_BL] - 1;
    int count = 0;
    for (int r = r0; r <= r1; ++r)
        for (int g = g0; g <= g1; ++g)
            for (int b = b0; b <= b1; ++b) count += h[r][g][b];
    c[CELL_COUNT] = count;
    // The bounds and means stay as they were; makecolor may still use those means for an empty
    // sub-palette.
    if (count == 0) {
        c[CELL_ERR] = 0;
        return;
    }
    // These scans have no bounds check. They stop because the count is positive, so some slice is
    // occupied.
    int lo = r0, hi = r1;
    while (!occupied(lo, lo, g0, g1, b0, b1)) ++lo;
    while (!occupied(hi, hi, g0, g1, b0, b1)) --hi;
    r0 = lo, r1 = hi;
    lo = g0, hi = g1;
    while (!occupied(r0, r1, lo, lo, b0, b1)) ++lo;
    while (!occupied(r0, r1, hi, hi, b0, b1)) --hi;
    g0 = lo, g1 = hi;
    lo = b0, hi = b1;
    while (!occupied(r0, r1, g0, g1, lo, lo)) ++lo;
    while (!occupied(r0, r1, g0, g1, hi, hi)) --hi;
    b0 = lo, b1 = hi;
    c[CELL_R0] = r0, c[CELL_RL] = r1 - r0 + 1;
    c[CELL_G0] = g0, c[CELL_GL] = g1 - g0 + 1;
    c[CELL_B0] = b0, c[CELL_BL] = b1 - b0 + 1;
    long long sr = 0, sg = 0, sb = 0;
    for (int r = r0; r <= r1; ++r)
        for (int g = g0; g <= g1; ++g)
            for (int b = b0; b <= b1; ++b) sr += hr[r][g][b], sg += hg[r][g][b], sb += hb[r][g][b];
    // Adding half the count rounds to nearest: a sum of 4 over 5 pixels gives (4 + 2) / 5 = 1.
    const int mr = int((sr + count / 2) / count), mg = int((sg + count / 2) / count), mb = int((sb + count / 2) / count);
    c[CELL_MR] = mr, c[CELL_MG] = mg, c[CELL_MB] = mb;
    long long err = 0;
    for (int r = r0; r <= r1; ++r)
        for (int g = g0; g <= g1; ++g)
            for (int b = b0; b <= b1; ++b)
                if (h[r][g][b])
                    err += (long long)h[r][g][b] * (sqtbl[r - mr + 31] + sqtbl[g - mg + 31] + sqtbl[b - mb + 31]);
    // Fits in 32 bits: 65536 pixels at the largest distance, 3 * 961, make 188,940,288.
    c[CELL_ERR] = int32_t(err);
}

void ref_quant0(int p)
{
    for (int d = -31; d <= 31; ++d) sqtbl[d + 31] = d * d;
    // Only the counts need clearing, as the weighted cubes are rewritten in full below.
    std::memset(h, 0, sizeof h);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const int i = 256 * y + x;
            if (mask[i] || sc[32 * (y / 8) + x / 8] != p) continue;
            h[msx[3 * i]][msx[3 * i + 1]][msx[3 * i + 2]]++;
        }
    for (int r = 0; r < 32; ++r)
        for (int g = 0; g < 32; ++g)
            for (int b = 0; b < 32; ++b)
                hr[r][g][b] = r * h[r][g][b], hg[r][g][b] = g * h[r][g][b], hb[r][g][b] = b * h[r][g][b];
    cell[0][CELL_R0] = cell[0][CELL_G0] = cell[0][CELL_B0] = 0;
    cell[0][CELL_RL] = cell[0][CELL_GL] = cell[0][CELL_BL] = 32;
    ref_calc(cell[0]);
    const int L = bit2flag == 1 ? 3 : 15;
    // Stays at L unless the errors run out first.
    int k = L;
    for (int j = 1; j < L; ++j) {
        // Strict comparison, so the lowest box wins a tie.
        int best = 0;
        for (int n = 1; n < j; ++n)
            if (cell[n][CELL_ERR] > cell[best][CELL_ERR]) best = n;
        // Every box holds one colour by now, so j boxes are enough.
        if (cell[best][CELL_ERR] == 0) {
            k = j;
            break;
        }
        ref_divide(best, j);
    }
    makecolor(p, k);
}

double ref_step2()
{
    double total = 0;
    unsigned char choices[8][64];
    for (int ty = 0; ty < 32; ++ty)
        for (int tx = 0; tx < 32; ++tx) {
            bool empty = true;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) empty = empty && mask[(8 * ty + y) * 256 + 8 * tx + x];
            // An empty tile adds no error and goes to sub-palette 0. That does not disturb the
            // next pass, because masked pixels never enter the cube.
            if (empty) {
                sc[32 * ty + tx] = 0;
                for (int y = 0; y < 8; ++y) std::memset(fz + (8 * ty + y) * 256 + 8 * tx, 0, 8);
                continue;
            }
            int best = -1, besterr = 0;
            // At least one sub-palette must be in use, or best stays -1 and the copy below reads
            // outside choices. Equal errors keep the lower number.
            for (int p = 0; p < 8; ++p) {
                if (usep[p] != 1) continue;
                const int e = gosa(8 * tx, 8 * ty, p, choices[p]);
                if (best < 0 || e < besterr) best = p, besterr = e;
            }
            total += besterr;
            sc[32 * ty + tx] = static_cast<unsigned char>(best);
            for (int y = 0; y < 8; ++y) std::memcpy(fz + (8 * ty + y) * 256 + 8 * tx, &choices[best][8 * y], 8);
        }
    return total;
}

int ref_palette_groups(int k)
{
    setnullchr();
    setscpalet(k);
    int prev = INT_MAX;
    for (;;) {
        for (int p = 0; p < 8; ++p)
            if (usep[p] == 1) ref_quant0(p);
        const int e = static_cast<int>(ref_step2());
        // Returns the error of the last pass, which may be above the one before; palette, map and
        // indices also come from that last pass.
        if (e >= prev) return e;
        prev = e;
    }
}
