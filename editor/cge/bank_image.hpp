// Bank images: each character bank as one flat 256 x 256 byte image while the character editor
// runs, the colour banks as tables of X colours, and the conversions to and from the pools.
#pragma once

#include <cstdint>

#include "editor/shell/shell_state.hpp"

// Top-left pixel of character n (0-1023) in its bank image.
void char_origin(int n, int* x0, int* y0);

// Fills bank image b from the character pool, for b = 0-3.
void chars_to_bank_images(uint8_t* const image[4]);
// Writes one bank image back into the 1024 characters of `bank`.
void change_image_sub(const uint8_t* image, int bank);
void bank_images_to_chars(uint8_t* const image[4]);
// Writes the 256 console colours of colour bank `bank` from an X colour table; the spare bytes
// and the palette table stay as they are. A bank number outside 0-3 changes nothing.
void color_change_sub(const ModelColor* table, int bank);
// Commit of the whole editor: every colour table, then every bank image.
void exit_process(ModelColor* const tables[4], uint8_t* const image[4]);

// Colour and palette masks of a bit mode (0 2-bit, 1 4-bit, 2 8-bit; others as 8-bit).
int colour_mask(int bitmode);
int palette_mask(int bitmode);
// The four current drawing colours from one palette-table row for a bit mode.
void now_colours_of(int bitmode, const uint32_t row[4], int out[4]);
// now_colours from row pl_number of colour bank 0 by the current bank's bit mode.
void now_colours_set();
