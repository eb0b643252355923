// N-colour reduction: 15-bit histogram, median cut into boxes, nearest-colour mapping.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "converters/quant/quant.hpp"

namespace {

// Reduces a picture to newcolors palette entries in three passes over shared globals. makehist
// counts the unmasked pixels of msx into chist, mediancut reorders those records in place while
// cutting them into boxes and writes one palet colour per box, and colorchg replaces each unmasked
// pixel by its nearest entry. colors has to hold the record count before mediancut runs. colorchg
// reads components of 0..31 and leaves palette values in their place, so it comes last.
struct Box {
    int32_t first;  // index of the box's first histogram record
    int32_t n;      // number of records
    int32_t sum;    // pixel sum
};

int component(const HistRecord& rec, int axis)
{
    return axis == 0 ? rec.r : axis == 1 ? rec.g : rec.b;
}

}  // namespace

int makehist()
{
    std::vector<int32_t> counter(32768, 0);
    const int npix = xwide * ywide;
    for (int i = 0; i < npix; ++i) {
        if (mask[i]) continue;
        const unsigned char* px = msx + 3 * i;
        // Five bits per component, red lowest: (3, 2, 1) counts at 3 + 64 + 1024 = 1091. A
        // component above 31 would spill into its neighbour's bits.
        counter[px[0] + 32 * px[1] + 1024 * px[2]]++;
    }
    int n = 0;
    for (int32_t c : counter)
        if (c) ++n;
    // Room for one record is requested even when there are none, because malloc(0) may return null
    // and an empty histogram would then pass for a lack of memory.
    chist = static_cast<HistRecord*>(std::malloc(sizeof(HistRecord) * (n ? n : 1)));
    if (!chist) {
        std::fputs("out of memory.\n", stdout);
        std::exit(1);
    }
    int k = 0;
    for (int idx = 0; idx < 32768; ++idx) {
        if (!counter[idx]) continue;
        // Undoes the index and scales to eight bits: 1091 becomes red 24, green 16, blue 8.
        chist[k++] = HistRecord{(idx & 31) * 8, ((idx >> 5) & 31) * 8, (idx >> 10) * 8, counter[idx]};
    }
    return n;
}

void freehist()
{
    std::free(chist);
    chist = nullptr;
}

