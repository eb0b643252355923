// Storage of the colour-reduction core's globals.
#include "converters/quant/quant_state.hpp"

int xwide = 256;
int ywide = 256;
unsigned char* msx = nullptr;
unsigned char* mask = nullptr;
unsigned char* palet = nullptr;
unsigned char* fz = nullptr;
unsigned char sc[32 * 32];
// All zero at program start, so no sub-palette counts as in use until a caller marks it.
unsigned char usep[8];

HistRecord* chist = nullptr;
int colors = 0;
int newcolors = 15;
int axisflag = 0;
int meanmode = 0;
unsigned char maskrgb[3] = {255, 204, 85};

int bit2flag = 0;

int32_t h[32][32][32];
int32_t hr[32][32][32];
int32_t hg[32][32][32];
int32_t hb[32][32][32];
int sqtbl[63];

// Starts zeroed; counts, means and errors then stay until they are overwritten.
int32_t cell[15][CELL_WORDS];
