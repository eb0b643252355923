// Stand-ins for the game's noise buffer and PCM sample table.
#include "chipsound/game_data.hpp"

#include <cmath>

std::vector<uint8_t> make_noise_buffer()
{
    // Timer periods of the noise channel in processor cycles, by period index.
    static const uint16_t kPeriods[16] = {4, 8, 16, 32, 64, 96, 128, 160, 202, 254, 380, 508, 762, 1016, 2034, 4068};
    const double cycles_per_sample = 1789772.75 / 48000.0;
    std::vector<uint8_t> buf(kNoiseBufferBytes);
    for (uint32_t n = 0; n < 32; n++) {
        const double period = kPeriods[n % 16];
        const int tap = n >= 16 ? 6 : 1;
        uint32_t lfsr = 1;
        double acc = 0;
        for (uint32_t i = 0; i < kNoiseSequenceBytes; i++) {
            acc += cycles_per_sample;
            while (acc >= period) {
                acc -= period;
                const uint32_t fb = (lfsr ^ (lfsr >> tap)) & 1;
                lfsr = (lfsr >> 1) | (fb << 14);
            }
            buf[n * kNoiseSequenceBytes + i] = (lfsr & 1) ? 0 : 127;
        }
    }
    return buf;
}

void GamePcmTable::install() const
{
    PCMH2.base = data.data();
    PCMH2.offsets = offsets.data();
    PCMH2.sizes = sizes.data();
    PCMH2.rates = rates.data();
    PCMH2_ENTRIES = static_cast<uint32_t>(offsets.size());
}

GamePcmTable make_pcm_table()
{
    GamePcmTable t;
    auto add = [&t](const std::vector<int8_t>& bytes, uint16_t rate) {
        t.offsets.push_back(static_cast<uint16_t>(t.data.size()));
        t.sizes.push_back(static_cast<uint16_t>(bytes.size()));
        t.rates.push_back(rate);
        for (int8_t b : bytes) t.data.push_back(static_cast<uint8_t>(b));
    };
    std::vector<int8_t> tone(4800);
    for (size_t i = 0; i < tone.size(); i++)
        tone[i] = static_cast<int8_t>(std::lround(100.0 * std::sin(2 * 3.14159265358979323846 * 1000.0 * i / 48000.0)));
    add(tone, 48000);
    t.offsets.push_back(t.offsets[0]);  // the same bytes again, at half the rate
    t.sizes.push_back(t.sizes[0]);
    t.rates.push_back(24000);
    std::vector<int8_t> ramp(256);
    for (size_t i = 0; i < ramp.size(); i++) ramp[i] = static_cast<int8_t>(static_cast<int>(i) - 128);
    add(ramp, 48000);
    std::vector<int8_t> square(8000);
    for (size_t i = 0; i < square.size(); i++) square[i] = (i / 16) % 2 ? -64 : 64;
    add(square, 16000);
    // No room past the last sample, as in the game's own table: a read past it is a fault.
    t.data.shrink_to_fit();
    return t;
}
