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

// ---------------------------------------------------------------------------------------------
// The mode's own model state (defined in editor/cge/cge_state.cpp); no X here, the window ids
// and images live in editor/cge/cge_window_state.hpp.
// ---------------------------------------------------------------------------------------------

constexpr int kBankImageSide = 256;                      // a bank image is 256 x 256 pixels
constexpr int kBankImageBytes = 256 * 256;
constexpr int kCanvasWidth = 1024;                       // the zoomed canvas image
constexpr int kCanvasHeight = 768;
constexpr int kCanvasBytes = kCanvasWidth * kCanvasHeight;
constexpr int kMoveAreaBytes = 768 * 768;

// The changed rectangle of the image undo copy (bank-image pixels) and the copy itself.
struct ImageUndo {
    int x, y, width, height;
    uint8_t* data;
};

// The one palette-table entry of the palette undo copy.
struct PaletteUndo {
    int row, index;
    uint32_t value;
};

// The move tools' buffer and its rectangle.
struct MoveArea {
    int x, y, width, height;
    uint8_t* data;
};

// One record of the BitBig table: a colour number, its replacement and the switch.
struct BitParam {
    int color, replace, sw;
};

// The Sub CG window's view: bank, zoom 0-3 and its first column and row in characters.
struct SubCGView {
    int bank, zoom, h, v;
};

extern uint8_t cgimg0[kBankImageBytes], cgimg1[kBankImageBytes];  // the four bank images
extern uint8_t cgimg2[kBankImageBytes], cgimg3[kBankImageBytes];
extern uint8_t* CGimage[4];               // bank image of each bank (the undo swaps these)
extern uint8_t cgebimge[kBankImageBytes]; // first image undo buffer
extern ImageUndo _cge;                    // image undo record
extern PaletteUndo backuppallette;        // palette-entry undo area
extern PaletteUndo* backup_pallette;      // the palette-entry undo record in use
extern uint8_t* Work_Image;               // the zoomed canvas, 768 rows of 1024 cells
extern uint8_t mvareadot[kMoveAreaBytes]; // the move tools' buffer
extern MoveArea mvarea;                   // the move tools' block
extern int recovsw;                       // kind of the undo copy: 0 none, 1-5 (see undo.hpp)
extern int now_colours[4];                // current drawing colours (pixel values)
extern int nuki_sw;                       // 0: arrow at the current colours, 1: at colour 0
extern int col_mode, col_mode_stack;      // colour menu mode, and its last mode 0-3
extern int GrMukiMode;                    // gradation direction mode
extern int scr_rcv_flag;                  // sort renumbering: 1 undoable, 2 undone (redoable)
extern int bbmp[18];                      // the BitBig tool's state record
extern uint8_t DotMask[64];               // the current dot mask
extern int ZoomStack[3][2];               // the view origin last used at each zoom
extern BitParam BitPara[16];              // the BitBig colour table
extern SubCGView WorkSubCG;               // the Sub CG window's view
extern char pallette_page_label[2];       // the palette page digit shown by PallettePage
extern int64_t cge_last_press;            // steady-clock ms of the last press in this visit

// The Sub CG window's view by its zoom 0-3 (the horizontal and vertical tables are equal).
extern const int subcgonedotw[4], subcgonedoth[4];   // pixels per dot
extern const int subcgonechrw[4], subcgonechrh[4];   // pixels per character
extern const int subcgwchrsuu[4], subcghchrsuu[4];   // characters visible
extern const int subcgmaxxp[4], subcgmaxyp[4];       // largest first column and row

// ---- drawing tools, undo, tool menu and palette table (defined in undo.cpp, tool_menu.cpp,
// palette_table.cpp) ------------------------------------------------------------------------

// One pair of the sorted move's renumbering: a cell holding the source `new_number` gets the
// target `old_number`; a pair with new_number 0xffff ends the list, one with old_number 0xffff
// is skipped.
struct CharSortPair {
    uint16_t new_number, old_number;
};
constexpr int kCharSortPairs = 1025;

extern int rcv_cge_sort_bank;                      // screen bank the undo of a sort renumbers
extern CharSortPair rcv_chr_sort[kCharSortPairs];  // the pair list it applied
// One screen cell the last sort renumbered: its index in the bank, its number before and after.
struct SortCellChange {
    uint16_t cell, before, after;
};
extern SortCellChange rcv_sort_cells[kScreenCells];  // the cells the last sort changed
extern int rcv_sort_count;                          // how many of them
extern CharSortPair chr_sort[kCharSortPairs];      // the move tools' pairs (move_tool.hpp)
extern int get_win_flag;                           // 1: chr_sort's sources are the canvas's
extern int CGEModeNum[19];                         // the tool of each tool button
extern char angle_label[6];                        // the rotation angle's text
extern int AttrPressNumber;                        // palette-number drag: pressed column
extern int AttrReleaseNumber;                      // and released column
