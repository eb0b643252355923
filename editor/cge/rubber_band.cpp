// Rubber-band corner rules.
#include "editor/cge/rubber_band.hpp"

#include "editor/cge/cge_state.hpp"
#include "editor/cge/dot_zoom.hpp"

// Computes box corners one axis at a time; the snap functions apply the same rule to x and y. When
// the pointer lies before the anchor, c1 moves to the anchor's far edge so that its dot or cell
// stays covered.
void box_dot_axis(int p, int a, int d, int* c1, int* c2)
{
    if (p < a) {
        *c1 = a + d;
        *c2 = d * (p / d);
    } else {
        *c1 = a;
        *c2 = d * (p / d + 1);
    }
}

void box_cell_axis(int p, int a, int d, int* c1, int* c2)
{
    // With d = 4 and a = 32, p = 10 gives 64 and 0, while p = 70 gives 32 and 96.
    if (p < a) {
        *c1 = a + 8 * d;
        *c2 = d * ((p / d) & ~7);
    } else {
        *c1 = a;
        *c2 = d * ((p / d + 8) & ~7);
    }
}

void box_cell_snap(XorBox* box, int px, int py, int ax, int ay)
{
    int d = canvas_dot_size(char_zoom);
    box_cell_axis(px, ax, d, &box->x1, &box->x2);
    box_cell_axis(py, ay, d, &box->y1, &box->y2);
}

void box_dot_snap(XorBox* box, int px, int py, int ax, int ay)
{
    int d = canvas_dot_size(char_zoom);
    box_dot_axis(px, ax, d, &box->x1, &box->x2);
    box_dot_axis(py, ay, d, &box->y1, &box->y2);
}
