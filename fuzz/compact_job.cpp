// The compact print job of the print harnesses expanded into the job file a printer reads, and
// the seeds' writer of its header and patches.
#include "fuzz/compact_job.hpp"

#include <algorithm>
#include <cstring>

#include "printers/core/job_fields.hpp"

namespace fuzz {

namespace {

// The header's fields: the option bytes 0-15, the character and panel ranges (16-bit) and the nine
// 32-bit words from 624 on as 16 bits each; then the fill and the names' length.
constexpr size_t kRangesAt = 16, kWordsAt = 24, kWordCount = 9, kFillAt = 42, kNamesAt = 43, kHeader = 44;
constexpr size_t kMark2Flags = 12, kMark2Header = 14;

// A ranged field of `count` values (0 .. count - 1): from its top bit on it stands as it is
// (negative, or far past the range); with the next bit set it is one of the four values around
// the range's end (the two past it and the last two), where a random byte lands one time in
// sixteen; else its low bits modulo the count and two more. A count of 0: as it is. A range of
// 64 values in a byte (or 16384 in 16 bits) so runs on from its last value to the first past it.
uint32_t ranged(uint32_t v, unsigned bits, uint32_t count) {
    const uint32_t top = 1u << (bits - 1), next = top >> 1;
    if (!count || (v & top)) return v;
    if (v & next) return count + ((v + 2) & 3) - 2;
    return (v & (next - 1)) % (count + 2);
}
// The option bytes: the switches as they are, the rows 0-63 (9, 10), the sequences 0-15 (13,
// 14), the bit mode 0-2 (15).
constexpr uint32_t kOptionCounts[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 64, 64, 0, 0, 16, 16, 3};
constexpr uint32_t kCharCount = 1024;
// The words: colour half, quarter, character size, quadrant (one of its four offsets), size pair,
// the two name-base pages, the panel powers.
constexpr uint32_t kWordCounts[kWordCount] = {2, 4, 2, 0, 6, 4, 4, 6, 6};
constexpr size_t kQuadrantWord = 3;
constexpr int32_t kQuadrants[4] = {0, 32, 2048, 2080};
// The Mark II flags: colour half, size mode 0-5, the range ends (objects 0-63 or sequences 0-15),
// the magnification 1-4 (as 0-4); the switches as they are.
constexpr uint32_t kMark2Counts[kMark2Flags] = {2, 6, 0, 64, 64, 0, 0, 0, 0, 0, 0, 5};
constexpr uint32_t kMark2SeqCount = 16;

// What the pattern makes of an area's records.
enum class Kind { colour, char_row, cell, obj_part, step, map_cell, mark2_part };
struct Area {
    size_t record, count;
    Kind kind;
};
// A character's patch is one of its rows: a character of 64 bytes would take most of the input's
// mutations, and its pixels rarely matter to a sheet.
constexpr Area kAreas[] = {{6, kJobColours, Kind::colour},
                           {8, 8 * kJobChars, Kind::char_row},
                           {6, kJobScreenCells, Kind::cell},
                           {10, kJobObjects * kJobObjParts, Kind::obj_part},
                           {2, kJobSequences * kJobSeqSteps, Kind::step},
                           {6, kJobPanelCells, Kind::cell},
                           {6, kJobMapCells, Kind::map_cell}};
constexpr Area kMark2Areas[] = {{6, kJobColours, Kind::colour},
                                {8, 8 * 4096, Kind::char_row},
                                {6, 4096, Kind::mark2_part},
                                {2, 1024, Kind::step}};
constexpr int kAreaCount = sizeof kAreas / sizeof kAreas[0];
constexpr int kMark2AreaCount = sizeof kMark2Areas / sizeof kMark2Areas[0];
// The Mark II areas' pattern keys, apart from those of the other job.
constexpr int kMark2Key = 16;

uint64_t mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The pattern: one word a record, from the fill, the area's key and the record's index alone, so
// that any record can be made without the others.
struct Pattern {
    uint8_t fill;
    uint64_t word(int key, size_t index) const { return mix(uint64_t{fill} << 56 ^ uint64_t(key) << 48 ^ index); }
    // Whether the record is set (a cell) or used (a part, a step): (fill >> 5) + 1 eighths of them.
    bool dense(uint64_t r) const { return static_cast<unsigned>(r >> 61) <= unsigned{fill} >> 5; }
    // Objects of 1-8 parts and sequences of 1-8 steps, so that a page stays quick to draw.
    bool among_first(int key, size_t group, size_t member) const {
        return member < 1 + word(key + 32, group) % 8;
    }
};

void put16(uint8_t* p, unsigned v) {
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}

void fill_colour(const Pattern& f, int key, size_t i, uint8_t* c) {
    const uint64_t r = f.word(key, i);
    c[0] = r & 31;
    c[1] = (r >> 5) & 31;
    c[2] = (r >> 10) & 31;
    c[3] = 0;
    put16(c + 4, static_cast<unsigned>(c[0] | c[1] << 5 | c[2] << 10));
}

// One row of a character's pixels.
void fill_char_row(const Pattern& f, int key, size_t i, uint8_t* c) {
    const uint64_t r = f.word(key, i);
    std::memcpy(c, &r, 8);
}

// A screen or panel cell: flip, priority, palette, set flag, character 0-1023.
void fill_cell(const Pattern& f, int key, size_t i, uint8_t* c) {
    const uint64_t r = f.word(key, i);
    if (!f.dense(r)) return;
    c[0] = r & 3;
    c[1] = (r >> 2) & 15;
    c[2] = (r >> 6) & 15;
    c[3] = 1;
    put16(c + 4, static_cast<unsigned>((r >> 10) % 1024));
}

// An OBJ part: used and large bits, flip, priority, palette, group, Y, X, spare, character.
void fill_obj_part(const Pattern& f, int key, size_t i, uint8_t* p) {
    const uint64_t r = f.word(key, i);
    if (!f.dense(r) || !f.among_first(key, i / kJobObjParts, i % kJobObjParts)) return;
    p[0] = static_cast<uint8_t>(0x80 | (r & 1));
    p[1] = (r >> 1) & 3;
    p[2] = (r >> 3) & 15;
    p[3] = (r >> 7) & 15;
    p[4] = static_cast<uint8_t>(r >> 11);
    p[5] = static_cast<uint8_t>(static_cast<int8_t>(r >> 19) >> 1);
    p[6] = static_cast<uint8_t>(static_cast<int8_t>(r >> 27) >> 1);
    put16(p + 8, static_cast<unsigned>((r >> 35) & 0x1FF));
}

// A sequence step: display time 1-255 and an object 0-63.
void fill_step(const Pattern& f, int key, size_t i, uint8_t* s) {
    const uint64_t r = f.word(key, i);
    if (!f.dense(r) || !f.among_first(key, i / 64, i % 64)) return;
    s[0] = static_cast<uint8_t>(1 + r % 255);
    s[1] = (r >> 8) % 64;
}

// A map cell naming a panel's first character on the panel sheet of the job's panel size.
void fill_map_cell(const Pattern& f, int key, size_t i, uint8_t* c, int w, int h) {
    const uint64_t r = f.word(key, i);
    if (!f.dense(r)) return;
    c[0] = 1;
    put16(c + 2, static_cast<unsigned>((r % (32 / w)) * w));
    put16(c + 4, static_cast<unsigned>(((r >> 16) % (512 / h)) * h));
}

// A Mark II part: used, large and bank bits with the character, X, Y, flips with priority and
// palette, group.
void fill_mark2_part(const Pattern& f, int key, size_t i, uint8_t* p) {
    const uint64_t r = f.word(key, i);
    if (!f.dense(r) || !f.among_first(key, i / 64, i % 64)) return;
    p[0] = static_cast<uint8_t>(0x80 | (r & 0x4F));
    p[1] = static_cast<uint8_t>(r >> 8);
    p[2] = static_cast<uint8_t>(static_cast<int8_t>(r >> 16) >> 1);
    p[3] = static_cast<uint8_t>(static_cast<int8_t>(r >> 24) >> 1);
    p[4] = static_cast<uint8_t>(r >> 32) & 0xFE;
    p[5] = static_cast<uint8_t>(r >> 40);
}

void put32(uint8_t* p, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    put16(p, u >> 16);
    put16(p + 2, u & 0xFFFF);
}

int32_t word32(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]);
}

