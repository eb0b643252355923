// The OBJ2 data model: fresh banks, part fields and part sizes.
#include <gtest/gtest.h>

#include "editor/obj2/obj2_state.hpp"

namespace {

TEST(Obj2Model, FreshBanks) {
    ASSERT_EQ(alloc_pools(), 0);
    for (const Obj2BankData& bank : OBJ2Data) {
        for (Obj2Object* o : bank.obj) {
            ASSERT_NE(o, nullptr);
            EXPECT_FALSE(o->part[0].used());
            EXPECT_EQ(o->cx, 0);
            EXPECT_EQ(o->cy, 0);
        }
        EXPECT_EQ(bank.disp[5], 0x85);
        EXPECT_EQ(bank.seq[3].step[10].time, 0);
    }
}

TEST(Obj2Model, CharacterNumberFields) {
    Obj2Part p{};
    p.set_character(0x5A7);
    EXPECT_EQ(p.b[0] & 0x0f, 5);
    EXPECT_EQ(p.b[1], 0xA7);
    EXPECT_EQ(p.character() >> 10, 1);        // bank
    EXPECT_EQ((p.character() >> 8) & 3, 1);   // page
    p.set_flip(1, 0);
    p.set_priority(2);
    p.set_palette(5);
    EXPECT_EQ(p.b[4], 0x80 | 0x20 | 0x0A);
    p.set_x(-3);
    EXPECT_EQ(p.x(), -3);
}

TEST(Obj2Model, PartSizes) {
    struct Case { int mode, vmode, large, w, h; };
    const Case cases[] = {{5, 0, 1, 64, 64}, {5, 1, 1, 64, 32}, {0, 0, 0, 8, 8},
                          {0, 1, 0, 8, 4},   {3, 0, 0, 16, 16}, {1, 0, 1, 32, 32}};
    for (const Case& c : cases) {
        int w = 0, h = 0;
        obj2_part_size(c.mode, c.vmode, c.large, &w, &h);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
    }
}

TEST(Obj2Model, Defaults) {
    obj2_main_initial();
    obj2_backup_initial();
    EXPECT_EQ(o2ccp[1], 4095);
    EXPECT_EQ(obj2param2[2].object, 2);
    EXPECT_EQ(obj2param2[2].frame, 1);
    EXPECT_EQ(obj2param[3].half, 1);
}

}  // namespace
