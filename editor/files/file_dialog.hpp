// The FILE sub-menu's window side: the dialog's windows by index, its state kept from one
// opening to the next, the layout and redraw (file_windows.cpp), and the loop, the slot
// editing and the six commands (file_dialog.cpp).
#pragma once

#include <X11/Xlib.h>

#include "editor/files/file_slots.hpp"
#include "editor/shell/dir_list.hpp"

constexpr int kFileWindows = 105;  // 0-92 pressable, 94-104 containers
constexpr int kFilePressable = 93;

extern Window file_win[kFileWindows];     // the dialog's windows by index
extern char file_path[kFilePathMax + 1];  // the edited path of the keyboard
extern int file_sel;                      // selected window index, -1 none
extern int file_kbd_open;                 // 1 while the keyboard is open
extern int file_msg_kind;                 // 0 YES/NO, 1 the confirm button
extern DirList file_dir;                  // the directory shown in the keyboard's list

// The sub-menu entry: runs the dialog over the running mode; returns 0.
int file_main(void (*redraw)());

// Builds windows 94, 95, 0-23, 96-102 and 24-79, unmapped.
void open_file_win(Window* win);
// Draws window `index` for an Expose event.
void file_exp(XEvent ev, XWindowAttributes attr, int index, Window w, const char* path, int sel,
              int msg_kind, DirList dir);
// The dialog's expose dispatcher (Expose with count 0 of windows 0-92).
void file_expose(XEvent ev);
// The list extension of the current selection: ".FLS" for the file list, else the slot's.
const char* file_sel_ext();
void file_list_redraw(const char* ext);
void file_bar_redraw();
