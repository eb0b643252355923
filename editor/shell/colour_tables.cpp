// The colour tables of the four colour banks, held without X: which colormap cell each entry
// uses for a bit mode, and the rebuild of a table from the console colours of its bank.
#include "editor/shell/shell_state.hpp"

namespace {

// The cell and store flags of entry i of a table for bit mode m (m known to be 0-2).
void cell_of(ModelColor& c, int i, int m) {
    c.pixel = m == 0 ? (i & 31) : m == 1 ? (i & 127) : i;
    c.flags = 7;
    // In 8-bit mode the interface cells must never be overwritten by a table store.
    if (m == 2 && (c.pixel == fore || c.pixel == back || c.pixel == mixc)) c.flags = 0;
}

}  // namespace

void pixel_set(int bitmode) {
    if (bitmode < 0 || bitmode > 2) return;
    for (ModelColor* table : xcolors) {
        if (!table) continue;
        for (int i = 0; i < 256; ++i) cell_of(table[i], i, bitmode);
    }
}

void colors_change(ModelColor* table, int bank) {
    if (!table || bank < 0 || bank > 3) return;
    int m = cgbank[bank].bitmode;
    if (m < 0 || m > 2) return;
    const ColorBankData& d = color_data[bank];
    for (int i = 0; i < 256; ++i) {
        cell_of(table[i], i, m);
        table[i].red = static_cast<uint16_t>(d.colours[i].red << 11);
        table[i].green = static_cast<uint16_t>(d.colours[i].green << 11);
        table[i].blue = static_cast<uint16_t>(d.colours[i].blue << 11);
    }
}
