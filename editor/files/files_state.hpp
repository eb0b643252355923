// The FILE sub-menu's slot tables and the data-file extension tables. Slot = kind x 4 + bank,
// kinds in the order CGX, COL, SCR, OBJ, MAP, PNL, OBZ.
#pragma once

#include <cstdint>

constexpr int kFileSlots = 28;
constexpr int kSlotPath = 100;

extern char fname_tbl[kFileSlots][kSlotPath];  // slot paths without extension
extern uint16_t file_para[kFileSlots];         // bit 0 lower-case extension, bit 15 the .OBX form
extern uint8_t mark_flags[kFileSlots];         // 1 = slot marked
extern uint8_t svbitmode[kFileSlots];          // bit mode at the last load or save; 255 none
extern char flist[kSlotPath];                  // path of the file list, without ".FLS"
extern const char* const extn[14];             // data-file extensions by kind, then lower case
extern const char* const extex[2];             // ".OBX", ".obx"
extern const char* const extfl;                // ".FLS"
