// The pen value of a drawing press: which pixel value the pressed button draws with, by the
// tablet switch, the eyedropper and transparent-pen switches and two-button chords; and the
// eyedropper's pick from the bank image. No X here: the window side hands in the wait and the
// pointer's button state (pen_value_view.hpp).
#pragma once

#include <cstdint>

// Button bits of a pointer state for buttons 1-3.
constexpr unsigned kPenButton1 = 0x100, kPenButton2 = 0x200, kPenButton3 = 0x400;

// What the rule asks of the window side.
struct PenHooks {
    // Waits the chord time, then returns the pointer's button bits over the press window.
    unsigned (*held_after_wait)(void* ctx);
    // Picks the dot under the press into spuit_color.
    void (*pick)(void* ctx);
    void* ctx;
};

// The pen value of a press with `button` (1-5): 0-255, or -1 when the press draws nothing.
// Reads spuit_sw, nuki_sw, spuit_color, now_colours, the tablet switch of optparam and the
// current bank's bit mode; sets past_col as the rule says.
int pen_value_rule(int button, const PenHooks& hooks);

// The eyedropper: spuit_color becomes the value under canvas position (px, py) of the current
// view, with the palette bits of the dot's character (the canvas painter's rule).
void spuit_pick(const uint8_t* image, int px, int py);
