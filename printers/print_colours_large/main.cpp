// print_colours_large: prints the 256 colours of a colour bank as the large colour sheet.
#include "printers/core/sheets.hpp"

int main(int argc, char** argv) { return colour_sheet_main(argc, argv, true); }
