// One-level undo: snapshots and the exchanges that restore them.
#include "editor/cge/undo.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

#include "editor/cge/bank_image.hpp"
#include "editor/cge/cge_state.hpp"

// Keeps one saved copy of whatever the last edit is about to change, with recovsw naming its kind.
// The backup functions fill the copy before an edit, and the swap functions exchange it with the
// live data, so the same call undoes and then redoes. Images and colour tables are exchanged by
// pointer, without copying. A sort also changes screen cells, so its list of changes is replayed
// in step with the image.
int rcv_cge_sort_bank;
CharSortPair rcv_chr_sort[kCharSortPairs] = {{0xffff, 0xffff}};
SortCellChange rcv_sort_cells[kScreenCells];
int rcv_sort_count;

namespace {

// Rounds a dot range out to whole characters inside the 256-dot image.
void round_range(int a, int b, int* start, int* length)
{
    // Example: 13 and 10 are swapped to 10 and 13, giving start 8 and length 8. The mask 0x1f8
    // keeps bit 8, so an end of 255 rounds up to 256 and not to 0.
    if (a > b) std::swap(a, b);
    a = std::clamp(a, 0, kBankImageSide - 1);
    b = std::clamp(b, 0, kBankImageSide - 1);
    *start = a & 0x1f8;
    *length = std::min(((b + 8) & 0x1f8), kBankImageSide) - *start;
}

void copy_image(const uint8_t* image)
{
    // The whole bank is copied whatever the rectangle; _cge's rectangle only limits the repaint.
    // memcpy must not be given the same buffer twice.
    if (_cge.data != image) std::memcpy(_cge.data, image, kBankImageBytes);
}

void copy_colours(int kind)
{
    int c = undo_colour_bank();
    // Leaving here keeps recovsw unchanged, so an older record stays the one that undo restores.
    if (c < 0 || !xcolors[c] || !backup_colors) return;
    std::memcpy(backup_colors, xcolors[c], sizeof(ModelColor) * 256);
    recovsw = kind;
    TransmitSW = 1;
}

}  // namespace

void backup_type1_pos(int x0, int x1, int y0, int y1)
{
    round_range(x0, x1, &_cge.x, &_cge.width);
    round_range(y0, y1, &_cge.y, &_cge.height);
}

void backup_type1_data(int, int, int, int, const uint8_t* image)
{
    copy_image(image);
    recovsw = kUndoImage;
    // A new snapshot replaces a sort's: its undo must not renumber the screen cells again.
    scr_rcv_flag = 0;
    if (subcgesw.shown == 0) TransmitSW = 1;
}

void backup_type1(int x0, int x1, int y0, int y1, const uint8_t* image)
{
    backup_type1_pos(x0, x1, y0, y1);
    backup_type1_data(x0, x1, y0, y1, image);
}

int undo_colour_bank()
{
    int c = cgbank[char_bank & 3].colbank;
    return c >= 0 && c <= 3 ? c : -1;
}

void backup_type2() { copy_colours(kUndoColors); }

void backup_type3(int index)
{
    index &= 3;
    int row = pl_number & (kPaletteRows - 1);
    // The entry is saved by value with its position, and backup_pallette is pointed at it, which
    // undo_swap_palette_entry relies on.
    backuppallette = PaletteUndo{row, index, color_data[0].palette[row][index]};
    backup_pallette = &backuppallette;
    recovsw = kUndoPaletteEntry;
}

void backup_type4() { copy_colours(kUndoToneColors); }

void backup_type5(int, int, int, int, const uint8_t* image)
{
    copy_image(image);
    recovsw = kUndoSubCG;
    TransmitSW = 1;
}

void undo_sort_remap(int bank, bool back)
{
    bank &= 3;
    for (int i = 0; i < rcv_sort_count; ++i) {
        const SortCellChange& c = rcv_sort_cells[i];
        ScreenCell* cell = scchar[bank * kScreenCells + c.cell];
        if (!cell) continue;
        // For a cell changed from 5 to 9, back turns 9 into 5, and forward turns 5 into 9.
        const uint16_t from = back ? c.after : c.before, to = back ? c.before : c.after;
        // A cell given another number since (a screen loaded meanwhile) keeps it.
        if (cell->character == from) cell->character = to;
    }
}

int undo_swap_image()
{
    // The bank's buffer now has another address, so a caller must read CGimage again after this
    // and not use a pointer it took earlier.
    std::swap(CGimage[char_bank & 3], _cge.data);
    // The sort's renumbering goes back and forth with the image, on exactly the cells it changed.
    if (scr_rcv_flag == 1 || scr_rcv_flag == 2) {
        undo_sort_remap(rcv_cge_sort_bank, scr_rcv_flag == 1);
        // Flag 1 means the next exchange goes back, 2 that it goes forward; 3 minus the flag
        // switches between them.
        scr_rcv_flag = 3 - scr_rcv_flag;
    }
    TransmitSW = 1;
    return 1;
}

int undo_swap_colors()
{
    int c = undo_colour_bank();
    if (c < 0) return 0;
    std::swap(xcolors[c], backup_colors);
    TransmitSW = 1;
    return 1;
}

int undo_swap_palette_entry()
{
    PaletteUndo& u = *backup_pallette;
    uint32_t& entry = color_data[0].palette[u.row & (kPaletteRows - 1)][u.index & 3];
    std::swap(entry, u.value);
    return 1;
}

int undo_swap_subcg()
{
    std::swap(CGimage[WorkSubCG.bank & 3], _cge.data);
    TransmitSW = 1;
    return 1;
}

CanvasRect recover_put_image(const uint8_t* image, uint8_t* work)
{
    CanvasGeometry g = current_canvas_geometry();
    int bm = cgbank[char_bank & 3].bitmode;
    int pm = palette_mask(bm), cm = colour_mask(bm);
    int rows = 0, cols = 0;
    for (int y = _cge.y; rows < _cge.height && y <= g.ymax; ++y, ++rows) {
        cols = 0;
        // Rows above the view are not painted but still count towards the rectangle's height.
        if (y < g.ymin) continue;
        for (int x = _cge.x; cols < _cge.width && x <= g.xmax; ++x, ++cols) {
            if (x < g.xmin) continue;
            // The palette bits come from the first dot of the character, the colour bits from the
            // dot itself: dot 13, 10 takes its palette from dot 8, 8.
            int top = image[(y & ~7) * kBankImageSide + (x & ~7)];
            int v = (top & pm) | (image[y * kBankImageSide + x] & cm);
            // Each dot is d by d pixels: with d 4, a dot 3 right and 2 down in the view starts at
            // column 12, row 8.
            uint8_t* dest = work + g.d * (y - g.ymin) * kCanvasWidth + g.d * (x - g.xmin);
            zoom_dot_put(dest, v, g.d, y & 7, x & 7);
        }
    }
    CanvasRect r{g.d * (_cge.x - g.xmin), g.d * (_cge.y - g.ymin), cols * g.d, rows * g.d};
    if (r.x < 0 || r.y < 0) r.width = r.height = 0;
    return r;
}
