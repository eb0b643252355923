// The bit-big table's edits and its rule of one dot.
#include "editor/cge/bitbig_table.hpp"

#include <algorithm>

#include "editor/cge/bank_image.hpp"
#include "editor/cge/cge_state.hpp"

// Edits BitPara in two steps: a press stores column, row and amount in bitbig_drag, and the
// release applies the amount to the rows from the pressed one to the released one. A release whose
// column differs from the stored kind does nothing. Copy and paste pass right numbers through
// bbmp, and bitbig_rule reads the finished table to recolour a dot.
BitBigDrag bitbig_drag;

int bitbig_rows(int bitmode) { return bitmode == 0 ? 4 : 16; }

namespace {

// The rows between the pressed one and the released one, inside the table.
void span(int row, int* lo, int* hi)
{
    *lo = std::clamp(std::min(bitbig_drag.row, row), 0, 15);
    *hi = std::clamp(std::max(bitbig_drag.row, row), 0, 15);
}

}  // namespace

void bitbig_number01_press(int row, int step, int bitmode)
{
    if (bitmode != 2) return;
    // 240 stands for -16 modulo 256, so a step down from 0x30 gives (0x30 + 240) & 0xFF = 0x20.
    bitbig_drag = step == 0 ? BitBigDrag{kBitBigNone, row, 0}
                            : BitBigDrag{kBitBigLeft, row, step > 0 ? 16 : 240};
}

void bitbig_number02_press(int row, int step, bool left_half, int bitmode)
{
    if (step == 0) {
        bitbig_drag = {kBitBigNone, row, 0};
        return;
    }
    const int by = bitmode == 2 && left_half ? 16 : 1;
    bitbig_drag = {kBitBigRight, row, step > 0 ? by : -by};
}

void bitbig_mode_press(int row, int step)
{
    if (step == 0) {
        bitbig_drag = {kBitBigNone, row, 0};
        return;
    }
    // The new mode is worked out once, from the pressed row, so the release gives the whole span
    // the same mode instead of stepping each row.
    const int now = BitPara[std::clamp(row, 0, 15)].sw;
    int v = now + (step > 0 ? 1 : -1);
    if (v > 2) v = 0;
    if (v < 0) v = 2;
    bitbig_drag = {kBitBigMode, row, v};
}

bool bitbig_number01_release(int row, int bitmode, unsigned* changed)
{
    *changed = 0;
    if (bitmode != 2 || bitbig_drag.kind != kBitBigLeft) return false;
    int lo, hi;
    span(row, &lo, &hi);
    for (int r = lo; r <= hi; ++r) {
        BitPara[r].color = (BitPara[r].color + bitbig_drag.value) & 0xFF;
        // A row that was off goes to mode 1, so the edited number takes part in bitbig_rule.
        if (BitPara[r].sw == 0) BitPara[r].sw = 1;
        *changed |= 1u << r;
    }
    return true;
}

bool bitbig_number02_release(int row, int bitmode, unsigned* changed)
{
    *changed = 0;
    if (bitbig_drag.kind != kBitBigRight) return false;
    int lo, hi;
    span(row, &lo, &hi);
    const int cm = colour_mask(bitmode);
    for (int r = lo; r <= hi; ++r) {
        // The mask also wraps a negative sum: with a mask of 0x0F, 0 - 1 becomes 15.
        BitPara[r].replace = (BitPara[r].replace + bitbig_drag.value) & cm;
        if (BitPara[r].sw == 0) BitPara[r].sw = 1;
        *changed |= 1u << r;
    }
    return true;
}

bool bitbig_mode_release(int row, unsigned* changed)
{
    *changed = 0;
    if (bitbig_drag.kind != kBitBigMode) return false;
    int lo, hi;
    span(row, &lo, &hi);
    for (int r = lo; r <= hi; ++r) {
        BitPara[r].sw = bitbig_drag.value;
        *changed |= 1u << r;
    }
    return true;
}

void bitbig_copy_take(int row_a, int row_b)
{
    const int lo = std::clamp(std::min(row_a, row_b), 0, 15);
    const int hi = std::clamp(std::max(row_a, row_b), 0, 15);
    bbmp[1] = hi - lo + 1;
    for (int r = lo; r <= hi; ++r) bbmp[2 + r - lo] = BitPara[r].replace;
    bbmp[0] = 1;
}

unsigned bitbig_paste(int row, int bitmode)
{
    unsigned written = 0;
    if (bbmp[0] == 0 || row < 0) return 0;
    const int last = bitbig_rows(bitmode) - 1, count = std::clamp(bbmp[1], 0, 16);
    // A paste of three numbers at row 2 in 2-bit mode fills rows 2 and 3, drops the third and
    // returns 0x0C.
    for (int i = 0; i < count && row + i <= last; ++i) {
        BitPara[row + i].replace = bbmp[2 + i];
        written |= 1u << (row + i);
    }
    return written;
}

int bitbig_rule(int b, int t, int bitmode)
{
    const int cm = colour_mask(bitmode), pm = palette_mask(bitmode);
    const int n = bitbig_rows(bitmode);
    for (int i = 0; i < n; ++i) {
        const BitParam& p = BitPara[i];
        // Mode 1 maps left to right and mode 2 right to left. The first matching row ends the
        // search, so row order matters and a result is not mapped again by a later row.
        if (p.sw == 1 && (b & cm) == (p.color & cm)) return (t & pm) | (p.replace & cm);
        if (p.sw == 2 && (b & cm) == (p.replace & cm)) return (t & pm) | (p.color & cm);
    }
    return -1;
}

bool bitbig_any_active(int bitmode)
{
    const int n = bitbig_rows(bitmode);
    for (int i = 0; i < n; ++i)
        if (BitPara[i].sw != 0) return true;
    return false;
}
