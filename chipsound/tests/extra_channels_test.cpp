// The disk FM channel, the expansion chip's pulses and sawtooth, the PCM channel, the menu
// sample player, and the mixer's clip.
#include "chipsound/tests/chip_test_util.hpp"

#include <memory>

using chiptest::fresh_object;
using chiptest::poke;
using chiptest::render;
using chiptest::synth;

namespace {

constexpr int kRest = 16384;

// A disk wave of one cycle over the 32 played entries.
std::string disk_wave_script()
{
    std::string s;
    char line[32];
    for (int i = 0; i < 64; i++) {
        std::snprintf(line, sizeof line, "w %04x %02x\n", 0x4040 + i, (i % 32) < 16 ? 63 : 0);
        s += line;
    }
    return s;
}

TEST(DiskFm, PitchFactorFromGainAndBiasInTheWav)
{
    // Carrier frequency 0x400 = 1024: 1024 * 1789772.75 / 2^22 = 436.96 Hz. Modulation off, so
    // the bias alone (held within -32..32) times the gain's level bends the pitch.
    const double base = 1024 * 1789772.75 / 4194304.0;
    struct Case {
        const char* gain;  // 0x4084
        const char* bias;  // 0x4085
        double factor;
    };
    for (const Case c : {Case{"80", "00", 1.0}, Case{"a0", "20", 2.0}, Case{"a0", "10", 1.5},
                         Case{"90", "3f", 1.5}, Case{"a0", "60", 0.0}, Case{"a0", "40", 0.0}}) {
        SCOPED_TRACE(std::string(c.gain) + "/" + c.bias);
        const std::string script = disk_wave_script() + "w 4080 a0\nw 4087 80\nw 4084 " + c.gain + "\nw 4085 " +
                                   c.bias + "\nw 4082 00\nw 4083 04\nframe 20\n";
        const std::vector<int> x = render(script);
        if (c.factor == 0) {
            // The carrier stands still: a constant output.
            for (size_t i = 100; i < 10000; i++) ASSERT_EQ(x[i], x[99]) << i;
            continue;
        }
        const double expect = base * c.factor;
        EXPECT_NEAR(chiptest::frequency(x, 1000, 14000), expect, expect * 0.004);
        // Level: wave 63 at volume level 60 (gain 32), doubled, subtracted; the smoothing's halving
        // settles one below.
        int lo = 1 << 20;
        for (size_t i = 1000; i < 14000; i++) lo = std::min(lo, x[i]);
        EXPECT_EQ(lo, kRest - (63 * 60 * 2 - 1));
    }
}

TEST(DiskFm, ModulationTableOfEntryOneClimbsAndFolds)
{
    fresh_object();
    synth(800);
    for (int i = 0; i < 32; i++) poke(0x4088, 1);
    SoundF.mod_step = 65536;  // one modulation position a sample
    std::vector<int> v;
    for (int i = 0; i < 20; i++) {
        __ProcessSoundF();
        v.push_back(SoundF.mod_value);
    }
    const std::vector<int> expect = {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 30, 32, 30, 32};
    EXPECT_EQ(v, expect);
    // Entry 4 resets the value.
    DISKSUB_TABLE[(SoundF.mod_phase >> 16) & 31] = 4;
    __ProcessSoundF();
    EXPECT_EQ(SoundF.mod_value, 0);
}

TEST(DiskFm, BiasRegisterIsSevenBitSigned)
{
    fresh_object();
    synth(800);
    for (const auto& [reg, bias] : {std::pair{0x40, -64}, std::pair{0x3F, 63}, std::pair{0x7F, -1}, std::pair{0xC1, -63}}) {
        poke(0x4085, static_cast<uint8_t>(reg));
        EXPECT_EQ(SoundF.mod_bias, bias) << reg;
    }
}

TEST(DiskFm, ResetBitRestartsBothPhases)
{
    fresh_object();
    synth(800);
    poke(0x4082, 0x00);
    poke(0x4083, 0x08);
    poke(0x4086, 0x00);
    poke(0x4087, 0x01);
    for (int i = 0; i < 32; i++) poke(0x4088, 1);
    synth(333);
    ASSERT_NE(SoundF.carrier_phase, 0u);
    ASSERT_NE(SoundF.mod_phase, 0u);
    poke(0x4083, 0x04);  // frequency only
    EXPECT_NE(SoundF.carrier_phase, 0u);
    EXPECT_EQ(SoundF.carrier_freq, 0x400);
    poke(0x4083, 0x84);
    EXPECT_EQ(SoundF.carrier_phase, 0u);
    EXPECT_EQ(SoundF.mod_phase, 0u);
    EXPECT_EQ(SoundF.mod_value, 0);
    EXPECT_EQ(SoundF.volume_counter, 0u);
}

TEST(DiskFm, EnvelopesDirectGainsAndPeriodZero)
{
    fresh_object();
    synth(800);
    // Volume envelope up, period 50 samples: one gain step every 50 samples.
    poke(0x4080, 0x40);
    poke(0x4084, 0x40);
    synth(500);
    EXPECT_EQ(SoundF.volume_gain, 10);
    EXPECT_EQ(SoundF.volume_level, VOLTABLE_DISKFM[10]);
    EXPECT_EQ(SoundF.mod_gain, 10);
    synth(5000);
    EXPECT_EQ(SoundF.volume_gain, 32);  // not above 32
    // Period 0 holds the volume and stops the modulation envelope too.
    SoundF.volume_period = 0;
    poke(0x4084, 0x00);  // modulation down, period 50
    const uint8_t gm = SoundF.mod_gain;
    synth(1000);
    EXPECT_EQ(SoundF.volume_gain, 32);
    EXPECT_EQ(SoundF.mod_gain, gm);
    // A direct gain above 32 plays at the level of 32; 0x4023 bit 1 clears it.
    poke(0x4080, 0x80 | 50);
    synth(2);
    EXPECT_EQ(Sound_Read(0x4090), 50);
    EXPECT_EQ(SoundF.volume_level, 60);
    poke(0x4023, 0x02);
    EXPECT_EQ(Sound_Read(0x4090), 0);
    EXPECT_EQ(SoundF.volume_direct, 0);
}

TEST(Expansion, PulsePitchDutyAndSawtoothInTheWav)
{
    struct Case {
        const char* regs;  // offset 0, 2, 3 of the channel
        int channel;
        double hz;
        double high;  // pulse: share of the cycle at the high level
    };
    for (const Case c : {Case{"0f 7f 81", 0, 111860.796875 / 384, 1.0 / 16}, Case{"3f ff 80", 1, 111860.796875 / 256, 4.0 / 16},
                         Case{"7f 00 81", 0, 111860.796875 / 257, 8.0 / 16}, Case{"5f 00 82", 1, 111860.796875 / 513, 10.0 / 16},
                         Case{"3f 00 81", 2, 894886.375 / 7 / 257, 0}}) {
        SCOPED_TRACE(c.regs);
        unsigned r0, r2, r3;
        std::sscanf(c.regs, "%x %x %x", &r0, &r2, &r3);
        char script[200];
        const int base = 0x5000 + 4 * c.channel;
        std::snprintf(script, sizeof script, "w 5015 07\nw %04x %02x\nw %04x %02x\nw %04x %02x\nframe 20\n", base, r0,
                      base + 2, r2, base + 3, r3);
        const std::vector<int> x = render(script);
        EXPECT_NEAR(chiptest::frequency(x, 1000, 15000), c.hz, c.hz * 0.003);
        if (c.channel < 2) {
            size_t high = 0;
            for (size_t i = 1000; i < 15000; i++) high += x[i] == kRest + 127 * 30;
            EXPECT_NEAR(static_cast<double>(high) / 14000, c.high, 0.01);
        } else {
            int lo = 1 << 20;
            for (size_t i = 1000; i < 15000; i++) lo = std::min(lo, x[i]);
            EXPECT_EQ(lo, kRest - 111 * 127);  // rate 63: volume 127 (147 held)
        }
    }
}

TEST(Expansion, StartConditionsModeAndSawtoothVolume)
{
    fresh_object();
    synth(800);
    poke(0x5015, 0x07);
    poke(0x5000, 0x0F);
    poke(0x5003, 0x01);  // enable bit clear
    EXPECT_EQ(SoundX.sounding, 0);
    poke(0x5015, 0x06);
    poke(0x5003, 0x81);  // its 0x5015 bit clear
    EXPECT_EQ(SoundX.sounding, 0);
    poke(0x5015, 0x07);
    poke(0x5003, 0x81);
    EXPECT_EQ(SoundX.sounding, 1);
    // Mode flag: a constant level from the triangle table.
    poke(0x5000, 0x8A);
    for (int v : synth(200)) ASSERT_EQ(v, kRest + TRIANGLE_TABLE[10] * 32);
    // Sawtooth volume = rate * 7 / 3, at most 127; 0x500C-0x5014 re-apply its registers.
    for (const auto& [rate, volume] : {std::pair{63, 127}, std::pair{3, 7}, std::pair{18, 42}}) {
        poke(0x5008, static_cast<uint8_t>(rate));
        EXPECT_EQ(SoundZ.volume, volume) << rate;
    }
    poke(0x5008, 3);
    sbuffer[0xC8] = 63;
    poke(0x5010, 0);  // offset 16: the sawtooth's offset 0 again
    EXPECT_EQ(SoundZ.volume, 127);
}

TEST(Pcm, RatesAndOutOfRangeRequests)
{
    fresh_object();
    const GamePcmTable t = make_pcm_table();
    t.install();
    synth(800);
    const int8_t* tone = reinterpret_cast<const int8_t*>(t.data.data());
    for (const auto& [request, repeat] : {std::pair{1, 1}, std::pair{2, 2}}) {
        Sound_PlayMENUPCM(static_cast<uint8_t>(request));
        const std::vector<int> x = synth(4000);
        for (int s = 0; s < 4000; s++) ASSERT_EQ(x[s], kRest + tone[s / repeat] * 64) << request << " at " << s;
    }
    // Entry 5 does not exist: dropped, the entry playing goes on.
    Sound_PlayMENUPCM(5);
    std::vector<int> x = synth(10);
    EXPECT_EQ(x[0], kRest + tone[2000] * 64);
    EXPECT_EQ(SoundP.request, 0);
    // To its end (9600 samples at half rate), then silence.
    synth(6000);
    EXPECT_EQ(SoundP.sounding, 0);
    for (int v : synth(100)) ASSERT_EQ(v, kRest);
}

TEST(Pcm, ANewTableOrARestartStopsTheSoundingSample)
{
    fresh_object();
    auto old_table = std::make_unique<GamePcmTable>(make_pcm_table());
    old_table->install();
    Sound_PlayMENUPCM(4);
    EXPECT_NE(synth(100), std::vector<int>(100, kRest));
    // The game frees the table it replaces: nothing of it is read again.
    const GamePcmTable t = make_pcm_table();
    t.install();
    old_table.reset();
    EXPECT_EQ(synth(100), std::vector<int>(100, kRest));
    EXPECT_EQ(SoundP.sounding, 0);

    for (void (*restart)() : {+[] { EmuSound_Start(chiptest::noise_buffer().data()); }, +[] { EDrels_InitAudio(); }}) {
        Sound_PlayMENUPCM(4);
        synth(10);
        ASSERT_EQ(SoundP.sounding, 1);
        restart();
        EXPECT_EQ(SoundP.sounding, 0);
        EXPECT_EQ(SoundP.address, nullptr);
    }
}

TEST(MenuPlayer, TwoVoicesAndOutOfRangeNumbers)
{
    fresh_object();
    std::vector<uint8_t> buf(4 * 1000);
    auto frame = [&buf](int n) {
        Sound_Make_MENU(n, buf.data());
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < n; i++) out.push_back({chiptest::be16(&buf[4 * i]), chiptest::be16(&buf[4 * i + 2])});
        return out;
    };
    Drels_MenuSound(4);
    auto a = frame(500);
    for (int i = 0; i < 500; i++) ASSERT_EQ(a[i], std::make_pair(PCM[4][i] * 64, PCM[4][i] * 64)) << i;
    // Number 1: the playing sample moves to the released voice, right side inverted; the new
    // voice gives its 8 zero frames.
    Drels_MenuSound(1);
    auto b = frame(500);
    for (int i = 0; i < 500; i++) ASSERT_EQ(b[i], std::make_pair(PCM[4][500 + i] * 64, -PCM[4][500 + i] * 64)) << i;
    EXPECT_EQ(DREL_EMU_NOW[0], 0u);
    EXPECT_EQ(reltime, 1024u);
    // 9 is past the table: ignored.
    Drels_MenuSound(9);
    EXPECT_EQ(DREL_EMU_REQ[0], 0u);
    // A voice ends at its sample's size.
    Drels_MenuSound(8);
    for (uint32_t done = 0; done < PCMSIZE[8]; done += 1000) frame(1000);
    EXPECT_EQ(DREL_EMU_NOW[0], 0u);
    for (const auto& lr : frame(100)) ASSERT_EQ(lr, std::make_pair(0, 0));
}

