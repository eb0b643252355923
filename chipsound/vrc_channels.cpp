// The cartridge expansion chip's two pulses and sawtooth, mapped by the game at 0x5000-0x5015.
#include "chipsound/channels.hpp"

// Register writes reach these channels through the `sbuffer` mirror: `__Sound_Write_VRC` picks the
// channel and register from the index, and `write_channel` decodes the mirrored byte into channel
// state. `__ProcessSoundVRC` then turns that state into one sample per call, advancing the phase.
// The mirror must hold the new byte before the write function runs, since its value argument is
// ignored.
const uint8_t VOLTABLE_VRCPULSE[16] = {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30};

ToneChannel SoundX, SoundY, SoundZ;

namespace {

ToneChannel* const kChannel[3] = {&SoundX, &SoundY, &SoundZ};

// Wave kinds 12-19 (duties 0-7 over positions 0-15), looked up here directly.
struct DutyTables {
    uint8_t w[8][16];
    DutyTables()
    {
        for (uint32_t d = 0; d < 8; d++)
            for (uint32_t p = 0; p < 16; p++) w[d][p] = static_cast<uint8_t>(__GetWave(12 + d, p));
    }
};
const DutyTables kDuty;

// One register of a channel (reg 0-3), read back from the mirror.
void write_channel(int ch, uint32_t reg)
{
    ToneChannel& c = *kChannel[ch];
    const uint32_t base = 0xC0 + 4 * ch;
    const uint8_t r = sbuffer[base + reg];
    switch (reg) {
    case 0:
        if (ch == 2) {
            // Scales the 6-bit level and caps it: 54 gives 126, while 55 gives 128 and is held at
            // 127.
            const uint32_t v = (r & 0x3F) * 7u / 3u;
            c.volume = static_cast<uint8_t>(v > 127 ? 127 : v);
        } else {
            c.env_on = r >> 7;
            c.duty = (r >> 4) & 7;
            c.volume = VOLTABLE_VRCPULSE[r & 15];
            c.env_level = r & 15;
            c.fixed_volume = r & 15;
        }
        break;
    case 2:
    case 3: {
        // Both halves come from the mirror, so writing either register rebuilds the whole 12-bit
        // period.
        c.period = static_cast<uint16_t>((sbuffer[base + 3] & 15) * 256 + sbuffer[base + 2]);
        c.step = ch == 2 ? __PitchTo32_VRC_C(c.period) : __PitchTo32_VRC_PULSE(c.period);
        if (reg == 3) {
            // The wave restarts only from full silence; a channel still sounding or fading keeps
            // its phase, avoiding a jump.
            if (!c.sounding && c.release == 0) c.phase = 0;
            c.sounding = ((sbuffer[0xD5] >> ch) & 1) && (r & 0x80) ? 1 : 0;
            c.env_level = sbuffer[base] & 15;
        }
        break;
    }
    default:
        break;
    }
}

}  // namespace

uint16_t __ProcessSoundVRC(int channel)
{
    ToneChannel& c = *kChannel[channel];
    uint32_t volume;
    if (!c.sounding) {
        if (c.release == 0) return 0;
        // A stopped channel fades by one volume step per sample, at the step it last sounded with:
        // from 30 it plays 29, 28 and so on to 0.
        c.release--;
        volume = c.release;
        c.step = c.saved_step;
    } else {
        volume = c.volume;
    }
    if (channel != 2 && c.env_on) return static_cast<uint16_t>(TRIANGLE_TABLE[c.env_level & 15] * 32);
    uint32_t wave;
    if (channel == 2) {
        wave = (c.phase >> 16) % 256;
        c.phase += c.step;
        // Wraps the position at 112 but keeps the 16-bit fraction, so the pitch does not drift.
        c.phase = (((c.phase >> 16) % 112) << 16) | (c.phase & 0xFFFF);
    } else {
        wave = kDuty.w[c.duty & 7][(c.phase >> 16) & 15];
        c.phase = (c.phase + c.step) & ((1u << 20) - 1);
    }
    c.release = static_cast<uint16_t>(volume);
    c.saved_step = static_cast<uint16_t>(c.step);
    return static_cast<uint16_t>(wave * volume);
}

void __Sound_Write_VRC(uint32_t index, uint8_t /*value*/)
{
    const uint32_t offset = index - 0xC0;
    if (offset < 12) {
        write_channel(static_cast<int>(offset / 4), offset % 4);
    } else if (offset < 0x15) {
        // 0x500C-0x5014 re-apply the sawtooth's register at the same place.
        write_channel(2, offset % 4);
    } else if (offset == 0x15) {
        const uint8_t r = sbuffer[0xD5];
        // A clear bit stops its channel; a set bit starts nothing, which takes a write to register
        // 3.
        for (int ch = 0; ch < 3; ch++)
            if (!((r >> ch) & 1)) kChannel[ch]->sounding = 0;
    }
}
