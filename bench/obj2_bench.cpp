// The OBJ2 object view picture: the big 512 x 512 view with 64 overlapping parts painted back to
// front, by zoom (0-2) and display mode (opaque picture, colour 0 left out), and a memset of
// the buffer as the yardstick.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "editor/obj2/obj2_render.hpp"
#include "editor/obj2/obj2_state.hpp"

namespace {

Obj2Object& scene() {
    static Obj2Object o{};
    static bool made = false;
    if (made) return o;
    if (!chars[0]) alloc_pools();
    std::mt19937 rng(5);
    for (auto* c : chars)
        for (auto& d : c->dot) d = static_cast<uint8_t>(rng() & 0x7f);
    for (int i = 0; i < kObj2Parts; ++i) {
        Obj2Part& p = o.part[i];
        p.b[0] = static_cast<uint8_t>(0x80 | ((i & 1) << 6));
        p.set_character(static_cast<int>(rng() & 0xfff));
        p.set_x(static_cast<int>(rng() % 96) - 48);
        p.set_y(static_cast<int>(rng() % 96) - 48);
        p.set_flip(i & 2 ? 1 : 0, i & 4 ? 1 : 0);
        p.set_palette(i & 7);
    }
    made = true;
    return o;
}

void BM_View(benchmark::State& state) {
    Obj2Object& o = scene();
    std::vector<uint8_t> buf(512 * 512);
    Obj2Canvas c{buf.data(), 512, 512, 512, 200, 201};
    Obj2View v{};
    v.zoom = static_cast<int>(state.range(0));
    v.real = static_cast<int>(state.range(1));
    v.frame = 1;
    v.index = 4;
    Obj2BankRecord r{0, 0, 1, 3, 0};  // 16 x 16 and 32 x 32 parts
    for (auto _ : state) {
        obj2_render_view(c, v, o, r, 0);
        benchmark::DoNotOptimize(buf.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(buf.size()));
}
BENCHMARK(BM_View)->ArgsProduct({{0, 1, 2}, {0, 1}});

void BM_Memset(benchmark::State& state) {
    std::vector<uint8_t> buf(512 * 512);
    for (auto _ : state) {
        std::memset(buf.data(), static_cast<int>(state.iterations() & 0xff), buf.size());
        benchmark::DoNotOptimize(buf.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(buf.size()));
}
BENCHMARK(BM_Memset);

}  // namespace

BENCHMARK_MAIN();
