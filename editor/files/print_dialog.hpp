// The PRINT sub-menu's window side: the dialog's windows by index, its state, the layout and
// redraw (print_windows.cpp), and the loop, the settings, the printers and the queue
// (print_dialog.cpp).
#pragma once

#include <X11/Xlib.h>

constexpr int kCopyWindows = 62;
// Frames: the dialog, the printer panel, the settings panel, the queue panel, the message box.
enum CopyFrame { kCopyDialog, kCopyPrinters, kCopySettings, kCopyQueue, kCopyMessage, kCopyFrames };

extern Window copy_win[kCopyWindows];   // the dialog's windows by index
extern Window copy_frame[kCopyFrames];  // its frames
extern int copy_sel;                    // window 24-37 of the type chosen in this opening, or -1
extern int copy_cmd;                    // window 1-5 of the running or armed command, or -1
extern int copy_msg_kind;               // 0 YES/NO, 1 the confirm button
extern int copy_pnl_w, copy_pnl_h;      // panel size of the print panel bank, in characters
extern int copy_pnl_row, copy_pnl_max;  // panels per sheet row, last panel number
extern int copy_pnl_init;               // the PNL NO range was set to the first bank

// The sub-menu entry: runs the dialog over the running mode; returns 0.
int copy_main(void (*mode_redraw)());

// Builds the frames and windows 0-58, unmapped.
void cop_disp(Window* windows, Window* frames);
// Draws window `index` for an Expose event.
void copy_exp(int index, int chosen, int msg_kind, Window w, XEvent ev);
// The dialog's expose dispatcher.
void copy_expose(XEvent ev);
// A status text (Shift-JIS) in the message line.
void copy_message(const char* sjis_text);
void copy_list_redraw();
void copy_bar_redraw();