void mediancut()
{
    const int nbox = newcolors;
    Box* box = new (std::nothrow) Box[nbox > 0 ? nbox : 1];
    if (!box) {
        std::fputs("out of memory.\n", stdout);
        std::fflush(stdout);
        std::exit(1);
    }
    std::memset(palet, 0, 3 * static_cast<size_t>(nbox));
    if (colors == 0 || nbox <= 0) {
        delete[] box;
        return;
    }

    box[0] = Box{0, colors, xwide * ywide};
    int b = 1;
    while (b < nbox) {
        // The boxes stand in falling order of sum, so the first with two or more records has the
        // largest sum of those that can be cut.
        int i = 0;
        while (i < b && box[i].n <= 1) ++i;
        // With one record left in each box there are no more colours to separate; the remaining
        // entries keep the zeros set above.
        if (i == b) break;

        HistRecord* rec = chist + box[i].first;
        const int n = box[i].n;
        int lo[3] = {rec[0].r, rec[0].g, rec[0].b};
        int hi[3] = {lo[0], lo[1], lo[2]};
        for (int k = 1; k < n; ++k)
            for (int a = 0; a < 3; ++a) {
                const int v = component(rec[k], a);
                lo[a] = std::min(lo[a], v);
                hi[a] = std::max(hi[a], v);
            }
        int axis;
        // Ranges of 96, 64 and 200 cut blue here, but green when weighted (28.7, 37.6, 22.8). Ties
        // go to red, then green.
        if (axisflag == 1) {
            const int dr = hi[0] - lo[0], dg = hi[1] - lo[1], db = hi[2] - lo[2];
            axis = (dr >= dg && dr >= db) ? 0 : (dg >= db ? 1 : 2);
        } else {
            // Each weighted range is kept in single precision, as the comparison is defined.
            const float wr = static_cast<float>(0.299 * (hi[0] - lo[0]));
            const float wg = static_cast<float>(0.587 * (hi[1] - lo[1]));
            const float wb = static_cast<float>(0.114 * (hi[2] - lo[2]));
            axis = (wr >= wg && wr >= wb) ? 0 : (wg >= wb ? 1 : 2);
        }
        // Only this box's slice of chist is reordered, so the ranges of the other boxes stay
        // valid.
        std::stable_sort(rec, rec + n, [axis](const HistRecord& x, const HistRecord& y) {
            return component(x, axis) < component(y, axis);
        });

        const int sum = box[i].sum;
        int lower = rec[0].count;
        int k;
        // Stopping at n - 2 leaves the upper box at least one record. Counts 1, 2, 3, 4 with sum
        // 10 end with k = 3: three records totalling 6 below, one of 4 above.
        for (k = 1; k <= n - 2; ++k) {
            if (lower >= sum / 2) break;
            lower += rec[k].count;
        }
        box[b] = Box{box[i].first + k, n - k, sum - lower};
        box[i].n = k;
        box[i].sum = lower;
        ++b;
        std::stable_sort(box, box + b, [](const Box& x, const Box& y) { return x.sum > y.sum; });
    }

    for (int j = 0; j < b; ++j) {
        const HistRecord* rec = chist + box[j].first;
        const int n = box[j].n;
        unsigned char* out = palet + 3 * j;
        // Reds 0, 8 and 88 with counts 6, 1 and 1 give 96 / 8 = 12 as the pixel mean, 96 / 3 = 32
        // as the mean of records, and 44 as the middle of the range.
        if (meanmode == 0) {
            int64_t s[3] = {0, 0, 0}, cnt = 0;
            for (int k = 0; k < n; ++k) {
                s[0] += int64_t(rec[k].r) * rec[k].count;
                s[1] += int64_t(rec[k].g) * rec[k].count;
                s[2] += int64_t(rec[k].b) * rec[k].count;
                cnt += rec[k].count;
            }
            for (int a = 0; a < 3; ++a) out[a] = static_cast<unsigned char>(std::min<int64_t>(s[a] / cnt, 255));
        } else if (meanmode == 1) {
            int64_t s[3] = {0, 0, 0};
            for (int k = 0; k < n; ++k) {
                s[0] += rec[k].r;
                s[1] += rec[k].g;
                s[2] += rec[k].b;
            }
            for (int a = 0; a < 3; ++a) out[a] = static_cast<unsigned char>(s[a] / n);
        } else {
            int lo[3] = {rec[0].r, rec[0].g, rec[0].b};
            int hi[3] = {lo[0], lo[1], lo[2]};
            for (int k = 1; k < n; ++k)
                for (int a = 0; a < 3; ++a) {
                    lo[a] = std::min(lo[a], component(rec[k], a));
                    hi[a] = std::max(hi[a], component(rec[k], a));
                }
            for (int a = 0; a < 3; ++a) out[a] = static_cast<unsigned char>((hi[a] + lo[a]) / 2);
        }
    }
    delete[] box;
}

void colorchg()
{
    // The nearest entry depends only on the pixel's colour: search once per distinct colour.
    std::vector<int> nearest(32768, -1);
    const int npix = xwide * ywide;
    for (int i = 0; i < npix; ++i) {
        unsigned char* px = msx + 3 * i;
        if (mask[i]) {
            px[0] = maskrgb[0];
            px[1] = maskrgb[1];
            px[2] = maskrgb[2];
            continue;
        }
        const int key = px[0] + 32 * px[1] + 1024 * px[2];
        int best = nearest[key];
        if (best < 0) {
            // Scaled by 8 like the histogram records, so that pixel and palette are compared on
            // one scale.
            const int r = 8 * px[0], g = 8 * px[1], b = 8 * px[2];
            int bestdist = 2000000000;
            best = 0;
            for (int p = 0; p < newcolors; ++p) {
                const unsigned char* e = palet + 3 * p;
                const int dist = (r - e[0]) * (r - e[0]) + (g - e[1]) * (g - e[1]) + (b - e[2]) * (b - e[2]);
                // Strictly nearer, so the lower index wins a tie.
                if (dist < bestdist) {
                    bestdist = dist;
                    best = p;
                }
            }
            nearest[key] = best;
        }
        const unsigned char* e = palet + 3 * best;
        px[0] = e[0];
        px[1] = e[1];
        px[2] = e[2];
    }
}
