// Character files (.CGX): 1,024 characters in the console's bit planes at 2, 4 or 8 bits per
// pixel, the info block and (2 and 4 bits) one palette byte per character.
#include <algorithm>
#include <cstring>

#include "editor/files/data_files.hpp"
#include "editor/files/file_info.hpp"
#include "editor/files/file_io.hpp"
#include "editor/files/files_state.hpp"
#include "editor/shell/shell_state.hpp"

namespace {

// Turns a bank of 8-by-8 characters, one byte a pixel, into bit planes for saving and back for
// loading. Writing encodes each character, fills the info block from the bank record and, at 2 and
// 4 bits, takes a palette byte from the character's first pixel. Reading picks the layout by file
// size, decodes, adds the palette to every pixel and then updates the bank record.
constexpr int kPlaneBytes[3] = {16, 32, 64};  // bytes per character by bit mode
constexpr int kPlanes[3] = {2, 4, 8};

// One character's pixels into its bit planes: plane 2k/2k+1 of row r at 16k + 2r (+1).
void encode(const uint8_t* dots, int planes, uint8_t* out) {
    for (int r = 0; r < 8; ++r)
        for (int k = 0; k < planes; ++k) {
            uint8_t v = 0;
            for (int x = 0; x < 8; ++x) v |= static_cast<uint8_t>(((dots[8 * r + x] >> k) & 1) << (7 - x));
            // Planes lie in pairs of 16 bytes: row 3 has plane 0 at byte 6, plane 1 at 7 and plane
            // 2 at 22. A pixel of 5 at x = 0 sets bit 7 in planes 0 and 2.
            out[16 * (k / 2) + 2 * r + (k & 1)] = v;
        }
}

void decode(const uint8_t* in, int planes, uint8_t* dots) {
    for (int r = 0; r < 8; ++r)
        for (int x = 0; x < 8; ++x) {
            int v = 0;
            // Uses the same byte positions as encode, so the two must change together.
            for (int k = 0; k < planes; ++k) v |= ((in[16 * (k / 2) + 2 * r + (k & 1)] >> (7 - x)) & 1) << k;
            dots[8 * r + x] = static_cast<uint8_t>(v);
        }
}

}  // namespace

static int cgx_write_body(const char* name, int bank) {
    if (no_file_name(name) || bank < 0 || bank > 3) return kNoName;
    const BankRecord& rec = cgbank[bank];
    int m = sane_bitmode(rec.bitmode);
    const int cb = kPlaneBytes[m];
    std::vector<uint8_t> out(static_cast<size_t>(kCgxSize[m]), 0);
    // At 2 bits this gives 16384 pixel bytes, 256 of info and 1024 of palette, 17664 in all. At 8
    // bits pal is the end of the buffer and nothing is written there.
    uint8_t* block = out.data() + 1024 * cb;
    uint8_t* pal = block + kInfoBlock;
    for (int n = 0; n < kCharsPerBank; ++n) {
        const uint8_t* dots = chars[bank * kCharsPerBank + n]->dot;
        encode(dots, kPlanes[m], out.data() + n * cb);
        // A first pixel of 22 holds palette 5 (22 >> 2); with quarter 1 the byte is 8 + 5 = 13.
        if (m == 0) pal[n] = static_cast<uint8_t>(((rec.quarter & 3) << 3) | ((dots[0] >> 2) & 7));
        if (m == 1) pal[n] = static_cast<uint8_t>((dots[0] >> 4) & 7);
    }
    info_block_init(block);
    block[kInfoCgx] = static_cast<uint8_t>(m);
    block[kInfoCgx + 1] = static_cast<uint8_t>(rec.colbank);
    block[kInfoCgx + 2] = static_cast<uint8_t>(rec.half);
    block[kInfoCgx + 3] = static_cast<uint8_t>(rec.quarter);
    svbitmode[bank] = static_cast<uint8_t>(m);
    return safe_write(name, out, true);
}

static int cgx_read_body(const char* name, int bank) {
    if (no_file_name(name) || bank < 0 || bank > 3) return kNoName;
    long size = file_size(name);
    int layout = -1;  // -1 headerless 2-bit data
    // Only an exact size selects a layout with an info block. A file of 8192 bytes counts as 512
    // headerless characters, and the bank's other 512 are cleared.
    for (int m = 0; m < 3; ++m)
        if (size == kCgxSize[m]) layout = m;
    const int planes = layout < 0 ? 2 : kPlanes[layout];
    const int cb = layout < 0 ? 16 : kPlaneBytes[layout];
    // Headerless files hold at most one bank of characters that we look at.
    size_t want = layout < 0 ? 1024 * 16 : static_cast<size_t>(kCgxSize[layout]);
    std::vector<uint8_t> in;
    long got = read_file(name, in, want);
    if (got < 0) return kNoName;
    const long data_bytes = 1024L * cb;
    // Less than one whole character ends the load before the bank is touched.
    if (std::min(got, data_bytes) < cb) return kReadEmpty;

    int count = layout < 0 ? static_cast<int>(std::min<long>(got / 16, 1024)) : 1024;
    const uint8_t* block = in.data() + data_bytes;  // all zero for a headerless file
    uint8_t zero_block[kInfoBlock] = {};
    // A headerless read asks for pixel bytes alone, so the info comes from these zeros; pal is not
    // read then, as layout is -1.
    if (layout < 0) block = zero_block;
    const uint8_t* pal = block + kInfoBlock;
    for (int n = 0; n < kCharsPerBank; ++n) {
        uint8_t* dots = chars[bank * kCharsPerBank + n]->dot;
        if (n >= count) {
            std::memset(dots, 0, 64);
            continue;
        }
        decode(in.data() + n * cb, planes, dots);
        if (layout == 0 || layout == 1) {
            int shift = layout == 0 ? 2 : 4;
            // Puts back the bits above the planes: in a 4-bit file palette 3 adds 48, so a pixel
            // of 5 becomes 53.
            for (int i = 0; i < 64; ++i) dots[i] = static_cast<uint8_t>(dots[i] + (pal[n] << shift));
        }
    }
    BankRecord& rec = cgbank[bank];
    rec.bitmode = sane_bitmode(block[kInfoCgx] & 3);
    rec.colbank = block[kInfoCgx + 1] & 3;
    rec.half = block[kInfoCgx + 2] & 1;
    rec.quarter = block[kInfoCgx + 3] & 3;
    svbitmode[bank] = static_cast<uint8_t>(rec.bitmode);
    return kFileOk;
}

int cgx_write(const char* name, int bank) {
    return guarded([&] { return cgx_write_body(name, bank); });
}

int cgx_read(const char* name, int bank) {
    return guarded([&] { return cgx_read_body(name, bank); });
}
