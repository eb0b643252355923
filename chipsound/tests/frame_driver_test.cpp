// The audio frame driver: heap, start-up by television system, sample counts against the
// interface's fill level, buffer rotation and hand-over, run-down, silence and fade-out.
#include "chipsound/tests/chip_test_util.hpp"

using chiptest::be16;
using chiptest::fresh_object;

namespace {

// The 16-byte alignment makes the expected block addresses exact offsets from region.
alignas(16) uint8_t region[256];

TEST(Heap, AlignsAllocatesAndRunsOut)
{
    HeapArea h;
    EXPECT_EQ(EDrels_HeapInit(&h, region, 64), region);
    for (int i = 0; i < 4; i++) EXPECT_EQ(EDrels_HeapAlloc(&h, 16), region + 16 * i) << i;
    EXPECT_EQ(EDrels_HeapAlloc(&h, 16), nullptr);
    EXPECT_EQ(h.count, 4u);
    EXPECT_EQ(h.current, reinterpret_cast<uintptr_t>(region + 64));

    // A 1-byte block takes 16; an unaligned region loses its first bytes but ends where it ended.
    EXPECT_EQ(EDrels_HeapInit(&h, region + 3, 64), region + 16);
    // Rounding region + 3 up to region + 16 skips 13 bytes, so 64 - 13 = 51 remain and the end
    // stays at region + 67. That leaves room for three 16-byte blocks.
    EXPECT_EQ(h.size, 51u);
    EXPECT_EQ(EDrels_HeapAlloc(&h, 1), region + 16);
    EXPECT_EQ(EDrels_HeapAlloc(&h, 1), region + 32);
    EXPECT_EQ(EDrels_HeapAlloc(&h, 16), region + 48);
    EXPECT_EQ(EDrels_HeapAlloc(&h, 1), nullptr);  // would end at 64, beyond 16 + 51
    EXPECT_EQ(h.count, 3u);

    // Zero fill covers the whole aligned block.
    std::memset(region, 0xAA, sizeof region);
    EDrels_HeapInit(&h, region, 256);
    uint8_t* b = static_cast<uint8_t*>(EDrels_HeapAlloc_CL(&h, 20));
    for (int i = 0; i < 32; i++) EXPECT_EQ(b[i], 0) << i;
    // A request for 20 bytes takes a 32-byte block, so byte 32 is the first outside it and must
    // keep the 0xAA pattern.
    EXPECT_EQ(b[32], 0xAA);
    EXPECT_EQ(EDrels_HeapAlloc_CL(&h, 1000), nullptr);
}

TEST(InitAudio, FrameRateAndBuffersByTelevisionSystem)
{
    struct Case {
        int32_t tv;
        uint32_t count;
        float interval;
        int16_t samples;
    };
    // The sample counts match 48000 / 50 = 960 and 48000 / 60 = 800. System 7 stands for a value
    // outside 0 to 2 and must give the same result as 1.
    for (const Case c : {Case{0, 50, 20.030420f, 960}, Case{1, 60, 16.713f, 800}, Case{2, 60, 16.546f, 800},
                         Case{7, 60, 16.713f, 800}}) {
        fresh_object(c.tv);
        SCOPED_TRACE(c.tv);
        EXPECT_EQ(VSYNCCOUNT, c.count);
        EXPECT_EQ(VSYNCINT, c.interval);
        EXPECT_EQ(DRELSYS.rate_requested, 48000);
        EXPECT_EQ(DRELSYS.rate_set, 48000);
        EXPECT_EQ(DRELSYS.samples, c.samples);
        EXPECT_EQ(DRELSYS.samples_max, c.samples + 16);
        EXPECT_EQ(DRELSYS.samples_min, c.samples - 16);
        EXPECT_EQ(HP_MAIN.base, reinterpret_cast<uintptr_t>(EAUDIOHP));
        EXPECT_EQ(HP_MAIN.count, 3u);
        for (int i = 0; i < 3; i++) {
            // A slot of 4032 bytes holds 1008 stereo frames of 4 bytes, enough for the longest
            // count, 960 + 16 = 976 frames or 3904 bytes.
            EXPECT_EQ(DACBUFFER[i], EAUDIOHP + 4032 * i);
            EXPECT_EQ(DACBUFFER_SAMPLES[i], 160);
        }
        EXPECT_EQ(FRAMECOUNTER, 0u);
        EXPECT_EQ(CUR_DACBUF, 0u);
    }
}

// Leaves exactly `pending` frames of a long buffer unplayed on the interface.
void leave_pending(uint32_t pending)
{
    // Static storage keeps the buffer valid after this helper returns, while the interface still
    // has frames of it to play. The pending count must not exceed 3000, or the unsigned
    // subtraction below wraps.
    static uint8_t longbuf[4 * 3000];
    ai_reset();
    ASSERT_EQ(EosAiSetNextBuffer2(longbuf, sizeof longbuf), 0);
    ai_advance(3000 - pending);
    ASSERT_EQ(osAiGetLength(), pending * 4);
}

TEST(AudioMain, SampleCountFollowsTheFramesPending)
{
    struct Case {
        uint32_t pending;
        int16_t at60, at50;
    };
    // The cases sit on both sides of each threshold: up to 128 pending frames adds 16 samples, 129
    // to 144 keeps the nominal count, and 145 or more takes 16 away. At 60 Hz that gives 816, 800
    // and 784.
    for (const Case c : {Case{0, 816, 976}, Case{128, 816, 976}, Case{129, 800, 960}, Case{144, 800, 960},
                         Case{145, 784, 944}, Case{1500, 784, 944}}) {
        for (int32_t tv : {1, 0}) {
            fresh_object(tv);
            leave_pending(c.pending);
            EXPECT_EQ(EDrels_AudioMain(), 0);
            EXPECT_EQ(DACBUFFER_SAMPLES[CUR_DACBUF], tv ? c.at60 : c.at50) << c.pending << " pending, tv " << tv;
        }
    }
}

TEST(AudioMain, QueuesTheBufferFilledInTheFrameBefore)
{
    fresh_object();
    EDrels_AudioMain();
    // Each call queues the current buffer, then moves on and fills the next one, so sound is heard
    // one frame after its synthesis. The index runs 0, 1, 2 and wraps to 0 on the third call,
    // while CUR_TASKBUF alternates between 1 and 0.
    EXPECT_EQ(CUR_DACBUF, 1u);
    EXPECT_EQ(FRAMECOUNTER, 1u);
    EXPECT_EQ(CUR_TASKBUF, 1u);
    EXPECT_EQ(ai_last_dram_addr() + AI_CACHED_BASE, reinterpret_cast<uintptr_t>(DACBUFFER[0]));
    EXPECT_EQ(ai_last_len(), 160u * 4);  // the first buffer's silent frames
    EXPECT_EQ(DACBUFFER_SAMPLES[1], 816);
    ai_advance(800);
    EDrels_AudioMain();
    EXPECT_EQ(ai_last_dram_addr() + AI_CACHED_BASE, reinterpret_cast<uintptr_t>(DACBUFFER[1]));
    EXPECT_EQ(ai_last_len(), 816u * 4);
    EXPECT_EQ(last_left, 16384);  // the chip at rest
    EXPECT_EQ(CUR_TASKBUF, 0u);
    ai_advance(800);
    EDrels_AudioMain();
    EXPECT_EQ(CUR_DACBUF, 0u);
    EXPECT_EQ(ai_last_dram_addr() + AI_CACHED_BASE, reinterpret_cast<uintptr_t>(DACBUFFER[2]));
    EXPECT_EQ(ai_buffers_taken(), 3u);
}

TEST(AudioMain, FullInterfaceLosesTheFrameSilently)
{
    fresh_object();
    EDrels_AudioMain();  // buffer 0 plays
    EDrels_AudioMain();  // buffer 1 waits: full
    // A marker that no synthesised frame here would give. It has to survive the refused call,
    // because last_left follows only buffers the interface accepted, and the exit fade starts from
    // that level.
    last_left = 1234;
    EDrels_AudioMain();  // buffer 2 is lost
    EXPECT_EQ(ai_buffers_taken(), 2u);
    EXPECT_EQ(last_left, 1234);
    EXPECT_EQ(ai_last_len(), 816u * 4);
}

// Two consecutive 8192-byte buffers, the first on an 8192-byte boundary.
alignas(8192) uint8_t pair[3 * 8192];

TEST(AudioInterface, BufferAfterAnEightKilobyteBoundaryIsWrittenLower)
{
    kivtest::TempDir dir;
    fresh_object();
    ai_reset();
    // Samples are big-endian 16-bit, so a high byte of 0x11 with a zero low byte reads back as
    // 0x1100. Each 8192-byte block gets its own value to show which memory was played.
    for (int i = 0; i < 3 * 8192; i += 2) {
        pair[i] = static_cast<uint8_t>(i < 8192 ? 0x11 : i < 16384 ? 0x22 : 0x33);
        pair[i + 1] = 0;
    }
    ASSERT_EQ(ai_open_wav(dir.file("p.wav")), 0);
    ASSERT_EQ(EosAiSetNextBuffer2(pair, 8192), 0);
    EXPECT_EQ(ai_last_dram_addr(), reinterpret_cast<uintptr_t>(pair) - AI_CACHED_BASE);
    ASSERT_EQ(EosAiSetNextBuffer2(pair + 8192, 8192), 0);
    // The first buffer ended on an 8192-byte boundary, so this address is written 8192 lower, at
    // pair instead of pair + 8192. The interface makes up the difference, as the 0x2200 samples
    // checked below show.
    EXPECT_EQ(ai_last_dram_addr(), reinterpret_cast<uintptr_t>(pair) - AI_CACHED_BASE);
    // Full: refused, nothing written.
    EXPECT_EQ(EosAiSetNextBuffer2(pair + 16384, 8192), -1);
    EXPECT_EQ(ai_last_dram_addr(), reinterpret_cast<uintptr_t>(pair) - AI_CACHED_BASE);
    ai_drain();
    // A short buffer that does not end on a boundary brings both sides back to the plain state.
    ASSERT_EQ(EosAiSetNextBuffer2(pair + 16384, 16), 0);
    // The second buffer also ended on a boundary, so the correction still applies: 16384 - 8192 =
    // 8192. The refused call in between must not disturb that state.
    EXPECT_EQ(ai_last_dram_addr(), reinterpret_cast<uintptr_t>(pair + 8192) - AI_CACHED_BASE);
    ai_drain();
    ASSERT_EQ(ai_close_wav(), 0);
    // The interface played the second buffer's own bytes.
    const chiptest::Wav w = chiptest::read_wav(dir.file("p.wav"));
    // Two buffers of 8192 / 4 = 2048 frames and one of 16 / 4 = 4 frames make 4100.
    ASSERT_EQ(w.left.size(), 4100u);
    EXPECT_EQ(w.left[0], 0x1100);
    EXPECT_EQ(w.left[2047], 0x1100);
    EXPECT_EQ(w.left[2048], 0x2200);
    EXPECT_EQ(w.right[4095], 0x2200);
    EXPECT_EQ(w.left[4096], 0x3300);
}

TEST(AudioMain, RunDownQueuesFifteenFramesAndSynthesisesSixteen)
{
    fresh_object();
    EDrels_AudioMain();
    ai_advance(800);
    AUDIORESETFLAG = 1;
    int queued = 0, synthesised = 0;
    for (int frame = 0; frame < 24; frame++) {
        const uint32_t taken = ai_buffers_taken();
        // Clearing the count of the buffer this call will move to makes synthesis visible, since a
        // nonzero count afterwards means the call filled it.
        DACBUFFER_SAMPLES[(CUR_DACBUF + 1) % 3] = 0;
        EDrels_AudioMain();
        if (ai_buffers_taken() != taken) queued++;
        if (DACBUFFER_SAMPLES[CUR_DACBUF] != 0) synthesised++;
        ai_advance(800);
    }
    EXPECT_EQ(queued, 15);
    EXPECT_EQ(synthesised, 16);
    // The flag climbs from 1 to 17 and stays there; the 24 frames run well past that point to show
    // that nothing restarts.
    EXPECT_EQ(AUDIORESETFLAG, 17u);
    fresh_object();
    EXPECT_EQ(AUDIORESETFLAG, 0u);
}

TEST(Silence, ChipAtRestGivesTheDeltaModulationRestingLevel)
{
    fresh_object();
    EDrels_AudioMain();
    const uint8_t* b = DACBUFFER[1];
    for (int i = 0; i < DACBUFFER_SAMPLES[1] * 2; i++) ASSERT_EQ(be16(b + 2 * i), 16384) << i;
    // The first buffer stays zero.
    for (int i = 0; i < 320; i++) ASSERT_EQ(be16(DACBUFFER[0] + 2 * i), 0) << i;
}

TEST(Silence, NoiseBeforeTheGameHandsOverItsBuffer)
{
    fresh_object();
    // With the noise channel enabled and at full volume but no table to read, its contribution
    // must be nothing, leaving the resting level.
    NOISE_DTABLE = nullptr;
    chiptest::poke(0x4015, 0x08);
    chiptest::poke(0x400C, 0x3F);
    chiptest::poke(0x400E, 0x03);
    chiptest::poke(0x400F, 0x08);
    for (int v : chiptest::synth(2000)) ASSERT_EQ(v, 16384);
}

TEST(FadeOut, ExitRunsTheLastFrameLinearlyToZero)
{
    fresh_object();
    EDrels_AudioMain();
    EDrels_AudioMain();  // the interface is full: the exit has to wait for it
    ASSERT_TRUE(ai_read_status() & AI_STATUS_FULL);
    last_left = 10000;
    last_right = -6400;
    EmuSound_Exit();
    // The fade is 640 stereo frames of 4 bytes. The left side therefore falls by 10000 / 640 =
    // 15.625 a frame and the right side rises by 6400 / 640 = 10.
    EXPECT_EQ(ai_last_len(), 2560u);
    EXPECT_EQ(ai_last_dram_addr() + AI_CACHED_BASE, reinterpret_cast<uintptr_t>(DACBUFFER[0]));
    const uint8_t* b = DACBUFFER[0];
    EXPECT_EQ(be16(b), 10000);
    EXPECT_EQ(be16(b + 2), -6400);
    EXPECT_EQ(be16(b + 4), 9984);   // 10000 - 15.625, truncated
    EXPECT_EQ(be16(b + 6), -6390);  // -6400 + 10
    for (int i = 1; i < 640; i++) {
        EXPECT_LE(be16(b + 4 * i), be16(b + 4 * (i - 1)));
        EXPECT_GE(be16(b + 4 * i + 2), be16(b + 4 * (i - 1) + 2));
    }
    // The last frame is one step short of zero: 10000 - 639 * 15.625 is about 15.6.
    EXPECT_LT(be16(b + 4 * 639), 20);
    EXPECT_GE(be16(b + 4 * 639), 0);
    // The reset stopped every 8-bit console channel at the next frame's first sample.
    EXPECT_EQ(Sound_Read(0x4015) & 0x10, 0);
}

TEST(MenuMode, FramesComeFromTheSamplePlayer)
{
    fresh_object();
    Drels_AudioEmuMode(1);
    Drels_MenuSound(3);
    EDrels_AudioMain();
    const uint8_t* b = DACBUFFER[1];
    // An empty interface asks for the longer frame of 816 samples in this mode too. A single newly
    // started voice plays the same on both sides.
    for (int i = 0; i < 816; i++) {
        ASSERT_EQ(be16(b + 4 * i), PCM[3][i] * 64) << i;
        ASSERT_EQ(be16(b + 4 * i + 2), PCM[3][i] * 64) << i;
    }
    // The mode is global state, so it is set back for tests that run later in the same process.
    Drels_AudioEmuMode(0);
}

}  // namespace
