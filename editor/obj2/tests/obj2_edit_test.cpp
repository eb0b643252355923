// The OBJ2 edit modes on the model: part-list operations, selection, every tool's change with
// its undo and redo, rotation, groups, shift and drag.
#include "editor/obj2/tests/obj2_fixture.hpp"

#include <functional>
#include <utility>
#include <vector>

namespace {

using Edit = Obj2Fixture;

// Lists the X of the used parts in list order. Unused entries are skipped, so a comparison proves
// order and content but would not show a gap between parts.
std::vector<int> xs(const Obj2Object& o) {
    std::vector<int> v;
    for (const Obj2Part& p : o.part)
        if (p.used()) v.push_back(p.x());
    return v;
}

TEST_F(Edit, PartListStaysPacked) {
    Obj2Part* p = obj().part;
    p[0] = part(0, 0);
    p[1] = part(8, 0);
    p[2] = part(16, 0);
    EXPECT_EQ(OBJ2FreePart(p), 3);
    // The far edges are exclusive. The part at (8, 0) covers x 8 to 15 and y 0 to 7, so dot (9, 7)
    // hits index 1 and (9, 8) hits nothing.
    EXPECT_EQ(OBJ2FindPart(p, 9, 7, 0, 0), 1);
    EXPECT_EQ(OBJ2FindPart(p, 9, 8, 0, 0), -1);
    EXPECT_EQ(OBJ2FindPart(p, 9, 3, 0, 1), 1);   // V mode 1: 8 x 4 dots
    EXPECT_EQ(OBJ2FindPart(p, 9, 4, 0, 1), -1);
    // Zeroing b[0] drops the used bit and leaves a hole in the middle. The group left in the dead
    // entry shows whether packing removes stale bytes too.
    p[1].b[0] = 0;
    p[1].set_group(7);
    OBJ2PackParts(p);
    EXPECT_EQ(xs(obj()), (std::vector<int>{0, 16}));
    EXPECT_EQ(p[2].b[5], 0);
    // Making room at the front moves the parts one entry back, so index 1, which held x 16 after
    // packing, now holds the part at x 0.
    OBJ2InsertFront(p);
    EXPECT_FALSE(p[1].used() && p[1].x() != 0);
    EXPECT_EQ(p[1].x(), 0);
    for (int i = 0; i < kObj2Parts; ++i) p[i] = part(i, 0);
    EXPECT_EQ(OBJ2FreePart(p), -1);
}

TEST_F(Edit, SelectionByClickSurfaceAndGroups) {
    Obj2Part* p = obj().part;
    // Parts 0 and 1 overlap at dot (5, 5). Part 2 lies far from it and can only be reached through
    // group 3, which it shares with part 0.
    p[0] = part(0, 0, 0, 0, 3);
    p[1] = part(4, 4);
    p[2] = part(40, 40, 0, 0, 3);
    struct Case { int surface, group; std::vector<int> marked; };
    // With surface off both parts under the dot are marked; with it on only the front one, index
    // 0. Group on then adds the other members of a hit part's group, which brings in part 2.
    const Case cases[] = {{0, 0, {0, 1}}, {1, 0, {0}}, {1, 1, {0, 2}}, {0, 1, {0, 1, 2}}};
    for (const Case& c : cases) {
        OBJ2SurfaceSW = c.surface;
        OBJ2GroupSW = c.group;
        Obj2AreaSelection s = press_at_dot(5, 5);
        ASSERT_EQ(obj2_select_marks(&s, p, 0), 1);
        std::vector<int> got;
        for (int i = 0; i < kObj2Parts; ++i)
            if (s.selected[i]) got.push_back(i);
        EXPECT_EQ(got, c.marked) << c.surface << c.group;
    }
    // The back-to-front surface hit takes the backmost part.
    OBJ2GroupSW = 0;
    OBJ2SurfaceSW = 1;
    Obj2AreaSelection s = press_at_dot(5, 5);
    ASSERT_EQ(obj2_select_marks(&s, p, 1), 1);
    EXPECT_TRUE(s.selected[1] && !s.selected[0]);
    // Released outside: -1; an empty spot: 0.
    s.rx = 300;
    EXPECT_EQ(obj2_select_marks(&s, p, 0), -1);
    s = press_at_dot(-30, -30);
    EXPECT_EQ(obj2_select_marks(&s, p, 0), 0);
}

TEST_F(Edit, PutCarriesColumnsAcrossPagesAndTheFirstCellEndsBehind) {
    // Column 14, row 0 of character bank 1 (sheet row 16), a block of 4 x 1.
    chars[1024 + 14]->dot[0] = 0x3A;  // palette 3 in the first pixel byte of the first cell
    // O2PutChr holds the block's column, row, width and height, counted in character cells of the
    // sheet.
    O2PutChr[0] = 14;
    O2PutChr[1] = 16;
    O2PutChr[2] = 4;
    O2PutChr[3] = 1;
    // The put position snaps down to the 8-dot grid: dot (3, 9) gives a block corner at (0, 8).
    Obj2AreaSelection s = press_at_dot(3, 9);
    ASSERT_EQ(obj2_put(view(), s), 1);
    const Obj2Part* p = obj().part;
    // Last cell at the front: index 3 is the first cell.
    const int nib[4] = {1, 0, 15, 14}, colbits[4] = {1, 1, 0, 0}, x[4] = {24, 16, 8, 0};
    // Columns 14 to 17 split into a low nibble in b[1] and a carry in bits 0-1 of b[0]. Column 17
    // is nibble 1 with carry 1 and lands at index 0; column 14 is nibble 14 with carry 0 and lands
    // at index 3.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(p[i].used());
        EXPECT_EQ(p[i].b[1] & 15, nib[i]);
        EXPECT_EQ(p[i].b[0] & 3, colbits[i]);
        EXPECT_EQ((p[i].b[0] >> 2) & 3, 1);  // character bank 1
        EXPECT_EQ(p[i].x(), x[i]);
        EXPECT_EQ(p[i].y(), 8);
    }
    EXPECT_EQ(p[3].palette(), 3);
    EXPECT_EQ(p[2].palette(), 0);
    EXPECT_FALSE(p[4].used());
    // A successful put marks the bank for transmission and leaves an object undo copy, flag value
    // 1; a sequence copy sets 2 instead.
    EXPECT_EQ(TransmitSW, 1);
    EXPECT_EQ(OBJ2RecoverFlag, 1);
}

