// print_screen_small: prints a range of rows of a screen as the small screen sheet.
#include "printers/core/sheets.hpp"

int main(int argc, char** argv) { return screen_sheet_main(argc, argv, false); }
