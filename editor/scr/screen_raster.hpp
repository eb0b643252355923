// The screen rasteriser: screen cells into the bytes of the edit-area and sub-screen images,
// and a whole character bank into the character window's image. Every byte is a colormap cell
// number in the palette space of the bank's bit mode. Plain code, no X.
#pragma once

#include <cstdint>

#include "editor/scr/scr_state.hpp"

// What a cell writer needs besides the cell: the first character of the character bank, the
// bit mode, the background byte and the destination's line length in bytes.
struct CellRaster {
    Character* const* bank;  // chars + character bank * 1024
    int bitmode;
    uint8_t back;
    int stride;
};

// The raster context of a screen bank record (its character bank and bit mode), lines of
// `stride` bytes.
CellRaster cell_raster_of(const BankRecord& r, int stride = kScrImageW);

// One 8 x 8 cell at `dst` (its top-left pixel), each dot d x d pixels.
void raster_cell8(const CellRaster& cr, const ScreenCell& cell, uint8_t* dst, int d);
// One 16 x 16 cell (characters n, n + 1, n + 16, n + 17).
void raster_cell16(const CellRaster& cr, const ScreenCell& cell, uint8_t* dst, int d);

// The same on the current screen bank's record and the 1024-byte-wide images.
void zoom_normal8(const ScreenCell& cell, uint8_t* dst, int d);
void zoom_normal16(const ScreenCell& cell, uint8_t* dst, int d);

// Pixels per dot of an edit or sub-screen zoom: 4 (zoom 0) or 2 (zoom 1).
inline int scr_dot_pixels(int zoom) { return zoom ? 2 : 4; }
// The view table row of a cell size and zoom.
const ScrViewGeometry& scr_geometry(int charsize, int zoom);
// The view table row of the current bank and edit zoom.
const ScrViewGeometry& scr_current_geometry();

// Renders the cells of bank `bank` shown from origin (x0, y0) at cell size `charsize` and
// `zoom` into a 1024 x 896 buffer, with the raster context `cr`; cells past entry 4095 are not
// drawn. Returns 0, or -1 for a cell size outside 0-1 (nothing drawn).
int scr_render_view(uint8_t* buf, const CellRaster& cr, int bank, int x0, int y0, int charsize,
                    int zoom);
// The edit area of the current bank into `buf` (scr_image in the mode); -1 as above.
int scr_data_cnv_buffer(uint8_t* buf);
// The sub-screen view (s_element's bank, origin and zoom with the current bank's character
// bank, bit mode and cell size) into `buf`; -1 as above.
int scr_scr_data_cnv_buffer(uint8_t* buf);
// Renders the current bank's cell (col, row) at view cell (vc, vr) into `buf`.
void scr_render_cell(uint8_t* buf, int vc, int vr, int col, int row);

// One character bank into a 512-byte-wide image: the record's character bank, bit mode and cell
// size (nothing for cell sizes outside 0-1), each dot (1 << zoom) pixels, with the dashed grid
// in the last pixel column and row of each character.
void char_data_cnv(uint8_t* image, const BankRecord* records, int index, int zoom);
// Pixels per character of a character window zoom: 8, 16 or 32.
inline int chr_char_pixels(int zoom) { return 8 << (zoom < 0 ? 0 : zoom > 2 ? 2 : zoom); }
