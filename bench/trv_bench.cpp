// The interactive converter's hot paths: a 1024 x 1024 RGB TIFF read into an image bank, and
// the OBJ conversion of a picture of scattered blobs (placement, characters and listing).
#include <benchmark/benchmark.h>
#include <tiffio.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "converters/imageio/image_readers.hpp"
#include "converters/quant/quant_state.hpp"
#include "converters/trvcore/conversions.hpp"

namespace {

std::string scratch_dir() {
    char tmpl[] = "/tmp/trv_benchXXXXXX";
    const char* d = mkdtemp(tmpl);
    return d ? d : "/tmp";
}

void write_tiff(const std::string& path, int side) {
    TIFF* t = TIFFOpen(path.c_str(), "w");
    if (!t) std::exit(1);
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, side);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, side);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 16);
    std::vector<unsigned char> row(static_cast<size_t>(side) * 3);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            row[3 * x] = static_cast<unsigned char>(x);
            row[3 * x + 1] = static_cast<unsigned char>(y);
            row[3 * x + 2] = static_cast<unsigned char>(x ^ y);
        }
        TIFFWriteScanline(t, row.data(), static_cast<uint32_t>(y), 0);
    }
    TIFFClose(t);
}

void BM_ReadLargeTiff(benchmark::State& state) {
    const std::string dir = scratch_dir(), path = dir + "/big.tif";
    write_tiff(path, 1024);
    alloc_banks();
    std::snprintf(cfile, sizeof cfile, "%s", path.c_str());
    for (auto _ : state) {
        FILE* f = std::fopen(cfile, "rb");
        benchmark::DoNotOptimize(readtif(f, 0));
        std::fclose(f);
    }
    unlink(path.c_str());
    rmdir(dir.c_str());
}
BENCHMARK(BM_ReadLargeTiff)->Unit(benchmark::kMillisecond);

void BM_ObjConversion(benchmark::State& state) {
    const std::string dir = scratch_dir();
    std::snprintf(result_base, sizeof result_base, "%s/TMP", dir.c_str());
    alloc_banks();
    clear_bank(0);
    fileformat = 6;
    szcl[0] = 0;
    std::mt19937 rng(7);
    for (int y = 0; y < 128; ++y) std::memset(bk[0] + static_cast<size_t>(y) * 512 * 3, 0, 128 * 3);
    for (int blob = 0; blob < 40; ++blob) {
        const int bx = static_cast<int>(rng() % 112), by = static_cast<int>(rng() % 112);
        const int w = 3 + static_cast<int>(rng() % 14), h = 3 + static_cast<int>(rng() % 14);
        for (int y = by; y < by + h && y < 128; ++y)
            for (int x = bx; x < bx + w && x < 128; ++x) std::memset(bk[0] + (static_cast<size_t>(y) * 512 + x) * 3, 200, 3);
    }
    for (auto _ : state) benchmark::DoNotOptimize(condobj(0));
    state.counters["sprites"] = omax;
    for (const char* e : {".CGX", ".asm"}) unlink(result_path(e).c_str());
    rmdir(dir.c_str());
}
BENCHMARK(BM_ObjConversion)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
