// Layout numbers of the character sheets.
#include "printers/core/char_sheet_layout.hpp"

// Supplies the fixed measures of each sheet and works out lines and page height for a range. The
// table is indexed by the enum's value, so its rows must stay in the order of CharSheet.
const CharSheetLayout& char_sheet_layout(CharSheet kind) {
    static const CharSheetLayout layouts[3] = {
        {2, 16, 17, 4, 320},
        {4, 32, 36, 2, 640},
        {8, 64, 80, 1, 1280},
    };
    return layouts[static_cast<int>(kind)];
}

CharSheetPage char_sheet_page(CharSheet kind, int first, int last, bool title, int h0, int p1) {
    CharSheetPage p;
    const int r0 = first >> 4, r1 = last >> 4;
    switch (kind) {
        case CharSheet::small:
            p.band_height = 17;
            // Four columns share the rows of sixteen, rounded up: 0 to 1023 spans 64 rows, so 63 /
            // 4 + 1 = 16 lines.
            p.lines = (r1 - r0) / 4 + 1;
            p.page_height = p.lines * p.band_height + (title ? 5 : 1) * p1;
            break;
        case CharSheet::medium:
            p.band_height = 36;
            p.lines = (r1 - r0) / 2 + 1;
            p.page_height = p.lines * p.band_height + (title ? 5 : 1) * p1;
            break;
        case CharSheet::large:
            // Lines of sixteen run from the first character itself, so they are counted from it.
            p.band_height = h0 + 67;
            p.lines = (last - first) / 16 + 1;
            // No heading line of digits here, hence one p1 less than the other sheets.
            p.page_height = p.lines * p.band_height + (title ? 4 : 0) * p1;
            break;
    }
    return p;
}
