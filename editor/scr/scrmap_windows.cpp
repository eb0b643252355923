// The window set shared by the screen and map editors: its builders, the framed sub window and
// its relayout, the thumb drags of the scroll bars and the arrow marks.
#include "editor/scr/scrmap_windows.hpp"

#include "editor/shell/xlayer/xlayer.hpp"

// Builds the windows that the screen and map editors share, lays out the framed sub windows again
// after a size change, and runs the scroll bar drags. scrmap_windows_open calls the builders once,
// and each stores its handles in the arrays here. Sizes come from font0 and afonts, so the fonts
// and m_window must exist before that. sub_window_BS and change_size both depend on the order of
// the 17 parts, so a change of layout has to be made in both. A drag reads events in its own loop
// until the button is released, then hands the new position to its caller.
Window SCRMAPSubMenuStage;
Window SCRMAPSubMenu[14];
Window SCRMAPSubBitmStage, SCRMAPSubPsizStage, SCRMAPSubColrStage, SCRMAPSubCellStage;
Window SCRMAPPosStage;
Window SCRMAPPos[3];
Window SCRMAPEditStage;
Window SCRMAPEdit[3];
Window SCRMAPScom[4];
Window SCRMAPFromStage;
Window SCRMAPSubWin1Stage, SCRMAPSubWin2Stage, SCRMAPSubWin3Stage, SCRMAPSubWin4Stage;
Window SCRMAPSubWin[4][17];

namespace {

constexpr long kPress = ExposureMask | ButtonPressMask;
// Windows that follow a drag also need release and motion events; plain buttons get by with
// kPress.
constexpr long kDrag = ExposureMask | ButtonPressMask | ButtonReleaseMask | ButtonMotionMask;

int tw(XFontStruct* f, const char* t) { return text_width(f, t); }
int W5() { return tw(font0, "WWWWW"); }

}  // namespace

int scrmap_lh() { return font0->ascent + font0->descent; }
int scrmap_bw() { return tw(afonts, "bank"); }
int scrmap_fh() { return afonts->ascent + afonts->descent; }

// The 12 pixels are borders: three windows side by side, each with 2 pixels on both sides. The
// stage functions below are the exact inverse, so the two pairs must change together.
int subwin_client_width(int SW) { return SW - 2 * scrmap_bw() - 12; }
// The top and bottom bars are two text lines high each, which makes the four line heights.
int subwin_client_height(int SH) { return SH - 4 * scrmap_fh() - 12; }
int subwin_stage_width(int W) { return W + 2 * scrmap_bw() + 12; }
int subwin_stage_height(int H) { return H + 4 * scrmap_fh() + 12; }

