// The idle automatic transmission on a stand-in clock and stand-in senders: one send after the
// delay, none while presses keep coming, what each edit kind sends, and the direct-colour case.
#include <gtest/gtest.h>

#include <vector>

#include "editor/cge/auto_transmit.hpp"
#include "editor/cge/cge_state.hpp"

namespace {

struct Sent {
    char kind;
    int bank;
};
std::vector<Sent> sent;
int rec_cgx(int b) { sent.push_back({'C', b}); return 0; }
int rec_col(int b) { sent.push_back({'L', b}); return 0; }
int rec_scr(int b) { sent.push_back({'S', b}); return 0; }

class AutoTransmitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(alloc_pools(), 0); }
    static void TearDownTestSuite() { free_pools(); }
    void SetUp() override
    {
        sent.clear();
        cge_send_cgx = rec_cgx;
        cge_send_col = rec_col;
        cge_send_scr = rec_scr;
        AutoTransmitSW = 1;
        optparam.delay = 300;
        char_bank = 2;
        cgbank[2] = {};
        subcgesw.shown = 0;
        CGEMainMode = 1 << 4;
    }
    // An edit of `kind` pressed at t.
    void edit(int64_t t, int kind)
    {
        cge_note_press(t);
        recovsw = kind;
        TransmitSW = 1;
    }
    // Polls every 10 ms over [from, to) and returns the times it sent.
    std::vector<int64_t> idle(int64_t from, int64_t to)
    {
        std::vector<int64_t> at;
        for (int64_t t = from; t < to; t += 10)
            if (cge_auto_transmit_poll(t, xcolors, CGimage)) at.push_back(t);
        return at;
    }
};

}  // namespace

TEST_F(AutoTransmitTest, SentOnceAfterTheDelayAndNotWhilePressesComeIn)
{
    int64_t base = int64_t{1} << 40;  // far beyond a 32-bit millisecond count
    edit(base, 1);
    auto at = idle(base, base + 2000);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(at[0], base + 310);  // strictly more than 300 ms after the press
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].kind, 'C');
    EXPECT_EQ(sent[0].bank, 2);
    EXPECT_EQ(TransmitSW, 0);

    // Presses every 200 ms for two seconds: nothing goes out until they stop.
    sent.clear();
    int64_t t = base + 5000;
    for (int i = 0; i < 10; ++i, t += 200) {
        edit(t, 1);
        EXPECT_TRUE(idle(t, t + 200).empty());
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(idle(t, t + 1000).size(), 1u);

    // Off, or no edit: nothing.
    sent.clear();
    AutoTransmitSW = 0;
    edit(t, 1);
    EXPECT_TRUE(idle(t, t + 1000).empty());
    AutoTransmitSW = 1;
    TransmitSW = 0;
    EXPECT_TRUE(idle(t, t + 1000).empty());
    EXPECT_TRUE(sent.empty());
}

TEST_F(AutoTransmitTest, ZeroDelayFiresOneMillisecondAfterThePress)
{
    optparam.delay = 0;
    edit(1000, 1);
    EXPECT_EQ(cge_auto_transmit_poll(1000, xcolors, CGimage), 0);
    EXPECT_EQ(cge_auto_transmit_poll(1001, xcolors, CGimage), 1);
    EXPECT_EQ(cge_auto_transmit_wait(2000), -1);
}

TEST_F(AutoTransmitTest, WhatEachKindSends)
{
    struct Case {
        int kind;
        const char* want;  // kinds sent in order
    } cases[] = {{0, ""}, {1, "C"}, {2, "L"}, {3, ""}, {4, "L"}, {5, "C"}};
    cgbank[2].colbank = 3;
    for (auto c : cases) {
        sent.clear();
        edit(0, c.kind);
        idle(0, 400);
        std::string got;
        for (auto s : sent) got += s.kind;
        EXPECT_EQ(got, c.want) << c.kind;
        EXPECT_EQ(TransmitSW, 0) << c.kind;
    }
    // The sorted move sends the sort's screen bank as well; the Sub CG bank when it is shown.
    sent.clear();
    CGEMainMode = 18 << 4;
    cge_sort_bank = 1;
    subcgesw.shown = 1;
    WorkSubCG.bank = 3;
    edit(0, 1);
    idle(0, 400);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].bank, 3);
    EXPECT_EQ(sent[1].kind, 'S');
    EXPECT_EQ(sent[1].bank, 1);
}

TEST_F(AutoTransmitTest, DirectColourSendsNoColours)
{
    cgbank[2].bitmode = 2;
    cgbank[2].colbank = 0x85;
    color_data[1].colours[0].red = 17;
    edit(0, 2);
    EXPECT_EQ(idle(0, 400).size(), 1u);  // the idle clock restarts
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(color_data[1].colours[0].red, 17);
}
