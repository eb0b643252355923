// Stand-ins for the editing modes and the neighbouring subsystems' entries until each of them
// is built: a mode maps the menus, runs the common event loop and returns when it is left; a
// sub-menu function returns at once; the automatic-transmission routines only record the call.
// Each one is deleted from here when its real form lands.
#include "editor/shell/mode_placeholders.hpp"

#include "editor/shell/mode_entries.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

std::vector<AutoTransmCall> auto_transm_calls;

namespace {

void placeholder_mode() {
    Map_window0(SelectStage);
    Map_window0(SubSelectStage);
    run_mode_events();
    FreeSaveWindow(topsavewind);
    Unmap_window(SelectStage);
    Unmap_window(SubSelectStage);
}

int record(char kind, int bank) {
    auto_transm_calls.push_back({kind, bank, now_ms()});
    return 0;
}

}  // namespace

// Editing modes.
void cge_main() { placeholder_mode(); }
void scr_main() { placeholder_mode(); }
void obj_main() { placeholder_mode(); }
void map_main() { placeholder_mode(); }
void obj2_main() { placeholder_mode(); }
void _CGEMainExpose() {}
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
int transm_main2() { return 0; }
int auto_transm_cgx(int bank) { return record('c', bank); }
int auto_transm_col(int bank) { return record('o', bank); }
int auto_transm_scr(int bank) { return record('s', bank); }
