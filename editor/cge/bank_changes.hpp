// The press handlers of the bank and option controls: bit mode, colour bank, half, quarter,
// character bank, DOT/CHR, attr, the bit tool's numbers and mode, transparency, the size
// factors and the nuki switch; each steps its value and repaints what depends on it.
#pragma once

#include "editor/cge/cge_window_state.hpp"

void bitmode_change();
void colorbank_change(Window* windows, ColorWindows* colour);
void bg_obj_color_change(Window* windows);
void cell_change(Window* windows);
void charbank_change();
void dot_chr_change(Window* windows);
void attr_mode_change(Window* windows);
// Masks bitno0 and bitno1 with the bit mode's colour mask; returns the mask.
int bitno_change();
void bitno_redisplay(Window* windows);
void bitno_step(XEvent event, int* number);
void bchgmod_step(XEvent event);
void transp_switch(Window* windows);
void transp_step(XEvent event);
void size_factor_step(XEvent event, double* factor, int* index);
void nuki_switch(XEvent event);