// The panel side of a power field, kept to 1-32 for the pattern (the sheet refuses other powers).
int panel_side(int32_t power) { return 1 << std::clamp<int32_t>(power, 0, 5); }

unsigned get16(const uint8_t* p) { return unsigned{p[0]} << 8 | p[1]; }

// A patched record's ranged fields, taken as the header's are: a cell's flip, priority, palette
// and character, a map cell's column and row, a step's object.
void range_record(Kind kind, uint8_t* r) {
    switch (kind) {
        case Kind::cell:
            r[0] = static_cast<uint8_t>(ranged(r[0], 8, 4));
            r[1] = static_cast<uint8_t>(ranged(r[1], 8, 16));
            r[2] = static_cast<uint8_t>(ranged(r[2], 8, 16));
            put16(r + 4, ranged(get16(r + 4), 16, 1024));
            break;
        case Kind::map_cell:
            put16(r + 2, ranged(get16(r + 2), 16, 32));
            put16(r + 4, ranged(get16(r + 4), 16, 512));
            break;
        case Kind::step: r[1] = static_cast<uint8_t>(ranged(r[1], 8, 64)); break;
        default: break;
    }
}

// The patches after the header, each put over its area's records; `areas[a]` null for an area the
// job does not hold.
void apply_patches(const uint8_t* in, size_t size, size_t pos, const Area* table, int count, uint8_t* const* areas) {
    while (pos < size) {
        const int a = in[pos] % count;
        const unsigned hi = pos + 1 < size ? in[pos + 1] : 0, lo = pos + 2 < size ? in[pos + 2] : 0;
        const size_t index = (hi << 8 | lo) % table[a].count;
        pos += 3;
        const size_t n = pos < size ? std::min(table[a].record, size - pos) : 0;
        if (areas[a] && n) {
            uint8_t* r = areas[a] + index * table[a].record;
            std::memcpy(r, in + pos, n);
            range_record(table[a].kind, r);
        }
        pos += table[a].record;
    }
}

