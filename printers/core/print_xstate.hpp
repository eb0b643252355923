// Process-wide X state of a printer program: the display connection, fonts, GCs and pixmaps.
#pragma once

#include <X11/Xlib.h>

// display, visual and depth are the X layer's globals, which a printer program links with the
// layer; print_x.cpp sets them for its one connection of DISPLAY, at depth 8.
#include "editor/shell/xlayer/xlayer_state.hpp"

extern XFontStruct* prfont0;                                 // the small font "6x10"
extern GC prgc0;                                             // GC drawing with prfont0
extern XFontStruct* prfont1;                                 // the large font "8x16"
extern GC prgc1;                                             // GC drawing with prfont1
extern int p_height0;                                        // a text line of the small font
extern int p_height1;                                        // a text line of the large font
extern Pixmap textp1;                                        // the title-line pixmap, 1280 x p_height1
extern Pixmap picture;                                       // the sheet's band pixmap

