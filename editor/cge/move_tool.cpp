// The move and sorted move tools' model.
#include "editor/cge/move_tool.hpp"

#include <algorithm>

#include "editor/cge/bank_image.hpp"
#include "editor/cge/cge_state.hpp"

// Moves dots and character numbers in two parallel steps. A selection copies a rectangle into
// mvarea and, for the sorted move, lists its cells as sources in chr_sort; a put lists the target
// cells in the same order, renumbers the screen and pastes the buffer. The sources must therefore
// be set before the targets, and both before sort_screen_cells.
CharSortPair chr_sort[kCharSortPairs] = {{kNoChar, kNoChar}};
// Set to 1 by a sorted selection. A sorted put renumbers the screen when it is 1, or when it is 0
// and the current bank is the Sub CG window's.
int get_win_flag;

// Packs the rows without gaps. Columns 10 to 17 give width 7 for 8 dots, so readers add one.
// Nothing is clipped: the rectangle must lie inside the image.
void move_area_get(const uint8_t* image, DotRect r)
{
    uint8_t* out = mvarea.data;
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x) *out++ = image[y * kBankImageSide + x];
    mvarea.width = r.right - r.left;
    mvarea.height = r.bottom - r.top;
}

int image_chr_no(int x, int y)
{
    if (x < 0 || y < 0) return -1;
    const int cx = x / 8, cy = y / 8;
    if (cx >= 32 || cy >= 32) return -1;
    // The image is four blocks of 16 by 16 cells, 256 numbers each. Dot (130, 9) is cell (16, 1),
    // which gives 256 + 16 = 272.
    return 256 * (cx / 16) + 512 * (cy / 16) + (cx % 16) + 16 * (cy % 16);
}

namespace {

uint16_t chr_no_or_none(int x, int y)
{
    const int n = image_chr_no(x, y);
    return n < 0 ? kNoChar : static_cast<uint16_t>(n);
}

}  // namespace

void chr_sort_sources(DotRect cells)
{
    // Clears the whole list, and the loop leaves the last pair free, so there is always an end
    // mark.
    std::fill(chr_sort, chr_sort + kCharSortPairs, CharSortPair{kNoChar, kNoChar});
    int k = 0;
    for (int y = cells.top & ~7; y <= cells.bottom && k < kCharSortPairs - 1; y += 8)
        for (int x = cells.left & ~7; x <= cells.right && k < kCharSortPairs - 1; x += 8)
            chr_sort[k++].new_number = chr_no_or_none(x, y);
}

void chr_sort_targets(DotRect cells)
{
    int k = 0;
    for (int y = cells.top & ~7; y <= cells.bottom && k < kCharSortPairs - 1; y += 8)
        for (int x = cells.left & ~7; x <= cells.right && k < kCharSortPairs - 1; x += 8)
            chr_sort[k++].old_number = chr_no_or_none(x, y);
}

// Saves the pair list, the bank and an empty change list first, then adds one undo record per
// changed cell.
void sort_screen_cells()
{
    std::copy(chr_sort, chr_sort + kCharSortPairs, rcv_chr_sort);
    rcv_cge_sort_bank = cge_sort_bank & 3;
    const int bank = cge_sort_bank & 3;
    rcv_sort_count = 0;
    for (int i = 0; i < kScreenCells; ++i) {
        ScreenCell* cell = scchar[bank * kScreenCells + i];
        if (!cell) continue;
        for (int k = 0; k < kCharSortPairs && chr_sort[k].new_number != kNoChar; ++k) {
            if (chr_sort[k].old_number == kNoChar) continue;
            if (chr_sort[k].new_number == cell->character) {
                // A cell that keeps its number needs no undo record.
                if (cell->character != chr_sort[k].old_number)
                    rcv_sort_cells[rcv_sort_count++] = {static_cast<uint16_t>(i),
                                                        cell->character, chr_sort[k].old_number};
                cell->character = chr_sort[k].old_number;
                // One replacement per cell: with pairs 5 to 6 and 6 to 7, a cell holding 5 ends as
                // 6, not 7.
                break;
            }
        }
    }
    scr_rcv_flag = 1;
}

// A drag larger than the buffer is kept, and move_paste then tiles it.
DotRect move_put_target(DotRect t)
{
    if (t.right - t.left < mvarea.width) t.right = t.left + mvarea.width;
    if (t.bottom - t.top < mvarea.height) t.bottom = t.top + mvarea.height;
    return t;
}

DotRect move2_put_target(int x, int y)
{
    DotRect t{x & ~7, y & ~7, 0, 0};
    // From x = 13 the left edge is 8; a buffer width of 3 still gives right edge 15, one full
    // cell.
    t.right = std::max(t.left + 7, t.left + mvarea.width);
    t.bottom = std::max(t.top + 7, t.top + mvarea.height);
    return t;
}

CanvasRect move_paste(uint8_t* image, uint8_t* work, const CanvasGeometry& g, DotRect t)
{
    const int bm = current_bank_bitmode();
    const int cm = colour_mask(bm), pm = palette_mask(bm);
    const int bw = mvarea.width + 1, bh = mvarea.height + 1;
    const int tw = t.right - t.left + 1, th = t.bottom - t.top + 1;
    const int xmax = std::min(g.xmax, kBankImageSide - 1);
    const int ymax = std::min(g.ymax, kBankImageSide - 1);
    const bool transparent = transp_sw != -1;
    int brow = 0;
    for (int j = 0, y = t.top; j < th && y <= ymax; ++j, ++y) {
        int bcol = 0;
        for (int i = 0, x = t.left; i < tw && x <= xmax; ++i, ++x) {
            const int src = mvarea.data[brow * bw + bcol];
            // Advances before the skips below, so transparent or cut dots do not shift the tile
            // pattern.
            bcol = bcol + 1 == bw ? 0 : bcol + 1;
            const int colour = src & cm;
            if (transparent && colour == (transp & 0xff)) continue;
            if (x < 0 || y < 0) continue;
            uint8_t& dest = image[y * kBankImageSide + x];
            // Only the colour bits are replaced. With masks 0x0f and 0xf0, source 0x35 over 0x72
            // gives 0x75.
            dest = static_cast<uint8_t>(colour | (dest & pm));
            const int cx = g.d * (x - g.xmin), cy = g.d * (y - g.ymin);
            if (atr_sw) cell_atr_put(image, work, x, y, cx, cy, src, g.d);
            show_dot(image, work, g, x, y);
        }
        brow = brow + 1 == bh ? 0 : brow + 1;
    }
    // Palette changes affect whole characters, so the area to redraw grows to cell borders.
    if (atr_sw) return dots_rect(g, whole_cells(t));
    return dots_rect(g, t);
}

// With no selection yet, whichever button is pressed selects.
MovePhase move_phase(int substate, int button, bool tablet)
{
    if (substate == 0) return MovePhase::select;
    if (tablet)
        return button == 1 || button == 2   ? MovePhase::put
               : button == 3 || button == 4 ? MovePhase::select
                                            : MovePhase::none;
    return button == 1 ? MovePhase::put
           : button == 2 || button == 3 ? MovePhase::select
                                        : MovePhase::none;
}
