// The field rules of the two ZEF parameter screens on zefdat and zef2dat, and their .DAT files.
#include "editor/target/zef_fields.hpp"

#include <cstdio>
#include <cstring>

#include "editor/files/file_io.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/target_params.hpp"
#include "editor/target/target_state.hpp"

namespace {

// Where the toggle panel's values lie in each block.
struct PanelBytes {
    int obj_transfer;  // OBJ transfer flag, -1 when the block has none
    int mosaic;        // mosaic flags (bits 0-3) and size (bits 4-7)
    int flags;         // the three one-byte flags Ｄ-Ｃ, 加減算, 固／Ｓ
    int math;          // colour-math layers, ２分１ (bit 6), 加／減 (bit 7)
    int main_screen;   // main-screen layers
    int sub_screen;    // sub-screen layers
    int fade;          // fade number
    int rgb;           // fixed colour red, green, blue
    bool obj_main;     // the OBJ main-screen box edits the block
};

// The fields common to both blocks lie 44 bytes lower in the second one, mosaic at 62 instead of
// 106 for instance. Only the OBJ transfer flag has no counterpart there: byte 61 is that flag in
// the first block and the fade number in the second.
constexpr PanelBytes kPanel[2] = {
    {61, 106, 107, 110, 114, 115, 105, 111, true},
    {-1, 62, 63, 66, 70, 71, 61, 67, false},
};

// Indexed by the variant. The second address must agree with kMode7Address2 in
// transfer_by_kind.cpp, where tensou_bgchr sends the mode-7 image.
constexpr uint32_t kMode7Address[2] = {0x128000, 0x148000};

// Bytes of one 8x8 character by mode: 16, 32 and 64 stand for 2, 4 and 8 bits a pixel, and 0 for a
// BG the mode lacks.
constexpr int kBg1Bytes[8] = {16, 32, 32, 64, 64, 32, 32, 64};
constexpr int kBg2Bytes[8] = {16, 32, 32, 32, 16, 16, 0, 0};
constexpr int kBg3Bytes[8] = {16, 16, 0, 0, 0, 0, 0, 0};
constexpr int kBgsPresent[8] = {4, 3, 2, 2, 2, 2, 1, 1};

// BG1's values the mode-7 set-up replaces, kept in memory until the mode field leaves mode 7.
struct Mode7Saved {
    bool valid = false;
    uint8_t screen_reg = 0;  // bits 2-7 of byte 2
    uint8_t bytes[13] = {};  // bytes 3-15
    uint8_t flag16 = 0;      // bit 4 of byte 0
    int32_t char_offset = 0, screen_offset = 0;
};
// One per variant, so that one screen can be in mode 7 without disturbing what the other has kept.
Mode7Saved saved7[2];

const PanelBytes& panel(ZefVariant v) { return kPanel[v == kTlMain2 ? 1 : 0]; }
// Takes BG 1-4 only. OBJ is 0 here and would index before the table, so callers branch on it
// first.
int group(int bg) { return kLayerGroup[bg - 1]; }
void flip(uint8_t* b, int at, int bit) { b[at] ^= static_cast<uint8_t>(1 << bit); }
void set_bit(uint8_t* b, int at, int bit, bool on)
{
    if (on)
        b[at] |= static_cast<uint8_t>(1 << bit);
    else
        b[at] &= static_cast<uint8_t>(~(1 << bit));
}

// The transfer flag of a BG (1-4) or of OBJ (0), -1 when the block has none.
int transfer_flag(ZefVariant v, int bg) { return bg == 0 ? panel(v).obj_transfer : group(bg); }

int32_t* char_offset(ZefVariant v, int bg) { return v == kZefMain ? &adofset[bg - 1] : &adofset2[bg - 1]; }
// The extra one in zef_main's index is the OBJ offset at adofset[4], between the character offsets
// 0-3 and the screen offsets 5-8. adofset2 has no OBJ entry, so its screens start at 4.
int32_t* screen_offset(ZefVariant v, int bg) { return v == kZefMain ? &adofset[4 + bg] : &adofset2[3 + bg]; }
int32_t* layer_offset(ZefVariant v, int layer)
{
    const int bg = zef_layer_bg(v, layer);
    if (bg == 0) return &adofset[4];
    return zef_layer_is_screen(v, layer) ? screen_offset(v, bg) : char_offset(v, bg);
}
// Byte offset of the layer's 24-bit size field.
int size_field(ZefVariant v, int layer)
{
    const int bg = zef_layer_bg(v, layer);
    if (bg == 0) return 67;
    // Within a BG's group the transfer flag is at +0, the screen register at +1, screen address at
    // +2 and size at +5, then the character register at +8, address at +9 and size at +12.
    return group(bg) + (zef_layer_is_screen(v, layer) ? 5 : 12);
}

// The character and screen layers of a BG share one transfer flag and one main-screen bit, so
// switching either layer switches both. The sub-screen bit is left alone.
void switch_layer(ZefVariant v, int layer, bool on)
{
    uint8_t* b = zef_block(v);
    const int bg = zef_layer_bg(v, layer);
    const int flag = transfer_flag(v, bg);
    if (flag >= 0) b[flag] = on ? 1 : 0;
    set_bit(b, panel(v).main_screen, bg == 0 ? 4 : bg - 1, on);
}

// The mask must be a power of two less one. Stepping then wraps both ways: 3 + 1 gives 0 and 0 - 1
// gives 3 with mask 3.
int wrap(int value, int step, int mask) { return (value + step) & mask; }

}  // namespace

