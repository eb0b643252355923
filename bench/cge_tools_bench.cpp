// The character editor's heavy tools: the paint fill of the whole visible area (a plain field
// and a comb that pushes many seeds) and the rotation of square blocks at a quarter turn and at
// an angle that needs the computed sine and cosine.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "editor/cge/block_tools.hpp"
#include "editor/cge/cge_state.hpp"
#include "editor/cge/paint_tool.hpp"

namespace {

void view_setup()
{
    char_bank = 0;
    cgbank[0] = BankRecord{};
    cgbank[0].bitmode = 1;
    char_zoom = 0;
    col_sw = 0;
    atr_sw = 0;
}

void BM_PaintFill(benchmark::State& state)
{
    view_setup();
    const bool comb = state.range(0) == 1;
    std::vector<uint8_t> image(kBankImageBytes), work(kCanvasBytes);
    const CanvasGeometry g = current_canvas_geometry();
    for (auto _ : state) {
        state.PauseTiming();
        std::memset(image.data(), 0, image.size());
        if (comb)
            for (int x = 0; x < 256; x += 2)
                for (int y = 1; y < 192; ++y) image[y * 256 + x] = 1;
        state.ResumeTiming();
        paint_fill(image.data(), work.data(), g, 1, 0, 5, kPaintNumber);
        benchmark::DoNotOptimize(image.data());
    }
    state.SetItemsProcessed(state.iterations() * 256 * 192);
}
BENCHMARK(BM_PaintFill)->Arg(0)->Arg(1);

void BM_RotateSquare(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0)), a = static_cast<int>(state.range(1));
    std::vector<uint8_t> source(n * n), target(n * n);
    for (int i = 0; i < n * n; ++i) source[i] = static_cast<uint8_t>(i & 15);
    for (auto _ : state) {
        rotate_square(source.data(), target.data(), n, a, 0x10);
        benchmark::DoNotOptimize(target.data());
    }
    state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(BM_RotateSquare)->Args({64, 900})->Args({64, 450})->Args({192, 900})->Args({192, 333});

void BM_RotateBlock(benchmark::State& state)
{
    view_setup();
    std::vector<uint8_t> image(kBankImageBytes, 0x13), work(kCanvasBytes);
    const CanvasGeometry g = current_canvas_geometry();
    for (auto _ : state) {
        rotate_block(image.data(), work.data(), g, {0, 0, 127, 127}, 450);
        benchmark::DoNotOptimize(image.data());
    }
    state.SetItemsProcessed(state.iterations() * 128 * 128);
}
BENCHMARK(BM_RotateBlock);

}  // namespace

BENCHMARK_MAIN();
