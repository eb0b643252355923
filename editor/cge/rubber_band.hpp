// The rubber-band rectangle of the selecting tools: its far corner follows the pointer in dot
// or cell steps so that the box always covers the anchor's dot (or cell) and the one under the
// pointer. The corner rules are plain code; box_update draws through the X layer.
#pragma once

// A rubber-band rectangle in canvas-window pixels; drawing the same box twice erases it.
struct XorBox {
    unsigned long window;
    int x1, y1, x2, y2;
};

// The corners along one axis for the pointer at p, the anchor at a and dot size d.
void box_dot_axis(int p, int a, int d, int* c1, int* c2);
void box_cell_axis(int p, int a, int d, int* c1, int* c2);
// The cell-step corners of the box for the pointer (px, py) and the anchor (ax, ay), at the
// current zoom; nothing is drawn.
void box_cell_snap(XorBox* box, int px, int py, int ax, int ay);
// The dot-step corners likewise.
void box_dot_snap(XorBox* box, int px, int py, int ax, int ay);
// Erases the box, moves its far corner by the grain of d_c_sw and draws it again.
void box_update(XorBox* box, int px, int py, int ax, int ay);
