// State of the target link that the start-up sets and the state backups keep: the selected
// program and transfer list, the address table, the two parameter blocks and their companions.
#pragma once

#include <cstdint>

#include "editor/shell/shell_state.hpp"

// The selected target program or transfer list (108 bytes in the main state backup).
struct ProgramRecord {
    char name[100];   // path, zero-terminated within the field
    uint8_t ext;      // extension selector
    uint8_t flag;
    uint8_t spare[6];
};

constexpr int kAddressLines = 513;

extern ProgramRecord prg_dat;           // selected target program
extern ProgramRecord lst_dat;           // selected transfer list
extern uint8_t top_marks[8];            // on/off mark of each transfer-list kind
extern char addtbl[kAddressLines][128]; // the target program's address table, one line each
extern int OBJZEFDispSW[16];            // OBJ display slots: bit 7 shown, bits 0-3 a number
extern ZefParams zefdat;                // parameter block of "zef_main"
extern uint8_t bankdat[9];              // editor bank feeding each layer of "zef_main"
extern int32_t adofset[9];              // offsets added to the bank bases
extern uint8_t col_bank;                // colour bank of the colour address
extern uint8_t objq_bank;               // OBJ bank of the OBJ data address
extern Zef2Params zef2dat;              // parameter block of "tl_main2"
extern uint8_t bankdat2[8];             // layer settings of "tl_main2"
extern int32_t adofset2[8];             // character and map offsets of "tl_main2"
extern uint8_t colz_bank;               // colour bank sent as BG colours
extern uint8_t objz_bank;               // OBJ2 bank sent
extern char bgchr_name[4][129];         // BG character file names of "tl_main2"
