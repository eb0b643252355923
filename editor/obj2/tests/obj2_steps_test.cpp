// The value steps of the OBJ2 controls, the sequence editor's edits and the field texts.
#include "editor/obj2/tests/obj2_fixture.hpp"

#include <string>

#include "editor/obj2/obj2_steps.hpp"
#include "editor/obj2/obj2_texts.hpp"

namespace {

using Steps = Obj2Fixture;

TEST_F(Steps, WrapsOfTheBankAndOptionValues) {
    EXPECT_EQ(obj2_wrap(3, 1, 4), 0);
    EXPECT_EQ(obj2_wrap(0, -1, 8), 7);
    EXPECT_EQ(obj2_sizemode_step(5, 1), 0);
    EXPECT_EQ(obj2_sizemode_step(0, -1), 5);
    EXPECT_EQ(obj2_zoom_step(2, 1), 0);
    EXPECT_EQ(obj2_zoom_step(0, -1), 2);
    EXPECT_EQ(obj2_shift_size_step(8, 1), 1);
    EXPECT_EQ(obj2_shift_size_step(1, -1), 8);
    // Angle zones in a 100-wide field with 12-pixel characters: b = 44, c = 56.
    struct A { int angle, x, step, want; };
    const A angles[] = {{3590, 50, 1, 0}, {0, 60, -1, 3595}, {900, 10, 1, 1900},
                        {900, 40, 1, 1000}, {900, 50, -1, 890}, {5, 31, -1, 3595}};
    for (const A& a : angles)
        EXPECT_EQ(obj2_angle_step(a.angle, a.x, 100, 12, a.step), a.want) << a.angle << " " << a.x;
    EXPECT_EQ(obj2_button_step(1, 0), 1);
    EXPECT_EQ(obj2_button_step(3, 0), -1);
    EXPECT_EQ(obj2_button_step(2, 1), 1);
    EXPECT_EQ(obj2_button_step(4, 1), -1);
    EXPECT_EQ(obj2_button_step(5, 0), 0);
}

TEST_F(Steps, ScrollLimitsAndZoomMemory) {
    Obj2View& v = view();
    v.scroll_x = 8;
    EXPECT_EQ(obj2_scroll_arrow(v, 1, 0, 0), 0);
    EXPECT_EQ(obj2_scroll_arrow(v, -1, 0, 0), 1);
    EXPECT_EQ(v.scroll_x, 7);
    Obj2View& big = obj2param2[4];
    for (int d : {1, -1}) {
        EXPECT_EQ(obj2_scroll_arrow(big, d, 0, 1), 0);
        EXPECT_EQ(obj2_scroll_arrow(big, 0, d, 1), 0);
    }
    // Each zoom keeps its own scroll; an arrow step sets all three.
    obj2_zoom_change(v, 1, 0);
    EXPECT_EQ(v.zoom, 1);
    EXPECT_EQ(v.scroll_x, 7);
    v.scroll_x = -12;
    obj2_zoom_change(v, 1, 0);  // to zoom 2
    v.scroll_x = 3;
    obj2_zoom_change(v, -1, 0);
    EXPECT_EQ(v.scroll_x, -12);
    obj2_zoom_change(v, -1, 0);
    EXPECT_EQ(v.scroll_x, 7);
    // Back at zoom 0 from a pull beyond its limit: clamped.
    centp_stack[0][1][0] = -12;
    obj2_zoom_change(v, 1, 0);
    obj2_zoom_change(v, -1, 0);
    EXPECT_EQ(v.scroll_x, 7);
    obj2_scroll_arrow(v, 0, 1, 0);
    for (int z = 0; z < 3; ++z) EXPECT_EQ(centp_stack[0][z][1], 1);
    EXPECT_EQ(obj2_drag_scroll(0, 40, 10, 0, 0, 0), -8);
    EXPECT_EQ(obj2_drag_scroll(2, 10, 14, 1, 0, 1), 4);
}

TEST_F(Steps, ObjectAndGroupNumbersAndPaging) {
    EXPECT_EQ(obj2_objnum_step(40, 60, 1), 1);
    EXPECT_EQ(obj2_objnum_step(30, 60, 1), 16);
    EXPECT_EQ(obj2_objnum_step(31, 60, 2), -1);
    EXPECT_EQ(obj2_wrap(63, obj2_objnum_step(5, 60, 1), 64), 15);
    EXPECT_EQ(obj2_wrap(0xFF, obj2_groupnum_step(70, 100, 1), 256), 0);
    EXPECT_EQ(obj2_wrap(5, obj2_groupnum_step(10, 100, 2), 256), 0xF5);
    obj2_updown(1);
    EXPECT_EQ(obj2param2[0].object, 4);
    EXPECT_EQ(obj2param2[3].object, 7);
    OBJ2CharModeSW = 1;
    obj2_updown(-1);
    EXPECT_EQ(obj2param2[0].object, 2);
    OBJ2OBJBigSW = 1;
    obj2_updown(-1);
    EXPECT_EQ(obj2param2[4].object, 63);
    EXPECT_EQ(obj2param2[0].object, 2);
}

TEST_F(Steps, CharacterChangeRange) {
    EXPECT_EQ(obj2_range_digit_step(10, 49, 12), 0x100);
    EXPECT_EQ(obj2_range_digit_step(20, 49, 12), 0x10);
    EXPECT_EQ(obj2_range_digit_step(30, 49, 12), 1);
    o2ccp[0] = 0xFFF;
    o2ccp[1] = 0xFFF;
    obj2_range_start_step(1);
    EXPECT_EQ(o2ccp[0], 0);
    o2ccp[1] = 0x020;
    obj2_range_start_step(0x30);
    EXPECT_EQ(o2ccp[1], 0x030);
    obj2_range_end_step(-0x31);
    EXPECT_EQ(o2ccp[1], 0xFFF);  // wraps within 12 bits, above the start
    o2ccp[1] = 0x040;
    obj2_range_end_step(-0x20);
    EXPECT_EQ(o2ccp[0], 0x020);
    o2ccp[0] = 0;
    o2ccp[1] = 0x500;
    obj2_range_start_step(-0x100);
    EXPECT_EQ(o2ccp[0], 0xF00);
    EXPECT_EQ(o2ccp[1], 0xF00);
    // Offset zones of a 100-wide field (b 44, c 56, d 68): sign, 1000, 100, 10, 1.
    const int zones[][2] = {{10, 0}, {40, 1000}, {50, 100}, {60, 10}, {90, 1}};
    for (auto& z : zones) EXPECT_EQ(obj2_offset_zone_step(z[0], 100, 12), z[1]);
    EXPECT_EQ(obj2_offset_apply(4000, 1000), 4095);
    EXPECT_EQ(obj2_offset_apply(-4095, -1), -4095);
    EXPECT_EQ(obj2_offset_apply(25, 0), -25);
    EXPECT_EQ(obj2_offset_apply(0, 0), 0);
}

TEST_F(Steps, SheetPickAndPutBlock) {
    EXPECT_EQ(obj2_sheet_character(21, 3, 1), (1 << 10) | (1 << 8) | (3 << 4) | 5);
    EXPECT_EQ(obj2_sheet_character(0, 17, 3), (0 << 10) | (1 << 4));  // next bank wraps to 0
    obj2_change_pick(0x123, 1);
    obj2_change_pick(0x100, 2);
    EXPECT_EQ(o2ccp[2], -0x23);
    EXPECT_EQ(OBJ2ChrChangeTop, 0x123);
    obj2_put_block(10, 5, 7, 6, 2);
    EXPECT_EQ(O2PutChr[0], 7);
    EXPECT_EQ(O2PutChr[1], 37);
    EXPECT_EQ(O2PutChr[2], 4);
    EXPECT_EQ(O2PutChr[3], 2);
}

TEST_F(Steps, SequenceListEdits) {
    Sequence& s = OBJ2Data[0].seq[0];
    for (int k = 0; k < kSeqSteps; ++k) s.step[k] = {static_cast<uint8_t>(k), static_cast<uint8_t>(k)};
    int column = -1, step = 0;
    // Button 1 in the second quarter of a 100-wide list: interval, +1.
    ASSERT_EQ(obj2_seq_column_step(30, 100, 1, &column, &step), 1);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(step, 1);
    obj2_seq_apply(s, 5, 2, column, step);
    for (int k = 2; k <= 5; ++k) EXPECT_EQ(s.step[k].time, 3);
    EXPECT_EQ(s.step[6].time, 6);
    ASSERT_EQ(obj2_seq_column_step(60, 100, 2, &column, &step), 1);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(step, 240);
    obj2_seq_apply(s, 10, 10, column, step);
    EXPECT_EQ(s.step[10].object, 58);
    s.step[0] = {0xFF, 63};
    obj2_seq_apply(s, 0, 0, 0, 1);
    obj2_seq_apply(s, 0, 0, 1, 1);
    EXPECT_EQ(s.step[0].time, 0);
    EXPECT_EQ(s.step[0].object, 0);
    EXPECT_EQ(obj2_seq_column_step(60, 100, 0, &column, &step), 0);
}

TEST_F(Steps, SequenceCopiesAndPastes) {
    Sequence& a = OBJ2Data[0].seq[1];
    Sequence& b = OBJ2Data[1].seq[2];
    for (int k = 0; k < kSeqSteps; ++k) a.step[k] = {static_cast<uint8_t>(k + 1), 1};
    ASSERT_EQ(OBJ2SEQRowCopy(a, 60, 8), 1);  // cut at step 63
    EXPECT_EQ(o2seqmove.count, 4);
    EXPECT_EQ(o2seqmove.mode, 1);
    ASSERT_EQ(OBJ2SEQRowPaste(b, 62), 1);
    EXPECT_EQ(b.step[62].time, 61);
    EXPECT_EQ(b.step[63].time, 62);
    OBJ2SEQPageCopy(a);
    EXPECT_EQ(o2seqmove.mode, 2);
    OBJ2SEQPagePaste(b);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    EXPECT_EQ(obj2_disp_switch(0x85), 0x05);
    EXPECT_EQ(obj2_disp_number(0x8F, 1), 0x80);
    EXPECT_EQ(obj2_disp_number(0x70, -1), 0x0F);
}

TEST(Obj2Texts, FieldTexts) {
    struct T { std::string got, want; };
    const T cases[] = {
        {obj2_angle_text(0), "  0.0"},      {obj2_angle_text(995), " 99.5"},
        {obj2_angle_text(1000), "100.0"},   {obj2_angle_text(900), " 90.0"},
        {obj2_angle_text(3595), "359.5"},   {obj2_angle_text(5), "  0.5"},
        {obj2_offset_text(0), "\x08   0"},  {obj2_offset_text(-4095), "-4095"},
        {obj2_offset_text(7), "+   7"},     {obj2_offset_text(12), "+  12"},
        {obj2_offset_text(-300), "- 300"},  {obj2_offset_text(305), "+ 305"},
        {obj2_change_number_text(0), "000"}, {obj2_change_number_text(4095), "FFF"},
        {obj2_change_number_text(677), "2A5"}, {obj2_hex2(10), "0A"},
        {obj2_hex2(255), "FF"},             {obj2_prefixed_digit("OBJ2 ", 19), "OBJ2 3"},
        {obj2_size_text(5, 1), "64x64"},    {obj2_size_text(3, 0), "16x16"},
        {obj2_switch_text(O2SW_BIG, 0), "Nomal Window"},
        {obj2_switch_text(O2SW_PUT, 1), "Put Change"},
    };
    for (const T& t : cases) EXPECT_EQ(t.got, t.want);
}

}  // namespace
