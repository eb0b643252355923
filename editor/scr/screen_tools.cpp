// The screen editor's cell algorithms: view origins, button rules, the nine tools' cell edits,
// the Point readout's texts, the undo copy, the From Map import and the steps of the
// character-number widgets.
#include "editor/scr/screen_tools.hpp"

#include <cstdio>
#include <cstring>
#include <utility>

#include "editor/scr/screen_raster.hpp"

namespace {

// Edits the 64 x 64 cells of the current screen bank, and turns pointer positions and buttons into
// the boxes, blocks and steps those edits take. The bank is the one scr_bank selects, reached
// through cur() and scr_cell(). A band is measured first; its box or picked block then goes to a
// tool, which changes the cells and renders them when it is given an image. A pick fills
// scr_pick_block, which the put routines tile, while Move carries whole cells through smove. No
// tool here takes the undo copy, so scr_backup_bank has to run before the edit.
ScreenCell scr_undo_cells[kScreenCells];  // the one undo copy, for whichever bank was current

// Masking with 3 keeps the index within 0-3, and the reference lets callers change the bank's
// record in place.
BankRecord& cur() { return scbank[scr_bank & 3]; }

// Put, the Move paste, Attribute and the box Character Change leave a bank of any other charsize
// unchanged.
bool writes_cells() { return cur().charsize == 0 || cur().charsize == 1; }

// The lower limit is tested first. With hi below lo, a v that is not below lo comes back as hi:
// clampi(1, 1, 0) is 0.
int clampi(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

void render(uint8_t* img, int vc, int vr, int col, int row)
{
    // A null image lets a tool change cells without drawing them.
    if (img) scr_render_cell(img, vc, vr, col, row);
}

int init_put()
{
    // With nothing picked the tool is still accepted but is not ready; with a pick, scr_tool_ready
    // keeps the value it had.
    if (!scr_picked) scr_tool_ready = 0;
    scr_put_flag = 1;
    return 1;
}
int init_clear()
{
    scr_tool_ready = 1;
    scr_picked = 0;
    // A 1 x 1 block makes scr_clear_put write the same character into each cell of its box.
    scr_pick_block.width = scr_pick_block.height = 1;
    scr_pick_block.status = 0;
    scr_put_flag = 0;
    return 1;
}
int init_ready()
{
    scr_tool_ready = 1;
    return 1;
}
int init_attribute()
{
    // The refusal comes before scr_tool_ready is touched, so the flag keeps its old value.
    if (cur().bitmode == 2) return -1;
    scr_tool_ready = 1;
    return 1;
}

}  // namespace

int (*const scr_menu_initial[9])() = {init_put,   init_put,   init_clear, init_ready, init_attribute,
                                      init_ready, init_ready, init_ready, init_ready};

// ---- view origins ----------------------------------------------------------------------------

void scr_clip_origin()
{
    for (BankRecord* r : {&cur()}) {
        const ScrViewGeometry& g = scr_geometry(r->charsize, scr_zoom);
        // The upper limits come before the tests for 0, so even a negative limit would end in an
        // origin of 0.
        if (r->view_x > g.max_x) r->view_x = g.max_x;
        if (r->view_y > g.max_y) r->view_y = g.max_y;
        if (r->view_x < 0) r->view_x = 0;
        if (r->view_y < 0) r->view_y = 0;
    }
}

int scr_origin_step_x(int step)
{
    const ScrViewGeometry& g = scr_current_geometry();
    // A step past the edge is cut short, not refused: from 30 with step 8 and a largest origin of
    // 32 the result is 32, and the next such step returns 0.
    int v = clampi(cur().view_x + step, 0, g.max_x);
    if (v == cur().view_x) return 0;
    cur().view_x = v;
    return 1;
}

int scr_origin_step_y(int step)
{
    const ScrViewGeometry& g = scr_current_geometry();
    int v = clampi(cur().view_y + step, 0, g.max_y);
    if (v == cur().view_y) return 0;
    cur().view_y = v;
    return 1;
}

int scr_pos_updown(int y, int k, int down)
{
    static constexpr int M[4] = {0xE0, 0xC0, 0xF0, 0xE0};
    static constexpr int A[4] = {4, 8, 2, 4};
    k &= 3;
    // The mask drops y to the start of its group and Down adds a fixed offset to that start. For y
    // 37 and k 0, Up gives 32 and Down 36; for k 2 they give 32 and 34.
    return down ? ((y & M[k]) | A[k]) : (y & M[k]);
}

int scr_quadrant()
{
    // Bit 5 of each origin tells which half it lies in: x gives bit 0 of the result and y gives
    // bit 1, so x 32 with y 0 is quadrant 1.
    return ((cur().view_y & 32) >> 4) | ((cur().view_x & 32) >> 5);
}

void scr_set_quadrant(int q)
{
    q &= 3;
    // Quadrant 3 gives x 32 and y 32. The origins are not held to the geometry's limits here;
    // scr_clip_origin does that.
    cur().view_x = (q & 1) * 32;
    cur().view_y = (q & 2) * 16;
}

void scr_clamp_chr_origin(ScrElement& e, int W, int H)
{
    int P = chr_char_pixels(e.zoom);
    // H / P counts the whole characters that fit, so the last row shown is at most row 63 of the
    // 16 x 64 sheet.
    if (e.y + H / P > 64) e.y = 64 - H / P;
    if (e.x + W / P > 16) e.x = 16 - W / P;
    // The tests for 0 must come last: a client 20 characters wide gives 16 - 20 = -4 above, which
    // becomes 0 here.
    if (e.x < 0) e.x = 0;
    if (e.y < 0) e.y = 0;
}

void scr_clamp_sub_origin(ScrElement& e, int charsize, int W, int H)
{
    int P = scr_geometry(charsize, e.zoom).cell_px;
    if (e.y + H / P > 64) e.y = 64 - H / P;
    if (e.x + W / P > 64) e.x = 64 - W / P;
    if (e.x < 0) e.x = 0;
    if (e.y < 0) e.y = 0;
}

// ---- button rules ----------------------------------------------------------------------------

int scr_button_step(unsigned button, int tablet)
{
    if (tablet) return (button == 1 || button == 2) ? 1 : (button == 3 || button == 4) ? -1 : 0;
    return button == 1 ? 1 : (button == 2 || button == 3) ? -1 : 0;
}

int scr_attr_for_button(unsigned button, int tablet, int atr)
{
    static constexpr int kPlain[5] = {-1, 0, 1, 2, -1};
    static constexpr int kTablet[5] = {-1, 1, 0, 3, 2};
    if (button < 1 || button > 4) return -1;
    int add = tablet ? kTablet[button] : kPlain[button];
    // The palette wraps within 0-7: from 7, button 2 without the tablet gives (7 + 1) & 7 = 0.
    return add < 0 ? -1 : (atr + add) & 7;
}

int scr_flip_for_button(unsigned button, int tablet)
{
    static constexpr int kPlain[5] = {-1, 2, 1, 1, -1};
    static constexpr int kTablet[5] = {-1, 1, 2, 1, 2};
    if (button < 1 || button > 4) return -1;
    // The result is the bit scr_flip_box toggles: 1 mirrors left to right, 2 top to bottom.
    return tablet ? kTablet[button] : kPlain[button];
}

int scr_priority_for_button(unsigned button, int tablet)
{
    static constexpr int kPlain[5] = {-1, 0, 1, 1, -1};
    static constexpr int kTablet[5] = {-1, 0, 0, 1, 1};
    if (button < 1 || button > 4) return -1;
    return tablet ? kTablet[button] : kPlain[button];
}

int scr_move_step_for_button(unsigned button, int tablet, int ready)
{
    // While ready is 1 there is no paste to choose, so each of the four buttons selects.
    if (ready == 1) return (button >= 1 && button <= 4) ? 1 : 0;
    if (tablet) return (button == 1 || button == 2) ? 2 : (button == 3 || button == 4) ? 1 : 0;
    return button == 1 ? 2 : (button == 2 || button == 3) ? 1 : 0;
}

// ---- tools -----------------------------------------------------------------------------------

void scr_put_block(uint8_t* img, int vc, int vr, int col, int row, int climit, int rlimit)
{
    if (!writes_cells()) return;
    const BankRecord& r = cur();
    // With charsize 1 a cell spans 2 x 2 characters, so neighbouring cells lie two characters
    // apart on the sheet.
    int s = r.charsize == 1 ? 2 : 1;
    int f = scr_pick_block.first;
    // The palette is taken from the three bits above the colour bits of the character's first dot:
    // bits 2-4 in bitmode 0, bits 4-6 otherwise.
    int k = r.bitmode == 0 ? 2 : 4;
    Character* const* bank = chars + (r.charbank & 3) * kCharsPerBank;
    for (int i = 0; i < scr_pick_block.height && vr + i < rlimit && row + i < 64; ++i) {
        for (int j = 0; j < scr_pick_block.width && vc + j < climit && col + j < 64; ++j) {
            // Cells left of or above the screen are skipped one by one, so the rest of the block
            // still lands in its proper place.
            if (row + i < 0 || col + j < 0) continue;
            // The sheet is 16 characters wide, so a cell row down adds 16 * s. With f 5, s 2, i 1
            // and j 1 the number is 5 + 32 + 2 = 39; past 1023 it wraps to 0.
            int n = (f + 16 * s * i + s * j) & 1023;
            ScreenCell& c = scr_cell(scr_bank, row + i, col + j);
            c.character = static_cast<uint16_t>(n);
            // The flag decides whether the cell counts as filled or empty; scr_clear_put relies on
            // this by setting it to 0.
            c.set = scr_put_flag;
            c.palette = static_cast<uint8_t>((bank[n]->dot[0] >> k) & 7);
            c.priority = 0;
            c.flip = 0;
            render(img, vc + j, vr + i, col + j, row + i);
        }
    }
}

int scr_put_at(uint8_t* img, int c, int r)
{
    const ScrViewGeometry& g = scr_current_geometry();
    // A press left of or above the view counts as one in its first cell; only the far side of the
    // screen gives -1.
    if (c < 0) c = 0;
    if (r < 0) r = 0;
    if (c + cur().view_x >= 64 || r + cur().view_y >= 64) return -1;
    scr_put_block(img, c, r, c + cur().view_x, r + cur().view_y, g.cols, g.rows);
    return 0;
}

void scr_full_put(uint8_t* img, const ScrBox& box)
{
    int w = scr_pick_block.width, h = scr_pick_block.height;
    // The loops below advance by h and w, so a size of 0 would never end.
    if (w < 1 || h < 1) return;
    // The box's far edges are passed as limits and cut the last tiles: a block 2 wide in a box 5
    // wide starts at 0, 2 and 4, and the last tile writes one column.
    for (int ti = 0; ti < box.height; ti += h)
        for (int tj = 0; tj < box.width; tj += w)
            scr_put_block(img, box.vc + tj, box.vr + ti, box.col + tj, box.row + ti,
                          box.vc + box.width, box.vr + box.height);
}

void scr_clear_put(uint8_t* img, const ScrBox& box)
{
    // The flag must be 0 before the tiling starts, and it is left at 1 afterwards. The block's
    // first character stays changed to the clear character.
    scr_put_flag = 0;
    scr_pick_block.first = static_cast<uint16_t>(cur().clrchar & 1023);
    scr_full_put(img, box);
    scr_put_flag = 1;
}

void scr_move_take(const ScrBox& box)
{
    // The size is cut at the screen's far edges, but a width or height of 0 still takes one cell.
    int w = clampi(box.width, 1, 64 - box.col), h = clampi(box.height, 1, 64 - box.row);
    smove.width = w;
    smove.height = h;
    // Cells are packed with the block's own width as the row length; scr_move_put must index them
    // the same way.
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) smove.cells[i * w + j] = scr_cell(scr_bank, box.row + i, box.col + j);
}

