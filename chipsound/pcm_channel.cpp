// The PCM channel: plays entries of the game's sample table on request.
#include "chipsound/channels.hpp"
#include "chipsound/chipsound.hpp"

PcmChannel SoundP;
PCMTable PCMH2;
uint32_t PCMH2_ENTRIES;

namespace {

// The table the sounding sample was taken from: once the game hands over another, the
// sample's bytes may be gone.
PCMTable playing_table;
uint32_t playing_entries;

bool same_table()
{
    return PCMH2.base == playing_table.base && PCMH2.offsets == playing_table.offsets &&
           PCMH2.sizes == playing_table.sizes && PCMH2.rates == playing_table.rates &&
           PCMH2_ENTRIES == playing_entries;
}

}  // namespace

void pcm_stop()
{
    SoundP.sounding = 0;
    SoundP.address = nullptr;
    SoundP.length = 0;
}

int16_t __ProcessSoundP()
{
    PcmChannel& p = SoundP;
    if (p.sounding && !same_table()) pcm_stop();
    if (const uint8_t request = p.request) {
        const uint32_t entry = request - 1u;
        p.request = 0;
        // A request beyond the game's table is dropped; what plays goes on.
        if (entry < PCMH2_ENTRIES && PCMH2.base && PCMH2.offsets && PCMH2.sizes && PCMH2.rates) {
            p.address = PCMH2.base + PCMH2.offsets[entry];
            p.length = PCMH2.sizes[entry];
            p.step = PCMH2.rates[entry] * 65536u / 48000u;
            osSyncPrintf("PCM  addr %x,  size %d pitch %d\n", static_cast<unsigned>(reinterpret_cast<uintptr_t>(p.address)),
                         static_cast<int>(p.length), static_cast<int>(p.step));
            p.sounding = 1;
            p.phase = 0;
            playing_table = PCMH2;
            playing_entries = PCMH2_ENTRIES;
        }
    }
    const uint32_t position = p.phase >> 16;
    if (position >= p.length) pcm_stop();
    if (!p.sounding) return 0;
    const int32_t out = static_cast<int8_t>(p.address[position]) * 64;
    p.phase += p.step;
    return static_cast<int16_t>(out);
}

void Sound_PlayMENUPCM(uint8_t number) { SoundP.request = number; }
