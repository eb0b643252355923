// The disk add-on's FM wave channel: wave memory, modulation table, volume and modulation
// envelopes, and its register handlers.
#include "chipsound/channels.hpp"

// Plays a 32-step wave whose reading speed is bent by a second 32-entry table. Register writes
// enter through __Sound_Write_Disk, which updates SoundF, both tables and the write index shiftr;
// __ProcessSoundF then makes one sample per call from that same state. Within a sample the
// modulation comes first, then the wave output and phase, and last the envelopes, so an envelope
// step is heard from the next sample on. The handler takes its values from the sbuffer mirror,
// which must already hold the new byte when it runs.
const uint8_t VOLTABLE_DISKFM[33] = {0,  1,  2,  3,  4,  6,  8,  10, 12, 14, 16, 18, 20, 22, 24, 26, 28,
                                     30, 32, 34, 36, 38, 40, 42, 44, 46, 48, 50, 52, 54, 56, 58, 60};
const uint8_t VOLTABLE_DISKFM_SUB[33] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                         17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
// Entry 4 resets the modulation value instead of adding to it.
const int8_t DISK_SUB_GAIN[8] = {0, 2, 4, 8, 0, -8, -4, -2};

DiskChannel SoundF;
uint8_t DISKFM_TABLE[64];
uint8_t DISKSUB_TABLE[32];
uint32_t shiftr;
// Table position whose entry was last added; -1 matches no position from 0 to 31, so the first
// lookup is not skipped.
int32_t oldcounter = -1;

namespace {

constexpr uint32_t kPhaseWrap = (1u << 21) - 1;

// Gains written directly reach 63; the level tables end at 32.
inline uint32_t gain_index(uint32_t gain) { return gain > 32 ? 32 : gain; }

// Modulation table lookup (wave kind 9) at position p.
inline int8_t modulation_at(uint32_t p)
{
    DiskChannel& f = SoundF;
    const uint8_t e = DISKSUB_TABLE[p & 31] & 7;
    if (e == 4) {
        f.mod_value = 0;
        return 0;
    }
    // The phase can stay on one position for many samples, but its entry must be added only once
    // per visit.
    if (static_cast<int32_t>(p) == oldcounter) return f.mod_value;
    oldcounter = static_cast<int32_t>(p);
    int32_t v = static_cast<int8_t>(f.mod_value + DISK_SUB_GAIN[e]);
    // Overshoot is reflected, not clipped: 30 + 4 gives 34, which becomes 64 - 34 = 30.
    if (v >= 32) v = 64 - v;
    else if (v < -31) v = -64 - v;
    f.mod_value = static_cast<int8_t>(v);
    return f.mod_value;
}

}  // namespace

uint32_t __PitchTo32_DISKFM(uint32_t frequency)
{
    // Phase units per sample, 65536 to a table position: frequency 1000 gives 18643, about 3.5
    // samples per position.
    return static_cast<uint32_t>(static_cast<float>(frequency) * 0.8534301519393921f / 1500.0f * 32768.0f);
}

