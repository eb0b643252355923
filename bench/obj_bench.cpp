// The object editor's panel display: the full redraw of an object of 128 used parts (grid,
// axes, parts, frames) at each zoom, opaque and transparent, beside a memset of the display's
// 65,536 bytes as the yardstick.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "editor/obj/obj_model.hpp"

namespace {

void setup()
{
    static bool done = false;
    if (done) return;
    done = true;
    alloc_pools();
    default_mode_state();
    default_settings();
    std::mt19937 rng(5);
    for (Character* c : chars)
        for (uint8_t& d : c->dot) d = static_cast<uint8_t>(rng() & 0x7f);
    objbk[0].sizepair = 3;  // 16 and 32 pixels
    obj_bank = 0;
    for (int k = 0; k < kObjParts; ++k) {
        ObjPart& q = *objchr[0][k];
        q.flags = static_cast<uint8_t>(0x80 | (k & 1));
        q.flip = static_cast<uint8_t>(k & 3);
        q.palette = static_cast<uint8_t>(k & 7);
        q.x = static_cast<int8_t>(static_cast<int>(rng() % 160) - 80);
        q.y = static_cast<int8_t>(static_cast<int>(rng() % 160) - 80);
        q.character = static_cast<uint16_t>(rng() % 512);
    }
}

void BM_Memset(benchmark::State& state)
{
    std::vector<uint8_t> buf(512 * 256);
    for (auto _ : state) {
        for (int y = 0; y < 256; ++y) std::memset(buf.data() + y * 512, 7, 256);
        benchmark::DoNotOptimize(buf.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memset);

// Args: zoom index, real switch.
void BM_Display(benchmark::State& state)
{
    setup();
    objpara[0].object = 0;
    objpara[0].zoom = static_cast<int>(state.range(0));
    objpara[0].real = static_cast<int>(state.range(1));
    objpara[0].frame = 1;
    objpara[0].origin_x = objpara[0].origin_y = 128;
    std::vector<uint8_t> buf(512 * 512);
    for (auto _ : state) {
        obj_render_display(0, buf.data(), 512, 256, 256);
        benchmark::DoNotOptimize(buf.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Display)->ArgsProduct({{0, 1, 2}, {0, 1}});

}  // namespace

BENCHMARK_MAIN();
