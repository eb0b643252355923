// The value steps of the OBJ2 mode's controls.
#include "editor/obj2/obj2_steps.hpp"

#include <cstdlib>

#include "editor/obj2/obj2_state.hpp"

// Does the arithmetic behind the controls, without touching a window. The zone functions turn the
// x of a press into a step, and other functions apply a step to a value by wrapping or clamping
// it. View functions keep the scroll of each view and zoom in centp_stack, so a zoom change can
// bring back an earlier position. The sequence functions share o2seqmove: a copy fills it and a
// later paste reads its count.
int obj2_wrap(int value, int step, int m) { return ((value + step) % m + m) % m; }

int obj2_sizemode_step(int v, int step) {
    v += step;
    return v > 5 ? 0 : v < 0 ? 5 : v;
}

int obj2_zoom_step(int v, int step) {
    v += step;
    return v < 0 ? 2 : v > 2 ? 0 : v;
}

// Wraps on 0-7 and adds the 1 back: 8 + 1 becomes 8, wraps to 0 and returns 1.
int obj2_shift_size_step(int v, int step) { return obj2_wrap(v + step - 1, 0, 8) + 1; }

int obj2_angle_step(int angle, int x, int w, int cw, int step) {
    // The zones lie around the middle character. With w 80 and cw 8, b is 36 and c is 44, so x
    // below 28 steps 1000, below 36 steps 100, below 44 steps 10, and the rest 5.
    int b = w / 2 - cw / 2, c = b + cw;
    int d = x < b - cw ? 1000 : x < b ? 100 : x < c ? 10 : 5;
    int a = angle + step * d;
    // Passing an end lands on the other end and drops the excess: 3000 + 1000 gives 0, not 400.
    return a > 3595 ? 0 : a < 0 ? 3595 : a;
}

namespace {
// A zoom outside 0-2 counts as 0, so the result can index the limit tables and centp_stack.
int zoom_of(const Obj2View& v) { return v.zoom < 0 || v.zoom > 2 ? 0 : v.zoom; }
int lim_min(int z, int big, int y) {
    return big ? (y ? o2bminimumyp[z] : o2bminimumxp[z]) : (y ? o2minimumyp[z] : o2minimumxp[z]);
}
int lim_max(int z, int big, int y) {
    return big ? (y ? o2bmaximumyp[z] : o2bmaximumxp[z]) : (y ? o2maximumyp[z] : o2maximumxp[z]);
}
int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
}  // namespace

void OBJ2CenterPositionPush(const Obj2View& v) {
    centp_stack[v.index % 5][zoom_of(v)][0] = v.scroll_x;
    centp_stack[v.index % 5][zoom_of(v)][1] = v.scroll_y;
}

void OBJ2CenterPositionPull(Obj2View& v) {
    v.scroll_x = centp_stack[v.index % 5][zoom_of(v)][0];
    v.scroll_y = centp_stack[v.index % 5][zoom_of(v)][1];
}

// Writes the scroll into all three zoom slots, so a later zoom change starts from this position
// instead of an older one.
void OBJ2CenterPositionReset(const Obj2View& v) {
    for (auto& pair : centp_stack[v.index % 5]) {
        pair[0] = v.scroll_x;
        pair[1] = v.scroll_y;
    }
}

int obj2_scroll_arrow(Obj2View& v, int dx, int dy, int big) {
    const int z = zoom_of(v);
    int nx = v.scroll_x + dx, ny = v.scroll_y + dy;
    // Both axes are tested before either is stored; a step that breaks one limit leaves the whole
    // scroll unchanged.
    if (nx < lim_min(z, big, 0) || nx > lim_max(z, big, 0)) return 0;
    if (ny < lim_min(z, big, 1) || ny > lim_max(z, big, 1)) return 0;
    v.scroll_x = nx;
    v.scroll_y = ny;
    OBJ2CenterPositionReset(v);
    return 1;
}

