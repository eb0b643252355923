// The map editor's images and pixmaps: creating the images, rendering each view into its
// pixmap, the grid lines, the palette and the origin clamps.
#include <algorithm>
#include <cstring>

#include "editor/map/map_windows.hpp"
#include "editor/scr/screen_raster.hpp"

XImage *chaimg, *pnlimg, *mapimg, *smpimg, *splimg;

namespace {

struct Size {
    int w, h;
};
// A failed query leaves 0 x 0, and clamp then keeps the origin unchanged.
Size client_size(int k)
{
    XWindowAttributes a{};
    Get_window_atr(map_subwin(k)[kSwClient].window, &a);
    return {a.width, a.height};
}

XImage* make(int w, int h, uint8_t* buf)
{
    XImage* img = Imagecreate(w, h);
    // The pixels stay in the static buffer. XDestroyImage frees an image's data, so this pointer
    // must be detached before such a call.
    if (img) img->data = reinterpret_cast<char*>(buf);
    return img;
}

// Keeps an origin's column and row inside a grid of `cols` x `rows`.
void clamp(int& col, int& row, int vc, int vr, int cols, int rows)
{
    // Pulls the origin back so that the view ends at the grid's edge: 32 columns, 20 visible and
    // column 15 give 12. A view larger than the grid gets 0.
    if (col + vc > cols) col = std::max(0, cols - vc);
    if (row + vr > rows) row = std::max(0, rows - vr);
}

}  // namespace

int map_images_create()
{
    // Stops at the first failure. The refresh functions use the images without testing them, so
    // this must succeed first.
    if (!(chaimg = make(kChaW, kChaH, chr_dbuf))) return -1;
    if (!(pnlimg = make(kPnlW, kPnlH, pnl_dbuf))) return -1;
    if (!(mapimg = make(kMapW, kMapH, map_dbuf))) return -1;
    if (!(smpimg = make(kSmpW, kSmpH, smp_dbuf))) return -1;
    if (!(splimg = make(kPnlW, kPnlH, spl_dbuf))) return -1;
    return 0;
}

void chr_view_refresh()
{
    char_data_cnv(chr_dbuf, plbank, cur_pbank(), chr_zoom);
    Imageputp(chrpmap, gc, chaimg, 0, 0, 0, 0, kChaW, kChaH);
}

void pnl_view_refresh()
{
    // The zeros ask for the whole view; panel_scroll_row passes 1 and a cell offset for a single
    // row.
    pnl_data_cnv(pnl_dbuf, 0, 0);
    Imageputp(pnlpmap, gc, pnlimg, 0, 0, 0, 0, kPnlW, kPnlH);
}

void spl_view_refresh()
{
    spl_data_cnv(spl_dbuf, 0, 0);
    Imageputp(splpmap, gc, splimg, 0, 0, 0, 0, kPnlW, kPnlH);
}

void map_view_refresh()
{
    // Sets every mark and clears them afterwards, so marks a caller had prepared are lost. Only
    // the pixmap changes; copying to the window is left to the caller.
    tbl_data_set(wr_tbl, 1);
    map_data_cnv(map_dbuf);
    Imageputp(mappmap, gc, mapimg, 0, 0, 0, 0, kMapW, kMapH);
    tbl_data_set(wr_tbl, 0);
}

void smp_view_refresh()
{
    tbl_data_set(wr_tbl, 1);
    smp_data_cnv(smp_dbuf);
    Imageputp(smppmap, gc, smpimg, 0, 0, 0, 0, kSmpW, kSmpH);
    tbl_data_set(wr_tbl, 0);
}

void map_palette_load()
{
    const BankRecord& r = cur_prec();
    pixel_set(r.bitmode);
    colors_set(r.bitmode, r.colbank, r.half, r.quarter);
}

void chr_top_clamp()
{
    Size s = client_size(1);
    int u = 8 << std::clamp(chr_zoom, 0, 2);
    // Sixteen characters per row: 1013 is row 63, column 5. With 16 rows visible the row becomes
    // 48.
    int col = chr_top & 15, row = (chr_top >> 4) & 63;
    clamp(col, row, s.w / u, s.h / u, 16, 64);
    chr_top = static_cast<int16_t>(row * 16 + col);
}

