// The map editor's edits on the MAP state: undo record, tool cell changes, renumbering and the
// conversion of a screen into a map with panel de-duplication.
#include "editor/map/map_edit.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "editor/map/map_render.hpp"

namespace {

// Stores the low 16 bits, low byte first, whatever the host's byte order: 0x1234 becomes 34 12.
// get16 reads them back as 0 to 65535, so a negative value does not survive the trip.
inline void put16(uint8_t* p, int v)
{
    p[0] = static_cast<uint8_t>(v & 0xff);
    p[1] = static_cast<uint8_t>((v >> 8) & 0xff);
}
inline int get16(const uint8_t* p) { return p[0] | (p[1] << 8); }

// A packed sheet cell takes six bytes, so a record row of 32 cells is 192 bytes. That is the
// stride used with rcv and sv_pnl. get_sheet_cell must keep the same byte order.
void put_sheet_cell(uint8_t* p, const ScreenCell& c)
{
    p[0] = c.flip;
    p[1] = c.priority;
    p[2] = c.palette;
    p[3] = c.set;
    put16(p + 4, c.character);
}
void get_sheet_cell(const uint8_t* p, ScreenCell& c)
{
    c.flip = p[0];
    c.priority = p[1];
    c.palette = p[2];
    c.set = p[3];
    c.character = static_cast<uint16_t>(get16(p + 4));
}
// Also six bytes, which makes a row of 64 map cells 384 bytes. Byte 1 is not written and nothing
// reads it back.
void put_map_cell(uint8_t* p, const MapCell& c)
{
    p[0] = c.used;
    put16(p + 2, c.column);
    put16(p + 4, c.row);
}

// Bank and origin of a panel view's window code.
int code_bank(int code) { return code == kMapCodeSpl ? (spl_bank & 3) : cur_pbank(); }
// The origin is a linear cell index: the low five bits are the column, the nine above them the
// row. Any code other than kMapCodeSpl gets the main panel view.
int code_top(int code) { return (code == kMapCodeSpl ? spl_top : pnl_top) & 0x3fff; }

// The sheet index of window cell (col, row) of a panel view, or -1 off the sheet.
int view_index(int code, int col, int row)
{
    // With top 69 the origin is column 5, row 2, so window cell (3, 1) is column 8, row 3, index
    // 104. Window column 27 would be column 32 and gives -1 instead of running on into the next
    // row.
    int top = code_top(code);
    int c = (top & 31) + col;
    int r = (top >> 5) + row;
    if (col < 0 || row < 0 || c > 31 || r > 511) return -1;
    return r * 32 + c;
}

// Visible map columns and rows of the edit area.
void map_visible(int& lc, int& lr)
{
    // map_top packs the first column in its low byte and the first row in the next. lc and lr are
    // exclusive limits in map coordinates, not counts of visible cells.
    int c = map_cell_px(cur_prec(), map_zoom);
    lc = std::min(64, (map_top & 0xff) + kMapW / c);
    lr = std::min(64, ((map_top >> 8) & 0xff) + kMapH / c);
}

// cols and rows are offsets of the last cell, not counts, so 0 means one column or row. The loops
// that fill and restore a record therefore run with <=.
void set_record_head(int index, int cols, int rows, int kind)
{
    put16(rcv + kRcvIndex, index);
    put16(rcv + kRcvColumns, cols);
    put16(rcv + kRcvRows, rows);
    rcv[kRcvKind] = static_cast<uint8_t>(kind);
    rcv[kRcvNoRedraw] = 0;
}

void record_sheet(int bank, int start, int cols, int rows, int kind)
{
    // The record stops at the sheet's right edge and last row.
    cols = std::min(cols, 31 - (start & 31));
    // Row 510 with a requested offset of 5 keeps an offset of 1, that is two rows. The clipped
    // sizes go into the head, so rcv_restore reads only cells that were written here.
    rows = std::min(rows, 511 - (start >> 5));
    for (int j = 0; j <= rows; ++j)
        for (int k = 0; k <= cols; ++k)
            put_sheet_cell(rcv + j * 192 + k * 6, sheet_cell(bank, start + j * 32 + k));
    set_record_head(start, cols, rows, kind);
}

}  // namespace

