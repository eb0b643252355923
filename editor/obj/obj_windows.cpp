// The object editor's windows: building them at the mode's entry, the repaint helpers, the
// tool highlight, and the labels of the bank fields, sequence windows and option fields.
#include <cstdio>
#include <cstring>

#include "editor/obj/obj_views.hpp"
#include "editor/shell/auto_transmit.hpp"
#include "editor/shell/xlayer/xlayer.hpp"
#include "editor/target/target_state.hpp"

// Zero until a window is opened; obj_repaint and obj_send rely on that to pass over windows that
// don't exist yet.
Window OBJWindow[kObjWindows];
Window OBJMenuStage;
ObjCellWindows obj_cell_windows;
// Cells count row by row, slots column by column: cell 5, the right one of row 2, edits slot 10.
// The left column thus holds slots 0 to 7 and the right one 8 to 15.
const int obj_cell_order[16] = {0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15};
const char* const obj_number[16] = {"0", "1", "2", "3", "4", "5", "6", "7",
                                    "8", "9", "A", "B", "C", "D", "E", "F"};

// ---- helpers ---------------------------------------------------------------------------------

int obj_cw() { return font0->max_bounds.width; }
int obj_lh() { return font0->max_bounds.ascent + font0->max_bounds.descent; }

void obj_repaint(int index)
{
    // Zero width and height reach to the window's far edges, and the last argument asks for an
    // Expose, so the drawing is left to the window's expose function.
    if (index >= 0 && index < kObjWindows && OBJWindow[index])
        Clearwindowarea(OBJWindow[index], 0, 0, 0, 0, 1);
}

void obj_send(int index)
{
    if (index >= 0 && index < kObjWindows && OBJWindow[index]) sendevent(OBJWindow[index]);
}

void obj_repaint_displays()
{
    // These are offset 8 from the panels' first indices 66, 80, 94 and 108.
    for (int i : {74, 88, 102, 116}) obj_repaint(i);
}

namespace {

XWindowAttributes attrs(Window w)
{
    XWindowAttributes a{};
    Get_window_atr(w, &a);
    return a;
}

void text_at_center(Window w, const char* text, bool with_background)
{
    XWindowAttributes a = attrs(w);
    // y is the top of the text line: half a line above the middle. A window 90 wide and a text of
    // 30 give x = 45 - 15 = 30.
    int x = a.width / 2 - text_width(font0, text) / 2, y = a.height / 2 - obj_lh() / 2;
    if (with_background)
        text_write(w, gc, x, y, text, font0);
    else
        text_write_color3(w, gc, x, y, text, font0, fore);
}

}  // namespace

void obj_text_center(Window w, const char* text) { text_at_center(w, text, true); }

void _MojiWriteCenterNormal(Window w, const char* text)
{
    // The text is written without a background, so the old one would show through if it weren't
    // cleared first.
    Clearwindow(w);
    text_at_center(w, text, false);
}

Cursor obj_drag_cursor()
{
    // The static keeps the cursor for later calls; it is created at the first drag, not at
    // start-up.
    static Cursor c = 0;
    if (!c) Cursorset(&c, 132);
    return c;
}

// ---- building --------------------------------------------------------------------------------