void scr_move_put(uint8_t* img, int vc, int vr, int W, int H)
{
    if (!writes_cells() || smove.width < 1 || smove.height < 1) return;
    const ScrViewGeometry& g = scr_current_geometry();
    int x0 = cur().view_x, y0 = cur().view_y;
    for (int i = 0; i < H && vr + i <= g.rows - 1 && vr + y0 + i < 64; ++i) {
        // Skipped rows still count in i, so the pattern stays anchored at the paste corner even
        // when that lies outside the view.
        if (vr + i < 0) continue;
        for (int j = 0; j < W && vc + j <= g.cols - 1 && vc + x0 + j < 64; ++j) {
            if (vc + j < 0) continue;
            // The remainders repeat the block: with a width of 3, j 7 reads column 1. The whole
            // cell is copied, flip and priority included.
            scr_cell(scr_bank, vr + y0 + i, vc + x0 + j) =
                smove.cells[(i % smove.height) * smove.width + (j % smove.width)];
            render(img, vc + j, vr + i, vc + x0 + j, vr + y0 + i);
        }
    }
}

namespace {

// Every cell of the box inside the screen, with its view and absolute position.
template <class F>
void each_cell(const ScrBox& box, F f)
{
    // Only the far edges are cut, so the box must start at a column and row of 0 or more.
    for (int i = 0; i < box.height && box.row + i < 64; ++i)
        for (int j = 0; j < box.width && box.col + j < 64; ++j)
            f(box.vc + j, box.vr + i, box.col + j, box.row + i);
}

}  // namespace

