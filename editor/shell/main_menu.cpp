// The main menu: the panel of eight mode buttons at the right edge of the main window. The
// current mode's icon is shown inverted; pressing another mode's button leaves the mode.
#include "editor/shell/menus.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

Window SelectStage;
XButton MainMenuButton[8];

namespace {

void main_press(long i) { MainMenuButtonPress(static_cast<int>(i)); }

// One event list per button, so that each handler gets its own index.
EventEntry main_events[8][3];

}  // namespace

int menu_place_x(int i) { return i % 2 == 0 ? 0 : 42; }
int menu_place_y(int i) { return (i / 2) * 32; }

void SelectWindowOpen(int x, int y) {
    Open_window3(&SelectStage, m_window, x, y, 86, 130, 0, fore, back);
    for (int i = 0; i < 8; ++i) {
        main_events[i][0] = {ExposureMask, Expose, nullptr, MainMenuExpose, i};
        main_events[i][1] = {ButtonPressMask, ButtonPress, nullptr, main_press, i};
        main_events[i][2] = {};
        MakeXButton3(&MainMenuButton[i], menu_place_x(i), menu_place_y(i), 40, 30, 2, fore, back,
                     SelectStage, main_events[i], menusavewind, kMenuSaveWindows, 1);
        ChangeBackgroundPixmap(MainMenuButton[i].window, g_mmenu_pix[i]);
    }
}

void MainMenuExpose(long i) {
    if (i != modeno0) return;
    Window w = MainMenuButton[i].window;
    Clearwindow(w);
    // Through plane 1 the fill swaps the default cells 255 and 254: the icon shows inverted.
    Fillboxw(w, xorgc, 0, 0, 40, 30, fore);
}

int MainMenuButtonPress(int i) {
    if (i == modeno0) return 0;
    sv_modeno = modeno0;
    modeno0 = i;
    ProcessDone = 0;
    return 1;
}
