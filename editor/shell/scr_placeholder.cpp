// Stand-in for the screen editor until it is built; deleted when its real form lands.
#include "editor/shell/mode_entries.hpp"
#include "editor/shell/mode_placeholder.hpp"

void scr_main() { placeholder_mode(); }
void screen_expose() {}
