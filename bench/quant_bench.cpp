// Colour-reduction core on a 256x256 photo-like work image: median cut to N colours,
// and the palette groups with the summed-volume statistics or the plain cube scan.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "converters/quant/quant.hpp"
#include "converters/quant/tests/reference_quant.hpp"

namespace {

// 5-bit components of a smooth picture with noise and a few sharp edges.
std::vector<unsigned char> photo()
{
    std::vector<unsigned char> img(3 * 65536);
    unsigned seed = 2024;
    // A linear congruential step in wrapping unsigned arithmetic; dropping the low 16 bits gives 0
    // to 65535, and the fixed seed gives the same picture every time.
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const int n = int(next() % 7) - 3;
            unsigned char* p = &img[3 * (256 * y + x)];
            p[0] = (unsigned char)std::clamp((x + y) / 16 + n, 0, 31);
            // The 5 added from x = 151 on makes a vertical edge: at y = 80 the value is 10 - n
            // left of it and 15 right of it.
            p[1] = (unsigned char)std::clamp(y / 8 + (x > 150 ? 5 : -n), 0, 31);
            p[2] = (unsigned char)std::clamp(((x * y) >> 11) + n, 0, 31);
        }
    return img;
}

void BM_MedianCut(benchmark::State& state)
{
    const std::vector<unsigned char> source = photo();
    std::vector<unsigned char> image(source.size()), planemask(65536, 0);
    const int n = int(state.range(0));
    std::vector<unsigned char> palette(3 * n);
    xwide = ywide = 256;
    // The quantiser works on globals that here point into local vectors, so each benchmark must
    // set them itself before calling it.
    mask = planemask.data();
    palet = palette.data();
    newcolors = n;
    for (auto _ : state) {
        // Every pass reduces the untouched picture again; this copy of 196,608 bytes counts in the
        // measured time.
        image = source;
        msx = image.data();
        colors = makehist();
        mediancut();
        freehist();
        colorchg();
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(BM_MedianCut)->Arg(15)->Arg(255)->Unit(benchmark::kMillisecond);

// The routine under test is a template argument, so both versions get the same input and setup.
template <int (*Iterate)(int)>
void palette_groups(benchmark::State& state)
{
    std::vector<unsigned char> image = photo(), planemask(65536, 0), index(65536), palette(384);
    xwide = ywide = 256;
    msx = image.data();
    mask = planemask.data();
    fz = index.data();
    palet = palette.data();
    bit2flag = 0;
    const int k = int(state.range(0));
    // Switches on the first k of eight entries: k = 2 gives two ones and then six zeros.
    for (int p = 0; p < 8; ++p) usep[p] = p < k;
    for (auto _ : state) {
        std::fill(palette.begin(), palette.end(), 0);
        benchmark::DoNotOptimize(Iterate(k));
    }
}

void BM_PaletteGroups(benchmark::State& state)
{
    palette_groups<quant_palette_groups>(state);
}
BENCHMARK(BM_PaletteGroups)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_PaletteGroupsPlainScan(benchmark::State& state)
{
    palette_groups<ref_palette_groups>(state);
}
// Two fixed passes, instead of a count chosen by the library.
BENCHMARK(BM_PaletteGroupsPlainScan)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
