// Small pieces the shared dialogs have in common.
#pragma once

#include <X11/Xlib.h>

namespace dialog {

// A font's text height: its maximum ascent plus its maximum descent.
inline int font_height(const XFontStruct* f) { return f->max_bounds.ascent + f->max_bounds.descent; }

}  // namespace dialog

using dialog::font_height;
