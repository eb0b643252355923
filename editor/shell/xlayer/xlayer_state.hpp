// Globals of the X window layer: the one connection, the main window, the layout and text fonts
// with their GCs, the colormap, the current event, the tablet's pointer state, the save-window
// lists, and the icon pixmaps and cursors made at start-up.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

// ---------------------------------------------------------------------------------------------
// Connection and main window
// ---------------------------------------------------------------------------------------------

extern Display* display;            // the X connection
extern Window Root;                 // root window of the default screen
extern Visual* visual;              // default visual; every image and colormap is made on it
extern int depth;                   // default depth; every pixmap is made at it
extern Window m_window;             // the main window, parent of all editor windows
extern char* AppDisplay_name;       // display name from the command line, null for none

// One row of the command-line option table: the option and where its value goes.
struct AppOption {
    const char* option;
    char** target;
};
extern AppOption app_options[2];    // "-display" and "-d", both into AppDisplay_name

extern Pixmap Chequer;              // the chequer pattern as border or background (g_chequer_pix)
extern Pixmap ChequerLight;         // its light form (g_chequer_light_pix)

// ---------------------------------------------------------------------------------------------
// Fonts and GCs
// ---------------------------------------------------------------------------------------------

extern XFontStruct* font0;          // "12x24", the layout font
extern XFontStruct* font1;          // 24-dot JIS X 0208
extern XFontStruct* f8x13b;         // "8x13bold"
extern XFontStruct* f6x13b;         // "6x13bold"
extern XFontStruct* f_i24;          // 24-pixel bold italic Times
extern GC gc;                       // GC of font0, dashes 2 on 2 off
extern GC gc1;                      // GC of font1, dashes 2 on 4 off
extern GC gc813b;                   // GC of f8x13b
extern GC gc613b;                   // GC of f6x13b
extern GC gc_i24;                   // GC of f_i24
extern GC xorgc;                    // XOR through plane 1: rubber bands and default labels
extern GC rgc;                      // the same with a solid line: drag outlines

extern XFontStruct* afonts;         // 16-pixel fixed: small 8-bit texts
extern XFontStruct* afontm;         // 20-pixel fixed: medium 8-bit texts
extern XFontStruct* jfonts;         // 16-dot JIS X 0208: small Shift-JIS texts
extern XFontStruct* jfontm;         // 18-dot mincho JIS X 0208: medium Shift-JIS texts
extern XFontStruct* afontx;         // "6x10"
extern GC agcs, agcm, jgcs, jgcm, agcx;  // their GCs

// ---------------------------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------------------------

extern Colormap cmap;               // the private 256-cell colormap of the main window

// ---------------------------------------------------------------------------------------------
// Events and pointer
// ---------------------------------------------------------------------------------------------

extern XEvent Event;                // the one current event every loop reads into

// The result of a pointer query; mask bits 0x100, 0x200, 0x400 for buttons 1-3 held.
struct PointerState {
    Window root = 0;
    Window child = 0;
    int root_x = 0, root_y = 0;
    int win_x = 0, win_y = 0;
    unsigned mask = 0;
};

extern int tab_flag;                // 1 while the serial tablet is in use
extern int tabx, taby;              // last pen position on the screen
extern int tabb;                    // last tablet status code, 0 before the first report

// ---------------------------------------------------------------------------------------------
// Button registry
// ---------------------------------------------------------------------------------------------

struct XButton;

// One entry of an event list; a list ends with an entry whose mask is 0.
struct EventEntry {
    unsigned long mask;             // what the window must select for this entry
    int type;                       // the event type handled
    const char* label;              // drawn centred by an Expose entry without handler
    void (*handler)(long);          // called with `data`; reads Event for the details
    long data;                      // an index, a flag or the address of a variable
};

// A registered window with its event list and dispatcher.
struct XButton {
    Window window;
    Window parent;                  // 0 when made with SetXButton
    const EventEntry* events;       // may be null; movable-window parts keep their record here
    void (*dispatcher)(XButton*);
};

// One slot of a save-window list.
struct SaveWindowEntry {
    Display* display;
    Window window;
    XButton* button;
    SaveWindowEntry* in_use;        // the slot itself while in use, null when free
};

constexpr int kTopSaveWindows = 1000;   // capacity of the running mode's list
constexpr int kMenuSaveWindows = 50;
constexpr int kSubSaveWindows = 200;    // the SCR and MAP sub-window lists
constexpr int kDialogSaveWindows = 15;  // the OPTION and END dialogs

extern SaveWindowEntry topsavewind[kTopSaveWindows];    // the running mode's buttons
extern SaveWindowEntry menusavewind[kMenuSaveWindows];  // main and sub menu buttons
extern SaveWindowEntry scrsavewind[kSubSaveWindows];    // the SCR mode's sub-windows
extern SaveWindowEntry mapsavewind[kSubSaveWindows];    // the MAP mode's sub-windows
extern SaveWindowEntry optsavewind[kDialogSaveWindows]; // the OPTION dialog
extern SaveWindowEntry endsavewind[kDialogSaveWindows]; // the END dialog

