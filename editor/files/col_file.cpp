// Colour files (.COL): 256 colour words little-endian, the info block and the palette table's
// low bytes.
#include "editor/files/data_files.hpp"
#include "editor/files/file_info.hpp"
#include "editor/files/file_io.hpp"
#include "editor/shell/shell_state.hpp"

// Saves a colour bank with its bit mode and palette table, but loads only the colours. Loading
// splits each word into components, keeps the word beside them and then passes the bank to
// colors_change, once all 256 entries are set; the palette table and bit mode in memory stay as
// they were.
static int col_write_body(const char* name, int bank) {
    if (no_file_name(name) || bank < 0 || bank > 3) return kNoName;
    const ColorBankData& d = color_data[bank];
    std::vector<uint8_t> out(kColSize, 0);
    for (int i = 0; i < 256; ++i) put16le(&out[2 * i], d.colours[i].word);
    info_block_init(&out[512]);
    out[512 + kInfoCol] = static_cast<uint8_t>(cgbank[bank].bitmode);
    // The table starts after the info block, at 512 + 256 = 768, with four bytes a row.
    for (int r = 0; r < kPaletteRows; ++r)
        for (int k = 0; k < 4; ++k) out[768 + 4 * r + k] = static_cast<uint8_t>(d.palette[r][k]);
    return safe_write(name, out, true);
}

static int col_read_body(const char* name, int bank) {
    if (no_file_name(name) || bank < 0 || bank > 3) return kNoName;
    std::vector<uint8_t> in;
    long got = read_file(name, in, 512);
    if (got < 0) return kNoName;
    if (got < 2) return kReadEmpty;
    ColorBankData& d = color_data[bank];
    for (int i = 0; i < 256; ++i) {
        unsigned w = get16le(&in[2 * i]);
        // Five bits each, red lowest: 0x7c1f gives red 31, green 0 and blue 31.
        d.colours[i].red = w & 31;
        d.colours[i].green = (w >> 5) & 31;
        d.colours[i].blue = (w >> 10) & 31;
        d.colours[i].word = static_cast<uint16_t>(w);
    }
    colors_change(xcolors[bank], bank);
    return kFileOk;
}

int col_write(const char* name, int bank) {
    return guarded([&] { return col_write_body(name, bank); });
}

int col_read(const char* name, int bank) {
    return guarded([&] { return col_read_body(name, bank); });
}
