// The move and sorted move tools' model: the copy of a rectangle into the move buffer, its
// paste (tiled, opaque or transparent, with or without the palette carried over whole
// characters), the character number of a bank-image cell and the renumbering of a screen bank
// through the pair list. Shared with the Sub CG window's get and put. No X here.
#pragma once

#include <cstdint>

#include "editor/cge/brush.hpp"
#include "editor/cge/tool_dots.hpp"

// The pair list chr_sort holds, per pair, the source character in `new_number` and the target
// in `old_number`. The list ends at the first pair whose source is 0xffff.
constexpr uint16_t kNoChar = 0xffff;

// Copies the inclusive rectangle of the bank image into mvarea (width and height minus one).
void move_area_get(const uint8_t* image, DotRect r);
// The character number 0-1023 of the bank-image cell holding dot (x, y), or -1 outside.
int image_chr_no(int x, int y);
// Empties the pair list, then gives the next pairs, cell by cell of the rectangle (rows from the
// top, cells from the left), the character numbers of the cells as sources.
void chr_sort_sources(DotRect cells);
// Gives the pairs from the first, cell by cell of the rectangle, the cells' numbers as targets.
void chr_sort_targets(DotRect cells);
// Renumbers the 4096 cells of screen bank cge_sort_bank through chr_sort and records the undo:
// the pair list in rcv_chr_sort and each cell it changed in rcv_sort_cells.
void sort_screen_cells();
// Pastes mvarea into the target rectangle, tiled, cut at the last visible column and row of g;
// repaints the written dots into the canvas image. Returns the canvas rectangle to put.
CanvasRect move_paste(uint8_t* image, uint8_t* work, const CanvasGeometry& g, DotRect target);
// The put's target after the click or drag: at least the buffer's size.
DotRect move_put_target(DotRect target);
// The sorted put's target: the cell under the dot, widened to the buffer (at least one cell).
DotRect move2_put_target(int x, int y);

// What a press of the move tools does by their sub-state (0: no selection yet) and button.
enum class MovePhase { none, select, put };
MovePhase move_phase(int substate, int button, bool tablet);
