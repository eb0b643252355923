// The plain rules of the PRINT sub-menu (see print_settings.hpp).
#include "editor/files/print_settings.hpp"

#include <cstring>

#include "editor/files/file_slots.hpp"
#include "editor/files/files_state.hpp"
#include "editor/files/print_job.hpp"
#include "editor/shell/settings_dir.hpp"

// Holds the printer table and the rules that turn a print type, its banks and a digit's position
// into options, ranges and names. Reading the printers fills prnm, from a file or with two
// built-in entries; the other functions change no shared state. A print type and its bank lead to
// a slot, and slot and type to a letter, and both go into the job file's name, which copy_job_row
// takes apart again. The letters of copy_job_letter and the ranges tested in copy_job_row must
// therefore change together.
PrinterEntry prnm[kPrinters];

namespace {

// Windows 47-53 by option group; types 0-2 share group 0, 3-4 group 1, 8 and 13 group 5.
const unsigned char copy_option_table[10][7] = {
    {1, 0, 0, 0, 0, 0, 0},  // 0: CHR NO range
    {1, 0, 0, 0, 0, 0, 0},  // 1: BITMODE
    {0, 1, 1, 1, 0, 0, 0},  // 2: SCR-CELL, CHR NO, BORDERLINE
    {0, 1, 0, 1, 0, 0, 0},  // 3: SCR LINE, BORDERLINE
    {1, 0, 1, 1, 1, 1, 1},  // 4: OBJ NO, CHR NO, the four switches
    {1, 0, 0, 0, 0, 0, 0},  // 5: OBJ SEQ NO
    {1, 0, 1, 0, 0, 0, 0},  // 6: PNL NO range, CHR NO
    {0, 1, 1, 1, 0, 0, 0},  // 7: MAP-CELL, PNL NO, BORDERLINE
    {0, 1, 0, 1, 0, 0, 0},  // 8: MAP LINE, BORDERLINE
    {1, 1, 1, 1, 1, 1, 1},  // 9: OBJ NO, PRINT-SIZE, CHR NO, the four switches
};
// Row of copy_option_table for each print type: type 12 takes row 9 and has all seven options,
// type 13 takes row 5 and has only the first.
const int kTypeGroup[kPrintTypes] = {0, 0, 0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 5};

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The field must be 64 bytes wide; longer text is cut to 63 characters. Passing the text through
// "%s" keeps a percent sign in it from being read as a format.
void set_entry(char* field, const char* text) { snprintf(field, 64, "%s", text); }

}  // namespace

std::string printer_list_path() { return settings_path("KIV_prn.dat"); }

// Lines pair up, queue name first and description second, so n = 5 fills the description of entry
// 2. Entries the file does not reach stay empty. The caller keeps ownership of the file and closes
// it.
void copy_read_printers_from(FILE* f) {
    memset(prnm, 0, sizeof prnm);
    char line[64];
    int n = 0;
    while (n < 2 * kPrinters && fgets(line, sizeof line, f)) {
        // Tested before blanks are skipped, so only a '#' in the first column marks a comment.
        // Comment lines do not advance n, but an empty line does and leaves its field empty.
        if (line[0] == '#') continue;
        char* s = line;
        while (*s == ' ' || *s == '\t') ++s;
        // Without a newline strcspn returns the string's length, so the write only lands on the
        // existing NUL.
        s[strcspn(s, "\n")] = 0;
        PrinterEntry& e = prnm[n / 2];
        set_entry(n % 2 == 0 ? e.queue : e.desc, s);
        ++n;
    }
}

void copy_read_printers() {
    FILE* f = fopen(printer_list_path().c_str(), "r");
    if (!f) {
        memset(prnm, 0, sizeof prnm);
        set_entry(prnm[0].queue, "pr801");
        set_entry(prnm[0].desc, "\x83\x4a\x83\x89\x81\x5b");  // "カラー"
        set_entry(prnm[15].queue, "sjlbp");
        set_entry(prnm[15].desc, "\x94\x92\x8d\x95");  // "白黒"
        return;
    }
    copy_read_printers_from(f);
    fclose(f);
}

const unsigned char* copy_options_of(int type) {
    if (type < 0 || type >= kPrintTypes) return nullptr;
    return copy_option_table[kTypeGroup[type]];
}

// The record holds powers of two. With pnl_w 2 and pnl_h 1 a panel is 4 by 2 characters, a row has
// 32 / 4 = 8 panels and the last number is 8 * 256 - 1 = 2047. The clamp to 0-5 keeps the width at
// 32 or less, so a row never has fewer than one panel.
PanelGeometry copy_panel_geometry(int panel_bank) {
    const BankRecord& r = plbank[panel_bank & 3];
    int pw = clamp(r.pnl_w, 0, 5), ph = clamp(r.pnl_h, 0, 5);
    PanelGeometry g;
    g.w = 1 << pw;
    g.h = 1 << ph;
    g.row = 32 / g.w;
    g.max = g.row * (512 / g.h) - 1;
    return g;
}

