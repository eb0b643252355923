// Playback timing and the sequence editor's edits, as plain code over the viewer's state.
#pragma once

#include "animtool/anim_state.hpp"

// Counts the turns of the clock-reading loop in two seconds (prints the wait message first).
void play_get_sec_counter();
// Waits about `seconds` by running the calibrated loop.
void wait_seconds(double seconds);
// Marks both display modes' drawing times as not measured.
void set_false_disp_time_known_flag();
// The wait after each of `frames` frames at `rate` frames per second, given the measured
// drawing time of the whole play; 0 while it has not been measured. `clamp` keeps it from
// going below 0.
double frame_delay(int frames, int rate, bool known, double measured, bool clamp);

// Every sequence and undo copy emptied, the display at step 0.
void clear_all_sequences(AnimState* state);
// CLR: the current sequence into its undo copy, then emptied.
void sequence_clear(AnimState* state);
// UNDO: the undo copy back into the current sequence (not a swap).
void sequence_undo(AnimState* state);
// The step a press at `y` of the 240-pixel step bar chooses.
int step_bar_position(int y);
// The line of the step bar for the current step.
int step_bar_line(int seq_pos);

// What a press in the sequence display changed.
enum class SeqEdit { Nothing, Disp, Fram };
// A press of `button` at (x, y) in the sequence display: takes the undo copy and steps the
// pressed field of the pressed row.
SeqEdit press_event_seq(AnimState* state, int button, int x, int y);
// The frame of the row pressed at `y`, for showing it after a change of its frame.
int pressed_step(const AnimState* state, int y);
