// The YES/NO wait of the sub-menu dialogs and the centred texts of their message windows.
#pragma once

#include <X11/Xlib.h>

// Waits for a press on the YES (1) or the NO (0) window; while it waits, Expose events repaint
// the dialog (`dialog_expose`, given the event) and the editing mode's windows (`mode_redraw`).
int yes_no(Window frame, Window yes, Window no, void (*dialog_expose)(XEvent),
           void (*mode_redraw)());

// The message writers: each clears the text area, draws its centred lines and flushes.
void print_msg0(Window w, const char* text, const char* sjis);
void print_msg1(Window w, const char* sjis1, const char* sjis2);
void print_msg2(Window w, int slot, const char* sjis);
void print_msg3(Window w, int slot, const char* sjis1, const char* sjis2);
void print_msg3x(Window w, int slot, const char* name, const char* label, const char* last,
                 int new_bitmode, int saved_bitmode);
void print_msg4(Window w, const char* text, const char* sjis1, const char* sjis2);
void print_msg5(Window w, const char* sjis1, const char* sjis2, const char* sjis3);
void print_msg6(Window w, const char* sjis);

// The file name a FILE slot shows: its path and the extension its flag word selects.
void slot_file_name(int slot, char* out, int cap);