void SCRMAPSubmenu_open()
{
    const int lh = scrmap_lh(), w = W5();
    Window* f = SCRMAPSubMenu;
    Open_window1(&SCRMAPSubMenuStage, m_window, 1, 1, w + 4, 20 * lh - 4, 0, fore, back, 0);
    Open_window1(&f[0], SCRMAPSubMenuStage, 0, 0, w, 2 * lh, 2, fore, back, kPress);
    // Related fields sit in a stage of their own, so one map or unmap call shows or hides the
    // group.
    Open_window1(&SCRMAPSubBitmStage, SCRMAPSubMenuStage, 0, 3 * lh + 4, w, 3 * lh, 2, fore, back, 0);
    Open_window1(&f[1], SCRMAPSubBitmStage, 0, 0, w, lh, 0, fore, back, kPress);
    Open_window1(&f[2], SCRMAPSubBitmStage, 0, lh, w, 2 * lh, 0, fore, back, kPress);
    Open_window1(&SCRMAPSubPsizStage, SCRMAPSubMenuStage, 0, 6 * lh + 6, w, lh, 2, fore, back, 0);
    const int ww = tw(font0, "WW"), w1 = tw(font0, "W");
    Open_window1(&f[3], SCRMAPSubPsizStage, 0, 0, ww, lh, 0, fore, back, kPress);
    // The offsets add one pixel after each field, which leaves a thin gap between the three.
    Open_window1(&f[4], SCRMAPSubPsizStage, ww + 1, 0, w1, lh, 0, fore, back, kPress);
    Open_window1(&f[5], SCRMAPSubPsizStage, ww + w1 + 2, 0, ww, lh, 0, fore, back, kPress);
    Open_window1(&SCRMAPSubColrStage, SCRMAPSubMenuStage, 0, 8 * lh + 8, w, 3 * lh, 2, fore, back, 0);
    for (int i = 0; i < 3; ++i)
        Open_window1(&f[6 + i], SCRMAPSubColrStage, 0, i * lh, w, lh, 0, fore, back, kPress);
    Open_window1(&f[9], SCRMAPSubMenuStage, 0, 12 * lh + 12, w, 2 * lh, 2, fore, back, kPress);
    Open_window1(&SCRMAPSubCellStage, SCRMAPSubMenuStage, 0, 15 * lh + 16, w, 4 * lh, 2, fore, back, 0);
    for (int i = 0; i < 4; ++i)
        Open_window1(&f[10 + i], SCRMAPSubCellStage, 0, i * lh, w, lh, 0, fore, back, kPress);
    Map_subwindow(SCRMAPSubPsizStage);
    Map_subwindow(SCRMAPSubBitmStage);
    Map_subwindow(SCRMAPSubColrStage);
    Map_subwindow(SCRMAPSubCellStage);
    Map_subwindow(SCRMAPSubMenuStage);
    Map_window1(SCRMAPSubMenuStage);
    // This must come after the stage's children are mapped, or the group would show again. Its own
    // fields stay mapped and appear when the group is next mapped.
    Unmap_window(SCRMAPSubPsizStage);
}

void SCRMAPPoswin_open()
{
    // The fields overlap by one border width: they start at 0, 30 + 2 = 32 and 32 + 130 + 2 = 164,
    // and the last ends at 164 + 34 = 198, the stage's height.
    Open_window1(&SCRMAPPosStage, m_window, 1125, 772, 134, 198, 2, fore, back, 0);
    Open_window1(&SCRMAPPos[0], SCRMAPPosStage, 0, 0, 130, 30, 2, fore, back, kPress);
    Open_window1(&SCRMAPPos[1], SCRMAPPosStage, 0, 164, 130, 30, 2, fore, back, kPress);
    // The 130 pixels hold 64 cells of 2 pixels and a margin of 1 on each side, the scale
    // scr_pos_cell reads.
    Open_window1(&SCRMAPPos[2], SCRMAPPosStage, 0, 32, 130, 130, 2, fore, back, kDrag);
    Map_subwindow(SCRMAPPosStage);
    Map_window1(SCRMAPPosStage);
}

void SCRMAPEditwin_open()
{
    const int lh = scrmap_lh(), ww = tw(font0, "WW");
    Open_window1(&SCRMAPEditStage, m_window, 5 * tw(font0, "Z") + 6, lh + 4, ww + 1030, lh + 902, 2,
                 fore, back, 0);
    Open_window1(&SCRMAPEdit[0], SCRMAPEditStage, ww + 2, 0, 1024, lh + 4, 0, back, back, kPress);
    Open_window1(&SCRMAPEdit[1], SCRMAPEditStage, 0, lh + 2, ww, 896, 0, back, back, kPress);
    // Only the large area takes drags; the strips above and to the left of it receive presses
    // alone.
    Open_window1(&SCRMAPEdit[2], SCRMAPEditStage, ww + 2, lh + 2, 1024, 896, 0, fore, back, kDrag);
    Map_subwindow(SCRMAPEditStage);
    Map_window1(SCRMAPEditStage);
}

void SCRMAPScomwin_open()
{
    const int lh = scrmap_lh(), w = tw(font0, "XXXXX");
    Open_window1(&SCRMAPScom[0], m_window, 1, 26 * lh + 52, w, 2 * lh + 6, 2, fore, back, kPress);
    // This window shares its corner with SCRMAPScom[0] and is taller, so only one of the two
    // should be shown at a time. Neither gets a map call here.
    Open_window1(&SCRMAPScom[1], m_window, 1, 26 * lh + 52, w, 8 * lh + 6, 2, fore, back, kPress);
    Open_window1(&SCRMAPFromStage, m_window, 1, 977 - 4 * lh, w, 3 * lh + 4, 1, fore, back, 0);
    Open_window1(&SCRMAPScom[2], SCRMAPFromStage, 0, 0, w - 2, 2 * lh, 1, fore, back, kPress);
    Open_window1(&SCRMAPScom[3], SCRMAPFromStage, 0, 2 * lh + 2, w - 2, lh, 1, fore, back, kPress);
    // Only the children are mapped, so the group appears as a whole once its stage is mapped.
    Map_subwindow(SCRMAPFromStage);
}

