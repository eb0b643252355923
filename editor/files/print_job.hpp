// The print job file written from the PRINT sub-menu's settings and the pools, and the start of
// the printer program of its kind with the job file and the printer name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/shell/shell_state.hpp"

constexpr int kPrintTypes = 14;  // print types 0-13

// The printer program of a print type, without the trailing blank of the command table.
const char* print_program_name(int type);

// The job file's bytes for the record, from the pools and slot tables; empty for a type that is
// not 0-13.
std::vector<uint8_t> print_job_bytes(const PrintParam& para);

// The printer name the program receives: the queue, with "_cut" when paper cutting is asked for.
std::string print_printer_name(const PrintParam& para);

// Writes the job file `job_name` and starts the type's printer program with the job file and the
// printer name as its two arguments (no shell); with `background` the editor does not wait for
// it. Returns 1 when the program was started, -1 when the type is not 0-13 or the job file
// cannot be created, a symbolic link standing at its name among them (nothing is created then),
// -3 when a write fails or the program cannot be started (the job file is removed in both cases).
int data_store2(PrintParam pr_para, int background);

// Window-side calls around the long write, set by the window side (empty by default): send the
// pending X requests before the write, ring the bell at the end.
extern void (*print_flush_hook)();
extern void (*print_bell_hook)();
