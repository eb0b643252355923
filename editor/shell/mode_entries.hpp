// The functions the mode loop and the menus call in the editing modes and the neighbouring
// subsystems, and the shell's menu, dialog and crash-exit entries they use.
#pragma once

#include <X11/Xlib.h>

// Entry functions of the editing modes and their redraw functions.
void cge_main();
void scr_main();
void obj_main();
void map_main();
void obj2_main();
void _CGEMainExpose();
void screen_expose();
void _OBJMainExpose();
void exporse_process();
void _OBJ2MainExpose();
// The image modes: the child programs run while the main window is unmapped.
void image1_main();
void image2_main();
void image3_main();

// Sub-menu functions; each gets the current mode's redraw function.
int zefst_main(void (*redraw)());
int zefv3_main(void (*redraw)());
int file_main(void (*redraw)());
int copy_main(void (*redraw)());
// Target link: the marked transfer lists, and the automatic transmission of one bank.
int transm_main2();
int auto_transm_cgx(int bank);
int auto_transm_col(int bank);
int auto_transm_scr(int bank);

// The menus.
extern Window SelectStage;     // main menu panel
extern Window SubSelectStage;  // sub menu panel
void SelectWindowOpen(int x, int y);
void SubSelectWindowOpen(int x, int y);
void MainMenuExpose(long index);
int MainMenuButtonPress(int index);
int SubMenuButtonPress(int index);

// The connection reminder shown before the menus when the automatic transmission is on.
void warning_main();
// Usage log: kind 1 the start, 2 the entry into a mode.
void copcunt(int kind, int mode);
// Crash exits.
int X_handler(Display* d, XErrorEvent* e);
int XIO_handler(Display* d);
void S_handler1(int);
void S_handler2(int);
void S_handler3(int);
void S_handler4(int);
