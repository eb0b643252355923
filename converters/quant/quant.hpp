// Colour-reduction core: the N-colour median cut and the palette-group quantiser
// over the 256x256 work image of quant_state.hpp.
#pragma once

#include "converters/quant/quant_state.hpp"

// Median cut: call makehist (store its result in colors), mediancut, free the histogram
// with freehist, then colorchg.
int makehist();
void mediancut();
void freehist();
void colorchg();

// Palette groups over 8x8 tiles: setnullchr, setscpalet(k), then quant0 for every
// sub-palette in use and step2, repeated by quant_palette_groups until the error stops falling.
void setnullchr();
void setscpalet(int k);
void quant0(int p);
int sel_divide_cell(int n);
void divide(int i, int j);
void calc(int box);
void makecolor(int p, int k);
double step2();
int gosa(int x, int y, int p, unsigned char* choices);
int ppm_getcolor(int p, int x, int y);

// The whole iteration of the palette groups with sub-palettes 0..k-1 marked in usep;
// returns the total error of the last pass.
int quant_palette_groups(int k);
