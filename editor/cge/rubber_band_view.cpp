// The rubber band drawn on the canvas through the XOR GC.
#include "editor/cge/rubber_band.hpp"

#include "editor/cge/cge_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

void box_update(XorBox* box, int px, int py, int ax, int ay)
{
    Imagebox(box->window, box->x1, box->y1, box->x2, box->y2);
    if (d_c_sw == 1)
        box_cell_snap(box, px, py, ax, ay);
    else
        box_dot_snap(box, px, py, ax, ay);
    Imagebox(box->window, box->x1, box->y1, box->x2, box->y2);
}
