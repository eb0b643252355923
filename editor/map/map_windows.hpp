// The map editor mode's windows: its own tool column, bank fields and character-change
// fields, the window set shared with the screen editor registered under this mode's event
// lists, the images the views are rendered into, and the tools' window side.
#pragma once

#include <X11/Xlib.h>

#include "editor/map/map_edit.hpp"
#include "editor/map/map_render.hpp"
#include "editor/scr/scrmap_windows.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

extern XButton MAPMenu[15];      // tools 0-8, commands 9-14
extern XButton MAPBank[2];       // "CHR" and "PNL" bank fields
extern XButton MAPCchg[5];       // character-change fields
extern XButton MAPSubMenu[14], MAPPos[3], MAPEdit[3], MAPScom[4];  // the shared windows
extern XButton MAPSchr[17], MAPSmap[17], MAPSpnl[17], MAPEpnl[17];  // the shared sub-windows
extern Window MAPMenuStage, MAPBankStage, MAPCchgStage;
extern Window MAPSchrStage, MAPSmapStage, MAPSpnlStage, MAPEpnlStage;
extern XImage *chaimg, *pnlimg, *mapimg, *smpimg, *splimg;

// Builds and registers the mode's windows once.
void map_disp();
// Creates the five images once; -1 when one cannot be made.
int map_images_create();

// View refreshes: render the whole view and put it into its pixmap.
void chr_view_refresh();
void pnl_view_refresh();
void spl_view_refresh();
void map_view_refresh();
void smp_view_refresh();
void map_palette_load();
// A panel view (code 0x308 or 0x408) whose origin moved by one sheet row from `old_top`: the
// buffer and pixmap shift and one row is rendered; any other move renders the whole view.
void panel_scroll_row(int code, int old_top);
// Origin clamps to the windows.
void chr_top_clamp();
void pnl_top_clamp();
void spl_top_clamp();
void smp_top_clamp();
void map_top_clamp();
// Grid lines of a view.
void line_writew(int code, int zoom);
// Undo with its redraw.
int recover();
// The tool table and the press dispatch of the edit area and the panel clients.
extern void (*const map_tools[9])(int code, XEvent ev);
void menu_func(long arg);
// A sub-window's frame and parts by number 1-4.
XButton* map_subwin(int k);
Window map_substage(int k);
// Its frame place and client size in wdt.
WindowPlace& map_place(int k);