namespace {

// Releases too: the step table, the copy column and the object numbers wait for the release
// of their press without a grab.
constexpr long kMask = ExposureMask | ButtonPressMask | ButtonReleaseMask;

void win0(int index, int x, int y, int w, int h, int border)
{
    Open_window0(&OBJWindow[index], x, y, w, h, border, fore, back, kMask);
}

// The parent is looked up by index, so it has to be open already. The default background is read
// at each call and follows the current value of back.
void win1(int index, int parent, int x, int y, int w, int h, int border,
          unsigned long bg = back)
{
    Open_window1(&OBJWindow[index], OBJWindow[parent], x, y, w, h, border, fore, bg, kMask);
}

void map_frame(int index)
{
    // The children are mapped before the frame, so the group appears complete. This reaches direct
    // children only; a child with children of its own needs its own Map_subwindow.
    Map_subwindow(OBJWindow[index]);
    Map_window1(OBJWindow[index]);
}

// A button label as the window's background: the text centred in the small font.
void label_pixmap(Window w, Pixmap p, int width, int height, const char* text)
{
    // The label is drawn into the pixmap, not the window, so the server restores it after an
    // exposure and no expose function has to draw it.
    Fillboxp(p, agcs, 0, 0, width, height, back);
    int hs = afonts->max_bounds.ascent + afonts->max_bounds.descent;
    // 11 is the middle of the 23-pixel buttons this is used for; a different height would need
    // another value here.
    text_write_color(p, agcs, width / 2 - text_width(afonts, text) / 2, 11 - hs / 2, text, afonts,
                     fore, back);
    ChangeBackgroundPixmap(w, p);
    // A new background isn't visible until the window is cleared.
    Clearwindow(w);
}

// Ties a window index to a place in the tool column and to an entry of g_cmenu_pix.
struct ToolIcon {
    int index, x, y, icon;
};
// Two columns with a pitch of 42 pixels. Window 130 follows 20 and the last two entries stand
// apart, so places can't be computed from the index.
constexpr ToolIcon kToolIcons[] = {
    {10, 0, 0, 18},    {11, 42, 0, 28},   {12, 0, 42, 20},   {13, 42, 42, 10},
    {14, 0, 84, 12},   {15, 42, 84, 6},   {16, 0, 126, 21},  {17, 42, 126, 8},
    {18, 0, 168, 29},  {19, 42, 168, 37}, {20, 0, 210, 13},  {130, 42, 210, 30},
    {132, 0, 252, 22}, {137, 42, 252, 7}, {139, 0, 294, 31}, {21, 0, 378, 32},
    {22, 0, 462, 39},
};

}  // namespace

// Builds one panel with fixed offsets from `first`, which the tools use to find the display (+8)
// and the readout (+13). Changing an offset breaks them and obj_repaint_displays.
void obj_subw(int first, int x, int y, unsigned long border, unsigned long background)
{
    const int lh = obj_lh();
    // Widths are measured in the current font, while the display and the frame keep fixed pixel
    // sizes.
    const int w3 = text_width(font0, "XXX"), w4 = text_width(font0, "XXXX");
    const int w2 = text_width(font0, "XX"), w11 = text_width(font0, "XXXXXXXXXXX");
    Open_window0(&OBJWindow[first], x, y, 352, 448, 2, border, background, kMask);
    win1(first + 1, first, 46, 26, w3, lh + 3, 0);
    win1(first + 2, first, w3 + 50, 26, 64, 64, 2);
    win1(first + 3, first, 302 - w4, 90 - (lh + 3), w4, lh + 3, 2);
    win1(first + 4, first, 306, 94, w2 + 2, 3 * lh + 15, 1);
    // Three buttons stacked lh + 5 apart: the height lh + 3 plus the two border pixels, so they
    // touch without overlap.
    for (int k = 0; k < 3; ++k) win1(first + 5 + k, first + 4, 0, k * (lh + 5), w2, lh + 3, 1);
    // These are grandchildren of the panel frame, which map_frame at the end doesn't reach.
    Map_subwindow(OBJWindow[first + 4]);
    // The display is 256 pixels square, which at zoom 2 shows 128 object pixels and at zoom 8
    // shows 32.
    win1(first + 8, first, 46, 94, 256, 256, 2);
    // The four arrows sit at the middle of the display's sides. 176 is the left edge 46, the
    // border 2 and half of 256.
    win1(first + 9, first, 176 - lh / 2, 94 - lh, lh, lh, 0);
    win1(first + 10, first, 176 - lh / 2, 354, lh, lh, 0);
    win1(first + 11, first, 46 - lh, 222 - lh / 2, lh, lh, 0);
    win1(first + 12, first, 306, 222 - lh / 2, lh, lh, 0);
    win1(first + 13, first, 338 - w11, 357, w11 + 10, 3 * lh, 0);
    map_frame(first);
}

