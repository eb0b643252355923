// The map editor's software renderers and panel grid.
#include "editor/map/map_render.hpp"

#include <algorithm>
#include <cstring>

namespace {

inline uint8_t back_byte() { return static_cast<uint8_t>(back); }

// The pixel byte of a character dot under a cell's palette.
inline uint8_t dot_value(uint8_t dot, int bitmode, int palette)
{
    // The palette number goes above the dot bits: dot 3 with palette 5 gives 5 * 4 + 3 = 23 here,
    // and dot 9 with palette 5 gives 5 * 16 + 9 = 89 in mode 1. Other modes use the whole dot byte
    // and ignore the palette.
    if (bitmode == 0) return static_cast<uint8_t>((dot & 3) | ((palette & 7) << 2));
    if (bitmode == 1) return static_cast<uint8_t>((dot & 15) | ((palette & 7) << 4));
    return dot;
}

// One 8 x 8 character n, mirrored by flip, each dot q x q pixels.
void paint_char(int n, int flip, int palette, const BankRecord& rec, uint8_t* out, int q,
                int stride)
{
    // The number wraps within its bank, so 1030 reads character 6.
    const Character* ch = chars[(rec.charbank & 3) * kCharsPerBank + (n & 1023)];
    for (int y = 0; y < 8; ++y) {
        // Flip bit 1 mirrors rows and bit 0 mirrors columns. Only the source position is mirrored;
        // the output is written in the same order either way.
        int sy = (flip & 2) ? 7 - y : y;
        for (int x = 0; x < 8; ++x) {
            int sx = (flip & 1) ? 7 - x : x;
            uint8_t v = dot_value(ch->dot[sy * 8 + sx], rec.bitmode, palette);
            uint8_t* p = out + (y * q) * stride + x * q;
            for (int r = 0; r < q; ++r) std::memset(p + r * stride, v, static_cast<size_t>(q));
        }
    }
}

void fill_block(uint8_t* out, int n, int stride)
{
    for (int r = 0; r < n; ++r) std::memset(out + r * stride, back_byte(), static_cast<size_t>(n));
}

// These fill slots 2-5, so that every table entry can be called.
void noop_cell(const ScreenCell&, const BankRecord&, uint8_t*, int, int) {}
void noop_empty(uint8_t*, int, int) {}

}  // namespace

void tbl_data_set(uint8_t* table, int value)
{
    std::memset(table, value, kPanelCells);
}

void cell_paint8(const ScreenCell& cell, const BankRecord& rec, uint8_t* out, int q, int stride)
{
    paint_char(cell.character, cell.flip, cell.palette, rec, out, q, stride);
}

void cell_paint16(const ScreenCell& cell, const BankRecord& rec, uint8_t* out, int q, int stride)
{
    int n = cell.character;
    int f = cell.flip & 3;
    // Quadrant (qx, qy) of the shown cell takes the character whose position is mirrored by flip.
    for (int qy = 0; qy < 2; ++qy)
        for (int qx = 0; qx < 2; ++qx) {
            // The cell is made of characters n, n + 1, n + 16 and n + 17. With flip 1 the top left
            // quadrant takes n + 1, and paint_char mirrors its dots too, so the whole 16 x 16
            // picture is mirrored and not just its quarters.
            int cx = (f & 1) ? 1 - qx : qx;
            int cy = (f & 2) ? 1 - qy : qy;
            paint_char(n + cx + cy * 16, f, cell.palette, rec, out + qy * 8 * q * stride + qx * 8 * q,
                       q, stride);
        }
}

void empty_paint8(uint8_t* out, int q, int stride) { fill_block(out, 8 * q, stride); }
void empty_paint16(uint8_t* out, int q, int stride) { fill_block(out, 16 * q, stride); }

const MapRenderTable map_render_tbl = {
    {cell_paint8, cell_paint16, noop_cell, noop_cell, noop_cell, noop_cell},
    {empty_paint8, empty_paint16, noop_empty, noop_empty, noop_empty, noop_empty},
};

