// The OBJ2 data model: parts in the console's sprite attribute layout, objects, banks, bank
// settings and view records, with the accessors and size tables the OBJ2 code shares.
#pragma once

#include <cstdint>

#include "editor/shell/shell_state.hpp"

constexpr int kObj2Parts = 64;     // parts of one object
constexpr int kObj2Objects = 64;   // objects of one bank
constexpr int kObj2ObjectBytes = 386;

// One part, 6 bytes as the console's sprite attribute entry holds them:
// b[0] bit 7 used, bit 6 large, bits 4-5 kept, bits 0-3 character bits 8-11;
// b[1] character bits 0-7; b[2] X, b[3] Y (signed); b[4] bit 7 V flip, bit 6 H flip,
// bits 4-5 priority, bits 1-3 palette, bit 0 kept; b[5] group number.
struct Obj2Part {
    uint8_t b[6];

    bool used() const { return b[0] & 0x80; }
    int large() const { return (b[0] >> 6) & 1; }
    int character() const { return ((b[0] & 0x0f) << 8) | b[1]; }
    int8_t x() const { return static_cast<int8_t>(b[2]); }
    int8_t y() const { return static_cast<int8_t>(b[3]); }
    int vflip() const { return b[4] >> 7; }
    int hflip() const { return (b[4] >> 6) & 1; }
    int priority() const { return (b[4] >> 4) & 3; }
    int palette() const { return (b[4] >> 1) & 7; }
    int group() const { return b[5]; }

    void set_used(bool on) { b[0] = on ? (b[0] | 0x80) : (b[0] & 0x7f); }
    void set_large(int on) { b[0] = static_cast<uint8_t>((b[0] & ~0x40) | ((on & 1) << 6)); }
    void set_character(int n) {
        b[0] = static_cast<uint8_t>((b[0] & 0xf0) | ((n >> 8) & 0x0f));
        b[1] = static_cast<uint8_t>(n);
    }
    void set_x(int v) { b[2] = static_cast<uint8_t>(v); }
    void set_y(int v) { b[3] = static_cast<uint8_t>(v); }
    void set_flip(int v, int h) {
        b[4] = static_cast<uint8_t>((b[4] & 0x3f) | ((v & 1) << 7) | ((h & 1) << 6));
    }
    void set_priority(int p) { b[4] = static_cast<uint8_t>((b[4] & ~0x30) | ((p & 3) << 4)); }
    void set_palette(int p) { b[4] = static_cast<uint8_t>((b[4] & ~0x0e) | ((p & 7) << 1)); }
    void set_group(int g) { b[5] = static_cast<uint8_t>(g); }
};
static_assert(sizeof(Obj2Part) == 6);

// One object: 64 parts (used parts together from index 0, index 0 the front) and the rotation
// centre in object dots.
struct Obj2Object {
    Obj2Part part[kObj2Parts];
    int8_t cx;
    int8_t cy;
};
static_assert(sizeof(Obj2Object) == kObj2ObjectBytes);

// One bank: its objects (each its own block), 16 sequences and 16 display bytes
// (bit 7 shown and sent, bits 0-3 the sequence number; default slot i = 0x80 + i).
struct Obj2BankData {
    Obj2Object* obj[kObj2Objects];
    Sequence seq[kSequences];
    uint8_t disp[kSequences];
};

// The settings of one OBJ2 bank.
struct Obj2BankRecord {
    int32_t charbank;  // character bank shown first on the sheet, 0-3
    int32_t colbank;   // colour bank 0-3
    int32_t half;      // colour half 0-1
    int32_t sizemode;  // 0-5
    int32_t vmode;     // 0-1
};

// The model part of one object view; the view's windows are kept by the mode's window code.
struct Obj2View {
    int32_t real;     // 1: parts drawn with their pixels
    int32_t frame;    // 1: each part's box outlined
    int32_t zoom;     // 0-2
    int32_t object;   // object of the current bank shown
    int32_t scroll_x, scroll_y;  // offset in characters
    int32_t index;    // the record's own position 0-4
};

// Characters per part edge by size mode x 2 + large bit; height divisor by V mode.
extern const int o2objsize[12];
extern const int o2vmode[2];
// Per zoom 0-2: pixels per dot and per character, characters across/down a small and the big
// view, and the scroll limits of both.
extern const int o2zoomdotw[3], o2zoomdoth[3], o2zoomchrw[3], o2zoomchrh[3];
extern const int o2objwchrsuu[3], o2objhchrsuu[3], o2objbwchrsuu[3], o2objbhchrsuu[3];
extern const int o2minimumxp[3], o2maximumxp[3], o2minimumyp[3], o2maximumyp[3];
extern const int o2bminimumxp[3], o2bmaximumxp[3], o2bminimumyp[3], o2bmaximumyp[3];
// Per OBJ2CharModeSW: character rows shown, sheet height and frame height in pixels.
extern const int o2chrhsuu[2], o2chrheight[2], o2chrstheight[2];

// Width and height in dots of a part of the given large bit under a bank's size and V modes;
// out-of-range modes are taken modulo their tables.
void obj2_part_size(int sizemode, int vmode, int large, int* width, int* height);