// Setting the kind to kRcvNone makes a later rcv_restore change nothing, so a record from before
// the reset cannot be applied.
void map_model_reset()
{
    menu_no = 0;
    spos1.state = spos2.state = spos3.state = 255;
    rcv[kRcvKind] = kRcvNone;
    rcv[kRcvNoRedraw] = 0;
    chr_stpos = chr_edpos = pnl_stpos = pnl_edpos = 0;
    tbl_data_set(wr_tbl, 0);
}

// Gives the group that chr_pick and pnl_pick take: 1 sets the start of a renumbering, 0 its end,
// and -1 means the button has no group. Button 2 changes sides with the tablet.
int tool_button_group(int button)
{
    if (optparam.tablet) {
        if (button == 1 || button == 2) return 1;
        if (button == 3 || button == 4) return 0;
        return -1;
    }
    if (button == 1) return 1;
    if (button == 2 || button == 3) return 0;
    return -1;
}

// Adds the view's origin before rounding, so the result is absolute and lies on the grid of the
// sheet or map, not of the window. With pw 4, origin 2 and x0 3, the sum 5 becomes 4. x1 and y1
// are rounded down too, so they name the first cell of the last panel.
void snap_rect(SelRect& r, int pw, int ph, int ocol, int orow)
{
    r.x0 = static_cast<uint16_t>((r.x0 + ocol) / pw * pw);
    r.x1 = static_cast<uint16_t>((r.x1 + ocol) / pw * pw);
    r.y0 = static_cast<uint16_t>((r.y0 + orow) / ph * ph);
    r.y1 = static_cast<uint16_t>((r.y1 + orow) / ph * ph);
}

void snap_point(uint16_t& col, uint16_t& row, int pw, int ph, int ocol, int orow)
{
    col = static_cast<uint16_t>((col + ocol) / pw * pw);
    row = static_cast<uint16_t>((row + orow) / ph * ph);
}

// The map views pack column and row in separate bytes, while the panel views hold a linear index
// into rows of 32, so the two kinds must be unpacked differently.
void view_origin(int code, int& ocol, int& orow)
{
    switch (code) {
    case kMapCodeEdit: ocol = map_top & 0xff; orow = (map_top >> 8) & 0xff; break;
    case kMapCodeSmp: ocol = smp_top & 0xff; orow = (smp_top >> 8) & 0xff; break;
    case kMapCodeSpl: ocol = spl_top & 31; orow = (spl_top >> 5) & 511; break;
    default: ocol = pnl_top & 31; orow = (pnl_top >> 5) & 511; break;
    }
}

// When dcol and drow are both 0xffff the record starts at r's own corner. Otherwise they give the
// corner and r gives only the size, as a paste or put needs. Coordinates are those of the window,
// before its origin is added.
void save_panel_undo(const SelRect& r, int dcol, int drow, int code)
{
    int col = r.x0, row = r.y0;
    if (!(dcol == 0xffff && drow == 0xffff)) col = dcol, row = drow;
    int start = code_top(code) + row * 32 + col;
    if (start >= kPanelCells) start = kPanelCells - 1;
    // The kind tells rcv_restore which view's bank to write: 2 for the kMapCodeSpl view, 0 for the
    // main panel view.
    record_sheet(code_bank(code), start, r.x1 - r.x0, r.y1 - r.y0, code == kMapCodeSpl ? 2 : 0);
}

// Both corners are absolute and inclusive, with the column in the upper 16 bits and the row in the
// lower. The view's origin plays no part, unlike in save_panel_undo.
void pnl_save_undo(uint32_t first, uint32_t last)
{
    int c0 = static_cast<int>(first >> 16) & 31, r0 = static_cast<int>(first & 0xffff) & 511;
    int c1 = static_cast<int>(last >> 16) & 31, r1 = static_cast<int>(last & 0xffff) & 511;
    record_sheet(cur_pbank(), r0 * 32 + c0, c1 - c0, r1 - r0, 0);
}