uint8_t* zef_block(ZefVariant v) { return v == kZefMain ? zefdat.b : zef2dat.b; }
int zef_block_size(ZefVariant v) { return v == kZefMain ? int{sizeof zefdat.b} : int{sizeof zef2dat.b}; }
int zef_mode(ZefVariant v) { return zef_block(v)[0] & 7; }

bool zef_bg_present(int mode, int bg) { return bg >= 1 && bg <= kBgsPresent[mode & 7]; }

int zef_bg_char_bytes(int mode, int bg)
{
    if (!zef_bg_present(mode, bg)) return 0;
    switch (bg) {
    case 1: return kBg1Bytes[mode & 7];
    case 2: return kBg2Bytes[mode & 7];
    case 3: return kBg3Bytes[mode & 7];
    default: return 16;
    }
}

int zef_layer_count(ZefVariant v) { return v == kZefMain ? 9 : 8; }

int zef_layer_bg(ZefVariant v, int layer)
{
    // zef_main's layers are OBJ, then characters of BG1-BG4 at 1-4 and their screens at 5-8; layer
    // 6 gives 5 % 4 + 1 = BG2. The other variant starts with the characters at 0.
    if (v == kZefMain) return layer == 0 ? 0 : (layer - 1) % 4 + 1;
    return layer % 4 + 1;
}

bool zef_layer_is_screen(ZefVariant v, int layer) { return v == kZefMain ? layer >= 5 : layer >= 4; }

bool zef_layer_present(ZefVariant v, int mode, int layer)
{
    const int bg = zef_layer_bg(v, layer);
    return bg == 0 || zef_bg_present(mode, bg);
}

