// Stand-in for the ZEF and ZEFLIST sub menus until they are built; deleted when their real forms land.
#include "editor/shell/mode_entries.hpp"
#include "editor/shell/mode_placeholder.hpp"

int zefst_main(void (*)()) { return 0; }
int zefv3_main(void (*)()) { return 0; }