TEST_F(Edit, PutLargePartsInVModeOneAndPutOver) {
    obj2param[0].sizemode = 0;  // large parts 16 x 16
    obj2param[0].vmode = 1;
    OBJ2SizeMode = 1;
    // 4 x 4 cells make 2 x 2 large parts. V mode 1 halves the height in dots, so the columns are
    // 16 apart but the rows only 8, and the list runs from the last part to the first.
    O2PutChr[0] = 0; O2PutChr[1] = 0; O2PutChr[2] = 4; O2PutChr[3] = 4;
    ASSERT_EQ(obj2_put(view(), press_at_dot(0, 0)), 1);
    std::vector<std::pair<int, int>> pos;
    for (const Obj2Part& p : obj().part)
        if (p.used()) pos.push_back({p.x(), p.y()});
    EXPECT_EQ(pos, (std::vector<std::pair<int, int>>{{16, 8}, {0, 8}, {16, 0}, {0, 0}}));
    EXPECT_EQ(obj().part[0].large(), 1);
    // Put over at an existing part keeps its place and group but takes the new character.
    obj().part[0].set_group(9);
    obj().part[0].set_flip(1, 1);
    OBJ2CharPutMD = 1;
    // Column 5 of row 2 is character 2 x 16 + 5 = 0x25. Dot (17, 9) falls inside the large part at
    // (16, 8), so that part is replaced and no fifth one is added; size and flips are reset as
    // well.
    O2PutChr[0] = 5; O2PutChr[1] = 2; O2PutChr[2] = 1; O2PutChr[3] = 1;
    OBJ2SizeMode = 0;
    ASSERT_EQ(obj2_put(view(), press_at_dot(17, 9)), 1);
    const Obj2Part& q = obj().part[0];
    EXPECT_EQ(q.character(), 0x25);
    EXPECT_EQ(q.x(), 16);
    EXPECT_EQ(q.group(), 9);
    EXPECT_EQ(q.vflip() + q.hflip(), 0);
    EXPECT_EQ(q.large(), 0);
    EXPECT_FALSE(obj().part[4].used());
}

