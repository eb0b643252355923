// The window side of the bit-big editor, the character search, the dot-mask editor with the
// brush-size menu and the Sub CG window, and the spray, bit-big, solid-fill and search tools.
#pragma once

#include <cstdint>

#include "editor/cge/cge_window_state.hpp"

extern XButton BitButton[16][4];      // per row: the row, left number, direction, right number
extern XButton BitBigMoveButton;      // the copy strip beside the rows
extern XButton CharSearchButton[7];   // the search switches, Search, Next and the number
extern XButton DotMaskSelect[88];     // the dot-mask editor: window, pickers, grid, buttons
extern EXMoveWindow SubCGEStage;      // the Sub CG window's movable frame
extern XButton SubCGBank, SubCGZoom, SubCGScrollH, SubCGScrollV;
extern XButton SubCGHnum1, SubCGHnum2, SubCGVnum1, SubCGVnum2, SubCGMake;

// Bit-big editor (bitbig_window.cpp).
int BitBigWindowOpen(Window client);
void BitBigWindowSizeChange();
void BitBigAllExchange();
void _BitBigNumber01Press(long row);
void _BitBigNumber01Release(long row);
void _BitBigNumber02Press(long row);
void _BitBigNumber02Release(long row);
void _BitBigModePress(long row);
void _BitBigModeRelease(long row);
void _BitBigMovePress(long buffer_address);

// Character search (char_search_window.cpp).
int CharSearchButtonOpen(Window client);
void CharSearch();
void _ChrSearchSWButtonPress(long sw_address);
void _ChrSearchButtonPress(long);
void _ChrNextSearchButtonPress(long);

// Dot-mask editor and brush-size menu (dot_mask_window.cpp).
int DotMaskSelectWindowOpen();
void DotMaskSelectWindowMap();
void DotMaskSelectWindowUnmap();
void _DotSizeMenuButtonPress(long pair_address);
void _DotMaskButtonIIPress(long);
void _DotMaskSelectIIPress(long mask);
void _DotMaskMakePress(long cell);
void _DotMaskMakeEnter(long cell);
void _DotMaskMakeExpose(long cell_address);
void _DotMaskDataSet(long mask);
void _SwitchChange(long sw_address);

// Sub CG window (sub_cg_window.cpp).
int SubCGEWindowOpen();
// Keeps the window's placement in subcgesw and destroys it; run when the mode is left.
void SubCGEWindowClose();
void SubCGDotZoom();
void SubCGRewrite();
void SubCGNumWrite(int);
void SubCGHNumWrite(int first);
void SubCGVNumWrite(int first);
void CGRewrite();
void _SubCGSwitchChange(long);
void _SubCGBankChange(long);
void _SubCGZoomPress(long);
void _SubCGHScrollPress(long);
void _SubCGVScrollPress(long);
void _SubCGLeftMove(long record);
void _SubCGRightMove(long record);
void _SubCGMakePress(long mode_address);

// The canvas tools (spray_tools.cpp), with the four arguments of every tool.
void cge_spray(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage);
void cge_bitbig(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage);
void cge_beta(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage);
void cge_search(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage);

// The Sub CG window's transfers through the move buffer: 1 done, -1 cancelled.
int SubCGDataGet();
int SubCGDataPut();
int SubCGDataGet_t2();
int SubCGDataPut_t2();
