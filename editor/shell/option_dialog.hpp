// The OPTION dialog: edits the option record (pointer, list order, interface colours, tablet,
// OBJ transmit mode, automatic-transmission delay); every change takes effect at once.
#pragma once

#include <X11/Xlib.h>

// The sub-menu function OPTION: runs the dialog over the current mode, whose windows
// `mode_redraw` repaints meanwhile; returns 0 when the dialog is closed.
int option_main(void (*mode_redraw)());
// Builds the dialog's windows on first use and maps the frame's subwindows.
void open_opt_win();

// The dialog's windows: the frame and its nine parts (EXIT, titles, then the seven fields).
extern Window OptStage;
extern Window op_win[9];

// Press handlers and redraw functions of the parts, each given the part's index.
void opt_out(long i);
void curssw_chg(long i);
void bgcol_chg(long i);
void fgcol_chg(long i);
void sortsw_chg(long i);
void tabsw_chg(long i);
void trmtime_chg(long i);
void objtmod_chg(long i);
void title0_exp(long i);
void title1_exp(long i);
void curs_exp(long i);
void bgcol_exp(long i);
void fgcol_exp(long i);
void dirst_exp(long i);
void tablet_exp(long i);
void trtime_exp(long i);
void objtrm_exp(long i);
