// The console's own formats of the editor's data, over plain buffers: characters as bit planes,
// colour and map words, the OBJ2 image and the mode-7 image the target programs read.
#pragma once

#include <cstddef>
#include <cstdint>

// Sizes of the converted buffers.
constexpr size_t CGX_PLANAR_BYTES[3] = {0x4000, 0x8000, 0x10000};  // 2-, 4-, 8-bit bank
constexpr size_t COL_WORDS_BYTES = 512;
constexpr size_t SCR_WORDS_BYTES = 8192;
constexpr size_t OBJ_IMAGE_BYTES = 51456;  // written by obj_board_image of the data files
constexpr size_t OBJ2_IMAGE_USED = 26628;
constexpr size_t OBJ2_IMAGE_BYTES = 26880;
constexpr size_t MD7_IMAGE_BYTES = 32768;

// One screen cell as the conversions read it.
struct CellIn {
    uint8_t flip = 0;      // bit 0 horizontal, bit 1 vertical
    uint8_t priority = 0;  // 0-1
    uint8_t palette = 0;   // 0-7
    uint8_t set = 0;       // non-zero: the cell is set (mode 7 only looks at it)
    uint16_t character = 0;
};

// Characters of one byte per pixel (64 per character, row by row) to bit planes: per row r
// bytes 2r/2r+1 planes 0/1, then 16+2r/17+2r planes 2/3 and so on; leftmost pixel in bit 7.
// bitmode 0, 1, 2 = 2, 4, 8 bits: 16, 32 or 64 bytes per character.
void pixels_to_planar(const uint8_t* pixels, int count, int bitmode, uint8_t* out);
// The inverse for 8-bit characters of 64 planar bytes.
void planar8_to_pixels(const uint8_t* planar, int count, uint8_t* pixels);

// 256 15-bit console colour words, low byte first.
void colour_words(const uint16_t words[256], uint8_t out[COL_WORDS_BYTES]);

// The console map word of a cell with its character number less offset.
uint16_t map_word(const CellIn& cell, int offset);
// 64x64 cells to four 32x32 quadrants of map words (top-left, top-right, bottom-left, bottom-right).
void screen_words(const CellIn cells[4096], int offset, uint8_t out[SCR_WORDS_BYTES]);

// The OBJ2 image: 64 objects of 64 packed slots, the shown sequences, four bank bytes.
// objects[i] points at the 64 six-byte parts of object i.
void obj2_image(const uint8_t* const objects[64], const uint8_t sequences[16 * 128],
                const uint8_t display[16], int colour_bank, int colour_half, int vmode,
                int size_mode, uint8_t out[OBJ2_IMAGE_BYTES]);

// The mode-7 image: pairs of (128x128 map byte, character byte) from the first 256 characters
// (pixels, 64 per character) and the screen in the map's top-left quadrant.
void md7_image(const uint8_t pixels[256 * 64], const CellIn cells[4096], int clear_char,
               uint8_t out[MD7_IMAGE_BYTES]);
