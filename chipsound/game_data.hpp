// Stand-ins for what the game hands the sound object: its pre-rendered noise buffer, its PCM
// sample table and the emulated memory window of the delta-modulation samples.
#pragma once

#include <cstdint>
#include <vector>

#include "chipsound/chipsound_state.hpp"

constexpr uint32_t kNoiseSequenceBytes = 12000;
constexpr uint32_t kNoiseBufferBytes = 32 * kNoiseSequenceBytes;

// 32 noise sequences of 12000 samples at 48 kHz: sequence n is period index n % 16 of the
// 8-bit console's noise timer, in short mode for n >= 16; a byte is 127 or 0.
std::vector<uint8_t> make_noise_buffer();

// A PCM table the game would supply: its sample data and the three columns.
struct GamePcmTable {
    std::vector<uint8_t> data;
    std::vector<uint16_t> offsets, sizes, rates;
    // PCMH2 and PCMH2_ENTRIES pointed at this table.
    void install() const;
};

// Four entries: 0 a 1 kHz tone at 48000 Hz (4800 bytes), 1 the same bytes at 24000 Hz,
// 2 a rising ramp of 256 bytes at 48000 Hz, 3 a 500 Hz square at 16000 Hz (8000 bytes).
GamePcmTable make_pcm_table();
