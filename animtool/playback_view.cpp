// Timed playback of the frames and of a sequence, the load of a base name, and the sequence
// panel's displays.
#include <cstdio>
#include <cstring>
#include <ctime>

#include "animtool/anim_windows.hpp"
#include "animtool/frames.hpp"
#include "animtool/playback.hpp"

namespace {

// The record play hands to frame_to_pix for each frame in turn. It sits at file scope, so it
// outlives a single play, and it is separate from the one play_seq uses.
FrameRecord play_frame;  // working record of Play
FrameRecord seq_frame;   // working record of PlaySeq

void text(Window w, int x, int y, const char* s) {
    XDrawString(display, w, gc, x, y, s, static_cast<int>(std::strlen(s)));
}

}  // namespace

void clear_pixmap() {
    // The fill takes its colour from the shared gc, which stays black for whatever is drawn next.
    XSetForeground(display, gc, black_pixel);
    XFillRectangle(display, image_pixmap, gc, 0, 0, 400, 400);
}

// Shows the frames once in order. While the current mode has no measured time, this play also does
// the measuring. With no frames it returns first, as the delay is a share per frame.
void play(AnimState* state) {
    if (state->frame_num == 0) return;
    const bool detail = state->detail_sw != 0;
    // Both are references, so the writes at the end reach the globals of the chosen mode.
    bool& known = detail ? detail_time_known : normal_time_known;
    double& measured = detail ? detail_time : normal_time;
    // 24 frames at 24 a second that took 0.5 s to draw get (1.0 - 0.5) / 24 s each. An unmeasured
    // mode gets 0, so the time taken is that of the drawing alone.
    const double d = frame_delay(state->frame_num, state->fps, known, measured, true);
    // Copied now, because known is a reference and changes below.
    const bool measuring = !known;
    time_t start = std::time(nullptr);
    for (int k = 0; k < state->frame_num; ++k) {
        if (!frame_to_pix(state, k, &play_frame, state->detail_sw, display, windows.image, gc,
                          image_pixmap, state->start_num))
            break;
        wait_seconds(d);
    }
    time_t end = std::time(nullptr);
    if (measuring) {
        measured = std::difftime(end, start);
        known = true;
    }
    // True also discards the events queued during the play, such as button presses.
    XSync(display, True);
}

void play_seq(AnimState* state) {
    if (state->frame_num == 0) return;
    const bool detail = state->detail_sw != 0;
    // This play never measures; a negative wait in Detail mode waits nothing.
    const double d = detail ? frame_delay(state->frame_num, state->fps, detail_time_known,
                                          detail_time, false)
                            : frame_delay(state->frame_num, state->fps, normal_time_known,
                                          normal_time, true);
    const SeqStep* seq = state->seq_data[state->seq_no];
    // The first step with a disp of 0 ends the sequence, even if later steps are filled.
    for (int i = 0; i < kSeqSteps && seq[i].disp != 0; ++i) {
        // Set before the two displays below, which both read it.
        state->seq_pos = i;
        XSetForeground(display, gc, black_pixel);
        disp_seq(state);
        disp_seq_bar_block(state);
        // disp is a repeat count: {3, 7} draws frame 7 three times, with a wait after each.
        for (int t = 0; t < seq[i].disp; ++t) {
            if (!frame_to_pix(state, seq[i].fram, &seq_frame, state->detail_sw, display,
                              windows.image, gc, image_pixmap, state->start_num))
                break;
            wait_seconds(d);
        }
    }
    state->seq_pos = 0;
    XSync(display, True);
}

// Counts the frames of the base name, then plays them once in each mode so that both drawing times
// become known. With no frames, both plays return at once and the image is left black.
void check_file(AnimState* state) {
    state->frame_num = check_frame_num(state, state->start_num);
    // Must come before the plays: play records a time only while its mode's flag is false.
    set_false_disp_time_known_flag();
    // Kept because both plays need detail_sw set to their own mode.
    const int mode = state->detail_sw;
    clear_pixmap();
    XClearWindow(display, windows.image);
    state->detail_sw = 0;
    play(state);
    clear_pixmap();
    state->detail_sw = 1;
    play(state);
    state->detail_sw = mode;
    clear_pixmap();
    // Wipes the last played frame from the window with the black pixmap.
    XCopyArea(display, image_pixmap, windows.image, gc, 0, 0, 400, 400, 0, 0);
    XSetForeground(display, gc, black_pixel);
    XSync(display, True);
}

void disp_seq(AnimState* state) {
    XClearWindow(display, windows.seq_disp);
    XSetForeground(display, gc, black_pixel);
    text(windows.seq_disp, 10, 20, "DISP");
    text(windows.seq_disp, 120, 20, "FRAM");
    const SeqStep* seq = state->seq_data[state->seq_no];
    // Nine rows at most, ending at step 255: from seq_pos 250 only six are drawn.
    for (int r = 0; r <= 8 && state->seq_pos + r <= 255; ++r) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02X", seq[state->seq_pos + r].disp);
        // Rows are 30 pixels apart, matching the bands in which press_event_seq takes presses: row
        // 0 is y 30 to 59, with its text at 50.
        text(windows.seq_disp, 40, 50 + 30 * r, buf);
        std::snprintf(buf, sizeof buf, "%02X", seq[state->seq_pos + r].fram);
        text(windows.seq_disp, 140, 50 + 30 * r, buf);
    }
}

void disp_seq_bar_block(AnimState* state) {
    XClearWindow(display, windows.step_bar);
    XSetForeground(display, gc, black_pixel);
    int y = step_bar_line(state->seq_pos);
    XDrawLine(display, windows.step_bar, gc, 0, y, 29, y);
}

void display_seq_no(AnimState* state) {
    // Clears only the number's field, so the old digits don't show through the new ones. False
    // asks for no Expose event.
    XClearArea(display, windows.seq, 100, 0, 60, 30, False);
    XSetForeground(display, gc, black_pixel);
    text(windows.seq, 10, 20, "SEQ");
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X", state->seq_no);
    text(windows.seq, 100, 20, buf);
}
