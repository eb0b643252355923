// Exchange with the editor (its bank files in the settings directory), the TIFF/SGI
// imports through imgtoraw and planetoraw, and the image tool's backup file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Writes a whole file through a temporary file in the same directory and a rename, so a
// failed write leaves the earlier file as it was. 1, or 0 with the reason on standard error.
int imgtool_write_file(const char* path, const uint8_t* data, size_t size);

std::string exchange_cgx_path(int n);  // KIV-<n mod 4>.CGX
std::string exchange_col_path(int n);  // KIV-<n mod 4>.COL

// Bank n's character file, read into the colour numbers or written from them (bit 2 of n:
// the OBJ half, bit 7 set in every byte). 1, or 0 when it does not open or falls short.
int kiv_data_character_rw(int n, int write);
// Bank n's colour file, read into the palette or written from it (OBJ: palette 0-127 land
// in the file's entries 128-255). 1 or 0 as above.
int kiv_data_color_rw(int n, int write);

// Menu commands: read bank n (0-3), write characters or colours of bank n (0-7, 4-7 OBJ).
void read_cgx(int n);
void write_cgx(int n);
void write_col(int n);

// Runs imgtoraw (sgi: planetoraw) on the picture into the work file and reads it into the
// source image. The undo point is taken first.
void import_picture(const char* picture, bool sgi);
// A whole-picture import (TIFF/SGI READ): the source becomes the working image, box cleared.
void file_read(const char* picture, bool sgi);
// A continuous import into the box; false when no box is set (message written, nothing read).
bool file_continue_read(const char* picture, bool sgi);
// Moves the continuous-import box to its next place.
void auto_box_advance();

// The backup file "img_kiv_backup": 1 when all of it was read (or written), else 0.
int data_load();
int data_save();
