// The editor's one shared state header: the record types of the shared pools, the pools
// themselves, the bank and option records, and the globals of the mode loop. Plain data, no X:
// the window side turns the model colours below into server colours itself.
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------------------------
// Record types
// ---------------------------------------------------------------------------------------------

// One 8x8 character: one byte per pixel, row by row from the top left (pixel (r, c) at 8r + c).
struct Character {
    uint8_t dot[64];
};

// One screen cell, also one character entry of a panel sheet.
struct ScreenCell {
    uint8_t flip;        // bit 0 horizontal, bit 1 vertical
    uint8_t priority;    // 0 or 1
    uint8_t palette;     // 0-7
    uint8_t set;         // 1 = set; any other value is an empty cell
    uint16_t character;  // 0-1023
};

// One map cell: a character position on the sheet of the map's panel bank.
struct MapCell {
    uint8_t used;     // 0/1
    uint8_t spare;
    uint16_t column;  // 0-31
    uint16_t row;     // 0-511
};

// One part of an OBJ object.
struct ObjPart {
    uint8_t flags;       // bit 7 used, bit 0 large size
    uint8_t flip;        // bit 0 horizontal, bit 1 vertical
    uint8_t priority;    // 0-3
    uint8_t palette;     // 0-7
    uint8_t group;       // group number, 0 none; carried through the data files
    int8_t y;            // offset from the object's point (0, 0)
    int8_t x;
    uint8_t spare;
    uint16_t character;  // 0-511; 256-511 come from the second name base
};

constexpr int kObjParts = 128;     // part slots of one OBJ object
constexpr int kObjObjects = 64;    // objects of one OBJ bank
constexpr int kSequences = 16;     // sequences of one OBJ or OBJ2 bank
constexpr int kSeqSteps = 64;      // steps of one sequence

// One step of an animation sequence; a step whose time is 0 is empty.
struct SeqStep {
    uint8_t time;    // display time
    uint8_t object;  // object number
};

// An animation sequence of 64 steps (128 bytes).
struct Sequence {
    SeqStep step[kSeqSteps];
};

// One line of a target-link transfer list.
struct TransferListEntry {
    char name[100];      // file path without extension; empty = unused line
    uint8_t attribute;   // 0 upper-, 1 lower-case extension; OBJ list: bit 7 the .OBX file
    uint8_t mark;        // 1 = send this entry
    uint8_t spare[2];
    TransferListEntry* next;
};

// The settings of a character, screen or panel bank (twelve 32-bit words).
struct BankRecord {
    int32_t bitmode;    // 0 2-bit, 1 4-bit, 2 8-bit
    int32_t charbank;   // character bank 0-3 (screen and panel banks)
    int32_t colbank;    // colour bank 0-3; 8-bit banks: bit 7 direct colour, bits 0-2 the table
    int32_t half;       // colour half: 0 BG, 1 OBJ
    int32_t quarter;    // colour quarter 0-3 (2-bit banks)
    int32_t spare;      // carried through the data files
    int32_t charsize;   // 0 8x8, 1 16x16
    int32_t clrchar;    // clear character
    int32_t pnl_w;      // panel width as a power of two (characters)
    int32_t pnl_h;      // panel height as a power of two
    int32_t view_x;     // view origin, in characters
    int32_t view_y;
};

// The settings of an OBJ bank (seven 32-bit words).
struct ObjBankRecord {
    int32_t charbank;   // character bank 0-3
    int32_t namebase1;  // quarter of the character bank serving as OBJ characters 0-255
    int32_t namebase2;  // and as 256-511
    int32_t colbank;    // colour bank 0-3
    int32_t half;       // colour half
    int32_t sizepair;   // 0-5, small/large size table index
    int32_t vmode;      // 0/1
};

// One colour of a colour bank in the console's form.
struct ColorEntry {
    uint8_t red;    // 0-31
    uint8_t green;  // 0-31
    uint8_t blue;   // 0-31
    uint8_t spare;  // kept as loaded
    uint16_t word;  // red | green << 5 | blue << 10
};