namespace {

void sheet_clamp(int16_t& top, int k, int zoom)
{
    Size s = client_size(k);
    int u = 8 * map_q(zoom);
    int col = top & 31, row = (top >> 5) & 511;
    clamp(col, row, s.w / u, s.h / u, 32, 512);
    // The largest value, row 511 and column 31, is 16383 and fits in int16_t.
    top = static_cast<int16_t>((row << 5) | col);
}

}  // namespace

void pnl_top_clamp() { sheet_clamp(pnl_top, 3, pnl_zoom); }
void spl_top_clamp() { sheet_clamp(spl_top, 4, spl_zoom); }

void smp_top_clamp()
{
    Size s = client_size(2);
    int u = 8 * map_q(smp_zoom);
    int col = smp_top & 0xff, row = (smp_top >> 8) & 0xff;
    clamp(col, row, s.w / u, s.h / u, 64, 64);
    smp_top = static_cast<int16_t>((row << 8) | col);
}

void map_top_clamp()
{
    int u = 8 * map_q(map_zoom);
    int col = map_top & 0xff, row = (map_top >> 8) & 0xff;
    // Measured against the fixed image size, not the window. With 16-pixel cells 64 columns and 56
    // rows fit, so the column becomes 0 and the row at most 8.
    clamp(col, row, kMapW / u, kMapH / u, 64, 64);
    map_top = static_cast<int16_t>((row << 8) | col);
}

void line_writew(int code, int zoom)
{
    Window w = code == kMapCodeEdit ? MAPEdit[2].window
               : code == kMapCodeSmp ? MAPSmap[kSwClient].window
               : code == kMapCodeSpl ? MAPEpnl[kSwClient].window
                                     : MAPSpnl[kSwClient].window;
    XWindowAttributes a{};
    if (!Get_window_atr(w, &a)) return;
    std::vector<GridSeg> g = grid_segments(code, zoom, a.width, a.height);
    if (g.empty()) return;
    std::vector<XSegment> s;
    for (const GridSeg& e : g)
        s.push_back({static_cast<short>(e.x1), static_cast<short>(e.y1), static_cast<short>(e.x2),
                     static_cast<short>(e.y2)});
    // Double dashes draw the gaps too, in the background colour. The gc is shared, so it goes back
    // to solid lines afterwards.
    XSetLineAttributes(display, gc, 0, LineDoubleDash, CapButt, JoinMiter);
    Drawsegmentsw(w, gc, s.data(), static_cast<int>(s.size()), fore);
    XSetLineAttributes(display, gc, 0, LineSolid, CapButt, JoinMiter);
}

// Expects the new origin to be set already. A one-row step shifts the buffer and pixmap and
// renders just the exposed row; any other change renders everything.
void panel_scroll_row(int code, int old_top)
{
    bool second = code == kMapCodeSpl;
    uint8_t* buf = second ? spl_dbuf : pnl_dbuf;
    Pixmap pm = second ? splpmap : pnlpmap;
    XImage* img = second ? splimg : pnlimg;
    void (*cnv)(uint8_t*, int, int) = second ? spl_data_cnv : pnl_data_cnv;
    const int d = map_cell_px(cur_prec(), second ? spl_zoom : pnl_zoom);
    // D is the byte size of one cell row: 16 * 2048 = 32768 for 16-pixel cells. Both panel buffers
    // have the same size.
    const size_t size = sizeof pnl_dbuf, D = static_cast<size_t>(d) * kPnlW;
    const int row = ((second ? spl_top : pnl_top) >> 5) & 511, old = (old_top >> 5) & 511;
    if (row == old - 1) {
        // The ranges overlap, hence memmove.
        std::memmove(buf + D, buf, size - D);
        cnv(buf, 1, 0);
        XCopyArea(display, pm, pm, gc, 0, 0, kPnlW, static_cast<unsigned>(kPnlH - d), 0, d);
        Imageputp(pm, gc, img, 0, 0, 0, 0, kPnlW, d);
    } else if (row == old + 1) {
        std::memmove(buf, buf + D, size - D);
        // The offset counts cells: with 16-pixel rows, (512 / 16 - 1) * 32 = 992.
        cnv(buf + size - D, 1, (kPnlH / d - 1) * 32);
        XCopyArea(display, pm, pm, gc, 0, d, kPnlW, static_cast<unsigned>(kPnlH - d), 0, 0);
        Imageputp(pm, gc, img, 0, kPnlH - d, 0, kPnlH - d, kPnlW, d);
    } else if (second) {
        spl_view_refresh();
    } else {
        pnl_view_refresh();
    }
}