// Applies a press to the block by window number. The boxes up to 48 toggle whatever the step; the
// value fields after them need a nonzero step. The number-to-bit arithmetic is repeated in
// zef_panel_value and must stay the same there, or a box would show a different bit from the one
// it changes.
ZefSend zef_panel_press(ZefVariant v, int index, int step, int column)
{
    uint8_t* b = zef_block(v);
    const PanelBytes& p = panel(v);
    if (index >= 18 && index <= 22) {  // transfer flags of OBJ, BG4 ... BG1
        const int flag = transfer_flag(v, index == 18 ? 0 : 23 - index);
        if (flag < 0) return kZefNoSend;
        b[flag] ^= 1;
        return kZefSendDat;
    }
    if (index >= 23 && index <= 26) { flip(b, p.mosaic, 26 - index); return kZefSendDat; }
    if (index >= 27 && index <= 29) { b[p.flags + index - 27] ^= 1; return kZefSendDat; }
    if (index == 30 || index == 31) { flip(b, p.math, index == 30 ? 7 : 6); return kZefSendDat; }
    if (index == 32) { flip(b, 0, 3); return kZefSendDat; }
    if (index >= 33 && index <= 38) { flip(b, p.math, 38 - index); return kZefSendDat; }
    if (index >= 39 && index <= 48) {  // main screen 39-43, sub screen 44-48: OBJ, BG4 ... BG1
        const bool main = index <= 43;
        // Numbers run against the bits: 39 gives bit 4 (OBJ), 40 gives bit 3 (BG4) and 43 gives
        // bit 0 (BG1).
        const int bit = (main ? 43 : 48) - index;
        const int bg = bit == 4 ? 0 : bit + 1;
        // zef2dat_save sets this bit before each save of the second block, so a press could not
        // last there.
        if (main && bg == 0 && !p.obj_main) return kZefNoSend;
        const int at = main ? p.main_screen : p.sub_screen;
        flip(b, at, bit);
        const int flag = transfer_flag(v, bg);
        // The transfer flag takes the new state of the box just pressed, whatever the BG's bit on
        // the other screen.
        if (flag >= 0) b[flag] = (b[at] >> bit) & 1;
        return kZefSendDat;
    }
    if (step == 0) return kZefNoSend;
    if (index >= 49 && index <= 52) {  // screen sizes of BG4 ... BG1
        const int at = group(53 - index) + 1;
        // The size is in bits 0-1 and shares its byte with the screen start, which must survive:
        // 0x17 stepped by 1 becomes 0x14.
        b[at] = static_cast<uint8_t>((b[at] & 0xFC) | wrap(b[at], step, 3));
        return kZefSendDat;
    }
    if (index == 53) { b[p.fade] = static_cast<uint8_t>(wrap(b[p.fade], step, 15)); return kZefSendDat; }
    if (index == 54) {
        b[p.mosaic] = static_cast<uint8_t>((b[p.mosaic] & 0x0F) | wrap(b[p.mosaic] >> 4, step, 15) << 4);
        return kZefNoSend;
    }
    if (index >= 55 && index <= 57) {
        uint8_t& c = b[p.rgb + index - 55];
        // Column 0 moves by 16 and the others by 1, modulo 32, so 20 raised in column 0 becomes 36
        // & 31 = 4.
        c = static_cast<uint8_t>(wrap(c, column == 0 ? 16 * step : step, 31));
        return kZefNoSend;
    }
    return kZefNoSend;
}

int zef_panel_value(ZefVariant v, int index)
{
    const uint8_t* b = zef_block(v);
    const PanelBytes& p = panel(v);
    auto bit = [&](int at, int n) { return (b[at] >> n) & 1; };
    if (index >= 18 && index <= 22) {
        const int flag = transfer_flag(v, index == 18 ? 0 : 23 - index);
        return flag < 0 ? 0 : b[flag] & 1;
    }
    if (index >= 23 && index <= 26) return bit(p.mosaic, 26 - index);
    if (index >= 27 && index <= 29) return b[p.flags + index - 27] & 1;
    if (index == 30 || index == 31) return bit(p.math, index == 30 ? 7 : 6);
    if (index == 32) return bit(0, 3);
    if (index >= 33 && index <= 38) return bit(p.math, 38 - index);
    if (index >= 39 && index <= 43) return bit(p.main_screen, 43 - index);
    if (index >= 44 && index <= 48) return bit(p.sub_screen, 48 - index);
    if (index >= 49 && index <= 52) return b[group(53 - index) + 1] & 3;
    if (index == 53) return b[p.fade] & 15;
    if (index == 54) return b[p.mosaic] >> 4;
    if (index >= 55 && index <= 57) return b[p.rgb + index - 55];
    return 0;
}

int zef_mode_step(ZefVariant v, int step)
{
    uint8_t* b = zef_block(v);
    const int old_mode = b[0] & 7;
    if (step == 0) return old_mode;
    const int mode = (old_mode + step) & 7;
    b[0] = static_cast<uint8_t>((b[0] & 0xF8) | mode);
    const PanelBytes& p = panel(v);
    // BG1 is present in every mode, so it is never switched off here. Going from mode 1 to 2 drops
    // BG3 and BG4 from both screens and clears their transfer flags; stepping back does not switch
    // them on again.
    const int keep = kBgsPresent[mode];  // BGs above it leave the screens
    for (int bg = keep + 1; bg <= 4; ++bg) {
        set_bit(b, p.main_screen, bg - 1, false);
        set_bit(b, p.sub_screen, bg - 1, false);
        b[group(bg)] = 0;
    }
    Mode7Saved& s = saved7[v];
    // Without a valid copy, as when the block was loaded already in mode 7, BG1's values stay as
    // they are.
    if (old_mode == 7 && mode != 7 && s.valid) {
        // Bits 0-1, the screen size, were not replaced by the set-up and keep their present value.
        b[2] = static_cast<uint8_t>((b[2] & 3) | s.screen_reg);
        std::memcpy(b + 3, s.bytes, sizeof s.bytes);
        b[0] = static_cast<uint8_t>((b[0] & ~0x10) | s.flag16);
        *char_offset(v, 1) = s.char_offset;
        *screen_offset(v, 1) = s.screen_offset;
        s.valid = false;
    }
    return mode;
}

