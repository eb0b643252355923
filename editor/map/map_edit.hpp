// The map editor's edits as plain code on the MAP state: the undo record, the tools' cell
// changes, character and panel renumbering and the conversion of a screen into a map. The
// window side wraps each with its rubber band, wait cursor and redraw.
#pragma once

#include <cstdint>

#include "editor/map/map_state.hpp"

// Per-visit reset: tool 0, no selections, no undo record, picked ends 0.
void map_model_reset();

// Cell access.
inline ScreenCell& sheet_cell(int bank, int p) { return *plchar[(bank & 3) * kPanelCells + (p & 0x3fff)]; }
inline MapCell& map_cell(int map, int i) { return *mpchar[(map & 3) * kMapCells + (i & 4095)]; }
// The panel number of a sheet position (column, row) with panels of w x h.
inline int panel_number(int column, int row, int w, int h) { return column / w + (row / h) * (32 / w); }

// Button group of a button number: 1, 0, or -1 for none (tablet option aware).
int tool_button_group(int button);
// Adds the origin and rounds the corners down to the panel grid.
void snap_rect(SelRect& r, int pw, int ph, int ocol, int orow);
void snap_point(uint16_t& col, uint16_t& row, int pw, int ph, int ocol, int orow);
// The origin (column, row) of a window code's view.
void view_origin(int code, int& ocol, int& orow);

// Undo records. `dcol`/`drow` 0xffff: no destination.
void save_panel_undo(const SelRect& r, int dcol, int drow, int code);
void pnl_save_undo(uint32_t first, uint32_t last);  // corners column << 16 | row, kind 0
void save_map_undo(const SelRect& r, int dcol, int drow);
// Writes the record back into its sheet or map and marks the restored sheet positions; returns
// the kind restored (0, 1, 2) or 255. Leaves the record in place: `rcv_drop` ends it.
int rcv_restore();
void rcv_drop();
inline int rcv_kind() { return rcv[kRcvKind]; }

// A sheet cell receiving character n of the current map's panel bank's character bank.
void put_char(ScreenCell& cell, int n, const BankRecord& rec);
// Writes the character block `src` (character sub-window cells) at window cell (dcol, drow)
// of the panel view, limited to vcols x vrows window cells.
void pnl_put_chars(const SelRect& src, int dcol, int drow, int vcols, int vrows);
// Fills the window-cell rectangle `dst` with copies of the character block.
void pnl_fill_chars(const SelRect& src, const SelRect& dst, int vcols, int vrows);
// Clears the set flags of a window-cell rectangle of the panel (0x308) or second panel view.
void pnl_clear_cells(const SelRect& r, int code);
// Map side: a panel block `src` (sheet positions) at map position (dcol, drow).
void map_put_panels(const SelRect& src, int dcol, int drow, int pw, int ph);
void map_fill_panels(const SelRect& src, const SelRect& dst, int pw, int ph);
void map_clear_cells(const SelRect& r, int pw, int ph);
// Move buffers.
void copy_panel_block(const SelRect& r, int code);
void copy_map_block(const SelRect& r, int code);
void pnl_paste_block(int sw, int sh, const SelRect& dst, int code, int vcols, int vrows);
void map_paste_block(int sw, int sh, const SelRect& dst, int pw, int ph);
// Attribute, flip, priority on window cells of the panel view.
void pnl_set_palette(const SelRect& r, int offset);
void pnl_flip_cells(const SelRect& r, int direction);  // 1 horizontal, 2 vertical
void pnl_set_priority(const SelRect& r, int value);
// Renumbering.
void map_chg_cells(uint32_t first, uint32_t last, int w, int h);
void pnl_chg_cells(const SelRect& r, int absolute);
void map_chg_all_cells();   // records the whole map, renumbers it
void pnl_chg_all_cells();   // records the whole sheet, renumbers it
// Rounds the used first cells of the current map to its panel grid.
void map_round_to_panels();
// Picks the renumbering ends.
void chr_pick(int character, int group);
void pnl_pick(int panel, int group);

// Conversion of screen bank `sbank` into the current map.
int panel_find_free(int bank, int w, int h, int start);
int panel_find_same(int bank, int w, int h, int i, const uint8_t* work);
void panel_store_block(int bank, int p, int w, int h, int i);
// Returns 0, or -1 when the sheet had no free slot (nothing changed, no undo record).
int scr_map_cnv_cells();
