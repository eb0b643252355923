// The compact form of a print job for the print harnesses: the header fields the sheets read and a
// few records (colours, characters, cells, parts, steps) taken from the input, the rest of the job
// filled from a fixed pattern, so that a mutation lands on a field and not on 190 KB of pixels.
//
// Types 0-11, after the harness's first byte:
//   0   16  option bytes 0-15 of the parameter block
//   16  8   the character and panel ranges (offsets 616-623), 16 bits each, big-endian
//   24  18  the nine words of offsets 624-656 as 16 bits each, big-endian
//   42  1   the fill: 0 leaves every record zero; otherwise the pattern's seed, and its top three
//           bits the share of set cells and used parts ((fill >> 5) + 1 eighths)
//   43  1   the length of the six file names (100 and over: a field without its NUL)
//   44  ..  patches: an area byte (JobArea, modulo their count), a record index (16 bits,
//           big-endian, modulo the area's records) and the record's bytes over the pattern's
//           (a character's record is one row of its pixels: index 8 x character + row)
// A field with a range (rows, sequences, bit mode, character and panel ranges, half, quarter,
// character size, size pair, name bases, panel powers): from its top bit on as it stands,
// negative or far out; with the next bit one of the four values around the range's end; else its
// low bits modulo the range's count and two more. So the end of a range, where a sheet's table
// ends, comes often. The quadrant offset is one of its four values, or negative. A patch's
// ranged fields are taken so too: a cell's flip, priority, palette and character, a map cell's
// column and row, a step's object.
// The Mark II job: the twelve flag bytes (the ranged ones as above), the fill, the names' length
// (255: no NUL within the reader's buffer) and patches of Mark2Area.
// A header cut short reads as zeros, a patch cut short puts what there is of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "printers/core/print_state.hpp"

namespace fuzz {

// The first byte's bit that chooses the compact form; without it the rest is the job whole.
constexpr uint8_t kCompactForm = 0x80;

enum JobArea : uint8_t { kAreaColour, kAreaChar, kAreaScreen, kAreaObjPart, kAreaSeqStep, kAreaPanel, kAreaMap };
enum Mark2Area : uint8_t { kMark2AreaColour, kMark2AreaChar, kMark2AreaPart, kMark2AreaSeqStep };

// The job file of print type `type` (0-6, 8-11) that a compact input stands for, made in `job`
// (a buffer kept from input to input costs no allocation of its 190 KB).
void expand_print_job(int type, const uint8_t* in, size_t size, std::string& job);
// The Mark II job file that a compact input stands for, for the sequence sheet or the object sheet.
void expand_mark2_job(bool sequences, const uint8_t* in, size_t size, std::string& job);

// The seeds' side: the compact header of a parameter block whose ranged fields lie in their
// ranges (a byte below 64, a range end below 16384, a quadrant one of the four; its names left
// to `name_length`), the Mark II header of its twelve flags, and one patch.
std::string compact_header(const uint8_t (&pr)[kPrStSize], uint8_t fill, uint8_t name_length);
std::string compact_mark2_header(const uint8_t (&flags)[12], uint8_t fill, uint8_t name_length);
std::string compact_patch(uint8_t area, uint16_t index, std::string_view record);

}  // namespace fuzz
