// Window-side pieces the ZEFLIST dialog and the ZEF screens share: the software keyboard with
// its directory list, and the cursor and label helpers (the message window is the shell's).
#pragma once

#include <X11/Xlib.h>

#include "editor/shell/dir_list.hpp"
#include "editor/shell/soft_keyboard.hpp"

// The keyboard of one dialog: its ten parts, frame, edited line and the listing it browses.
struct TargetKeyboard {
    Window ids[kKeybordParts] = {};
    Window frame = 0;
    bool open = false;
    char text[kDirPathMax + 1] = {};
    DirList list{};
    void (*expose)(XEvent) = nullptr;  // the dialog's redraw dispatcher, for the thumb drag
};

// Builds and maps the keyboard at (x, y) (the default place for negative values); false when
// it was already open.
bool tkb_open(TargetKeyboard& k, int x, int y);
void tkb_close(TargetKeyboard& k);
// Reads the listing of the edited line's directory for `ext` and redraws list and thumb.
void tkb_read_dir(TargetKeyboard& k, const char* ext);
void tkb_redraw_text(TargetKeyboard& k);
// Draws keyboard part `part` (shown: the edited line and list are drawn).
void tkb_draw(TargetKeyboard& k, int part, XWindowAttributes a, Window w, const char* ext, bool shown);
// Scrolls the list one row every second pass while the arrow is held (85 ms pauses).
void tkb_step_list(TargetKeyboard& k, bool up, const char* ext);
// The press on the list area at (x, y): a file into the edited line or a directory entered.
void tkb_pick(TargetKeyboard& k, int x, int y, const char* ext);
// The thumb drag from a press at y.
void tkb_scroll(TargetKeyboard& k, int y, const char* ext);
// BS: removes the last character; false when the line was empty.
bool tkb_backspace(TargetKeyboard& k);
// Appends `c` when the line stays within 90 characters; false otherwise.
bool tkb_append(TargetKeyboard& k, char c);
void tkb_set_text(TargetKeyboard& k, const char* text);

// The texts of the target link's codes -1 to -4 (Shift-JIS).
const char* target_code_text(int rc);

void target_wait_cursor();
void target_normal_cursor();
// A label centred in a window, plain or reversed, in the small or medium 8-bit or Shift-JIS font.
enum LabelFont { kSmall8, kMedium8, kSmallJ, kMediumJ };
void target_label(Window w, const char* text, LabelFont font, bool reversed);