// Fills the area's records from the pattern; w and h are the panel size of the map's cells.
void fill_area(const Pattern& f, int key, const Area& a, uint8_t* at, int w, int h) {
    for (size_t i = 0; i < a.count; ++i) {
        uint8_t* r = at + i * a.record;
        switch (a.kind) {
            case Kind::colour: fill_colour(f, key, i, r); break;
            case Kind::char_row: fill_char_row(f, key, i, r); break;
            case Kind::cell: fill_cell(f, key, i, r); break;
            case Kind::obj_part: fill_obj_part(f, key, i, r); break;
            case Kind::step: fill_step(f, key, i, r); break;
            case Kind::map_cell: fill_map_cell(f, key, i, r, w, h); break;
            case Kind::mark2_part: fill_mark2_part(f, key, i, r); break;
        }
    }
}

}  // namespace

void expand_print_job(int type, const uint8_t* in, size_t size, std::string& job) {
    uint8_t h[kHeader] = {};
    std::memcpy(h, in, std::min(size, kHeader));
    const bool chars = type != 3 && type != 4, screen = type == 5 || type == 6, objs = type == 8;
    const bool panels = type >= 9, map = type >= 10;
    const bool held[kAreaCount] = {true, chars, screen, objs, objs, panels, map};
    size_t length = kPrStSize;
    for (int a = 0; a < kAreaCount; ++a)
        if (held[a]) length += kAreas[a].record * kAreas[a].count;
    job.assign(length, '\0');
    uint8_t* const pr = reinterpret_cast<uint8_t*>(job.data());

    for (size_t i = 0; i < 16; ++i) pr[i] = static_cast<uint8_t>(ranged(h[i], 8, kOptionCounts[i]));
    for (size_t k = 0; k < kWordCount; ++k) {
        const uint32_t u = uint32_t{h[kWordsAt + 2 * k]} << 8 | h[kWordsAt + 2 * k + 1];
        const int32_t v = u >= 0x8000           ? static_cast<int16_t>(u)
                          : k == kQuadrantWord ? kQuadrants[u % 4]
                                               : static_cast<int32_t>(ranged(u, 16, kWordCounts[k]));
        put32(pr + kPrHalf + 4 * k, v);
    }
    const int w = panel_side(word32(pr + kPrPanelW)), ph = panel_side(word32(pr + kPrPanelH));
    for (size_t j = 0; j < 4; ++j) {
        const uint32_t u = uint32_t{h[kRangesAt + 2 * j]} << 8 | h[kRangesAt + 2 * j + 1];
        put16(pr + kPrChrFrom + 2 * j, ranged(u, 16, j < 2 ? kCharCount : static_cast<uint32_t>(16384 / (w * ph))));
    }
    const size_t name = std::min<size_t>(h[kNamesAt], kPrNameField);
    for (int i = 0; i < 6; ++i)
        for (size_t c = 0; c < name; ++c) pr[kPrColName + kPrNameField * i + c] = static_cast<uint8_t>('A' + c % 26);

    uint8_t* areas[kAreaCount] = {};
    const Pattern f{h[kFillAt]};
    uint8_t* at = pr + kPrStSize;
    for (int a = 0; a < kAreaCount; ++a) {
        if (!held[a]) continue;
        areas[a] = at;
        if (f.fill) fill_area(f, a, kAreas[a], at, w, ph);
        at += kAreas[a].record * kAreas[a].count;
    }
    apply_patches(in, size, kHeader, kAreas, kAreaCount, areas);
}

