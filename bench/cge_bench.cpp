// The character editor's canvas render: the dot zoom of the whole 1024 x 768 view at each zoom,
// the painter-by-painter reference, the render followed by the XPutImage into the canvas pixmap
// (when DISPLAY names an 8-bit server), and a memcpy of the 786,432 bytes as the yardstick.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <cstring>
#include <random>
#include <vector>

#include "editor/cge/cge_state.hpp"
#include "editor/cge/dot_zoom.hpp"
#include "editor/shell/xlayer/shared_image.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

namespace {

std::vector<uint8_t> bank_image()
{
    std::vector<uint8_t> img(kBankImageBytes);
    std::mt19937 rng(11);
    for (auto& p : img) p = static_cast<uint8_t>(rng());
    return img;
}

void BM_Memcpy(benchmark::State& state)
{
    std::vector<uint8_t> a(kCanvasBytes, 1), b(kCanvasBytes);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), kCanvasBytes);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kCanvasBytes);
}
BENCHMARK(BM_Memcpy);

void BM_DotZoom(benchmark::State& state)
{
    auto img = bank_image();
    std::vector<uint8_t> out(kCanvasBytes);
    int zoom = static_cast<int>(state.range(0));
    for (auto _ : state) {
        dot_zoom_view(img.data(), out.data(), 1, zoom, 0, 0);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kCanvasBytes);
}
BENCHMARK(BM_DotZoom)->Arg(0)->Arg(1)->Arg(2);

void BM_DotZoomPainters(benchmark::State& state)
{
    auto img = bank_image();
    std::vector<uint8_t> out(kCanvasBytes);
    int zoom = static_cast<int>(state.range(0));
    for (auto _ : state) {
        dot_zoom_view_painters(img.data(), out.data(), 1, zoom, 0, 0);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kCanvasBytes);
}
BENCHMARK(BM_DotZoomPainters)->Arg(0)->Arg(1)->Arg(2);

// One connection for the whole run, kept open: a server that resets when its last client leaves
// (an Xvfb without -noreset) could still be resetting when the next figure connects.
Display* bench_display()
{
    static Display* const d = XOpenDisplay(nullptr);
    return d;
}

// The render and its put into a 1024 x 768 pixmap, waited for with XSync: through the
// connection (a plain image over a buffer of ours), or through the editor's canvas image, whose
// pixels the server shares where it can.
void canvas_render_and_put(benchmark::State& state, bool shared)
{
    display = bench_display();
    if (!display || DefaultDepth(display, DefaultScreen(display)) != 8) {
        state.SkipWithError("needs DISPLAY on an 8-bit server");
        display = nullptr;
        return;
    }
    int screen = DefaultScreen(display);
    visual = DefaultVisual(display, screen);
    depth = 8;
    Root = RootWindow(display, screen);
    Pixmap pix = XCreatePixmap(display, Root, kCanvasWidth, kCanvasHeight, 8);
    GC g = XCreateGC(display, pix, 0, nullptr);
    auto img = bank_image();
    std::vector<uint8_t> buffer(kCanvasBytes);
    XImage* image = shared ? Imagecreate_shared(kCanvasWidth, kCanvasHeight)
                           : Imagecreate(kCanvasWidth, kCanvasHeight);
    if (!shared) image->data = reinterpret_cast<char*>(buffer.data());
    uint8_t* out = reinterpret_cast<uint8_t*>(image->data);
    int zoom = static_cast<int>(state.range(0));
    for (auto _ : state) {
        dot_zoom_view(img.data(), out, 1, zoom, 0, 0);
        Imageputp(pix, g, image, 0, 0, 0, 0, kCanvasWidth, kCanvasHeight);
        XSync(display, False);
    }
    state.SetBytesProcessed(state.iterations() * kCanvasBytes);
    if (shared) {
        Imagedestroy_shared(image);
    } else {
        image->data = nullptr;
        XDestroyImage(image);
    }
    XFreeGC(display, g);
    XFreePixmap(display, pix);
    display = nullptr;
}
void BM_CanvasRenderAndPut(benchmark::State& state) { canvas_render_and_put(state, false); }
void BM_CanvasRenderAndSharedPut(benchmark::State& state) { canvas_render_and_put(state, true); }
BENCHMARK(BM_CanvasRenderAndPut)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasRenderAndSharedPut)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
