// The screen rasteriser. The writers build each dot row once and copy it down the dot's
// height, so a cell costs a few runs of bytes per row rather than a store per pixel.
#include "editor/scr/screen_raster.hpp"

#include <cstring>

namespace {

// Turns screen cells and character dots into image bytes in memory. The whole-view calls and
// scr_render_cell read a bank record, build a CellRaster from it and pass each cell to
// raster_cell8 or raster_cell16, which both end in write_char for a drawn cell. char_data_cnv
// takes its own path, reading characters straight from the bank. Bank records, current bank, zoom
// and colours are globals read at call time, so they must be set before a render. Nothing here
// checks the size of the destination, so the caller's buffer must hold the whole view.
struct BitModeBits {
    int shift;
    uint8_t mask;
};
constexpr BitModeBits kBits[3] = {{2, 3}, {4, 15}, {8, 255}};

// Clamping keeps the index inside the table: -1 uses the first row and 7 the last.
const BitModeBits& bits_of(int bitmode) { return kBits[bitmode < 0 ? 0 : bitmode > 2 ? 2 : bitmode]; }

// One 8 x 8 quarter of a cell: source character, mirrored as `flip` says, at dst; each dot
// D x D pixels (D a constant, so the dot fills are single stores).
template <int D>
void write_char_d(const Character* ch, uint8_t pal_bits, uint8_t mask, int flip, uint8_t* dst,
                  int stride)
{
    uint8_t line[8 * D];
    for (int Y = 0; Y < 8; ++Y) {
        // Bit 1 of flip mirrors rows and bit 0 mirrors columns, so with flip 2 the top dot row
        // comes from source row 7.
        int r = (flip & 2) ? 7 - Y : Y;
        const uint8_t* src = ch->dot + r * 8;
        for (int X = 0; X < 8; ++X) {
            int c = (flip & 1) ? 7 - X : X;
            std::memset(line + X * D, (src[c] & mask) | pal_bits, D);
        }
        uint8_t* row = dst + static_cast<ptrdiff_t>(Y * D) * stride;
        for (int k = 0; k < D; ++k) std::memcpy(row + static_cast<ptrdiff_t>(k) * stride, line, 8 * D);
    }
}

void write_char(const Character* ch, uint8_t pal_bits, uint8_t mask, int flip, uint8_t* dst,
                int d, int stride)
{
    switch (d) {
    case 1: write_char_d<1>(ch, pal_bits, mask, flip, dst, stride); break;
    case 2: write_char_d<2>(ch, pal_bits, mask, flip, dst, stride); break;
    case 4: write_char_d<4>(ch, pal_bits, mask, flip, dst, stride); break;
    // Other dot sizes are worked out pixel by pixel; with d = 3, pixel 7 belongs to dot 2.
    default: {
        for (int Y = 0; Y < 8 * d; ++Y)
            for (int X = 0; X < 8 * d; ++X) {
                int r = (flip & 2) ? 7 - Y / d : Y / d, c = (flip & 1) ? 7 - X / d : X / d;
                dst[static_cast<ptrdiff_t>(Y) * stride + X] =
                    static_cast<uint8_t>((ch->dot[r * 8 + c] & mask) | pal_bits);
            }
    }
    }
}

void fill_block(uint8_t* dst, int side, uint8_t v, int stride)
{
    for (int k = 0; k < side; ++k) std::memset(dst + static_cast<ptrdiff_t>(k) * stride, v, side);
}

uint8_t palette_bits(const CellRaster& cr, const ScreenCell& cell)
{
    // The palette sits above the dot bits: in bit mode 0, palette 3 gives 12, and dot value 2 then
    // becomes byte 14. In mode 2 the shift of 8 pushes it out entirely, leaving 0.
    return static_cast<uint8_t>((cell.palette << bits_of(cr.bitmode).shift) & 255);
}

}  // namespace

