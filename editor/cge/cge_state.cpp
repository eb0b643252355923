// Definitions of the character editor's own model state (the globals the start-up sets are
// defined with the shell's mode state), and the BitBig table's start-up values.
#include "editor/cge/cge_state.hpp"

uint8_t cgimg0[kBankImageBytes], cgimg1[kBankImageBytes];
uint8_t cgimg2[kBankImageBytes], cgimg3[kBankImageBytes];
uint8_t* CGimage[4] = {cgimg0, cgimg1, cgimg2, cgimg3};
uint8_t cgebimge[kBankImageBytes];
ImageUndo _cge = {0, 0, 0, 0, cgebimge};
PaletteUndo backuppallette;
PaletteUndo* backup_pallette = &backuppallette;
uint8_t* Work_Image;
uint8_t mvareadot[kMoveAreaBytes];
MoveArea mvarea = {0, 0, 0, 0, mvareadot};
int recovsw;
int now_colours[4];
int nuki_sw;
int col_mode, col_mode_stack;
int GrMukiMode;
int scr_rcv_flag;
int bbmp[18];
uint8_t DotMask[64];
int ZoomStack[3][2];
BitParam BitPara[16];
SubCGView WorkSubCG;
char pallette_page_label[2] = "0";
int64_t cge_last_press;

void BitBigParameterInitial()
{
    for (int n = 0; n < 16; ++n) BitPara[n] = {n, n ^ 15, 0};
}

const int subcgonedotw[4] = {2, 4, 8, 16}, subcgonedoth[4] = {2, 4, 8, 16};
const int subcgonechrw[4] = {16, 32, 64, 128}, subcgonechrh[4] = {16, 32, 64, 128};
const int subcgwchrsuu[4] = {32, 16, 8, 4}, subcghchrsuu[4] = {32, 16, 8, 4};
const int subcgmaxxp[4] = {0, 16, 24, 28}, subcgmaxyp[4] = {0, 16, 24, 28};
