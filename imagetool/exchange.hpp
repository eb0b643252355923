// Exchange with the editor (its bank files in the settings directory), the TIFF/SGI
// imports through imgtoraw and planetoraw, and the image tool's backup file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Writes a whole file through a temporary file beside it and a rename, so a failed write leaves
// the earlier file as it was (a link is written through to its target, the old file's mode is
// kept, a device or FIFO is refused). 1, or 0 with the reason on standard error.
int imgtool_write_file(const char* path, const uint8_t* data, size_t size);
// Reads a whole regular file of `min` to `max` bytes. 1 with its bytes; -1 when it does not
// exist; 0 for any other failure (not a regular file, a size out of range, a read error),
// with the reason in `why`. Nothing larger than `max` is allocated.
int imgtool_read_file(const char* path, size_t min, size_t max, std::vector<uint8_t>& bytes, std::string* why);
// The system's text for an error number in English, whatever the locale: the message window
// converts its texts from UTF-8, which a localised text need not be.
std::string error_text(int errnum);
// The last part of a path, for messages.
std::string base_name(const std::string& path);

std::string exchange_cgx_path(int n);  // KIV-<n mod 4>.CGX
std::string exchange_col_path(int n);  // KIV-<n mod 4>.COL

// Bank n's character file, read into the colour numbers and the trailer or written from them
// (bit 2 of n: the OBJ half, bit 7 set in every byte). 1, or 0 when it does not open, is not
// 65,539 bytes or cannot be written; a failed read changes nothing.
int kiv_data_character_rw(int n, int write);
// Bank n's colour file, read into the palette or written from it (OBJ: palette 0-127 land
// in the file's entries 128-255). 1 or 0 as above (1,280 bytes).
int kiv_data_color_rw(int n, int write);
// The same readers over bytes already in memory (the sizes above): 1, or 0 for a wrong size
// with nothing changed.
int cgx_exchange_take(const uint8_t* data, size_t size);
int col_exchange_take(const uint8_t* data, size_t size);

// Menu commands: read bank n (0-3), write characters or colours of bank n (0-7, 4-7 OBJ).
// A bank whose character or colour file cannot be read whole is shown as a message and
// changes nothing.
void read_cgx(int n);
void write_cgx(int n);
void write_col(int n);

// Takes the undo point, runs imgtoraw (sgi: planetoraw) on the picture into the work file
// (removed first) and reads it into the source image. False when the converter fails or leaves
// no whole picture: the failure is in the message window and the pictures are unchanged.
bool import_picture(const char* picture, bool sgi);
// A whole-picture import (TIFF/SGI READ): the source becomes the working image, box cleared.
// False as above.
bool file_read(const char* picture, bool sgi);
// A continuous import into the box; false when no box is set (message written, nothing read)
// or when the import failed.
bool file_continue_read(const char* picture, bool sgi);
// Moves the continuous-import box to its next place.
void auto_box_advance();

// The backup file "img_kiv_backup": 1 when all of it was read (or written), else 0. A backup
// that exists but is not whole (590,596 bytes, a fixed-colour count of 0-256) is shown as a
// message and read not at all, and kept as "img_kiv_backup.BAD" (EXIT writes a new backup).
int data_load();
int data_save();
// The backup's reader over bytes in memory: 1 when taken, 0 (nothing changed) otherwise.
int backup_take(const uint8_t* data, size_t size);