void scr_attribute_box(uint8_t* img, const ScrBox& box, int palette)
{
    if (!writes_cells()) return;
    each_cell(box, [&](int vc, int vr, int c, int r) {
        scr_cell(scr_bank, r, c).palette = static_cast<uint8_t>(palette & 7);
        render(img, vc, vr, c, r);
    });
}

void scr_flip_box(uint8_t* img, const ScrBox& box, int bit)
{
    // The mirror must work on the part inside the screen: a box at column 60 with width 8 becomes
    // 4 wide and swaps 60 with 63 and 61 with 62.
    int w = clampi(box.width, 0, 64 - box.col), h = clampi(box.height, 0, 64 - box.row);
    if (bit == 1) {
        // Swapping runs over half the width, as going further would undo it; the middle column of
        // an odd width stays where it is.
        for (int i = 0; i < h; ++i)
            for (int k = 0; k < w / 2; ++k)
                std::swap(scr_cell(scr_bank, box.row + i, box.col + k),
                          scr_cell(scr_bank, box.row + i, box.col + w - 1 - k));
    } else if (bit == 2) {
        for (int k = 0; k < h / 2; ++k)
            for (int j = 0; j < w; ++j)
                std::swap(scr_cell(scr_bank, box.row + k, box.col + j),
                          scr_cell(scr_bank, box.row + h - 1 - k, box.col + j));
    }
    if (!writes_cells()) return;
    // Moving cells is half of the mirror; each character must be turned too. This runs after all
    // the swaps so that the drawing shows the final cells.
    each_cell(box, [&](int vc, int vr, int c, int r) {
        ScreenCell& cell = scr_cell(scr_bank, r, c);
        cell.flip = static_cast<uint8_t>(cell.flip ^ bit);
        render(img, vc, vr, c, r);
    });
}

