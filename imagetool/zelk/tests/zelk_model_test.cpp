// The toolkit's parts that need no display: the event-code table, the idle list and the timer.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "imagetool/zelk/zelk.hpp"

namespace {

TEST(ZelkModel, EventCodes) {
    const struct {
        int type, code;
    } cases[] = {{Expose, 37}, {EnterNotify, 38}, {LeaveNotify, 39}, {ButtonPress, 40}, {ButtonRelease, 41},
                 {MotionNotify, 42}, {ConfigureNotify, 46}, {KeyPress, 47}, {KeyRelease, 48}, {MapNotify, 36},
                 {MappingNotify, 36}, {43, 43}, {36, 36}, {48, 48}, {49, 36}, {0, 36}};
    for (const auto& c : cases) EXPECT_EQ(zelk_code_of(c.type), c.code) << c.type;
    EXPECT_EQ(zelk_bit(ZELK_OTHER), 2u);
    EXPECT_EQ(zelk_bit(ZELK_CLICK), 512u);
    EXPECT_EQ(zelk_bit(ZELK_KEYRELEASE), 8192u);
    EXPECT_EQ(ZELK_XEVENTS, 0x2A0BFL);
}

TEST(ZelkModel, IdleListKeepsOrderAndUnlinks) {
    static std::string order;
    auto note = [](void* d) { order += *static_cast<const char*>(d); };
    static const char a = 'a', b = 'b', c = 'c';
    zelk_back_process* ea = Zelk_BACKappend(note, const_cast<char*>(&a));
    zelk_back_process* eb = Zelk_BACKappend(note, const_cast<char*>(&b));
    zelk_back_process* ec = Zelk_BACKappend(note, const_cast<char*>(&c));
    for (zelk_back_process* e = zelk_Back_Process.next; e; e = e->next) e->callback(e->data);
    EXPECT_EQ(order, "abc");
    Zelk_BACKdelete(eb);
    EXPECT_EQ(ea->next, ec);
    EXPECT_EQ(ec->prev, ea);
    Zelk_BACKdelete(ec);
    EXPECT_EQ(ea->next, nullptr);
    Zelk_BACKdelete(ea);
    EXPECT_EQ(zelk_Back_Process.next, nullptr);
}

TEST(ZelkModel, TimerClearsItsFlag) {
    Zelk_Timer(50, 0, Zelk_Timer_flg);
    EXPECT_EQ(zelk_Timer_flg, 1);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (zelk_Timer_flg == 1 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(zelk_Timer_flg, 0);
    Zelk_Timer(0, 0, Zelk_Timer_flg);  // disarmed: the flag stays up
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(zelk_Timer_flg, 1);
}

}  // namespace