void expand_mark2_job(bool sequences, const uint8_t* in, size_t size, std::string& job) {
    uint8_t h[kMark2Header] = {};
    std::memcpy(h, in, std::min(size, kMark2Header));
    const size_t name = h[kMark2Flags + 1];
    size_t length = 6 * (name + 1) + kMark2Flags;
    for (const Area& a : kMark2Areas) length += a.record * a.count;
    job.assign(length, '\0');
    uint8_t* p = reinterpret_cast<uint8_t*>(job.data());
    for (int i = 0; i < 6; ++i, ++p)
        for (size_t c = 0; c < name; ++c) *p++ = static_cast<uint8_t>('A' + c % 26);
    for (size_t i = 0; i < kMark2Flags; ++i)
        *p++ = static_cast<uint8_t>(ranged(h[i], 8, sequences && (i == 3 || i == 4) ? kMark2SeqCount : kMark2Counts[i]));

    uint8_t* areas[kMark2AreaCount];
    const Pattern f{h[kMark2Flags]};
    for (int a = 0; a < kMark2AreaCount; ++a) {
        areas[a] = p;
        if (f.fill) fill_area(f, kMark2Key + a, kMark2Areas[a], p, 1, 1);
        p += kMark2Areas[a].record * kMark2Areas[a].count;
    }
    apply_patches(in, size, kMark2Header, kMark2Areas, kMark2AreaCount, areas);
}

std::string compact_header(const uint8_t (&pr)[kPrStSize], uint8_t fill, uint8_t name_length) {
    uint8_t h[kHeader] = {};
    std::memcpy(h, pr, 16);
    std::memcpy(h + kRangesAt, pr + kPrChrFrom, 8);
    for (size_t k = 0; k < kWordCount; ++k) {
        const int32_t v = word32(pr + kPrHalf + 4 * k);
        const int32_t* q = std::find(kQuadrants, kQuadrants + 4, v);
        put16(h + kWordsAt + 2 * k, k == kQuadrantWord && q != kQuadrants + 4 ? static_cast<unsigned>(q - kQuadrants)
                                                                               : static_cast<unsigned>(v) & 0xFFFF);
    }
    h[kFillAt] = fill;
    h[kNamesAt] = name_length;
    return std::string(reinterpret_cast<const char*>(h), sizeof h);
}

std::string compact_mark2_header(const uint8_t (&flags)[12], uint8_t fill, uint8_t name_length) {
    return std::string(reinterpret_cast<const char*>(flags), kMark2Flags) + static_cast<char>(fill) +
           static_cast<char>(name_length);
}

std::string compact_patch(uint8_t area, uint16_t index, std::string_view record) {
    return std::string{static_cast<char>(area), static_cast<char>(index >> 8), static_cast<char>(index & 255)} +
           std::string(record);
}

}  // namespace fuzz
