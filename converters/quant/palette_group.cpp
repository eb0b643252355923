// Palette groups: up to 8 sub-palettes, one per 8x8 tile, built by variance-minimising box
// splits of the 32x32x32 colour cube and refined until the total error stops falling.
#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "converters/quant/quant.hpp"

namespace {

// Alternates two steps over shared globals: quant0 rebuilds a sub-palette from the pixels of the
// tiles that sc assigns to it, and step2 then gives every tile the enabled sub-palette with the
// least error. setnullchr and setscpalet supply the first assignment, in that order. Within quant0
// the cube, its sum tables and the boxes in cell describe one sub-palette at a time, so nothing
// from them carries over to the next. Pixel components must be 0..31, and the palette entries
// written here stay on that scale.
constexpr int kSide = 256;  // the work area of a palette-group conversion
constexpr int kSentinelError = 67108864;  // error of a trial on an axis too short to cut

// Summed-volume tables over the occupied block of the current cube: each box statistic
// is then a handful of lookups instead of a scan of its cells, with equal results.
struct Sums {
    // With at most 65536 pixels and r²+g²+b² at most 3 x 961 = 2883, q stays below 189 million and
    // fits 32 bits.
    int32_t c, r, g, b, q;  // count, red x count, green x count, blue x count, count x (r²+g²+b²)
};
// The 33rd index on each axis makes room for a border of zeros, so a box at the low edge needs no
// special case. Only the part covering the current block is meaningful.
Sums S[33][33][33];
int lo[3] = {0, 0, 0}, hi[3] = {-1, -1, -1};  // occupied block of the cube; empty when lo > hi

// Finds the occupied block, loads its cells into S shifted by one, then accumulates along one axis
// at a time. Needs h, hr, hg and hb filled for the same sub-palette.
void build_sums()
{
    // Starting values that an empty cube leaves crossed: clip then rejects every box, and the old
    // contents of S are not consulted.
    lo[0] = lo[1] = lo[2] = 32;
    hi[0] = hi[1] = hi[2] = -1;
    for (int r = 0; r < 32; ++r)
        for (int g = 0; g < 32; ++g)
            for (int b = 0; b < 32; ++b)
                if (h[r][g][b]) {
                    lo[0] = std::min(lo[0], r), hi[0] = std::max(hi[0], r);
                    lo[1] = std::min(lo[1], g), hi[1] = std::max(hi[1], g);
                    lo[2] = std::min(lo[2], b), hi[2] = std::max(hi[2], b);
                }
    const int nr = hi[0] - lo[0] + 1, ng = hi[1] - lo[1] + 1, nb = hi[2] - lo[2] + 1;
    if (nr <= 0) return;
    // S[i][j][k] sums the cells below (lo + i, lo + j, lo + k); row 0 of each axis is zero.
    for (int i = 0; i <= nr; ++i)
        for (int j = 0; j <= ng; ++j)
            for (int k = 0; k <= nb; ++k) {
                if (i == 0 || j == 0 || k == 0) {
                    S[i][j][k] = Sums{0, 0, 0, 0, 0};
                    continue;
                }
                const int r = lo[0] + i - 1, g = lo[1] + j - 1, b = lo[2] + k - 1;
                const int n = h[r][g][b];
                S[i][j][k] = Sums{n, hr[r][g][b], hg[r][g][b], hb[r][g][b], n * (r * r + g * g + b * b)};
            }
    // Running sums along blue, then green, then red turn single cells into rows, planes and
    // finally whole blocks. The indexes must rise, because each entry adds a neighbour that is
    // already summed.
    for (int i = 1; i <= nr; ++i)
        for (int j = 1; j <= ng; ++j)
            for (int k = 1; k <= nb; ++k) {
                Sums& s = S[i][j][k];
                const Sums& p = S[i][j][k - 1];
                s.c += p.c, s.r += p.r, s.g += p.g, s.b += p.b, s.q += p.q;
            }
    for (int i = 1; i <= nr; ++i)
        for (int j = 1; j <= ng; ++j)
            for (int k = 1; k <= nb; ++k) {
                Sums& s = S[i][j][k];
                const Sums& p = S[i][j - 1][k];
                s.c += p.c, s.r += p.r, s.g += p.g, s.b += p.b, s.q += p.q;
            }
    for (int i = 1; i <= nr; ++i)
        for (int j = 1; j <= ng; ++j)
            for (int k = 1; k <= nb; ++k) {
                Sums& s = S[i][j][k];
                const Sums& p = S[i - 1][j][k];
                s.c += p.c, s.r += p.r, s.g += p.g, s.b += p.b, s.q += p.q;
            }
}

// Cells r0..r1, g0..g1, b0..b1 (inclusive) cut to the occupied block, as table indexes;
// false when nothing of the block is left.
bool clip(int& r0, int& r1, int& g0, int& g1, int& b0, int& b1)
{
    // The low index becomes the entry just before the box and the high one its last entry. With a
    // block of 4..10, cells 2..6 become r0 = 0 and r1 = 3, and S[3] - S[0] covers cells 4, 5 and
    // 6.
    r0 = std::max(r0, lo[0]) - lo[0], r1 = std::min(r1, hi[0]) - lo[0] + 1;
    g0 = std::max(g0, lo[1]) - lo[1], g1 = std::min(g1, hi[1]) - lo[1] + 1;
    b0 = std::max(b0, lo[2]) - lo[2], b1 = std::min(b1, hi[2]) - lo[2] + 1;
    return r0 < r1 && g0 < g1 && b0 < b1;
}

// Takes the block up to the far corner, subtracts the three parts outside the box, adds back the
// overlaps removed twice and subtracts the corner added once too often. The bounds are copies, so
// clip does not disturb the caller's.
int32_t count_in(int r0, int r1, int g0, int g1, int b0, int b1)
{
    if (!clip(r0, r1, g0, g1, b0, b1)) return 0;
    return S[r1][g1][b1].c - S[r0][g1][b1].c - S[r1][g0][b1].c - S[r1][g1][b0].c + S[r0][g0][b1].c +
           S[r0][g1][b0].c + S[r1][g0][b0].c - S[r0][g0][b0].c;
}

Sums sums_in(int r0, int r1, int g0, int g1, int b0, int b1)
{
    Sums out{0, 0, 0, 0, 0};
    if (!clip(r0, r1, g0, g1, b0, b1)) return out;
    const Sums* t[8] = {&S[r1][g1][b1], &S[r0][g1][b1], &S[r1][g0][b1], &S[r1][g1][b0],
                        &S[r0][g0][b1], &S[r0][g1][b0], &S[r1][g0][b0], &S[r0][g0][b0]};
    // Signs pair with the corners in t by position, so the two lists have to change together.
    const int sign[8] = {1, -1, -1, -1, 1, 1, 1, -1};
    for (int k = 0; k < 8; ++k) {
        out.c += sign[k] * t[k]->c;
        out.r += sign[k] * t[k]->r;
        out.g += sign[k] * t[k]->g;
        out.b += sign[k] * t[k]->b;
        out.q += sign[k] * t[k]->q;
    }
    return out;
}

// Shrinks a box to its occupied cells, then stores its count, rounded mean and squared error. The
// caller supplies just the starts and lengths; for an empty box these and the mean are left as
// they were.
void calc_box(int32_t* c)
{
    int r0 = c[CELL_R0], r1 = c[CELL_R0] + c[CELL_RL] - 1;
    int g0 = c[CELL_G0], g1 = c[CELL_G0] + c[CELL_GL] - 1;
    int b0 = c[CELL_B0], b1 = c[CELL_B0] + c[CELL_BL] - 1;
    const int32_t count = count_in(r0, r1, g0, g1, b0, b1);
    c[CELL_COUNT] = count;
    // Going on would be wrong for an empty box: the trimming loops end only because some cell is
    // occupied, and the means divide by count.
    if (count == 0) {
        c[CELL_ERR] = 0;
        return;
    }
    while (count_in(r0, r0, g0, g1, b0, b1) == 0) ++r0;
    while (count_in(r1, r1, g0, g1, b0, b1) == 0) --r1;
    while (count_in(r0, r1, g0, g0, b0, b1) == 0) ++g0;
    while (count_in(r0, r1, g1, g1, b0, b1) == 0) --g1;
    while (count_in(r0, r1, g0, g1, b0, b0) == 0) ++b0;
    while (count_in(r0, r1, g0, g1, b1, b1) == 0) --b1;
    c[CELL_R0] = r0, c[CELL_RL] = r1 - r0 + 1;
    c[CELL_G0] = g0, c[CELL_GL] = g1 - g0 + 1;
    c[CELL_B0] = b0, c[CELL_BL] = b1 - b0 + 1;
    const Sums s = sums_in(r0, r1, g0, g1, b0, b1);
    // Adding half the count rounds to nearest: a sum of 11 over 4 pixels gives (11 + 2) / 4 = 3.
    const int64_t mr = (int64_t(s.r) + count / 2) / count;
    const int64_t mg = (int64_t(s.g) + count / 2) / count;
    const int64_t mb = (int64_t(s.b) + count / 2) / count;
    c[CELL_MR] = int32_t(mr), c[CELL_MG] = int32_t(mg), c[CELL_MB] = int32_t(mb);
    // Sum of count x squared distance to the mean, expanded: exact in integers.
    const int64_t err = int64_t(s.q) - 2 * (mr * s.r + mg * s.g + mb * s.b) + (mr * mr + mg * mg + mb * mb) * count;
    // Measured from the rounded mean, the colour that the palette will hold. Two pixels with reds
    // 0 and 3 have mean 2 and error 9 - 2 x 2 x 3 + 4 x 2 = 5, which is 4 + 1.
    c[CELL_ERR] = int32_t(err);
}

// Usable colours, numbered from 1; entry 0 is left for masked pixels. Sub-palettes lie 16 entries
// apart in palet even when only 3 are used.
int colours_per_palette()
{
    return bit2flag == 1 ? 3 : 15;
}

bool tile_all_masked(int tx, int ty)
{
    for (int y = 0; y < 8; ++y) {
        const unsigned char* m = mask + (8 * ty + y) * kSide + 8 * tx;
        for (int x = 0; x < 8; ++x)
            if (!m[x]) return false;
    }
    return true;
}

bool luminance_less(const int32_t* a, const int32_t* b)
{
    const double la = 0.299 * a[CELL_MR] + 0.587 * a[CELL_MG] + 0.114 * a[CELL_MB];
    const double lb = 0.299 * b[CELL_MR] + 0.587 * b[CELL_MG] + 0.114 * b[CELL_MB];
    return la < lb;
}

// step2 works on the image's distinct colours: each pixel's colour number, and per
// sub-palette the nearest colour and its distance for every distinct colour.
std::vector<int32_t> pixel_id(kSide * kSide);
// Components of the distinct colours, indexed by the numbers in pixel_id.
std::vector<int32_t> id_r, id_g, id_b;
// Filled by nearest_colours for enabled sub-palettes; out of date as soon as the palette or the
// numbering changes.
std::vector<int32_t> near_dist[8];
std::vector<int32_t> near_choice[8];

// Numbers the colours from 0 in order of first appearance and gives masked pixels -1, which step2
// tests before using a number as an index.
void number_colours()
{
    static int32_t id_of[32768];
    // The table is static and must be cleared on each call. Bytes of all ones make each entry -1,
    // meaning not yet numbered.
    std::memset(id_of, -1, sizeof id_of);
    id_r.clear(), id_g.clear(), id_b.clear();
    for (int i = 0; i < kSide * kSide; ++i) {
        if (mask[i]) {
            pixel_id[i] = -1;
            continue;
        }
        const unsigned char* px = msx + 3 * i;
        const int key = px[0] + 32 * px[1] + 1024 * px[2];
        if (id_of[key] < 0) {
            id_of[key] = int32_t(id_r.size());
            id_r.push_back(px[0]), id_g.push_back(px[1]), id_b.push_back(px[2]);
        }
        pixel_id[i] = id_of[key];
    }
}

// The search of ppm_getcolor for every distinct colour at once, one palette colour at a
// time; a later colour replaces the best only when strictly nearer.
void nearest_colours(int p)
{
    const size_t n = id_r.size();
    const int L = colours_per_palette();
    near_dist[p].resize(n);
    near_choice[p].resize(n);
    int32_t* dist = near_dist[p].data();
    int32_t* choice = near_choice[p].data();
    const int32_t *r = id_r.data(), *g = id_g.data(), *b = id_b.data();
    for (int c = 1; c <= L; ++c) {
        const unsigned char* e = palet + 3 * (16 * p + c);
        const int32_t er = e[0], eg = e[1], eb = e[2];
        // The first colour fills both arrays outright, so the later passes have a real distance to
        // beat and the resized arrays need no other starting value.
        if (c == 1) {
            for (size_t k = 0; k < n; ++k) {
                const int32_t dr = er - r[k], dg = eg - g[k], db = eb - b[k];
                dist[k] = dr * dr + dg * dg + db * db;
                choice[k] = 1;
            }
            continue;
        }
        for (size_t k = 0; k < n; ++k) {
            const int32_t dr = er - r[k], dg = eg - g[k], db = eb - b[k];
            const int32_t d = dr * dr + dg * dg + db * db;
            const bool nearer = d < dist[k];
            dist[k] = nearer ? d : dist[k];
            choice[k] = nearer ? c : choice[k];
        }
    }
}

}  // namespace

