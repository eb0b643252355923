// The plain rules of the PRINT sub-menu: the printer list, the option windows of each print
// type, the stepping of the range fields, the panel geometry of the print panel bank and the
// job name. No X: the dialog in print_dialog.cpp calls these and draws the outcome.
#pragma once

#include <cstdio>
#include <ctime>
#include <string>

#include "editor/shell/shell_state.hpp"

constexpr int kPrinters = 16;

// One printer of the user's printer list.
struct PrinterEntry {
    char queue[64];  // spooler queue name; empty = the entry cannot be chosen
    char desc[64];   // label of its button (8-bit or Shift-JIS)
};
extern PrinterEntry prnm[kPrinters];

// The printer list file: "KIV_prn.dat" in the settings directory.
std::string printer_list_path();
// Clears the 16 entries and reads them from the list file; without the file, entry 0 "pr801"
// and entry 15 "sjlbp".
void copy_read_printers();
// The same from an open file: lines of at most 63 characters (longer lines count as several),
// "#" in the first column a comment, leading blanks and tabs dropped; queue and description
// lines alternate.
void copy_read_printers_from(FILE* f);

// The option windows (47-53) a print type shows, as 7 flags; null for a type outside 0-13.
const unsigned char* copy_options_of(int type);

// Panel geometry of a panel bank: width and height in characters, panels per sheet row and
// the last panel number.
struct PanelGeometry {
    int w, h, row, max;
};
PanelGeometry copy_panel_geometry(int panel_bank);

// The range fields that step by the digit under the press.
enum DigitRange { kRangeChr, kRangeLine, kRangeSeq, kRangePnl };
// Changes from or to by `step` times the weight of the digit at column `col` of the field,
// clamps to the bounds and pulls the changed end back when to < from (row = panels per row,
// max = last panel, for the PNL NO range).
void copy_digit_edit(DigitRange range, int col, int step, int* from, int* to, int row = 1,
                     int max = 0);

// The slot a print type's job is named after, from the record's banks; -1 for no type.
int copy_job_slot(const PrintParam& p);
// The job letter of a print type ("0", "@", "P", "p" or "a" plus the bank); 0 for no type.
char copy_job_letter(const PrintParam& p);
// "_=" + name + extension + "=" + letter + HHMMSS + ".xwd", the time of `when` in local time.
std::string copy_job_name(const PrintParam& p, time_t when);

// What a queue row shows of a job file name "_=name=<letter>...": the data file name, the
// size label of the letter and the bank digit ("" where the name lacks the field).
struct JobRow {
    std::string name;
    std::string size;
    std::string bank;
};
JobRow copy_job_row(const char* job_file);
