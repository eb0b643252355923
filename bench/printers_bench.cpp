// The large character sheet of a whole bank (1024 characters, 64 bands) rendered and written as
// an XWD page on a private 8-bit Xvfb, beside ImageMagick converting the same page to PNG.
#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "testing/process.hpp"
#include "testing/xvfb.hpp"

#include "printers/core/char_sheet.hpp"
#include "printers/core/print_core.hpp"

namespace {

// Builds the job in memory as 660 header bytes, 256 * 6 bytes in the range 0 to 31 and 64 bytes
// for each of 1024 characters, 67,732 in all. The fixed seed gives the same job on every run.
std::string full_bank_job() {
    std::string s(660, '\0');
    s[15] = 1;        // 4-bit
    s[618] = 0x03;    // last character 1023
    s[619] = static_cast<char>(0xFF);
    std::mt19937 rng(5);
    for (int i = 0; i < 256 * 6; ++i) s.push_back(static_cast<char>(rng() & 31));
    for (int i = 0; i < 1024 * 64; ++i) s.push_back(static_cast<char>(rng()));
    return s;
}

// Members are built in declaration order: dir must stand before path and page, which ask it for
// their names, and the constructor body needs the server's display name.
struct Setup {
    kivtest::Xvfb server;
    kivtest::TempDir dir;
    std::string job = full_bank_job();
    std::string path = dir.file("job_=bench");
    std::string page = dir.file("page.xwd");
    Setup() { setenv("DISPLAY", server.display_name().c_str(), 1); }
};

Setup& setup() {
    // Keeps descriptor 3 taken so that the server's -displayfd pipe is not handed that number.
    static int reserved = ::open("/dev/null", O_RDONLY);
    (void)reserved;
    // Has to stay below the open: function-local statics are initialised as control reaches them,
    // so the descriptor is already taken when the server starts.
    static Setup s;
    return s;
}

void BM_LargeSheetFullBank(benchmark::State& state) {
    Setup& s = setup();
    std::string arg0 = "print_chars_large", printer = "DISPLAY";
    for (auto _ : state) {
        state.PauseTiming();
        // The file at this path is taken as the page after the loop, so the job is written afresh,
        // outside the timing, for each pass.
        kivtest::write_file(s.path, s.job);
        state.ResumeTiming();
        char* argv[] = {arg0.data(), s.path.data(), printer.data(), nullptr};
        if (char_sheet_main(3, argv, CharSheet::large) != 0) state.SkipWithError("print failed");
    }
    std::rename(s.path.c_str(), s.page.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1280 * 64 * 77);
}
BENCHMARK(BM_LargeSheetFullBank)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImageMagickConvertsThePage(benchmark::State& state) {
    Setup& s = setup();
    // With a filter the print benchmark may not have run; the page is then made here, before
    // timing begins.
    if (!kivtest::file_exists(s.page)) {
        kivtest::write_file(s.path, s.job);
        std::string arg0 = "print_chars_large", printer = "DISPLAY";
        char* argv[] = {arg0.data(), s.path.data(), printer.data(), nullptr};
        char_sheet_main(3, argv, CharSheet::large);
        std::rename(s.path.c_str(), s.page.c_str());
    }
    for (auto _ : state) {
        auto r = kivtest::run({"/usr/bin/convert", "xwd:" + s.page, "png:" + s.dir.file("out.png")});
        if (r.status != 0) state.SkipWithError("convert failed");
    }
}
// The conversion runs in a child process, whose work this process's own CPU time would leave out,
// hence the wall time.
BENCHMARK(BM_ImageMagickConvertsThePage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
