// The character editor's window functions: the mode entry and its loop, the layout builders,
// the redraw of the plain windows, the button faces and the canvas view handlers.
#pragma once

#include "editor/cge/cge_window_state.hpp"
#include "editor/shell/auto_transmit.hpp"
#include "editor/shell/end_dialog.hpp"
#include "editor/shell/mode_entries.hpp"

// Mode entry (cge_main.cpp).
int cge_first_init();
int cge_open();
int cge_press_dispatch(Pixmap* colour_pixmaps, Pixmap* work_pixmap, uint8_t** images,
                       uint8_t* work_image, XImage* image);
void cge_press_position();
// Redraw of everything CGE shows after the pools were loaded anew.
void PictureWrite();

// Layout (cge_layout.cpp).
int cge_disp();
void cge_init_nodisp(Window* windows);
void pallette_position_window_move(Window* markers);

// Sub-window builders and the M window (sub_windows.cpp).
int CGEMenuOpen();
int SprayMenuOpen();
int ScrollTypeButtonOpen(Window parent);
int CharSortButtonOpen();
int OpenMoveWindow(MWindow* m, Window parent, int x, int y, int width, int height,
                   const EventEntry* client_events);
void Map_M_Window(MWindow m);
void Unmap_M_Window(MWindow m);
void Resize_M_Window(MWindow m, int width, int height);
void Resize_M_WindowFromStage(MWindow m, int width, int height);
void M_WindowPositionSave(MWindow m, int* x, int* y);
void _M_ButtonExpose(long data);
void _M_ButtonPress(long data);

// Provided by the colour making, tone, bit-big, point-tool and Sub CG windows when they are
// built; callers test the address before calling.
void ColorMenuChange() __attribute__((weak));
void resize_color_window(ColorWindows* colour) __attribute__((weak));
void mixcolor_display() __attribute__((weak));
void bitchange_changedisp() __attribute__((weak));
void colbchange_changedisp() __attribute__((weak));
void b_ochange_dispchange() __attribute__((weak));
void chrbchange_changedisp() __attribute__((weak));
void ToneColorInitialSet() __attribute__((weak));
void ToneColorSet() __attribute__((weak));
void ToneColorDisplay(int bright) __attribute__((weak));
void ColorWindowBank1Write() __attribute__((weak));
void ColorWindowBank2Write() __attribute__((weak));
void ColorWindowBank3Write() __attribute__((weak));
void ColorWindowBankWrite() __attribute__((weak));
void BitBigWindowSizeChange() __attribute__((weak));
void BitBigAllExchange() __attribute__((weak));
void SubCGDotZoom() __attribute__((weak));
void SmallColorWindowDispChange() __attribute__((weak));
void SmallColorWrite() __attribute__((weak));
void SubCGRewrite() __attribute__((weak));
void point_window_clear() __attribute__((weak));

void M_Dummy(long data);
// The event list of a window whose presses do nothing.
extern EventEntry M_Dummy_event[];
// A registered button in the colours fore and back; on failure the out-of-memory message and -1.
int cge_button(XButton* b, int x, int y, int w, int h, int border, Window parent,
               const EventEntry* events, int map);

// The colour windows (colour_windows.cpp): built per visit, their position kept when the mode
// is left, the switch between the two, and the redraw of the large one's parts.
int col_disp();
void col_disp_close();
int ColorWindowChange();
void col_windows_hide();

// Redraw (cge_redraw.cpp).
void cge_exp(Window* windows, Pixmap work_pixmap, int tool, XEvent event);
void col_exp(ColorWindows* colour, XEvent event);  // colour_windows.cpp
void position_window(Window w);
// Clears a window, when there is one, with exposures so that its Expose handler repaints it.
void cge_repaint(Window w);
int cge_window_width(Window w);
// Assigns the colour cells of the current bank's bit mode and loads its colours into them.
void cge_colours_to_screen();
void work_window(Window* w, Pixmap work_pixmap);
void workpixmap_image_write(Window* windows, Pixmap pixmap, XImage* image, uint8_t* data);

// Button faces (button_faces.cpp).
void _CGEMenuExpose(long tool_address);
void _SprayMenuExpose(long value_address);
void _CgeScrollTypeExpose(long);
void _ScrollWidthExpose(long width_address);
void _SizeModeExpose(long mode_address);
void _CircleModeExpose(long mode_address);
void _DotSizeMenuButtonExpose(long pair_address);
void _SpuitButtonDisplay(long sw_address);
void _PaintModeExpose(long value_address);
void _BitSwitchExpose(long value_address);
void CharSortExpose(long);
void _ExposePalletteTable(long);
void _PallettePageExpose(long text_address);
void _ExposePalletteTablePosition(long);
void _ExposePalletteTableAttr(long);
void _ExposePalletteInputSW(long sw_address);
void _CGEHNumberExpose(long);
void CGEHNumberWrite(Window w);
void CGEPositionWrite(Window w, int column, int row);
void DotMaskIIWrite(Window w, const uint8_t* mask);
void SelectDotMaskIIWrite(Window w, const uint8_t* mask, Pixmap pixmap);
void GrsuuAddressModeWrite(Window w, int mode);
// Colour window buttons: the colour menu and the bank bar of both colour windows.
void _NewColorMenu01Expose(long mode_address);
void _NewColorMenuExpose(long value_address);
void _ColorWindowBank1Expose(long);
void _ColorWindowBank2Expose(long);
void _ColorWindowBank3Expose(long);
// The BitBig rows, the character search's switches and result, the Sub CG window's bank,
// scroll bars and view, and the dot-mask editor's switches.
void _BitBigNumberExpose(long value_address);
void _BitBigModeExpose(long sw_address);
void _ChrSearchSWExpose(long sw_address);
void _FindChrExpose(long found_address);
void _SubCGBankExpose(long);
void _SubCGHScrollExpose(long first_address);
void _SubCGVScrollExpose(long first_address);
void _SubCGMakeExpose(long);
void _SwitchWrite(long sw_address);

// Canvas view (canvas_view_window.cpp).
void zoom_change(Window* windows, Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image,
                 XImage* ximage, XEvent event);
void position_drag(Window* windows, Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image,
                   XImage* ximage, XEvent event);
void canvas_vscroll(Window* windows, XEvent event, Pixmap* work_pixmap, XImage* ximage,
                    uint8_t* image, uint8_t* work_image);
void canvas_hscroll(Window* windows, XEvent event, Pixmap* work_pixmap, XImage* ximage,
                    uint8_t* image, uint8_t* work_image);
// Renders the current bank into the canvas and repaints the canvas windows.
void canvas_rewrite();
