// Playback timing and the sequence editor's edits.
#include <gtest/gtest.h>

#include "animtool/playback.hpp"

namespace {

TEST(Playback, DelayPerFrameMakesThePlayLastFramesOverRate) {
    EXPECT_DOUBLE_EQ(frame_delay(24, 24, true, 0.5, true), (1.0 - 0.5) / 24);
    EXPECT_DOUBLE_EQ(frame_delay(24, 24, false, 0.5, true), 0);   // not measured yet
    EXPECT_DOUBLE_EQ(frame_delay(10, 128, true, 3.0, true), 0);   // drawing is slower already
    EXPECT_LT(frame_delay(10, 128, true, 3.0, false), 0);          // PlaySeq in Detail mode
}

class Sequences : public ::testing::Test {
protected:
    void SetUp() override {
        clear_all_sequences(&s);
        s.frame_num = 40;
        s.seq_no = 3;
    }
    SeqStep& step(int i) { return s.seq_data[3][i]; }
    AnimState s;
};

TEST_F(Sequences, FieldsStepAndStopAtTheirLimits) {
    // Row 0 is pressed at y 30..59; the disp field's +16 column at x 11-49, +1 at 51-89; the
    // frame's +16 at 111-149, +1 at 151-189.
    int y = 40;
    for (int i = 0; i < 20; ++i) press_event_seq(&s, 1, 20, y);
    EXPECT_EQ(step(0).disp, 240);  // 15 x 16, then no more
    for (int i = 0; i < 20; ++i) press_event_seq(&s, 1, 60, y);
    EXPECT_EQ(step(0).disp, 255);
    for (int i = 0; i < 20; ++i) press_event_seq(&s, 3, 20, y);
    EXPECT_EQ(step(0).disp, 15);
    EXPECT_EQ(press_event_seq(&s, 1, 120, y), SeqEdit::Fram);
    EXPECT_EQ(press_event_seq(&s, 1, 120, y), SeqEdit::Fram);
    EXPECT_EQ(press_event_seq(&s, 1, 120, y), SeqEdit::Nothing);  // 48 is past the 40 frames
    EXPECT_EQ(step(0).fram, 32);
    for (int i = 0; i < 20; ++i) press_event_seq(&s, 1, 160, y);
    EXPECT_EQ(step(0).fram, 39);  // the last frame
    for (int i = 0; i < 50; ++i) press_event_seq(&s, 3, 160, y);
    EXPECT_EQ(step(0).fram, 0);

    // Dead spots: button 2, the gap at x 101-109, the heading, the column edges.
    for (auto [b, x, yy] : {std::tuple{2, 20, 40}, {1, 105, 40}, {1, 20, 29}, {1, 50, 40},
                            {1, 10, 40}, {1, 190, 40}})
        EXPECT_EQ(press_event_seq(&s, b, x, yy), SeqEdit::Nothing) << b << " " << x << " " << yy;
    // The shown rows start at seq_pos.
    s.seq_pos = 250;
    press_event_seq(&s, 1, 60, 30 + 30 * 5);
    EXPECT_EQ(step(255).disp, 1);
    EXPECT_EQ(press_event_seq(&s, 1, 60, 30 + 30 * 6), SeqEdit::Nothing);  // step 256
}

TEST_F(Sequences, ClearAndUndoRestoreWithoutSwapping) {
    step(0) = {3, 7};
    step(1) = {1, 2};
    sequence_clear(&s);
    EXPECT_EQ(step(0).disp, 0);
    sequence_undo(&s);
    EXPECT_EQ(step(0).disp, 3);
    EXPECT_EQ(step(1).fram, 2);
    sequence_undo(&s);  // the same copy again
    EXPECT_EQ(step(0).fram, 7);
    // An edit press takes the copy first.
    press_event_seq(&s, 1, 60, 40);
    EXPECT_EQ(step(0).disp, 4);
    sequence_undo(&s);
    EXPECT_EQ(step(0).disp, 3);
    // Before any edit the undo copy of another sequence is empty.
    s.seq_no = 4;
    s.seq_data[4][0] = {9, 9};
    sequence_undo(&s);
    EXPECT_EQ(s.seq_data[4][0].disp, 0);
}

TEST(StepBar, PressAndLine) {
    EXPECT_EQ(step_bar_position(0), 0);
    EXPECT_EQ(step_bar_position(239), 254);
    EXPECT_EQ(step_bar_position(120), 128);
    EXPECT_EQ(step_bar_line(255), 239);
    EXPECT_EQ(step_bar_line(128), 120);
}

}  // namespace
