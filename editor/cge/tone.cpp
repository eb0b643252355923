// Tone levels, preview and decision.
#include "editor/cge/tone.hpp"

#include <algorithm>
#include <cstdlib>

// Shifts a rectangle of colour-grid cells through 63 levels of 5-bit red, green and blue. The
// calls build on each other: the area is set first, the initial set reads level 31 and the visible
// colours from the table, and the level step derives the other levels from 31. Preview and
// decision then only read the finished levels; the preview changes ToneXColor, while the decision
// writes the table. A new area or changed table colours need the initial set and the level step
// again.
ToneAreaRec ToneArea;
ColorEntry ToneColor[kToneLevels][256];
ModelColor ToneXColor[256];

namespace {

// Rows are 16 slots apart whatever the area's width, so cell (2, 3) is slot 35.
int area_index(int i, int j) { return 16 * i + j; }

// Area cell (i, j) lies in the grid (a selection always does; a guard for direct calls).
bool in_grid(const ColourGrid& g, int i, int j)
{
    // The limit of 16 keeps slots distinct: column 16 of row 0 would land on the slot of row 1,
    // column 0.
    return cell_inside(g, ToneArea.column + j, ToneArea.row + i) && i < 16 && j < 16;
}

}  // namespace

void tone_area_set(CellArea a)
{
    ToneArea.column = static_cast<int16_t>(std::min(a.c0, a.c1));
    ToneArea.row = static_cast<int16_t>(std::min(a.r0, a.r1));
    // Both end cells count: columns 7 and 4 give column 4 and width 4.
    ToneArea.width = static_cast<uint16_t>(std::abs(a.c1 - a.c0) + 1);
    ToneArea.height = static_cast<uint16_t>(std::abs(a.r1 - a.r0) + 1);
}

void tone_initial_set(const ModelColor* table, const ColourGrid& g, const ModelColor& fore_rgb,
                      const ModelColor& back_rgb)
{
    if (!table) return;
    for (int i = 0; i < ToneArea.height; ++i)
        for (int j = 0; j < ToneArea.width; ++j) {
            if (!in_grid(g, i, j)) continue;
            const ModelColor& s = table[grid_entry(g, ToneArea.column + j, ToneArea.row + i)];
            ColorEntry& d = ToneColor[31][area_index(i, j)];
            // Keeps the top 5 of 16 bits, so 0xFFFF becomes 31.
            d.red = static_cast<uint8_t>(s.red >> 11);
            d.green = static_cast<uint8_t>(s.green >> 11);
            d.blue = static_cast<uint8_t>(s.blue >> 11);
        }
    for (int k = 0; k < 256; ++k) {
        ToneXColor[k].pixel = static_cast<unsigned long>(k);
        // The interface cells keep their own colours, so a preview loaded from the table does not
        // recolour the windows drawn with them.
        const ModelColor* keep = static_cast<unsigned long>(k) == fore   ? &fore_rgb
                                 : static_cast<unsigned long>(k) == back ? &back_rgb
                                                                         : nullptr;
        if (keep) {
            ToneXColor[k].red = keep->red;
            ToneXColor[k].green = keep->green;
            ToneXColor[k].blue = keep->blue;
        }
    }
    // Stops at the table's end: offset 240 with count 32 fills only cells 0 to 15.
    for (int k = 0; k < g.count && g.offset + k < 256; ++k) {
        const ModelColor& s = table[g.offset + k];
        if (static_cast<unsigned long>(k) != fore && static_cast<unsigned long>(k) != back) {
            ToneXColor[k].red = s.red;
            ToneXColor[k].green = s.green;
            ToneXColor[k].blue = s.blue;
        }
        // Copied for the interface cells too; the display step skips a cell whose flags are 0.
        ToneXColor[k].flags = s.flags;
    }
    // Comes last so that the mixed colour replaces what the table gave this cell. A mixc of 256 or
    // more has no cell here.
    if (mixc < 256) {
        ToneXColor[mixc].red = static_cast<uint16_t>(mixcolor.red << 11);
        ToneXColor[mixc].green = static_cast<uint16_t>(mixcolor.green << 11);
        ToneXColor[mixc].blue = static_cast<uint16_t>(mixcolor.blue << 11);
    }
}

void tone_levels()
{
    for (int i = 0; i < ToneArea.height && i < 16; ++i)
        for (int j = 0; j < ToneArea.width && j < 16; ++j) {
            const ColorEntry& c = ToneColor[31][area_index(i, j)];
            // Each level is worked out from level 31 and not from its neighbour, so clamping does
            // not add up. Red 28 with step 2 gives 31 at level 33 (32 clamped) and 24 at level 29.
            // A negative step swaps the directions.
            for (int k = 1; k <= 31; ++k) {
                auto v = [](int x) { return static_cast<uint8_t>(std::clamp(x, 0, 31)); };
                ColorEntry& up = ToneColor[31 + k][area_index(i, j)];
                ColorEntry& down = ToneColor[31 - k][area_index(i, j)];
                up.red = v(c.red + k * ToneRed);
                up.green = v(c.green + k * ToneGreen);
                up.blue = v(c.blue + k * ToneBlue);
                down.red = v(c.red - k * ToneRed);
                down.green = v(c.green - k * ToneGreen);
                down.blue = v(c.blue - k * ToneBlue);
            }
        }
}

void tone_preview(const ColourGrid& g, int level)
{
    level = std::clamp(level, 0, kToneLevels - 1);
    for (int i = 0; i < ToneArea.height; ++i)
        for (int j = 0; j < ToneArea.width; ++j) {
            if (!in_grid(g, i, j)) continue;
            const ColorEntry& s = ToneColor[level][area_index(i, j)];
            // Indexed by visible cell, without the table offset that the decision needs for its
            // entry.
            ModelColor& d = ToneXColor[grid_number(g, ToneArea.column + j, ToneArea.row + i)];
            d.red = static_cast<uint16_t>(s.red << 11);
            d.green = static_cast<uint16_t>(s.green << 11);
            d.blue = static_cast<uint16_t>(s.blue << 11);
        }
}

void tone_decide(ModelColor* table, const ColourGrid& g)
{
    if (!table) return;
    // ToneBright counts from the unchanged level 31: -31 reaches level 0, 31 reaches level 62, and
    // anything beyond is clamped.
    const int level = std::clamp(31 + ToneBright, 0, kToneLevels - 1);
    for (int i = 0; i < ToneArea.height; ++i)
        for (int j = 0; j < ToneArea.width; ++j) {
            if (!in_grid(g, i, j)) continue;
            const ColorEntry& s = ToneColor[level][area_index(i, j)];
            ModelColor& d = table[grid_entry(g, ToneArea.column + j, ToneArea.row + i)];
            // The low 11 bits come back as 0, so 31 is written as 0xF800.
            d.red = static_cast<uint16_t>(s.red << 11);
            d.green = static_cast<uint16_t>(s.green << 11);
            d.blue = static_cast<uint16_t>(s.blue << 11);
        }
}