void obj2_zoom_change(Obj2View& v, int step, int big) {
    if (!step) return;
    // The slot is chosen by the zoom, so the push must come before v.zoom changes and the pull
    // after it.
    OBJ2CenterPositionPush(v);
    v.zoom = obj2_zoom_step(zoom_of(v), step);
    OBJ2CenterPositionPull(v);
    // The limits differ by zoom, so the recalled pair is clamped to those of the new zoom.
    v.scroll_x = clamp(v.scroll_x, lim_min(v.zoom, big, 0), lim_max(v.zoom, big, 0));
    v.scroll_y = clamp(v.scroll_y, lim_min(v.zoom, big, 1), lim_max(v.zoom, big, 1));
}

int obj2_drag_scroll(int old, int pointer, int press, int zoom, int big, int yaxis) {
    int z = zoom < 0 || zoom > 2 ? 0 : zoom;
    // Two pixels of pointer travel make one unit of scroll, in the opposite direction: from press
    // 100 to pointer 107 is 53 - 50, so an old scroll of 10 becomes 7.
    return clamp(old - (pointer / 2 - press / 2), lim_min(z, big, yaxis), lim_max(z, big, yaxis));
}

int obj2_objnum_step(int x, int width, int group) {
    // A press exactly on the middle counts as the left half and gives 16.
    int d = x > width / 2 ? 1 : 16;
    return group == 1 ? d : group == 2 ? -d : 0;
}

void obj2_updown(int step) {
    if (OBJ2OBJBigSW) {
        obj2param2[4].object = obj2_wrap(obj2param2[4].object, step, 64);
        return;
    }
    // The small views move together by two or four objects, so their spacing stays: with k 4,
    // object 62 goes to 66 and wraps to 2.
    int k = OBJ2CharModeSW ? 2 : 4;
    for (int i = 0; i < 4; ++i) obj2param2[i].object = obj2_wrap(obj2param2[i].object, step * k, 64);
}

int obj2_groupnum_step(int x, int width, int group) {
    int d = x > width / 2 ? 1 : 16;
    return group == 1 ? d : group == 2 ? -d : 0;
}

int obj2_range_digit_step(int x, int width, int cw) {
    // With width 80 and cw 8, x 30 gives 0x100, x 40 gives 0x10 and x 50 gives 1.
    int b = width / 2 - cw / 2, c = b + cw;
    return x < b ? 0x100 : x < c ? 0x10 : 1;
}

void obj2_range_start_step(int step) {
    o2ccp[0] = obj2_wrap(o2ccp[0], step, 4096);
    // Start never stays above end. Stepping start from 0 by -1 wraps it to 4095 and takes the end
    // there too.
    if (o2ccp[1] < o2ccp[0]) o2ccp[1] = o2ccp[0];
}

void obj2_range_end_step(int step) {
    o2ccp[1] = obj2_wrap(o2ccp[1], step, 4096);
    // The same rule from the other side: an end that wraps from 4095 to 0 pulls the start down to
    // 0.
    if (o2ccp[1] < o2ccp[0]) o2ccp[0] = o2ccp[1];
}

int obj2_offset_zone_step(int x, int width, int cw) {
    int b = width / 2 - cw / 2, c = b + cw, d = c + cw;
    return x < b - cw ? 0 : x < b ? 1000 : x < c ? 100 : x < d ? 10 : 1;
}

int obj2_offset_apply(int offset, int step) {
    // Step 0 is what the sign zone of obj2_offset_zone_step returns, so it flips the sign.
    if (step == 0) return -offset;
    return clamp(offset + step, -4095, 4095);
}

int obj2_sheet_character(int column, int row, int charbank) {
    // Bits 0-3 are the column in a page, 4-7 the row, 8-9 the page and 10-11 the bank. Column 18,
    // row 17 under bank 1 gives 2 + 16 + 256 + 2048 = 2322.
    return (column & 15) | ((row & 15) << 4) | (((column >> 4) & 3) << 8) |
           ((((charbank + row / 16) & 3)) << 10);
}

void obj2_change_pick(int character, int group) {
    if (group == 1) OBJ2ChrChangeTop = OBJ2ChrChangeEnd = character;
    if (group == 2) OBJ2ChrChangeEnd = character;
    // The offset is negative when the end is picked below the top.
    o2ccp[2] = OBJ2ChrChangeEnd - OBJ2ChrChangeTop;
}

