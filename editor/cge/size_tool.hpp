// The size tool's scaling as plain code: the destination rectangle of a dragged rectangle at
// the chosen factors, the scaled block (anchored at the top left or centred) built by sampling
// into the move buffer, and its writing into the bank image. No X here.
#pragma once

#include <cstdint>

#include "editor/cge/brush.hpp"
#include "editor/cge/tool_dots.hpp"

// Where a scaled rectangle lands: the destination rectangle (inside the view; it bounds the
// undo) and the block's origin and size.
struct SizePlan {
    DotRect dest;
    int origin_x, origin_y;
    int width, height;  // block columns and rows
};
// The plan for rectangle r at factors sw, sh, mode CgeMagMode (0 top left, 1 centred).
SizePlan size_plan(const CanvasGeometry& g, DotRect r, double sw, double sh, int mode);
// Builds the block of r into mvarea by the plan's mode and size.
void size_build(const uint8_t* image, DotRect r, double sw, double sh, int mode,
                const SizePlan& plan);
// Writes the block at the plan's origin, inside the view, each dot in its destination
// character's palette; repaints. Returns the canvas rectangle to put.
CanvasRect size_write(uint8_t* image, uint8_t* work, const CanvasGeometry& g,
                      const SizePlan& plan);
