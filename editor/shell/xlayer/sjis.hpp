// Japanese text: the editor's texts stand in the source as UTF-8 and are turned into Shift-JIS
// once (sjis()); the text primitives turn Shift-JIS into the JIS X 0208 row/cell pairs of the
// 16-bit fonts. Plain code, no server.
#pragma once

#include <cstdint>
#include <string>

// Shift-JIS of a UTF-8 text, converted once and kept for the life of the program (the pointer
// stays valid). A character Shift-JIS cannot hold becomes the full-width "？".
const char* sjis(const char* utf8);
// The same conversion into a string, for texts built at run time.
std::string utf8_to_sjis(const std::string& utf8);
// UTF-8 of a Shift-JIS text, for messages on the terminal.
std::string sjis_to_utf8(const std::string& sjis_text);
// UTF-8 of an EUC-JP text (the other programs' texts); a byte EUC-JP cannot hold becomes "?".
std::string euc_to_utf8(const std::string& euc_text);

// 1 for a Shift-JIS lead byte (0x81-0x9F, 0xE0-0xFC), else 0.
int issjis1(int c);
// JIS X 0208 code of a 16-bit Shift-JIS code (lead byte x 256 + trail byte).
uint16_t sjis2jis(uint16_t code);
// Number of two-byte characters: byte length / 2.
int jstrlen(const char* text);

// Room of the conversion buffer of the 16-bit text primitives, in two-byte characters.
constexpr int kJisBufferChars = 136;
// Converts the whole two-byte characters of a Shift-JIS text into JIS row/cell pairs, row
// first, at most `cap` characters (longer texts are cut there). Returns the characters written.
int sjis_to_jis_pairs(const char* sjis_text, unsigned char* out, int cap);
