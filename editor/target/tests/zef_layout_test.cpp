// The ZEF screens' toggle panel with the fonts in use: every caption stands whole inside its
// window, clear of the boxes, pictures and fields over it and of the other captions and column
// heads, and each value's name on the line of its field, just before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/target/zef_layout.hpp"

namespace {

struct Rect {
    int x, y, w, h;
    bool inside(const Rect& o) const { return x >= o.x && y >= o.y && x + w <= o.x + o.w && y + h <= o.y + o.h; }
    bool meets(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

Rect outer(const ZefPlace& p) { return {p.x, p.y, p.w + 2 * p.border, p.h + 2 * p.border}; }

// The 16-pixel fixed fonts: the small 8-bit font 8 x 16, the two-byte font 16 x 16.
constexpr ZefFontMetrics kFonts{8, 16, 16, 16, 16};

struct Text {
    Rect r;
    std::string what;
};

TEST(ZefLayout, EveryCaptionStandsWholeAndClear)
{
    for (int width : {600, 760}) {  // zef_main's panel and tl_main2's, 20 small "X" wider
        const ZefToggleLayout l = zef_toggle_layout(kFonts, width);
        const Rect panel{0, 0, l.width, l.height};
        std::vector<Rect> over;  // the windows made over the caption windows
        for (int i : {14, 15}) over.push_back(outer(l.window[i]));
        for (int i = 18; i <= 57; ++i) over.push_back(outer(l.window[i]));
        for (const Rect& r : over) EXPECT_TRUE(r.inside(panel)) << width;
        std::vector<Text> texts;
        for (int k = 0; k < 2; ++k) {
            const ZefPlace& win = l.window[16 + k];
            EXPECT_TRUE(outer(win).inside(panel)) << width;
            for (const ZefCaption& c : l.captions[k]) {
                const Rect r{win.x + c.x, win.y + c.y, zef_caption_width(kFonts, c.text), kFonts.hj};
                EXPECT_TRUE(r.inside(outer(win))) << c.text << " at " << width;
                for (const Rect& o : over) EXPECT_FALSE(r.meets(o)) << c.text << " under a box at " << width;
                texts.push_back({r, c.text});
            }
            // The column heads, three characters down over each box of the window's row.
            for (int i = k ? 39 : 18; i <= (k ? 48 : 38); ++i)
                texts.push_back({{l.window[i].x, win.y + l.head_y, kFonts.jw, 3 * kFonts.hj}, "head " + std::to_string(i)});
        }
        for (size_t a = 0; a < texts.size(); ++a)
            for (size_t b = a + 1; b < texts.size(); ++b)
                EXPECT_FALSE(texts[a].r.meets(texts[b].r)) << texts[a].what << " and " << texts[b].what << " at " << width;
    }
}

TEST(ZefLayout, ValueNamesStandOnTheLineOfTheirFieldsJustBeforeThem)
{
    const ZefToggleLayout l = zef_toggle_layout(kFonts, 600);
    const std::vector<ZefCaption>& c = l.captions[1];
    ASSERT_EQ(c.size(), 8u);  // three group captions, then the five names
    for (int k = 0; k < 5; ++k) {
        const ZefCaption& name = c[3 + k];
        const ZefPlace& field = l.window[53 + k];
        EXPECT_EQ(l.window[17].y + name.y, field.y + field.border) << name.text;
        const int gap = field.x - (name.x + zef_caption_width(kFonts, name.text));
        EXPECT_GE(gap, 0) << name.text;
        EXPECT_LT(gap, kFonts.jw) << name.text;
    }
    // The group captions stand over the first box (or picture) of their group.
    const int row1[3] = {18, 23, 27}, row2[3] = {39, 44, 49};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(l.captions[0][k].x, l.window[row1[k]].x);
        EXPECT_EQ(c[k].x, l.window[row2[k]].x);
    }
}

}  // namespace
