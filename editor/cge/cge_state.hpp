// State of the character editor mode that the start-up sets and the state backups keep.
// The mode's window-side state is added here by the mode itself.
#pragma once

#include <cstdint>

#include "editor/shell/shell_state.hpp"

// A sub-window's place and its display flag.
struct WindowPlace {
    int x, y, width, height;
    int shown;
};

extern int scrmap_winopen_flag;            // the window set shared by SCR and MAP is open
extern int char_bank;                      // current character bank 0-3
extern int d_c_sw;                         // 1: selections in whole 8x8 cells
extern int atr_sw;                         // attribute switch
extern int plt_pix_pos, plt_pnt_pos, pl_number;  // palette-table page, column and entry
extern int char_zoom;                      // canvas zoom level
extern int col_sw;                         // canvas width mode
extern int bchgmod, bitno0, bitno1;        // bit tool operation and its two colour numbers
extern int transp;                         // colour skipped by a transparent paste
extern int transp_sw;                      // -1: transparent paste off
extern int sizew_num, sizeh_num;           // size tool factor indices 0-29
extern double sizew, sizeh;                // the size tool factors
extern int angle;                          // rotation angle in tenths of a degree
extern int past_col, spuit_color, ChangeAttrNumber;  // last value, picked colour, dragged palette
extern int CgeScrollWidth;                 // scroll tool width 1-8
extern int CgeMagMode, CgeCircleMode;      // size tool anchor, circle tool form
extern int PInputSW, BitMenuSwitch;        // picked colours stored; bit tool form
extern int BitBigX, BitBigY;               // place of the bit-big window
extern int CSWinxpos, CSWinypos;           // place of the character search window
extern int ToneBright, ToneRed, ToneGreen, ToneBlue;  // tone steps
extern WindowPlace coldispsw;              // colour window place and display flag
extern int CGEMainMode;                    // tool number << 4 | tool sub-state
extern int Spray;                          // spray size
extern int spuit_sw, DotMaskMode, DotWidthMode;  // eyedropper, dot mask, brush
extern int PaintType;                      // paint variant
extern WindowPlace subcgesw;               // Sub CG window place and display flag
extern int ColorZoom;                      // colour window size
extern int cge_sort_bank, cge_sort_mode, cge_sort_flag;  // sorted-move settings
extern int cge_initpass_flag;              // the mode's buffers are bound on the first entry
extern ColorEntry mixcolor;                // the mixing colour
extern uint8_t DotMaskData[16][64];        // the 16 dot-mask patterns; 13-15 are the user's

// Hooks of the character editor run by the start-up defaults when the mode provides them.
void BitBigParameterInitial() __attribute__((weak));
void DotMakeMainInitial() __attribute__((weak));
