// The object editor's model: selection, the part list, every part edit with its undo copy,
// Move, Drag, Priority Turn, Group, Character Change, rotation and the field steps.
#include "editor/obj/tests/obj_fixture.hpp"
#include "editor/scr/screen_tools.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using objtest::ObjModel;

TEST_F(ObjModel, SelectionSurfaceAndGroup)
{
    part(2, 0, 0).group = 0;
    part(5, 4, 4).group = 7;  // stacked over slot 2
    part(9, 40, 40).group = 7;
    part(10, 60, 60).group = 0;

    EXPECT_EQ(click(5, 5), 1);
    EXPECT_TRUE(obj_sel[2] && obj_sel[5]);
    EXPECT_FALSE(obj_sel[9]);
    EXPECT_EQ(obj_sel_minx, 0);

    SurfaceSW = 1;
    EXPECT_EQ(click(5, 5), 1);
    EXPECT_TRUE(!obj_sel[2] && obj_sel[5]);

    // In group mode the hit part brings its group; a part of group 0 comes alone.
    EXPECT_EQ(click(5, 5, true), 1);
    EXPECT_TRUE(obj_sel[5] && obj_sel[9] && !obj_sel[2]);
    EXPECT_EQ(obj_sel_minx, 4);
    EXPECT_EQ(obj_sel_miny, 4);
    EXPECT_EQ(click(61, 61, true), 1);
    EXPECT_EQ(std::count(obj_sel, obj_sel + kObjParts, 1), 1);

    // Nothing under the band.
    EXPECT_EQ(click(-50, -50), -1);
    // A band over both parts from the top-left (the band in window pixels, either direction).
    SurfaceSW = 0;
    EXPECT_EQ(obj_select_band(0, wx(70), wy(70), wx(-1), wy(-1), false), 1);
    EXPECT_TRUE(obj_sel[2] && obj_sel[5] && obj_sel[9] && obj_sel[10]);
}

TEST_F(ObjModel, PartListOperations)
{
    for (int k = 0; k < 5; ++k) part(k, k, 0, 100 + k);
    ObjPart** list = obj_panel_object(0);
    obj_part_delete(list, 1);
    EXPECT_EQ(slot(1).character, 102);
    EXPECT_EQ(slot(127).character, 101);
    EXPECT_FALSE(obj_used(slot(127)));

    obj_part_to_end(list, 0);  // 100 goes last, then the list is compacted
    int order[4];
    for (int k = 0; k < 4; ++k) order[k] = slot(k).character;
    EXPECT_EQ(std::vector<int>(order, order + 4), (std::vector<int>{102, 103, 104, 100}));

    slot(1).flags = 0;
    obj_part_compact(list);
    EXPECT_EQ(slot(0).character, 102);
    EXPECT_EQ(slot(1).character, 104);
    EXPECT_EQ(slot(2).character, 100);
    EXPECT_FALSE(obj_used(slot(3)));
}

TEST_F(ObjModel, UndoCopyAndRecoverSwapBothWays)
{
    part(0, 8, 8, 5);
    obj_backup_bank();
    EXPECT_EQ(recovsw, 1);
    EXPECT_EQ(TransmitSW, 1);
    slot(0).character = 9;
    EXPECT_EQ(obj_recover_swap(), 1);
    EXPECT_EQ(slot(0).character, 5);
    EXPECT_EQ(obj_recover_swap(), 1);  // a second recover redoes
    EXPECT_EQ(slot(0).character, 9);
    recovsw = 0;
    EXPECT_EQ(obj_recover_swap(), 0);
    EXPECT_EQ(slot(0).character, 9);
}