TEST(Mix, ClipsAtBothEnds)
{
    // Delta modulation at its top (32704) and pulse 1 at full volume: 36768 -> 32767.
    fresh_object();
    synth(800);
    SoundE.level = 255;
    poke(0x4015, 0x01);
    poke(0x4000, 0x7F);
    poke(0x4002, 0x00);
    poke(0x4003, 0x0A);
    std::vector<int> x = synth(20);
    EXPECT_EQ(x[0], 32767);
    // The subtracted channels and the PCM low: below -32766 -> -32767, never -32768.
    fresh_object();
    synth(800);
    SoundE.level = -255;                   // 64
    SoundZ.sounding = 1;                   // sawtooth at 111 * 127
    SoundZ.volume = 127;
    SoundZ.phase = 111u << 16;
    DISKFM_TABLE[0] = 63;                  // disk 63 * 60 * 2, smoothed
    SoundF.volume_direct = 1;
    SoundF.volume_gain = 32;
    SoundF.volume_level = 60;
    SoundF.smoothed = 7560;
    static const uint8_t low[4] = {0x80, 0x80, 0x80, 0x80};
    static const uint16_t off[1] = {0}, size[1] = {4}, rate[1] = {48000};
    PCMH2 = PCMTable{low, off, size, rate};
    PCMH2_ENTRIES = 1;
    Sound_PlayMENUPCM(1);                  // -8192
    poke(0x4015, 0x04);                    // triangle, -127 * 32 at its top
    poke(0x4008, 0xFF);
    poke(0x400A, 0x00);
    poke(0x400B, 0x08);
    SoundC.phase = 15u << 16;
    x = synth(1);
    EXPECT_EQ(x[0], -32767);
    // Below the top nothing is clipped.
    fresh_object();
    synth(800);
    SoundE.level = 255;
    poke(0x4015, 0x01);
    poke(0x4000, 0x70);  // duty 1, fixed volume 0
    poke(0x4003, 0x0A);
    EXPECT_EQ(synth(1)[0], 32704);
}

}  // namespace