void sub_window_BS(Window parts[17], Window* stage, int x, int y, int W, int H,
                   unsigned long foreground, unsigned long background, int style)
{
    const int bw = scrmap_bw(), fh = scrmap_fh(), tb = 2 * fh;
    // These must agree with subwin_stage_width and subwin_stage_height.
    const int SW = W + 2 * bw + 12, SH = H + 2 * tb + 12;
    // o and r are the left edge of the right column and the top of the bottom row; t is the left
    // edge of the middle column; u and v are the small buttons' sides. With bw 28, fh 12 and W = H
    // = 512, SW is 580, SH 572, o 548, r 544, u 12 and v 10.
    const int o = W + bw + 8, r = SH - tb - 4, t = bw + 4, u = bw / 2 - 2, v = tb / 2 - 2;
    Open_window1(stage, m_window, x, y, SW, SH, 2, foreground, background, 0);
    struct Spec {
        int x, y, w, h, border;
        unsigned long fg, bg;
    };
    // The parts use the global colours; the foreground and background arguments reach only the
    // stage.
    const unsigned long f = fore, b = back;
    // The index is the part's identity for change_size: 0-3 are the corners, 4-7 the top, bottom,
    // left and right bars, 8 the client, and 9-16 the small windows lying on the bars. style
    // changes only the background of part 15.
    const Spec s[17] = {
        {0, 0, bw, tb, 2, b, f},
        {o, 0, bw, tb, 2, f, b},
        {0, r, bw, tb, 2, f, b},
        {o, r, bw, tb, 2, b, f},
        {t, 0, W, tb, 2, f, b},
        {t, r, W, tb, 2, f, f},
        {0, tb + 4, bw, H, 2, f, b},
        {o, tb + 4, bw, H, 2, f, f},
        {t, tb + 4, W, H, 2, f, b},
        {t, 0, bw, fh, 1, f, f},
        {o + 1, tb + 5, u, H, 1, b, b},
        {o + u + 4, tb + 5, u, v, 2, f, b},
        {o + u + 4, r - u - 4, u, v, 2, f, b},
        {t, SH - u - 4, u, v, 2, f, b},
        {o - u - 4, SH - u - 4, u, v, 2, f, b},
        {W - bw + 4, 0, 2 * bw, fh, 1, f, style == 1 ? b : f},
        {bw + 5, r + 1, W, v, 1, b, b},
    };
    // X refuses a window with a side of 0, and u or v can reach 0 or less with a very small font,
    // so sides are raised to 1.
    for (int i = 0; i < 17; ++i)
        Open_window1(&parts[i], *stage, s[i].x, s[i].y, s[i].w > 0 ? s[i].w : 1,
                     s[i].h > 0 ? s[i].h : 1, s[i].border, s[i].fg, s[i].bg, kDrag);
    // The buttons in the title bar and the edges stand above the bars they sit on.
    for (int i : {9, 10, 11, 12, 13, 14, 15, 16}) window_raise(parts[i]);
    // The parts are mapped but the stage is not, so the window stays hidden until a caller maps
    // it.
    Map_subwindow(*stage);
}

void SCRMAPSubWinwin_open()
{
    Window* stages[4] = {&SCRMAPSubWin1Stage, &SCRMAPSubWin2Stage, &SCRMAPSubWin3Stage,
                         &SCRMAPSubWin4Stage};
    // All four start at the same place and size; callers are expected to place them before showing
    // them.
    for (int i = 0; i < 4; ++i)
        sub_window_BS(SCRMAPSubWin[i], stages[i], 0, 0, 512, 512, fore, back, i < 2 ? 1 : 2);
}

