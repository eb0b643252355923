// print_chars_medium: prints a range of a character bank as the medium character sheet.
#include "printers/core/char_sheet.hpp"

int main(int argc, char** argv) { return char_sheet_main(argc, argv, CharSheet::medium); }
