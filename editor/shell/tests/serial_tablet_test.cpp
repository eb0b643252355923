// The tablet line against a simulated tablet on a pseudo-terminal.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "editor/shell/serial_tablet.hpp"
#include "testing/tablet_sim.hpp"

namespace {

using clock_type = std::chrono::steady_clock;
using kivtest::TabletSim;

class SerialTablet : public ::testing::Test {
protected:
    void SetUp() override { setenv("KIV_TABLET", sim.device().c_str(), 1); }
    void TearDown() override {
        zelk_Tab_OFF();
        unsetenv("KIV_TABLET");
    }
    TabletSim sim;
};

long ms_since(clock_type::time_point t0) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock_type::now() - t0).count();
}

TEST(SerialTabletPath, ComesFromTheEnvironment) {
    unsetenv("KIV_TABLET");
    EXPECT_STREQ(tablet_device_path(), "/dev/tty01");
    setenv("KIV_TABLET", "/dev/ttyS3", 1);
    EXPECT_STREQ(tablet_device_path(), "/dev/ttyS3");
    unsetenv("KIV_TABLET");
}

TEST(SerialTabletDecode, ScalesRawReportsToTheScreen) {
    struct Case {
        int raw_x, raw_y, x, y;
    } cases[] = {
        {1556, 1048, 662, 516},
        {0, 0, -125, 1131},
        {3112, 2096, 1450, -100},
    };
    for (const auto& c : cases) {
        std::string r = TabletSim::report('J', c.raw_x, c.raw_y);
        int x = 0, y = 0, code = 0;
        tablet_decode(reinterpret_cast<const unsigned char*>(r.data()), &x, &y, &code);
        EXPECT_EQ(x, c.x) << c.raw_x;
        EXPECT_EQ(y, c.y) << c.raw_y;
        EXPECT_EQ(code, 'J');
    }
    // The high byte is OR-ed in shifted by six, whatever the low byte holds.
    const unsigned char overlap[5] = {'B', 0x7f, 0x01, 0x00, 0x00};
    int x = 0, y = 0, code = 0;
    tablet_decode(overlap, &x, &y, &code);
    EXPECT_EQ(x, (0x7f | 0x40) * 1575 / 3112 - 125);
}

TEST_F(SerialTablet, SwitchOnSendsInitAndPollsThenReadsReports) {
    sim.queue_report('B', 100, 100);  // the answer to the switch-on check, discarded
    ASSERT_EQ(zelk_Tab_ON(), 1);
    EXPECT_EQ(sim.received(), "3QM");
    EXPECT_GE(Tab_p, 0);
    // No program the editor starts holds the line open.
    EXPECT_TRUE(fcntl(Tab_p, F_GETFD) & FD_CLOEXEC);

    sim.queue_report('J', 1556, 1048);
    int x = -1, y = -1, code = 0;
    ASSERT_EQ(zelk_Tab_READ(&x, &y, &code), 1);
    EXPECT_EQ(x, 662);
    EXPECT_EQ(y, 516);
    EXPECT_EQ(code, 'J');
    EXPECT_EQ(sim.received(), "3QMM");

    zelk_Tab_OFF();
    EXPECT_EQ(Tab_p, -1);
    EXPECT_TRUE(sim.line_flags_as_at_start());

    // Switching on again reopens the line and sends the initialisation again.
    sim.clear_received();
    sim.queue_report('B', 0, 0);
    ASSERT_EQ(zelk_Tab_ON(), 1);
    EXPECT_EQ(sim.received(), "3QM");
}

TEST_F(SerialTablet, ShortReplyFailsAfterTheLimitAndLeavesTheOutputs) {
    sim.queue_report('B', 0, 0);
    ASSERT_EQ(zelk_Tab_ON(), 1);
    sim.queue_reply(TabletSim::report('J', 1556, 1048).substr(0, 4));
    int x = 7, y = 8, code = 'B';
    auto t0 = clock_type::now();
    EXPECT_EQ(zelk_Tab_READ(&x, &y, &code), 0);
    long took = ms_since(t0);
    EXPECT_GE(took, 950);
    EXPECT_LT(took, 1800);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(code, 'B');

    // The next poll is not thrown off by the broken one, and a silent poll times out again
    // (the time-out can be hit any number of times).
    sim.queue_report('F', 1556, 1048);
    ASSERT_EQ(zelk_Tab_READ(&x, &y, &code), 1);
    EXPECT_EQ(code, 'F');
    EXPECT_EQ(x, 662);
    for (int i = 0; i < 2; ++i) {
        t0 = clock_type::now();
        EXPECT_EQ(zelk_Tab_READ(&x, &y, &code), 0);
        EXPECT_GE(ms_since(t0), 950);
    }
}

TEST_F(SerialTablet, SilentTabletFailsSwitchOnAndRestoresTheLine) {
    auto t0 = clock_type::now();
    EXPECT_EQ(zelk_Tab_ON(), 0);
    long took = ms_since(t0);
    EXPECT_GE(took, 950);
    EXPECT_LT(took, 1800);
    EXPECT_EQ(Tab_p, -1);
    EXPECT_TRUE(sim.line_flags_as_at_start());
    int x = 1, y = 2, code = 3;
    EXPECT_EQ(zelk_Tab_READ(&x, &y, &code), 0);  // closed: nothing read
    EXPECT_EQ(x, 1);
}

TEST_F(SerialTablet, HungUpLineStillTakesItsSecond) {
    sim.queue_report('B', 0, 0);
    ASSERT_EQ(zelk_Tab_ON(), 1);
    sim.hang_up();
    int x = 5, y = 6, code = 'B';
    auto t0 = clock_type::now();
    EXPECT_EQ(zelk_Tab_READ(&x, &y, &code), 0);
    EXPECT_GE(ms_since(t0), 950);  // a loop polling a dead line does not spin
    EXPECT_EQ(x, 5);
}

TEST(SerialTabletMissing, NoDeviceFailsAtOnce) {
    setenv("KIV_TABLET", "/nonexistent/tablet", 1);
    auto t0 = clock_type::now();
    EXPECT_EQ(zelk_Tab_ON(), 0);
    EXPECT_LT(ms_since(t0), 200);
    EXPECT_EQ(Tab_p, -1);
    unsetenv("KIV_TABLET");
}

}  // namespace
