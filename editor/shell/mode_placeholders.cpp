// Stand-ins for the editing modes and the neighbouring subsystems' entries until each of them
// is built: a mode maps the menus, runs the common event loop and returns when it is left; a
// sub-menu function returns at once. Each one is deleted from here when its real form lands.
#include "editor/shell/mode_entries.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

namespace {

void placeholder_mode() {
    Map_window0(SelectStage);
    Map_window0(SubSelectStage);
    run_mode_events();
    FreeSaveWindow(topsavewind);
    Unmap_window(SelectStage);
    Unmap_window(SubSelectStage);
}

}  // namespace

// Editing modes.
void scr_main() { placeholder_mode(); }
void obj_main() { placeholder_mode(); }
void map_main() { placeholder_mode(); }
void obj2_main() { placeholder_mode(); }
void screen_expose() {}
void _OBJMainExpose() {}
void exporse_process() {}
void _OBJ2MainExpose() {}

// Files and print jobs.
int file_main(void (*)()) { return 0; }
int copy_main(void (*)()) { return 0; }

// Target link.
int zefst_main(void (*)()) { return 0; }
int zefv3_main(void (*)()) { return 0; }
