// The character search: where a block of whole characters occurs in a bank image, unmirrored
// or mirrored, cell by cell from a start position; and the taking of the block from the
// canvas's bank. No X here.
#pragma once

#include <cstdint>

#include "editor/cge/tool_dots.hpp"

// The search record: the pattern, where the next search starts and the accepted orientations.
struct ScData {
    uint8_t pattern[256 * 256];  // the pattern's dots, row r at offset 256 r
    int x, y;                    // next start: dot column and row, multiples of 8
    int width, height;           // pattern size in characters (0: no pattern)
    int normal, h_flip, v_flip, vh_flip;  // 1: accept that orientation
};

extern ScData scdat;  // the search record
extern int f_char[2]; // the last hit: character number and kind (0-3, -1 none)

// Kinds of a hit.
constexpr int kFoundNone = -1, kFoundNormal = 0, kFoundHFlip = 1, kFoundVFlip = 2,
              kFoundVHFlip = 3;

// Searches `image` (256 x 256) from scdat's start; fills result[0] (character) and result[1]
// (kind) and moves the start past the hit.
void search_character(const uint8_t* image, int result[2]);
// The entry's reset: every orientation accepted, no pattern, no hit.
void char_search_reset();
// Takes the inclusive dot rectangle of `image` as the pattern (whole characters) and restarts
// the search at the top-left of the bank.
void search_pattern_take(const uint8_t* image, DotRect r);
// The bank dots of a search drag's box: corners in canvas pixels (in either order), dot size d
// and the view origin in dots.
DotRect search_box_dots(int x1, int y1, int x2, int y2, int d, int xmin, int ymin);
