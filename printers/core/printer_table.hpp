// The printer command table: a text file of lines "<printer name><blanks or tabs><command>",
// ';' comment lines and empty lines, and the run of a printer's command on a page file.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

// The table's path: $KIV_PRINTER_TABLE, or the installed table when it is unset or empty.
std::string printer_table_path();

// The command of the first line naming `printer` exactly, read from `table`.
std::optional<std::string> find_printer_command(FILE* table, const std::string& printer);

// Runs the command through /bin/sh with the page file as its last argument, handed over in the
// argument vector (never pasted into the command text) and waits for it. Its exit status, or
// -1 when it cannot be started or ends by a signal.
int run_printer_command(const std::string& command, const std::string& page);
