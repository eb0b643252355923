// Finding the screen that carries a wanted visual.
#include "editor/shell/xlayer/visual_screen.hpp"

int visual_screen(Display* dpy, int depth, int visual_class, XVisualInfo* info) {
    const int first = DefaultScreen(dpy);
    if (XMatchVisualInfo(dpy, first, depth, visual_class, info)) return first;
    for (int s = 0; s < ScreenCount(dpy); ++s)
        if (s != first && XMatchVisualInfo(dpy, s, depth, visual_class, info)) return s;
    return -1;
}
