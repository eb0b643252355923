// Stand-ins for the shell's own parts that come later: the main and sub menus in their plain
// form (mode switch, END writing the backups), the connection reminder, the usage log, the
// crash exits and the image-mode launchers. Each one is deleted from here when its real form
// lands.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "editor/files/state_backup.hpp"
#include "editor/shell/mode_entries.hpp"
#include "editor/shell/option_dialog.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

Window SelectStage;
Window SubSelectStage;

namespace {

XButton MainMenuButton[8];
XButton SubMenuButton[7];

void main_press(long i) { MainMenuButtonPress(static_cast<int>(i)); }
void sub_press(long i) { SubMenuButtonPress(static_cast<int>(i)); }

// One event list per button, so that each handler gets its own index.
EventEntry main_events[8][3];
EventEntry sub_events[7][2];

int help_stand_in(void (*)()) { return 0; }
// END confirmed: the state backups are written before the program ends.
int end_stand_in(void (*)()) {
    file_bkrs(1);
    zefdat_bkrs(1);
    paintpt_bkrs(1);
    zef2dat_bkrs(1);
    return -1;
}

int (*const subfunc[7])(void (*)()) = {zefst_main, file_main,    copy_main,    option_main,
                                       zefv3_main, end_stand_in, help_stand_in};

int place_x(int i) { return i % 2 == 0 ? 0 : 42; }
int place_y(int i) { return (i / 2) * 32; }

}  // namespace

void SelectWindowOpen(int x, int y) {
    Open_window3(&SelectStage, m_window, x, y, 86, 130, 0, fore, back);
    for (int i = 0; i < 8; ++i) {
        main_events[i][0] = {ExposureMask, Expose, nullptr, MainMenuExpose, i};
        main_events[i][1] = {ButtonPressMask, ButtonPress, nullptr, main_press, i};
        main_events[i][2] = {};
        MakeXButton3(&MainMenuButton[i], place_x(i), place_y(i), 40, 30, 2, fore, back,
                     SelectStage, main_events[i], menusavewind, kMenuSaveWindows, 1);
        ChangeBackgroundPixmap(MainMenuButton[i].window, g_mmenu_pix[i]);
    }
}

void SubSelectWindowOpen(int x, int y) {
    Open_window3(&SubSelectStage, m_window, x, y, 86, 130, 0, fore, back);
    for (int i = 0; i < 7; ++i) {
        sub_events[i][0] = {ButtonPressMask, ButtonPress, nullptr, sub_press, i};
        sub_events[i][1] = {};
        MakeXButton3(&SubMenuButton[i], place_x(i), place_y(i), 40, 30, 2, fore, back,
                     SubSelectStage, sub_events[i], menusavewind, kMenuSaveWindows, 0);
        ChangeBackgroundPixmap(SubMenuButton[i].window, g_smenu_pix[i]);
    }
    Map_subwindow(SubSelectStage);
}

void MainMenuExpose(long i) {
    if (i != modeno0) return;
    Window w = MainMenuButton[i].window;
    Clearwindow(w);
    Fillboxw(w, xorgc, 0, 0, 40, 30, fore);
}

int MainMenuButtonPress(int i) {
    if (i == modeno0) return 0;
    sv_modeno = modeno0;
    modeno0 = i;
    ProcessDone = 0;
    return 1;
}

int SubMenuButtonPress(int i) {
    int mode = modeno0 >= 0 && modeno0 < 5 ? modeno0 : 0;
    if (subfunc[i](mode_expose[mode]) == -1) {
        modeno0 = -1;
        ProcessDone = 0;
    }
    return 1;
}

void warning_main() {}

void copcunt(int, int) {}

int X_handler(Display*, XErrorEvent* e) {
    char text[128];
    XGetErrorText(e->display, e->error_code, text, sizeof text);
    fprintf(stderr, "kiv: X のエラー: %s (要求 %d)\n", text, e->request_code);
    exit(1);
}

int XIO_handler(Display*) {
    fprintf(stderr, "kiv: X サーバーとの接続が切れました\n");
    exit(1);
}

void S_handler1(int) { _exit(1); }
void S_handler2(int) { _exit(1); }
void S_handler3(int) { _exit(1); }
void S_handler4(int) { _exit(1); }

void image1_main() {}
void image2_main() {}
void image3_main() {}
