// The block tools' pixel operations as plain code: clear, the two flips, the rotation of a
// square block and the four shifts, each over an inclusive rectangle of the bank image, each
// repainting what it writes into the canvas image. No X here.
#pragma once

#include <cstdint>

#include "editor/cge/brush.hpp"
#include "editor/cge/tool_dots.hpp"

// The clear tool's value: colour 0 in the palette of the button-1 pen.
int clear_value();
// Clears the rectangle; in cell steps every character whose origin lies in it. Returns the
// canvas rectangle to put.
CanvasRect clear_block(uint8_t* image, uint8_t* work, const CanvasGeometry& g, DotRect r,
                       bool cells);

// Mirror the colour numbers of the rectangle; palette bits stay at their places.
void flip_left_right_block(uint8_t* image, uint8_t* work, const CanvasGeometry& g, DotRect r);
void flip_up_down_block(uint8_t* image, uint8_t* work, const CanvasGeometry& g, DotRect r);

// Turns the n x n colour numbers of `source` clockwise by a tenths of a degree into `target`,
// which starts as the palette bits p everywhere.
void rotate_square(const uint8_t* source, uint8_t* target, int n, int a, int p);
// Rotates a square block clockwise by a; returns 0, or -4 when its buffers cannot be had (the
// image is then unchanged).
int rotate_block(uint8_t* image, uint8_t* work, const CanvasGeometry& g, DotRect r, int a);

// The shifts by n dots inside the block; uncovered dots get colour 0, every dot the palette of
// its character's first dot.
enum ShiftDirection { kShiftUp, kShiftLeft, kShiftDown, kShiftRight };
void shift_block(uint8_t* image, uint8_t* work, const CanvasGeometry& g, DotRect r, int dir,
                 int n);

// The pressed button's choice of the flip, rotation and scroll tools, for the mouse and for
// the tablet.
enum class FlipChoice { none, left_right, up_down };
FlipChoice flip_choice(int button, bool tablet);
enum class TurnChoice { none, clockwise, counter_clockwise };
TurnChoice rotation_choice(int button, bool tablet);
// The scroll tool: the shift direction (-1: no edit), and whether the type button is to be
// repainted (cleared with exposures) or its label drawn at once. Sets *type as the tablet and
// mouse button 3 do.
struct ScrollChoice {
    int dir;
    bool repaint_button, label_now;
};
ScrollChoice scroll_choice(int button, bool tablet, int* type);
