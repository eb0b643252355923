// The frame store: frame file names, the SGI reader, the preload table and the runs of equal
// colour a frame is drawn in. No X here; frame_draw.hpp draws.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "animtool/anim_state.hpp"

// The file name of number `n` with `zeros` leading zeros: "<base>.<zeros><n>".
std::string frame_file_name(const char* base, int n, int zeros);
// Frame k into the record (from the table while it is in use); 1 done, 0 its file is missing.
int frame_load(const char* base, int k, FrameRecord* frame, int start);
// Counts the frames of the state's base name and preloads them when they are small enough.
int check_frame_num(AnimState* state, int start);
// The widest and highest frame taken.
constexpr int kFrameMaxSide = 4096;
// Reads an SGI image into the record; 1, or 0 (the record empty) for a damaged frame: a header
// cut short, a side above kFrameMaxSide, a file too short for its size or its offset table.
// Ends the program when memory runs out.
int readsgi(FILE* f, FrameRecord* frame);
// The next big-endian 16-bit word of the file, or -1 when the file ends first.
int fgetw(FILE* f);
void clear_image_table();
int check_on_memory();
// Frees the record's pixels unless they are the table's.
void frame_release(FrameRecord* frame);

// The 24-bit pixel value of a pixel's red, green and blue: red in the lowest byte unless the
// display's visual lays its colours out otherwise (set_pixel_layout).
uint32_t rgbtopix(const uint8_t* pixel);
// Takes the bit positions of red, green and blue from the visual's masks.
void set_pixel_layout(unsigned long red_mask, unsigned long green_mask, unsigned long blue_mask);

// Calls fn(x0, x1, row, pixel) for every run of neighbouring pixels of equal colour, from the
// bottom row up, x1 the last column of the run.
template <class Fn>
void for_each_run(const FrameRecord& frame, Fn fn) {
    if (!frame.pixels) return;
    for (int n = frame.height - 1; n >= 0; --n) {
        const uint8_t* row = frame.pixels + static_cast<size_t>(n) * frame.width * 6;
        int j = 0;
        while (j < frame.width) {
            int i = j + 1;
            const uint8_t* p = row + static_cast<size_t>(j) * 6;
            while (i < frame.width) {
                const uint8_t* q = row + static_cast<size_t>(i) * 6;
                if (q[0] != p[0] || q[1] != p[1] || q[2] != p[2]) break;
                ++i;
            }
            fn(j, i - 1, n, rgbtopix(p));
            j = i;
        }
    }
}
