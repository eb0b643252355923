// Stand-in for the object editor until it is built; deleted when its real form lands.
#include "editor/shell/mode_entries.hpp"
#include "editor/shell/mode_placeholder.hpp"

void obj_main() { placeholder_mode(); }
void _OBJMainExpose() {}
