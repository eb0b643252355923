// The 8-bit console's five sound channels: two pulses, triangle, noise and delta modulation,
// their register handlers, the shared wave lookup and period converters.
#include <cstring>

#include "chipsound/channels.hpp"

// Turns register writes into channel state and that state into samples, one per call of a
// __ProcessSound function. The handlers read whole registers from the sbuffer mirror, so it must
// be updated before they run. Pulses, triangle and noise multiply a wave value by a volume of at
// most 32; once stopped they count release down to fade out instead of cutting off. Delta
// modulation instead moves a level up or down by one sample bit at a time and holds it when
// stopped. Register 0x15 gates all five channels.
const uint8_t LEN_TABLE_LUMO[32] = {5,  126, 10, 1,  19, 2,  40, 3,  80, 4,  30, 5,  7,  6,  13, 7,
                                    6,  8,   12, 9,  24, 10, 48, 11, 96, 12, 36, 13, 8,  14, 16, 15};
const uint8_t VOLTABLE_LUMOPULSE[16] = {0, 2, 5, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32};
const uint8_t TRIANGLE_TABLE[16] = {0, 8, 16, 24, 32, 40, 48, 64, 72, 80, 88, 96, 104, 112, 120, 127};
const uint32_t DMOD_TABLE[16] = {5709,  6431,  7187,  7636,  8544,  9621,  10813, 11282,
                                 12861, 15273, 17209, 19091, 23053, 28803, 33939, 45252};

ToneChannel SoundA, SoundB, SoundC, SoundD;
DmcChannel SoundE;