// Marks fully masked tiles with 8, a value outside the sub-palettes 0..7, so that setscpalet
// leaves them out of its shares. Other tiles start at 0.
void setnullchr()
{
    for (int ty = 0; ty < 32; ++ty)
        for (int tx = 0; tx < 32; ++tx) sc[32 * ty + tx] = tile_all_masked(tx, ty) ? 8 : 0;
}

// Makes the first assignment: two horizontal bands with roughly equal numbers of unmarked tiles,
// each cut into vertical strips, one sub-palette per strip. setnullchr must have run, since its
// marks decide which tiles count.
void setscpalet(int k)
{
    int rowcnt[32] = {0};
    int total = 0;
    for (int ty = 0; ty < 32; ++ty) {
        for (int tx = 0; tx < 32; ++tx)
            if (sc[32 * ty + tx] != 8) ++rowcnt[ty];
        total += rowcnt[ty];
    }
    int split = 31, running = 0;
    for (int ty = 0; ty < 32; ++ty) {
        running += rowcnt[ty];
        // With all 1024 tiles in use the half is 512, reached at row 15, so the bands are rows
        // 0..15 and 16..31.
        if (running >= total / 2) {
            split = ty;
            break;
        }
    }
    const int band_rows[2][2] = {{0, split}, {split + 1, 31}};
    // An odd k gives the lower band the extra strip: 5 becomes 2 and 3. For k = 1 the upper band
    // has none, and its tiles keep the 0 from setnullchr.
    const int band_strips[2] = {k / 2, k - k / 2};

    int next = 0;  // next sub-palette to hand out
    for (int band = 0; band < 2; ++band) {
        const int y0 = band_rows[band][0], y1 = band_rows[band][1];
        const int n = band_strips[band];
        if (n <= 0) continue;
        int colcnt[32] = {0};
        int tb = 0;
        for (int ty = y0; ty <= y1; ++ty)
            for (int tx = 0; tx < 32; ++tx)
                if (sc[32 * ty + tx] != 8) ++colcnt[tx], ++tb;
        int bound[9];
        bound[0] = 0;
        int c = 0, sum = 0;
        // c and sum run on from strip to strip, so each bound is where the running total reaches s
        // / n of the band. With 16 tiles in every column and n = 3, the targets 170 and 341 are
        // met after 11 and 22 columns, giving strips 0..10, 11..21 and 22..31.
        for (int s = 1; s < n; ++s) {
            for (; c < 32; ++c) {
                sum += colcnt[c];
                if (sum >= tb * s / n) {
                    ++c;
                    break;
                }
            }
            bound[s] = c;
        }
        bound[n] = 32;
        for (int s = 0; s < n; ++s) {
            while (next < 8 && usep[next] != 1) ++next;
            // With fewer enabled sub-palettes than strips, the tiles not yet reached keep their 0.
            if (next >= 8) return;
            const int pal = next++;
            for (int ty = y0; ty <= y1; ++ty)
                for (int tx = bound[s]; tx < bound[s + 1]; ++tx)
                    if (sc[32 * ty + tx] != 8) sc[32 * ty + tx] = static_cast<unsigned char>(pal);
        }
    }
}

