// Drawing read back from the server: XOR rubber bands, corner order, text placement.
#include <gtest/gtest.h>

#include <vector>

#include "editor/shell/xlayer/tests/x_fixture.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

namespace {

std::vector<unsigned char> cells(Drawable d, int w, int h) {
    XImage* im = XGetImage(display, d, 0, 0, w, h, AllPlanes, ZPixmap);
    std::vector<unsigned char> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.push_back(static_cast<unsigned char>(XGetPixel(im, x, y)));
    XDestroyImage(im);
    return out;
}

Pixmap fresh(int w, int h, unsigned long pixel) {
    Pixmap p;
    Open_pixmap(&p, w, h);
    Fillboxp(p, gc, 0, 0, w, h, pixel);
    return p;
}

}  // namespace

using Draw = XLayerTest;

TEST_F(Draw, RubberBandsTwiceLeaveTheDrawable) {
    Pixmap p = fresh(64, 64, back);
    auto before = cells(p, 64, 64);
    Imagebox(p, 40, 40, 5, 8);
    auto once = cells(p, 64, 64);
    EXPECT_NE(once, before);
    Imagebox(p, 40, 40, 5, 8);
    Imagecircle(p, 30, 30, 0, 0, 12);
    Imagecircle(p, 30, 30, 0, 0, 12);
    Imagecircle2(p, 30, 30, 30, 50);  // horizontal radius 0
    Imagecircle2(p, 30, 30, 30, 50);
    Imageline(p, 0, 0, 63, 20);
    Imageline(p, 0, 0, 63, 20);
    EXPECT_EQ(cells(p, 64, 64), before);
    Free_pixmap(p);
}

TEST_F(Draw, BoxCornersInEitherOrder) {
    Pixmap a = fresh(64, 64, back), b = fresh(64, 64, back);
    Imagebox(a, 40, 40, 5, 8);
    Imagebox(b, 5, 8, 40, 40);
    EXPECT_EQ(cells(a, 64, 64), cells(b, 64, 64));
    Free_pixmap(a);
    Free_pixmap(b);
}

TEST_F(Draw, WritersPlaceTextByTopEdgeAndMargin) {
    Window w;
    Open_window2(&w, 0, 0, 200, 40, 0, fore, back);
    Map_window0(w);
    XSync(display, False);
    XWindowAttributes a;
    Get_window_atr(w, &a);
    // The leftmost inked column: 0 for ns0, 5 for ns, centred for s.
    auto first_ink = [&](void (*writer)(XWindowAttributes, Window, const char*)) {
        Fillboxw(w, gc, 0, 0, 200, 40, back);
        writer(a, w, "WM");
        auto c = cells(w, 200, 40);
        for (int x = 0; x < 200; ++x)
            for (int y = 0; y < 40; ++y)
                if (c[y * 200 + x] == fore) return x;
        return -1;
    };
    int ns0 = first_ink(astext_write_ns0);
    EXPECT_GE(ns0, 0);
    EXPECT_LE(ns0, 1);
    int tw = text_width(afonts, "WM");
    int s = first_ink(astext_write_s);
    EXPECT_NEAR(s, (200 - tw) / 2 + ns0, 1);
    // Reversed: the background box is drawn in `fore`.
    Fillboxw(w, gc, 0, 0, 200, 40, back);
    astext_write_sr(a, w, "WM");
    auto c = cells(w, 200, 40);
    int h = afonts->max_bounds.ascent + afonts->max_bounds.descent;
    int filled = 0;
    for (unsigned char v : c) filled += v == fore;
    EXPECT_GT(filled, tw * h / 2);  // mostly box, little ink in `back`
    // Shift-JIS text reaches the 16-dot JIS font: a full-width character inks pixels.
    Fillboxw(w, gc, 0, 0, 200, 40, back);
    jstext_write_ns0(a, w, sjis("漢"));
    c = cells(w, 200, 40);
    int ink = 0;
    for (unsigned char v : c) ink += v == fore;
    EXPECT_GT(ink, 10);
    EXPECT_EQ(text_width16(jfonts, sjis("漢字")), 2 * jfonts->max_bounds.width);
    XDestroyWindow(display, w);
}

TEST_F(Draw, NumberReadoutsCentred) {
    Window w;
    Open_window2(&w, 0, 0, 120, 30, 0, fore, back);
    Map_window0(w);
    XSync(display, False);
    NumberWC00(w, -5, agcs, afonts);
    XSync(display, False);
    // The text box covers the centre: its background `back`, its ink `fore`, nothing else.
    auto c = cells(w, 120, 30);
    int ink = 0;
    for (unsigned char v : c) {
        EXPECT_TRUE(v == fore || v == back);
        ink += v == fore;
    }
    EXPECT_GT(ink, 20);
    XDestroyWindow(display, w);
}

TEST_F(Draw, ColoursOfABankReachTheColormap) {
    // Bank 1's table entries 192-223 go to cells 192-223 for a 2-bit bank, half 1, quarter 2.
    for (int i = 0; i < 256; ++i) {
        xcolors[1][i] = ModelColor{static_cast<unsigned long>(i), static_cast<uint16_t>((i & 31) << 11), 0,
                                   static_cast<uint16_t>(31 << 11), 7};
    }
    xcolors[1][100].red = 0x1234;  // outside the stored run
    EXPECT_NE(colors_set(0, 1, 1, 2), 0);
    EXPECT_EQ(colors_set(3, 1, 1, 2), 0);
    XColor q{};
    q.pixel = 200;
    QueryColor(cmap, &q);
    EXPECT_EQ(q.red >> 11, 200 & 31);
    EXPECT_EQ(q.blue >> 11, 31);
    q.pixel = 100;
    QueryColor(cmap, &q);
    EXPECT_NE(q.red, 0x1234);
    // A direct-colour bank keeps the interface cells.
    XColor f{};
    f.pixel = fore;
    QueryColor(cmap, &f);
    EXPECT_NE(colors_set(2, 0x85, 0, 0), 0);
    XColor f2{};
    f2.pixel = fore;
    QueryColor(cmap, &f2);
    EXPECT_EQ(f.red, f2.red);
    XColor p{};
    p.pixel = 0xFC;  // red 7*4+2 = 30, green 28, blue 28+... table 5
    QueryColor(cmap, &p);
    EXPECT_EQ(p.red >> 11, (0xFC & 7) * 4 + 2);
}
