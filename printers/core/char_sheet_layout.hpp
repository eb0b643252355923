// The layouts of the three character sheets and the one computation of a sheet's lines and page
// height that both the header and the drawing follow.
#pragma once

enum class CharSheet { small, medium, large };

struct CharSheetLayout {
    int magnification;   // 2, 4 or 8
    int size;            // drawn character, pixels a side
    int pitch;           // from one character to the next
    int columns;         // columns of sixteen characters
    int column_width;    // x distance of the columns
};
const CharSheetLayout& char_sheet_layout(CharSheet kind);

struct CharSheetPage {
    int lines = 0;        // bands drawn
    int band_height = 0;
    int page_height = 0;
};
// Lines and heights for the range first..last, small font height h0, large line height p1.
CharSheetPage char_sheet_page(CharSheet kind, int first, int last, bool title, int h0, int p1);
