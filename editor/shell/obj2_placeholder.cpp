// Stand-in for the second object editor until it is built; deleted when its real form lands.
#include "editor/shell/mode_entries.hpp"
#include "editor/shell/mode_placeholder.hpp"

void obj2_main() { placeholder_mode(); }
void _OBJ2MainExpose() {}