void scrmap_windows_open()
{
    // A second run would create all the windows again and overwrite the handles of the first set.
    if (scrmap_winopen_flag) return;
    SCRMAPSubmenu_open();
    SCRMAPPoswin_open();
    SCRMAPEditwin_open();
    SCRMAPScomwin_open();
    SCRMAPSubWinwin_open();
    scrmap_winopen_flag = 1;
}

void change_size(Window parts[17], Window stage, int dW, int dH, WindowPlace* rect)
{
    XWindowAttributes a{};
    Get_window_atr(stage, &a);
    Window_resize(stage, a.width + dW, a.height + dH);
    // The size is read again so that the layout follows what the window really has after the
    // resize.
    Get_window_atr(stage, &a);
    const int SW = a.width, SH = a.height;
    const int bw = scrmap_bw(), fh = scrmap_fh(), tb = 2 * fh;
    // Both values must stay above 0, as X refuses empty windows; the caller has to limit how far
    // dW and dH shrink the stage.
    const int cw = SW - 2 * bw - 12, ch = SH - 2 * tb - 12;
    // SW - bw - 4 is the o of sub_window_BS written from the stage's width. Part 0 is left alone
    // because its corner never moves.
    Window_move(parts[1], SW - bw - 4, 0);
    Window_move(parts[2], 0, SH - tb - 4);
    Window_move(parts[3], SW - bw - 4, SH - tb - 4);
    // Parts 4, 6 and 8 keep their top left corner and only change size; parts 5 and 7 also move
    // with the far edges.
    Window_resize(parts[4], cw, tb);
    Window_move_resize(parts[5], bw + 4, SH - tb - 4, cw, tb);
    Window_resize(parts[6], bw, ch);
    Window_move_resize(parts[7], SW - bw - 4, tb + 4, bw, ch);
    Window_resize(parts[8], cw, ch);
    Window_move(parts[9], bw + 4, 0);
    Window_move_resize(parts[10], SW - bw - 3, tb + 5, bw / 2 - 2, ch);
    Window_move(parts[11], SW - bw / 2 - 2, tb + 4);
    Window_move(parts[12], SW - bw / 2 - 2, SH - tb - bw / 2 - 6);
    const int y = SH - 2 * tb - 2 + bw + bw / 2;
    Window_move(parts[13], bw + 4, y);
    Window_move(parts[14], SW - bw - bw / 2 - 6, y);
    Window_move(parts[15], SW - 3 * bw - 8, 0);
    Window_move_resize(parts[16], bw + 5, SH - bw - 2, cw, tb / 2 - 2);
    // rect may be null. Only the client's size is stored, and the position is left to the caller.
    if (rect) {
        rect->width = cw;
        rect->height = ch;
    }
}

namespace {

int thumb_drag(Window bar, int top, int step, int thumb, XEvent* event, bool vertical)
{
    // step is a divisor below, so 0 or less is taken as 1.
    if (step < 1) step = 1;
    Cursor c;
    Cursorset(&c, 132);
    // A result other than 0 means that the grab failed. The caller then gets -1, the same answer
    // as for a drag that changed nothing.
    if (Pointergrab(bar, 1, ButtonReleaseMask | ButtonMotionMask, GrabModeAsync, GrabModeAsync,
                    bar, c, event->xbutton.time) != 0)
        return -1;
    XWindowAttributes a{};
    Get_window_atr(bar, &a);
    const int length = vertical ? a.height : a.width;
    // The thumb must stay wholly inside the bar: length 512, thumb 128 and step 8 give 48 as the
    // last position.
    int largest = (length - thumb) / step;
    if (largest < 0) largest = 0;
    const int press = vertical ? event->xbutton.y : event->xbutton.x;
    int shown = top;
    PointerState ps;
    Mousepointer(bar, &ps);
    // 0x700 covers buttons 1 to 3. If the button is already up, its release may have gone by
    // before the grab, and the loop would wait for it in vain.
    if (ps.mask & 0x700) {
        XEvent ev;
        for (;;) {
            event_set(&ev);
            if (ev.type == ButtonRelease) break;
            if (ev.type == MotionNotify) {
                int p = vertical ? ev.xmotion.y : ev.xmotion.x;
                // Both positions are divided before subtracting, so the thumb moves when the
                // pointer crosses a step line: with top 5, step 8 and a press at 20, p 24 gives 5
                // + 3 - 2 = 6 after only 4 pixels.
                int t = top + p / step - press / step;
                t = t < 0 ? 0 : t > largest ? largest : t;
                if (t != shown) {
                    shown = t;
                    // Clearing with exposures on brings an Expose event back to this loop, and the
                    // branch below then paints the thumb at its new place.
                    Clearwindowarea(bar, 0, 0, 0, 0, 1);
                }
            } else if (ev.type == Expose && ev.xany.window == bar) {
                if (vertical)
                    Fillboxw(bar, gc, 0, step * shown, a.width, thumb, fore);
                else
                    Fillboxw(bar, gc, step * shown, 0, thumb, a.height, fore);
            }
        }
    }
    // Each path past a successful grab comes through here, so the pointer is always released.
    Pointerungrab(CurrentTime);
    if (shown == top) return -1;
    // This last clear raises an Expose that the loop no longer handles, leaving the final painting
    // to the bar's usual drawing code.
    Clearwindowarea(bar, 0, 0, 0, 0, 1);
    return shown;
}

}  // namespace

