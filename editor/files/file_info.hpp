// The 256-byte file info block of the editor's data files: 16 rows of 16 bytes, the signature in
// rows 0-1 and one row of bank settings per kind of data.
#pragma once

#include <cstdint>

constexpr int kInfoBlock = 256;
constexpr char kInfoSignature[] = "ZUB1989 T-RQ-KIVVer1.23 901226  ";  // 32 characters

// Offsets of each kind's settings row in the block.
constexpr int kInfoCgx = 32;
constexpr int kInfoCol = 48;
constexpr int kInfoScr = 64;
constexpr int kInfoObj = 80;
constexpr int kInfoPnl = 96;
constexpr int kInfoMap = 112;
constexpr int kInfoObx = 128;

// A zeroed block with the signature.
void info_block_init(uint8_t* block);