// The cube of sub-palette p: counts and component sums of its tiles' unmasked pixels.
static void fill_cube(int p)
{
    // Only h needs clearing, because the three component tables are rewritten in full from it
    // below.
    std::memset(h, 0, sizeof h);
    for (int t = 0; t < 32 * 32; ++t) {
        if (sc[t] != p) continue;
        const int x0 = 8 * (t % 32), y0 = 8 * (t / 32);
        for (int y = y0; y < y0 + 8; ++y)
            for (int x = x0; x < x0 + 8; ++x) {
                const int i = y * kSide + x;
                if (mask[i]) continue;
                const unsigned char* px = msx + 3 * i;
                h[px[0]][px[1]][px[2]]++;
            }
    }
    for (int r = 0; r < 32; ++r)
        for (int g = 0; g < 32; ++g)
            for (int b = 0; b < 32; ++b) {
                // All pixels of a cell share the same components, so a product replaces adding
                // them up pixel by pixel.
                hr[r][g][b] = r * h[r][g][b];
                hg[r][g][b] = g * h[r][g][b];
                hb[r][g][b] = b * h[r][g][b];
            }
}

// Starts with one box over the whole cube and repeatedly cuts the box with the largest error until
// there is one per palette colour or no error is left. fill_cube and build_sums must come before
// calc, which reads the sum tables.
void quant0(int p)
{
    for (int d = -31; d <= 31; ++d) sqtbl[d + 31] = d * d;
    fill_cube(p);
    build_sums();
    int32_t* b0 = cell[0];
    b0[CELL_R0] = b0[CELL_G0] = b0[CELL_B0] = 0;
    b0[CELL_RL] = b0[CELL_GL] = b0[CELL_BL] = 32;
    calc(0);
    const int L = colours_per_palette();
    int k = L;
    for (int j = 1; j < L; ++j) {
        const int i = sel_divide_cell(j);
        // Each box now holds a single colour, so the j boxes made so far are enough and cutting
        // stops early.
        if (i == -1) {
            k = j;
            break;
        }
        divide(i, j);
    }
    makecolor(p, k);
}