constexpr int kPaletteRows = 32;

// One colour bank: 256 colours (0-127 BG half, 128-255 OBJ half) and the 32-row palette table.
struct ColorBankData {
    ColorEntry colours[256];
    uint32_t palette[kPaletteRows][4];  // four colour numbers (pixel bytes) per row
};

// A colour of an X colour table, held without Xlib: the colormap cell, 16-bit intensities and
// the red/green/blue store flags (1, 2, 4), as the window side hands them to the server.
struct ModelColor {
    unsigned long pixel;
    uint16_t red, green, blue;
    uint8_t flags;
};

// The option record (36 bytes in the main state backup, see option_record.hpp).
struct OptParam {
    uint8_t cursor;        // 0 arrow, 1 cross
    uint8_t list_order;    // bit 4 by date (else by name), bit 0 descending
    uint8_t spare0[2];
    uint32_t back_cell;    // background colour cell 128-255
    uint8_t back_rgb[3];   // its red, green, blue 0-255
    uint8_t spare1;
    uint32_t fore_cell;    // foreground colour cell 128-255
    uint8_t fore_rgb[3];
    uint8_t tablet;        // 1 on, 0 off
    uint8_t obj_transmit;  // OBJ transmit mode: 0 fixed, 1 variable
    uint8_t spare2[3];
    int32_t delay;         // automatic-transmission delay in ms, 0-9999
    uint8_t spare3[8];
};

// The first target program's parameter block, stored and sent as its 120 raw bytes.
struct ZefParams {
    uint8_t b[120];
};

// The second target program's parameter block (73 raw bytes).
struct Zef2Params {
    uint8_t b[73];
};

// The print parameter record of the PRINT sub-menu, handed to the print job writer by value.
struct PrintParam {
    int32_t type;        // print type 0-13
    int32_t printer;     // printer index 0-15
    uint8_t bank_chr, bank_col, bank_scr, bank_obj, bank_pnl, bank_map, bank_obj2;
    uint8_t title_out, paper_cut, scr_cell, chr_no, borderline, back_frame, real_obj, pos_data;
    uint8_t map_cell, pnl_no, print_size;
    uint8_t scr_line_from, scr_line_to, map_line_from, map_line_to;
    uint8_t obj_from, obj_to, seq_from, seq_to;
    uint8_t bitmode;     // 0-2: 2, 4, 8 bits
    int16_t chr_from, chr_to;
    int16_t pnl_from, pnl_to;
    char queue[50];      // the printer's queue name
    char job_name[130];  // the job file's name
};

// ---------------------------------------------------------------------------------------------
// Pool sizes
// ---------------------------------------------------------------------------------------------

constexpr int kBanks = 4;
constexpr int kCharsPerBank = 1024;
constexpr int kScreenCells = 4096;   // 64 x 64
constexpr int kMapCells = 4096;      // 64 x 64
constexpr int kPanelCells = 16384;   // 32 x 512
constexpr int kObjBlocks = 5;        // four banks and the OBJ editor's undo block
constexpr int kTransferLists = 8;    // CGX, OBJ, COL, SCR, DAT, MD7, MAP, PNL
constexpr int kTransferLines = 64;
constexpr int kDirectTables = 8;

// ---------------------------------------------------------------------------------------------
// Shared pools (bank b's element n at index b x elements-per-bank + n)
// ---------------------------------------------------------------------------------------------

