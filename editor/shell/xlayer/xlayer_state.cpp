// Definitions of the X layer's globals (declared in xlayer_state.hpp).
#include "editor/shell/xlayer/xlayer_state.hpp"

// No variable here but app_options has an initialiser, so the rest are zero before any code runs:
// pointers are null and X handles are None until something assigns them.
Display* display;
Window Root;
Visual* visual;
int depth;
Window m_window;
char* AppDisplay_name;
// Both rows hold the address of the same variable, so a value stored through either target lands
// in AppDisplay_name, and a later store replaces an earlier one.
AppOption app_options[2] = {{"-display", &AppDisplay_name}, {"-d", &AppDisplay_name}};
Pixmap Chequer;
Pixmap ChequerLight;

XFontStruct *font0, *font1, *f8x13b, *f6x13b, *f_i24;
GC gc, gc1, gc813b, gc613b, gc_i24, xorgc, rgc;
XFontStruct *afonts, *afontm, *jfonts, *jfontm, *afontx;
GC agcs, agcm, jgcs, jgcm, agcx;

Colormap cmap;

XEvent Event;
int tab_flag;
int tabx, taby;
int tabb;

// Zeroed storage is already a valid empty list: in_use is null in each slot, which is the mark of
// a free one.
SaveWindowEntry topsavewind[kTopSaveWindows];
SaveWindowEntry menusavewind[kMenuSaveWindows];
SaveWindowEntry scrsavewind[kSubSaveWindows];
SaveWindowEntry mapsavewind[kSubSaveWindows];
SaveWindowEntry optsavewind[kDialogSaveWindows];
SaveWindowEntry endsavewind[kDialogSaveWindows];

// The bits pointers are null and the sizes 0 until the tables are filled at run time.
IconData main_menu_icondata[8];
IconData sub_menu_icondata[7];
IconData com_menu_icondata[42];
IconData DotSizeMenu_data[7];

// This array and the next three are as long as the four icon tables above, so one index can serve
// an icon and its pixmap; change both lengths together.
Pixmap g_mmenu_pix[8];
Pixmap g_smenu_pix[7];
Pixmap g_cmenu_pix[42];
Pixmap DotSizeMenuPix[7];
Pixmap g_uparrow_pix, g_downarrow_pix, g_twoarror_pix, g_coltone_pix;
Pixmap g_colflip_pix;
Pixmap g_right_arrow_pix, g_left_arrow_pix, g_double_arrow_pix;
Pixmap g_grputtate_pix, g_grputyoko_pix;
Pixmap g_up_triangle_pix;
Pixmap g_OBJ2uparrow_pix, g_OBJ2downarrow_pix, g_OBJ2leftarrow_pix, g_OBJ2rightarrow_pix;
Pixmap g_EXEtcLeftArrow_pix, g_EXEtcRightArrow_pix;
Pixmap g_Kettei32x80_pix;
Pixmap g_PaintMode0_pix, g_PaintMode1_pix, g_SWBox_pix, g_SWPencil_pix;
Pixmap g_Hensyu_pix;
Pixmap g_PalletteKey_pix;
Pixmap g_TourokuI_pix, g_TourokuII_pix, g_TourokuIII_pix, g_Hanten_pix;
Pixmap g_chequer_pix, g_chequer_light_pix;
Pixmap g_lt_corner_deep_pix, g_lt_corner_light_pix, g_rt_corner_deep_pix, g_rt_corner_light_pix,
    g_lu_corner_deep_pix, g_lu_corner_light_pix, g_ru_corner_deep_pix, g_ru_corner_light_pix;
Pixmap g_move_button_deep_pix, g_move_button_light_pix;
Pixmap g_lt_corner_mask_pix, g_rt_corner_mask_pix, g_lu_corner_mask_pix, g_ru_corner_mask_pix;

Cursor curarw, curcrs, curwait, cursor;
