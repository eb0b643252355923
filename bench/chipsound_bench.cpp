// One minute of a busy script rendered through the sound object: both pulses with sweeps and
// envelopes, triangle, noise, a looping delta-modulation sample, the disk FM channel with its
// modulation, the expansion pulses and sawtooth and a long PCM entry, with register writes every
// frame. The counter audio_s_per_cpu_s is the real-time factor on one core (goal: 300 or more).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "chipsound/audio_interface.hpp"
#include "chipsound/chipsound.hpp"
#include "chipsound/game_data.hpp"

namespace {

struct Busy {
    std::vector<uint8_t> noise = make_noise_buffer();
    std::vector<uint8_t> window = std::vector<uint8_t>(0x4000);
    std::vector<uint8_t> pcm = std::vector<uint8_t>(65000);
    uint16_t offset = 0, size = 65000, rate = 8000;  // about eight seconds an entry

    Busy()
    {
        for (size_t i = 0; i < window.size(); i++) window[i] = static_cast<uint8_t>(i * 37);
        for (size_t i = 0; i < pcm.size(); i++) pcm[i] = static_cast<uint8_t>((i / 10) % 2 ? 0x30 : 0xD0);
    }

    void start()
    {
        ai_reset();
        EDrels_InitAudio();
        EmuSound_Start(noise.data());
        Sound_SetC000(window.data());
        PCMH2 = PCMTable{pcm.data(), &offset, &size, &rate};
        PCMH2_ENTRIES = 1;
        const uint16_t setup[][2] = {
            {0x4015, 0x1F}, {0x4000, 0x9F}, {0x4001, 0x99}, {0x4004, 0x4A}, {0x4005, 0x8B}, {0x4008, 0xC0},
            {0x400C, 0x1C}, {0x400E, 0x05}, {0x4010, 0x4C}, {0x4012, 0x10}, {0x4013, 0x40}, {0x4080, 0x80 | 40},
            {0x4084, 0x80 | 20}, {0x4085, 0x08}, {0x4086, 0x40}, {0x4087, 0x00}, {0x5015, 0x07}, {0x5000, 0x3F},
            {0x5004, 0x6A}, {0x5008, 0x20}};
        for (const auto& w : setup) Sound_Write(w[0], static_cast<uint8_t>(w[1]), 0);
        for (int i = 0; i < 64; i++) Sound_Write(static_cast<uint16_t>(0x4040 + i), static_cast<uint8_t>((i * 5) & 0x3F), 0);
        for (int i = 0; i < 32; i++) Sound_Write(0x4088, static_cast<uint8_t>(i % 8 == 4 ? 1 : i % 8), 0);
    }

    // The game's writes of one video frame: new notes on every channel at different samples.
    void frame(uint32_t f)
    {
        const uint8_t n = static_cast<uint8_t>(f * 13);
        Sound_Write(0x4002, n, 0);
        Sound_Write(0x4003, static_cast<uint8_t>(0x08 | (f & 3)), 0);
        Sound_Write(0x4006, static_cast<uint8_t>(n ^ 0x55), 60 * 100);
        Sound_Write(0x4007, static_cast<uint8_t>(0x09 | (f & 1)), 60 * 100);
        Sound_Write(0x400A, static_cast<uint8_t>(n + 40), 60 * 200);
        Sound_Write(0x400B, 0x09, 60 * 200);
        Sound_Write(0x400F, 0x08, 60 * 300);
        Sound_Write(0x4015, 0x1F, 60 * 300);
        Sound_Write(0x4082, n, 60 * 400);
        Sound_Write(0x4083, 0x02, 60 * 400);
        Sound_Write(0x5002, n, 60 * 500);
        Sound_Write(0x5003, 0x81, 60 * 500);
        Sound_Write(0x5006, static_cast<uint8_t>(n + 7), 60 * 500);
        Sound_Write(0x5007, 0x81, 60 * 500);
        Sound_Write(0x500A, static_cast<uint8_t>(n + 99), 60 * 600);
        Sound_Write(0x500B, 0x81, 60 * 600);
        if (f % 480 == 0) Sound_PlayMENUPCM(1);
        EDrels_AudioMain();
        ai_advance(800);
    }
};

void BM_ChipsoundMinute(benchmark::State& state)
{
    Busy busy;
    std::fprintf(stderr, "(the PCM channel prints one debug line per request)\n");
    for (auto _ : state) {
        busy.start();
        for (uint32_t f = 0; f < 3600; f++) busy.frame(f);
        benchmark::DoNotOptimize(DREL_RANDOM);
    }
    // 60 seconds of audio per iteration, divided by CPU time.
    state.counters["audio_s_per_cpu_s"] = benchmark::Counter(60.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ChipsoundMinute)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
