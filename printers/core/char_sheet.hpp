// The character sheet shared by print_chars_small, print_chars_medium and print_chars_large.
#pragma once

#include "printers/core/char_sheet_layout.hpp"

// Rejects a job whose bit mode, colour fields, character range or title names make no sense.
void char_sheet_check();
// Page setup and drawing of the sheet.
void char_sheet(CharSheet kind);
// The program of one kind of character sheet.
int char_sheet_main(int argc, char** argv, CharSheet kind);
