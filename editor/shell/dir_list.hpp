// The directory list of the file selectors: reading a directory in the user's list order and
// walking it by clicks on its entries. Plain code; the drawing lives in dir_list_view.hpp.
#pragma once

#include <cstdint>

// One listed name, owned by its list.
struct DirEntry {
    char name[49];        // up to 48 characters; a file without the extension asked for
    char date[15];        // "yy-mm-dd hh:mm", the modification time as shown
    uint8_t dirflag;      // 1 directory, 0 file
    int64_t stamp;        // the same minute with the full year (yyyymmddhhmm), the date sort key
    DirEntry* next;
};

// The listing one dialog shows.
struct DirList {
    int32_t count;  // number of entries
    int32_t top;    // first visible line; a line shows two entries
    DirEntry head;  // only head.next is used: the first entry
};

// The longest edited path a click may build (the dialogs' path buffers hold at least 91 bytes).
constexpr int kDirPathMax = 90;

// Reads the directory part of `path` (up to its last "/", "./" when there is none): the
// sub-directories and the regular files ending in `ext`. Returns 0, or -1 when the directory
// cannot be opened (the list is then empty).
int get_dir(const char* ext, const char* path, DirList* list);
// Frees every entry (the count is left; get_dir resets it).
void dirmem_free(DirList* list);
// The entry number `n` of the chain, or null.
DirEntry* dir_entry_at(const DirList* list, int n);
// Acts on a press on visible cell `cell` of the list area: takes a file name into `path`,
// or enters a directory or goes up and re-reads the list (then calls the two redraws).
void put_dname(int cell, DirList* list, char* path, const char* ext,
               void (*list_redraw)(const char*), void (*bar_redraw)());

// Flushes the window output before a directory is read (the window side defines it).
void dir_list_flush_output();