TEST_F(Edit, PutOnFullObjectChangesNothingButUndoStillWorks) {
    for (int i = 0; i < kObj2Parts; ++i) obj().part[i] = part(i, 0);
    Obj2Object before = obj();
    O2PutChr[2] = O2PutChr[3] = 1;
    // A put that finds no free entry returns 0, yet the undo copy has been taken. Undo then swaps
    // two equal objects, which must be harmless.
    EXPECT_EQ(obj2_put(view(), press_at_dot(0, 0)), 0);
    EXPECT_EQ(std::memcmp(&before, &obj(), sizeof before), 0);
    EXPECT_EQ(OBJ2RecoverFlag, 1);
    OBJ2RecoverObject();
    EXPECT_EQ(std::memcmp(&before, &obj(), sizeof before), 0);
}

TEST_F(Edit, UndoThenRedoAlternate) {
    obj().part[0] = part(0, 0);
    // A centre other than zero makes the whole-object comparisons cover cx as well as the part
    // list.
    obj().cx = 5;
    Obj2Object before = obj();
    ASSERT_EQ(obj2_clear_all(view()), 1);
    Obj2Object after = obj();
    EXPECT_FALSE(after.part[0].used());
    OBJ2RecoverObject();
    EXPECT_EQ(std::memcmp(&before, &obj(), sizeof before), 0);
    // Recover exchanges the object with its copy, so a second call is the redo.
    OBJ2RecoverObject();
    EXPECT_EQ(std::memcmp(&after, &obj(), sizeof after), 0);
    // Sequence undo likewise.
    OBJ2SEQPage = 3;
    OBJ2Data[0].seq[3].step[0] = {7, 1};
    // The copy has to be taken before the step changes, since it holds what the first recover
    // brings back.
    OBJ2SEQBackup();
    EXPECT_EQ(OBJ2RecoverFlag, 2);
    OBJ2Data[0].seq[3].step[0] = {9, 2};
    OBJ2RecoverSequence();
    EXPECT_EQ(OBJ2Data[0].seq[3].step[0].time, 7);
    OBJ2RecoverSequence();
    EXPECT_EQ(OBJ2Data[0].seq[3].step[0].time, 9);
}

TEST_F(Edit, ClearSelectionPacksTheRest) {
    Obj2Part* p = obj().part;
    p[0] = part(0, 0);
    p[1] = part(20, 0);
    p[2] = part(40, 0);
    // Dot (22, 2) lies in the middle part only, which covers x 20 to 27.
    Obj2AreaSelection s = press_at_dot(22, 2);
    ASSERT_EQ(obj2_select_marks(&s, p, 0), 1);
    obj2_clear_selected(view(), s);
    EXPECT_EQ(xs(obj()), (std::vector<int>{0, 40}));
}

