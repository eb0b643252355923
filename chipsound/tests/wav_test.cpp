// The audio interface's WAV output: header and sample bytes, what sox reads from it, and the
// replacement of an older file.
#include <sys/stat.h>

#include "chipsound/tests/chip_test_util.hpp"

namespace {

// Two big-endian frames as the object writes them: (0x1234, -0x124) and (1, -32768).
alignas(16) const uint8_t kFrames[8] = {0x12, 0x34, 0xFE, 0xDC, 0x00, 0x01, 0x80, 0x00};

void write_two_frames(const std::string& path)
{
    ai_reset();
    ASSERT_EQ(ai_open_wav(path), 0);
    ai_write_dram_addr(reinterpret_cast<uintptr_t>(kFrames) - AI_CACHED_BASE);
    ai_write_len(sizeof kFrames);
    ai_drain();
    ASSERT_EQ(ai_close_wav(), 0);
}

TEST(WavOutput, BytesOfHeaderAndFrames)
{
    kivtest::TempDir dir;
    // This test drives the registers itself: keep the DMA's boundary state out of it.
    ASSERT_NE((reinterpret_cast<uintptr_t>(kFrames) + sizeof kFrames) & 0x1FFF, 0u);
    write_two_frames(dir.file("a.wav"));
    const uint8_t expect[] = {
        'R', 'I', 'F', 'F', 44, 0, 0, 0, 'W', 'A', 'V', 'E',            // RIFF, 36 + 8 bytes
        'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 2, 0,                    // PCM, 2 channels
        0x80, 0xBB, 0, 0, 0x00, 0xEE, 0x02, 0, 4, 0, 16, 0,             // 48000 Hz, 192000 B/s, 4, 16 bits
        'd', 'a', 't', 'a', 8, 0, 0, 0,                                 // 8 data bytes
        0x34, 0x12, 0xDC, 0xFE, 0x01, 0x00, 0x00, 0x80};               // little-endian frames
    EXPECT_EQ(kivtest::read_file(dir.file("a.wav")), std::string(reinterpret_cast<const char*>(expect), sizeof expect));
}

TEST(WavOutput, SoxReadsTheRenderedFile)
{
    kivtest::TempDir dir;
    kivtest::write_file(dir.file("s.txt"), "w 4015 0f\nw 4000 bf\nw 4002 fd\nw 4003 08\nframe 60\n");
    auto r = kivtest::run({kivtest::built_program("chipsound_play"), dir.file("s.txt"), dir.file("o.wav")});
    ASSERT_EQ(r.status, 0) << r.err;
    r = kivtest::run({"sox", dir.file("o.wav"), "-n", "stat"});
    ASSERT_EQ(r.status, 0) << r.err;
    const chiptest::Wav w = chiptest::read_wav(dir.file("o.wav"));
    // sox reports on standard error: frames times channels, and the top sample 20448 / 32768.
    const size_t at = r.err.find("Samples read:");
    ASSERT_NE(at, std::string::npos) << r.err;
    EXPECT_EQ(std::stoul(r.err.substr(at + 13)), w.left.size() * 2);
    EXPECT_NE(r.err.find("Maximum amplitude:     0.624023"), std::string::npos) << r.err;
    r = kivtest::run({"soxi", "-r", dir.file("o.wav")});
    EXPECT_EQ(r.out, "48000\n");
}

TEST(WavOutput, OlderFileBecomesBakAndFailuresKeepIt)
{
    kivtest::TempDir dir;
    const std::string path = dir.file("o.wav");
    kivtest::write_file(path, "older");
    write_two_frames(path);
    EXPECT_EQ(kivtest::read_file(path + ".BAK"), "older");
    EXPECT_EQ(kivtest::read_file(path).size(), 52u);

    // Dropped while being written: nothing changes.
    ASSERT_EQ(ai_open_wav(path), 0);
    ai_discard_wav();
    EXPECT_EQ(kivtest::read_file(path).size(), 52u);
    EXPECT_FALSE(kivtest::file_exists(path + ".tmp~"));

    // A directory that is not there cannot take the file.
    EXPECT_EQ(ai_open_wav(dir.file("none/o.wav")), -5);
    EXPECT_EQ(ai_close_wav(), -3);
}

}  // namespace
