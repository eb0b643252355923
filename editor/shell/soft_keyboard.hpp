// The software keyboard window and the message window of the sub-menu dialogs, and the drawing
// of their fixed parts.
#pragma once

#include <X11/Xlib.h>

// Keyboard parts, in the order keybord_disp stores them.
enum KeybordPart {
    kKeyTitle, kKeyLine, kKeyListUp, kKeyListDown, kKeyScrollBar, kKeyListArea, kKeyArea,
    kKeyBS, kKeyCLR, kKeyClose, kKeybordParts
};
// Message window parts: the text area, then YES and NO (kind 0) or the confirm button (kind 1).
enum MassagePart { kMsgText, kMsgYes, kMsgNo, kMassageParts };
enum { kMsgConfirm = kMsgYes };

// Creates the keyboard frame (at (x, y), (150, 480) for negative values) and its ten parts,
// unmapped.
void keybord_disp(Window ids[kKeybordParts], Window* frame, int x, int y);
// Creates the message frame, its text area and, for kind 0, YES and NO, for kind 1 the confirm
// button, unmapped.
void massage_disp(Window ids[kMassageParts], Window* frame, int kind);

// Draws a text at (5, 2) of the edited line (not cleared first).
void print_str(Window w, const char* text);
// Draws the key area: the grid and the 78 caps.
void alphabet_drw(XWindowAttributes attr, Window w);
// Labels BS (0), CLR (1) and Close (2).
void keyb_title_drw(XWindowAttributes attr, Window w, int index);
// Labels YES (kind 0, index 0), NO (kind 0, index 1) or the confirm button (kind 1, index 0).
void msg_title_drw(XWindowAttributes attr, Window w, int index, int kind);
// The arrows of the list up and list down buttons.
void scrold_drw(XWindowAttributes attr, Window w);
void scrolu_drw(XWindowAttributes attr, Window w);
