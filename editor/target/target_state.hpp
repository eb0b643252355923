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

// ---------------------------------------------------------------------------------------------
// The target link's own tables and state (defined in editor/target)
// ---------------------------------------------------------------------------------------------

constexpr int kProgramNames = 10;
extern char pglist[kProgramNames][51];  // target program names of the ZEFLIST buttons
extern const char* const extx[16];      // transfer-list extensions by kind, then lower case
extern const char* const extp[2];       // program extensions ".hex", ".bin"

// Kinds of the transfer lists, the index into fdat_top and top_marks.
enum TransferKind { KIND_CGX, KIND_OBJ, KIND_COL, KIND_SCR, KIND_DAT, KIND_MD7, KIND_MAP, KIND_PNL };

// Shows a list reader's message (the file's path, the message in Shift-JIS below it) and waits
// for the confirm press; set by the ZEFLIST dialog. Null: the message is dropped.
extern void (*target_message_hook)(const char* path, const char* message, void (*redraw)());

// ---------------------------------------------------------------------------------------------
// Services for the editing modes, the sub menu and the ZEF screens. Codes: 0 done, -1 no file
// name or no device, -2 bad address line, -3 transfer command failed, -4 out of memory.
// ---------------------------------------------------------------------------------------------

int auto_transm_cgx(int bank);  // the character bank after an edit, at line bank + 1
int auto_transm_col(int bank);  // the colour bank, at line bank + 129
int auto_transm_scr(int bank);  // the screen bank, at line bank + 193
int auto_transm_obj(int bank);  // the OBJ bank (the current OBJ2 bank in the OBJ2 mode)
int auto_transm_dat();          // the zef_main parameter block, recomputed, at line 257
int auto_transm_dat2();         // the tl_main2 parameter block as it stands, at line 257
int transm_main();              // the program, then every marked entry of every marked list
int transm_main2();             // every marked entry of the program's lists (transmit-all)
int tensou_prg(const char* path, int line, int extra);  // path without extension (prg_dat.ext)
int tensou_bgchr();             // tl_main2: the BG character files, or the mode-7 data
int tensou_bgcol();             // tl_main2: the BG colours

// Recompute the parameter blocks' source addresses and 16x16 flags from their companions.
int zefdat_save();
int zef2dat_save();

// The list files: program list from the settings directory; the address table and the
// transfer list of prg_dat and lst_dat (0, or -1 after the message).
void read_pglist();
int read_addtbl(void (*redraw)());
int read_lstfile(void (*redraw)());
// Points prg_dat and lst_dat at program `name`: $KIVPROG/<name>.hex and
// <settings>/KIV.<name>.LST. -1 (nothing changed, the format message shown) when a path does
// not fit its record.
int set_program_paths(const char* name);
// The selected program's name: the text after the last '/' of prg_dat, or all of it without one.
const char* target_program_name();
