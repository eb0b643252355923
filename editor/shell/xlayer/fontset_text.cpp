// Font sets under a UTF-8 character type, and EUC-JP texts drawn through them.
#include "editor/shell/xlayer/fontset_text.hpp"

#include <langinfo.h>

#include <clocale>
#include <cstring>

#include "editor/shell/xlayer/sjis.hpp"

namespace {

// The answer follows the LC_CTYPE locale in force at the moment of the call, so it changes after
// setlocale. Two spellings are compared because systems name the same codeset differently.
bool codeset_is(const char* a, const char* b) {
    const char* cs = nl_langinfo(CODESET);
    return cs && (std::strcmp(cs, a) == 0 || std::strcmp(cs, b) == 0);
}
bool codeset_is_utf8() { return codeset_is("UTF-8", "utf8"); }

void draw(Display* dpy, Drawable d, const EucFontSet& fs, GC gc, int x, int y, const char* text,
          int n, bool euc) {
    if (!fs.set || n <= 0) return;
    // A set not made under UTF-8 gets the bytes unconverted.
    if (!fs.utf8) {
        XmbDrawImageString(dpy, d, fs.set, gc, x, y, text, n);
        return;
    }
    std::string u(text, static_cast<size_t>(n));
    if (euc) u = euc_to_utf8(u);
    // The length is taken after conversion, since the byte count changes: a two-byte EUC kanji
    // becomes three bytes.
    Xutf8DrawImageString(dpy, d, fs.set, gc, x, y, u.data(), static_cast<int>(u.size()));
}

}  // namespace

EucFontSet euc_font_set(Display* dpy, const char* base_names) {
    EucFontSet fs;
    const char* now = std::setlocale(LC_CTYPE, nullptr);
    // Copied, because a later setlocale may overwrite the string that the query returned.
    const std::string user = now ? now : "C";
    fs.utf8 = codeset_is_utf8();
    // Must be asked before the switch below, after which the codeset would no longer be the
    // user's.
    fs.user_euc = codeset_is("EUC-JP", "eucJP");
    // Only for the making of the set: Xlib binds the set to the locale current at that moment.
    if (!fs.utf8)
        fs.utf8 = (std::setlocale(LC_CTYPE, "C.UTF-8") || std::setlocale(LC_CTYPE, "C.utf8")) &&
                  codeset_is_utf8();
    char** missing = nullptr;
    int nmissing = 0;
    char* def = nullptr;
    fs.set = XCreateFontSet(dpy, base_names, &missing, &nmissing, &def);
    // The list is ours to free; `def` belongs to the font set and is left alone.
    if (missing) XFreeStringList(missing);
    std::setlocale(LC_CTYPE, user.c_str());
    return fs;
}

void free_euc_font_set(Display* dpy, EucFontSet& fs) {
    if (fs.set) XFreeFontSet(dpy, fs.set);
    // Null makes a repeated call harmless and later draws return at once.
    fs.set = nullptr;
}

void euc_draw_image_string(Display* dpy, Drawable d, const EucFontSet& fs, GC gc, int x, int y,
                           const char* text, int n) {
    draw(dpy, d, fs, gc, x, y, text, n, true);
}

void name_draw_image_string(Display* dpy, Drawable d, const EucFontSet& fs, GC gc, int x, int y,
                            const char* text, int n) {
    draw(dpy, d, fs, gc, x, y, text, n, fs.user_euc);
}