int scroll_longitude_move(Window bar, int top, int step, int thumb, XEvent* event)
{
    return thumb_drag(bar, top, step, thumb, event, true);
}

int scroll_weft_move(Window bar, int left, int step, int thumb, XEvent* event)
{
    return thumb_drag(bar, left, step, thumb, event, false);
}

void subwindow_arrow(Window w)
{
    XWindowAttributes a{};
    // Without the window's attributes there is no size to draw from, so nothing is painted.
    if (!Get_window_atr(w, &a)) return;
    const short W = static_cast<short>(a.width), H = static_cast<short>(a.height);
    const short cx = W / 2, cy = H / 2;
    // The outline starts at the top tip and runs through the left, bottom and right ones. Tips lie
    // 2 pixels from the edges, heads are 6 long and shafts 4 wide: a 40 x 40 window has tips at
    // (20,2), (2,20), (20,38) and (38,20).
    XPoint p[24] = {{cx, 2},
                    {short(cx - 6), 8},
                    {short(cx - 2), 8},
                    {short(cx - 2), short(cy - 2)},
                    {8, short(cy - 2)},
                    {8, short(cy - 6)},
                    {2, cy},
                    {8, short(cy + 6)},
                    {8, short(cy + 2)},
                    {short(cx - 2), short(cy + 2)},
                    {short(cx - 2), short(H - 8)},
                    {short(cx - 6), short(H - 8)},
                    {cx, short(H - 2)},
                    {short(cx + 6), short(H - 8)},
                    {short(cx + 2), short(H - 8)},
                    {short(cx + 2), short(cy + 2)},
                    {short(W - 8), short(cy + 2)},
                    {short(W - 8), short(cy + 6)},
                    {short(W - 2), cy},
                    {short(W - 8), short(cy - 6)},
                    {short(W - 8), short(cy - 2)},
                    {short(cx + 2), short(cy - 2)},
                    {short(cx + 2), 8},
                    {short(cx + 6), 8}};
    // The mark is painted in back, so it shows only on a window whose background is another
    // colour, such as fore.
    Fillpolygon(w, gc, p, 24, back);
}

void subwindow_arrow2(Window w)
{
    XWindowAttributes a{};
    if (!Get_window_atr(w, &a)) return;
    const short W = static_cast<short>(a.width), cy = static_cast<short>(a.height / 2);
    // The same head and shaft sizes as in subwindow_arrow, but with only the left and right tips;
    // the height serves just to centre the shaft.
    XPoint p[10] = {{2, cy},
                    {8, short(cy - 6)},
                    {8, short(cy - 2)},
                    {short(W - 8), short(cy - 2)},
                    {short(W - 8), short(cy - 6)},
                    {short(W - 2), cy},
                    {short(W - 8), short(cy + 6)},
                    {short(W - 8), short(cy + 2)},
                    {8, short(cy + 2)},
                    {8, short(cy + 6)}};
    Fillpolygon(w, gc, p, 10, back);
}
