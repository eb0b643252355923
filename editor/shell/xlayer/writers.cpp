// The text writers: one line of text per window, placed from the window's current size, and
// the signed decimal and hexadecimal readouts.
#include "editor/shell/xlayer/writers.hpp"

#include <cstdlib>

#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

namespace {

enum Place { kCentre, kMargin5, kMargin0 };

int left_of(Place p, int window_width, int text_w) {
    switch (p) {
    case kCentre: return (window_width - text_w) / 2;
    case kMargin5: return 5;
    default: return 0;
    }
}

void write16(const XWindowAttributes& a, Window w, const char* s, XFontStruct* f, GC g, Place p,
             bool reversed) {
    int x = left_of(p, a.width, text_width16(f, s));
    int y = (a.height - font_height(f)) / 2;
    if (reversed)
        text_write16_color(w, g, x, y, s, f, back, fore);
    else
        text_write16(w, g, x, y, s, f);
}

void write8(const XWindowAttributes& a, Window w, const char* s, XFontStruct* f, GC g, Place p,
            bool reversed) {
    int x = left_of(p, a.width, text_width(f, s));
    int y = (a.height - font_height(f)) / 2;
    if (reversed)
        text_write_color(w, g, x, y, s, f, back, fore);
    else
        text_write(w, g, x, y, s, f);
}

void centred_readout(Window w, const char* text, GC g, XFontStruct* f) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, w, &a)) return;
    int x = a.width / 2 - text_width(f, text) / 2;
    int y = a.height / 2 - font_height(f) / 2;
    text_write(w, g, x, y, text, f);
}

}  // namespace

void jstext_write_s(XWindowAttributes a, Window w, const char* s) { write16(a, w, s, jfonts, jgcs, kCentre, false); }
void jstext_write_ns(XWindowAttributes a, Window w, const char* s) { write16(a, w, s, jfonts, jgcs, kMargin5, false); }
void jstext_write_ns0(XWindowAttributes a, Window w, const char* s) { write16(a, w, s, jfonts, jgcs, kMargin0, false); }
void jstext_write_sr(XWindowAttributes a, Window w, const char* s) { write16(a, w, s, jfonts, jgcs, kCentre, true); }
void jstext_write_nsr(XWindowAttributes a, Window w, const char* s) { write16(a, w, s, jfonts, jgcs, kMargin5, true); }
void jmtext_write_s(XWindowAttributes a, Window w, const char* s) { write16(a, w, s, jfontm, jgcm, kCentre, false); }
void jmtext_write_ns(XWindowAttributes a, Window w, const char* s) { write16(a, w, s, jfontm, jgcm, kMargin5, false); }
void jmtext_write_ns0(XWindowAttributes a, Window w, const char* s) { write16(a, w, s, jfontm, jgcm, kMargin0, false); }
void jmtext_write_sr(XWindowAttributes a, Window w, const char* s) { write16(a, w, s, jfontm, jgcm, kCentre, true); }
void jmtext_write_nsr0(XWindowAttributes a, Window w, const char* s) { write16(a, w, s, jfontm, jgcm, kMargin0, true); }
void astext_write_s(XWindowAttributes a, Window w, const char* s) { write8(a, w, s, afonts, agcs, kCentre, false); }
void astext_write_ns0(XWindowAttributes a, Window w, const char* s) { write8(a, w, s, afonts, agcs, kMargin0, false); }
void astext_write_sr(XWindowAttributes a, Window w, const char* s) { write8(a, w, s, afonts, agcs, kCentre, true); }
void astext_write_nsr0(XWindowAttributes a, Window w, const char* s) { write8(a, w, s, afonts, agcs, kMargin0, true); }
void amtext_write_s(XWindowAttributes a, Window w, const char* s) { write8(a, w, s, afontm, agcm, kCentre, false); }
void amtext_write_ns(XWindowAttributes a, Window w, const char* s) { write8(a, w, s, afontm, agcm, kMargin5, false); }
void amtext_write_ns0(XWindowAttributes a, Window w, const char* s) { write8(a, w, s, afontm, agcm, kMargin0, false); }
void amtext_write_sr(XWindowAttributes a, Window w, const char* s) { write8(a, w, s, afontm, agcm, kCentre, true); }
void amtext_write_nsr(XWindowAttributes a, Window w, const char* s) { write8(a, w, s, afontm, agcm, kMargin5, true); }

void number_text_dec(int value, char out[6]) {
    out[0] = value < 0 ? '-' : '+';
    // The magnitude as a wider type: the negation of the smallest int must not overflow.
    long long v = value;
    int m = static_cast<int>((v < 0 ? -v : v) % 10000);
    for (int i = 4; i >= 1; --i) {
        out[i] = static_cast<char>('0' + m % 10);
        m /= 10;
    }
    out[5] = '\0';
}

void number_text_hex3(int value, char out[4]) {
    static const char number[] = "0123456789ABCDEF";
    out[0] = number[(value >> 8) & 0xF];
    out[1] = number[(value >> 4) & 0xF];
    out[2] = number[value & 0xF];
    out[3] = '\0';
}

void NumberWC00(Window w, int value, GC g, XFontStruct* font) {
    char t[6];
    number_text_dec(value, t);
    centred_readout(w, t, g, font);
}

void NumberWriteHEX3(Window w, int value, GC g, XFontStruct* font) {
    char t[4];
    number_text_hex3(value, t);
    centred_readout(w, t, g, font);
}
