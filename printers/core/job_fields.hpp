// Fields of the print parameter block pr_st, decoded from its bytes (big-endian words), and the
// range checks a printer makes before it trusts them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Offsets of the fields in pr_st.
enum PrStOffset : int {
    kPrTitle = 0,          // title flag
    kPrQuadrant = 2,       // quadrant choice 0-3
    kPrChrNo = 3,          // character-number flag
    kPrBorder = 4,         // border flag
    kPrPanelNo = 8,        // panel-number flag
    kPrLineFrom = 9,       // first printed row
    kPrLineTo = 10,        // last printed row
    kPrSeqFrom = 13,       // first sequence
    kPrSeqTo = 14,         // last sequence
    kPrBitmode = 15,       // signed bit mode 0-2
    kPrColName = 16,       // the six 100-byte names
    kPrChrName = 116,
    kPrScrName = 216,
    kPrObjName = 316,
    kPrPnlName = 416,
    kPrMapName = 516,
    kPrChrFrom = 616,      // first and last character of the range (signed 16 bits)
    kPrChrTo = 618,
    kPrPnlFrom = 620,
    kPrPnlTo = 622,
    kPrHalf = 624,         // colour half 0/1 (32 bits)
    kPrQuarter = 628,      // colour quarter 0-3
    kPrCharSize = 632,     // character size 0/1 (OBJ sheets: V mode)
    kPrCellOffset = 636,   // quadrant offset into the 64x64 cell table
    kPrSizePair = 640,     // OBJ size pair 0-5
    kPrNameBase1 = 644,
    kPrNameBase2 = 648,
    kPrPanelW = 652,       // panel width and height as powers of two
    kPrPanelH = 656,
};
constexpr int kPrNameField = 100;

int pr_byte(int offset);               // unsigned byte
int pr_bitmode();                      // byte 15, signed
int pr_word16(int offset);             // signed 16-bit word
int32_t pr_word32(int offset);         // signed 32-bit word
// The NUL-terminated name in its 100-byte field; nothing when the field holds no NUL.
std::optional<std::string> pr_name(int offset);

// The job's bit mode, colour half and quarter are all usable for a colour table of `mode`.
bool pr_colour_fields_ok(int mode);
// The character range lies in 0-1023 and does not run backwards.
bool pr_char_range_ok();
