// img_kiv: the image tool the editor starts. Builds its windows, takes back the images and
// fixed colours of the last run from its backup file, runs until EXIT and keeps them again; a
// hang-up, termination, interrupt or quit, and the loss of the X server, keep them too before
// they end the tool.
#include <unistd.h>

#include <cstdio>

#include "common/replace_file.hpp"
#include "common/settings_dir.hpp"
#include "imagetool/colour_stats.hpp"
#include "imagetool/exchange.hpp"
#include "imagetool/filters.hpp"
#include "imagetool/image_view.hpp"
#include "imagetool/imgtool_state.hpp"
#include "imagetool/imgtool_windows.hpp"

namespace {

// Run from the event loop after the signal, or from the X I/O error: the pictures go into the
// backup as at EXIT, before anything more is asked of a display that may be going away with the
// session.
[[noreturn]] void keep_pictures_and_end(int) {
    data_save();
    Zelk_Dev_Close();
    discard_pending_replacements();
    std::fflush(nullptr);
    _exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    imgtool_state_reset();
    ensure_settings_dir();
    Zelk_init(argc, argv, 10, 10, 1150, 970, label_text(" 3月. 22((水)), JST 1995 11:34:14"));
    static CellColours cells;
    set_color(cells);
    copy_cells(cells, 2, 13);
    window_open();
    if (data_load()) print_image();
    // Only from here on do the pictures in memory replace a backup: a signal or a lost server
    // before that leaves the last one as it is.
    Zelk_EndOnSignals(keep_pictures_and_end);
    XFlush(theDisplay);
    while (!G_exit_flg) Zelk_process_event();
    window_close();
    Zelk_Close();
    data_save();
    return 0;
}
