// The main menu (one button per mode), the sub menu (the seven sub-menu functions) and the
// HELP window that lists the current mode's tools. The panel entry points are declared with the
// mode loop's in mode_entries.hpp.
#pragma once

#include "editor/shell/mode_entries.hpp"
#include "editor/shell/xlayer/xlayer_state.hpp"

extern XButton MainMenuButton[8];  // CGE, SCR, OBJ, MAP, OBJ2, IMAGE 1-3
extern XButton SubMenuButton[7];   // ZEF, FILE, PRINT, OPTION, ZEFLIST, END, HELP

// The sub-menu functions by button index; each gets the current mode's redraw function.
extern int (*const subfunc[7])(void (*redraw)());

// One tool of a mode's HELP list: its tool icon (index into g_cmenu_pix) and its name.
struct HelpPair {
    int icon;  // -1 ends a list
    const char* name;
};
constexpr int kHelpPairs = 30;
extern const HelpPair HelpData[5][kHelpPairs];  // per editing mode 0-4

// The HELP dialog of the current mode; returns when it is closed.
int HelpWindow(void (*redraw)());

// The file-name part of the selected target program: the text after its last "/", or all.
const char* selected_program_file_name();