// Opens the mode's windows from the outside in, each frame before its children. Most frames are
// mapped at once; the option windows stay unmapped until obj_option_windows shows one.
void obj_disp(Window* windows)
{
    (void)windows;
    // h4 is half the field width, for pairs of windows side by side: with cw = 8 the width is 72
    // and each half 36.
    const int cw = obj_cw(), lh = obj_lh(), h4 = 9 * cw / 2;
    const int aw = text_width(afontm, "X");
    const int al = afontm->max_bounds.ascent + afontm->max_bounds.descent;
    const int w6 = text_width(font0, "XXXXXX"), w2 = text_width(font0, "XX");
    const int w9 = text_width(font0, "XXXXXXXXX");

    Open_window2(&OBJMenuStage, 1139, 300, 86, 506, 0, fore, back);
    for (const ToolIcon& t : kToolIcons) {
        // The icon is the window's background, so clearing the window brings back the plain icon;
        // the tool highlight depends on this.
        OpenMenuIcon(&OBJWindow[t.index], OBJMenuStage, t.x, t.y);
        ChangeBackgroundPixmap(OBJWindow[t.index], g_cmenu_pix[t.icon]);
    }
    Map_subwindow(OBJMenuStage);

    win0(23, 2, 2, 9 * cw, lh + 4, 2);
    Map_window1(OBJWindow[23]);
    // Heights in this column follow from the line height. With lh = 16, window 23 covers y = 2 to
    // 25 with its borders, and this one starts at 28, two pixels lower.
    win0(24, 2, lh + 12, 9 * cw, 2 * lh + 8, 2);
    win1(25, 24, 0, 0, w6 + 5, 2 * lh + 8, 0);
    win1(26, 24, w6 + 7, 0, w2 + 5, 2 * lh + 8, 0);
    map_frame(24);
    win0(27, 2, 3 * lh + 26, 9 * cw + 2, 2 * lh + 12, 1);
    win1(28, 27, 0, 0, 9 * cw, lh + 4, 1);
    win1(29, 27, 0, lh + 6, h4 - 1, lh + 4, 1);
    win1(30, 27, h4 + 1, lh + 6, h4 - 1, lh + 4, 1);
    map_frame(27);
    win0(31, 2, 5 * lh + 42, 9 * cw, 2 * lh + 8, 2);
    win1(32, 31, 0, 0, 9 * cw, lh + 4, 0);
    // The lower line is shared by three windows of 4, 1 and 4 characters, together the 9 of the
    // frame.
    win1(33, 31, 0, lh + 4, 4 * cw, lh + 4, 0);
    win1(34, 31, 4 * cw, lh + 4, cw, lh + 4, 0);
    win1(35, 31, 5 * cw, lh + 4, 4 * cw, lh + 4, 0);
    map_frame(31);

    win0(45, 16 * cw + 18, 2, 13 * cw + 12, 3 * lh + 284, 1);
    win1(46, 45, 0, 0, 13 * cw + 10, 3 * lh, 1);
    for (int k = 0; k < 3; ++k) win1(47 + k, 46, 0, k * lh, 13 * cw + 10, lh, 0);
    // Window 46 is itself a child of 45, so its three lines are mapped here.
    Map_subwindow(OBJWindow[46]);
    // The three windows at the left are 41, 194 and 41 high. With their borders they make 43 + 196
    // + 43 = 282, as tall as the table beside them.
    win1(50, 45, 0, 3 * lh + 2, 25, 41, 1);
    win1(51, 45, 0, 3 * lh + 45, 25, 194, 1);
    win1(52, 45, 0, 3 * lh + 241, 25, 41, 1);
    win1(53, 45, 27, 3 * lh + 2, 13 * cw - 44, 280, 1);
    win1(54, 45, 13 * cw - 15, 3 * lh + 2, 25, 280, 1);
    map_frame(45);

    win0(55, 2, 414, 4 * aw + 260, 2 * al + 516, 1);
    win1(56, 55, 0, 0, 4 * aw, 2 * al, 1);
    win1(57, 55, 0, 2 * al + 2, 4 * aw, 512, 1);
    win1(58, 57, 0, 0, 2 * aw - 2, al, 1);
    win1(59, 57, 0, 510 - al, 2 * aw - 2, al, 1);
    Map_subwindow(OBJWindow[57]);
    win1(60, 55, 4 * aw + 2, 0, 256, 2 * al, 1);
    win1(61, 60, 0, 0, 2 * aw, al, 1);
    // Windows 62 and 63 get fore as their background, unlike the other windows opened here.
    win1(62, 60, al + aw + 2, 0, 5 * aw, al, 1, fore);
    win1(63, 60, al + 7 * aw + 4, 0, 5 * aw, al, 1, fore);
    win1(64, 60, 254 - al, 0, 2 * aw, al, 1);
    Map_subwindow(OBJWindow[60]);
    // The window is 256 by 512, while the sheet image is 512 wide and 1024 high at zoom 4, so at
    // that zoom it shows a quarter of the sheet.
    win1(65, 55, 4 * aw + 2, 2 * al + 2, 256, 512, 1);
    map_frame(55);

    // Two columns and two rows of panels. The first indices must agree with the table in
    // obj_tools.cpp and with obj_repaint_displays.
    obj_subw(66, w9 + 284, lh + 2, fore, back);
    obj_subw(80, w9 + w2 + 626, lh + 2, fore, back);
    obj_subw(94, w9 + 284, 3 * lh + 450, fore, back);
    obj_subw(108, w9 + w2 + 626, 3 * lh + 450, fore, back);

    win0(125, 2, 7 * lh + 56, 9 * cw, 50, 2);
    // The two buttons take the lower half of the 50-pixel frame; its upper half remains for the
    // frame's own drawing.
    win1(126, 125, 0, 25, h4 - 2, 23, 1);
    win1(142, 125, h4, 25, h4 - 2, 23, 1);
    map_frame(125);
    label_pixmap(OBJWindow[126], obj_work0_pix, h4 - 2, 23, "QV");
    label_pixmap(OBJWindow[142], obj_work1_pix, h4 - 2, 23, "All");

    win0(129, 9 * cw + 10, 2, 7 * cw, lh + 4, 2);
    Map_window1(OBJWindow[129]);
    win0(131, 9 * cw + 10, lh + 12, 7 * cw, lh + 4, 2);
    Map_window1(OBJWindow[131]);

    // The option windows share one place under the colour frame; only the current tool's shows.
    win0(44, 2, 280, 9 * cw, lh + 4, 2);
    win0(122, 2, 280, 9 * cw, lh + 4, 2);
    win0(123, 2, 280, 9 * cw + 2, lh + 6, 1);
    win1(127, 123, 0, 0, 7 * cw - 2, lh + 4, 1);
    win1(128, 123, 7 * cw, 0, 2 * cw, lh + 4, 1);
    // Children are mapped while their frame is still hidden, so mapping the frame later brings up
    // the whole group.
    Map_subwindow(OBJWindow[123]);
    win0(133, 2, 280, 9 * cw + 2, 2 * lh + 4, 1);
    win1(134, 133, 0, 0, 3 * cw, lh, 1);
    win1(135, 133, 0, lh + 2, 3 * cw, lh, 1);
    win1(136, 133, 3 * cw + 2, 0, 6 * cw - 2, 2 * lh + 2, 1);
    Map_subwindow(OBJWindow[133]);
    win0(140, 2, 280, 9 * cw + 2, 2 * lh + 12, 1);
    win1(138, 140, 0, 0, 9 * cw, lh + 4, 1);
    win1(141, 140, 0, lh + 6, 9 * cw, lh + 4, 1);
    Map_subwindow(OBJWindow[140]);
}

