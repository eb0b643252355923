// The plain rules of the FILE sub-menu: a slot's extension, the form of the OBJ slots, the slot
// range of a selection, the edited path's keys, and the file and directory commands on paths.
// No X: the dialog in file_dialog.cpp calls these and draws the outcome.
#pragma once

#include <string>

// Longest edited path of the dialog (its buffer holds one more byte).
constexpr int kFilePathMax = 90;

// The extension of slot 0-27 by its flag word (".OBX"/".obx" when bit 15 is set).
const char* slot_ext(int slot);
// The part of a slot path the slot window shows: after its last "/", at most 30 characters.
std::string slot_shown_name(const char* path);

// Sets bit 15 of each OBJ slot whose bank needs the .OBX form (an object 32-63 with a used part,
// or an object with 64 or more used parts); otherwise keeps only bit 0 of its flag word.
void file_obx_check();
// A press on the extension column of slot s with mouse button `button`: flips the case, or for
// an OBJ slot the .OBX form with buttons 2 and 3. False when the button does nothing.
bool file_ext_press(int slot, int button);

// The current bit mode of the slot's bank (character, screen or panel kinds), else 255.
int file_bank_bitmode(int slot);
// The first and last slot a selection (window index) acts on; false for no slot range.
bool file_sel_range(int sel, int* first, int* last);
// 1 when the file cannot be opened for reading.
int file_slot_missing(int slot);
int file_list_missing(const char* path);

// A key of the key area appended to the edited path (the last four keys give the exchange-file
// names "KIV-0" to "KIV-3"). False, the path unchanged, when it would pass 90 characters.
bool file_path_key(char* path, char key);

// Back to the state before the last save: P and P.BAK exchange their names (for a P that is a
// symbolic link, its target and the target's .BAK). 0, -2 when there is no P.BAK, -1 when the
// exchange fails (both files then keep their names).
int file_resume(const char* path);
// Exchanges the names of two files of one directory without touching any other name: by one
// exchanging rename, or, where the file system has none or `exchange` is false, through a
// temporary name made unique beside `a`, undoing its steps when one fails. 0 or -1.
int swap_file_names(const std::string& a, const std::string& b, bool exchange);
// Creates the directory named by `path` (mode 0777); on success cuts `path` after its last "/".
// 0, or -1 with the path unchanged.
int file_make_dir(char* path);
// Drops a last "/" of `path`, removes that (empty) directory, and on success cuts `path` after
// its last "/". 0, or -1.
int file_remove_dir(char* path);
// Removes a file; 0 or -1 (not reported by the dialog).
int file_remove(const std::string& name);
// DELETE of slot 0-27: 0 when its file was removed, -1 (kNoName) when the slot has no file
// name (nothing is removed: the extension alone would name some other file), 1 when no file
// was removed (a missing file, passed over in silence).
int file_delete_slot(int slot);