void calc(int box)
{
    calc_box(cell[box]);
}

// Looks at boxes 0..n-1 and returns the one with the largest error, the lowest index on a tie, or
// -1 when there is no error left to reduce.
int sel_divide_cell(int n)
{
    int best = 0;
    for (int i = 1; i < n; ++i)
        if (cell[i][CELL_ERR] > cell[best][CELL_ERR]) best = i;
    return cell[best][CELL_ERR] == 0 ? -1 : best;
}

// Tries a cut at the mean on each axis and keeps the one whose halves have the smallest total
// error. The lower half replaces box i and the upper half goes to j. Box i must already have been
// trimmed by calc_box.
void divide(int i, int j)
{
    static const int order[3] = {0, 2, 1};  // red, blue, green
    int32_t lower[3][CELL_WORDS], upper[3][CELL_WORDS];
    int64_t err[3];
    for (int axis : order) {
        // Adding the axis to a red index relies on the red, green and blue fields standing next to
        // each other in that order.
        const int32_t len = cell[i][CELL_RL + axis];
        if (len < 2) {
            err[axis] = kSentinelError;
            continue;
        }
        // Length of the lower half, which ends just below the mean. A box over 4..9 with mean 6
        // gives d = 2: cells 4..5 and 6..9. As a trimmed box has pixels in its first and last
        // planes, neither half is empty.
        int32_t d = cell[i][CELL_MR + axis] - cell[i][CELL_R0 + axis];
        // A mean that rounds to the first plane would leave the lower half without cells, so it
        // gets that one plane.
        if (d == 0) d = 1;
        std::memcpy(lower[axis], cell[i], sizeof lower[axis]);
        std::memcpy(upper[axis], cell[i], sizeof upper[axis]);
        lower[axis][CELL_RL + axis] = d;
        upper[axis][CELL_R0 + axis] += d;
        upper[axis][CELL_RL + axis] -= d;
        calc_box(lower[axis]);
        calc_box(upper[axis]);
        err[axis] = int64_t(lower[axis][CELL_ERR]) + upper[axis][CELL_ERR];
    }
    // On equal errors red goes before green and green before blue: 5, 5, 5 cuts red, and 9, 4, 4
    // cuts green.
    int axis;
    if (err[0] <= err[1] && err[0] <= err[2])
        axis = 0;
    else if (err[2] < err[1])
        axis = 2;
    else
        axis = 1;
    // A box with an error to split always has an axis of length 2 or more whose trial
    // beats the sentinel, so the chosen trial has been computed.
    if (cell[i][CELL_RL + axis] < 2) return;
    // Both halves were trimmed and measured during the trial, so they can be selected for the next
    // cut without another calc.
    std::memcpy(cell[i], lower[axis], sizeof cell[i]);
    std::memcpy(cell[j], upper[axis], sizeof cell[j]);
}

