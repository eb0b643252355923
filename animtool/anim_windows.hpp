// The animation viewer's X side: its windows, the shared GC and backing pixmap, the frame
// drawing and the playback and sequence displays.
#pragma once

#include <X11/Xlib.h>

#include "animtool/anim_state.hpp"

struct AnimWindows {
    Window main = 0, file_name = 0, image = 0;
    Window quit = 0, file_button = 0, play = 0, mode = 0, play_seq = 0;
    Window frame_back = 0, frame_forward = 0, rate_down = 0, rate_up = 0, start_down = 0,
           start_up = 0;
    Window panel = 0, seq = 0, clr = 0, undo = 0, step_back = 0, step_forward = 0, step_bar = 0,
           seq_disp = 0;
};

extern Display* display;      // the viewer's connection
extern GC gc;                 // made on the main window with default values
extern Pixmap image_pixmap;   // 400 x 400 backing store of the image window, depth 24
extern AnimWindows windows;   // every window of the viewer
extern unsigned long black_pixel, white_pixel;

// Frame drawing (frame_draw.cpp).
void write_frame(Display* d, Pixmap pixmap, GC g, FrameRecord* frame, int mode, int target_width,
                 int target_height);
int frame_to_pix(AnimState* state, int k, FrameRecord* frame, int mode, Display* d, Window image,
                 GC g, Pixmap pixmap, int start);

// Playback and the sequence panel (playback_view.cpp).
void play(AnimState* state);
void play_seq(AnimState* state);
void check_file(AnimState* state);
void disp_seq(AnimState* state);
void disp_seq_bar_block(AnimState* state);
void display_seq_no(AnimState* state);
// The pixmap filled black.
void clear_pixmap();