CellRaster cell_raster_of(const BankRecord& r, int stride)
{
    // The background is copied here, so a context built before `back` changes keeps filling with
    // the old colour.
    return {chars + (r.charbank & 3) * kCharsPerBank, r.bitmode, static_cast<uint8_t>(back), stride};
}

void raster_cell8(const CellRaster& cr, const ScreenCell& cell, uint8_t* dst, int d)
{
    // Any value of set other than 1 counts as empty. The square must still be filled, or dots from
    // an earlier render would stay in the buffer.
    if (cell.set != 1) {
        fill_block(dst, 8 * d, cr.back, cr.stride);
        return;
    }
    write_char(cr.bank[cell.character & 1023], palette_bits(cr, cell), bits_of(cr.bitmode).mask,
               cell.flip & 3, dst, d, cr.stride);
}

void raster_cell16(const CellRaster& cr, const ScreenCell& cell, uint8_t* dst, int d)
{
    if (cell.set != 1) {
        fill_block(dst, 16 * d, cr.back, cr.stride);
        return;
    }
    int n = cell.character;
    int flip = cell.flip & 3;
    uint8_t pal = palette_bits(cr, cell), mask = bits_of(cr.bitmode).mask;
    // Quarter q (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right) of the unflipped
    // square lands mirrored in the flipped one.
    static constexpr int kOffset[4] = {0, 1, 16, 17};
    for (int q = 0; q < 4; ++q) {
        int qx = q & 1, qy = q >> 1;
        // write_char mirrors only inside a quarter, so the quarters must swap places too: with
        // flip 1 and d = 4, quarter 0 lands 32 pixels to the right.
        if (flip & 1) qx ^= 1;
        if (flip & 2) qy ^= 1;
        uint8_t* at = dst + static_cast<ptrdiff_t>(qy * 8 * d) * cr.stride + qx * 8 * d;
        // Character numbers wrap within the bank: n = 1010 takes its bottom-left quarter from 1026
        // & 1023 = 2.
        write_char(cr.bank[(n + kOffset[q]) & 1023], pal, mask, flip, at, d, cr.stride);
    }
}

void zoom_normal8(const ScreenCell& cell, uint8_t* dst, int d)
{
    raster_cell8(cell_raster_of(scbank[scr_bank & 3]), cell, dst, d);
}

void zoom_normal16(const ScreenCell& cell, uint8_t* dst, int d)
{
    raster_cell16(cell_raster_of(scbank[scr_bank & 3]), cell, dst, d);
}

const ScrViewGeometry& scr_geometry(int charsize, int zoom)
{
    // Cell size picks the pair of rows and zoom the row within it, so size 1 at zoom 0 is row 2.
    return scr_view_geometry[(charsize & 1) * 2 + (zoom & 1)];
}

const ScrViewGeometry& scr_current_geometry()
{
    return scr_geometry(scbank[scr_bank & 3].charsize, scr_zoom);
}

int scr_render_view(uint8_t* buf, const CellRaster& cr, int bank, int x0, int y0, int charsize,
                    int zoom)
{
    // This test must precede scr_geometry, whose mask would turn size 2 into size 0.
    if (charsize != 0 && charsize != 1) return -1;
    const ScrViewGeometry& g = scr_geometry(charsize, zoom);
    int d = scr_dot_pixels(zoom);
    int start = y0 * 64 + x0;
    for (int i = 0; i < g.rows; ++i) {
        for (int j = 0; j < g.cols; ++j) {
            int e = start + i * 64 + j;
            // With y0 = 60 and x0 = 0, row i = 4 starts at entry 4096 and ends the render. The
            // rest of the buffer keeps its old bytes, and the result still counts as success.
            if (e < 0 || e >= kScreenCells) return 0;
            uint8_t* at = buf + static_cast<ptrdiff_t>(i * g.cell_px) * cr.stride + j * g.cell_px;
            const ScreenCell& c = *scchar[(bank & 3) * kScreenCells + e];
            if (charsize == 0)
                raster_cell8(cr, c, at, d);
            else
                raster_cell16(cr, c, at, d);
        }
    }
    return 0;
}

