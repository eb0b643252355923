// The toggle panel of the two ZEF screens laid out from the fonts' metrics: where its boxes,
// screen-size pictures and value fields stand, and where the captions of its two caption windows
// go, so that every caption stands whole beside or above what it names. Plain code, no X.
#pragma once

#include <string>
#include <vector>

// The metrics the panel is laid out from: the widths of "X" and "XX" and the height of the small
// 8-bit font, and the height and character width of the small two-byte font.
struct ZefFontMetrics {
    int sx, sxx, hs, hj, jw;
};

// A window of the panel: its outer corner, inner size and border width.
struct ZefPlace {
    int x = 0, y = 0, w = 0, h = 0, border = 0;
};

// A two-byte caption (UTF-8, every character full width) at its top-left corner in its window.
struct ZefCaption {
    int x, y;
    std::string text;
};

struct ZefToggleLayout {
    int width = 0, height = 0;       // the panel's inner size
    ZefPlace window[58];             // windows 14-57 by their index
    std::vector<ZefCaption> captions[2];  // the texts of windows 16 and 17
    int head_y = 0;                  // first line of the column heads in windows 16 and 17
};

// The panel `width` pixels wide (30 medium "XX" widths, more for tl_main2).
ZefToggleLayout zef_toggle_layout(const ZefFontMetrics& m, int width);
// The width of a two-byte caption.
int zef_caption_width(const ZefFontMetrics& m, const std::string& text);
