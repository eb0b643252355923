// The text writers (one line of text in one window, centred or at a fixed margin, normal or
// reversed) and the decimal and hexadecimal number writers.
#pragma once

#include <X11/Xlib.h>

// A font's text height: its maximum ascent plus its maximum descent.
inline int font_height(const XFontStruct* f) { return f->max_bounds.ascent + f->max_bounds.descent; }

void jstext_write_s(XWindowAttributes a, Window w, const char* sjis);
void jstext_write_ns(XWindowAttributes a, Window w, const char* sjis);
void jstext_write_ns0(XWindowAttributes a, Window w, const char* sjis);
void jstext_write_sr(XWindowAttributes a, Window w, const char* sjis);
void jstext_write_nsr(XWindowAttributes a, Window w, const char* sjis);
void jmtext_write_s(XWindowAttributes a, Window w, const char* sjis);
void jmtext_write_ns(XWindowAttributes a, Window w, const char* sjis);
void jmtext_write_ns0(XWindowAttributes a, Window w, const char* sjis);
void jmtext_write_sr(XWindowAttributes a, Window w, const char* sjis);
void jmtext_write_nsr0(XWindowAttributes a, Window w, const char* sjis);
void astext_write_s(XWindowAttributes a, Window w, const char* text);
void astext_write_ns0(XWindowAttributes a, Window w, const char* text);
void astext_write_sr(XWindowAttributes a, Window w, const char* text);
void astext_write_nsr0(XWindowAttributes a, Window w, const char* text);
void amtext_write_s(XWindowAttributes a, Window w, const char* text);
void amtext_write_ns(XWindowAttributes a, Window w, const char* text);
void amtext_write_ns0(XWindowAttributes a, Window w, const char* text);
void amtext_write_sr(XWindowAttributes a, Window w, const char* text);
void amtext_write_nsr(XWindowAttributes a, Window w, const char* text);

// The readout texts: "+0000".."-9999" (value mod 10000 with its sign) and three hex digits.
void number_text_dec(int value, char out[6]);
void number_text_hex3(int value, char out[4]);
void NumberWC00(Window w, int value, GC g, XFontStruct* font);
void NumberWriteHEX3(Window w, int value, GC g, XFontStruct* font);