// Takes absolute map coordinates, with the same 0xffff convention as save_panel_undo. Start and
// size are clipped to the 64 by 64 map, so the record never wraps into the next map row.
void save_map_undo(const SelRect& r, int dcol, int drow)
{
    int col = r.x0, row = r.y0;
    if (!(dcol == 0xffff && drow == 0xffff)) col = dcol, row = drow;
    col = std::min(col, 63);
    row = std::min(row, 63);
    int cols = std::min(r.x1 - r.x0, 63 - col);
    int rows = std::min(r.y1 - r.y0, 63 - row);
    for (int j = 0; j <= rows; ++j)
        for (int k = 0; k <= cols; ++k)
            put_map_cell(rcv + j * 384 + k * 6, map_cell(map_bank, (row + j) * 64 + col + k));
    set_record_head(row * 64 + col, cols, rows, 1);
}

// Returns the kind of record it put back, or kRcvNone when there was none, so the caller can tell
// which view changed. The record is left in place; rcv_drop is what discards it.
int rcv_restore()
{
    int kind = rcv[kRcvKind];
    int start = get16(rcv + kRcvIndex);
    int cols = get16(rcv + kRcvColumns), rows = get16(rcv + kRcvRows);
    if (kind == 0 || kind == 2) {
        // The record holds a kind but no bank number, so the bank is the one selected when the
        // undo runs.
        int bank = kind == 2 ? (spl_bank & 3) : cur_pbank();
        for (int j = 0; j <= rows; ++j)
            for (int k = 0; k <= cols; ++k) {
                int p = start + j * 32 + k;
                if (p >= kPanelCells) continue;
                get_sheet_cell(rcv + j * 192 + k * 6, sheet_cell(bank, p));
                wr_tbl[p] = 1;
            }
        return kind;
    }
    if (kind == 1) {
        const BankRecord& rec = cur_prec();
        int w = panel_w(rec), h = panel_h(rec);
        // Steps by whole panels, because the map edits write a reference only at a panel's first
        // cell. With 2 by 2 panels the offsets 0, 2, 4 are restored and the cells between them are
        // left alone.
        for (int j = 0; j <= rows; j += h)
            for (int k = 0; k <= cols; k += w) {
                int i = start + j * 64 + k;
                if (i >= kMapCells) continue;
                const uint8_t* p = rcv + j * 384 + k * 6;
                MapCell& m = map_cell(map_bank, i);
                m.used = p[0];
                m.column = static_cast<uint16_t>(get16(p + 2));
                m.row = static_cast<uint16_t>(get16(p + 4));
            }
        return 1;
    }
    return kRcvNone;
}

void rcv_drop()
{
    rcv[kRcvNoRedraw] = 0;
    rcv[kRcvKind] = kRcvNone;
}

void put_char(ScreenCell& cell, int n, const BankRecord& rec)
{
    // Wraps the number to 0 to 1023, which keeps the chars index below within the chosen bank.
    n &= 1023;
    int s = rec.bitmode == 0 ? 2 : 4;
    cell.set = 1;
    cell.priority = 0;
    cell.flip = 0;
    cell.character = static_cast<uint16_t>(n);
    // The palette comes from the character's first dot, from the three bits above its colour bits.
    // A dot of 0x5b gives 6 in bitmode 0 (shift 2) and 5 in the other modes (shift 4).
    cell.palette = static_cast<uint8_t>((chars[(rec.charbank & 3) * kCharsPerBank + n]->dot[0] >> s) & 7);
}

