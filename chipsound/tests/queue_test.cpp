// The message queue and the register-write path through it: order, capacity, jam-to-front,
// time stamps turned into sample positions, status reads with their overrides, and two threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "chipsound/audio_interface.hpp"
#include "chipsound/chipsound.hpp"
#include "chipsound/console_os.hpp"

#ifndef CHIPSOUND_QUEUE_ONLY
#include "chipsound/tests/chip_test_util.hpp"
#endif

namespace {

TEST(MesgQueue, OrderCapacityAndJam)
{
    OSMesgQueue q;
    OSMesg m = 99;
    EXPECT_EQ(osSendMesg(&q, 1, OS_MESG_NOBLOCK), -1);  // never created
    EXPECT_EQ(osRecvMesg(&q, &m, OS_MESG_NOBLOCK), -1);
    OSMesg buf[4];
    osCreateMesgQueue(&q, buf, 4);
    for (OSMesg i = 1; i <= 4; i++) EXPECT_EQ(osSendMesg(&q, i, OS_MESG_NOBLOCK), 0);
    EXPECT_EQ(osSendMesg(&q, 5, OS_MESG_NOBLOCK), -1);
    EXPECT_EQ(osJamMesg(&q, 5, OS_MESG_NOBLOCK), -1);
    ASSERT_EQ(osRecvMesg(&q, &m, OS_MESG_NOBLOCK), 0);
    EXPECT_EQ(m, 1u);
    ASSERT_EQ(osJamMesg(&q, 7, OS_MESG_NOBLOCK), 0);  // in front of 2, wrapping the ring backwards
    std::vector<OSMesg> got;
    while (osRecvMesg(&q, &m, OS_MESG_NOBLOCK) == 0) got.push_back(m);
    EXPECT_EQ(got, (std::vector<OSMesg>{7, 2, 3, 4}));
    EXPECT_EQ(m, 4u);  // an empty queue leaves the message alone
    osSendMesg(&q, 8, OS_MESG_NOBLOCK);
    osCreateMesgQueue(&q, buf, 4);  // re-created empty
    EXPECT_EQ(osRecvMesg(&q, &m, OS_MESG_NOBLOCK), -1);
}

// One thread sends a numbered stream, the other receives and now and then puts the message it
// just took back in front, as the audio side does at a frame's end (keeping it itself when the
// sender has filled the queue in between): nothing lost, order kept.
TEST(MesgQueue, TwoThreadsLoseNothingAndKeepOrder)
{
    static OSMesgQueue q;
    static OSMesg buf[256];
    osCreateMesgQueue(&q, buf, 256);
    constexpr OSMesg kCount = 200000;
    std::thread producer([] {
        for (OSMesg i = 1; i <= kCount;) {
            if (osSendMesg(&q, i, OS_MESG_NOBLOCK) == 0) i++;
            else std::this_thread::yield();
        }
    });
    OSMesg expect = 1;
    uint32_t jams = 0, jam_full = 0;
    bool held = false;
    OSMesg m = 0;
    while (expect <= kCount) {
        if (!held && osRecvMesg(&q, &m, OS_MESG_NOBLOCK) != 0) {
            std::this_thread::yield();
            continue;
        }
        held = false;
        ASSERT_EQ(m, expect);
        if (m % 97 == 0 && jams < m) {
            jams = m;  // once per value
            if (osJamMesg(&q, m, OS_MESG_NOBLOCK) != 0) {
                held = true;
                jam_full++;
            }
            continue;
        }
        expect++;
    }
    producer.join();
    EXPECT_EQ(osRecvMesg(&q, &m, OS_MESG_NOBLOCK), -1);
    RecordProperty("jam_on_full_queue", static_cast<int>(jam_full));
}

// The processor side writing and reading status while the audio side makes frames.
TEST(SoundQueue, WritesFromAnotherThreadWhileFramesAreMade)
{
#ifndef CHIPSOUND_QUEUE_ONLY
    chiptest::fresh_object();
#else
    EDrels_InitAudio();
    EmuSound_Start(nullptr);
#endif
    std::atomic<bool> done{false};
    std::thread cpu([&done] {
        for (int frame = 0; frame < 300; frame++) {
            for (int i = 0; i < 40; i++) {
                Sound_Write(0x4011, static_cast<uint8_t>(i), static_cast<uint16_t>(i * 60 * 20));
                Sound_Write(0x4003, 0x08, static_cast<uint16_t>(i * 60 * 20));
                (void)Sound_Read(0x4015);
                (void)Sound_Read(0x4090);
            }
            std::this_thread::yield();
        }
        done = true;
    });
    std::vector<uint8_t> out(4 * 816);
    int frames = 0;
    while (!done || frames < 10) {
        Sound_Make_LUMO(800, out.data());
        frames++;
    }
    cpu.join();
    // The backlog: a frame stops at a write stamped earlier than the one before, and writes lost
    // to a full queue can leave many such steps in it, so frames are made until it is empty.
    for (int i = 0; i < 2 * kQueueEntries && SoundQ.validCount > 0; i++) Sound_Make_LUMO(800, out.data());
    ASSERT_EQ(SoundQ.validCount, 0);
    Sound_Make_LUMO(800, out.data());  // a write held back for want of room
    Sound_Write(0x4011, 0x55, 0);
    Sound_Make_LUMO(800, out.data());
    Sound_Make_LUMO(800, out.data());
    EXPECT_EQ(SoundE.level, 0x55);
}

#ifndef CHIPSOUND_QUEUE_ONLY

using chiptest::fresh_object;
using chiptest::synth;

int dmc_out(int level) { return (level + 256) * 64; }

TEST(SoundQueue, TimeStampsBecomeSamplePositions)
{
    fresh_object();
    synth(800);  // the reset's writes
    Sound_Write(0x4011, 10, 0);
    Sound_Write(0x4011, 20, 600);
    Sound_Write(0x4011, 30, 600);
    Sound_Write(0x4011, 40, 1200);
    Sound_Write(0x4011, 50, 60);     // earlier than the one before: the next frame's
    Sound_Write(0x4011, 60, 59);     // earlier again: one frame later still
    std::vector<int> a = synth(100);
    EXPECT_EQ(a[0], dmc_out(10));
    EXPECT_EQ(a[9], dmc_out(10));
    EXPECT_EQ(a[10], dmc_out(30));
    EXPECT_EQ(a[19], dmc_out(30));
    EXPECT_EQ(a[20], dmc_out(40));
    EXPECT_EQ(a[99], dmc_out(40));
    std::vector<int> b = synth(100);
    EXPECT_EQ(b[0], dmc_out(40));
    EXPECT_EQ(b[1], dmc_out(50));
    std::vector<int> c = synth(100);
    EXPECT_EQ(c[0], dmc_out(60));
}

TEST(SoundQueue, StampPastTheFrameTakesEffectFromTheNextFrame)
{
    fresh_object();
    synth(800);
    Sound_Write(0x4011, 10, 0);
    Sound_Write(0x4011, 70, 100 * 60);  // beyond a 100-sample frame
    std::vector<int> a = synth(100);
    EXPECT_EQ(a[99], dmc_out(10));
    std::vector<int> b = synth(10);
    EXPECT_EQ(b[0], dmc_out(70));
}

TEST(SoundQueue, FullQueueLosesTheWriteButKeepsItsOverride)
{
    fresh_object();
    synth(800);
    for (int i = 0; i < 256; i++) Sound_Write(0x4011, 1, 0);
    Sound_Write(0x4011, 99, 0);  // the 257th
    Sound_Write(0x4015, 0x00, 0);
    Sound_Write(0x4003, 0x08, 0);
    EXPECT_EQ(Sound_Read(0x4015) & 0x01, 1);
    synth(10);
    EXPECT_EQ(SoundE.level, 1);
    EXPECT_EQ(Sound_Read(0x4015) & 0x01, 0);  // overrides end with the frame
}

TEST(SoundQueue, StatusReadsWithOverrides)
{
    fresh_object();
    // Right after the reset: the zero writes to the length registers read as sounding.
    EXPECT_EQ(Sound_Read(0x4015), 0x0F);
    synth(800);
    EXPECT_EQ(Sound_Read(0x4015), 0x00);

    // A length write reads as sounding before it is applied, even with its enable bit clear.
    Sound_Write(0x4003, 0x08, 0);
    EXPECT_EQ(Sound_Read(0x4015), 0x01);
    Sound_Write(0x4010, 0x40, 0);  // looping, so that it keeps sounding
    Sound_Write(0x4015, 0x1E, 0);  // bit 0 clear overrides again; bit 4 set: sounding
    EXPECT_EQ(Sound_Read(0x4015), 0x10);
    synth(800);
    EXPECT_EQ(Sound_Read(0x4015), 0x10);  // now the delta-modulation channel's own flag
    EXPECT_EQ(SoundE.sounding, 1);

    // Expansion channels.
    Sound_Write(0x5003, 0x80, 0);
    Sound_Write(0x500B, 0x80, 0);
    EXPECT_EQ(Sound_Read(0x5015), 0x05);
    Sound_Write(0x5015, 0x02, 0);
    EXPECT_EQ(Sound_Read(0x5015), 0x00);
    synth(10);
    EXPECT_EQ(Sound_Read(0x5015), 0x00);  // enabled only for channel 1, which was never started

    // Disk gains: only the low byte of the address counts.
    Sound_Write(0x4080, 0x80 | 45, 0);
    Sound_Write(0x4084, 0x80 | 7, 0);
    synth(10);
    EXPECT_EQ(Sound_Read(0x4090), 45);
    EXPECT_EQ(Sound_Read(0x5190), 45);
    EXPECT_EQ(Sound_Read(0x4092), 7);
    EXPECT_EQ(Sound_Read(0x4000), 0);
}

#endif

}  // namespace
