// The editor's banks in the console's formats: the conversions of the pools that the senders
// frame, the character offset of a screen bank and the names that stand for banks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "editor/target/console_formats.hpp"

// A zeroed buffer of n bytes, or null when memory is short (the senders then return -4).
std::unique_ptr<uint8_t[]> target_buffer(size_t n);

// "KIV-0".."KIV-3" give 0-3 and "KIV" 4, compared on the text after the last '/'; -1 for a file.
int bank_name_index(const char* name);

// Bit mode 0-2 of a character bank as the conversions use it.
int cgx_bitmode(int bank);

// Each fills its buffer (sized as in console_formats.hpp) and returns 0, or the code given.
int cgx_to_planar(uint8_t* buf, int bank);  // CGX_PLANAR_BYTES[cgx_bitmode(bank)] bytes
int col_to_words(uint8_t* buf, int bank);
int scr_to_words(uint8_t* buf, int bank);
int obj_to_image(uint8_t* buf, int bank);
int obj2_to_image(uint8_t* buf, int bank);
int md7_to_image(uint8_t* buf, int charbank, int scrbank);
// From the first BG character file of tl_main2: -1 no name or cannot open, -2 empty, -4 memory.
int bgchr_md7_image(uint8_t* buf, int scrbank);
// An 8-bit planar character file to 1024 characters of 64 pixels; a short file is zero-filled.
// -1 cannot open, -2 nothing read.
int read_cgx8_planar(const char* path, uint8_t pixels[1024 * 64]);

// Character number offset of a screen bank from the layer settings of the selected program.
int scr_char_offset(int bank);