void obj_disp2(Window* windows)
{
    (void)windows;
    const int lh = obj_lh();
    const int w13 = text_width(font0, "WWWWWWWWWWWWW"), w4 = text_width(font0, "WWWW");
    // Placed at the right end of the second line of window 46, over the line window opened there
    // earlier.
    win1(124, 46, w13 - w4 + 10, lh, w4, lh, 0);
    // Window 46 had its children mapped before this one existed, so it has to be mapped by itself.
    Map_window1(OBJWindow[124]);
}

void obj_cell_label(int c)
{
    Window w = obj_cell_windows.number[c];
    XWindowAttributes a = attrs(w);
    // Every cell has a pixmap of its own, because it stays in use as that window's background.
    Pixmap p = g_work34x34_pix[c];
    Fillboxp(p, gc, 0, 0, a.width, a.height, back);
    // The low four bits are the digit shown: a value of 0x8A gives "A". The higher bits are left
    // out here.
    int v = OBJZEFDispSW[obj_cell_order[c]] & 15;
    text_write(p, gc, a.width / 2 - obj_cw() / 2, a.height / 2 - obj_lh() / 2, obj_number[v],
               font0);
    ChangeBackgroundPixmap(w, p);
    // Shows the new background at once, so this can also be called after a change of the value.
    Clearwindow(w);
}

