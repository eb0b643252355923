// Board frames: the address mapping, the frame bytes, and frames through a FIFO to the board stand-in.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "editor/target/board_frame.hpp"
#include "editor/target/tests/board_sim.hpp"
#include "testing/process.hpp"

namespace {

// Checks the sender in steps: the address mapping, the bytes of a built frame, the refusals, and
// finally whole frames arriving in the simulated board's memory. Each test that needs a device
// points KIV_PLP_DEVICE at a path in its own temporary directory. BoardSim has to exist before
// anything is sent to it, because its constructor makes the FIFO and holds it open. The payload
// pattern gives neighbouring bytes different values, so data shifted by one byte fails the
// comparison; it repeats every 256 bytes.
std::vector<uint8_t> counting(size_t n)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 7 + 3);
    return v;
}

// Points the parallel port at a path for the life of a test.
struct PlpPath {
    explicit PlpPath(const std::string& p) { setenv("KIV_PLP_DEVICE", p.c_str(), 1); }
    // The variable is removed, not put back to an earlier value, so two of these must not overlap
    // in one test.
    ~PlpPath() { unsetenv("KIV_PLP_DEVICE"); }
};

}  // namespace

TEST(BoardFrame, BusAddressesMapToTheLinearRom)
{
    // Each pair follows bank times 0x8000 plus the low 15 bits: 0x1E8800 is bank 0x1E, giving
    // 0x0F0000, plus 0x0800.
    struct { uint32_t bus, board; } cases[] = {
        {0x148000, 0x0A0000}, {0x008000, 0x000000}, {0x3F8000, 0x1F8000},
        {0x1E8800, 0x0F0800}, {0x01FFFF, 0x00FFFF},
    };
    for (auto c : cases) EXPECT_EQ(bus_to_board(c.bus), c.board) << std::hex << c.bus;
}

TEST(BoardFrame, ColourFrameHasItsExactLengthAndEnd)
{
    std::vector<uint8_t> colours = counting(512), frame;
    ASSERT_EQ(board_frame(colours.data(), colours.size(), 512, 0, 0x1E8800, frame), 0);
    ASSERT_EQ(frame.size(), 6u + 514u);
    // Start and end address, three bytes each, low byte first. The end is inclusive: 0x0F0800 +
    // 512 - 1 = 0x0F09FF.
    const uint8_t head[6] = {0x00, 0x08, 0x0F, 0xFF, 0x09, 0x0F};
    EXPECT_TRUE(std::equal(head, head + 6, frame.begin()));
    EXPECT_TRUE(std::equal(colours.begin(), colours.end(), frame.begin() + 6));
    // The two bytes after the payload repeat its first two.
    EXPECT_EQ(frame[518], colours[0]);
    EXPECT_EQ(frame[519], colours[1]);
}

TEST(BoardFrame, SkipShortensThePayloadFromTheEnd)
{
    std::vector<uint8_t> data = counting(0x100), frame;
    ASSERT_EQ(board_frame(data.data(), data.size(), 0x100, 2, 0x008000, frame), 0);
    ASSERT_EQ(frame.size(), 6u + 0xFEu + 2u);
    // 0x100 less a skip of 2 leaves 0xFE bytes, and 0x008000 maps to board address 0, so the
    // inclusive end is 0xFD.
    EXPECT_EQ(frame[3] | frame[4] << 8 | frame[5] << 16, 0xFD);
    EXPECT_TRUE(std::equal(data.begin(), data.begin() + 0xFE, frame.begin() + 6));
}

TEST(BoardFrame, SizesThatDoNotFitAreRefused)
{
    std::vector<uint8_t> data = counting(512), frame;
    // In turn: nothing left after the skip, a skip beyond the size, one byte more than the buffer
    // holds, an empty block, and a negative skip.
    struct { long size, skip; } bad[] = {{512, 512}, {16, 20}, {513, 0}, {0, 0}, {100, -1}};
    for (auto c : bad) {
        EXPECT_EQ(board_frame(data.data(), data.size(), c.size, c.skip, 0x8000, frame), -2)
            << c.size << " " << c.skip;
        EXPECT_EQ(data_transmit(data.data(), data.size(), c.size, c.skip, 0x8000), -2);
    }
}

TEST(BoardFrame, MissingDeviceOrAbsentReaderGivesMinusOne)
{
    kivtest::TempDir dir;
    {
        // The inner block ends this object, and so clears the variable, before the second one
        // below sets it to the FIFO.
        PlpPath plp(dir.file("nothing-here"));
        uint8_t data[4] = {1, 2, 3, 4};
        EXPECT_EQ(data_transmit(data, 4, 4, 0, 0x8000), -1);
    }
    // A FIFO nobody reads: refused at once, the editor does not wait for a board.
    std::string fifo = dir.file("plp");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    PlpPath plp(fifo);
    uint8_t data[4] = {1, 2, 3, 4};
    EXPECT_EQ(data_transmit(data, 4, 4, 0, 0x8000), -1);
}

TEST(BoardFrame, ReaderThatGoesAwayGivesMinusOneNotSigpipe)
{
    kivtest::TempDir dir;
    std::string fifo = dir.file("plp");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    PlpPath plp(fifo);
    // The reader takes a few bytes and leaves while a frame far larger than the pipe is written.
    int rfd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(rfd, 0);
    std::thread reader([rfd] {
        char buf[4];
        size_t got = 0;
        while (got < sizeof buf) {
            ssize_t n = read(rfd, buf + got, sizeof buf - got);
            if (n > 0) got += static_cast<size_t>(n);
            else usleep(1000);
        }
        close(rfd);
    });
    std::vector<uint8_t> data = counting(0x100000);
    EXPECT_EQ(data_transmit(data.data(), data.size(), 0x100000, 0, 0x0A8000), -1);
    reader.join();
}

TEST(BoardFrame, FramesReachTheBoardMemory)
{
    kivtest::TempDir dir;
    BoardSim board(dir.file("plp"));
    PlpPath plp(dir.file("plp"));
    std::vector<uint8_t> bank = counting(0x10000), colours = counting(512);
    ASSERT_EQ(data_transmit(bank.data(), bank.size(), 0x10000, 0, 0x0A8000), 0);
    ASSERT_EQ(data_transmit(colours.data(), colours.size(), 512, 0, 0x1E8800), 0);
    // The bytes are taken up by the simulator's own thread, so a finished send does not mean the
    // frame is stored yet.
    ASSERT_TRUE(board.wait_frames(2));
    auto frames = board.frames();
    EXPECT_TRUE(frames[0].ok && frames[1].ok) << board.log()[0] << "\n" << board.log()[1];
    EXPECT_EQ(board.log()[1], "frame 0F0800-0F09FF 512 bytes ok");
    EXPECT_EQ(board.memory(0x050000, 0x10000), bank);
    EXPECT_EQ(board.memory(0x0F0800, 512), colours);
}