void scr_priority_box(const ScrBox& box, int priority)
{
    // Nothing is drawn, and the bank's charsize is not looked at.
    each_cell(box, [&](int, int, int c, int r) {
        scr_cell(scr_bank, r, c).priority = static_cast<uint8_t>(priority);
    });
}

int scr_changed_char(int n)
{
    if (n < SCRCharINCStart || n > SCRCharINCEnd) return n;
    // The mask wraps both ways: an increment of -10 takes 5 to 1019.
    return (n + SCRCharINCData) & 1023;
}

void scr_charchange_box(uint8_t* img, const ScrBox& box)
{
    if (!writes_cells()) return;
    each_cell(box, [&](int vc, int vr, int c, int r) {
        ScreenCell& cell = scr_cell(scr_bank, r, c);
        int n = scr_changed_char(cell.character);
        // This leaves only the current cell's call; an unchanged cell needs no drawing.
        if (n == cell.character) return;
        cell.character = static_cast<uint16_t>(n);
        render(img, vc, vr, c, r);
    });
}

void scr_charchange_all()
{
    // Empty cells are changed too, and nothing is rendered, so the caller has to redraw the view.
    for (int i = 0; i < kScreenCells; ++i) {
        ScreenCell& cell = *scchar[(scr_bank & 3) * kScreenCells + i];
        cell.character = static_cast<uint16_t>(scr_changed_char(cell.character));
    }
}

// ---- rubber bands --------------------------------------------------------------------------

namespace {
// Plain division rounds towards 0 and would put pixel -1 in cell 0; this gives -1 for a = -1, b =
// 8. b must be positive.
int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
}  // namespace

void scr_box_span(int start, int p, int px, int* lo, int* hi)
{
    // lo is the fixed end and may exceed hi; the start cell stays inside either way. With start 3
    // and px 16, p 50 gives 48 to 64, and p 20 gives 64 to 16.
    if (p >= start * px) {
        *lo = start * px;
        *hi = (floor_div(p, px) + 1) * px;
    } else {
        *lo = (start + 1) * px;
        *hi = floor_div(p, px) * px;
    }
}

void scr_paste_span(int start, int p, int n, int px, int* lo, int* hi)
{
    const int s = floor_div(p, px) * px;  // the left (top) edge of the pointer's cell
    // The band is never shorter than the block. With start 3, n 2 and px 16, a pointer at 40 gives
    // 32 to 64, and one at 20 gives 16 to 64, ending with the pressed cell.
    if (s < start * px) {
        *lo = s;
        *hi = (start * px - s < n * px) ? s + n * px : start * px + px;
    } else {
        *lo = start * px;
        *hi = (s - start * px < n * px) ? start * px + n * px : s + px;
    }
}

