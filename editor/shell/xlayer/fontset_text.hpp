// EUC-JP texts drawn through an X font set whatever the user's locale. A font set only draws the
// encoding of the locale it was made in, and a user's locale is seldom EUC-JP: the set is made
// under a UTF-8 character type (the user's own when it is one, else C.UTF-8 for that one call)
// and the texts are turned into UTF-8 as they are drawn.
#pragma once

#include <X11/Xlib.h>

#include <string>

struct EucFontSet {
    XFontSet set = nullptr;
    bool utf8 = false;       // made under a UTF-8 character type (else under the user's, as a last resort)
    bool user_euc = false;   // the user's own character type is EUC-JP
};

// The font set of the comma-separated `base_names`; missing character sets are accepted. `set`
// is null when not even a partial set can be made.
EucFontSet euc_font_set(Display* dpy, const char* base_names);
void free_euc_font_set(Display* dpy, EucFontSet& fs);

// The first `n` bytes of the EUC-JP `text` as an image string (background filled) with its
// baseline at (x, y).
void euc_draw_image_string(Display* dpy, Drawable d, const EucFontSet& fs, GC gc, int x, int y,
                           const char* text, int n);
// The same for a text in the user's own encoding (a file or directory name).
void name_draw_image_string(Display* dpy, Drawable d, const EucFontSet& fs, GC gc, int x, int y,
                            const char* text, int n);
