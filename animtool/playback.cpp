// Playback timing and the sequence edits of the animation viewer. The viewer has no timer:
// it waits by running a loop that reads the clock, calibrated once at start.
#include "animtool/playback.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

// Keeps the timing figures that playback shares and applies the sequence editor's changes to
// AnimState. play_get_sec_counter has to run before wait_seconds, which turns seconds into loop
// turns through turns_per_second and returns at once while that is 0. The edits touch only the
// state, so the caller redraws.
long turns_per_second = 0;
bool normal_time_known = false;
double normal_time = 0;
bool detail_time_known = false;
double detail_time = 0;

void play_get_sec_counter() {
    std::fputs("Please wait for 2 sec.\n", stdout);
    std::fflush(stdout);
    time_t t0 = std::time(nullptr);
    long turns = 0;
    for (;;) {
        time_t t = std::time(nullptr);
        if (std::difftime(t, t0) >= 2) break;
        ++turns;
    }
    turns_per_second = turns / 2;
}

void wait_seconds(double seconds) {
    long turns = static_cast<long>(std::trunc(static_cast<double>(turns_per_second) * seconds));
    if (turns <= 0) return;
    time_t t0 = std::time(nullptr);
    volatile double sink = 0;
    // Each turn must do the same work as a calibration turn, or the count no longer matches the
    // time. The volatile sink keeps the compiler from dropping the loop.
    for (long i = 0; i < turns; ++i) sink = std::difftime(std::time(nullptr), t0);
    (void)sink;
}

void set_false_disp_time_known_flag() {
    normal_time_known = false;
    detail_time_known = false;
}

double frame_delay(int frames, int rate, bool known, double measured, bool clamp) {
    if (!known || frames <= 0 || rate <= 0) return 0;
    // Spreads the time left over evenly: 48 frames at 24 per second last 2 s, and with 1 s
    // measured for drawing each frame waits 1/48 s. Slower drawing gives a negative wait.
    double d = (static_cast<double>(frames) / rate - measured) / frames;
    return clamp && d < 0 ? 0 : d;
}

void clear_all_sequences(AnimState* state) {
    std::fill_n(&state->seq_data[0][0], kSeqCount * kSeqSteps, SeqStep{});
    std::fill_n(&state->seq_undo[0][0], kSeqCount * kSeqSteps, SeqStep{});
    state->seq_pos = 0;
}

void sequence_clear(AnimState* state) {
    std::copy_n(state->seq_data[state->seq_no], kSeqSteps, state->seq_undo[state->seq_no]);
    std::fill_n(state->seq_data[state->seq_no], kSeqSteps, SeqStep{});
    state->seq_pos = 0;
}

void sequence_undo(AnimState* state) {
    std::copy_n(state->seq_undo[state->seq_no], kSeqSteps, state->seq_data[state->seq_no]);
}

int step_bar_position(int y) {
    // A press at y 120 chooses step 128, and step_bar_line maps 128 back to 120. The clamp matters
    // at y 240, which would give 256.
    int p = static_cast<int>(std::trunc(y / 240.0 * 256));
    return p < 0 ? 0 : p > 255 ? 255 : p;
}

int step_bar_line(int seq_pos) { return static_cast<int>(std::trunc(seq_pos / 256.0 * 240)); }

int pressed_step(const AnimState* state, int y) { return (y - 30) / 30 + state->seq_pos; }

SeqEdit press_event_seq(AnimState* state, int button, int x, int y) {
    if (button == 2 || (x >= 101 && x <= 109) || y < 30) return SeqEdit::Nothing;
    // The copy is taken before the limits are tested, so a press that changes nothing replaces it
    // too.
    std::copy_n(state->seq_data[state->seq_no], kSeqSteps, state->seq_undo[state->seq_no]);
    int step = pressed_step(state, y);
    if (step > 255) return SeqEdit::Nothing;
    SeqStep& s = state->seq_data[state->seq_no][step];
    const bool up = button == 1, down = button == 3;
    if (x >= 11 && x <= 49) {
        if (up && s.disp <= 239) s.disp += 16;
        else if (down && s.disp >= 16) s.disp -= 16;
        else return SeqEdit::Nothing;
        return SeqEdit::Disp;
    }
    if (x >= 51 && x <= 89) {
        if (up && s.disp <= 254) s.disp += 1;
        else if (down && s.disp > 0) s.disp -= 1;
        else return SeqEdit::Nothing;
        return SeqEdit::Disp;
    }
    if (x >= 111 && x <= 149) {
        // With 24 frames, 7 may rise to 23 but 8 stays, since 24 is no frame. With frame_num 0 no
        // increase passes.
        if (up && s.fram + 16 < state->frame_num) s.fram += 16;
        else if (down && s.fram >= 16) s.fram -= 16;
        else return SeqEdit::Nothing;
        return SeqEdit::Fram;
    }
    if (x >= 151 && x <= 189) {
        if (up && s.fram + 1 < state->frame_num) s.fram += 1;
        else if (down && s.fram > 0) s.fram -= 1;
        else return SeqEdit::Nothing;
        return SeqEdit::Fram;
    }
    return SeqEdit::Nothing;
}