void sheet_render(ScreenCell* const* sheet, const BankRecord& rec, uint8_t* out, int first,
                  int rows, int columns, int q, int size)
{
    size &= 1;
    // Cell side in pixels: size 1 at q 4 gives 64.
    int c = (8 << size) * q;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            int p = first + i * 32 + j;
            // Positions off the sheet are skipped, so their pixels keep what the buffer held.
            if (p < 0 || p >= kPanelCells) continue;
            uint8_t* o = out + i * c * kPnlW + j * c;
            const ScreenCell& cell = *sheet[p];
            if (cell.set)
                map_render_tbl.cell[size](cell, rec, o, q, kPnlW);
            else
                map_render_tbl.empty[size](o, q, kPnlW);
        }
}

void map_render(MapCell* const* cells, ScreenCell* const* sheet, const BankRecord& rec,
                uint8_t* out, int q, int width, int height, int stride, int origin)
{
    int size = map_csize(rec);
    int e = q * (8 << size);
    int w = panel_w(rec), h = panel_h(rec);
    // Only whole cells are painted; a remainder at the right or bottom edge is left as it was.
    int rows = height / e, columns = width / e;
    for (int i = 0; i < rows; ++i) {
        int R = ((origin >> 8) & 0xff) + i;
        if (R >= 64) break;
        for (int j = 0; j < columns; ++j) {
            int K = (origin & 0xff) + j;
            if (K >= 64) break;
            uint8_t* o = out + i * e * stride + j * e;
            // Only the top left cell of a panel block says what the block shows. With 2 x 2
            // panels, map cell column 5, row 3 reads the cell at column 4, row 2, which is index
            // 132.
            const MapCell& first = *cells[(R - R % h) * 64 + (K - K % w)];
            if (!first.used) {
                map_render_tbl.empty[size](o, q, stride);
                continue;
            }
            // Adds the place inside the block to the panel's sheet position. A panel at column 6,
            // row 3 is position 102; one column right and one row down in it is 102 + 1 + 32 =
            // 135.
            int P = ((first.column & 31) | ((first.row & 511) << 5)) + (K % w) + (R % h) * 32;
            // An unmarked position leaves its pixels alone, while an unset cell below is painted
            // with the background. The range test must come first, as a block can reach past the
            // end of the sheet.
            if (P >= kPanelCells || !wr_tbl[P]) continue;
            const ScreenCell& cell = *sheet[P];
            if (cell.set)
                map_render_tbl.cell[size](cell, rec, o, q, stride);
            else
                map_render_tbl.empty[size](o, q, stride);
        }
    }
}

namespace {

void sheet_view(int bank, int top, int zoom, uint8_t* buffer, int one_row, int row_offset)
{
    const BankRecord& rec = cur_prec();
    int q = map_q(zoom);
    int c = map_cell_px(rec, zoom);
    // The mask drops the column, so rows are rendered from column 0, and wraps the position within
    // the sheet. `row_offset` counts positions, 32 to a row: top 70 with offset 32 gives 96.
    int first = (row_offset + (top & 0x3fff)) & 0x3fe0;
    int rows = one_row ? 1 : kPnlH / c;
    sheet_render(&plchar[(bank & 3) * kPanelCells], rec, buffer, first, rows, 32, q, map_csize(rec));
}

}  // namespace

void pnl_data_cnv(uint8_t* buffer, int one_row, int row_offset)
{
    sheet_view(cur_pbank(), pnl_top, pnl_zoom, buffer, one_row, row_offset);
}

void spl_data_cnv(uint8_t* buffer, int one_row, int row_offset)
{
    sheet_view(spl_bank, spl_top, spl_zoom, buffer, one_row, row_offset);
}

void pnl_data_cnv2(uint8_t* buffer, int first, int rows, int columns)
{
    const BankRecord& rec = cur_prec();
    sheet_render(&plchar[cur_pbank() * kPanelCells], rec, buffer, first, rows, columns,
                 map_q(pnl_zoom), map_csize(rec));
}

void spl_data_cnv2(uint8_t* buffer, int first, int rows, int columns)
{
    // The second panel view has its own bank but is drawn with the record of the current map's
    // panel bank.
    const BankRecord& rec = cur_prec();
    sheet_render(&plchar[(spl_bank & 3) * kPanelCells], rec, buffer, first, rows, columns,
                 map_q(spl_zoom), map_csize(rec));
}

void map_data_cnv(uint8_t* buffer)
{
    // Keeps the origin's row and column each within 0-63.
    map_data_cnv2(buffer, map_top & 0x3f3f, kMapH, kMapW, kMapW);
}

