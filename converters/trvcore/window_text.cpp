// The converters' UTF-8 to EUC-JP conversion of their own texts, and their green frame.
#include "converters/trvcore/window_text.hpp"

#include "common/text_convert.hpp"

// Supplies the converter windows with texts in the font set's encoding and with the green frame as
// plain data. The frame comes back as a stroke list and nothing is drawn here, so a caller has to
// paint it in list order.
std::string euc(const char* utf8) { return convert_text("EUC-JP", "UTF-8", utf8, "?"); }

std::vector<FrameStroke> green_frame(int w, int h) {
    using S = FrameStroke;
    // The bevel lines lie on top of the fills and must follow them. An outline ends at x + width,
    // a fill one pixel earlier: for w = 100 the outlines span columns 0-99 and 7-92, and the right
    // fill covers 93-98.
    return {
        {S::kOutline, 0, 0, 0, w - 1, h - 1},
        {S::kOutline, 0, 7, 7, w - 15, h - 15},
        {S::kFill, 0x006600, 1, 1, w - 2, 6},
        {S::kFill, 0x006600, 1, 7, 6, h - 8},
        {S::kFill, 0x006600, w - 7, 7, 6, h - 14},
        {S::kFill, 0x006600, 7, h - 7, w - 8, 6},
        {S::kLine, 0x009900, 1, 1, w - 2, 1},
        {S::kLine, 0x009900, 1, 1, 1, h - 2},
        {S::kLine, 0x009900, 7, h - 7, w - 7, h - 7},
        {S::kLine, 0x009900, w - 7, h - 7, w - 7, 7},
        {S::kLine, 0x008800, 2, 2, w - 3, 2},
        {S::kLine, 0x008800, 2, 2, 2, h - 3},
        {S::kLine, 0x008800, 6, h - 6, w - 6, h - 6},
        {S::kLine, 0x008800, w - 6, h - 6, w - 6, 6},
        {S::kLine, 0x004400, 5, 5, w - 6, 5},
        {S::kLine, 0x004400, 5, 5, 5, h - 6},
        {S::kLine, 0x004400, 3, h - 3, w - 3, h - 3},
        {S::kLine, 0x004400, w - 3, h - 3, w - 3, 3},
        {S::kLine, 0x003300, 6, 6, w - 7, 6},
        {S::kLine, 0x003300, 6, 6, 6, h - 7},
        {S::kLine, 0x003300, 2, h - 2, w - 2, h - 2},
        {S::kLine, 0x003300, w - 2, h - 2, w - 2, 2},
    };
}
