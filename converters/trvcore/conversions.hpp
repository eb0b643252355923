// The interactive converter's conversions without their windows: the colour drivers with the
// mask and work image, the writers of the result files (colour, character and screen files,
// the P6 copy), the OBJ conversion into sprites and the BG conversion that drops duplicate
// characters, and the clean-up and checks of the fixed result files.
#pragma once

#include <cstdint>
#include <string>

#include "converters/trvcore/trv_state.hpp"

// "/tmp/TMP" (result_base) with the extension, e.g. ".CGX".
std::string result_path(const char* ext);

// Colour drivers: N = newcolors colours, or k sub-palettes. -1 when nothing was converted.
int cmdconv(int index);
int conv4bit(int k);
// Work image and mask plane from bank 0's work area, against the key colour at (0, 0).
void makemask();
// The work image into bank 1's top-left corner, shown in the result pane.
void convout();

// The result writers; `name` is the loaded file's name and changes nothing they write.
void writecgx04(const char* name);
void writecgx16(const char* name);
void writecgx256(const char* name);
void writecgx2b(const char* name);
void writecgx4b(const char* name);
// The 256-byte file info block with the bit mode (0, 1, 2 for 2, 4, 8 bits) at `out`.
void addpara(uint8_t* out, int mode);
// The index plane of an N-colour result: 0 masked, else 1 + the first equal palette entry of
// the first `entries` ones.
void index_plane(int entries);
// The index plane the conversions share; all 0 until the first colour conversion.
unsigned char* shared_index_plane();

// OBJ conversion of a loaded 4-bit character file: 1 when the picture is not one.
int condobj(int unused);
int objdiv(int unused);
void cgxout(uint8_t* chars, int offset, int x, int y);

// BG conversion of a loaded character file: -1 when the picture is not one.
int condbgx();
// Drops duplicate characters of the working copy `chars` (mode 0, 1, 2: 2, 4, 8 bits) and
// renumbers `szsc`; returns the characters kept.
int bgpress(uint8_t* chars, int mode);

// Removes an earlier run's result files; 0 when a result exists for Save, else 1.
void sysinit();
int checkconv();
