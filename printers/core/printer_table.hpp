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

// The table file at `path` read whole (a regular file, read without error) and searched for
// `printer`'s command.
enum class TableRead { ok, cannot_open, not_a_file, cannot_read };
TableRead read_printer_table(const std::string& path, const std::string& printer,
                             std::optional<std::string>& command);

// Runs the command through /bin/sh with the page file as its last argument, handed over in the
// argument vector (never pasted into the command text) and waits for it. Its exit status, or
// -1 when it cannot be started or ends by a signal.
int run_printer_command(const std::string& command, const std::string& page);
