// print_chars_large: prints a range of a character bank as the large character sheet.
#include "printers/core/char_sheet.hpp"

int main(int argc, char** argv) { return char_sheet_main(argc, argv, CharSheet::large); }
