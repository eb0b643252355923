// The screen rasteriser: the whole 1024 x 896 edit area of a bank of set, flipped cells at each
// cell size and zoom, the character window's image of a bank at each zoom, and a memcpy of the
// edit area's 917,504 bytes as the yardstick.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "editor/scr/screen_raster.hpp"

namespace {

void fill_pools()
{
    static bool done = false;
    if (done) return;
    done = true;
    alloc_pools();
    std::mt19937 rng(7);
    for (int i = 0; i < kBanks * kCharsPerBank; ++i)
        for (uint8_t& d : chars[i]->dot) d = static_cast<uint8_t>(rng());
    for (int i = 0; i < kScreenCells; ++i)
        *scchar[i] = {static_cast<uint8_t>(rng() & 3), 0, static_cast<uint8_t>(rng() & 7), 1,
                      static_cast<uint16_t>(rng() & 1023)};
    scbank[0] = BankRecord{};
    scbank[0].bitmode = 1;
}

void BM_Memcpy(benchmark::State& state)
{
    std::vector<uint8_t> a(kScrImageW * kScrImageH, 1), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(a.size()));
}
BENCHMARK(BM_Memcpy);

// Argument: k = cell size * 2 + zoom.
void BM_EditArea(benchmark::State& state)
{
    fill_pools();
    scr_bank = 0;
    scbank[0].charsize = static_cast<int>(state.range(0)) >> 1;
    scr_zoom = static_cast<int>(state.range(0)) & 1;
    scbank[0].view_x = scbank[0].view_y = 0;
    std::vector<uint8_t> buf(kScrImageW * kScrImageH);
    for (auto _ : state) {
        scr_data_cnv_buffer(buf.data());
        benchmark::DoNotOptimize(buf.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(buf.size()));
}
BENCHMARK(BM_EditArea)->DenseRange(0, 3);

// Argument: the character window's zoom.
void BM_CharacterWindow(benchmark::State& state)
{
    fill_pools();
    scbank[0].charsize = 0;
    const int z = static_cast<int>(state.range(0));
    std::vector<uint8_t> img(kChrImageW * kChrImageH);
    for (auto _ : state) {
        char_data_cnv(img.data(), scbank, 0, z);
        benchmark::DoNotOptimize(img.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * (128 << z) * (512 << z));
}
BENCHMARK(BM_CharacterWindow)->DenseRange(0, 2);

}  // namespace

BENCHMARK_MAIN();
