// print_colours_small: prints the 256 colours of a colour bank as the small colour sheet.
#include "printers/core/sheets.hpp"

int main(int argc, char** argv) { return colour_sheet_main(argc, argv, false); }
