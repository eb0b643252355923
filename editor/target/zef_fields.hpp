// What each field of the two ZEF parameter screens changes in its parameter block: the steps and
// toggles, the background-mode rules, the video address columns and range fields, and the .DAT
// files that hold a block. Plain code on the target link's globals; the screens draw and send.
#pragma once

#include <cstdint>

// Which target program's block a screen edits.
enum ZefVariant { kZefMain, kTlMain2 };

// What a field edit asks to be sent afterwards while AutoTransmitSW is on.
enum ZefSend {
    kZefNoSend,     // nothing
    kZefSendDat,    // the block as it stands
    kZefSendCalc,   // the block after its addresses are recomputed
    kZefSendBank,   // a bank field: recompute, the bank's own data in mode 7, then the block
    kZefSendColour  // tl_main2's BG colour bank: the BG colours, then the block
};

// The block edited by a variant and its size in bytes (120 or 73).
uint8_t* zef_block(ZefVariant v);
int zef_block_size(ZefVariant v);
int zef_mode(ZefVariant v);

// Background modes: BG n (1-4) present; bytes per character of BG n (0 when absent).
bool zef_bg_present(int mode, int bg);
int zef_bg_char_bytes(int mode, int bg);

// Layers: zef_main 0 OBJ characters, 1-4 BG1-BG4 characters, 5-8 their screens (9 layers);
// tl_main2 0-3 BG1-BG4 characters, 4-7 their screens (8 layers).
int zef_layer_count(ZefVariant v);
bool zef_layer_present(ZefVariant v, int mode, int layer);
// The BG (1-4) of a layer, 0 for zef_main's OBJ; and whether it is a screen layer.
int zef_layer_bg(ZefVariant v, int layer);
bool zef_layer_is_screen(ZefVariant v, int layer);

// The press on a toggle box or a stepped value of the toggle panel, windows 18-57 of both
// screens: `step` from the mouse button (toggles ignore it), `column` the digit column of the
// colour fields. Returns what to send; kZefNoSend also for a window that changes nothing.
ZefSend zef_panel_press(ZefVariant v, int index, int step, int column);

// The value a window of the toggle panel (18-57) shows: 0/1 for a box, else the number.
int zef_panel_value(ZefVariant v, int index);

// The mode field: mode = (mode + step) mod 8 and the rules of the new mode (layers that leave
// it leave the main and sub screens and lose their transfer flags; leaving mode 7 puts BG1's
// saved values back). A step of 0 changes nothing. Returns the new mode.
int zef_mode_step(ZefVariant v, int step);
// The set-up of BG1 for mode 7 (its own data at the mode-7 address), saving the values it
// replaces in memory; run each time a screen shows its fields in mode 7.
void zef_mode7_setup(ZefVariant v);

// Frame fields: zef_main's colour bank [10], OBJ-data bank [11] and operation mode [13];
// tl_main2's BG colour bank [10], OBJ2 bank [11] and operation mode [13].
ZefSend zef_frame_press(ZefVariant v, int index, int step);
// The bank digit of layer `layer` stepped; returns kZefSendBank.
ZefSend zef_bank_step(ZefVariant v, int layer, int step);
int zef_layer_bank(ZefVariant v, int layer);

// A press in the video address column of `layer` at y (10 pixels a unit): buttons 1 and 2 set
// the layer's video address to the unit, others clear it. False when the column does not
// respond (mode 7 keeps only zef_main's OBJ and tl_main2's BG1 character columns).
bool zef_video_press(ZefVariant v, int layer, int button, int y);
// The units a layer uses in the video columns: its start unit and its size in bytes.
void zef_layer_units(ZefVariant v, int layer, int* start_unit, uint32_t* size);

// Range fields (8 rows): the size step of a row in bytes; the press with buttons 1-2 clears the
// size and offset (kept on), another button clears them and switches the layer off; a move to a
// new row switches the layer on; the release stores the range from start row to end row.
uint32_t zef_range_step(ZefVariant v, int layer);
void zef_range_clear(ZefVariant v, int layer, bool switch_off);
void zef_range_switch_on(ZefVariant v, int layer);
void zef_range_set(ZefVariant v, int layer, int start_row, int end_row);
// The rows a layer's range covers now (start row, row count), for the range field's drawing.
void zef_range_rows(ZefVariant v, int layer, int* start, int* count);

// The OBJ adjustments of zef_main when the option's OBJ transmit mode is 0: on opening a fixed
// OBJ size, and before the transfer buttons in the OBJ mode the current OBJ bank's settings.
void zef_obj_fixed_open();
void zef_obj_fixed_transfer(int current_obj_bank);

// .DAT files: the raw block. Load reads up to the block's size (a shorter file fills only its
// length); 0, or -1 when the file cannot be opened or read. Save writes the whole block into a
// temporary file renamed over the old one (no backup copy); 0, or a negative code.
int zef_dat_load(ZefVariant v, const char* path);
int zef_dat_save(ZefVariant v, const char* path);
