// img_kiv: the image tool the editor starts. Builds its windows, takes back the images and
// fixed colours of the last run from its backup file, runs until EXIT and keeps them again.
#include "common/settings_dir.hpp"
#include "imagetool/colour_stats.hpp"
#include "imagetool/exchange.hpp"
#include "imagetool/filters.hpp"
#include "imagetool/image_view.hpp"
#include "imagetool/imgtool_state.hpp"
#include "imagetool/imgtool_windows.hpp"

int main(int argc, char** argv) {
    imgtool_state_reset();
    ensure_settings_dir();
    Zelk_init(argc, argv, 10, 10, 1150, 970, label_text(" 3月. 22((水)), JST 1995 11:34:14"));
    static CellColours cells;
    set_color(cells);
    copy_cells(cells, 2, 13);
    window_open();
    if (data_load()) print_image();
    XFlush(theDisplay);
    while (!G_exit_flg) Zelk_process_event();
    window_close();
    Zelk_Close();
    data_save();
    return 0;
}
