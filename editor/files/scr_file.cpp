// Screen (.SCR), panel (.PNL) and map (.MAP) files.
#include "editor/files/cell_words.hpp"
#include "editor/files/data_files.hpp"
#include "editor/files/file_info.hpp"
#include "editor/files/file_io.hpp"
#include "editor/files/files_state.hpp"
#include "editor/shell/shell_state.hpp"

namespace {

// Byte offset of the word of cell (row y, column x) in the four 32 x 32 quadrants.
size_t quadrant_offset(int y, int x) {
    int q = (y >= 32 ? 2 : 0) + (x >= 32 ? 1 : 0);
    // A quadrant is 32 * 32 words, 2048 bytes. Row 33, column 2 falls in quadrant 2: 4096 + (32 +
    // 2) * 2 = 4164.
    return static_cast<size_t>(q) * 2048 + static_cast<size_t>((y & 31) * 32 + (x & 31)) * 2;
}

// The shared settings row of .SCR (at 64) and .PNL (at 96).
void put_settings(uint8_t* row, const BankRecord& r) {
    // Nine bytes in an order get_settings repeats: seven single bytes, then clrchar as a
    // big-endian word at 7. The panel files put their width and height right behind it, at 9 and
    // 10.
    row[0] = static_cast<uint8_t>(r.bitmode);
    row[1] = static_cast<uint8_t>(r.spare);
    row[2] = static_cast<uint8_t>(r.charsize);
    row[3] = static_cast<uint8_t>(r.charbank);
    row[4] = static_cast<uint8_t>(r.colbank);
    row[5] = static_cast<uint8_t>(r.half);
    row[6] = static_cast<uint8_t>(r.quarter);
    put16be(row + 7, static_cast<unsigned>(r.clrchar));
}

void get_settings(const uint8_t* row, BankRecord& r) {
    // The masks keep flags to 0-1 and bank numbers to 0-3, so file content cannot select a bank
    // outside that range; spare and clrchar are taken as they are.
    r.bitmode = sane_bitmode(row[0]);
    r.spare = row[1];
    r.charsize = row[2] & 1;
    r.charbank = row[3] & 3;
    r.colbank = row[4] & 3;
    r.half = row[5] & 1;
    r.quarter = row[6] & 3;
    r.clrchar = static_cast<int32_t>(get16be(row + 7));
}

}  // namespace

static int scr_write_body(const char* name, int bank) {
    if (no_file_name(name) || bank < 0 || bank > 3) return kNoName;
    std::vector<uint8_t> out(kScrSize, 0);
    uint8_t* bitmap = &out[8448];
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const ScreenCell& c = *scchar[bank * kScreenCells + y * 64 + x];
            put16le(&out[quadrant_offset(y, x)], cell_map_word(c));
            // The leftmost cell is the top bit: x = 10 sets 0x20 in byte 1 of the row. The
            // zero-filled buffer leaves the other cells clear.
            if (c.set == 1) bitmap[y * 8 + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
    info_block_init(&out[8192]);
    put_settings(&out[8192 + kInfoScr], scbank[bank]);
    svbitmode[8 + bank] = static_cast<uint8_t>(scbank[bank].bitmode);
    return safe_write(name, out, true);
}

// Every refusal comes before the first cell is changed, so a failed read leaves the bank as it
// was. The loops index the full layout even when the file was shorter, so they depend on read_file
// giving the buffer the whole requested size.
static int scr_read_body(const char* name, int bank) {
    if (no_file_name(name) || bank < 0 || bank > 3) return kNoName;
    // The old layout is told only by its exact file size. It keeps the flag in bit 15 of a word
    // per cell, in quadrant order, where the new one has a bitmap.
    const bool old = file_size(name) == kScrOldSize;
    std::vector<uint8_t> in;
    long got = read_file(name, in, old ? kScrOldSize : kScrSize);
    if (got < 0) return kNoName;
    // Each of the four quadrants must deliver at least one word.
    if (got < 3 * 2048 + 2) return kReadEmpty;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            ScreenCell& c = *scchar[bank * kScreenCells + y * 64 + x];
            cell_from_map_word(c, get16le(&in[quadrant_offset(y, x)]));
            if (old) {
                c.set = (get16le(&in[8448 + quadrant_offset(y, x)]) >> 15) & 1;
            } else {
                c.set = (in[8448 + y * 8 + x / 8] >> (7 - x % 8)) & 1;
            }
        }
    get_settings(&in[8192 + kInfoScr], scbank[bank]);
    svbitmode[8 + bank] = static_cast<uint8_t>(scbank[bank].bitmode);
    return kFileOk;
}

