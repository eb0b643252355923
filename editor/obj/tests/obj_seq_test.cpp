// The sequence edits: cell steps over a run of rows, range and whole copies and pastes, clear,
// and their undo copy with recover.
#include "editor/obj/tests/obj_fixture.hpp"

namespace {

class ObjSeq : public objtest::ObjModel {
protected:
    static SeqStep& step(int i) { return obj_cur_seq()->step[i]; }
};

TEST_F(ObjSeq, CellStepsAndRuns)
{
    seqno = 3;
    step(0).time = 0xf8;
    obj_seq_edit(0, 0, 0, 1);
    EXPECT_EQ(step(0).time, 0x08);
    step(1).time = 0x00;
    obj_seq_edit(1, 1, 1, -1);
    EXPECT_EQ(step(1).time, 0xff);

    // Object column from row 2 to row 5: +1 on all four, 0x3F wraps to 0.
    for (int i = 2; i <= 5; ++i) step(i).object = static_cast<uint8_t>(i);
    step(4).object = 0x3f;
    obj_seq_edit(2, 5, 3, 1);
    EXPECT_EQ(step(2).object, 3);
    EXPECT_EQ(step(4).object, 0);
    EXPECT_EQ(step(5).object, 6);
    EXPECT_EQ(step(6).object, 0);

    // Time column from row 7 up to row 3: all get row 7's new time.
    step(7).time = 0x20;
    obj_seq_edit(7, 3, 0, 1);
    for (int i = 3; i <= 7; ++i) EXPECT_EQ(step(i).time, 0x30) << i;
    EXPECT_EQ(step(8).time, 0);
}

TEST_F(ObjSeq, RangeCopyPasteStaysWithinTheSteps)
{
    for (int i = 0; i < kSeqSteps; ++i) step(i) = {static_cast<uint8_t>(i + 1), static_cast<uint8_t>(i & 63)};
    obj_seq_range_copy(5, 2, 10);  // steps 12-15
    EXPECT_EQ(seq_clip_state, 1);
    EXPECT_EQ(seq_clip.count, 4);
    EXPECT_EQ(seq_clip.step[0].time, 13);
    obj_seq_range_paste(9, 54);  // from step 63: only one fits
    EXPECT_EQ(step(63).time, 13);
    EXPECT_EQ(step(62).time, 63);
    // A copy from the last visible rows never reads past step 63.
    obj_seq_range_copy(10, 8, 54);
    EXPECT_EQ(seq_clip.count, 2);
}

TEST_F(ObjSeq, WholeCopyIntoAnotherSequenceAndBank)
{
    step(0) = {5, 7};
    obj_seq_all_copy();
    EXPECT_EQ(seq_clip_state, 2);
    obj_bank = 2;
    seqno = 9;
    obj_backup_seq();
    obj_seq_all_paste();
    EXPECT_EQ(step(0).time, 5);
    EXPECT_EQ(step(0).object, 7);
    obj_recover_swap();
    EXPECT_EQ(step(0).time, 0);
}

TEST_F(ObjSeq, ClearThenRecoverTwice)
{
    step(4) = {9, 9};
    obj_backup_seq();
    EXPECT_EQ(recovsw, 2);
    EXPECT_EQ(TransmitSW, 1);
    obj_seq_clear();
    EXPECT_EQ(step(4).time, 0);
    obj_recover_swap();
    EXPECT_EQ(step(4).time, 9);
    obj_recover_swap();
    EXPECT_EQ(step(4).time, 0);
}

TEST_F(ObjSeq, ABankChangeDropsTheSequenceUndo)
{
    obj_bank = 1;
    step(4) = {3, 1};
    obj_bank = 0;
    step(4) = {9, 9};
    obj_backup_seq();
    obj_seq_clear();
    obj_bank_step(1);
    EXPECT_EQ(obj_recover_swap(), 0);
    EXPECT_EQ(step(4).time, 3);
    EXPECT_EQ(step(4).object, 1);
    obj_bank_step(-1);
    EXPECT_EQ(obj_recover_swap(), 0);
    EXPECT_EQ(step(4).time, 0);
}

}  // namespace
