// print_map: prints one quadrant of a map as the large map sheet.
#include "printers/core/sheets.hpp"

int main(int argc, char** argv) { return map_sheet_main(argc, argv, true); }
