// The line, circle and ellipse tools' geometry as plain code: the radius from the release dot,
// the stamps of a circle or an axis-parallel ellipse around the top-left corner of the centre
// dot, and the undo rectangles of the three tools. No X here.
#pragma once

#include "editor/cge/brush.hpp"
#include "editor/cge/tool_dots.hpp"

// The circle's radius in dots for the centre dot (cx, cy) and the release dot (t, u): the
// distances on the left and above are mirrored about the centre corner.
int circle_radius(int cx, int cy, int t, int u);
// Stamps the circle of radius r around the top-left corner of dot (cx, cy) with brush_stamp,
// skipping stamps whose centre is not visible.
void circle_stamps(BrushStroke& s, int cx, int cy, int r);
// Stamps the ellipse of half-axes a and b likewise; a = b = 0 stamps nothing.
void ellipse_stamps(BrushStroke& s, int cx, int cy, int a, int b);
// The undo rectangle of the line from (x0, y0) to (x1, y1) with brush half-size h, inside the
// view (inclusive).
DotRect line_undo_rect(const CanvasGeometry& g, int x0, int y0, int x1, int y1, int h);
// The undo rectangle of a circle (ra = rb = r) or an ellipse around dot (cx, cy): left and top
// inclusive, right and bottom one beyond, in whole characters when `cells` (the attribute
// switch), clamped to the view.
DotRect circle_undo_rect(const CanvasGeometry& g, int cx, int cy, int ra, int rb, int h,
                         bool cells);
