// kiv, the tile-graphics editor: the settings directory's lock, start-up, crash exits, tablet, the
// mode loop, and shutdown.
#include <cstdio>
#include <cstdlib>

#include "common/terminal_text.hpp"
#include "editor/shell/crash_exit.hpp"
#include "editor/shell/mode_entries.hpp"
#include "editor/shell/serial_tablet.hpp"
#include "editor/shell/settings_lock.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

int main(int argc, char** argv) {
    // A second kiv on these settings ends here, before anything can be written there. A missing
    // settings directory is made for the lock only once the display is there, so that a start
    // refused by its display leaves none; until then nothing is written into it.
    const SettingsLock lock = lock_settings(false);
    if (lock == SettingsLock::refused) return 1;
    if (initialize(argc, argv) < 0) {
        fputs("****************************************\n", stderr);
        fputs(term_text("* メモリー不足のため実行出来ません！！ *\n"), stderr);
        fputs("****************************************\n", stderr);
        return 1;
    }
    if (lock == SettingsLock::no_directory && lock_settings(true) == SettingsLock::refused) return 1;
    install_crash_exits();

    tab_flag = 0;
    if (optparam.tablet) {
        if (zelk_Tab_ON()) {
            tab_flag = 1;
        } else {
            optparam.tablet = 0;
        }
    }

    mode_loop();
    // From here on a signal ends the editor as it would have without its exits: nothing is left to
    // save, and the exits would write from pools and buffers that go now.
    remove_crash_exits();

    free_fonts();
    free_pools();
    free_pixmaps();
    Close_display();
    if (tab_flag) zelk_Tab_OFF();
    return 0;
}
