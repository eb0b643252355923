// The editor's data files: one reader and writer per kind, the FILE sub-menu's entry point over
// its 28 slots, and the file list. All return 0 or the codes of file_io.hpp.
#pragma once

#include <cstdint>
#include <string>

// The file name of a slot: its path and the extension its flag word chooses.
std::string slot_file_name(int slot);
// True when slot 0-27 has no file name: its path is empty or ends in "/".
bool slot_without_name(int slot);
// Saves (write non-zero) or loads slot 0-27.
int file_rdwr(int slot, int write);
// Saves or loads the slot tables as the file list "<flist>.FLS".
int flist_rdwr(int write);

// Per kind: (full file name, bank 0-3).
int cgx_write(const char* name, int bank);
int cgx_read(const char* name, int bank);
int col_write(const char* name, int bank);
int col_read(const char* name, int bank);
int scr_write(const char* name, int bank);
int scr_read(const char* name, int bank);
int pnl_write(const char* name, int bank);
int pnl_read(const char* name, int bank);
int map_write(const char* name, int bank);
int map_read(const char* name, int bank);
int obj_write(const char* name, int bank);
int obj_read(const char* name, int bank);
int obx_write(const char* name, int bank);
int obx_read(const char* name, int bank);
// The OBJ bank as the board reads it (kObxSize bytes): the .OBX layout with only the used parts
// of each object, packed from the last part down, and no signature.
void obj_board_image(uint8_t* out, int bank);
int obz_write(const char* name, int bank);
int obz_read(const char* name, int bank);
int fls_write(const char* name);
int fls_read(const char* name);

// Layout sizes.
constexpr long kCgxSize[3] = {17664, 34048, 65792};
constexpr long kColSize = 1024;
constexpr long kScrSize = 8960;
constexpr long kScrOldSize = 16640;
constexpr long kPnlSize = 65792;
constexpr long kMapSize = 8448;
constexpr long kObjSize = 13568;
constexpr long kObjOldSize = 13600;
constexpr long kObxSize = 51456;
constexpr long kObzSize = 27136;
constexpr long kFlsSize = 2884;
