// print_screen_large: prints one quadrant of a screen as the large screen sheet.
#include "printers/core/sheets.hpp"

int main(int argc, char** argv) { return screen_sheet_main(argc, argv, true); }