void obj2_put_block(int pcol, int prow, int lcol, int lrow, int charbank) {
    O2PutChr[0] = pcol < lcol ? pcol : lcol;
    // Rows count on through the banks, 16 to each. Press (5, 3) and release (2, 4) in bank 1 give
    // column 2, row 19, width 4, height 2.
    O2PutChr[1] = (prow < lrow ? prow : lrow) + charbank * 16;
    O2PutChr[2] = std::abs(pcol - lcol) + 1;
    O2PutChr[3] = std::abs(prow - lrow) + 1;
}

int obj2_seq_column_step(int x, int width, int group, int* column, int* step) {
    if (group != 1 && group != 2) return 0;
    // Each column has a left half stepping 16 and a right half stepping 1; at width 80 the borders
    // are 20, 40 and 60.
    int q = width / 4;
    int d;
    if (x < q) {
        *column = 0;
        d = 16;
    } else if (x < width / 2) {
        *column = 0;
        d = 1;
    } else if (x < 3 * q) {
        *column = 1;
        d = 16;
    } else {
        *column = 1;
        d = 1;
    }
    *step = group == 1 ? d : 256 - d;  // a subtraction as a byte
    return 1;
}

void obj2_seq_apply(Sequence& s, int start, int end, int column, int step) {
    int a = start < end ? start : end, b = start < end ? end : start;
    if (a < 0) a = 0;
    if (b > kSeqSteps - 1) b = kSeqSteps - 1;
    // True when the range lies wholly outside the page.
    if (a > b) return;
    if (column == 0) {
        // All rows take the new time of the first row, kept to a byte: time 3 with step 255
        // becomes 2.
        uint8_t t = static_cast<uint8_t>(s.step[a].time + step);
        for (int k = a; k <= b; ++k) s.step[k].time = t;
    } else {
        // Objects step each from their own number, within 0-63: object 5 with step 240 becomes 53,
        // which is 5 - 16 wrapped.
        for (int k = a; k <= b; ++k)
            s.step[k].object = static_cast<uint8_t>(((s.step[k].object & 63) + step) & 63);
    }
}

int OBJ2SEQRowCopy(const Sequence& s, int first, int count) {
    // A bad first row leaves the buffer as it was.
    if (first < 0 || first >= kSeqSteps) return -1;
    // A range reaching past the page's last step takes the steps up to it.
    if (first + count > kSeqSteps) count = kSeqSteps - first;
    for (int k = 0; k < count; ++k) o2seqmove.step[k] = s.step[first + k];
    o2seqmove.count = count;
    o2seqmove.mode = 1;
    return 1;
}

int OBJ2SEQRowPaste(Sequence& s, int target) {
    if (o2seqmove.count <= 0 || target < 0 || target >= kSeqSteps) return 0;
    // Rows that would fall past the last step are dropped.
    for (int k = 0; k < o2seqmove.count && target + k < kSeqSteps; ++k)
        s.step[target + k] = o2seqmove.step[k];
    return 1;
}

void OBJ2SEQPageCopy(const Sequence& s) {
    for (int k = 0; k < kSeqSteps; ++k) o2seqmove.step[k] = s.step[k];
    o2seqmove.count = kSeqSteps;
    o2seqmove.mode = 2;
}

void OBJ2SEQPagePaste(Sequence& s) {
    // Uses the stored count, so after a row copy of 3 only steps 0-2 are replaced.
    for (int k = 0; k < o2seqmove.count && k < kSeqSteps; ++k) s.step[k] = o2seqmove.step[k];
}

uint8_t obj2_disp_switch(uint8_t byte) { return byte ^ 0x80; }

uint8_t obj2_disp_number(uint8_t byte, int step) {
    // Bit 7 is kept, the number wraps in the low four bits and bits 4-6 come out clear: 0x8F plus
    // 1 gives 0x80.
    return static_cast<uint8_t>((byte & 0x80) | ((byte + step) & 15));
}