// Stores BG1's values before overwriting them, so it belongs once on each entry to mode 7. A
// second call before leaving would store the mode-7 values over the ones to be restored.
void zef_mode7_setup(ZefVariant v)
{
    uint8_t* b = zef_block(v);
    Mode7Saved& s = saved7[v];
    s.screen_reg = b[2] & 0xFC;
    std::memcpy(s.bytes, b + 3, sizeof s.bytes);
    s.flag16 = b[0] & 0x10;
    s.char_offset = *char_offset(v, 1);
    s.screen_offset = *screen_offset(v, 1);
    s.valid = true;
    b[9] = 0;
    put24(b, 13, 0x008000);
    // Characters and screen get the same address and the same 0x8000 size because mode 7 keeps
    // both in a single image.
    put24(b, 10, kMode7Address[v]);
    b[2] &= 3;
    put24(b, 6, 0x008000);
    put24(b, 3, kMode7Address[v]);
    *char_offset(v, 1) = 0;
    *screen_offset(v, 1) = 0;
    // This is the bank feeding BG1's screen, the same one zef_blocks.cpp uses for the flag.
    const int bank = v == kZefMain ? bankdat[5] : bankdat2[4];
    set_bit(b, 0, 4, scbank[bank & 3].charsize & 1);
}

ZefSend zef_frame_press(ZefVariant v, int index, int step)
{
    if (index == 13) {
        zef_block(v)[v == kZefMain ? 116 : 72] ^= 1;
        return kZefNoSend;
    }
    if (step == 0) return kZefNoSend;
    if (v == kZefMain) {
        if (index == 10) { col_bank = static_cast<uint8_t>(wrap(col_bank, step, 3)); return kZefSendCalc; }
        if (index == 11) {
            objq_bank = static_cast<uint8_t>(wrap(objq_bank, step, 3));
            // The OBJ character bank follows the chosen OBJ bank; left behind, OBJ would be drawn
            // from another bank's characters.
            bankdat[0] = static_cast<uint8_t>(objbk[objq_bank].charbank & 3);
            return kZefSendCalc;
        }
        return kZefNoSend;
    }
    if (index == 10) { colz_bank = static_cast<uint8_t>(wrap(colz_bank, step, 3)); return kZefSendColour; }
    if (index == 11) objz_bank = static_cast<uint8_t>(wrap(objz_bank, step, 3));
    return kZefNoSend;
}

ZefSend zef_bank_step(ZefVariant v, int layer, int step)
{
    if (step == 0) return kZefNoSend;
    uint8_t& bank = v == kZefMain ? bankdat[layer] : bankdat2[layer];
    bank = static_cast<uint8_t>(wrap(bank, step, 3));
    return kZefSendBank;
}

int zef_layer_bank(ZefVariant v, int layer) { return v == kZefMain ? bankdat[layer] : bankdat2[layer]; }

bool zef_video_press(ZefVariant v, int layer, int button, int y)
{
    uint8_t* b = zef_block(v);
    if (zef_mode(v) == 7 && layer != 0) return false;
    // Ten pixels make one unit, held to 0-31. At y = 175 the unit is 17: OBJ stores 17 / 8 = 2, a
    // screen 17 << 2 = 0x44 and characters (17 / 4) << 4 = 0x40. Buttons other than 1 and 2 put
    // the start back to 0.
    int a = y / 10;
    a = a < 0 ? 0 : a > 31 ? 31 : a;
    const bool set = button == 1 || button == 2;
    const int bg = zef_layer_bg(v, layer);
    if (bg == 0) {
        b[62] = static_cast<uint8_t>((b[62] & 0xF8) | (set ? (a / 8) & 7 : 0));
    } else if (zef_layer_is_screen(v, layer)) {
        uint8_t& r = b[group(bg) + 1];
        r = static_cast<uint8_t>((r & 3) | (set ? a << 2 : 0));
    } else {
        b[group(bg) + 8] = static_cast<uint8_t>(set ? (a / 4) << 4 : 0);
    }
    return true;
}