// The column tells which end of the range is edited and what its digit is worth. Only kRangePnl
// uses row and max.
void copy_digit_edit(DigitRange range, int col, int step, int* from, int* to, int row, int max) {
    bool change_from = false;
    int weight = 0, from_lo = 0, from_hi = 0, to_lo = 0, to_hi = 0, gap = 0;
    switch (range) {
    case kRangeChr:
        change_from = col <= 13;
        weight = (col <= 11 || (col >= 14 && col <= 15)) ? 256 : 16;
        // Ranges cover whole rows of 16 characters: from stops at 1008, the start of the last row,
        // and to runs from 15 to 1023.
        from_hi = 1008;
        to_lo = 15;
        to_hi = 1023;
        gap = 15;
        break;
    case kRangeLine:
        change_from = col <= 14;
        weight = (col <= 13 || (col >= 15 && col <= 16)) ? 16 : 1;
        from_hi = to_hi = 63;
        break;
    case kRangeSeq:
        change_from = col <= 14;
        weight = 1;
        from_hi = to_hi = 15;
        break;
    case kRangePnl:
        change_from = col <= 12;
        weight = (col <= 10 || (col >= 13 && col <= 15)) ? 16 * row : row;
        // The same rule in rows of panels: with row 8 and max 2047, from stops at 2040 and to
        // starts at 7.
        from_hi = max - row + 1;
        to_lo = row - 1;
        to_hi = max;
        gap = row - 1;
        break;
    }
    if (change_from) {
        *from = clamp(*from + step * weight, from_lo, from_hi);
        // The edited end gives way and the other stays. With 32-47 and a step of +16, from becomes
        // 48, passes 47 and is set back to 47 - 15 = 32.
        if (*to < *from) *from = *to - gap;
    } else {
        *to = clamp(*to + step * weight, to_lo, to_hi);
        if (*to < *from) *to = *from + gap;
    }
}

// Numbers follow fname_tbl, four banks to a kind, so type 11 with map bank 2 gives 18.
int copy_job_slot(const PrintParam& p) {
    switch (p.type) {
    case 0: case 1: case 2: return 0 + (p.bank_chr & 3);
    case 3: case 4: return 4 + (p.bank_col & 3);
    case 5: case 6: return 8 + (p.bank_scr & 3);
    case 7: case 8: return 12 + (p.bank_obj & 3);
    case 9: return 20 + (p.bank_pnl & 3);
    case 10: case 11: return 16 + (p.bank_map & 3);
    case 12: case 13: return 24 + (p.bank_obj2 & 3);
    default: return -1;
    }
}

char copy_job_letter(const PrintParam& p) {
    static const char base[kPrintTypes] = {'0', '@', 'P', '0', 'P', '0', 'P',
                                           'p', 'a', 'p', '0', 'P', 'p', 'a'};
    const int slot = copy_job_slot(p);
    if (slot < 0) return 0;
    // Each group of slots starts at a multiple of four, so slot % 4 is the bank: type 1 with bank
    // 2 gives '@' + 2 = 'B'.
    return static_cast<char>(base[p.type] + slot % 4);
}

// A path ending in "/hero", printed as type 1 from bank 2 at 14:05:09, gives "_=hero", the slot's
// extension, then "=B140509.xwd". An unknown type gives an empty name, which data_store2 refuses.
std::string copy_job_name(const PrintParam& p, time_t when) {
    const int slot = copy_job_slot(p);
    if (slot < 0) return {};
    struct tm t;
    localtime_r(&when, &t);
    char clock[16];
    snprintf(clock, sizeof clock, "%02d%02d%02d", t.tm_hour % 100, t.tm_min % 100, t.tm_sec % 100);
    char path[kSlotPath];
    snprintf(path, sizeof path, "%.*s", kSlotPath - 1, fname_tbl[slot]);
    const char* name = strrchr(path, '/');
    name = name ? name + 1 : path;
    return "_=" + std::string(name) + slot_ext(slot) + "=" + copy_job_letter(p) + clock + ".xwd";
}

JobRow copy_job_row(const char* job_file) {
    JobRow row;
    std::string s = job_file;
    size_t a = s.find('=');
    if (a == std::string::npos) return row;
    size_t b = s.find('=', a + 1);
    row.name = s.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
    if (b == std::string::npos || b + 1 >= s.size()) return row;
    const unsigned char letter = static_cast<unsigned char>(s[b + 1]);
    if (letter >= '0' && letter <= '3') row.size = "Large";
    else if (letter >= '@' && letter <= 'C') row.size = "Medium";
    else if (letter >= 'P' && letter <= 'S') row.size = "Small";
    else if (letter >= 'a' && letter <= 'd') row.size = "SEQ";
    // The low four bits hold the bank where a series starts at a multiple of 16: 'B' is 0x42 and
    // gives 2. The series from 'a' starts at 0x61, so one is taken off: 'c' gives 3 - 1 = 2.
    int bank = letter & 0x0F;
    if (letter >= 'a' && letter <= 'o') bank -= 1;
    row.bank = "BANK=" + std::to_string(bank);
    return row;
}
