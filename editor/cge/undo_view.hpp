// The undo button's restores on the window side: each exchanges the recorded copy with the live
// data (undo.hpp) and repaints what it showed.
#pragma once

#include <cstdint>

#include "editor/cge/cge_window_state.hpp"

// A restore: the work pixmap, the canvas XImage, the slot of the current bank image in CGimage
// and the canvas image.
using CGERecover = void (*)(Pixmap work_pixmap, XImage* ximage, uint8_t** image_slot,
                            uint8_t* work_image);
// The restores by undo kind (recovsw).
extern CGERecover recover_table[6];

// Repaints the visible part of the undo rectangle from the current bank image.
void recover_put(Pixmap work_pixmap, XImage* ximage, uint8_t* image, uint8_t* work_image);

// The undo button: the restore of the recorded kind, then the Sub CG window's refresh.
void cge_undo_press(Pixmap* work_pixmap);
