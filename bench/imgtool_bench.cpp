// print_image as img_kiv runs it after a command, without the X transfer: the analysis
// (count, the quantiser above 256 colours, the hue sort, the colour numbers) and the filling
// of the 512x512 display buffer and its colour cells; and palshrink's reduction behind
// 固定色変換256 (255 colours and three fixed ones besides the key colour).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "imagetool/colour_stats.hpp"
#include "imagetool/fixed_colours.hpp"
#include "imagetool/image_view.hpp"
#include "imagetool/imgtool_state.hpp"

namespace {

CellColours cells;

void fill_display() {
    print_image_fill();
    print_image_cells(cells);
}

// A smooth picture of 65,536 colours, or one of `colours` colours in vertical stripes.
void picture(int colours) {
    for (int i = 0; i < kImgPixels; ++i) {
        uint8_t* p = image_work_rgb + 3 * i;
        const int x = i % kImgSide, y = i / kImgSide;
        if (colours == 0) {
            p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = static_cast<uint8_t>(x ^ y);
        } else {
            const int c = x * colours / kImgSide;
            p[0] = static_cast<uint8_t>(c * 7), p[1] = static_cast<uint8_t>(c * 13), p[2] = static_cast<uint8_t>(c);
        }
    }
}

void BM_print_image(benchmark::State& state) {
    imgtool_state_reset();
    imgtool_show_hook = fill_display;
    picture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        print_image();
        benchmark::DoNotOptimize(print_image_buf);
    }
}
BENCHMARK(BM_print_image)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_palshrink(benchmark::State& state) {
    picture(static_cast<int>(state.range(0)));
    std::vector<uint8_t> image(kRawRgbBytes);
    const std::vector<FixedRgb> fixed = {{255, 0, 0}, {0, 128, 16}, {8, 8, 8}};
    for (auto _ : state) {
        std::memcpy(image.data(), image_work_rgb, kRawRgbBytes);
        fixed_colour_reduce(image.data(), 255, FixedRgb{0, 0, 0}, fixed);
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(BM_palshrink)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
