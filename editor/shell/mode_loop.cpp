// The mode loop: the start-up reminder, the two menus, then the entry function of the current
// mode from the mode table, again and again until the mode number is -1.
#include "editor/shell/mode_entries.hpp"
#include "editor/shell/settings_lock.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

void (*mode_entry[8])() = {cge_main,    scr_main,    obj_main,   map_main,
                           obj2_main,   image1_main, image2_main, image3_main};

void (*mode_expose[5])() = {_CGEMainExpose, screen_expose, _OBJMainExpose, exporse_process,
                            _OBJ2MainExpose};

void mode_loop() {
    if (AutoTransmitSW) warning_main();
    // A start that made the settings directory (for its lock) logs no start, as one without the
    // directory could not: the log is made by the next start, as before.
    if (!settings_directory_made()) copcunt(1, modeno0);
    int x = 1250 - 9 * font0->max_bounds.width;
    SelectWindowOpen(x, 1);
    SubSelectWindowOpen(x, 142);
    while (modeno0 != -1) {
        copcunt(2, modeno0);
        clear_work_pixmaps();
        if (modeno0 >= 0 && modeno0 < 8 && mode_entry[modeno0]) {
            // After an image mode (not before one) the loop goes back to the editing mode.
            int entered = modeno0;
            mode_entry[entered]();
            if (entered >= 5) modeno0 = sv_modeno;
        }
    }
    Destroy_window(SelectStage);
    Destroy_window(SubSelectStage);
}