namespace {

// The characters of a character block: its width and height in sheet cells and the number
// of its character (i, j).
struct CharBlock {
    int cols, rows, step;
    int x0, y0;
    // Characters lie 16 to a row. With chr_top 0, corner (2, 0) and step 2, cell (1, 1) is 2 * 16
    // + 2 + 2 = 36. The mask wraps a block that runs past character 1023.
    int at(int i, int j) const { return ((chr_top & 0x3ff) + (y0 + j * step) * 16 + x0 + i * step) & 1023; }
};

CharBlock char_block(const SelRect& s)
{
    // With the larger character size a sheet cell stands for two characters each way, so a
    // selection four wide (x1 - x0 = 3) gives 3 / 2 + 1 = 2 cells.
    int step = map_csize(cur_prec()) ? 2 : 1;
    return {(s.x1 - s.x0) / step + 1, (s.y1 - s.y0) / step + 1, step, s.x0, s.y0};
}

// Takes window coordinates and ignores cells off the sheet, so its callers only need to clip to
// the window. wr_tbl marks the sheet cell as changed.
void put_at(int col, int row, int n)
{
    int p = view_index(kMapCodePnl, col, row);
    if (p < 0) return;
    put_char(sheet_cell(cur_pbank(), p), n, cur_prec());
    wr_tbl[p] = 1;
}

}  // namespace

// Places the block once, cut off at the window's and the sheet's edge. pnl_fill_chars repeats it
// instead.
void pnl_put_chars(const SelRect& src, int dcol, int drow, int vcols, int vrows)
{
    CharBlock b = char_block(src);
    int lc = std::min(32, vcols);
    for (int j = 0; j < b.rows && drow + j < vrows; ++j)
        for (int i = 0; i < b.cols && dcol + i < lc; ++i) put_at(dcol + i, drow + j, b.at(i, j));
}

void pnl_fill_chars(const SelRect& src, const SelRect& dst, int vcols, int vrows)
{
    CharBlock b = char_block(src);
    int lc = std::min({32, vcols, dst.x1 + 1});
    int lr = std::min(vrows, dst.y1 + 1);
    // The pattern is anchored at dst's corner, not at the sheet's origin: with a block two wide,
    // the fourth column takes i = 3 % 2 = 1.
    for (int y = dst.y0; y < lr; ++y)
        for (int x = dst.x0; x < lc; ++x) put_at(x, y, b.at((x - dst.x0) % b.cols, (y - dst.y0) % b.rows));
}

void pnl_clear_cells(const SelRect& r, int code)
{
    int bank = code_bank(code);
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) {
            int p = view_index(code, x, y);
            if (p < 0) continue;
            // Only the set flag is cleared. Character, palette and the rest stay in the cell, so
            // code that reads a cell has to test set first.
            sheet_cell(bank, p).set = 0;
            wr_tbl[p] = 1;
        }
}

namespace {

void set_ref(int col, int row, int scol, int srow)
{
    MapCell& m = map_cell(map_bank, row * 64 + col);
    m.used = 1;
    m.column = static_cast<uint16_t>(scol & 31);
    m.row = static_cast<uint16_t>(srow & 511);
}

}  // namespace

// Stepping by the panel size writes references at panel corners only. The destination must already
// lie on the panel grid, as snap_point leaves it, because the steps count from it.
void map_put_panels(const SelRect& src, int dcol, int drow, int pw, int ph)
{
    int lc, lr;
    map_visible(lc, lr);
    for (int j = 0; j <= src.y1 - src.y0 && drow + j < lr; j += ph)
        for (int i = 0; i <= src.x1 - src.x0 && dcol + i < lc; i += pw)
            set_ref(dcol + i, drow + j, src.x0 + i, src.y0 + j);
}