// Sorts the first k boxes from dark to light and stores their means as entries 1..k of sub-palette
// p. This reorders cell itself, so it has to follow the last cut. Entry 0 and entries past k are
// not written.
void makecolor(int p, int k)
{
    for (int i = 0; i < k - 1; ++i)
        for (int j = i + 1; j < k; ++j)
            if (luminance_less(cell[j], cell[i])) {
                int32_t tmp[CELL_WORDS];
                std::memcpy(tmp, cell[i], sizeof tmp);
                std::memcpy(cell[i], cell[j], sizeof tmp);
                std::memcpy(cell[j], tmp, sizeof tmp);
            }
    for (int c = 1; c <= k; ++c) {
        unsigned char* e = palet + 3 * (16 * p + c);
        e[0] = static_cast<unsigned char>(cell[c - 1][CELL_MR]);
        e[1] = static_cast<unsigned char>(cell[c - 1][CELL_MG]);
        e[2] = static_cast<unsigned char>(cell[c - 1][CELL_MB]);
    }
}

// Returns the entry, from 1 up, nearest to the pixel at x, y. On a tie the lower entry wins, the
// same rule as in nearest_colours, and the two must stay in agreement.
int ppm_getcolor(int p, int x, int y)
{
    const unsigned char* px = msx + 3 * (y * kSide + x);
    const int L = colours_per_palette();
    int best = 1, bestdist = 0;
    for (int c = 1; c <= L; ++c) {
        const unsigned char* e = palet + 3 * (16 * p + c);
        const int d = (e[0] - px[0]) * (e[0] - px[0]) + (e[1] - px[1]) * (e[1] - px[1]) +
                      (e[2] - px[2]) * (e[2] - px[2]);
        if (c == 1 || d < bestdist) {
            bestdist = d;
            best = c;
        }
    }
    return best;
}

