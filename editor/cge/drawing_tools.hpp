// The canvas tools of the character editor on the window side: the tool table the canvas press
// runs, the pixel and pencil tools, the pen value with its chord wait and the eyedropper.
#pragma once

#include <cstdint>

#include "editor/cge/cge_window_state.hpp"

// A tool: the work pixmap, the current bank image, the canvas image and its XImage. The press
// is the current event.
using CGETool = void (*)(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image,
                         XImage* ximage);
// The tools by number; the tools still to come do nothing yet.
extern CGETool cge_menu[19];

void cge_pixel(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage);
void cge_pencil(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage);

// The pen value of the current press: waits `wait_us` for a chord without the tablet; -1 when
// the press draws nothing.
int pen_value(Window* windows, uint8_t* image, int wait_us);
// The eyedropper: the dot under the current press into spuit_color.
void _spuit(Window* windows, uint8_t* image);