void map_fill_panels(const SelRect& src, const SelRect& dst, int pw, int ph)
{
    int lc, lr;
    map_visible(lc, lr);
    lc = std::min(lc, dst.x1 + 1);
    lr = std::min(lr, dst.y1 + 1);
    int sw = src.x1 - src.x0 + 1, sh = src.y1 - src.y0 + 1;
    // The outer loops lay whole copies of the source side by side, and the inner ones place its
    // panels. Both test the limits, so the last copy is cut where the destination or the visible
    // area ends.
    for (int cy = dst.y0; cy < lr; cy += sh)
        for (int cx = dst.x0; cx < lc; cx += sw)
            for (int j = 0; j < sh && cy + j < lr; j += ph)
                for (int i = 0; i < sw && cx + i < lc; i += pw) set_ref(cx + i, cy + j, src.x0 + i, src.y0 + j);
}

void map_clear_cells(const SelRect& r, int pw, int ph)
{
    for (int y = r.y0; y <= r.y1 && y < 64; y += ph)
        for (int x = r.x0; x <= r.x1 && x < 64; x += pw) map_cell(map_bank, y * 64 + x).used = 0;
}

void copy_panel_block(const SelRect& r, int code)
{
    int bank = code_bank(code);
    ScreenCell none{};
    for (int j = 0; j <= r.y1 - r.y0 && j < 32; ++j)
        for (int k = 0; k <= r.x1 - r.x0 && k < 32; ++k) {
            int p = view_index(code, r.x0 + k, r.y0 + j);
            // A cell off the sheet is stored as an empty one, so sv_pnl keeps nothing of an
            // earlier copy inside the new block.
            put_sheet_cell(sv_pnl + j * 192 + k * 6, p < 0 ? none : sheet_cell(bank, p));
        }
}

// Unlike copy_panel_block this takes r as absolute map coordinates and adds no view origin. sv_map
// receives at most 56 rows of 64 cells, the same limits map_paste_block clamps to.
void copy_map_block(const SelRect& r, int code)
{
    int map = code == kMapCodeSmp ? smp_bank : map_bank;
    for (int j = 0; j <= r.y1 - r.y0 && j < 56; ++j)
        for (int k = 0; k <= r.x1 - r.x0 && k < 64; ++k) {
            int row = r.y0 + j, col = r.x0 + k;
            MapCell none{};
            put_map_cell(sv_map + j * 384 + k * 6, row < 64 && col < 64 ? map_cell(map, row * 64 + col) : none);
        }
}

void pnl_paste_block(int sw, int sh, const SelRect& dst, int code, int vcols, int vrows)
{
    // The lower bound keeps the remainders below from dividing by zero, and the upper one keeps
    // the reads within the 32 by 32 cells that copy_panel_block fills.
    sw = std::clamp(sw, 1, 32);
    sh = std::clamp(sh, 1, 32);
    int bank = code_bank(code);
    int lc = std::min({32, vcols, dst.x1 + 1});
    int lr = std::min(vrows, dst.y1 + 1);
    for (int y = dst.y0; y < lr; ++y)
        for (int x = dst.x0; x < lc; ++x) {
            int p = view_index(code, x, y);
            if (p < 0) continue;
            get_sheet_cell(sv_pnl + ((y - dst.y0) % sh) * 192 + ((x - dst.x0) % sw) * 6, sheet_cell(bank, p));
            wr_tbl[p] = 1;
        }
}

void map_paste_block(int sw, int sh, const SelRect& dst, int pw, int ph)
{
    sw = std::clamp(sw, 1, 64);
    sh = std::clamp(sh, 1, 56);
    int lc, lr;
    map_visible(lc, lr);
    lc = std::min(lc, dst.x1 + 1);
    lr = std::min(lr, dst.y1 + 1);
    for (int cy = dst.y0; cy < lr; cy += sh)
        for (int cx = dst.x0; cx < lc; cx += sw)
            for (int j = 0; j < sh && cy + j < lr; j += ph)
                for (int i = 0; i < sw && cx + i < lc; i += pw) {
                    const uint8_t* p = sv_map + j * 384 + i * 6;
                    MapCell& m = map_cell(map_bank, (cy + j) * 64 + cx + i);
                    m.used = p[0];
                    // The block may have been copied with another panel size, so each reference is
                    // rounded down to the present grid: with pw 4, column 6 becomes 4.
                    m.column = static_cast<uint16_t>(get16(p + 2) / pw * pw);
                    m.row = static_cast<uint16_t>(get16(p + 4) / ph * ph);
                }
}

