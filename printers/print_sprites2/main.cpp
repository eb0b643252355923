// print_sprites2: prints a range of objects of an OBJ2 bank from a Mark II job.
#include "printers/core/sheets.hpp"

int main(int argc, char** argv) { return obj2_sheet_main(argc, argv); }