void scr_pick_span(int anchor, int p, int c, int side, int* lo, int* hi)
{
    if (p >= anchor) {
        *lo = anchor;
        *hi = (floor_div(p, c) + 1) * c;
        // An odd count is widened to whole two-character cells: anchor 16, c 8 and p 20 give 24 at
        // first, then 32.
        if (side == 2 && ((*hi - anchor) / c) % 2) *hi += c;
    } else {
        *lo = anchor + c;
        *hi = floor_div(p, c) * c;
        // Dragging back widens away from the anchor: anchor 16, c 8 and p 4 give lo 24 and hi 0,
        // three characters, so hi becomes -8.
        if (side == 2 && ((*lo - *hi) / c) % 2) *hi -= c;
    }
}

int scr_pick_result(int x0, int y0, int x1, int y1, int c, int side, int ox, int oy,
                    ScrPickBlock* block)
{
    // The corners are sorted because a band dragged left or up has its fixed end at the larger
    // value.
    const int lx = x0 < x1 ? x0 : x1, hx = x0 < x1 ? x1 : x0;
    const int ly = y0 < y1 ? y0 : y1, hy = y0 < y1 ? y1 : y0;
    // right is the first character of the last cell: for hx 32, c 8 and ox 0 it is 3 with side 1
    // and 2 with side 2.
    const int left = floor_div(lx, c) + ox, right = floor_div(hx, c) + ox - side / 2 - 1;
    const int top = floor_div(ly, c) + oy, bottom = floor_div(hy, c) + oy - side / 2 - 1;
    if (left < 0 || left > 15 || right < 0 || right > 15 || top < 0 || top > 63 || bottom < 0 ||
        bottom > 63)
        return -1;
    // The size counts cells, not characters: 32 pixels with c 8 and side 2 make 2.
    block->width = (hx - lx) / (c * side);
    block->height = (hy - ly) / (c * side);
    if (block->width < 1) block->width = 1;
    if (block->height < 1) block->height = 1;
    // Numbers run along rows of 16, so row 2, column 3 is character 35.
    block->first = static_cast<uint16_t>((top & 63) * 16 + (left & 15));
    return 0;
}

// ---- Point readout ---------------------------------------------------------------------------

void scr_cell_readout_lines(const ScreenCell& cell, int bitmode, ScrReadoutLine out[8])
{
    // All lines are emptied first, so the early returns below leave no old text behind.
    for (int i = 0; i < 8; ++i) out[i] = {{0}, 0};
    auto put = [&](int line, const char* t, int as) {
        std::snprintf(out[line].text, sizeof out[line].text, "%s", t);
        out[line].centre_as = as;
    };
    if (bitmode < 0 || bitmode > 2) return;
    if (cell.set != 1) {
        put(4, "CLR", 0);
        return;
    }
    static const char* const kFlip[4] = {"  ", " H", "V ", "VH"};
    char t[8];
    put(0, "ChNo", 4);
    // The mask keeps the number to three hexadecimal digits, which fit in t; 39 shows as 027.
    std::snprintf(t, sizeof t, "%03X", cell.character & 0xFFF);
    put(1, t, 0);
    if (bitmode != 2) {
        put(2, "Atr", 4);
        std::snprintf(t, sizeof t, "%d", cell.palette & 7);
        put(3, t, 1);
    }
    put(4, "Flip", 4);
    put(5, kFlip[cell.flip & 3], 2);
    put(6, "Pri", 4);
    std::snprintf(t, sizeof t, "%d", cell.priority & 1);
    put(7, t, 1);
}

// ---- leaving the mode ------------------------------------------------------------------------

void scr_hand_over_to_cge()
{
    const BankRecord& r = cur();
    // char_bank must be set first, as the lines below use it as their index.
    char_bank = r.charbank & 3;
    cgbank[char_bank].colbank = r.colbank;
    cgbank[char_bank].half = r.half;
    cgbank[char_bank].quarter = r.quarter;
}

// ---- undo ------------------------------------------------------------------------------------

void scr_backup_bank()
{
    recovsw = 1;
    TransmitSW = 1;
    // The cells are copied by value through the bank's pointers; a new copy replaces the one
    // before.
    for (int i = 0; i < kScreenCells; ++i) scr_undo_cells[i] = *scchar[(scr_bank & 3) * kScreenCells + i];
}

