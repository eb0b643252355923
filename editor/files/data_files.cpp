// The FILE sub-menu's entry point: a slot's file name and the reader or writer of its kind.
#include "editor/files/data_files.hpp"

#include "editor/files/file_io.hpp"
#include "editor/files/files_state.hpp"

// Maps a slot to its file name and to the call that reads or writes it. Bit 15 of the flag word
// swaps in the second extension table, and bit 0 picks the entry's other form. file_rdwr asks
// slot_without_name first, which also turns away slots out of range, so the table lookups after it
// stay in bounds.
std::string slot_file_name(int slot) {
    if (slot < 0 || slot >= kFileSlots) return {};
    char path[kSlotPath];
    copy_field(path, fname_tbl[slot], kSlotPath);
    const unsigned flags = file_para[slot];
    const char* ext = (flags & 0x8000) ? extex[flags & 1] : extn[slot / 4 + ((flags & 1) ? 7 : 0)];
    return std::string(path) + ext;
}

bool slot_without_name(int slot) {
    if (slot < 0 || slot >= kFileSlots) return true;
    char path[kSlotPath];
    copy_field(path, fname_tbl[slot], kSlotPath);
    return no_file_name(path);
}

int file_rdwr(int slot, int write) {
    if (slot_without_name(slot)) return kNoName;
    const std::string name = slot_file_name(slot);
    const char* n = name.c_str();
    // Slots run in fours by kind: slot 14 is kind 3, bank 2.
    const int bank = slot % 4;
    switch (slot / 4) {
    case 0: return write ? cgx_write(n, bank) : cgx_read(n, bank);
    case 1: return write ? col_write(n, bank) : col_read(n, bank);
    case 2: return write ? scr_write(n, bank) : scr_read(n, bank);
    case 3:
        // Tests the same bit as slot_file_name, so that extension and layout agree.
        if (file_para[slot] & 0x8000) return write ? obx_write(n, bank) : obx_read(n, bank);
        return write ? obj_write(n, bank) : obj_read(n, bank);
    case 4: return write ? map_write(n, bank) : map_read(n, bank);
    case 5: return write ? pnl_write(n, bank) : pnl_read(n, bank);
    default: return write ? obz_write(n, bank) : obz_read(n, bank);
    }
}