namespace {

constexpr uint32_t kPhaseWrap = (1u << 21) - 1;  // pulses and triangle: 32 positions
constexpr uint32_t kNoiseSequence = 12000;        // bytes per pre-rendered noise sequence

// Kinds 0-4: pulse duties and the triangle over positions 0-31.
struct WaveTables {
    uint8_t w[5][32];
    WaveTables()
    {
        // Duties 0 to 3 are high for 4, 8, 16 and 24 of the 32 positions. The triangle climbs
        // through its table and then reads it backwards, so positions 15 and 16 both give 127.
        for (uint32_t p = 0; p < 32; p++) {
            w[0][p] = (p >= 4 && p < 8) ? 127 : 0;
            w[1][p] = p < 8 ? 127 : 0;
            w[2][p] = p < 16 ? 127 : 0;
            w[3][p] = p < 8 ? 0 : 127;
            w[4][p] = p < 16 ? TRIANGLE_TABLE[p] : TRIANGLE_TABLE[31 - p];
        }
    }
};
const WaveTables kWave;

inline uint32_t step_of(float numerator, uint32_t period)
{
    // The + 1 keeps period 0 from dividing by zero. With numerator 223721.59375 and period 253 the
    // step is 19241, so the 2^21 phase units of one cycle take about 109 samples.
    return static_cast<uint32_t>(numerator / static_cast<float>(period + 1) / 1500.0f * 32768.0f);
}

// Leaves release alone, because the fade-out starts from it.
inline void stop(ToneChannel& c) { c.sounding = 0; }

// The volume register of a pulse or the noise: halt, envelope on/off and the fixed volume or
// envelope period; an envelope switched on starts at level 15.
void set_volume_register(ToneChannel& c, uint8_t r)
{
    // Remembered before env_on changes: rewriting the register while the envelope runs alters its
    // period but must not restart its level.
    const bool was_on = c.env_on;
    c.halt = (r >> 5) & 1;
    c.env_on = (r & 0x10) ? 0 : 1;
    c.fixed_volume = VOLTABLE_LUMOPULSE[r & 15];
    if (c.env_on) {
        c.env_period = 200 * ((r & 15) + 1);
        if (!was_on) {
            c.env_level = 15;
            c.env_counter = 0;
        }
    } else {
        c.volume = c.fixed_volume;
    }
}

// Envelope (step 6) and length counter (step 7), shared by the pulses and the noise.
inline void envelope_and_length(ToneChannel& c)
{
    if (c.env_on) {
        c.env_counter++;
        // The period runs from 200 to 3200 samples per level. With halt set the level wraps from 0
        // to 15 and repeats; without it, the step after level 0 stops the channel.
        if (c.env_period != 0 && on_multiple(c.env_counter, c.env_period, 200)) {
            if (c.halt) {
                c.env_level = c.env_level == 0 ? 15 : c.env_level - 1;
            } else if (c.env_level == 0) {
                stop(c);
            } else {
                c.env_level--;
            }
        }
        // Refreshed on every sample, so the fixed volume has no effect while the envelope is on.
        c.volume = VOLTABLE_LUMOPULSE[c.env_level & 15];
    }
    // Length counts samples and halt freezes it. Without halt, a channel whose length is already 0
    // stops on its first sample.
    if (c.halt == 0) {
        if (c.length != 0) c.length--;
        if (c.length == 0) stop(c);
    }
}

// Pulse channel; pulse 2 (second = true) stands still while muted and keeps its step when stopped.
template <bool second>
inline uint16_t process_pulse(ToneChannel& c)
{
    uint32_t volume;
    if (!c.sounding) {
        if (c.release == 0) return 0;
        c.release--;
        // The tail drops by one per sample, so a note stopped at volume 32 fades within 32
        // samples.
        volume = c.release;
        if (!second) c.step = c.saved_step;
    } else {
        volume = c.volume;
    }
    c.sweep_mute = (c.period < 8) || (c.period >= 2048 && !c.sweep_negate);
    uint32_t out = 0;
    if (second && c.sweep_mute) {
        out = 0;
    } else {
        const uint32_t wave = kWave.w[c.duty & 3][(c.phase >> 16) & 31];
        c.phase = (c.phase + c.step) & kPhaseWrap;
        if (c.sweep_mute) {
            // A muted first pulse fades through release too, which is why release is not reloaded
            // from volume in this branch.
            if (c.release) c.release--;
            out = wave * c.release;
        } else {
            out = wave * volume;
            c.release = static_cast<uint16_t>(volume);
            c.saved_step = static_cast<uint16_t>(c.step);
        }
        if (c.sweep_on) {
            c.sweep_counter++;
            if (c.sweep_period != 0 && on_multiple(c.sweep_counter, c.sweep_period, 400)) {
                // Period 200 with shift 2 moves by 50, to 150 or 250. Shift 0 leaves the period
                // unchanged.
                const uint32_t delta = c.sweep_shift ? (c.period >> c.sweep_shift) : 0;
                const uint32_t period = c.sweep_negate ? c.period - delta : c.period + delta;
                // Too short a period ends the note at once, before the new step is computed and
                // before the envelope and length run for this sample.
                if (period < 8) {
                    c.period = static_cast<uint16_t>(period);
                    stop(c);
                    return static_cast<uint16_t>(out);
                }
                // Period 1500 with shift 1 would reach 2250; it is held at 2047, the largest value
                // the registers can express, and the note stops.
                if (period >= 2048 && !c.sweep_negate) {
                    c.period = 2047;
                    stop(c);
                } else {
                    c.period = static_cast<uint16_t>(period);
                }
                c.step = __PitchTo32_LUMO(c.period);
            }
        }
    }
    // Runs for a muted pulse as well, so its length and envelope keep time while nothing is heard.
    envelope_and_length(c);
    return static_cast<uint16_t>(out);
}

// Register handlers of the two pulses; base is 0x00 or 0x04, bit the channel's 0x4015 bit.
void write_pulse(ToneChannel& c, uint32_t base, uint32_t reg, uint8_t bit)
{
    const uint8_t r0 = sbuffer[base], r1 = sbuffer[base + 1], r2 = sbuffer[base + 2], r3 = sbuffer[base + 3];
    switch (reg) {
    case 0: {
        c.duty = r0 >> 6;
        set_volume_register(c, r0);
        break;
    }
    case 1: {
        c.sweep_period = 400 * (((r1 >> 4) & 7) + 1);
        c.sweep_negate = (r1 >> 3) & 1;
        c.sweep_shift = r1 & 7;
        // Tested before sweep_on is overwritten: a sweep already running keeps its place in the
        // period.
        if (!c.sweep_on) c.sweep_counter = 0;
        c.sweep_on = r1 >> 7;
        break;
    }
    case 2:
        // Rebuilt from both registers, which discards any change the sweep has made to the period.
        c.period = static_cast<uint16_t>((r3 & 7) * 256 + r2);
        c.step = __PitchTo32_LUMO(c.period);
        break;
    case 3:
        c.period = static_cast<uint16_t>((r3 & 7) * 256 + r2);
        c.step = __PitchTo32_LUMO(c.period);
        c.length_value = LEN_TABLE_LUMO[r3 >> 3];
        // Length in samples: table index 1 gives 126 * 800 = 100800.
        c.length = c.length_value * 800;
        // The phase restarts only from full silence, since a reset during a note or its tail would
        // make the wave jump. It has to come before sounding is set.
        if (!c.sounding && c.release == 0) c.phase = 0;
        if (sbuffer[0x15] & bit) c.sounding = 1;
        c.volume = c.env_on ? 32 : c.fixed_volume;
        c.env_level = 15;
        c.env_counter = 0;
        c.sweep_counter = 0;
        c.sweep_on = r1 >> 7;
        break;
    }
}

}  // namespace

