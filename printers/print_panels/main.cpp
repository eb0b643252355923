// print_panels: prints a range of panels of a panel bank.
#include "printers/core/sheets.hpp"

int main(int argc, char** argv) { return panel_sheet_main(argc, argv); }