extern Character* chars[kBanks * kCharsPerBank];              // the character pool
extern ModelColor* xcolors[kBanks];                           // 256 colours per colour bank
extern ModelColor* dcolors[kDirectTables];                    // direct-colour tables of 8-bit banks
extern ScreenCell* scchar[kBanks * kScreenCells];             // screens, 64 x 64 row by row
extern MapCell* mpchar[kBanks * kMapCells];                   // maps, 64 x 64 row by row
extern ScreenCell* plchar[kBanks * kPanelCells];              // panel sheets, 32 x 512 row by row
extern ObjPart* objchr[kObjBlocks * kObjObjects][kObjParts];  // OBJ objects; block 4 the undo copy
extern Sequence* seqdata[kObjBlocks * kSequences];            // OBJ sequences; block 4 the undo copy
extern TransferListEntry* fdat_top[kTransferLists];           // heads of the transfer-list chains
extern ColorBankData color_data[kBanks];                      // the colour banks

// ---------------------------------------------------------------------------------------------
// Bank and option records
// ---------------------------------------------------------------------------------------------

extern BankRecord cgbank[kBanks];     // character banks
extern BankRecord scbank[kBanks];     // screen banks
extern BankRecord plbank[kBanks];     // panel banks
extern ObjBankRecord objbk[kBanks];   // OBJ banks
extern int map_pbank[kBanks];         // the panel bank of each map
extern OptParam optparam;             // the user's options
extern PrintParam pr_para;            // the PRINT sub-menu's settings (kept for the run only)
extern unsigned long fore;            // interface foreground colour cell
extern unsigned long back;            // interface background colour cell
extern unsigned long mixc;            // colour cell of the mixing colour (253)

// ---------------------------------------------------------------------------------------------
// Mode loop
// ---------------------------------------------------------------------------------------------

extern int modeno0;         // current mode: 0 CGE, 1 SCR, 2 OBJ, 3 MAP, 4 OBJ2, 5-7 images; -1 ends
extern int sv_modeno;       // the editing mode to come back to after an image mode
extern int ProcessDone;     // run flag of the current mode's event loop
extern int TransmitSW;      // the current bank was edited since its last transmission
extern int AutoTransmitSW;  // automatic transmission on (kept in kivbak2)
extern int opt_winopen_flag;  // the OPTION dialog's windows are built
extern int end_winopen_flag;  // the END dialog's windows are built

// ---------------------------------------------------------------------------------------------
// Pools and defaults (pools.cpp, defaults.cpp)
// ---------------------------------------------------------------------------------------------

// Allocates every pool; 0, or -1 at the first allocation that fails.
int alloc_pools();
// Frees what alloc_pools made.
void free_pools();
// Per-visit defaults of every mode; run on every start before the main backup is read.
void default_mode_state();
// Defaults of everything the main state backup holds; run when it cannot be read.
void default_settings();

// Colour tables (colour_tables.cpp): colormap cells of the four tables for a bit mode, and the
// rebuild of one table from its colour bank (bit mode from the character bank of that number).
void pixel_set(int bitmode);
void colors_change(ModelColor* table, int bank);

// ---------------------------------------------------------------------------------------------
// Window side and start-up: globals of the X layer and the start-up are appended below this line
// by their owners.
// ---------------------------------------------------------------------------------------------

// ---- start-up and mode loop (window side: editor/shell/xlayer/xlayer_state.hpp) --------------

extern ModelColor* backup_colors;     // the colour undo copy in use (starts at backupcolor)
extern ModelColor backupcolor[256];   // the area it first points at
extern int scroll_type;               // scroll tool direction, 0 at start-up
extern int G_step;                    // gradation step, 16 at start-up
extern int G_number;                  // gradation base cell, 224 at start-up

// The entry function of each mode number 0-7, called by the mode loop; later modes replace
// their placeholder entries here.
extern void (*mode_entry[8])();
// The editing modes' redraw functions by mode number 0-4, handed to the sub-menu dialogs.
extern void (*mode_expose[5])();

// Start-up (startup.cpp): 0, or -1 when a pool or a work pixmap cannot be made.
int initialize(int argc, char** argv);
void load_fonts();
int open_work_pixmaps();
void bind_mode_pixmaps();
void clear_work_pixmaps();
void free_fonts();
void free_pixmaps();
// The mode loop (mode_loop.cpp).
void mode_loop();