// The block comes first here, then the map words at 256 and a flag word per cell at 33024. That
// leaves 32768 bytes for the map, so kPanelCells cannot pass 16384 without the two running into
// each other.
static int pnl_write_body(const char* name, int bank) {
    if (no_file_name(name) || bank < 0 || bank > 3) return kNoName;
    std::vector<uint8_t> out(kPnlSize, 0);
    for (int i = 0; i < kPanelCells; ++i) {
        const ScreenCell& c = *plchar[bank * kPanelCells + i];
        put16be(&out[256 + 2 * i], cell_map_word(c));
        put16be(&out[33024 + 2 * i], c.set == 1 ? 0x8000 : 0);
    }
    info_block_init(out.data());
    const BankRecord& r = plbank[bank];
    put_settings(&out[kInfoPnl], r);
    out[kInfoPnl + 9] = static_cast<uint8_t>(r.pnl_w);
    out[kInfoPnl + 10] = static_cast<uint8_t>(r.pnl_h);
    svbitmode[20 + bank] = static_cast<uint8_t>(r.bitmode);
    return safe_write(name, out, true);
}

static int pnl_read_body(const char* name, int bank) {
    if (no_file_name(name) || bank < 0 || bank > 3) return kNoName;
    std::vector<uint8_t> in;
    long got = read_file(name, in, kPnlSize);
    if (got < 0) return kNoName;
    // The block and at least one map word: a bare block holds no cells.
    if (got < 256 + 2) return kReadEmpty;
    for (int i = 0; i < kPanelCells; ++i) {
        ScreenCell& c = *plchar[bank * kPanelCells + i];
        cell_from_map_word(c, get16be(&in[256 + 2 * i]));
        c.set = (get16be(&in[33024 + 2 * i]) >> 15) & 1;
    }
    BankRecord& r = plbank[bank];
    get_settings(&in[kInfoPnl], r);
    r.pnl_w = sane_power(in[kInfoPnl + 9]);
    r.pnl_h = sane_power(in[kInfoPnl + 10]);
    svbitmode[20 + bank] = static_cast<uint8_t>(r.bitmode);
    return kFileOk;
}

// Of the bank's settings only map_pbank is stored; unlike the screen and panel writers this one
// leaves svbitmode alone.
static int map_write_body(const char* name, int bank) {
    if (no_file_name(name) || bank < 0 || bank > 3) return kNoName;
    std::vector<uint8_t> out(kMapSize, 0);
    info_block_init(out.data());
    out[kInfoMap] = static_cast<uint8_t>(map_pbank[bank]);
    for (int i = 0; i < kMapCells; ++i) put16be(&out[256 + 2 * i], map_cell_word(*mpchar[bank * kMapCells + i]));
    return safe_write(name, out, true);
}

static int map_read_body(const char* name, int bank) {
    if (no_file_name(name) || bank < 0 || bank > 3) return kNoName;
    std::vector<uint8_t> in;
    long got = read_file(name, in, kMapSize);
    if (got < 0) return kNoName;
    if (got < 1) return kReadEmpty;
    for (int i = 0; i < kMapCells; ++i) map_cell_from_word(*mpchar[bank * kMapCells + i], get16be(&in[256 + 2 * i]));
    map_pbank[bank] = in[kInfoMap] & 3;
    return kFileOk;
}

// guarded turns a failed allocation in the body into the kNoMemory code, so running out of memory
// for the file buffer reaches the caller as a return value. The five functions below do the same.
int scr_write(const char* name, int bank) {
    return guarded([&] { return scr_write_body(name, bank); });
}

int scr_read(const char* name, int bank) {
    return guarded([&] { return scr_read_body(name, bank); });
}

int pnl_write(const char* name, int bank) {
    return guarded([&] { return pnl_write_body(name, bank); });
}

int pnl_read(const char* name, int bank) {
    return guarded([&] { return pnl_read_body(name, bank); });
}

int map_write(const char* name, int bank) {
    return guarded([&] { return map_write_body(name, bank); });
}

int map_read(const char* name, int bank) {
    return guarded([&] { return map_read_body(name, bank); });
}
