// The sub menu: the panel of the seven sub-menu functions. A press runs the function's modal
// dialog over the current mode, handing it the mode's redraw function; END's -1 ends the mode
// and with it the program.
#include <cstring>

#include "editor/shell/end_dialog.hpp"
#include "editor/shell/menus.hpp"
#include "editor/shell/option_dialog.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"
#include "editor/target/target_state.hpp"

Window SubSelectStage;
XButton SubMenuButton[7];

int (*const subfunc[7])(void (*)()) = {zefst_main, file_main, copy_main, option_main,
                                       zefv3_main, end_main,  HelpWindow};

int menu_place_x(int i);
int menu_place_y(int i);

// The character editor's commit of its bank images and colour tables to the shared pools,
// when the editor links the character editor.
void exit_process(ModelColor* const tables[4], uint8_t* const image[4]) __attribute__((weak));
extern uint8_t* CGimage[4] __attribute__((weak));

namespace {

void sub_press(long i) { SubMenuButtonPress(static_cast<int>(i)); }

EventEntry sub_events[7][2];

}  // namespace

void SubSelectWindowOpen(int x, int y) {
    Open_window3(&SubSelectStage, m_window, x, y, 86, 130, 0, fore, back);
    for (int i = 0; i < 7; ++i) {
        sub_events[i][0] = {ButtonPressMask, ButtonPress, nullptr, sub_press, i};
        sub_events[i][1] = {};
        MakeXButton3(&SubMenuButton[i], menu_place_x(i), menu_place_y(i), 40, 30, 2, fore, back,
                     SubSelectStage, sub_events[i], menusavewind, kMenuSaveWindows, 0);
        ChangeBackgroundPixmap(SubMenuButton[i].window, g_smenu_pix[i]);
    }
    Map_subwindow(SubSelectStage);
}

const char* selected_program_file_name() {
    static char name[sizeof prg_dat.name + 1];
    size_t n = strnlen(prg_dat.name, sizeof prg_dat.name);
    const char* start = prg_dat.name;
    for (size_t i = 0; i < n; ++i)
        if (prg_dat.name[i] == '/') start = prg_dat.name + i + 1;
    size_t len = n - static_cast<size_t>(start - prg_dat.name);
    memcpy(name, start, len);
    name[len] = '\0';
    return name;
}

int SubMenuButtonPress(int i) {
    if (i < 0 || i >= 7) return 0;
    // The sub-menu functions see the character editor's current characters and colours.
    if (modeno0 == 0 && exit_process) exit_process(xcolors, CGimage);
    // The second object editor's ZEF screen exists for the second target program only.
    if (modeno0 == 4 && i == 0 && strcmp(selected_program_file_name(), "tl_main2") != 0) return 0;
    void (*redraw)() = modeno0 >= 0 && modeno0 < 5 ? mode_expose[modeno0] : dummy;
    if (subfunc[i](redraw) == -1) {
        modeno0 = -1;
        ProcessDone = 0;
    }
    return 1;
}
