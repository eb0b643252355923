// Reference renderings of EUC-JP texts and window read-back for the converters' GUI tests.
#include "testing/text_reference.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <clocale>

namespace kivtest {

namespace {

// Takes ownership of `img` and destroys it, so callers pass XGetImage's result straight in. A null
// image gives an empty vector; otherwise pixel (i, j) lands at index j * width + i.
std::vector<unsigned long> image_pixels(XImage* img, unsigned width, unsigned height) {
    std::vector<unsigned long> out;
    if (!img) return out;
    out.reserve(static_cast<size_t>(width) * height);
    for (unsigned j = 0; j < height; ++j)
        for (unsigned i = 0; i < width; ++i)
            out.push_back(XGetPixel(img, static_cast<int>(i), static_cast<int>(j)));
    XDestroyImage(img);
    return out;
}

}  // namespace

std::vector<unsigned long> euc_text_pixels(XClient& c, const char* base_names, const std::string& text,
                                           unsigned long fg, unsigned long bg, unsigned width) {
    Display* d = c.dpy();
    // Copied into a string because the next setlocale call may overwrite the buffer this one
    // returns.
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    std::vector<unsigned long> out;
    if (std::setlocale(LC_CTYPE, "ja_JP.eucJP")) {
        char** missing = nullptr;
        int nmissing = 0;
        char* def = nullptr;
        // The font set is bound to the locale current at its creation, so this must come after the
        // switch to ja_JP.eucJP.
        XFontSet fs = XCreateFontSet(d, base_names, &missing, &nmissing, &def);
        if (missing) XFreeStringList(missing);
        if (fs) {
            Pixmap p = XCreatePixmap(d, DefaultRootWindow(d), width, 16, DefaultDepth(d, DefaultScreen(d)));
            GC gc = XCreateGC(d, p, 0, nullptr);
            // A new pixmap's contents are undefined, and the image string paints only the text's
            // own extent: the rest of the area needs this fill to compare equal.
            XSetForeground(d, gc, bg);
            XFillRectangle(d, p, gc, 0, 0, width, 16);
            XSetForeground(d, gc, fg);
            XSetBackground(d, gc, bg);
            XmbDrawImageString(d, p, fs, gc, 0, 14, text.data(), static_cast<int>(text.size()));
            out = image_pixels(XGetImage(d, p, 0, 0, width, 16, AllPlanes, ZPixmap), width, 16);
            XFreeGC(d, gc);
            XFreePixmap(d, p);
            XFreeFontSet(d, fs);
        }
    }
    std::setlocale(LC_CTYPE, before.c_str());
    return out;
}

std::vector<unsigned long> window_pixels(XClient& c, Window w, int x, int y, unsigned width,
                                         unsigned height) {
    // Reading a window that is gone or unmapped is an X error; the handler XClient installs
    // ignores it, and the null image becomes an empty vector.
    return image_pixels(XGetImage(c.dpy(), w, x, y, width, height, AllPlanes, ZPixmap), width, height);
}

int pixels_differing(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b) {
    // Two empty vectors count as equal and give 0, so wait_for_text rules out an empty reference
    // first.
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

int wait_for_text(XClient& c, Window w, int x, int y, unsigned width, const char* base_names,
                  const std::string& text, unsigned long fg, unsigned long bg) {
    const std::vector<unsigned long> want = euc_text_pixels(c, base_names, text, fg, bg, width);
    if (want.empty()) return -1;
    int diff = -1;
    eventually([&] {
        // A failed read-back gives -1 here, which keeps the polling going; it is also the result
        // if the last try fails.
        diff = pixels_differing(window_pixels(c, w, x, y, width, 16), want);
        return diff == 0;
    });
    return diff;
}

}  // namespace kivtest