// ---------------------------------------------------------------------------------------------
// Icons and cursors
// ---------------------------------------------------------------------------------------------

// One compiled-in bitmap: X bitmap bits (rows of bytes, least significant bit first).
struct IconData {
    const unsigned char* bits;
    int width, height;
};

extern IconData main_menu_icondata[8];   // 40 x 30: CGE ... IMAGE 3
extern IconData sub_menu_icondata[7];    // 40 x 30: ZEF ... HELP
extern IconData com_menu_icondata[42];   // 40 x 40 tool icons
extern IconData DotSizeMenu_data[7];     // 25 x 25 brush sizes

extern Pixmap g_mmenu_pix[8];            // main menu icons
extern Pixmap g_smenu_pix[7];            // sub menu icons
extern Pixmap g_cmenu_pix[42];           // tool icons
extern Pixmap DotSizeMenuPix[7];         // brush-size menu
extern Pixmap g_uparrow_pix, g_downarrow_pix, g_twoarror_pix, g_coltone_pix;  // colour menu
extern Pixmap g_colflip_pix;             // colour window button
extern Pixmap g_right_arrow_pix, g_left_arrow_pix, g_double_arrow_pix;  // 24 x 24 arrows
extern Pixmap g_grputtate_pix, g_grputyoko_pix;  // vertical and horizontal mode button
extern Pixmap g_up_triangle_pix;         // palette-table position button
extern Pixmap g_OBJ2uparrow_pix, g_OBJ2downarrow_pix, g_OBJ2leftarrow_pix, g_OBJ2rightarrow_pix;
extern Pixmap g_EXEtcLeftArrow_pix, g_EXEtcRightArrow_pix;  // colour and Sub CG windows
extern Pixmap g_Kettei32x80_pix;         // confirm button of the tone window
extern Pixmap g_PaintMode0_pix, g_PaintMode1_pix, g_SWBox_pix, g_SWPencil_pix;
extern Pixmap g_Hensyu_pix;              // edit button
extern Pixmap g_PalletteKey_pix;         // palette key
extern Pixmap g_TourokuI_pix, g_TourokuII_pix, g_TourokuIII_pix, g_Hanten_pix;  // dot-mask window
extern Pixmap g_chequer_pix, g_chequer_light_pix;  // 4 x 4 chequers
extern Pixmap g_lt_corner_deep_pix, g_lt_corner_light_pix, g_rt_corner_deep_pix,
    g_rt_corner_light_pix, g_lu_corner_deep_pix, g_lu_corner_light_pix, g_ru_corner_deep_pix,
    g_ru_corner_light_pix;               // corner handles of the movable windows
extern Pixmap g_move_button_deep_pix, g_move_button_light_pix;  // their move button
extern Pixmap g_lt_corner_mask_pix, g_rt_corner_mask_pix, g_lu_corner_mask_pix,
    g_ru_corner_mask_pix;                // depth-1 shape masks of the corners

extern Cursor curarw;                    // arrow
extern Cursor curcrs;                    // cross
extern Cursor curwait;                   // clock
extern Cursor cursor;                    // the current normal cursor

// ---------------------------------------------------------------------------------------------
// Work pixmaps made at start-up, and the five shared ones under the modes' own names
// ---------------------------------------------------------------------------------------------

extern Pixmap g_pdisp1_pix;              // 512 x 2048, shared
extern Pixmap g_pdisp2_pix;              // 1024 x 896, shared
extern Pixmap g_pdisp3_pix;              // 1024 x 896, shared
extern Pixmap g_pdisp4_pix;              // 2048 x 512, shared
extern Pixmap g_work_pix;                // 2048 x 512, shared
extern Pixmap g_work512x16_pix, g_work16x512_pix, g_work255x16_pix, g_work16x255_pix;
extern Pixmap g_work100x60_pix, g_work60x70_pix, g_work255x255_pix, g_work70x62_pix;
extern Pixmap g_work40x31_pix[2];
extern Pixmap g_work100x30_pix[6];
extern Pixmap g_work60x20_pix[20];
extern Pixmap g_work34x34_pix[16];
extern Pixmap g_work66x66_pix[5];
extern Pixmap g_work140x126_pix[5];
extern Pixmap g_work100x28_pix[18];
extern Pixmap g_work49x30_pix[4];
extern Pixmap g_work64x28_pix[7];
extern Pixmap g_work255x40_pix[20];

extern Pixmap col_pix[2], work_pix, PalletteTablePix, cge_work0_pix;          // character editor
extern Pixmap chr_pix, SCRwork_pix, scr_pix, scr_work0_pix, scr_work1_pix;    // SCR
extern Pixmap chrpix, obj_work0_pix, obj_work1_pix;                           // OBJ
extern Pixmap chrpmap, mappmap, smppmap, pnlpmap, splpmap;                    // MAP
extern Pixmap obj2_work0_pix, obj2_work1_pix, obj2_work2_pix, obj2_work3_pix,
    obj2_work4_pix;                                                           // OBJ2
