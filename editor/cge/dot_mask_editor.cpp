// The dot-mask editor's edits and the brush-size menu's choice.
#include "editor/cge/dot_mask_editor.hpp"

#include <cstring>

#include "editor/cge/cge_state.hpp"

// Edits an 8 by 8 dot mask held as 64 bytes, row after row. A button press, or entering a cell
// with a button held, is turned into an action that dot_cell_apply carries out in DotMaskMake.
// dot_mask_store copies the result into DotMaskData, from which dot_mask_pick fills DotMask,
// flipped or inverted as the switches say.
uint8_t DotMaskMake[64];
int DMRevertSW, DMHFlipSW, DMVFlipSW;
int DotMaskMakeDone;
// The three squares after the single dot, then the three rounder shapes.
int DotSizeMenuINF[7][2] = {{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 1}, {0, 3}, {0, 5}};

void dot_mask_pick(int n)
{
    const uint8_t* m = DotMaskData[n & 15];
    const uint8_t inv = DMRevertSW ? 1 : 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            // The flips choose which stored cell to read: with DMHFlipSW set, column 0 comes from
            // column 7.
            const int rs = DMVFlipSW ? 7 - r : r, cs = DMHFlipSW ? 7 - c : c;
            // Stored cells are 0 or 1; any non-zero one counts as on.
            DotMask[8 * r + c] = static_cast<uint8_t>((m[8 * rs + cs] ? 1 : 0) ^ inv);
        }
}

DotCellAction dot_cell_press_action(int button, bool tablet)
{
    if (tablet) {
        switch (button) {
        case 1: return kCellToggle;
        case 2: return kCellSet;
        case 3: return kCellClear;
        case 4: return kCellSet;
        default: return kCellNothing;
        }
    }
    switch (button) {
    case 1: return kCellSet;
    case 2: return kCellToggle;
    case 3: return kCellClear;
    default: return kCellNothing;
    }
}

DotCellAction dot_cell_enter_action(unsigned held, bool tablet)
{
    // Only the button bits of the X state are kept, so shift keys do not matter. The match is
    // exact: buttons 1 and 3 together, 0x500, do nothing.
    switch (held & 0x1f00u) {
    case 0x100: return kCellSet;
    case 0x200: return kCellToggle;
    case 0x300: return tablet ? kCellSet : kCellNothing;
    case 0x400: return kCellClear;
    default: return kCellNothing;
    }
}

bool dot_cell_apply(int k, DotCellAction a)
{
    if (k < 0 || k >= 64) return false;
    switch (a) {
    case kCellSet: DotMaskMake[k] = 1; return true;
    case kCellClear: DotMaskMake[k] = 0; return true;
    case kCellToggle: DotMaskMake[k] ^= 1; return true;
    default: return false;
    }
}

bool dot_mask_store(int n)
{
    // Masks 0 to 12 cannot be overwritten here; only 13 to 15 take an edit.
    if (n < 13 || n > 15) return false;
    std::memcpy(DotMaskData[n], DotMaskMake, 64);
    return true;
}

int dot_size_button_of(int brush)
{
    for (int i = 0; i < 7; ++i)
        if (DotSizeMenuINF[i][1] == brush) return i;
    return -1;
}