// Reverses the packing of zef_video_press, with OBJ starts in steps of 8 units and characters in
// steps of 4, so a press on unit 17 reads back as 16 for either.
void zef_layer_units(ZefVariant v, int layer, int* start_unit, uint32_t* size)
{
    const uint8_t* b = zef_block(v);
    const int bg = zef_layer_bg(v, layer);
    if (bg == 0)
        *start_unit = (b[62] & 7) * 8;
    else if (zef_layer_is_screen(v, layer))
        *start_unit = b[group(bg) + 1] >> 2;
    else
        *start_unit = (b[group(bg) + 8] >> 4) * 4;
    *size = get24(b, size_field(v, layer));
}

// Bytes in one of the eight range rows; for characters that is 128 of them, 4096 bytes at 32 bytes
// each.
uint32_t zef_range_step(ZefVariant v, int layer)
{
    const int bg = zef_layer_bg(v, layer);
    if (bg == 0) return 4096;
    if (zef_layer_is_screen(v, layer)) return 1024;
    if (bg == 4) return 2048;
    const int g = zef_bg_char_bytes(zef_mode(v), bg);
    // A BG the mode lacks has 0 bytes a character; 16 stands in so that zef_range_rows never
    // divides by zero.
    return static_cast<uint32_t>(g > 0 ? g : 16) * 128;
}

void zef_range_clear(ZefVariant v, int layer, bool switch_off)
{
    put24(zef_block(v), size_field(v, layer), 0);
    *layer_offset(v, layer) = 0;
    if (switch_off) switch_layer(v, layer, false);
}

void zef_range_switch_on(ZefVariant v, int layer) { switch_layer(v, layer, true); }

void zef_range_set(ZefVariant v, int layer, int start_row, int end_row)
{
    if (end_row < start_row) {
        const int t = start_row;
        start_row = end_row;
        end_row = t;
    }
    if (end_row > 7) end_row = 7;
    if (start_row < 0) start_row = 0;
    // A range wholly past the end shrinks to the last row: 9 to 12 becomes row 7 alone.
    if (start_row > end_row) start_row = end_row;
    const uint32_t step = zef_range_step(v, layer);
    // The end row is included. Rows 2 to 4 at 4096 bytes give size 0x3000 and offset 0x2000.
    uint32_t size = step * static_cast<uint32_t>(end_row - start_row + 1);
    const int mode = zef_mode(v);
    // zef_main copies BG1's characters of modes 3 and 4 in one count that 64 KB would overflow.
    if (v == kZefMain && layer == 1 && (mode == 3 || mode == 4) && size == 0x10000) size = 0xF800;
    put24(zef_block(v), size_field(v, layer), size);
    *layer_offset(v, layer) = static_cast<int32_t>(step * static_cast<uint32_t>(start_row));
}

void zef_range_rows(ZefVariant v, int layer, int* start, int* count)
{
    // The step depends on the present mode, so the same stored bytes can read as other rows after
    // a mode change: offset 0x2000 is row 2 at 32 bytes a character but row 1 at 64.
    const uint32_t step = zef_range_step(v, layer);
    *start = static_cast<int>(static_cast<uint32_t>(*layer_offset(v, layer)) / step);
    *count = static_cast<int>(get24(zef_block(v), size_field(v, layer)) / step);
}

void zef_obj_fixed_open()
{
    // Bytes 67-69 are the OBJ size that size_field gives for layer 0; 0x4000 is four rows of 4096.
    put24(zefdat.b, 67, 0x004000);
    adofset[4] = 0;
}

void zef_obj_fixed_transfer(int current_obj_bank)
{
    objq_bank = static_cast<uint8_t>(current_obj_bank & 3);
    bankdat[0] = static_cast<uint8_t>(objbk[objq_bank].charbank & 3);
}

int zef_dat_load(ZefVariant v, const char* path)
{
    FILE* f = std::fopen(path, "rb");
    if (!f) return -1;
    uint8_t buf[120] = {};
    // The count must not exceed the 120 bytes of buf. A short file replaces only the first n bytes
    // of the block, and an empty one changes nothing yet returns 0.
    const size_t n = std::fread(buf, 1, static_cast<size_t>(zef_block_size(v)), f);
    const bool failed = std::ferror(f) != 0;  // a directory or an unreadable file: nothing taken
    std::fclose(f);
    if (failed) return -1;
    std::memcpy(zef_block(v), buf, n);
    return 0;
}

int zef_dat_save(ZefVariant v, const char* path)
{
    // Writes the block as it stands, so the addresses derived from banks and offsets must have
    // been recomputed beforehand.
    return safe_write(path, zef_block(v), static_cast<size_t>(zef_block_size(v)), false);
}
