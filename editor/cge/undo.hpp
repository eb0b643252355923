// One-level undo of the character editor: the snapshot functions the edits call before they
// change anything, and the exchanges that restore a snapshot. Restoring swaps the copy with the
// live data, so a second restore redoes the edit. No X here: the window side repaints after an
// exchange (undo_view.hpp).
#pragma once

#include <cstdint>

#include "editor/cge/brush.hpp"
#include "editor/cge/cge_state.hpp"

// Kinds of the undo copy held in recovsw.
constexpr int kUndoNone = 0, kUndoImage = 1, kUndoColors = 2, kUndoPaletteEntry = 3,
              kUndoToneColors = 4, kUndoSubCG = 5;

// Snapshots. The rectangle covers every character the dots x0..x1, y0..y1 touch, within the
// image.
void backup_type1_pos(int x0, int x1, int y0, int y1);
void backup_type1_data(int x0, int x1, int y0, int y1, const uint8_t* image);
void backup_type1(int x0, int x1, int y0, int y1, const uint8_t* image);
// Colour-table snapshots of the current colour bank; nothing in direct-colour mode, whose
// tables are not colour banks.
void backup_type2();
void backup_type3(int index);
void backup_type4();
void backup_type5(int x0, int x1, int y0, int y1, const uint8_t* image);

// The colour bank whose table the colour snapshot and restore use, or -1 in direct colour.
int undo_colour_bank();

// Exchanges. Each returns 1 when it changed something.
int undo_swap_image();          // kind 1: the current bank's image, and the sort's renumbering
int undo_swap_colors();         // kinds 2 and 4: the current colour bank's table
int undo_swap_palette_entry();  // kind 3: the saved palette-table entry
int undo_swap_subcg();          // kind 5: the Sub CG window's bank image

// Gives the cells of screen bank `bank` that the last sort renumbered (rcv_sort_cells) their
// numbers from before the sort (`back`) or after it; a cell holding neither is left alone.
void undo_sort_remap(int bank, bool back);

// Paints the visible part of the undo rectangle of `image` into the canvas image and returns
// the canvas rectangle painted (width or height 0 when nothing of it is visible).
CanvasRect recover_put_image(const uint8_t* image, uint8_t* work);
