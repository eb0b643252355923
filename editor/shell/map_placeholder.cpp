// Stand-in for the map editor until it is built; deleted when its real form lands.
#include "editor/shell/mode_entries.hpp"
#include "editor/shell/mode_placeholder.hpp"

void map_main() { placeholder_mode(); }
void exporse_process() {}