TEST_F(Edit, CopyPasteAndPasteMatching) {
    Obj2Part* p = obj().part;
    p[0] = part(10, 20, 0x11, 1, 4);
    p[1] = part(18, 20, 0x12, 2, 4);
    Obj2AreaSelection s = press_at_dot(0, 0);
    // Selection corners are window pixels, so this stretches the click over the whole 256 x 256
    // view.
    s.px = 0; s.py = 0; s.rx = 255; s.ry = 255;
    ASSERT_EQ(obj2_select_marks(&s, p, 0), 1);
    obj2_copy_selected(view(), s);
    EXPECT_EQ(OBJ2MoveMD, 1);
    EXPECT_EQ(OBJ2RecoverFlag, 0);  // a copy takes no undo copy
    // Copied parts are stored relative to the top left of the selection: x 10 and 18 become 0 and
    // 8, y 20 becomes 0.
    EXPECT_EQ(obj2mvarea.count, 2);
    EXPECT_EQ(obj2mvarea.part[1].x(), 8);
    EXPECT_EQ(obj2mvarea.part[0].y(), 0);
    // Paste into object 1 at dot (35, 3): anchor (32, 0); the last entry ends at the front.
    view().object = 1;
    ASSERT_EQ(obj2_paste(view(), press_at_dot(35, 3)), 1);
    const Obj2Part* q = obj().part;
    EXPECT_EQ(q[0].x(), 40);
    EXPECT_EQ(q[0].character(), 0x12);
    EXPECT_EQ(q[1].x(), 32);
    EXPECT_EQ(q[1].group(), 4);
    EXPECT_EQ(q[1].palette(), 1);
    // Paste matching over parts already in place swaps their characters, keeps positions.
    Obj2Part* r = obj().part;
    // Clearing b[0] alone is enough to make an entry unused; the other bytes may stay.
    for (int i = 0; i < kObj2Parts; ++i) r[i].b[0] = 0;
    r[0] = part(0, 0, 0x55, 5, 0);
    r[1] = part(9, 1, 0x56, 6, 0);
    // The parts in place are 9 dots apart and one dot out of line, the copied ones 8 apart and
    // level, so a match cannot demand equal positions. Only parts already there change; none is
    // added.
    ASSERT_EQ(obj2_paste_matching(view(), press_at_dot(1, 1)), 1);
    EXPECT_EQ(r[0].character(), 0x11);
    EXPECT_EQ(r[0].x(), 0);
    EXPECT_EQ(r[1].character(), 0x12);
    EXPECT_EQ(r[1].x(), 9);
    EXPECT_EQ(r[1].group(), 0);
    EXPECT_FALSE(r[2].used());
}

TEST_F(Edit, WholeObjectCopyAndPasteKeepTheCentre) {
    obj().part[0] = part(3, 4, 0x21);
    // Action 2 copies the object and returns 0 because nothing in it changes; action 1 pastes and
    // returns 1. OBJ2MoveMD tells a whole-object copy (2) from a copied selection (1).
    EXPECT_EQ(obj2_move_all(view(), 2), 0);
    EXPECT_EQ(OBJ2MoveMD, 2);
    view().object = 2;
    obj().cx = 7;
    EXPECT_EQ(obj2_move_all(view(), 1), 1);
    EXPECT_EQ(obj().part[0].character(), 0x21);
    EXPECT_EQ(obj().cx, 7);
}