void pnl_set_palette(const SelRect& r, int offset)
{
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) {
            int p = view_index(kMapCodePnl, x, y);
            if (p < 0) continue;
            ScreenCell& c = sheet_cell(cur_pbank(), p);
            if (!c.set) continue;
            // The sum wraps within the eight palettes: attr_no 7 with offset 2 gives 1.
            c.palette = static_cast<uint8_t>((attr_no + offset) & 7);
            wr_tbl[p] = 1;
        }
}

// Direction 1 mirrors left to right and toggles flip bit 1; any other value mirrors top to bottom
// and toggles bit 2. Moving the cells alone would leave each character drawn the old way round.
void pnl_flip_cells(const SelRect& r, int direction)
{
    int bank = cur_pbank();
    // Looking a cell up also marks it in wr_tbl, so both members of a pair are marked.
    auto at = [&](int x, int y) -> ScreenCell* {
        int p = view_index(kMapCodePnl, x, y);
        if (p < 0) return nullptr;
        wr_tbl[p] = 1;
        return &sheet_cell(bank, p);
    };
    int w = r.x1 - r.x0 + 1, h = r.y1 - r.y0 + 1;
    int bit = direction == 1 ? 1 : 2;
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) {
            // Each pair is exchanged once, from its first member; the middle stays in place.
            int mx = direction == 1 ? r.x1 - (x - r.x0) : x;
            int my = direction == 1 ? y : r.y1 - (y - r.y0);
            // For a width of 5, offsets 0 and 1 change places with 4 and 3, and offset 2 is the
            // middle, which only toggles its flip bit. Swapping from the second half too would
            // undo the exchange.
            bool first = direction == 1 ? (x - r.x0) < w / 2 : (y - r.y0) < h / 2;
            bool middle = direction == 1 ? (w & 1) && x - r.x0 == w / 2 : (h & 1) && y - r.y0 == h / 2;
            ScreenCell* a = at(x, y);
            if (!a) continue;
            if (middle) {
                a->flip ^= static_cast<uint8_t>(bit);
            } else if (first) {
                ScreenCell* b = at(mx, my);
                if (!b) continue;
                std::swap(*a, *b);
                a->flip ^= static_cast<uint8_t>(bit);
                b->flip ^= static_cast<uint8_t>(bit);
            }
        }
}

void pnl_set_priority(const SelRect& r, int value)
{
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) {
            int p = view_index(kMapCodePnl, x, y);
            if (p < 0) continue;
            ScreenCell& c = sheet_cell(cur_pbank(), p);
            if (c.set) c.priority = static_cast<uint8_t>(value);
        }
}

void map_chg_cells(uint32_t first, uint32_t last, int w, int h)
{
    // Panels per sheet row less one, used as a mask, which needs a panel width that is a power of
    // two.
    int M = 32 / w - 1;
    int of = static_cast<uint16_t>(map_chgof);
    // Splits an offset in panel numbers into columns and rows. With 2 by 2 panels M is 15, so
    // offset 18 is one row of 16 panels and 2 more: dc = 2 * 2 = 4 and dr = (16 * 4) >> 5 = 2.
    int dc = (M & of) * w;
    int dr = (((0xffff - M) & of) * w * h) >> 5;
    if (map_chgpm) dc = -dc, dr = -dr;
    int c0 = static_cast<int>(first >> 16), r0 = static_cast<int>(first & 0xffff);
    int c1 = static_cast<int>(last >> 16), r1 = static_cast<int>(last & 0xffff);
    int st = static_cast<uint16_t>(map_chgst), ed = static_cast<uint16_t>(map_chged);
    for (int ro = 0; ro <= r1 - r0; ro += h)
        for (int co = 0; co <= c1 - c0; co += w) {
            int row = r0 + ro, col = c0 + co;
            if (row > 63 || col > 63) continue;
            MapCell& m = map_cell(map_bank, row * 64 + col);
            if (!m.used) continue;
            // The panel's number, counted along the sheet's rows: with 2 by 2 panels, column 4 and
            // row 2 give 2 + 32 / 2 = 18. The range st to ed is inclusive and is compared before
            // the reference moves.
            int n = (m.column / w + (m.row * 32 / h) / w) & 0xffff;
            if (n < st || n > ed) continue;
            m.column = static_cast<uint16_t>((m.column + dc) & 31);
            m.row = static_cast<uint16_t>((m.row + dr) & 511);
        }
}

