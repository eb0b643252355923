// The X window layer: the editor's only way to the server. Connection, main window, fonts and
// GCs; window, pixmap, cursor and colormap wrappers; event fetch and pointer; colour cells,
// icons and cursors. The drawing, text, button and helper parts have headers of their own,
// included here so that window code needs this one header.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "editor/shell/xlayer/buttons.hpp"
#include "editor/shell/xlayer/draw.hpp"
#include "editor/shell/xlayer/helpers.hpp"
#include "editor/shell/xlayer/sjis.hpp"
#include "editor/shell/xlayer/writers.hpp"
#include "editor/shell/xlayer/xlayer_state.hpp"

// ---------------------------------------------------------------------------------------------
// Display, main window, fonts and GCs
// ---------------------------------------------------------------------------------------------

// Where the command line sends the editor: the option table's last "-display"/"-d" value.
// Returns 1 when an option was given (`*name` then the value, or null when it was the last
// argument), 0 when none was.
int parse_display_options(int argc, char** argv, char** name);
// The display to open without an option: DISPLAY when set, else this host's name and ":0.0"
// (bounded to `cap` bytes); null when neither is available (the library's default).
const char* default_display_name(char* buf, int cap);

// Opens the display and builds the main window with its fonts and GCs; exits with status 1 and
// a message when the display cannot be opened.
void Open_m_window(int argc, char** argv);
void GC_set();
// Loads a font; when it is missing prints the missing-font message and loads a font of the same
// size and charset instead (then "fixed"), so that the result is never null.
void font_load(XFontStruct** font, const char* name);
void gc_create(GC* g);
void Fontset(GC g, Font id);
// A font by name (or its stand-in) with a new GC on the main window that holds it.
void font_gc_load(XFontStruct** font, GC* g, const char* name);
void free_font(XFontStruct* font);
void free_gc(GC g);
void flush();
void Close_display();

// Windows.
void Open_window0(Window* w, int x, int y, int width, int height, int border, unsigned long bp,
                  unsigned long bg, long mask);
void Open_window1(Window* w, Window parent, int x, int y, int width, int height, int border,
                  unsigned long bp, unsigned long bg, long mask);
void Open_window2(Window* w, int x, int y, int width, int height, int border, unsigned long bp,
                  unsigned long bg);
void Open_window3(Window* w, Window parent, int x, int y, int width, int height, int border,
                  unsigned long bp, unsigned long bg);
void Map_window0(Window w);
void Map_window1(Window w);
void Map_subwindow(Window w);
void Unmap_window(Window w);
void Destroy_window(Window w);
void Destroy_subwindow(Window w);
void Get_Geometry(Window w, int* x, int* y);
int Get_window_atr(Window w, XWindowAttributes* attr);
void Change_window_atr(Window w, unsigned long mask, XSetWindowAttributes* attr);
void Window_move(Window w, int x, int y);
void Window_resize(Window w, int width, int height);
void Window_move_resize(Window w, int x, int y, int width, int height);
void Clearwindow(Window w);
void Clearwindowarea(Window w, int x, int y, int width, int height, int exposures);
void SetBackground(Window w, unsigned long pixel);
void ChangeBackgroundPixmap(Window w, Pixmap p);  // and shows it on a mapped window
void ChangeBorderPixmap(Window w, Pixmap p);
void window_raise(Window w);
int FindParentWindow(Window w, Window* parent);
void store_name(const char* text);

// Pixmaps, bitmaps and cursors (Free_pixmap and Sizeofpixmap are in draw.hpp).
void Open_pixmap(Pixmap* p, int width, int height);
void Pixmapfrombitmap(Pixmap* p, const unsigned char* bits, int width, int height,
                      unsigned long fg, unsigned long bg);
void Bitmapfromdata(Pixmap* p, const unsigned char* bits, int width, int height);
Cursor Pixmapcursor(Pixmap* source, Pixmap* mask, XColor fg, XColor bg, int hx, int hy);
Cursor Fontcursor(unsigned shape);
void Cursorset(Cursor* c, unsigned shape);
void Displaycursor(Window w, Cursor c);

// Colormaps.
void Createcolormap(Colormap* map);
void Createcolormap2(Colormap* map, Window w);
void Colorstore(Colormap* map, XColor* colour);
int Colorstores(Colormap* map, XColor* colours, int count);
void Setcolormap(Window w, Colormap map);
void QueryColor(Colormap map, XColor* colour);

// ---------------------------------------------------------------------------------------------
// Events and pointer
// ---------------------------------------------------------------------------------------------

// Non-blocking fetch: 0 when nothing is queued (the record untouched), else the count.
int EventSet_MarkII(XEvent* ev);
// Blocking fetch (waits on the connection, never spins).
void event_set(XEvent* ev);
int Event_queued(Display* d, int mode);
int check_type_event(int type, XEvent* ev);
void del_buttonpress();
void del_motionnotify();
void del_expose();
void RefreshKeyboardMapping(XEvent* ev);
void sendevent(Window w);

// Waits until the connection has input or `timeout_ms` passes (negative: no limit). Mode loops
// call it when EventSet_MarkII finds nothing, so that an idle editor uses no processor time.
void wait_x_input(int timeout_ms);
// Milliseconds of the time of day, as the idle delays measure it.
long now_ms();

void Mousepointer(Window w, PointerState* s);
void MousePointOnTablet(Window w, PointerState* s);
void Mousepointer3(Window w, int* x, int* y);
unsigned NowMouseAnyButtonPress(Window w, unsigned long t);
PointerState MousePointerGetV2(Window w, unsigned limit);
int Pointergrab(Window w, int owner_events, unsigned mask, int pointer_mode, int keyboard_mode,
                Window confine, Cursor c, Time t);
void Pointerungrab(Time t);
void Warppointer(Window src, Window dst, int sx, int sy, unsigned sw, unsigned sh, int dx,
                 int dy);

// ---------------------------------------------------------------------------------------------
// Colour cells, icons and cursors
// ---------------------------------------------------------------------------------------------

// Fills the eight direct-colour tables `dcolors`; returns 8. Plain code, no server.
int directcolor_set();
// Creates `cmap`, stores the interface cells and installs it on the main window.
void color_initial();
// Installs the editor's colormap again where no window manager does it (after a child program
// with colours of its own has ended).
void colormap_reinstall();
// Stores the visible colours of a bank; the store call's result, 0 for another bit mode.
int colors_set(int bitmode, int colbank, int half, int quarter);

void make_mainmenu_pix();
void make_submenu_pix();
void make_commenu_pix();
void make_subicon_pix();
void cursor_pix_write();
// Frees every icon pixmap, mask and cursor made above.
void free_icon_pixmaps();
