// The image tool's windows: the toolkit records of every window img_kiv builds, and the
// window-side functions its menus, panels and colour windows run.
#pragma once

#include "imagetool/zelk/zelk.hpp"
#include "imagetool/zelk/zelk_widgets.hpp"

// The parts of one colour panel (COLOR CONTROL or COLOR NUKI).
struct ColourPanel {
    zelk_window_record* panel;     // the panel window
    zelk_window_record* swatch;    // shows cell 14 (control) or 15 (key)
    zelk_window_record* title;     // drags the panel
    zelk_window_record* label[3];  // "Ｒ:", "Ｇ:", "Ｂ:"
    zelk_window_record* minus[3];  // decrease arrows
    zelk_window_record* value[3];  // the value texts
    zelk_window_record* plus[3];   // increase arrows
};

extern zelk_window_record* GS_zelk_exit;             // EXIT
extern zelk_window_record* GS_zelk_menu1;            // the menu bar
extern zelk_window_record* GS_zelk_menu1_member[8];  // pull-downs by slot; slot 1 stays empty
extern zelk_window_record* GS_zelk_menu2;            // the mode selector GET / PUT / fix / key
extern zelk_window_record* GS_zelk_tiff;             // file selectors: TIFF, TIFF continued,
extern zelk_window_record* GS_zelk_tiff_continue;    //   SGI, SGI continued
extern zelk_window_record* GS_zelk_sgi;
extern zelk_window_record* GS_zelk_sgi_continue;
extern ColourPanel GS_zelk_color_control;            // the PUT colour's panel
extern ColourPanel GS_zelk_color_nuki;               // the key colour's panel
extern zelk_window_record* GS_zelk_message;          // message window (pixmap record)
extern zelk_window_record* GS_zelk_image;            // image window (pixmap record)
extern zelk_window_record* GS_zelk_image_view;       // and its view
extern zelk_window_record* GS_zelk_color;            // IMAGE COLOR window (pixmap record)
extern zelk_window_record* GS_zelk_color_view;
extern zelk_window_record* GS_zelk_fix_color;        // fixed-colour window (pixmap record)
extern zelk_window_record* GS_zelk_fix_color_view;
extern zelk_window_record* GS_zelk_test;             // the text box made last
extern XImage* S_XImage_print_image;                 // wraps print_image_buf

// Builds every window, in the order they stack.
void window_open();
// Detaches the display buffer from its XImage and frees the image (before Zelk_Close).
void window_close();

// Shows pull-down `n` while a mouse button is held; its items run on release.
void menu1_disp(void* n);
// Selects mode 0-3 in the mode selector.
void menu2_disp(void* mode);
// EXIT: ends the main loop.
void quit(void*);

// The colour panels and colour windows (built by window_open).
void colour_panels_open();
void colour_windows_open();
// Sets all three components of the COLOR CONTROL colour, or of the key colour, with their
// texts and swatch.
void color_window_get_sub(int r, int g, int b);
void color_window_nuki_sub(int r, int g, int b);
// Press handlers of the image window and the two colour windows (view callbacks).
void image_window_push(void*);
void color_window_push(void*);
void fix_color_window_push(void*);
// Cells first .. last of the toolkit's colours from a table of cell colours (not yet stored).
void copy_cells(const uint16_t cells[256][3], int first, int last);
// Cells 16-255 from the working palette, or from the fixed-colour list, stored.
void show_palette_cells();
void show_fix_cells();
// Waits `ms` milliseconds on the toolkit timer's flag.
void timer_wait(int ms);
// A view record's scroll offsets and the view's position in main-window coordinates.
zelk_view_data* view_data(zelk_window_record* view);
void view_origin(zelk_window_record* view, int* x, int* y);
// An EUC-JP copy of a UTF-8 text that lives as long as the program (labels and titles).
const char* label_text(const char* utf8);
