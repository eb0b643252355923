// Storage of the conversions' result state.
#include "converters/trvcore/trv_state.hpp"

// Gives the converters' shared globals their one definition, with start values where -1 stands for
// nothing loaded, drawn or picked yet.
int fileformat = -1;
int maskflag = 1;
int henkan = 0;
int hsave = 2;
int inf = 0;
int slf = 0;
int slx = 0, sly = 0;
int slox = -1, sloy = -1;
int objmode = 0;
int sflg = -1;
int omax = 0, ominb = 0, omins = 0;
int obyte = 0;
int32_t axis[128][4];
uint16_t szsc[1024];
int smax = 0, sbyte = 0;
char result_base[1024] = "/tmp/TMP";
TrvHooks trv_hooks;