uint16_t __ProcessSoundF()
{
    DiskChannel& f = SoundF;
    int32_t m = 0;
    if (!f.mod_off && f.mod_step != 0) {
        m = modulation_at(f.mod_phase >> 16);
        f.mod_phase = (f.mod_phase + f.mod_step) & kPhaseWrap;
    }
    int32_t t = m + f.mod_bias;
    if (t < -32) t = -32;
    if (t > 32) t = 32;
    // Gain 16 with t = 8 gives (128 + 1024) / 1024 = 1.125. The clamp on t keeps the factor
    // between 0 and 2, so the phase never runs backwards.
    const float pitch =
        (static_cast<float>(static_cast<int32_t>(VOLTABLE_DISKFM_SUB[gain_index(f.mod_gain)]) * t) + 1024.0f) /
        1024.0f;
    const uint32_t w = DISKFM_TABLE[(f.carrier_phase >> 16) & 31];
    const uint32_t o = (w * f.volume_level * 2) & 0xFFFF;
    // Averaging with the previous output smooths jumps: from 0 towards 1000 it yields 500, 750,
    // 875.
    f.smoothed = static_cast<uint16_t>((f.smoothed + o) / 2);
    f.carrier_phase =
        (f.carrier_phase + static_cast<uint32_t>(static_cast<float>(f.carrier_step) * pitch)) & kPhaseWrap;

    f.volume_counter++;
    if (!f.volume_direct) {
        // Without a period there is no envelope step to time; this return also leaves the
        // modulation envelope untouched for the sample.
        if (f.volume_period == 0) return f.smoothed;
        if (on_multiple(f.volume_counter, f.volume_period, 50)) {
            uint8_t g = f.volume_gain;
            if (f.volume_dir) {
                if (g < 32) g++;
            } else if (g > 0) {
                g--;
            }
            f.volume_gain = g;
            f.volume_level = VOLTABLE_DISKFM[gain_index(g)];
        }
    } else {
        f.volume_level = VOLTABLE_DISKFM[gain_index(f.volume_gain)];
    }
    if (!f.mod_direct) {
        f.mod_counter++;
        if (f.mod_period > 0 && on_multiple(f.mod_counter, f.mod_period, 50)) {
            uint8_t g = f.mod_gain;
            if (f.mod_dir) {
                if (g < 32) g++;
            } else if (g > 0) {
                g--;
            }
            f.mod_gain = g;
        }
    }
    return f.smoothed;
}

void __Sound_Write_Disk(uint32_t index, uint8_t /*value*/)
{
    DiskChannel& f = SoundF;
    const uint8_t r = sbuffer[index];
    if (index >= 0x40 && index <= 0x7F) {
        DISKFM_TABLE[index - 0x40] = r & 0x3F;
        return;
    }
    switch (index) {
    case 0x23:
        if (r & 0x02) {
            f.volume_gain = 0;
            f.volume_direct = 0;
        }
        break;
    case 0x80:
    case 0x84: {
        const bool volume = index == 0x80;
        const uint8_t direct = r >> 7;
        uint8_t& was_direct = volume ? f.volume_direct : f.mod_direct;
        if (direct) {
            (volume ? f.volume_gain : f.mod_gain) = r & 0x3F;
        } else {
            (volume ? f.volume_period : f.mod_period) = 50 * ((r & 0x3F) + 1);
        }
        (volume ? f.volume_dir : f.mod_dir) = (r >> 6) & 1;
        // Compared before was_direct is overwritten: only a change of mode restarts the counter,
        // so rewriting the same mode keeps the envelope's timing.
        if (direct != was_direct) (volume ? f.volume_counter : f.mod_counter) = 0;
        was_direct = direct;
        break;
    }
    case 0x82:
    case 0x83:
        f.carrier_freq = static_cast<uint16_t>((sbuffer[0x83] & 15) * 256 + sbuffer[0x82]);
        f.carrier_step = __PitchTo32_DISKFM(f.carrier_freq);
        if (index == 0x83 && (r & 0x80)) {
            f.carrier_phase = 0;
            f.mod_phase = 0;
            f.volume_counter = 0;
            f.mod_counter = 0;
            f.mod_value = 0;
        }
        break;
    case 0x85: {
        const int32_t v = r & 0x7F;
        // Sign-extends seven bits: 0x3F stays 63, 0x40 becomes -64 and 0x7F becomes -1.
        f.mod_bias = static_cast<int8_t>((v & 0x40) ? v - 128 : v);
        break;
    }
    case 0x86:
    case 0x87:
        f.mod_freq = static_cast<uint16_t>((sbuffer[0x87] & 15) * 256 + sbuffer[0x86]);
        f.mod_step = __PitchTo32_DISKFM(f.mod_freq);
        if (index == 0x87) {
            f.mod_off = r >> 7;
            // Rewinds the table's write index, so the next 32 writes to 0x88 fill it from entry 0.
            if (r & 0x80) shiftr = 0;
        }
        break;
    case 0x88:
        DISKSUB_TABLE[shiftr % 32] = r & 7;
        shiftr++;
        break;
    default:
        break;  // 0x4089, 0x408A and the rest only stay in the mirror
    }
}
