// The map editor's software renderers: panel sheets, maps and the character cells they show,
// into 8-bit images of one colormap cell per pixel; and the panel grid of each view. Plain
// code on the shared pools, no X.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/map/map_state.hpp"

// Character size 0 (8 x 8) or 1 (16 x 16) of a record, kept in range.
inline int map_csize(const BankRecord& r) { return r.charsize ? 1 : 0; }
// Panel width and height in characters of a record (shifts kept to 0-5).
inline int panel_w(const BankRecord& r) { return 1 << (r.pnl_w < 0 ? 0 : r.pnl_w > 5 ? 5 : r.pnl_w); }
inline int panel_h(const BankRecord& r) { return 1 << (r.pnl_h < 0 ? 0 : r.pnl_h > 5 ? 5 : r.pnl_h); }
// Pixels per dot of a zoom 0-1.
inline int map_q(int zoom) { return 4 >> (zoom & 1); }
// Cell size in pixels of a view with `zoom` for a record.
inline int map_cell_px(const BankRecord& r, int zoom) { return (8 << map_csize(r)) * map_q(zoom); }
// The current map's panel bank and its record.
inline int cur_pbank() { return map_pbank[map_bank & 3] & 3; }
inline BankRecord& cur_prec() { return plbank[cur_pbank()]; }

// Fills the 16384 marks of a write-enable table.
void tbl_data_set(uint8_t* table, int value);

// Cell painters: one sheet cell at `out` (its top-left pixel) in lines of `stride` bytes.
void cell_paint8(const ScreenCell& cell, const BankRecord& rec, uint8_t* out, int q, int stride);
void cell_paint16(const ScreenCell& cell, const BankRecord& rec, uint8_t* out, int q, int stride);
void empty_paint8(uint8_t* out, int q, int stride);
void empty_paint16(uint8_t* out, int q, int stride);

// The renderer table: 4 groups of 6 slots by character size; slots 2-5 do nothing.
struct MapRenderTable {
    void (*cell[6])(const ScreenCell&, const BankRecord&, uint8_t*, int, int);
    void (*empty[6])(uint8_t*, int, int);
};
extern const MapRenderTable map_render_tbl;

// Sheet rows*columns cells from sheet position `first` into a 2048-wide image.
void sheet_render(ScreenCell* const* sheet, const BankRecord& rec, uint8_t* out, int first,
                  int rows, int columns, int q, int size);
// A map view of width x height pixels from `origin` (row << 8 | column); only positions whose
// sheet mark in wr_tbl is set are painted, a block whose first cell is unused is cleared.
void map_render(MapCell* const* cells, ScreenCell* const* sheet, const BankRecord& rec,
                uint8_t* out, int q, int width, int height, int stride, int origin);

// The views of the mode on the MAP state.
void pnl_data_cnv(uint8_t* buffer, int one_row, int row_offset);
void spl_data_cnv(uint8_t* buffer, int one_row, int row_offset);
void pnl_data_cnv2(uint8_t* buffer, int first, int rows, int columns);
void spl_data_cnv2(uint8_t* buffer, int first, int rows, int columns);
void map_data_cnv(uint8_t* buffer);
void map_data_cnv2(uint8_t* buffer, int origin, int height, int width, int stride);
void smp_data_cnv(uint8_t* buffer);

// Renders the window-cell rectangle (x0..x1, y0..y1) of a panel view (code 0x308 or 0x408)
// into its buffer; the buffer's x is the sheet column, its y the row below the origin row.
void panel_view_rect(int code, int x0, int y0, int x1, int y1);
// Renders the map rectangle (absolute map cells, inclusive) of the edit area, cut at the view.
void map_view_rect(int x0, int y0, int x1, int y1);

// One grid segment of a view.
struct GridSeg {
    int x1, y1, x2, y2;
};
// The panel grid of a view (code 2, 0x208, 0x308 or 0x408) of a win_w x win_h window.
std::vector<GridSeg> grid_segments(int code, int zoom, int win_w, int win_h);