// Returns the squared error of drawing the 8x8 tile with its top left pixel at x, y in sub-palette
// p, and fills choices with 64 entry numbers, row by row. Masked pixels get 0 and add no error.
int gosa(int x, int y, int p, unsigned char* choices)
{
    int err = 0;
    for (int dy = 0; dy < 8; ++dy)
        for (int dx = 0; dx < 8; ++dx) {
            const int i = (y + dy) * kSide + x + dx;
            if (mask[i]) {
                choices[8 * dy + dx] = 0;
                continue;
            }
            const int c = ppm_getcolor(p, x + dx, y + dy);
            choices[8 * dy + dx] = static_cast<unsigned char>(c);
            const unsigned char* e = palet + 3 * (16 * p + c);
            const unsigned char* px = msx + 3 * i;
            err += (e[0] - px[0]) * (e[0] - px[0]) + (e[1] - px[1]) * (e[1] - px[1]) +
                   (e[2] - px[2]) * (e[2] - px[2]);
        }
    return err;
}

// Gives each tile its best enabled sub-palette in sc, writes the entry numbers to fz and returns
// the summed error. The sub-palettes must be up to date, as the distances are computed once at the
// start.
double step2()
{
    // gosa for every tile and sub-palette, from the nearest colours of the distinct colours.
    number_colours();
    for (int p = 0; p < 8; ++p)
        if (usep[p] == 1) nearest_colours(p);
    double total = 0;
    for (int ty = 0; ty < 32; ++ty)
        for (int tx = 0; tx < 32; ++tx) {
            const int x0 = 8 * tx, y0 = 8 * ty;
            if (tile_all_masked(tx, ty)) {
                // Replaces the mark 8 by a real sub-palette number. Sub-palette 0 is not affected,
                // since fill_cube skips masked pixels.
                sc[32 * ty + tx] = 0;
                for (int dy = 0; dy < 8; ++dy) std::memset(fz + (y0 + dy) * kSide + x0, 0, 8);
                continue;
            }
            int best = -1, besterr = 0;
            for (int p = 0; p < 8; ++p) {
                if (usep[p] != 1) continue;
                const int32_t* dist = near_dist[p].data();
                int err = 0;
                for (int dy = 0; dy < 8; ++dy) {
                    const int32_t* id = &pixel_id[(y0 + dy) * kSide + x0];
                    for (int dx = 0; dx < 8; ++dx)
                        if (id[dx] >= 0) err += dist[id[dx]];
                }
                // The first enabled sub-palette is taken unconditionally; after that only a
                // smaller error wins, so ties stay with the lowest number.
                if (best < 0 || err < besterr) {
                    best = p;
                    besterr = err;
                }
            }
            if (best < 0) continue;  // no sub-palette in use
            total += besterr;
            sc[32 * ty + tx] = static_cast<unsigned char>(best);
            const int32_t* choice = near_choice[best].data();
            for (int dy = 0; dy < 8; ++dy) {
                const int32_t* id = &pixel_id[(y0 + dy) * kSide + x0];
                unsigned char* out = fz + (y0 + dy) * kSide + x0;
                for (int dx = 0; dx < 8; ++dx) out[dx] = id[dx] >= 0 ? static_cast<unsigned char>(choice[id[dx]]) : 0;
            }
        }
    return total;
}

// Repeats palette building and tile assignment until the total error stops falling, and returns
// the last total. sc, palet and fz are left as the final round made them.
int quant_palette_groups(int k)
{
    setnullchr();
    setscpalet(k);
    // Larger than a total can be, so at least two rounds are run.
    int prev = INT_MAX;
    for (;;) {
        for (int p = 0; p < 8; ++p)
            if (usep[p] == 1) quant0(p);
        const int e = static_cast<int>(step2());
        // Totals of 900, 700 and 720 end in the third round and return 720. The loop must end,
        // because whole totals that cannot go below zero cannot fall forever.
        if (e >= prev) return e;
        prev = e;
    }
}