TEST_F(Edit, AttrAndPrioValuesByButton) {
    OBJ2AtrNum = 6;
    OBJ2PrioNum = 3;
    struct Case { int button, tablet, pal, prio; };
    // Each button adds a fixed step to the current number, modulo 8 for palettes and modulo 4 for
    // priorities. Mouse button 3 adds 2: 6 + 2 wraps to 0 and 3 + 2 wraps to 1. The tablet orders
    // its steps differently, and -1 means the button sets nothing.
    const Case cases[] = {{1, 0, 6, 3}, {2, 0, 7, 0}, {3, 0, 0, 1}, {4, 0, -1, -1},
                          {1, 1, 7, 0}, {2, 1, 6, 3}, {3, 1, 1, 2}, {4, 1, 0, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(obj2_attr_value(c.button, c.tablet), c.pal) << c.button << c.tablet;
        EXPECT_EQ(obj2_prio_value(c.button, c.tablet), c.prio) << c.button << c.tablet;
    }
    obj().part[0] = part(0, 0);
    obj().part[1] = part(8, 0);
    uint8_t m[kObj2Parts];
    marks(m, {1});
    obj2_set_palette(view(), m, 5);
    obj2_set_priority(view(), m, 2);
    // Palette sits in bits 1-3 and priority in bits 4-5 of the same byte, so setting one must
    // preserve the other: 10 + 32 = 42.
    EXPECT_EQ(obj().part[1].b[4], (5 << 1) | (2 << 4));
    EXPECT_EQ(obj().part[0].b[4], 0);
}

TEST_F(Edit, FlipMirrorsTheSelectionBoxAndTwiceRestores) {
    obj().part[0] = part(0, 0);
    obj().part[1] = part(8, 0, 0, 0, 0, 1);  // 16 x 16: box 0..24 x 0..16
    EXPECT_EQ(obj2_flip_bits(1, 0), 0x80);
    EXPECT_EQ(obj2_flip_bits(3, 0), 0xC0);
    EXPECT_EQ(obj2_flip_bits(3, 1), 0x40);
    uint8_t m[kObj2Parts];
    marks(m, {0, 1});
    Obj2Object before = obj();
    // 0x40 mirrors left to right about the box centre, x 12. The large part goes to 24 - 8 - 16 =
    // 0, so its width counts as well as its corner.
    obj2_flip_selected(view(), m, 0x40);
    EXPECT_EQ(obj().part[0].x(), 16);  // 2 x 12 - 0 - 8
    EXPECT_EQ(obj().part[1].x(), 0);
    EXPECT_EQ(obj().part[0].hflip(), 1);
    obj2_flip_selected(view(), m, 0x40);
    EXPECT_EQ(std::memcmp(&before, &obj(), sizeof before), 0);
    // Flipping the whole object mirrors about its centre, here 0, and not about the parts' box: 0
    // - 0 - 16 = -16, where the box 0..16 would have left the part at 0.
    obj2_flip_all(view(), 0x80);
    EXPECT_EQ(obj().part[1].y(), -16);
    EXPECT_EQ(obj().part[1].vflip(), 1);
}

TEST_F(Edit, BringToFrontKeepsOrder) {
    for (int i = 0; i < 4; ++i) obj().part[i] = part(8 * i, 0);
    uint8_t m[kObj2Parts];
    // Marked parts move ahead of the rest, and both sets keep their own order.
    marks(m, {1, 3});
    obj2_bring_front(view(), m);
    EXPECT_EQ(xs(obj()), (std::vector<int>{8, 24, 0, 16}));
    marks(m, {0});
    obj2_bring_front(view(), m);
    EXPECT_EQ(xs(obj()), (std::vector<int>{8, 24, 0, 16}));
}

TEST_F(Edit, ChangeShiftsCharactersInRangeAndWraps) {
    Obj2Part* p = obj().part;
    p[0] = part(0, 0, 0xFFE, 0, 0, 1);
    p[0].b[0] |= 0x30;  // kept bits
    p[1] = part(8, 0, 0x100);
    // o2ccp holds first character, last character and offset. 0xFFE + 5 = 0x1003 keeps 12 bits and
    // becomes 3; 0x100 lies below the range and stays. Null marks restrict nothing.
    o2ccp[0] = 0x800; o2ccp[1] = 0xFFF; o2ccp[2] = 5;
    EXPECT_EQ(obj2_change_chars(&obj(), nullptr), 1);
    EXPECT_EQ(p[0].character(), 3);
    EXPECT_EQ(p[0].b[0] & 0xF0, 0x80 | 0x40 | 0x30);
    EXPECT_EQ(p[1].character(), 0x100);
    // The offset may be negative: character 3 - 4 wraps to 0xFFF, which needs the range to start
    // at 0 now.
    o2ccp[2] = -4;
    o2ccp[0] = 0;
    EXPECT_EQ(obj2_change_chars(&obj(), nullptr), 1);
    EXPECT_EQ(p[0].character(), 0xFFF);
}

TEST_F(Edit, RotationRightAnglesAreExact) {
    EXPECT_EQ(obj2_rota_action(1, 0), 1);
    EXPECT_EQ(obj2_rota_action(3, 0), 2);
    EXPECT_EQ(obj2_rota_action(2, 0), 3);
    EXPECT_EQ(obj2_rota_action(2, 1), 1);
    EXPECT_EQ(obj2_rota_action(3, 1), 3);
    obj().part[0] = part(20, -3);
    obj().part[1] = part(-11, 7, 0, 0, 0, 1);
    obj().cx = 3;
    obj().cy = -2;
    Obj2Object before = obj();
    uint8_t m[kObj2Parts];
    marks(m, {0, 1});
    // Angles are tenths of a degree. Part 0 has its middle at (24, 1), which is (21, 3) from the
    // centre (3, -2); a quarter turn makes that (3, -21), so the middle is (6, -23) and the corner
    // (2, -27).
    obj2_rotate(view(), m, 900);
    // A part right of the centre goes above it.
    EXPECT_EQ(obj().part[0].x(), 2);
    EXPECT_EQ(obj().part[0].y(), -27);
    // Four quarter turns must restore every byte, so right angles may not lose anything to
    // rounding.
    for (int k = 0; k < 3; ++k) obj2_rotate(view(), m, 900);
    EXPECT_EQ(std::memcmp(&before, &obj(), sizeof before), 0);
    EXPECT_EQ(obj2_rotate(view(), m, 0), 0);
}

TEST_F(Edit, RotationCases) {
    uint8_t m[kObj2Parts];
    marks(m, {0});
    obj().part[0] = part(0, 0);
    // It is the part's middle that turns, not its corner: (4, 4) goes to (-4, -4), so the corner
    // becomes -8.
    obj2_rotate(view(), m, 1800);
    EXPECT_EQ(obj().part[0].x(), -8);
    // A part centred on the centre stays.
    obj().part[0] = part(-4, -4);
    obj2_rotate(view(), m, 450);
    EXPECT_EQ(obj().part[0].x(), -4);
    EXPECT_EQ(obj().part[0].y(), -4);
    // V mode 1: a 16-dot part's centre is 4 dots below its Y.
    obj2param[0].vmode = 1;
    obj().part[0] = part(-8, -4, 0, 0, 0, 1);
    obj2_rotate(view(), m, 1800);
    EXPECT_EQ(obj().part[0].x(), -8);
    EXPECT_EQ(obj().part[0].y(), -4);
    // Byte wrap: beyond 127 goes to the other side.
    obj2param[0].vmode = 0;
    // The middle at 128 turns to -128 and the corner to -132, which a signed byte stores as -132 +
    // 256 = 124.
    obj().part[0] = part(124, 0);
    obj().cx = 0;
    obj2_rotate(view(), m, 1800);
    EXPECT_EQ(obj().part[0].x(), 124);  // -132 wraps round
}

TEST_F(Edit, LumpRotationKeepsGroupShapes) {
    OBJ2KataFlag = 1;
    Obj2Part* p = obj().part;
    p[0] = part(16, 0, 0, 0, 2);
    p[1] = part(24, 0, 0, 0, 2);  // group 2: box 16..32 x 0..8, centre (24, 4)
    p[2] = part(16, 0);           // group 0 turns singly
    uint8_t m[kObj2Parts];
    marks(m, {0, 1, 2});
    // The group's centre (24, 4) turns to (4, -24) while its 16 x 8 box stays upright, giving
    // corners at x -4 and 4. Turned singly, its parts would end up one above the other.
    obj2_rotate(view(), m, 900);
    EXPECT_EQ(p[0].x(), 4 - 8);
    EXPECT_EQ(p[1].x(), 4);
    EXPECT_EQ(p[0].y(), -24 - 4);
    EXPECT_EQ(p[1].y(), p[0].y());
    EXPECT_EQ(p[2].x(), 0);
    EXPECT_EQ(p[2].y(), -20 - 4);
}

TEST_F(Edit, GroupJoinLeaveAndGroup2) {
    Obj2Part* p = obj().part;
    p[0] = part(0, 0);
    p[1] = part(8, 0, 0, 0, 5);
    p[2] = part(16, 0, 0, 0, 9);
    p[3] = part(24, 0, 0, 0, 1);
    uint8_t m[kObj2Parts];
    marks(m, {0, 1, 2});
    // Joining takes a number already present among the marked parts, here 5, and moves the part of
    // group 9 into it. The result is 0 even though groups change.
    EXPECT_EQ(obj2_group(view(), m, 1), 0);
    EXPECT_EQ(p[0].group(), 5);
    EXPECT_EQ(p[2].group(), 5);
    marks(m, {0});
    obj2_group(view(), m, 0);
    EXPECT_EQ(p[0].group(), 0);
    // None grouped: the smallest free number (1 is taken by part 3).
    p[1].set_group(0);
    p[2].set_group(2);
    marks(m, {0, 1});
    obj2_group(view(), m, 1);
    EXPECT_EQ(p[0].group(), 3);
    // All 255 in use: nothing changes.
    for (int i = 0; i < kObj2Parts; ++i) p[i] = part(0, 0, 0, 0, i + 1);
    // Parts 0 to 62 hold numbers 1 to 63, so 64 is the smallest free number and part 63 receives
    // it.
    p[63].set_group(0);
    marks(m, {63});
    EXPECT_EQ(obj2_group(view(), m, 1), 0);
    EXPECT_EQ(p[63].group(), 64);
    // This variant writes the number it is given without looking for a free one; with 0 as the
    // third argument it clears the group whatever the number.
    obj2_group2(view(), m, 1, 0xAB);
    EXPECT_EQ(p[63].group(), 0xAB);
    obj2_group2(view(), m, 0, 0xAB);
    EXPECT_EQ(p[63].group(), 0);
}

TEST_F(Edit, ShiftDirectionsAndWrap) {
    struct Case { int button, tablet, type, action; };
    const Case cases[] = {{1, 0, 0, 1}, {2, 0, 0, 2}, {1, 0, 1, 3}, {2, 0, 1, 4}, {3, 0, 0, 5},
                          {1, 1, 0, 4}, {2, 1, 1, 2}, {3, 1, 0, 3}, {4, 1, 0, 1}, {4, 0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(obj2_shift_action(c.button, c.tablet, c.type), c.action) << c.button;
    obj().part[0] = part(127, -128);
    // Action 3 adds to X and action 2 subtracts from Y, by the given number of dots, wrapping in a
    // signed byte: 127 + 2 gives -127 and -128 - 1 gives 127. Action 5 moves nothing and returns
    // 0.
    obj2_shift(view(), nullptr, 3, 2);
    obj2_shift(view(), nullptr, 2, 1);
    EXPECT_EQ(obj().part[0].x(), -127);
    EXPECT_EQ(obj().part[0].y(), 127);
    EXPECT_EQ(obj2_shift(view(), nullptr, 5, 1), 0);
}

TEST_F(Edit, DragPutsTheDraggedPartsInFront) {
    for (int i = 0; i < 3; ++i) obj().part[i] = part(8 * i, 0);
    uint8_t m[kObj2Parts];
    marks(m, {1, 2});
    int dx[kObj2Parts] = {}, dy[kObj2Parts] = {};
    // Despite the names these are target positions, not distances: part 1 starts at x 8 and must
    // end at 50.
    dx[1] = 50; dy[1] = 5; dx[2] = 58; dy[2] = 5;
    obj2_drag_finish(&obj(), m, dx, dy);
    EXPECT_EQ(xs(obj()), (std::vector<int>{50, 58, 0}));
    EXPECT_EQ(obj().part[0].y(), 5);
}

TEST_F(Edit, EveryToolsEditIsUndoneAndRedone) {
    using Tool = std::function<void(const Obj2View&, const uint8_t*)>;
    const Obj2AreaSelection at = press_at_dot(30, 30);
    O2PutChr[2] = O2PutChr[3] = 2;
    o2ccp[2] = 7;
    const std::pair<const char*, Tool> tools[] = {
        {"put", [&](const Obj2View& v, const uint8_t*) { obj2_put(v, at); }},
        {"clear", [](const Obj2View& v, const uint8_t*) { obj2_clear_all(v); }},
        {"paste", [&](const Obj2View& v, const uint8_t*) { obj2_paste(v, at); }},
        {"palette", [](const Obj2View& v, const uint8_t* m) { obj2_set_palette(v, m, 6); }},
        {"priority", [](const Obj2View& v, const uint8_t* m) { obj2_set_priority(v, m, 3); }},
        {"flip", [](const Obj2View& v, const uint8_t* m) { obj2_flip_selected(v, m, 0xC0); }},
        {"front", [](const Obj2View& v, const uint8_t* m) { obj2_bring_front(v, m); }},
        {"change", [](const Obj2View& v, const uint8_t* m) {
             // obj2_change_chars gets an object and no view, so the undo copy is taken here
             // beforehand.
             OBJ2OBJBackup(v);
             obj2_change_chars(obj2_view_object(v), m);
         }},
        {"rotate", [](const Obj2View& v, const uint8_t* m) { obj2_rotate(v, m, 450); }},
        {"group", [](const Obj2View& v, const uint8_t* m) { obj2_group(v, m, 1); }},
        {"group2", [](const Obj2View& v, const uint8_t* m) { obj2_group2(v, m, 1, 77); }},
        {"shift", [](const Obj2View& v, const uint8_t* m) { obj2_shift(v, m, 3, 5); }},
        {"paste all", [](const Obj2View& v, const uint8_t*) { obj2_move_all(v, 1); }},
    };
    for (const auto& [name, tool] : tools) {
        // Each tool starts from the same cleared objects, so no result depends on the tool before
        // it.
        for (auto* o : OBJ2Data[0].obj) std::memset(o, 0, sizeof *o);
        obj().part[0] = part(0, 0, 0x10, 1);
        obj().part[1] = part(12, 4, 0x20, 2);
        obj().part[2] = part(-9, 3, 0x30, 3);
        obj2mvarea.count = 1;
        obj2mvarea.part[0] = part(0, 0, 0x44);
        // The rest of the buffer is emptied because a whole-object paste may take over every
        // entry, including those left by an earlier test.
        for (int i = 1; i < kObj2Parts; ++i) obj2mvarea.part[i] = Obj2Part{};
        OBJ2MoveMD = 2;
        uint8_t m[kObj2Parts];
        // Part 0 stays unmarked on purpose: with it in front of the marked parts, bringing to the
        // front has an order to change. A tool that changed nothing would fail the first check
        // below.
        marks(m, {1, 2});
        // Both flags are cleared just before the call, so the checks prove that this tool set
        // them.
        OBJ2RecoverFlag = 0;
        TransmitSW = 0;
        const Obj2Object before = obj();
        tool(view(), m);
        const Obj2Object after = obj();
        EXPECT_NE(std::memcmp(&before, &after, sizeof before), 0) << name;
        EXPECT_EQ(OBJ2RecoverFlag, 1) << name;
        EXPECT_EQ(TransmitSW, 1) << name;
        OBJ2RecoverObject();
        EXPECT_EQ(std::memcmp(&before, &obj(), sizeof before), 0) << name;
        OBJ2RecoverObject();
        EXPECT_EQ(std::memcmp(&after, &obj(), sizeof after), 0) << name;
    }
}

}  // namespace