void scr_swap_undo()
{
    // A second swap brings the edit back, so undo is also redo. The copy holds no bank number, so
    // scr_bank must still select the bank that was copied.
    for (int i = 0; i < kScreenCells; ++i) std::swap(*scchar[(scr_bank & 3) * kScreenCells + i], scr_undo_cells[i]);
    TransmitSW = 1;
}

// ---- From Map --------------------------------------------------------------------------------

void scr_map_import_cells()
{
    int m = from_bank & 3, p = map_pbank[m] & 3;
    const BankRecord& pb = plbank[p];
    BankRecord& sb = cur();
    // The bank's own clear character and view origins are kept. As charsize may change, the
    // origins may need scr_clip_origin afterwards.
    sb.bitmode = pb.bitmode;
    sb.charbank = pb.charbank;
    sb.colbank = pb.colbank;
    sb.half = pb.half;
    sb.quarter = pb.quarter;
    sb.charsize = pb.charsize;
    // Panel sides are powers of two up to 32; a stored word outside 0-5 is taken as its limit.
    int pw = 1 << clampi(pb.pnl_w, 0, 5), ph = 1 << clampi(pb.pnl_h, 0, 5);
    uint16_t z = static_cast<uint16_t>(sb.clrchar & 0xFFFF);
    for (int by = 0; by < 64; by += ph) {
        for (int bx = 0; bx < 64; bx += pw) {
            // Only the map cell at a panel's top left corner is read: with panels 2 wide, columns
            // 0, 2, 4 and so on count.
            const MapCell& M = *mpchar[m * kMapCells + by * 64 + bx];
            for (int j = 0; j < ph && by + j < 64; ++j) {
                for (int k = 0; k < pw && bx + k < 64; ++k) {
                    int sr = M.row + j, sc = M.column + k;
                    ScreenCell S{};
                    // The panel sheet has 512 rows of 32 cells; past its end S stays empty and the
                    // cell gets the clear character.
                    if (sr < 512 && sc < 32) S = *plchar[p * kPanelCells + sr * 32 + sc];
                    ScreenCell& D = scr_cell(scr_bank, by + j, bx + k);
                    D.flip = S.flip;
                    D.priority = S.priority;
                    D.palette = S.palette;
                    // An unused map cell gives an empty cell, though flip, priority and palette
                    // have already been taken from the panel.
                    if (M.used) {
                        D.set = S.set;
                        D.character = S.set != 0 ? S.character : z;
                    } else {
                        D.set = 0;
                        D.character = z;
                    }
                }
            }
        }
    }
}

// ---- character-number widgets ----------------------------------------------------------------

int char_change_column(int x, int w)
{
    // Each column is w wide, the sign first: with w 10, x 25 gives 100. Anything past the fourth
    // column counts as units.
    if (x < w) return 0;
    if (x < 2 * w) return 1000;
    if (x < 3 * w) return 100;
    if (x < 4 * w) return 10;
    return 1;
}

int char_change_step(int value, int amount, int dir, int maximum)
{
    if (dir == 0) return value;
    // The sign column ignores the direction, and 0 stays 0.
    if (amount == 0) return -value;
    int mag = (value < 0 ? -value : value) + amount * dir;
    // Steps act on the magnitude: -3 with amount 10 becomes -13 for dir 1. For dir -1 it stops at
    // 0, and the minus sign is lost.
    mag = clampi(mag, 0, maximum);
    return value < 0 ? -mag : mag;
}

int range_digit_step(int x, int fw, int w)
{
    // The three digits are taken as centred in the field: with fw 60 and w 10 the middle one
    // covers 25 to 34.
    int e = fw / 2, h = w / 2;
    if (x < e - h) return 0x100;
    if (x < e + h) return 0x10;
    return 1;
}

int range_step(int* value, int* other, int step, int maximum, int is_end)
{
    // Passing a limit jumps to the other end and drops the excess: with maximum 1023, 1020 + 16
    // gives 0, not 12.
    int v = *value + step;
    if (v < 0)
        v = maximum;
    else if (v > maximum)
        v = 0;
    *value = v;
    // Start may not exceed end, so the other value follows; a wrap can pull it all the way to 0 or
    // the maximum.
    if (!is_end && *other < v) {
        *other = v;
        return 1;
    }
    if (is_end && *other > v) {
        *other = v;
        return 1;
    }
    return 0;
}
