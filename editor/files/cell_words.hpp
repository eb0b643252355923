// The packed forms of cells, parts and OBJ bank settings that the screen, panel, map and object
// files and the main state backup share.
#pragma once

#include <cstdint>

#include "editor/files/file_io.hpp"
#include "editor/shell/shell_state.hpp"

// The console's map word of a screen or panel cell: V flip 15, H flip 14, priority 13,
// palette 12-10, character 9-0.
inline unsigned cell_map_word(const ScreenCell& c) {
    return (c.flip & 3u) << 14 | (c.priority & 1u) << 13 | (c.palette & 7u) << 10 | (c.character & 1023u);
}

inline void cell_from_map_word(ScreenCell& c, unsigned w) {
    c.flip = static_cast<uint8_t>((w >> 14) & 3);
    c.priority = static_cast<uint8_t>((w >> 13) & 1);
    c.palette = static_cast<uint8_t>((w >> 10) & 7);
    c.character = static_cast<uint16_t>(w & 1023);
}

// A map cell's word: used 14, sheet row 13-5, sheet column 4-0.
inline unsigned map_cell_word(const MapCell& c) {
    return (c.used & 1u) << 14 | (c.row & 511u) << 5 | (c.column & 31u);
}

inline void map_cell_from_word(MapCell& c, unsigned w) {
    c.used = static_cast<uint8_t>((w >> 14) & 1);
    c.row = static_cast<uint16_t>((w >> 5) & 511);
    c.column = static_cast<uint16_t>(w & 31);
}

// An OBJ part as 6 bytes: flags, group number, Y, X and the attribute word (flip 15-14,
// priority 13-12, palette 11-9, character 8-0), big-endian or (older files) little-endian.
inline void put_obj_entry(uint8_t* e, const ObjPart& p) {
    e[0] = p.flags;
    e[1] = p.group;
    e[2] = static_cast<uint8_t>(p.y);
    e[3] = static_cast<uint8_t>(p.x);
    put16be(e + 4, (p.flip & 3u) << 14 | (p.priority & 3u) << 12 | (p.palette & 7u) << 9 | (p.character & 511u));
}

inline void get_obj_entry(const uint8_t* e, ObjPart& p, bool little = false) {
    p.flags = e[0];
    p.group = e[1];
    p.y = static_cast<int8_t>(e[2]);
    p.x = static_cast<int8_t>(e[3]);
    const unsigned w = little ? get16le(e + 4) : get16be(e + 4);
    p.flip = static_cast<uint8_t>((w >> 14) & 3);
    p.priority = static_cast<uint8_t>((w >> 12) & 3);
    p.palette = static_cast<uint8_t>((w >> 9) & 7);
    p.character = static_cast<uint16_t>(w & 511);
}

// An OBJ bank's settings as 7 bytes: size pair, character bank, colour bank, colour half,
// V mode, first and second name-base page. A data file's are read back within the ranges of the
// tables they index; the state backup's as held, for its bounding to judge.
inline void put_obj_settings(uint8_t* row, const ObjBankRecord& r) {
    const int32_t v[7] = {r.sizepair, r.charbank, r.colbank, r.half, r.vmode, r.namebase1, r.namebase2};
    for (int i = 0; i < 7; ++i) row[i] = static_cast<uint8_t>(v[i]);
}

inline void get_obj_settings_as_held(const uint8_t* row, ObjBankRecord& r) {
    int32_t* const v[7] = {&r.sizepair, &r.charbank, &r.colbank, &r.half, &r.vmode, &r.namebase1, &r.namebase2};
    for (int i = 0; i < 7; ++i) *v[i] = row[i];
}

inline void get_obj_settings(const uint8_t* row, ObjBankRecord& r) {
    get_obj_settings_as_held(row, r);
    r.sizepair = sane_sizemode(r.sizepair);
    r.charbank &= 3;
    r.colbank &= 3;
    r.half &= 1;
    r.vmode &= 1;
    r.namebase1 &= 3;
    r.namebase2 &= 3;
}