// absolute takes r as sheet coordinates, so the whole sheet can be changed wherever the view
// stands; otherwise r is relative to the view.
void pnl_chg_cells(const SelRect& r, int absolute)
{
    int bank = cur_pbank();
    int st = static_cast<uint16_t>(pnl_chgst), ed = static_cast<uint16_t>(pnl_chged);
    int of = static_cast<uint16_t>(pnl_chgof);
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) {
            int p = absolute ? (x <= 31 && y <= 511 ? y * 32 + x : -1) : view_index(kMapCodePnl, x, y);
            if (p < 0) continue;
            ScreenCell& c = sheet_cell(bank, p);
            if (!c.set || c.character < st || c.character > ed) continue;
            // Character numbers wrap within ten bits: 1020 plus 8 becomes 4.
            c.character = static_cast<uint16_t>((pnl_chgpm ? c.character - of : c.character + of) & 0x3ff);
            wr_tbl[p] = 1;
        }
}

void map_chg_all_cells()
{
    const BankRecord& rec = cur_prec();
    // The undo record has to be taken before the cells change.
    save_map_undo(SelRect{0, 0, 63, 63, kMapCodeEdit, 0}, 0xffff, 0xffff);
    map_chg_cells(0, (63u << 16) | 63u, panel_w(rec), panel_h(rec));
}

void pnl_chg_all_cells()
{
    // The whole sheet makes a record of 512 rows of 192 bytes, so rcv needs 98304 bytes for the
    // cells besides its head.
    pnl_save_undo(0, (31u << 16) | 511u);
    pnl_chg_cells(SelRect{0, 0, 31, 511, kMapCodePnl, 0}, 1);
}

// Moves references that do not start on the present panel grid down to the corner of the panel
// they fall in. A 1 by 1 panel has nothing to round.
void map_round_to_panels()
{
    const BankRecord& rec = cur_prec();
    int w = panel_w(rec), h = panel_h(rec);
    if (w == 1 && h == 1) return;
    for (int r = 0; r < 64; r += h)
        for (int c = 0; c < 64; c += w) {
            MapCell& m = map_cell(map_bank, r * 64 + c);
            if (!m.used) continue;
            m.row = static_cast<uint16_t>(m.row / h * h);
            m.column = static_cast<uint16_t>(m.column / w * w);
        }
}

void chr_pick(int character, int group)
{
    if (group == 1) chr_stpos = character; else chr_edpos = character;
    // The offset is kept as a size and a sign for pnl_chg_cells: start 40 and end 10 give 30 with
    // pnl_chgpm 1, which subtracts. pnl_pick does the same with panel numbers for map_chg_cells.
    pnl_chgof = static_cast<int16_t>(std::abs(chr_edpos - chr_stpos));
    pnl_chgpm = chr_edpos < chr_stpos ? 1 : 0;
}

void pnl_pick(int panel, int group)
{
    if (group == 1) pnl_stpos = panel; else pnl_edpos = panel;
    map_chgof = static_cast<int16_t>(std::abs(pnl_edpos - pnl_stpos));
    map_chgpm = pnl_edpos < pnl_stpos ? 1 : 0;
}

