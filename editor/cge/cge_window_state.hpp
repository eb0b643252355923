// The character editor's window-side state: the ids of its plain windows, its registered
// buttons, the two small movable windows, the canvas XImage. Defined in cge_windows.cpp.
#pragma once

#include "editor/cge/cge_state.hpp"
#include "editor/shell/xlayer/move_window.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

constexpr int kCGEWindows = 71;

// The colour window's parts, in the order the dispatcher and the redraw name them.
struct ColorWindows {
    Window frame, grid, header, palette, lower, mode, swatch;
    Window r_number, r_gauge, g_number, g_gauge, b_number, b_gauge;
    Window digit[4];
};

// A small movable window: a frame with a drag bar above a client area.
struct MWindow {
    XButton frame, bar, client;
};

extern Window CGEWindows[kCGEWindows];    // the plain control windows (0-23 and 34 unused)
extern ColorWindows col_wind;             // the colour window's parts (0 while not built)
extern EXMoveWindow ColorMakeStage;       // the large colour window's movable frame
extern EXMoveWindow Color2Stage;          // the small colour window's movable frame
extern XButton ColorMenu01, ColorMenu02, ColorMenu03;  // colour menu: mode, tone, flip
extern XButton ColorDispBank, ColorDispBank1, ColorDispBank2, ColorDispBank3, ColorDispZoom;
extern XButton ColorDispSBank, ColorDispSBank1, ColorDispSBank2, ColorDispSBank3, ColorDispSZoom;
extern XButton ColorDispSmall, ColorDispSLnum, ColorDispSHnum;  // the small window's grid, strips
extern XImage* X_Image;                   // the canvas image on Work_Image
extern XImage* SubCGImage;                // the Sub CG window's 512 x 512 image
extern XButton CGEHNumberStage;           // row digits left of the canvas
extern XButton PalletteStage, Pallette, PalletteAttribute, PallettePosition, PallettePage,
    PalletteInputSW;                      // the palette table panel
extern XButton SizeModeButton, CircleModeButton, SpuitButton, AngleButton;
extern XButton DotSizeMenuStage, DotSizeMenuButton[14];  // the brush-size menu
extern XButton PaintModeStage, PaintModeButton[2];
extern XButton SubCGDispButton;           // shows and hides the Sub CG window
extern XButton CGEPositionDisplay;        // the character position readout
extern XButton BitTypeSwitch, BitTypeButton[2];
extern XButton DotMaskButton;             // shows the current dot mask
extern XButton CGEMenuStage, CGEMenuButton[19];  // the tool column
extern XButton SprayMenuStage, SprayMenu[3];
extern XButton ScrollTypeButton, ScrollWidthButton;
extern XButton CharSortStage, CharSortButton[2];
extern MWindow BitBigButton;              // the bit-big editor's movable window
extern MWindow CharSearchStage;           // the character search's movable window

// Font units of the layout: W the widest character of font0, H its height.
int cge_W();
int cge_H();