TEST_F(ObjModel, ABankChangeDropsTheUndoCopyOfTheBankLeft)
{
    // Bank 1 holds its own object; bank 0 is edited, then the bank is stepped to 1.
    obj_bank = 1;
    part(0, 16, 16, 7);
    obj_bank = 0;
    part(0, 8, 8, 5);
    obj_backup_bank();
    slot(0).character = 9;
    obj_bank_step(1);
    EXPECT_EQ(obj_bank, 1);
    EXPECT_EQ(obj_recover_swap(), 0);
    EXPECT_EQ(slot(0).character, 7);
    EXPECT_EQ(slot(0).x, 16);
    obj_bank_step(-1);
    EXPECT_EQ(obj_recover_swap(), 0);
    EXPECT_EQ(slot(0).character, 9);
    obj_bank_step(-1);
    EXPECT_EQ(obj_bank, 3);
}

// Every selecting edit on one click, with its undo copy.
TEST_F(ObjModel, EditsOnTheSelectionTakeTheUndoCopy)
{
    struct Case {
        const char* name;
        void (*edit)();
        int palette, priority, flip, x;
    };
    const Case cases[] = {
        {"palette", [] { obj_palette_selected(0, 5); }, 5, 3, 0, 16},
        {"priority", [] { obj_priority_selected(0, 1); }, 0, 1, 0, 16},
        {"flip", [] { obj_flip_selected(0, 1); }, 0, 3, 1, 16},
        {"shift", [] { obj_shift_selected(0, -3, 0); }, 0, 3, 0, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        part(0, 16, 0);
        part(1, 40, 0);
        recovsw = TransmitSW = 0;
        ASSERT_EQ(click(17, 1), 1);
        c.edit();
        EXPECT_EQ(recovsw, 1);
        EXPECT_EQ(TransmitSW, 1);
        EXPECT_EQ(slot(0).palette, c.palette);
        EXPECT_EQ(slot(0).priority, c.priority);
        EXPECT_EQ(slot(0).flip, c.flip);
        EXPECT_EQ(slot(0).x, c.x);
        EXPECT_EQ(slot(1).palette, 0);  // not selected
        obj_recover_swap();
        EXPECT_EQ(slot(0).x, 16);
        EXPECT_EQ(slot(0).palette, 0);
        EXPECT_EQ(slot(0).flip, 0);
    }
}

TEST_F(ObjModel, ClearPutCompactsAndClearAllEmpties)
{
    part(0, 0, 0, 1);
    part(1, 20, 0, 2).group = 4;
    part(2, 40, 0, 3);
    ASSERT_EQ(click(21, 1, false), 1);
    obj_clear_selected(0);
    EXPECT_EQ(slot(0).character, 1);
    EXPECT_EQ(slot(1).character, 3);
    EXPECT_FALSE(obj_used(slot(2)));
    EXPECT_EQ(slot(2).group, 0);
    obj_clear_all_parts(0);
    for (int k = 0; k < kObjParts; ++k) EXPECT_FALSE(obj_used(slot(k)));
    obj_recover_swap();
    EXPECT_TRUE(obj_used(slot(1)));
}

TEST_F(ObjModel, FlipOfTheSelectionMirrorsInItsBox)
{
    part(0, 0, 0, 1);
    part(1, 8, 0, 2);
    ASSERT_EQ(obj_select_band(0, wx(0), wy(0), wx(15), wy(1), false), 1);
    obj_flip_selected(0, 1);
    EXPECT_EQ(slot(0).x, 8);
    EXPECT_EQ(slot(1).x, 0);
    EXPECT_EQ(slot(0).flip, 1);
    EXPECT_EQ(slot(1).flip, 1);

    objbk[0].sizepair = 3;  // 16x16 small parts
    part(0, 0, 0);
    obj_flip_all_parts(0, 3);
    EXPECT_EQ(slot(0).x, -16);
    EXPECT_EQ(slot(0).y, -16);
    EXPECT_EQ(slot(0).flip, 3);
}

TEST_F(ObjModel, PutReplacesOrAddsOnTheCharacterGrid)
{
    obj_pick_set = 1;
    obj_pick_width = obj_pick_height = 1;
    obj_pick_char = 0x12;
    chars[0x12]->dot[0] = 0x35;  // palette 3 from the first pixel
    part(0, 0, 0, 7).group = 9;
    slot(0).flip = 3;
    slot(0).priority = 0;
    EXPECT_TRUE(obj_put_block(0, wx(3), wy(3)));
    EXPECT_EQ(slot(0).character, 0x12);
    EXPECT_EQ(slot(0).palette, 3);
    EXPECT_EQ(slot(0).flip, 0);
    EXPECT_EQ(slot(0).priority, 3);
    EXPECT_EQ(slot(0).group, 9);
    EXPECT_EQ(slot(0).x, 0);

    // Beside it: a new part snapped to the window's 8-pixel character grid (16 window pixels).
    EXPECT_TRUE(obj_put_block(0, wx(21), wy(5)));
    EXPECT_EQ(slot(1).x, 16);
    EXPECT_EQ(slot(1).y, 0);
    EXPECT_EQ(slot(1).flags, 0x80);

    // A block of 2 x 2 characters with large 16-pixel parts gives one part.
    obj_pick_width = obj_pick_height = 2;
    putsub = 1;
    EXPECT_TRUE(obj_put_block(0, wx(-40), wy(-40)));
    EXPECT_EQ(slot(2).flags, 0x81);
    EXPECT_FALSE(obj_used(slot(3)));

    obj_pick_set = 0;
    recovsw = 0;
    EXPECT_FALSE(obj_put_block(0, wx(100), wy(100)));
    EXPECT_EQ(recovsw, 0);
}

TEST_F(ObjModel, PutObjOnAFullObjectDropsTheOldest)
{
    for (int k = 0; k < kObjParts; ++k) part(k, 0, 0, k);
    obj_pick_set = 1;
    obj_pick_width = obj_pick_height = 1;
    obj_pick_char = 0x44;
    EXPECT_TRUE(obj_put_obj_block(0, wx(33), wy(9)));
    EXPECT_EQ(slot(0).character, 1);
    EXPECT_EQ(slot(127).character, 0x44);
    EXPECT_EQ(slot(127).x, 32);  // the press snapped to the 16-pixel grid of the window
    EXPECT_EQ(slot(127).y, 8);
    // Put on the same full object drops a part it cannot place.
    EXPECT_FALSE(obj_put_block(0, wx(100), wy(100)));
}

TEST_F(ObjModel, MoveCopiesAndMergeReplacesInPlace)
{
    part(0, 3, 5, 0x21);
    ASSERT_EQ(click(4, 6), 1);
    obj_move_take_selected(0);
    OBJMoveMode = 0;
    EXPECT_TRUE(obj_move_place(0, wx(29), wy(-3)));
    EXPECT_EQ(slot(0).x, 3);  // the taken part stays
    EXPECT_EQ(slot(1).x, 24);
    EXPECT_EQ(slot(1).y, -8);
    EXPECT_EQ(slot(1).character, 0x21);

    // Merge: over an existing part of another character it changes that part in place.
    part(2, 40, 40, 0x55);
    OBJMoveMode = 1;
    EXPECT_TRUE(obj_move_place(0, wx(42), wy(41)));
    EXPECT_EQ(slot(2).character, 0x21);
    EXPECT_EQ(slot(2).x, 40);
    EXPECT_FALSE(obj_used(slot(3)));
    // On empty space it adds.
    EXPECT_TRUE(obj_move_place(0, wx(-60), wy(-60)));
    EXPECT_TRUE(obj_used(slot(3)));
}

TEST_F(ObjModel, PlacingIntoAFullObjectDeletesTheOldest)
{
    part(0, 0, 0, 1);
    part(1, 8, 0, 2);
    part(2, 16, 0, 3);
    ASSERT_EQ(obj_select_band(0, wx(0), wy(0), wx(23), wy(1), false), 1);
    obj_move_take_selected(0);
    objpara[1].object = 5;
    for (int k = 0; k < kObjParts; ++k) part(k, 50, 50, 200 + k, false, 1);
    OBJMoveMode = 0;
    EXPECT_TRUE(obj_move_place(1, wx(0, 1), wy(0, 1)));
    EXPECT_EQ(slot(0, 1).character, 203);
    EXPECT_EQ(slot(125, 1).character, 1);
    EXPECT_EQ(slot(127, 1).character, 3);
}

TEST_F(ObjModel, WholeObjectCopyPaste)
{
    part(0, 1, 2, 3);
    slot(7).character = 77;  // an unused slot comes along
    obj_clip_take_all(0);
    obj_clip_put_all(1);
    EXPECT_EQ(slot(0, 1).character, 3);
    EXPECT_EQ(slot(7, 1).character, 77);
    EXPECT_EQ(recovsw, 1);
}

TEST_F(ObjModel, ShiftWrapsAsSignedBytes)
{
    part(0, 127, -128);
    obj_shift_all_parts(0, 1, -1);
    EXPECT_EQ(slot(0).x, -128);
    EXPECT_EQ(slot(0).y, 127);
}

TEST_F(ObjModel, DragDropMovesPartsToTheEnd)
{
    part(0, 0, 0, 1);
    part(1, 20, 0, 2);
    part(2, 40, 0, 3);
    ASSERT_EQ(click(1, 1), 1);
    int ox[kObjParts] = {}, oy[kObjParts] = {};
    ox[0] = wx(10);
    oy[0] = wy(-6);
    obj_drag_drop(0, ox, oy);
    EXPECT_EQ(slot(0).character, 2);
    EXPECT_EQ(slot(1).character, 3);
    EXPECT_EQ(slot(2).character, 1);
    EXPECT_EQ(slot(2).x, 10);
    EXPECT_EQ(slot(2).y, -6);
}

TEST_F(ObjModel, PriorityTurnSendsTheLowestSlotToTheEnd)
{
    part(0, 60, 60, 9);
    part(2, 0, 0, 2);
    part(5, 0, 0, 5);
    slot(1).flags = 0;
    EXPECT_TRUE(obj_prio_turn_at(0, wx(1), wy(1)));
    // Slot 2 went to the end, then the list was compacted.
    EXPECT_EQ(slot(0).character, 9);
    EXPECT_EQ(slot(1).character, 5);
    EXPECT_EQ(slot(2).character, 2);
    EXPECT_FALSE(obj_prio_turn_at(0, wx(-60), wy(-60)));
}

TEST_F(ObjModel, GroupTakesTheSmallestFreeNumber)
{
    part(0, 0, 0).group = 1;
    part(1, 30, 0).group = 3;
    slot(9).group = 2;  // unused, still taken
    part(2, 60, 0);
    ASSERT_EQ(click(61, 1), 1);
    recovsw = TransmitSW = 0;
    EXPECT_TRUE(obj_group_selected(0, true));
    EXPECT_EQ(slot(2).group, 4);
    EXPECT_EQ(recovsw, 0);
    EXPECT_EQ(TransmitSW, 0);
    EXPECT_TRUE(obj_group_selected(0, false));
    EXPECT_EQ(slot(2).group, 0);
    // With numbers 1-128 taken the next is 129.
    for (int k = 0; k < kObjParts; ++k) slot(k).group = static_cast<uint8_t>(k + 1);
    slot(2).flags = 0x80;
    EXPECT_TRUE(obj_group_selected(0, true));
    EXPECT_EQ(slot(2).group, 129);
}

TEST_F(ObjModel, CharacterChangeWithinTheRange)
{
    struct Case {
        int start, end, data, before, after;
    } const cases[] = {
        {0x010, 0x01f, 16, 0x010, 0x020}, {0x010, 0x01f, 16, 0x01f, 0x02f},
        {0x010, 0x01f, 16, 0x030, 0x030}, {0x000, 0x00f, -16, 0x005, 0x1f5},
    };
    for (const Case& c : cases) {
        OBJCharChangeStart = c.start;
        OBJCharChangeEnd = c.end;
        OBJCharChangeData = c.data;
        part(0, 0, 0, c.before);
        ASSERT_EQ(click(1, 1), 1);
        EXPECT_EQ(obj_char_change_selected(0), c.before != c.after);
        EXPECT_EQ(slot(0).character, c.after) << c.before;
        part(0, 0, 0, c.before);
        slot(3).character = static_cast<uint16_t>(c.before);  // unused slots too
        obj_char_change_all_parts(0);
        EXPECT_EQ(slot(3).character, c.after);
    }
}

TEST_F(ObjModel, RotationOfPartsAndLumps)
{
    double c, s;
    obj_cos_sin(900, &c, &s);
    EXPECT_EQ(c, 0.0);
    EXPECT_EQ(s, 1.0);
    obj_cos_sin(2700, &c, &s);
    EXPECT_EQ(s, -1.0);

    // 90 degrees: the 8-pixel part right of the centre goes above it.
    part(0, 8, 0);
    ASSERT_EQ(click(9, 1), 1);
    obj_cos_sin(900, &c, &s);
    EXPECT_EQ(obj_rotate_parts(0, c, s), 1);
    EXPECT_EQ(slot(0).x, 0);
    EXPECT_EQ(slot(0).y, -16);
    EXPECT_EQ(recovsw, 1);

    // 180 degrees mirrors through the centre (here (10, 10)).
    objpara[0].rot_x = objpara[0].rot_y = 10;
    part(0, 20, 4);
    obj_cos_sin(1800, &c, &s);
    obj_rotate_all_parts(0, c, s);
    EXPECT_EQ(slot(0).x, -8);
    EXPECT_EQ(slot(0).y, 8);

    // A group of two side by side turns as a lump and keeps its arrangement.
    objpara[0].rot_x = objpara[0].rot_y = 0;
    part(0, 8, 0).group = 1;
    part(1, 16, 0).group = 1;
    ASSERT_EQ(click(9, 1, true), 1);
    obj_cos_sin(900, &c, &s);
    EXPECT_EQ(obj_rotate_lumps(0, c, s), 1);
    EXPECT_EQ(slot(1).x - slot(0).x, 8);
    EXPECT_EQ(slot(1).y, slot(0).y);
    EXPECT_EQ(slot(0).x, -4);  // box 8..24 x 0..8, centre (16, 4) to (4, -16)
    EXPECT_EQ(slot(0).y, -20);
    // Part by part the same two spread into a column.
    part(0, 8, 0).group = 1;
    part(1, 16, 0).group = 1;
    ASSERT_EQ(click(9, 1, true), 1);
    obj_rotate_parts(0, c, s);
    EXPECT_EQ(slot(0).x, slot(1).x);

    EXPECT_FALSE(obj_set_centre(0, wx(200), wy(0)));
    EXPECT_TRUE(obj_set_centre(0, wx(-5) + 1, wy(7)));
    EXPECT_EQ(objpara[0].rot_x, -4);  // truncation toward zero
    EXPECT_EQ(objpara[0].rot_y, 7);
}

TEST_F(ObjModel, ButtonMapsByTheTabletOption)
{
    struct Case {
        int tablet;
        unsigned button;
        int step, attr, prio, flip;
    } const cases[] = {
        {0, 1, 1, 2, 1, 2},   {0, 2, -1, 3, 2, 1},  {0, 3, -1, 4, 3, 3}, {0, 4, 0, -1, 1, 0},
        {1, 1, 1, 3, 2, 1},   {1, 2, 1, 2, 1, 2},   {1, 3, -1, 5, 0, 1}, {1, 4, -1, 4, 3, 2},
        {1, 5, 0, -1, 1, 0},
    };
    for (const Case& c : cases) {
        optparam.tablet = static_cast<uint8_t>(c.tablet);
        EXPECT_EQ(obj_button_step(c.button), c.step) << c.tablet << c.button;
        EXPECT_EQ(obj_attr_value(c.button, 2), c.attr) << c.tablet << c.button;
        EXPECT_EQ(obj_prio_value(c.button, 1), c.prio) << c.tablet << c.button;
        EXPECT_EQ(obj_flip_bits(c.button), c.flip) << c.tablet << c.button;
    }
}

TEST_F(ObjModel, FieldSteps)
{
    EXPECT_EQ(obj_sizepair_step(5, 1), 0);
    EXPECT_EQ(obj_sizepair_step(0, -1), 5);
    EXPECT_EQ(obj_cell_step(0x8f, 1), 0x80);
    EXPECT_EQ(obj_cell_step(0x00, -1), 0x0f);

    // Angle field 120 wide, 12-pixel cells: d = 54.
    EXPECT_EQ(obj_angle_step(10, -1, 110, 120, 12), 3595);
    EXPECT_EQ(obj_angle_step(3595, 1, 110, 120, 12), 10);
    EXPECT_EQ(obj_angle_step(900, 1, 70, 120, 12), 900);   // the point
    EXPECT_EQ(obj_angle_step(900, 1, 0, 120, 12), 1900);
    EXPECT_EQ(obj_angle_step(900, -1, 50, 120, 12), 800);
    EXPECT_EQ(obj_angle_step(900, 1, 56, 120, 12), 910);
    char t[6];
    for (auto [a, text] : {std::pair{10, "  1.0"}, {900, " 90.0"}, {3595, "359.5"}}) {
        obj_angle_text(a, t);
        EXPECT_STREQ(t, text);
    }

    // The Character Change fields with the object editor's maximum 511 and font0's 12 pixels.
    auto increment = [](int v, int x, int dir) {
        return char_change_step(v, char_change_column(x, 12), dir, 511);
    };
    EXPECT_EQ(increment(5, 12, 1), 511);  // thousands column, clamped
    EXPECT_EQ(increment(-5, 60, 1), -6);
    EXPECT_EQ(increment(0, 60, -1), 0);
    EXPECT_EQ(increment(12, 0, 1), -12);
    auto range = [](int* v, int* other, bool is_start, int x, int dir) {
        range_step(v, other, dir * range_digit_step(x, 36, 12), 511, is_start ? 0 : 1);
    };
    int start = 0x1f0, end = 0x010;
    range(&start, &end, true, 18, 1);
    EXPECT_EQ(start, 0);  // past the maximum wraps to 0
    start = 0x010;
    range(&start, &end, true, 18, 1);
    EXPECT_EQ(start, 0x020);
    EXPECT_EQ(end, 0x020);
    end = 0x005;
    range(&end, &start, false, 0, -1);
    EXPECT_EQ(end, 511);
}

TEST_F(ObjModel, ReadoutAndOrigins)
{
    ObjPart q{};
    q.flags = 0x81;
    q.flip = 2;
    q.x = -1;
    q.y = 16;
    q.palette = 5;
    q.priority = 2;
    q.character = 0x1a3;
    char lines[3][24];
    obj_readout_lines(q, lines);
    EXPECT_STREQ(lines[0], "N=1A3(V 1) ");
    EXPECT_STREQ(lines[1], "X=FF, Y=10 ");
    EXPECT_STREQ(lines[2], "ATR=5,PRI=2");

    // Position window: the centred square gives 128; the left edge at zoom index 1 gives 512.
    EXPECT_EQ(obj_pos_origin(obj_pos_square(128, 0, 64) / 2, 0, 64), 128);
    EXPECT_EQ(obj_pos_origin(0, 1, 64), 512);
    objpara[0].zoom = 0;
    objpara[0].origin_x = 1024;
    obj_origin_clamp_x(0);
    EXPECT_EQ(objpara[0].origin_x, 256);
    objpara[0].zoom = 2;
    objpara[0].origin_y = -1000;
    obj_origin_clamp_y(0);
    EXPECT_EQ(objpara[0].origin_y, -768);
}

}  // namespace
