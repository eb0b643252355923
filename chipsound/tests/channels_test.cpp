// The 8-bit console's channels: pitch, duty, length, envelope and sweep of the pulses, the
// triangle, the noise sequences and the delta-modulation levels, measured in rendered WAV
// files or taken sample by sample from the mixer.
#include "chipsound/tests/chip_test_util.hpp"

using chiptest::fresh_object;
using chiptest::poke;
using chiptest::render;
using chiptest::synth;

namespace {

constexpr int kRest = 16384;  // the mix with every channel silent

std::string hex2(int v)
{
    char b[8];
    std::snprintf(b, sizeof b, "%02x", v & 0xFF);
    return b;
}

TEST(Pulse, PitchAndDutyInTheWav)
{
    struct Case {
        int channel;  // 0 pulse 1, 1 pulse 2
        int period;
        int duty;
        double high;  // share of each cycle at the high level
    };
    for (const Case c : {Case{0, 253, 0, 1.0 / 8}, Case{0, 253, 1, 1.0 / 4}, Case{1, 100, 2, 1.0 / 2},
                         Case{1, 400, 3, 3.0 / 4}, Case{0, 1000, 2, 1.0 / 2}}) {
        SCOPED_TRACE(c.period * 10 + c.duty);
        const int base = 0x4000 + 4 * c.channel;
        const std::string reg = "w 400" + std::to_string(base - 0x4000);
        const std::string script = "w 4015 0f\n" + reg + " " + hex2(c.duty << 6 | 0x3F) + "\nw 400" +
                                   std::to_string(base - 0x4000 + 2) + " " + hex2(c.period & 0xFF) + "\nw 400" +
                                   std::to_string(base - 0x4000 + 3) + " " + hex2(0x08 | c.period >> 8) + "\nframe 40\n";
        const std::vector<int> x = render(script);
        ASSERT_GT(x.size(), 30000u);
        const double expect = 111860.796875 / (c.period + 1);
        EXPECT_NEAR(chiptest::frequency(x, 2000, 30000), expect, expect * 0.002);
        EXPECT_NEAR(chiptest::peak_frequency(x, 2000, 26000, expect * 0.95, expect * 1.05, expect * 0.001), expect,
                    expect * 0.003);
        size_t high = 0;
        for (size_t i = 2000; i < 30000; i++) high += x[i] == kRest + 127 * 32;
        EXPECT_NEAR(static_cast<double>(high) / 28000, c.high, 0.01);
    }
}

TEST(Pulse, DutyZeroSoundsAtWavePositionsFourToSeven)
{
    fresh_object();
    synth(800);
    poke(0x4015, 0x01);
    poke(0x4000, 0x3F);
    poke(0x4002, 0x00);
    poke(0x4003, 0x09);  // period 256: 1/8 of a step is well above a sample
    const uint32_t step = __PitchTo32_LUMO(256);
    const std::vector<int> x = synth(2000);
    for (int s = 0; s < 2000; s++) {
        const uint32_t position = ((step * static_cast<uint32_t>(s)) & 0x1FFFFF) >> 16;
        ASSERT_EQ(x[s], kRest + ((position >= 4 && position < 8) ? 4064 : 0)) << s;
    }
}

TEST(Pulse, LengthCounterEndsTheSoundInTheWav)
{
    // Length index 4: 19 * 800 = 15200 samples; index 1: 126 * 800 = 100800.
    for (const auto& [index, samples] : {std::pair{4, 15200}, std::pair{1, 100800}}) {
        const std::string script = "w 4015 0f\nw 4000 9f\nw 4002 20\nw 4003 " + hex2(index << 3) + "\nframe " +
                                   std::to_string(samples / 800 + 20) + "\n";
        const std::vector<int> x = render(script);
        long first = -1, last = -1;
        for (size_t i = 0; i < x.size(); i++)
            if (x[i] == kRest + 4064) {
                if (first < 0) first = static_cast<long>(i);
                last = static_cast<long>(i);
            }
        ASSERT_GE(first, 0);
        EXPECT_NEAR(last - first, samples, 30) << index;  // a cycle is 13 samples
        for (size_t i = static_cast<size_t>(last) + 40; i < x.size(); i++) ASSERT_EQ(x[i], kRest) << i;
    }
}

TEST(Pulse, EnvelopeStepsDownAndStopsOrLoops)
{
    for (bool loop : {false, true}) {
        fresh_object();
        synth(800);
        poke(0x4015, 0x01);
        poke(0x4000, loop ? 0xA0 : 0x80);  // duty 2, envelope with period 200 samples
        poke(0x4002, 0x10);
        poke(0x4003, 0xF8);
        std::vector<int> level;
        for (int step = 0; step < 18; step++) {
            synth(199);
            level.push_back(SoundA.volume);
            synth(1);
        }
        // 15 at the start; one level down each 200 samples.
        for (int step = 0; step < 15; step++) EXPECT_EQ(level[step], VOLTABLE_LUMOPULSE[15 - step]) << step;
        if (loop) {
            EXPECT_EQ(level[15], 0);
            EXPECT_EQ(level[16], 32);  // wrapped to 15
            EXPECT_EQ(SoundA.sounding, 1);
        } else {
            EXPECT_EQ(SoundA.sounding, 0);  // the step after level 0 ends it
        }
    }
}

TEST(Pulse, SweepMuteLimitAndShiftZero)
{
    fresh_object();
    synth(800);
    // Period 7: muted, silent.
    poke(0x4015, 0x03);
    poke(0x4000, 0xBF);
    poke(0x4002, 0x07);
    poke(0x4003, 0x08);
    for (int v : synth(500)) ASSERT_EQ(v, kRest);

    // Period 2047 with an adding sweep: stops at the first sweep step, held at 2047.
    poke(0x4001, 0x81);  // on, P 0 (400 samples), shift 1
    poke(0x4002, 0xFF);
    poke(0x4003, 0x0F);
    EXPECT_EQ(SoundA.period, 2047);
    synth(399);
    EXPECT_EQ(SoundA.sounding, 1);
    synth(1);
    EXPECT_EQ(SoundA.sounding, 0);
    EXPECT_EQ(SoundA.period, 2047);

    // Shift 0: the period stands but the step is recomputed.
    poke(0x4005, 0x80);
    poke(0x4004, 0xBF);
    poke(0x4006, 0x00);
    poke(0x4007, 0x09);
    SoundB.step = 12345;
    synth(400);
    EXPECT_EQ(SoundB.period, 256);
    EXPECT_EQ(SoundB.step, __PitchTo32_LUMO(256));
}

TEST(Pulse, StoppedChannelFadesWithinThirtyTwoSamples)
{
    fresh_object();
    synth(800);
    poke(0x4015, 0x01);
    poke(0x4000, 0x7F);  // duty 1: high from the phase's start
    poke(0x4002, 0x00);
    poke(0x4003, 0x0A);
    synth(3);
    poke(0x4015, 0x00);
    const std::vector<int> x = synth(40);
    EXPECT_GT(x[0], kRest);
    EXPECT_LT(x[0], kRest + 4064);
    for (int i = 32; i < 40; i++) EXPECT_EQ(x[i], kRest) << i;
}

TEST(Triangle, PitchInTheWavAndSilenceWithoutLinearReload)
{
    for (int period : {126, 500}) {
        const std::string script = "w 4015 0f\nw 4008 ff\nw 400a " + hex2(period) + "\nw 400b " +
                                   hex2(0x08 | period >> 8) + "\nframe 30\n";
        const std::vector<int> x = render(script);
        const double expect = 55930.3984375 / (period + 1);
        EXPECT_NEAR(chiptest::frequency(x, 1000, 20000), expect, expect * 0.003) << period;
        int lo = 1 << 20, hi = -(1 << 20);
        for (size_t i = 1000; i < 20000; i++) {
            lo = std::min(lo, x[i]);
            hi = std::max(hi, x[i]);
        }
        EXPECT_EQ(hi, kRest);               // triangle enters the mix subtracted
        EXPECT_EQ(lo, kRest - 127 * 32);
    }
    // Linear reload 0: sounding, yet silent.
    fresh_object();
    synth(800);
    poke(0x4015, 0x04);
    poke(0x4008, 0x80);
    poke(0x400A, 0x40);
    poke(0x400B, 0x08);
    EXPECT_EQ(SoundC.sounding, 1);
    for (int v : synth(1000)) ASSERT_EQ(v, kRest);
}

TEST(Noise, PlaysItsSequenceAndRepeatsEveryTwelveThousandSamples)
{
    const std::vector<uint8_t>& nb = chiptest::noise_buffer();
    for (int reg : {0x03, 0x8C}) {  // period index 3; short mode with index 12
        fresh_object();
        synth(800);
        poke(0x4015, 0x08);
        poke(0x400C, 0x3F);  // halt, fixed volume 15 (32)
        poke(0x400E, static_cast<uint8_t>(reg));
        poke(0x400F, 0x08);
        const int seq = (reg & 15) + ((reg & 0x80) ? 16 : 0);
        const std::vector<int> x = synth(24100);
        for (int s = 0; s < 24100; s++)
            ASSERT_EQ(x[s], kRest - (nb[seq * 12000 + (s % 12000)] & 0x7F) * 32) << reg << " at " << s;
    }
    // In the WAV: a lower period index gives a busier noise.
    auto crossings = [](const std::string& reg) {
        const std::vector<int> x = render("w 4015 0f\nw 400c 3f\nw 400e " + reg + "\nw 400f 08\nframe 20\n");
        int n = 0;
        for (size_t i = 1001; i < 13000; i++) n += (x[i] != x[i - 1]);
        return n;
    };
    EXPECT_GT(crossings("02"), 4 * crossings("0a"));
}

TEST(DeltaModulation, OutputLevelStepsInTheWav)
{
    // Bytes 0xFF then 0x80 at the top rate: six up per bit, then 0x80 is one up and seven down,
    // most significant bit first.
    const std::vector<int> x = render("mem 0 ff 80\nw 4010 0f\nw 4011 00\nw 4012 00\nw 4013 01\n"
                                      "w 4015 10\nframe 3\n");
    std::vector<int> levels = {kRest};
    for (int v : x)
        if (levels.back() != v) levels.push_back(v);
    std::vector<int> expect = {kRest};
    int level = 0;
    for (int bit = 0; bit < 9; bit++) expect.push_back(kRest + 64 * (level += 6));
    for (int bit = 0; bit < 7; bit++) expect.push_back(kRest + 64 * (level -= 6));
    ASSERT_GE(levels.size(), expect.size());
    levels.resize(expect.size());
    EXPECT_EQ(levels, expect);
    // A bit lasts 65536 / 45252 samples.
    size_t first = 0;
    while (x[first] == kRest) first++;
    size_t top = first;
    while (x[top] != kRest + 64 * 54) top++;
    EXPECT_NEAR(static_cast<double>(top - first), 8 * 65536.0 / 45252, 1.0);
}

TEST(DeltaModulation, ReadsOutsideTheWindowGiveZero)
{
    // Address 255 * 64 and 4080 bytes reach 4016 bytes past the top of the window.
    fresh_object();
    synth(800);
    std::fill(chiptest::window().begin(), chiptest::window().end(), 0xFF);
    poke(0x4010, 0x0F);
    poke(0x4011, 0x00);
    poke(0x4012, 0xFF);
    poke(0x4013, 0xFF);
    poke(0x4015, 0x10);
    synth(741);  // 512 bits: the window's last 64 bytes of 0xFF
    EXPECT_EQ(SoundE.bits_left, 4080u * 8 + 1 - 512);
    const int16_t top = SoundE.level;
    EXPECT_EQ(top, 512 * 6 - 3 * 1023);
    synth(2000);
    EXPECT_LT(SoundE.level, top);  // outside: every bit goes down
    synth(48000);
    EXPECT_EQ(SoundE.sounding, 0);

    // The built-in window before the game sets one holds 512 bytes.
    fresh_object();
    synth(800);
    Sound_SetC000(nullptr);
    EXPECT_EQ(ROM_TOP, nullptr);
    ROM_TOP = DEB1;
    ROM_TOP_SIZE = sizeof DEB1;
    poke(0x4010, 0x0F);
    poke(0x4012, 0x08);  // 512: just past it
    poke(0x4013, 0x01);
    poke(0x4015, 0x10);
    synth(100);
    EXPECT_LT(SoundE.level, 0);
}

TEST(DeltaModulation, FoldsOfTheOutputLevel)
{
    struct Case {
        int level, out_level, stored;
    };
    for (const Case c : {Case{0, 0, 0}, Case{255, 255, 255}, Case{256, 255, 256}, Case{300, 211, 300},
                         Case{511, 0, 511}, Case{600, -88, -423}, Case{-300, -211, -300}, Case{-600, 88, 423}}) {
        fresh_object();
        SoundE.level = static_cast<int16_t>(c.level);
        EXPECT_EQ(__ProcessSoundE(), (c.out_level + 256) * 64) << c.level;
        EXPECT_EQ(SoundE.level, c.stored) << c.level;
    }
}

TEST(DeltaModulation, StartWhileSoundingAndTheInterruptFlag)
{
    fresh_object();
    synth(800);
    poke(0x4010, 0x8F);  // interrupt on, no loop
    poke(0x4013, 0x00);
    poke(0x4015, 0x10);
    synth(10);
    EXPECT_EQ(SoundE.sounding, 0);
    EXPECT_EQ(Sound_Read(0x4015) & 0x80, 0x80);
    poke(0x4010, 0xCF);  // loop
    poke(0x4015, 0x10);  // starts again: the flag clears
    EXPECT_EQ(Sound_Read(0x4015) & 0x80, 0);
    synth(10);
    SoundE.interrupt = 1;
    poke(0x4015, 0x10);  // already sounding: not restarted, the flag stays
    EXPECT_EQ(Sound_Read(0x4015) & 0x80, 0x80);
}

}  // namespace