uint32_t __PitchTo32_LUMO(uint32_t period) { return step_of(223721.59375f, period); }
// Period 0 gives step 0, which holds the triangle's phase still.
uint32_t __PitchTo32_LUMO_C(uint32_t period) { return period == 0 ? 0 : step_of(111860.796875f, period); }
uint32_t __PitchTo32_VRC_PULSE(uint32_t period) { return step_of(111860.796875f, period); }
uint32_t __PitchTo32_VRC_C(uint32_t period) { return step_of(894886.375f, period); }
uint32_t __PitchTo32_LUMO_E(uint32_t rate) { return DMOD_TABLE[rate & 15]; }

uint32_t __GetWave(uint32_t kind, uint32_t position)
{
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        return kWave.w[kind][position & 31];
    case 6:
        // Before the game hands over its noise buffer there is nothing to play.
        if (!NOISE_DTABLE) return 0;
        // The noise channel's period picks the sequence, so this kind depends on SoundD as well as
        // on the arguments.
        return NOISE_DTABLE[SoundD.period * kNoiseSequence + position % kNoiseSequence] & 0x7F;
    case 10: {
        const uint32_t p = position;
        // Positions at or past the sample's length read as 0 and do not wrap.
        return (SoundP.address && p < SoundP.length) ? SoundP.address[p] : 0;
    }
    case 11:
        return position % 256;
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
        // High for 1 to 5 of 16 positions as the kind goes from 12 to 16. Kinds 17 to 19 are the
        // inverse, low for the first 6 to 8.
        return (position & 15) < kind - 11 ? 127 : 0;
    case 17:
    case 18:
    case 19:
        return (position & 15) < kind - 11 ? 0 : 127;
    default:
        return 0;  // kinds 8 and 9 belong to the disk channel, which reads its own tables
    }
}

uint16_t __ProcessSoundA() { return process_pulse<false>(SoundA); }
uint16_t __ProcessSoundB() { return process_pulse<true>(SoundB); }

