// Definitions of the printer program's process-wide state.
#include "printers/core/print_state.hpp"

std::string filename;
std::string printername;
FILE* fp = nullptr;
int fd = -1;
uint8_t pr_st[kPrStSize];
uint8_t coldt[kJobColours][6];
uint8_t CHAR[kJobChars][64];
uint8_t SCHR[kJobScreenCells][6];
uint8_t obj[kJobObjects][kJobObjParts][10];
uint8_t seq[kJobSequences][kJobSeqSteps * 2];
uint8_t PCHR[kJobPanelCells][6];
uint8_t MPNL[kJobMapCells][6];

// `fore` and `back` are also the X layer's interface cells, with the same values; a program
// that links the editor's shell takes the shell's definitions, one without it these.
__attribute__((weak)) unsigned long fore = 255;
__attribute__((weak)) unsigned long back = 254;
unsigned long col_r = 253, col_g = 252, col_b = 251, col_c = 250, col_m = 249, col_y = 248;
