// Benchmarks of the build tools' hot loops: the ROM image CRC (folding path and the table loop it
// is checked against) and the ".szp" to ".szs" conversion.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "buildtools/packswap_codec.hpp"
#include "buildtools/rom_crc.hpp"

namespace {

// Builds 64 MiB of pseudo-random bytes on the first call and returns the same buffer afterwards.
// The fixed seed gives each run the same input.
const std::vector<uint8_t>& image64()
{
    static const std::vector<uint8_t> data = [] {
        std::vector<uint8_t> d(64u << 20);
        std::mt19937 rng(1);
        for (auto& b : d) b = uint8_t(rng());
        return d;
    }();
    return data;
}

void BM_RomCrc64MB(benchmark::State& state)
{
    // Fetched ahead of the loop, so building the buffer is not timed.
    const auto& d = image64();
    bool swapped = state.range(0);
    for (auto _ : state) benchmark::DoNotOptimize(buildtools::rom_crc_update(0, d.data(), d.size(), swapped));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.size()));
}
// Argument 0 runs the CRC with swapped false, 1 with it true.
BENCHMARK(BM_RomCrc64MB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Runs over the same buffer with a last argument of false, to be set against the Arg(0) result
// above.
void BM_RomCrcTableLoop64MB(benchmark::State& state)
{
    const auto& d = image64();
    for (auto _ : state) benchmark::DoNotOptimize(buildtools::getcrc(0, d.data(), d.size(), false));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.size()));
}
BENCHMARK(BM_RomCrcTableLoop64MB)->Unit(benchmark::kMillisecond);

// A ".szp" of about `size` decompressed bytes: literals and references of every length.
std::vector<uint8_t> make_szp(size_t size)
{
    std::mt19937 rng(2);
    std::vector<uint8_t> flags, refs, bytes;
    size_t produced = 0;
    // Starting at 8 makes the first pass open a flag byte.
    int bit = 8;
    while (produced < size) {
        if (bit == 8) {
            flags.push_back(0);
            bit = 0;
        }
        // Flags are used from the top bit down: a set bit is a literal, a clear one a reference.
        uint8_t mask = uint8_t(0x80 >> bit++);
        size_t n = 3 + rng() % 40;
        // A reference that would pass size becomes a literal, so produced ends exactly at size.
        // The first 16 bytes are literals too, which gives references something to point at.
        if (produced < 16 || rng() % 2 || produced + n > size) {
            flags.back() |= mask;
            bytes.push_back(uint8_t(rng()));
            ++produced;
            continue;
        }
        // Below both produced and 4096, so it fits the low 12 bits of a reference.
        unsigned back = unsigned(rng() % std::min<size_t>(produced, 4096));
        if (n <= 17) {
            // Lengths 3 to 17 go into the top four bits as 1 to 15: n = 5 with back = 0x123 gives
            // 0x3123.
            unsigned code = unsigned(n - 2) << 12 | back;
            refs.push_back(uint8_t(code >> 8));
            refs.push_back(uint8_t(code));
        } else {
            // Here the top four bits stay 0, which marks the long form; the length goes among the
            // literals as n - 18, so 42 is stored as 24.
            refs.push_back(uint8_t(back >> 8));
            refs.push_back(uint8_t(back));
            bytes.push_back(uint8_t(n - 18));
        }
        produced += n;
    }
    std::vector<uint8_t> out(16);
    // Writes a big-endian 32-bit value into the header.
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(v >> (24 - 8 * i));
    };
    put(4, uint32_t(size));
    put(8, uint32_t(16 + flags.size()));
    put(12, uint32_t(16 + flags.size() + refs.size()));
    // This order must match the offsets above: flags at 16, then references, then bytes.
    for (const auto* part : {&flags, &refs, &bytes})
        for (uint8_t b : *part) out.push_back(b);
    return out;
}

void BM_Packswap(benchmark::State& state)
{
    static const std::vector<uint8_t> szp = make_szp(32u << 20);
    // Kept outside the loop, so the same vector is handed to each conversion.
    std::vector<uint8_t> out;
    for (auto _ : state) {
        if (buildtools::packswap(szp.data(), szp.size(), out) != buildtools::PackswapError::none)
            state.SkipWithError("conversion failed");
        benchmark::DoNotOptimize(out.data());
    }
    // MB/s of ".szp" input converted.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(szp.size()));
}
BENCHMARK(BM_Packswap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