void obj_cells_open()
{
    // c is the width of one of the two columns, the number and its indicator together.
    const int cw = obj_cw(), lh = obj_lh(), c = (7 * cw + 2) / 2;
    Open_window0(&obj_cell_windows.frame, 9 * cw + 10, 70, 7 * cw + 2, 8 * lh + 16, 1, fore, back,
                 kMask);
    for (int r = 0; r < 8; ++r) {
        for (int half = 0; half < 2; ++half) {
            // Row 3, right half is cell 7, which obj_cell_order maps to slot 11.
            int cell = 2 * r + half, x = half * c;
            Open_window1(&obj_cell_windows.number[cell], obj_cell_windows.frame, x,
                         r * (lh + 2), 2 * cw, lh, 1, fore, back, kMask);
            // The indicator gets what the number leaves. With cw = 8 a column is 29: the number
            // takes 16 + 2 for borders, the indicator 9 + 2.
            Open_window1(&obj_cell_windows.indicator[cell], obj_cell_windows.frame,
                         x + 2 * cw + 2, r * (lh + 2), c - 2 * cw - 4, lh, 1, fore, back, kMask);
        }
    }
    // obj_cell_label asks for the window's size, so the cells must be open; doing it before the
    // mapping makes them appear with their digits.
    for (int cell = 0; cell < 16; ++cell) obj_cell_label(cell);
    Map_subwindow(obj_cell_windows.frame);
    Map_window1(obj_cell_windows.frame);
}

// ---- tool highlight and option windows -------------------------------------------------------

namespace {

// Fills over whatever the window shows, so the callers clear it first to start from the plain
// icon. Otherwise a second fill would land on the first.
void highlight(int index)
{
    Window w = OBJWindow[index];
    XWindowAttributes a = attrs(w);
    Fillboxw(w, xorgc, 0, 0, a.width, a.height, fore);
}

}  // namespace

// Safe for old_tool equal to new_tool: the icon is cleared and highlighted again. It changes only
// the display; objmenu_no isn't set here.
void menu_change(int old_tool, int new_tool)
{
    if (old_tool >= 0 && old_tool < 15) Clearwindow(OBJWindow[objmenu_num[old_tool]]);
    if (new_tool >= 0 && new_tool < 15) {
        Clearwindow(OBJWindow[objmenu_num[new_tool]]);
        highlight(objmenu_num[new_tool]);
    }
}

void obj_option_windows(int tool)
{
    int shown = tool == kToolAttribute   ? 44
                : tool == kToolPriority  ? 122
                : tool == kToolShift     ? 123
                : tool == kToolCharChange ? 133
                : tool == kToolRotation  ? 140
                                         : -1;
    // The windows lie on the same spot, so the others are hidden before the chosen one is mapped.
    for (int i : {44, 122, 123, 133, 140})
        if (i != shown) Unmap_window(OBJWindow[i]);
    if (shown > 0) Map_window0(OBJWindow[shown]);
}

// ---- expose functions ------------------------------------------------------------------------

void obj_dummy(ObjExposeArgs) {}

void obj_exp_type2(ObjExposeArgs e)
{
    // Icons of other tools come back as window background without help; just the current tool's
    // highlight was lost with the exposure.
    if (e.menu_no < 0 || e.menu_no >= 15 || objmenu_num[e.menu_no] != e.index) return;
    Clearwindow(e.window);
    highlight(e.index);
}

namespace {

void triangle(Window w, int x0, int y0, int x1, int y1, int x2, int y2)
{
    // XPoint holds shorts, and braces don't accept a narrowing int, hence the casts.
    XPoint pt[3] = {{static_cast<short>(x0), static_cast<short>(y0)},
                    {static_cast<short>(x1), static_cast<short>(y1)},
                    {static_cast<short>(x2), static_cast<short>(y2)}};
    Fillpolygon(w, gc, pt, 3, fore);
}

}  // namespace

void obj_up_exp(ObjExposeArgs e)
{
    XWindowAttributes a = attrs(e.window);
    // The tip is centred at the top and each corner stays 3 pixels from the edges. The other
    // arrows turn the same figure.
    triangle(e.window, a.width / 2, 3, 3, a.height - 3, a.width - 3, a.height - 3);
}

void obj_down_exp(ObjExposeArgs e)
{
    XWindowAttributes a = attrs(e.window);
    triangle(e.window, a.width / 2, a.height - 3, 3, 3, a.width - 3, 3);
}

void obj_left_exp(ObjExposeArgs e)
{
    XWindowAttributes a = attrs(e.window);
    triangle(e.window, 3, a.height / 2, a.width - 3, 3, a.width - 3, a.height - 3);
}

void obj_right_exp(ObjExposeArgs e)
{
    XWindowAttributes a = attrs(e.window);
    triangle(e.window, a.width - 3, a.height / 2, 3, 3, 3, a.height - 3);
}

