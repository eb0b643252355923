// Stand-in for the FILE and PRINT sub menus until they are built; deleted when their real forms land.
#include "editor/shell/mode_entries.hpp"
#include "editor/shell/mode_placeholder.hpp"

int file_main(void (*)()) { return 0; }
int copy_main(void (*)()) { return 0; }
