// The screen editor's window side: its buttons and windows, the Expose and press handlers of
// the panel, the tools' pointer loops, the two sub windows, and the renders that put the
// model's image bytes into the mode's pixmaps.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "editor/scr/char_widgets.hpp"
#include "editor/scr/screen_tools.hpp"
#include "editor/scr/scr_state.hpp"
#include "editor/scr/scrmap_windows.hpp"
#include "editor/shell/xlayer/window_lookup.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

// Buttons of the mode (registered in scrsavewind).
extern XButton SCRMenu[16], SCRCchg[3], SCRSubcom[3], SCRTransm[3];
extern XButton SCRSubMenu[14], SCRPos[3], SCREdit[3], SCRScom[4], SCRSchr[17], SCRSscr[17];
extern Window SCRMenuStage, SCRCchgStage, SCRTransmitStage;
extern Window SCRSchrStage, SCRSscrStage;

// The images over the model's bytes.
extern XImage* work_image;  // edit area over scr_image
extern XImage* scr_ximg;    // sub-screen over scrn_image
extern XImage* chr_ximg;    // character window over chr_image

// ---- renders (scr_render.cpp) ----------------------------------------------------------------
void scr_palette_set();
void scr_image_write(Pixmap p, XImage* image);
void scr_image_write2(Pixmap p, XImage* image, int sx, int sy, int dx, int dy, int w, int h);
void scr_chimg_write(Pixmap p, XImage* image);
void scr_data_cnv(Pixmap p, XImage* image, uint8_t* buffer);
void scr_edit_redraw(Pixmap p, XImage* image, uint8_t* buffer);
void scr_edit_refresh();
void scr_chr_write_change(Pixmap p, XImage* image, uint8_t* bytes);
void scr_scr_data_cnv(Pixmap p, XImage* image, uint8_t* bytes);

// ---- windows and drawing (scr_windows.cpp) ---------------------------------------------------
void scr_disp();
void window_map(Window w, int flag);
void work_area_draw(Window w, Pixmap p, int sx, int sy, int width, int height, int dx, int dy,
                    int grid);
void line_draw(Window w, int zoom);
void line_draw_k(Window w, int k, int width, int height);
void point_draw();
void ScreenBankDisp(Window w, int bank);
void ScreenBitmodeDisp(Window w, int mode);
void ScreenDisplaymodeDisp(Window w, int size);
void ScreenCellNumberDisp(Window w, int quadrant);
void ScreenPositionNumberDisp(Window w, const char* prefix, int value);
void ScreenCharcterBankDisp2(Window w, int bank);
void ScreenCharcterBankDisp(Window w, int bank);
void SubScreenBankDisp(Window w, int bank);
void ScreenPressPositionDisplay(Window w, int column, int row);
void ScreenCharPressPositionDisplay(Window w, int character);
void scr_pointer_readouts();
void scr_readouts_reset();
// Repaints the edit area's rulers and the CELL fields.
void scr_rulers_and_cell_repaint();

// ---- panel (scr_panel.cpp) -------------------------------------------------------------------
int ButtonIncType1();
void scr_tool_select(int tool);
void ScreenSubWindowUnmap(int tool);
int scr_char_pick(XEvent* ev);
// The press and Expose handlers of the event lists.
void scrmenu0_chg(long);
void scrmenu1_chg(long);
void chrchg_press(long);
void all_press(long);
void chrbank2_press(long);
void scrbank_press(long);
void scrbitmode_press(long);
void scrdspmode_press(long);
void scrcolor_press(long);
void scrclrchr_press(long);
void scrcell_press(long);
void scrpos_press(long);
void scredit_press(long);
void attrnum_chg(long);
void frommapbank_chg(long);
void frmmap_start(long);
void transm_press(long);
void scrsubwin_press(long);
void scrmenu_exp(long);
void scrchrchg_exp(long);
void subbutton_exp(long);
void scrsubmenu_exp(long);
void scrcolor_exp(long);
void scrclrchr_exp(long);
void scrcell_exp(long);
void scrpos_exp(long);
void scredit_exp(long);
void scrsubcom_exp(long);
void scrtransm_exp(long);

// ---- tools (scr_tools_view.cpp) --------------------------------------------------------------
struct ScreenToolArgs {
    XEvent event;
    Pixmap* pixmap;
    XImage* image;
    uint8_t* bytes;
};
extern void (*const scr_menu[9])(ScreenToolArgs);
extern void (*const SCRAllMenu[9])(XEvent);
int scr_box_select(XEvent* ev, Window w, int x0, int y0, int px, int last_col, int last_row,
                   ScrBox* out);
void scr_char_block_pick(Window w, XEvent* ev);
void scr_cell_readout(Window w, int index, int width);

// ---- sub windows (scr_subwin.cpp) ------------------------------------------------------------
void scr_chr_exp(long);
void scr_scr_exp(long);
int scr_chrb_change();
int scr_scrb_change();
int scr_chr_zoom();
int scr_scr_zoom();
int hscr_chr_scroll(Window bar);
int hscr_scr_scroll(Window bar);
int wscr_scr_scroll(Window bar);
int hscr_chr_scroll_1up();
int hscr_chr_scroll_1down();
int wscr_chr_scroll_1left();
int wscr_chr_scroll_1right();
int hscr_scr_scroll_1up();
int hscr_scr_scroll_1down();
int wscr_scr_scroll_1left();
int wscr_scr_scroll_1right();
void hscr_chr_move();
void wscr_chr_move();
void hscr_scr_move();
void wscr_scr_move();
void get_character(Window w, XEvent* ev, int c, int side, ScrPickBlock* block);
int subscr_move_get(XEvent* ev);
int mapswitch_change(int* sw);
void move_sub_win_scr(Window stage, WindowPlace* rect);
void swin_resiz_scr(Window parts[17], Window stage, WindowPlace* rect, int handle);
void scr_clamp_subwindows();

// ---- the mode (scr_main.cpp) -----------------------------------------------------------------
// Full redraw after a FILE load.
void PictureWriteScreen();
void scr_recover_bank(Pixmap p, XImage* image, uint8_t* bytes);
void AutoTransmitSCR();
void scr_map_import(Pixmap p, XImage* image, uint8_t* bytes);
// The target link's sender of a screen bank, reached through this so that tests can stand in.
extern int (*scr_send_scr)(int bank);
