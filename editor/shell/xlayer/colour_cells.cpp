// The private colormap and its cells: the interface cells from the option record, the eight
// direct-colour tables of 8-bit banks, and the store of a bank's visible colours.
#include <X11/Xatom.h>

#include <cstdio>
#include <vector>

#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

int directcolor_set() {
    for (int t = 0; t < kDirectTables; ++t) {
        for (int j = 0; j < 256; ++j) {
            ModelColor& c = dcolors[t][j];
            int r = (j & 7) * 4 + (t & 1) * 2;
            int g = ((j >> 3) & 7) * 4 + (t & 2);
            int b = ((j >> 6) & 3) * 8 + (t & 4);
            c.pixel = static_cast<unsigned long>(j);
            c.red = static_cast<uint16_t>(r << 11);
            c.green = static_cast<uint16_t>(g << 11);
            c.blue = static_cast<uint16_t>(b << 11);
            bool reserved = static_cast<unsigned long>(j) == fore ||
                            static_cast<unsigned long>(j) == back ||
                            static_cast<unsigned long>(j) == mixc;
            c.flags = reserved ? 0 : DoRed | DoGreen | DoBlue;
        }
    }
    return kDirectTables;
}

namespace {

// Some window manager holds the ICCCM manager selection of the screen.
bool window_manager_running() {
    char name[32];
    snprintf(name, sizeof name, "WM_S%d", DefaultScreen(display));
    Atom a = XInternAtom(display, name, False);
    return XGetSelectionOwner(display, a) != None;
}

void store_interface_cell(unsigned long cell, const uint8_t rgb[3]) {
    XColor c{};
    c.pixel = cell;
    c.red = static_cast<unsigned short>(rgb[0] * 257);
    c.green = static_cast<unsigned short>(rgb[1] * 257);
    c.blue = static_cast<unsigned short>(rgb[2] * 257);
    c.flags = DoRed | DoGreen | DoBlue;
    Colorstore(&cmap, &c);
}

}  // namespace

void color_initial() {
    Createcolormap(&cmap);
    store_interface_cell(fore, optparam.fore_rgb);
    store_interface_cell(back, optparam.back_rgb);
    Setcolormap(m_window, cmap);
    colormap_reinstall();
}

void colormap_reinstall() {
    // Without a window manager nobody else installs the editor's colours.
    if (!window_manager_running()) XInstallColormap(display, cmap);
}

int colors_set(int bitmode, int colbank, int half, int quarter) {
    const ModelColor* table = nullptr;
    int first = 0, count = 0;
    switch (bitmode) {
    case 0:
        table = xcolors[colbank & 3];
        first = 128 * half + 32 * quarter;
        count = 32;
        break;
    case 1:
        table = xcolors[colbank & 3];
        first = 128 * half;
        count = 128;
        break;
    case 2:
        table = (colbank & 0x80) ? dcolors[colbank & 7] : xcolors[colbank & 3];
        count = 256;
        break;
    default: return 0;
    }
    if (first < 0 || first + count > 256) return 0;
    std::vector<XColor> out;
    out.reserve(count);
    for (int i = first; i < first + count; ++i) {
        const ModelColor& m = table[i];
        // Records whose flags are 0 (the reserved cells of 8-bit banks) are not stored.
        if (!m.flags) continue;
        XColor c{};
        c.pixel = m.pixel;
        c.red = m.red;
        c.green = m.green;
        c.blue = m.blue;
        c.flags = static_cast<char>(m.flags);
        out.push_back(c);
    }
    if (out.empty()) return 1;
    return Colorstores(&cmap, out.data(), static_cast<int>(out.size()));
}
