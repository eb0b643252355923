// The ZEF screens' toggle panel, laid out from the fonts' metrics.
#include "editor/target/zef_layout.hpp"

namespace {

// x of a toggle box: boxes one "XX" wide, 2 pixels apart, the groups 2 or 3 "XX" apart.
int box_x(const ZefFontMetrics& m, int index)
{
    int slot = 0, gaps = 0;
    if (index <= 38) {
        slot = index - 18;
        gaps = (index >= 23) + (index >= 27) + (index >= 33);
    } else {
        slot = index - 39;
        gaps = index >= 44;
    }
    return 3 * m.sx + 4 + slot * (m.sxx + 2) + gaps * 2 * m.sxx;
}

}  // namespace

int zef_caption_width(const ZefFontMetrics& m, const std::string& text)
{
    int chars = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++chars;  // the first byte of each character
    return chars * m.jw;
}

ZefToggleLayout zef_toggle_layout(const ZefFontMetrics& m, int width)
{
    ZefToggleLayout l;
    l.width = width;
    l.height = 14 * m.hj + 12;
    const int row1 = 5 * m.hj + 2, row2 = 12 * m.hj + 6, second = 7 * m.hj + 4;
    l.window[14] = {0, row1, 3 * m.sx, 2 * m.hj, 0};
    l.window[15] = {0, row2, 3 * m.sx, 2 * m.hj, 0};
    for (int i = 18; i <= 48; ++i) l.window[i] = {box_x(m, i), i <= 38 ? row1 : row2, m.sxx, 2 * m.hj, 1};
    for (int k = 0; k < 4; ++k) l.window[49 + k] = {33 * m.sx + 2 + 40 * k, row2, 32, 32, 1};
    const int vx = width - 3 * m.sxx - 8;
    for (int k = 0; k < 5; ++k) l.window[53 + k] = {vx, second + k * (m.hj + 2), 3 * m.sxx, m.hj, 1};
    l.window[16] = {0, 0, width - 4, row1, 0};
    // The second caption window reaches down past the last value field; row 2's boxes stand over
    // its lower part.
    l.window[17] = {0, second, width - 4, l.height - second, 0};
    l.head_y = 2 * m.hj;

    // Each group's caption over its first box, the screen sizes' over their first picture.
    struct Group {
        int index;
        const char* text;
    };
    for (const Group& g : {Group{18, "ＶＲＡＭ転送"}, Group{23, "モザイク"}, Group{27, "加減算"}})
        l.captions[0].push_back({l.window[g.index].x, 2, g.text});
    for (const Group& g : {Group{39, "メイン画面表示"}, Group{44, "サブ画面表示"}, Group{49, "ＳＣＲサイズ"}})
        l.captions[1].push_back({l.window[g.index].x, 2, g.text});
    // A value's name ends just before its field, on the line of the field's digits.
    static const char* const names[5] = {"フェードＮｏ．：", "モザイクサイズ：", "赤：", "緑：", "青："};
    for (int k = 0; k < 5; ++k) {
        const ZefPlace& f = l.window[53 + k];
        l.captions[1].push_back({f.x - 4 - zef_caption_width(m, names[k]), f.y + f.border - second, names[k]});
    }
    return l;
}