uint16_t __ProcessSoundC()
{
    ToneChannel& c = SoundC;
    uint32_t volume;
    if (!c.sounding) {
        if (c.release == 0) return 0;
        c.release--;
        volume = c.release;
    } else if (c.env_counter == 0) {
        c.volume = 0;
        if (c.release) c.release--;
        volume = c.release;
    } else {
        volume = c.volume;
    }
    uint32_t out = kWave.w[4][(c.phase >> 16) & 31] * volume;
    c.phase = (c.phase + c.step) & kPhaseWrap;
    c.release = static_cast<uint16_t>(volume);
    if (c.halt == 0) {
        // Only the count from 1 to 0 stops the triangle; a length that is already 0 does not.
        if (c.length != 0) {
            c.length--;
            if (c.length == 0) stop(c);
        }
        if (c.env_counter != 0) c.env_counter--;
    }
    // A reload value of 0 silences the output, but only after the phase and counters have moved
    // on.
    if (c.env_period == 0) out = 0;
    return static_cast<uint16_t>(out);
}

uint16_t __ProcessSoundD()
{
    ToneChannel& c = SoundD;
    if (!c.sounding) {
        if (c.release == 0) return 0;
        c.release--;
        c.volume = static_cast<uint8_t>(c.release);
    }
    uint32_t position = c.phase >> 16;
    if (position >= kNoiseSequence) position %= kNoiseSequence;
    // Wave kind 6, read here directly.
    const uint32_t wave = NOISE_DTABLE ? NOISE_DTABLE[c.period * kNoiseSequence + position] & 0x7F : 0;
    const uint32_t out = wave * c.volume;
    // Advances one byte per sample whatever the period, because each sequence is already rendered
    // for its own period.
    position = position + 1 >= kNoiseSequence ? 0 : position + 1;
    c.phase = (position << 16) | (c.phase & 0xFFFF);
    // Saved before the envelope can change volume, so a fade-out starts from the level just
    // played.
    c.release = c.volume;
    envelope_and_length(c);
    return static_cast<uint16_t>(out);
}

int16_t __ProcessSoundE()
{
    DmcChannel& e = SoundE;
    if (e.sounding) {
        e.phase += e.step;
        // The position counts sample bits. The largest step in DMOD_TABLE, 45252, is below 65536,
        // so at most one bit is passed per call and none is skipped.
        const uint32_t position = e.phase >> 16;
        if (position != e.last_position) {
            if (position % 8 == 0) {
                // Bytes outside the game's window read as 0.
                const uint32_t at = e.sample_address + position / 8;
                e.current_byte = (ROM_TOP && at < ROM_TOP_SIZE) ? ROM_TOP[at] : 0;
            }
            // Bits are taken from the top down: position 10 is bit 5 of the second byte.
            const bool bit = (e.current_byte >> (7 - position % 8)) & 1;
            e.level = static_cast<int16_t>(e.level + (bit ? 6 : -6));
            e.last_position = static_cast<uint16_t>(position);
            if (e.bits_left != 0) e.bits_left--;
            if (e.bits_left == 0) {
                // The mirror is read when the sample ends, so a loop bit changed during playback
                // still counts. The interrupt flag is raised only when the sample does not loop.
                if (sbuffer[0x10] & 0x40) {
                    e.phase = 0;
                    e.bits_left = e.sample_length * 8 + 1;
                } else {
                    e.sounding = 0;
                    if (sbuffer[0x10] & 0x80) e.interrupt = 1;
                }
            }
        }
    }
    while (e.level >= 512) e.level = static_cast<int16_t>(e.level - 1023);
    while (e.level < -511) e.level = static_cast<int16_t>(e.level + 1023);
    int32_t folded = e.level;
    // Levels beyond 255 fold back towards 0: 300 becomes 211 and is returned as (211 + 256) * 64 =
    // 29888. The result stays between 64 and 32704, with level 0 at 16384.
    if (folded >= 256) folded = 511 - folded;
    else if (folded <= -256) folded = -511 - folded;
    return static_cast<int16_t>((folded + 256) * 64);
}

