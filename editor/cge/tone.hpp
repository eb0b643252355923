// Tone as plain code: the selected area of the colour grid, its colours in 63 brightness
// levels, the preview copy of the bank's visible colours and the decision that writes a level
// into the colour table. The window side stores the preview into the editor's colormap.
#pragma once

#include "editor/cge/colour_making.hpp"

// The area in grid cells; a width or height of 0 means no area.
struct ToneAreaRec {
    int16_t column, row;
    uint16_t width, height;
};

constexpr int kToneLevels = 63;

extern ToneAreaRec ToneArea;                    // the selected area
extern ColorEntry ToneColor[kToneLevels][256];  // the area's colours by level; 31 unchanged
extern ModelColor ToneXColor[256];              // the preview of the visible colours, by cell

// The area spanned by two cells.
void tone_area_set(CellArea a);
// Level 31 from the table's area, and the visible part (from the grid's offset) into
// ToneXColor; `fore_rgb` and `back_rgb` are the colours the interface cells hold.
void tone_initial_set(const ModelColor* table, const ColourGrid& g, const ModelColor& fore_rgb,
                      const ModelColor& back_rgb);
// The brighter and darker levels from level 31 and the three steps.
void tone_levels();
// Level `level` of the area into ToneXColor.
void tone_preview(const ColourGrid& g, int level);
// Level 31 + ToneBright of the area into the table.
void tone_decide(ModelColor* table, const ColourGrid& g);
