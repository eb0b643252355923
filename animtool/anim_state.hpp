// The animation viewer's state: the record `main` owns, the preload table, the timing of the
// playbacks and the X handles every drawing function shares.
#pragma once

#include <cstdint>

// One step of a playing sequence: its frame shown `disp` times (0 ends the sequence).
struct SeqStep {
    uint16_t disp = 0;
    uint16_t fram = 0;
};

constexpr int kSeqCount = 16;
constexpr int kSeqSteps = 256;
constexpr int kMaxFrames = 256;
constexpr int kNameMax = 91;  // characters of the base name

struct AnimState {
    char file_name[100] = {};                   // base name of the frame files
    SeqStep seq_data[kSeqCount][kSeqSteps];     // the 16 sequences
    SeqStep seq_undo[kSeqCount][kSeqSteps];     // one undo copy per sequence
    int seq_no = 0;                             // current sequence 0-15
    int detail_sw = 0;                          // 0 Normal (1:1), 1 Detail (enlarged)
    int now_disp = 0;                           // frame shown
    int frame_num = 0;                          // frames found, 0-256
    int fps = 0;                                // frames per second 1-128
    int seq_pos = 0;                            // first step shown and the step being played
    int start_num = 0;                          // added to the frame index in file names, 0-99
};

// A frame: pixels of 6 bytes (red, green, blue, fourth channel, two zero bytes), top row first.
struct FrameRecord {
    int width = 0;
    int height = 0;
    int channels = 0;
    uint8_t* pixels = nullptr;
    bool borrowed = false;  // the pixels belong to the preload table and are never freed here
};

// Preload table: every frame of a small animation, answered from memory while `on_memory` is 1.
extern FrameRecord image_table[kMaxFrames];
extern int on_memory;

// Playback timing: turns of the clock-reading loop per second, and how long the last measuring
// play took in each display mode.
extern long turns_per_second;
extern bool normal_time_known;
extern double normal_time;
extern bool detail_time_known;
extern double detail_time;