namespace {

void label_digit(Window w, const char* prefix, int value)
{
    char t[16];
    // Shows one hex digit: a value of 10 gives "A", and anything above 15 loses its upper bits.
    // The longest prefix used here has six characters, so the buffer suffices.
    std::snprintf(t, sizeof t, "%s%s", prefix, obj_number[value & 15]);
    obj_text_center(w, t);
}

// The mask keeps the index inside the four records whatever obj_bank holds.
const ObjBankRecord& bank() { return objbk[obj_bank & 3]; }

}  // namespace

void obj_bank_exp(ObjExposeArgs e) { label_digit(e.window, "OBJ  ", obj_bank); }

void obj_size_exp(ObjExposeArgs e)
{
    static const char* const names[4] = {"8*8", "16*16", "32*32", "64*64"};
    // Both tables are indexed by the size pair, which must be 0 to 5. Pair 3 gives small 1 and
    // large 2: 16*16 over 32*32.
    static const int small[6] = {0, 0, 0, 1, 1, 2}, large[6] = {1, 2, 3, 2, 3, 3};
    int pair = obj_pair();
    XWindowAttributes a = attrs(e.window);
    const char* s = names[small[pair]];
    const char* l = names[large[pair]];
    // The two sizes are centred at a quarter and three quarters of the height.
    text_write(e.window, gc, a.width / 2 - text_width(font0, s) / 2, a.height / 4 - obj_lh() / 2,
               s, font0);
    text_write(e.window, gc, a.width / 2 - text_width(font0, l) / 2,
               3 * a.height / 4 - obj_lh() / 2, l, font0);
}

void obj_vmode_exp(ObjExposeArgs e)
{
    XWindowAttributes a = attrs(e.window);
    int x = a.width / 2 - text_width(font0, "V") / 2;
    text_write(e.window, gc, x, a.height / 4 - obj_lh() / 2, "V", font0);
    text_write(e.window, gc, x, 3 * a.height / 4 - obj_lh() / 2, obj_number[bank().vmode & 1],
               font0);
}

void obj_cgebank_exp(ObjExposeArgs e) { label_digit(e.window, "CHR  ", bank().charbank); }
void obj_faddress_exp(ObjExposeArgs e) { label_digit(e.window, "", bank().namebase1); }
void obj_baddress_exp(ObjExposeArgs e) { label_digit(e.window, "", bank().namebase2); }
void obj_color_exp(ObjExposeArgs e) { obj_text_center(e.window, "COLOR"); }
void obj_colbank_exp(ObjExposeArgs e) { label_digit(e.window, "", bank().colbank); }
void obj_colcenter_exp(ObjExposeArgs e) { obj_text_center(e.window, "-"); }
void obj_coladdress_exp(ObjExposeArgs e) { label_digit(e.window, "", bank().half); }
// The mask limits the display to 0 to 7.
void obj_attribute_exp(ObjExposeArgs e) { label_digit(e.window, "ATTR  ", e.attr & 7); }
void obj_seqno_exp(ObjExposeArgs e) { label_digit(e.window, "SEQ  ", seqno & 15); }

void obj_seqclear_exp(ObjExposeArgs e)
{
    XWindowAttributes a = attrs(e.window);
    text_write(e.window, gc, 0, a.height / 2 - obj_lh() / 2, "CLR", font0);
}

void obj_seqmidashi_exp(ObjExposeArgs e) { obj_text_center(e.window, "INT  NO "); }
void obj_seqscroll_exp(ObjExposeArgs e) { SEQScrollbarWrite(e.window, e.seq_top); }
void obj_seqtimer_exp(ObjExposeArgs e) { SEQInt_NumWrite(e.window, e.seq_top); }
void obj_priority_type_exp(ObjExposeArgs e) { label_digit(e.window, "Prio ", obj_priority & 3); }

void obj_shift_type_exp(ObjExposeArgs e)
{
    // Any value but 0 reads as left-right.
    obj_text_center(e.window, scroll_type ? "LT-RT" : "UP-DN");
}

void obj_shift_width_exp(ObjExposeArgs e)
{
    // Written without a background, so the earlier digit has to go first.
    Clearwindow(e.window);
    XWindowAttributes a = attrs(e.window);
    const char* t = obj_number[ObjScrollWidth & 15];
    text_write_color3(e.window, gc, a.width / 2 - text_width(font0, t) / 2,
                      a.height / 2 - obj_lh() / 2, t, font0, fore);
}

