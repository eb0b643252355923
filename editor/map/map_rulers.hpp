// The labels of the map editor's rulers: where along a ruler each column or row number stands
// and what it reads, for the edit area, the character, sample-map and panel sub-windows; and the
// panel sheet's name line. Plain code on the MAP state, no X.
#pragma once

#include <string>
#include <vector>

#include "editor/map/map_state.hpp"

// One label: its start in pixels along the ruler (the first pixel of its step) and its value.
struct RulerLabel {
    int at;
    unsigned value;
};

// The edit area's and the sample map's rulers: map columns (or rows) from `origin` (0-63), one
// label a map cell at zoom 0 with 8 x 8 characters, over `extent` pixels.
std::vector<RulerLabel> map_ruler_labels(int origin, int zoom, int csize, int extent);
// The character sub-window's column and row rulers with origin `top` (row * 16 + column); a
// row label is the number of the row's first character.
std::vector<RulerLabel> chr_column_labels(int top, int zoom, int extent);
std::vector<RulerLabel> chr_row_labels(int top, int zoom, int extent);
// Pixels between two labels of the character sub-window's rulers.
inline int chr_label_step(int zoom) { return zoom >= 2 ? 32 : 16; }
// A panel sheet view's column ruler (panel columns) and row ruler (the number of the first panel
// of each panel row), from origin column `x0` or row `y0`, with the panel size and character
// size of `rec`.
std::vector<RulerLabel> pnl_column_labels(const BankRecord& rec, int x0, int zoom, int extent);
std::vector<RulerLabel> pnl_row_labels(const BankRecord& rec, int y0, int zoom, int extent);
// "NAME=" and the file name of panel bank `bank`'s file slot after its last "/", with its
// extension.
std::string pnl_sheet_name(int bank);
