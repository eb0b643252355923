// Small shared helpers: hexadecimal texts, path and date helpers of the file selector, the
// settings directory, the step of a value field for a mouse button, and do-nothing handlers.
#pragma once

#include <X11/Xlib.h>

void htos(unsigned value, char* buf, int n);
void htojs(unsigned value, char* buf, int n);
char* rrindex(char* text, int c);
void month_chg(const char* time_text, char* out);
// The settings directory prefix is get_envhome of editor/shell/settings_dir.hpp.
// The named variable's value and "/", bounded to `cap` bytes; empty when unset. False, and
// empty, when it does not fit: the caller refuses it rather than take the working directory.
bool get_env(const char* name, char* out, int cap = 256);
int get_ud(XButtonEvent ev);
void dummy();
int dummy0();
