// The two target parameter blocks: the fixed board addresses they refer to, their 24-bit
// little-endian fields and the defaults the start-up sets when their backups are missing.
#pragma once

#include <cstdint>

#include "editor/shell/shell_state.hpp"

// Board addresses by bank or layer.
extern const uint32_t kCharBankBase[4];     // character banks
extern const uint32_t kScreenBankBase[4];   // screen banks, first program
extern const uint32_t kColourBankBase[4];   // colour banks
extern const uint32_t kObjDataBase[4];      // OBJ data
extern const uint32_t kBgCharBase2[4];      // BG characters of BG1-BG4, second program
extern const uint32_t kScreenBankBase2[4];  // screen banks, second program

// Offsets of the four layer groups in both blocks.
constexpr int kLayerGroup[4] = {1, 16, 31, 46};

// A 24-bit little-endian value at byte `at`.
void put24(uint8_t* block, int at, uint32_t value);
uint32_t get24(const uint8_t* block, int at);

// Defaults of zefdat and its companions (bankdat, adofset, col_bank, objq_bank).
void default_zef_params();
// Defaults of zef2dat and its companions (bankdat2, adofset2, colz_bank, objz_bank).
void default_zef2_params();