int scr_data_cnv_buffer(uint8_t* buf)
{
    const BankRecord& r = scbank[scr_bank & 3];
    return scr_render_view(buf, cell_raster_of(r), scr_bank, r.view_x, r.view_y, r.charsize,
                           scr_zoom);
}

int scr_scr_data_cnv_buffer(uint8_t* buf)
{
    const BankRecord& r = scbank[scr_bank & 3];
    return scr_render_view(buf, cell_raster_of(r), s_element.extra, s_element.x, s_element.y,
                           r.charsize, s_element.zoom);
}

void scr_render_cell(uint8_t* buf, int vc, int vr, int col, int row)
{
    const BankRecord& r = scbank[scr_bank & 3];
    if (r.charsize != 0 && r.charsize != 1) return;
    const ScrViewGeometry& g = scr_current_geometry();
    // vc and vr are places in the view and are rejected when outside it, whereas col and row are
    // places in the bank and wrap at 64.
    if (vc < 0 || vr < 0 || vc >= g.cols || vr >= g.rows) return;
    uint8_t* at = buf + static_cast<ptrdiff_t>(vr * g.cell_px) * kScrImageW + vc * g.cell_px;
    const ScreenCell& c = scr_cell(scr_bank, row & 63, col & 63);
    CellRaster cr = cell_raster_of(r);
    if (r.charsize == 0)
        raster_cell8(cr, c, at, scr_dot_pixels(scr_zoom));
    else
        raster_cell16(cr, c, at, scr_dot_pixels(scr_zoom));
}

void char_data_cnv(uint8_t* image, const BankRecord* records, int index, int zoom)
{
    const BankRecord& r = records[index & 3];
    if (r.charsize != 0 && r.charsize != 1) return;
    int D = 1 << (zoom < 0 ? 0 : zoom > 2 ? 2 : zoom);
    int side = 8 * D;
    uint8_t fg = static_cast<uint8_t>(fore), bg = static_cast<uint8_t>(back);
    Character* const* bank = chars + (r.charbank & 3) * kCharsPerBank;
    for (int k = 0; k < kCharsPerBank; ++k) {
        const Character* ch = bank[k];
        // The character's first dot supplies the palette bits for all 64 dots: in bit mode 0, a
        // first dot of 22 contributes 20, so a dot value of 3 is shown as 23.
        uint8_t first = ch->dot[0];
        // Characters lie 16 to a row, so character 17 is second in the second row.
        uint8_t* dst = image + static_cast<ptrdiff_t>(side * (k / 16)) * kChrImageW + side * (k % 16);
        for (int py = 0; py < side; ++py) {
            uint8_t* row = dst + static_cast<ptrdiff_t>(py) * kChrImageW;
            const uint8_t* src = ch->dot + (py / D) * 8;
            for (int dc = 0; dc < 8; ++dc) {
                uint8_t p = src[dc];
                uint8_t v = r.bitmode == 0   ? static_cast<uint8_t>((p & 3) | (first & 0x1C))
                            : r.bitmode == 1 ? static_cast<uint8_t>((p & 15) | (first & 0x70))
                                             : p;
                std::memset(row + dc * D, v, static_cast<size_t>(D));
            }
            // The dashed grid: right edge by dot row, then (below) the bottom edge by dot column.
            row[side - 1] = ((py / D) & 1) ? fg : bg;
        }
        // The bottom edge goes in after the dot rows, which would otherwise overwrite it. The loop
        // stops one pixel short because the corner is always the foreground colour.
        uint8_t* bottom = dst + static_cast<ptrdiff_t>(side - 1) * kChrImageW;
        for (int px = 0; px < side - 1; ++px) bottom[px] = ((px / D) & 1) ? fg : bg;
        bottom[side - 1] = fg;
    }
}
