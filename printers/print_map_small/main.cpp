// print_map_small: prints a range of character rows of a map as the small map sheet.
#include "printers/core/sheets.hpp"

int main(int argc, char** argv) { return map_sheet_main(argc, argv, false); }
