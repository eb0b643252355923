// The stand-in entry shared by the editing modes that are not built yet. Each mode's own
// stand-in file (scr_placeholder.cpp, ...) is deleted when its real form lands.
#include "editor/shell/mode_placeholder.hpp"

#include "editor/shell/mode_entries.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

void placeholder_mode() {
    Map_window0(SelectStage);
    Map_window0(SubSelectStage);
    run_mode_events();
    FreeSaveWindow(topsavewind);
    Unmap_window(SelectStage);
    Unmap_window(SubSelectStage);
}