void obj_seqall_exp(ObjExposeArgs e)
{
    Clearwindow(e.window);
    XWindowAttributes a = attrs(e.window);
    // This one draws with xorgc, so the clear above matters: repeated over its own old text the
    // drawing wouldn't start from the plain background.
    text_write_color3(e.window, xorgc, a.width / 2 - text_width(font0, "ALL") / 2, 0, "ALL", font0,
                      fore);
}

void obj_transmit_exp(ObjExposeArgs e)
{
    Clearwindow(e.window);
    XWindowAttributes a = attrs(e.window);
    // The mask keeps the choice to the first two texts.
    const char* t = Trans_Menu[AutoTransmitSW & 1];
    text_write_color3(e.window, gc, a.width / 2 - text_width(font0, t) / 2, 0, t, font0, fore);
}

void SEQScrollbarWrite(Window w, int top)
{
    Clearwindow(w);
    XWindowAttributes a = attrs(w);
    // The bar's scale is whole pixels per step for 64 steps. In a window 194 high, e is 3, so at
    // top 54 the bar starts at 163 and covers 30 pixels, ending just inside the lower edge.
    int e = (a.height - 2) / 64;
    // The bar is ten steps long, matching the ten rows SEQInt_NumWrite shows.
    Fillboxw(w, gc, 1, top * e + 1, a.width - 2, 10 * e, fore);
    flush();
}

void SEQInt_NumWrite(Window w, int top)
{
    static const char hex[] = "0123456789ABCDEF";
    Clearwindow(w);
    XWindowAttributes a = attrs(w);
    // The window is divided into ten rows and two columns, centred at one and three quarters of
    // the width. Two digits are two characters wide, so they start one character left of the
    // centre.
    const int q = a.width / 4, r = a.height / 10, cw = obj_cw();
    const Sequence* s = obj_cur_seq();
    // The second condition stops at the end of the sequence, so a large `top` leaves the lower
    // rows empty instead of reading past the steps. `top` mustn't be negative.
    for (int k = 0; k < 10 && top + k < kSeqSteps; ++k) {
        const SeqStep& st = s->step[top + k];
        int y = k * r + r / 2 - obj_lh() / 2;
        // Splits the value into two hex digits: 0x3C gives "3" and "C". The shift leaves a valid
        // index only for values below 256.
        char t[3] = {hex[st.time >> 4], hex[st.time & 15], 0};
        char o[3] = {hex[st.object >> 4], hex[st.object & 15], 0};
        text_write(w, gc, q - cw, y, t, font0);
        text_write(w, gc, 3 * q - cw, y, o, font0);
    }
    flush();
}

// The switch words differ in length, so these labels use the writer that clears first; a longer
// old word would otherwise remain at both sides.
void obj_surface_exp(ObjExposeArgs e) { _MojiWriteCenterNormal(e.window, SurfaceSW ? "Surface" : "All"); }
void obj_groupbutton_exp(ObjExposeArgs e) { _MojiWriteCenterNormal(e.window, GroupSW ? "Group" : "Single"); }
void obj_katamari_exp(ObjExposeArgs e) { _MojiWriteCenterNormal(e.window, KatamariSW ? "Katamari" : "BaraBara"); }
void obj_changestartno_exp(ObjExposeArgs e) { NumberWriteHEX3(e.window, OBJCharChangeStart, gc, font0); }
void obj_changeendno_exp(ObjExposeArgs e) { NumberWriteHEX3(e.window, OBJCharChangeEnd, gc, font0); }
void obj_changeplus_exp(ObjExposeArgs e) { NumberWC00(e.window, OBJCharChangeData, gc, font0); }

void obj_angle_exp(ObjExposeArgs e)
{
    // Room for five characters and the terminator, which is the limit for what obj_angle_text
    // writes.
    char t[6];
    obj_angle_text(OBJAngle, t);
    _MojiWriteCenterNormal(e.window, t);
}

void obj_cell_expose(XEvent ev, int value)
{
    // With bit 7 clear nothing is drawn, not even a clear, so a window that was filled must be
    // cleared by whoever turns the bit off.
    if (!(value & 0x80)) return;
    Window w = ev.xany.window;
    Clearwindow(w);
    XWindowAttributes a = attrs(w);
    // A margin of one pixel stays free all round. The clear before it keeps a second expose from
    // filling over the first.
    Fillboxw(w, xorgc, 1, 1, a.width - 2, a.height - 2, fore);
}