namespace {

int next_slot(int p, int w, int h)
{
    // Goes to the next panel in the row, or to the first of the next panel row. With 2 by 2 panels
    // 28 is followed by 30, and 30 by 64, since the mask drops the column and 32 * h skips both
    // cell rows.
    return (p & 31) + w < 32 ? p + w : (p & 0x3fe0) + 32 * h;
}

}  // namespace

// A panel counts as free only when none of its cells is set. start must be a panel corner, because
// the scan steps on from it; -1 means no free panel from there on.
int panel_find_free(int bank, int w, int h, int start)
{
    for (int p = start; p >= 0 && p < kPanelCells; p = next_slot(p, w, h)) {
        bool free = true;
        for (int r = 0; r < h && free; ++r)
            for (int k = 0; k < w && free; ++k)
                if (sheet_cell(bank, p + r * 32 + k).set) free = false;
        if (free) return p;
    }
    return -1;
}

int panel_find_same(int bank, int w, int h, int i, const uint8_t* work)
{
    for (int p = 0; p < kPanelCells; p = next_slot(p, w, h)) {
        if (!work[p]) continue;
        bool same = true;
        for (int r = 0; r < h && same; ++r)
            for (int k = 0; k < w && same; ++k) {
                const ScreenCell& a = sheet_cell(bank, p + r * 32 + k);
                // The screen is 64 cells wide and the sheet 32, hence the different row strides.
                // The set flag is left out of the comparison.
                const ScreenCell& b = *scchar[(sbank & 3) * kScreenCells + i + r * 64 + k];
                same = a.flip == b.flip && a.priority == b.priority && a.palette == b.palette &&
                       a.character == b.character;
            }
        if (same) return p;
    }
    return -1;
}

void panel_store_block(int bank, int p, int w, int h, int i)
{
    for (int r = 0; r < h; ++r)
        for (int k = 0; k < w; ++k) {
            ScreenCell& a = sheet_cell(bank, p + r * 32 + k);
            a = *scchar[(sbank & 3) * kScreenCells + i + r * 64 + k];
            // The flag is forced on whatever the screen cell held, so that panel_find_free does
            // not hand out this panel again.
            a.set = 1;
        }
}

int scr_map_cnv_cells()
{
    int a = cur_pbank();
    const BankRecord& rec = cur_prec();
    int w = panel_w(rec), h = panel_h(rec);
    save_map_undo(SelRect{0, 0, 63, 63, kMapCodeEdit, 0}, 0xffff, 0xffff);
    static uint8_t work[kPanelCells];
    // Notes which cells were in use before the conversion. panel_find_same looks only at a panel's
    // first cell here, which is why marking that one cell is enough for a new panel.
    for (int p = 0; p < kPanelCells; ++p) work[p] = sheet_cell(a, p).set ? 1 : 0;
    int f = panel_find_free(a, w, h, 0);
    if (f < 0) {
        // Nothing has been changed yet, so the record just taken is dropped and there is no empty
        // undo.
        rcv[kRcvKind] = kRcvNone;
        return -1;
    }
    for (int R = 0; R < 64; R += h)
        for (int K = 0; K < 64; K += w) {
            int i = R * 64 + K;
            int s = panel_find_same(a, w, h, i, work);
            if (s < 0 && f >= 0) {
                // The search resumes at the last slot found, since no panel is freed during the
                // conversion. Once it returns -1, later blocks can only match panels already
                // there.
                f = panel_find_free(a, w, h, f);
                if (f >= 0) {
                    panel_store_block(a, f, w, h, i);
                    // From now on an equal block further along the screen finds this panel instead
                    // of storing a second copy.
                    work[f] = 1;
                    s = f;
                }
            }
            // Without a matching or a free panel the map cell keeps its former reference, and the
            // conversion goes on with the next block.
            if (s < 0) continue;
            MapCell& m = map_cell(map_bank, i);
            m.used = 1;
            m.column = static_cast<uint16_t>(s & 31);
            m.row = static_cast<uint16_t>((s >> 5) & 511);
        }
    return 0;
}
