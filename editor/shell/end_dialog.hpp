// The shell's own dialogs: END (save or not, then end the program), ERR (out of memory: the
// state is saved and the program ends) and WARNING (the target-connection reminder at start).
#pragma once

#include <X11/Xlib.h>

#include "editor/shell/xlayer/xlayer_state.hpp"

extern Window EndStage;         // END's frame
extern Window end_win[9];       // its texts, the two choice boxes, YES and NO
extern XButton end_buttons[9];  // their registrations in endsavewind
extern int revsw;               // END's choice: 5 save, 6 do not save

// END: -1 when YES was pressed (the program is to end), 0 for NO.
int end_main(void (*redraw)());
void end_disp();
void dsp0_exp(long i);
void selct_exp(long i);
void select_rev(long n);
void kiv_end(long i);
void kiv_cont(long i);

// ERR: returns once confirmed, with the backups written and modeno0 at -1; the caller then
// leaves its mode and the program ends.
void err_main();
void err_disp();

// WARNING: returns when its button is pressed.
void warning_main();
void caution_disp();