void map_data_cnv2(uint8_t* buffer, int origin, int height, int width, int stride)
{
    map_render(&mpchar[(map_bank & 3) * kMapCells], &plchar[cur_pbank() * kPanelCells], cur_prec(),
               buffer, map_q(map_zoom), width, height, stride, origin);
}

void smp_data_cnv(uint8_t* buffer)
{
    // The sample map has its own map bank but shares the current map's sheet and record.
    map_render(&mpchar[(smp_bank & 3) * kMapCells], &plchar[cur_pbank() * kPanelCells], cur_prec(),
               buffer, map_q(smp_zoom), kSmpW, kSmpH, kSmpW, smp_top & 0x3f3f);
}

void panel_view_rect(int code, int x0, int y0, int x1, int y1)
{
    bool second = code == kMapCodeSpl;
    int top = (second ? spl_top : pnl_top) & 0x3fff;
    int zoom = second ? spl_zoom : pnl_zoom;
    int c = map_cell_px(cur_prec(), zoom);
    int ocol = top & 31;
    int vrows = kPnlH / c;
    // Window columns become sheet columns, since the buffer holds the full sheet width. With top
    // 37 (column 5, row 1), window cell (2, 1) becomes column 7 and `first` is 32 + 32 + 7 = 71.
    // Negative x0 or y0 are not cut, so callers must not pass them.
    x0 += ocol;
    x1 = std::min(x1 + ocol, 31);
    y1 = std::min(y1, vrows - 1);
    if (x0 > x1 || y0 > y1 || x0 > 31) return;
    uint8_t* buf = (second ? spl_dbuf : pnl_dbuf) + y0 * c * kPnlW + x0 * c;
    int first = (top & 0x3fe0) + y0 * 32 + x0;
    if (second)
        spl_data_cnv2(buf, first, y1 - y0 + 1, x1 - x0 + 1);
    else
        pnl_data_cnv2(buf, first, y1 - y0 + 1, x1 - x0 + 1);
}

void map_view_rect(int x0, int y0, int x1, int y1)
{
    int c = map_cell_px(cur_prec(), map_zoom);
    int tc = map_top & 0xff, tr = (map_top >> 8) & 0xff;
    int vc = kMapW / c, vr = kMapH / c;
    // Cuts to the view and the map, then writes relative to the view's origin: columns 8 to 12
    // with the view at column 10 become 10 to 12 and land at buffer x 0.
    x0 = std::max(x0, tc);
    y0 = std::max(y0, tr);
    x1 = std::min({x1, tc + vc - 1, 63});
    y1 = std::min({y1, tr + vr - 1, 63});
    if (x0 > x1 || y0 > y1) return;
    map_data_cnv2(map_dbuf + (y0 - tr) * c * kMapW + (x0 - tc) * c, (y0 << 8) | x0,
                  (y1 - y0 + 1) * c, (x1 - x0 + 1) * c, kMapW);
}

std::vector<GridSeg> grid_segments(int code, int zoom, int win_w, int win_h)
{
    const BankRecord& rec = cur_prec();
    int c = map_cell_px(rec, zoom);
    int L = code == kMapCodePnl ? 32 * c : 64 * c;
    int w = panel_w(rec), h = panel_h(rec);
    int col, row;
    // Map origins are packed as row * 256 + column, sheet origins as row * 32 + column.
    switch (code) {
    case kMapCodeEdit: col = map_top & 0xff; row = (map_top >> 8) & 0xff; break;
    case kMapCodeSmp: col = smp_top & 0xff; row = (smp_top >> 8) & 0xff; break;
    case kMapCodeSpl: col = spl_top & 31; row = (spl_top >> 5) & 511; break;
    default: col = pnl_top & 31; row = (pnl_top >> 5) & 511; break;
    }
    std::vector<GridSeg> segs;
    // An origin inside a panel shows only the rest of it first: column 6 with panels 4 wide and 16
    // pixel cells puts the first line at 32, and the next 64 further on.
    int x = col % w ? c * (w - col % w) : c * w - 1;
    for (; x < L && x < win_w; x += c * w) segs.push_back({x, 0, x, win_h});
    int y = row % h ? c * (h - row % h) : c * h - 1;
    for (; y < win_h; y += c * h) segs.push_back({0, y, L, y});
    return segs;
}