void __Sound_Write_Channels(uint32_t index, uint8_t /*value*/)
{
    switch (index) {
    case 0x00:
    case 0x01:
    case 0x02:
    case 0x03:
        write_pulse(SoundA, 0x00, index, 0x01);
        break;
    case 0x04:
    case 0x05:
    case 0x06:
    case 0x07:
        write_pulse(SoundB, 0x04, index - 4, 0x02);
        break;
    case 0x08: {
        const uint8_t r = sbuffer[0x08];
        // The timer counts samples: a register value of 10 gives 2000.
        SoundC.env_period = 200 * (r & 0x7F);
        SoundC.env_counter = SoundC.env_period;
        SoundC.halt = r >> 7;
        break;
    }
    case 0x0A:
    case 0x0B: {
        ToneChannel& c = SoundC;
        c.period = static_cast<uint16_t>((sbuffer[0x0B] & 7) * 256 + sbuffer[0x0A]);
        c.step = __PitchTo32_LUMO_C(c.period);
        if (index == 0x0B) {
            c.length_value = LEN_TABLE_LUMO[sbuffer[0x0B] >> 3];
            c.length = c.length_value * 800;
            // An expired timer counts as silence here, so the phase may restart even though
            // sounding is still set.
            if (!c.sounding || c.env_counter == 0) c.phase = 0;
            if (sbuffer[0x15] & 0x04) {
                c.sounding = 1;
                c.volume = 32;
                c.env_counter = c.env_period;
            }
        }
        break;
    }
    case 0x0C: {
        ToneChannel& c = SoundD;
        set_volume_register(c, sbuffer[0x0C]);
        break;
    }
    case 0x0E:
        // Bit 7 selects the upper 16 sequences. The result is 0 to 31, which keeps the noise
        // lookup inside its 32 sequences.
        SoundD.period = static_cast<uint16_t>((sbuffer[0x0E] & 15) + ((sbuffer[0x0E] & 0x80) ? 16 : 0));
        break;
    case 0x0F: {
        ToneChannel& c = SoundD;
        c.period = static_cast<uint16_t>((sbuffer[0x0E] & 15) + ((sbuffer[0x0E] & 0x80) ? 16 : 0));
        c.length_value = LEN_TABLE_LUMO[sbuffer[0x0F] >> 3];
        c.length = c.length_value * 800;
        if (sbuffer[0x15] & 0x08) c.sounding = 1;
        c.volume = c.env_on ? 32 : c.fixed_volume;
        c.env_level = 15;
        c.env_counter = 0;
        break;
    }
    case 0x10:
        SoundE.step = __PitchTo32_LUMO_E(sbuffer[0x10] & 15);
        SoundE.phase = 0;
        break;
    case 0x11:
        SoundE.level = sbuffer[0x11] & 0x7F;
        break;
    case 0x12:
        SoundE.sample_address = static_cast<uint16_t>(sbuffer[0x12] * 64);
        break;
    case 0x13:
        SoundE.sample_length = sbuffer[0x13] * 16u;
        break;
    case 0x15: {
        const uint8_t r = sbuffer[0x15];
        // Clearing a bit stops the channel but leaves its tail. Setting one of the lower four bits
        // starts nothing by itself; a later write to the channel's last register does.
        if (!(r & 0x01)) SoundA.sounding = 0;
        if (!(r & 0x02)) SoundB.sounding = 0;
        if (!(r & 0x04)) SoundC.sounding = 0;
        if (!(r & 0x08)) SoundD.sounding = 0;
        if (!(r & 0x10)) {
            SoundE.sounding = 0;
        } else if (!SoundE.sounding) {
            SoundE.sounding = 1;
            SoundE.phase = 0;
            SoundE.bits_left = SoundE.sample_length * 8 + 1;
            // No sample reaches this position, so the first step differs from it and loads the
            // first byte.
            SoundE.last_position = 0xFFFF;
            SoundE.interrupt = 0;
        }
        break;
    }
    default:
        break;  // 0x09, 0x0D and 0x14 live in the mirror only
    }
}
