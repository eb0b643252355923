// Map editor: the full edit-area render and a marked redraw after a sheet edit, at each
// character size and zoom, and a whole panel view.
#include <benchmark/benchmark.h>

#include "editor/map/map_edit.hpp"
#include "editor/map/map_render.hpp"

namespace {

// Every benchmark here calls this first, but the static flag lets only the first call fill the
// pools, so the sizes, zooms and marks that differ between benchmarks are set by each one after
// the call.
void fill()
{
    static bool done = false;
    if (done) return;
    done = true;
    alloc_pools();
    for (int n = 0; n < kBanks * kCharsPerBank; ++n)
        for (int i = 0; i < 64; ++i) chars[n]->dot[i] = static_cast<uint8_t>((n + i) & 255);
    for (int p = 0; p < kPanelCells; ++p) *plchar[p] = ScreenCell{static_cast<uint8_t>(p & 3), 0, 1, 1, static_cast<uint16_t>(p & 1023)};
    // The third field takes the even numbers 0 to 30 along sixteen cells, then the last field
    // steps by one: cell 17 gets 34 & 31 = 2 and 17 >> 4 = 1.
    for (int i = 0; i < kMapCells; ++i)
        *mpchar[i] = MapCell{1, 0, static_cast<uint16_t>((i * 2) & 31), static_cast<uint16_t>((i >> 4) & 511)};
    map_bank = 0;
    map_pbank[0] = 0;
    plbank[0].bitmode = 1;
    plbank[0].pnl_w = 1;
    plbank[0].pnl_h = 1;
}

void BM_MapFullRender(benchmark::State& s)
{
    fill();
    plbank[0].charsize = static_cast<int>(s.range(0));
    map_zoom = static_cast<int>(s.range(1));
    map_top = 0;
    tbl_data_set(wr_tbl, 1);
    for (auto _ : s) {
        map_data_cnv(map_dbuf);
        benchmark::ClobberMemory();
    }
    // The table is global, so the marks are cleared for whichever benchmark runs next.
    tbl_data_set(wr_tbl, 0);
}
BENCHMARK(BM_MapFullRender)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1});

void BM_MapMarkedRedraw(benchmark::State& s)
{
    fill();
    plbank[0].charsize = 0;
    map_zoom = 0;
    // Clearing first leaves just the 64 entries set below marked, whatever ran before.
    tbl_data_set(wr_tbl, 0);
    for (int p = 0; p < 64; ++p) wr_tbl[p] = 1;  // two sheet rows changed
    for (auto _ : s) {
        map_data_cnv(map_dbuf);
        benchmark::ClobberMemory();
    }
    tbl_data_set(wr_tbl, 0);
}
BENCHMARK(BM_MapMarkedRedraw);

void BM_PanelView(benchmark::State& s)
{
    fill();
    plbank[0].charsize = static_cast<int>(s.range(0));
    pnl_zoom = 0;
    for (auto _ : s) {
        pnl_data_cnv(pnl_dbuf, 0, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PanelView)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
