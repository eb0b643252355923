// The paint tool's flood fill as plain code: a scanline fill with an explicit stack of seeds
// over the 4-connected region around the pressed dot, limited to the dots visible on the
// canvas. No X here.
#pragma once

#include <cstdint>

#include "editor/cge/brush.hpp"

// The two fills of PaintType: by colour number (palette bits ignored) or by the whole byte.
constexpr int kPaintNumber = 0, kPaintValue = 1;

// Whether a fill of `type` from dot (x, y) with the pen would change anything; when it would
// not, the tool ends without an undo snapshot.
bool paint_would_change(const uint8_t* image, int x, int y, int pen, int type);
// Fills from dot (x, y) of the view g with the pen, repainting the painted dots into the canvas
// image. Returns whether anything was painted.
bool paint_fill(uint8_t* image, uint8_t* work, const CanvasGeometry& g, int x, int y, int pen,
                int type);
