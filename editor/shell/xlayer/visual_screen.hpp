// The screen of a display that offers a wanted kind of visual: the programs that draw in true
// colour find their 24-bit screen beside an 8-bit default screen of the same server.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The default screen when it has a visual of `depth` and class `visual_class`, else the first
// other screen that has one; its visual in `*info`. -1 when no screen of the display has one.
int visual_screen(Display* dpy, int depth, int visual_class, XVisualInfo* info);
