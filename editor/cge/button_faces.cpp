// Faces of the character editor's registered buttons: the Expose callbacks that repaint a
// button from the state it shows, and the builders of the faces drawn on work pixmaps.
#include <cstdio>

#include "editor/cge/bank_image.hpp"
#include "editor/cge/cge_windows.hpp"

namespace {

// Draws button faces from global editor state. The Expose callbacks take their window from the
// global Event, so they work only while that event is being handled; their long argument, where
// used, is the address of the data to show. Most clear the window, then write text or fill it
// through highlight to mark the current choice. The builders that take a Window can be called at
// other times: several compose the face on a pixmap, install it as the window background and clear
// the window to show it.
const char kDigits[] = "0123456789ABCDEF";

// Line height from the font's largest ascent and descent, so the vertical position doesn't shift
// with the characters shown.
int font_h() { return font0->max_bounds.ascent + font0->max_bounds.descent; }

XWindowAttributes attributes(Window w)
{
    XWindowAttributes a{};
    Get_window_atr(w, &a);
    return a;
}

// Clears the event's window and centres a text in fore without background.
void label(const char* text)
{
    Window w = Event.xany.window;
    XWindowAttributes a = attributes(w);
    // The text brings no background of its own, so the old face has to go first or both would
    // show.
    Clearwindow(w);
    text_write_color3(w, gc, a.width / 2 - text_width(font0, text) / 2,
                      a.height / 2 - font_h() / 2, text, font0, fore);
}

// Goes on last, since callers clear or label the window first and either would wipe it. With
// inset, a one-pixel border stays free: a window 20 wide is filled from column 1 to 18.
void highlight(Window w, bool inset)
{
    XWindowAttributes a = attributes(w);
    if (inset)
        Fillboxw(w, xorgc, 1, 1, a.width - 2, a.height - 2, fore);
    else
        Fillboxw(w, xorgc, 0, 0, a.width, a.height, fore);
}

// The address must be that of a live int, and long must be wide enough to hold a pointer. Reading
// at expose time makes the face follow the variable's present value.
int value_at(long address) { return *reinterpret_cast<int*>(address); }

}  // namespace

void _CGEMenuExpose(long tool_address)
{
    Window w = Event.xany.window;
    Clearwindow(w);
    // Only the bits above the low four choose the tool, so a CGEMainMode of 0x23 highlights the
    // button holding 2.
    if (value_at(tool_address) == (CGEMainMode >> 4)) highlight(w, false);
}

void _SprayMenuExpose(long value_address)
{
    static const char* const names[3] = {"S", "M", "L"};
    int v = value_at(value_address);
    // The double remainder also brings negative values into 0-2: -1 gives 2, shown as "L". The
    // highlight below compares the unreduced value.
    label(names[((v % 3) + 3) % 3]);
    if (v == Spray) highlight(Event.xany.window, false);
}

void _CgeScrollTypeExpose(long) { label(scroll_type == 0 ? "Up-Down" : "Left-Right"); }

void _ScrollWidthExpose(long width_address)
{
    Window w = Event.xany.window;
    XWindowAttributes a = attributes(w);
    // Shows the low hex digit only, so 16 appears as 0.
    char text[2] = {kDigits[value_at(width_address) & 15], 0};
    Clearwindow(w);
    text_write_color3(w, gc, a.width / 2 - font0->max_bounds.width / 2, a.height / 2 - font_h() / 2,
                      text, font0, fore);
}

void _SizeModeExpose(long mode_address) { label(value_at(mode_address) == 0 ? "LT" : "C"); }

void _CircleModeExpose(long mode_address)
{
    label(value_at(mode_address) == 0 ? "Circle" : "Ellipse");
}

void _DotSizeMenuButtonExpose(long pair_address)
{
    Window w = Event.xany.window;
    // The argument points at two ints, and only the second, the brush number, is used here.
    const int* pair = reinterpret_cast<const int*>(pair_address);
    Clearwindow(w);
    if (pair[1] != DotWidthMode) return;
    XWindowAttributes a = attributes(w);
    // The tip has two points so that it stays centred: at width 41 they are 20 and 21, at an even
    // width they coincide.
    XPoint mark[4] = {{static_cast<short>(a.width / 2), 35},
                      {2, static_cast<short>(a.height - 2)},
                      {static_cast<short>(a.width - 2), static_cast<short>(a.height - 2)},
                      {static_cast<short>((a.width + 1) / 2), 35}};
    Fillpolygon(w, gc, mark, 4, fore);
}

void _SpuitButtonDisplay(long sw_address)
{
    label("Spuit");
    if (value_at(sw_address) == 1) highlight(Event.xany.window, false);
}

void _PaintModeExpose(long value_address)
{
    Window w = Event.xany.window;
    Clearwindow(w);
    if (value_at(value_address) == PaintType) highlight(w, false);
}

void _BitSwitchExpose(long value_address)
{
    // Tested before the clear, so the window of a button that isn't selected is left untouched.
    if (value_at(value_address) != BitMenuSwitch) return;
    Window w = Event.xany.window;
    Clearwindow(w);
    highlight(w, false);
}

void CharSortExpose(long)
{
    static const char* const modes[4] = {"SCR", "OBJ", "PNL", "OBJ2"};
    Window w = Event.xany.window;
    // Room for one character, so the bank shows properly only from 0 to 9.
    char bank[2] = {static_cast<char>('0' + cge_sort_bank), 0};
    // One callback serves the mode button and the bank button; the window tells them apart.
    const char* text = w == CharSortButton[0].window ? modes[cge_sort_mode & 3] : bank;
    XWindowAttributes a = attributes(w);
    text_write(w, gc, a.width / 2 - text_width(font0, text) / 2, a.height / 2 - font_h() / 2, text,
               font0);
}

void _ExposePalletteTable(long)
{
    Window w = Event.xany.window;
    // A table column is 20 pixels wide, so plt_pix_pos = 3 copies from x = 60 and brings column 3
    // to the left edge.
    Copyarea2(PalletteTablePix, &w, gc, 20 * plt_pix_pos, 0, 640, 80, 0, 0);
}

void _PallettePageExpose(long text_address) { label(reinterpret_cast<const char*>(text_address)); }

void _ExposePalletteTablePosition(long)
{
    Window w = Event.xany.window;
    // Removes the marker from its former column before it is drawn at the new one.
    Clearwindow(w);
    Copyarea2(g_up_triangle_pix, &w, gc, 0, 0, 19, 20, 20 * plt_pnt_pos, 0);
}

void _ExposePalletteTableAttr(long)
{
    Window w = Event.xany.window;
    Clearwindow(w);
    int m = cgbank[char_bank & 3].bitmode;
    // No palette number exists in 8-bit mode, so the row stays blank.
    if (m == 2) return;
    XWindowAttributes a = attributes(w);
    for (int k = 0; k < 8; ++k) {
        // Wraps after 32 columns: with plt_pix_pos = 30, the third digit belongs to column 0.
        int col = (plt_pix_pos + k) & 31;
        uint32_t first = color_data[0].palette[col][0];
        // The palette number sits above the colour bits of the column's first entry, at bits 2-4
        // in mode 0 and bits 4-6 in mode 1. An entry of 0x34 gives 5 in mode 0 and 3 in mode 1.
        int pal = m == 0 ? (first & 0x1c) >> 2 : (first & 0x70) >> 4;
        char text[2] = {kDigits[pal & 7], 0};
        text_write_color3(w, gc, 10 + 20 * k - font0->max_bounds.width / 2,
                          a.height / 2 - font_h() / 2, text, font0, fore);
    }
}

void _ExposePalletteInputSW(long sw_address)
{
    Window w = Event.xany.window;
    Clearwindow(w);
    if (value_at(sw_address) != 0) highlight(w, true);
}

void _CGEHNumberExpose(long) { CGEHNumberWrite(Event.xany.window); }

// Takes the window as an argument so that the numbers can also be drawn outside an Expose event.
void CGEHNumberWrite(Window w)
{
    int z = char_zoom < 0 ? 0 : char_zoom > 2 ? 2 : char_zoom;
    // P is the height of a character on the canvas and n the number of labels; their product stays
    // 1024. Zoom 1 gives 16 labels 64 pixels apart.
    int P = 32 << z, n = 32 >> z;
    int y0 = cgbank[char_bank & 3].view_y;
    for (int i = 0; i < n; ++i) {
        char text[2] = {kDigits[(y0 + i) & 15], 0};
        text_write(w, gc, 0, (i + 1) * P - font_h() - 3, text, font0);
    }
}

void CGEPositionWrite(Window w, int column, int row)
{
    XWindowAttributes a = attributes(w);
    Pixmap p = g_work60x70_pix;
    Fillboxw(p, gc, 0, 0, a.width, a.height, back);
    // Two hex digits show the low eight bits: column 31 reads "X:1F".
    char x_text[5] = {'X', ':', kDigits[(column >> 4) & 15], kDigits[column & 15], 0};
    char y_text[5] = {'Y', ':', kDigits[(row >> 4) & 15], kDigits[row & 15], 0};
    // Measured on a fixed text, so the left edge stays put while the digits change.
    int left = a.width / 2 - text_width(font0, "XXXX") / 2;
    text_write(p, gc, left, a.height / 4 - font_h() / 2, x_text, font0);
    text_write(p, gc, left, 3 * (a.height / 4) - font_h() / 2, y_text, font0);
    // Changing the background doesn't repaint the window, so the clear has to follow; later
    // exposures are then filled from the background by the X server.
    ChangeBackgroundPixmap(w, p);
    Clearwindow(w);
}

// mask needs 64 entries in row order, 8 * row + column. Each becomes a 4 x 4 square, and zero
// entries are painted too, in the background colour.
void DotMaskIIWrite(Window w, const uint8_t* mask)
{
    XWindowAttributes a = attributes(w);
    Pixmap p = g_work70x62_pix;
    Fillboxw(p, gc, 0, 0, a.width, a.height, back);
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i)
            Fillboxw(p, gc, 10 + 4 * i, 5 + 4 * j, 4, 4, mask[8 * j + i] ? fore : back);
    boxw(p, gc, 8, 3, 35, 35, fore);
    ChangeBackgroundPixmap(w, p);
    Clearwindow(w);
}

// The caller supplies the pixmap, so windows showing different masks can each have their own.
void SelectDotMaskIIWrite(Window w, const uint8_t* mask, Pixmap pixmap)
{
    XWindowAttributes a = attributes(w);
    Fillboxw(pixmap, gc, 0, 0, a.width, a.height, back);
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i)
            Fillboxw(pixmap, gc, 1 + 4 * i, 1 + 4 * j, 4, 4, mask[8 * j + i] ? fore : back);
    ChangeBackgroundPixmap(w, pixmap);
    Clearwindow(w);
}

// Nothing is drawn here: one of two ready pixmaps becomes the background, and any non-zero mode
// selects the second.
void GrsuuAddressModeWrite(Window w, int mode)
{
    ChangeBackgroundPixmap(w, mode == 0 ? g_grputyoko_pix : g_grputtate_pix);
    Clearwindow(w);
}

void _NewColorMenu01Expose(long mode_address)
{
    Window w = Event.xany.window;
    Clearwindow(w);
    int mode = value_at(mode_address);
    if (mode < 0 || mode > 3) return;
    highlight(w, true);
    // Painting has a side effect here: the mode shown is also stored. A value outside 0-3 leaves
    // the button blank and col_mode_stack as it was.
    col_mode_stack = mode;
}

void _NewColorMenuExpose(long value_address)
{
    Window w = Event.xany.window;
    Clearwindow(w);
    if (col_mode == value_at(value_address)) highlight(w, true);
}

namespace {

// A text of the colour windows' bank bar in the bold 8 x 13 font, `fore` on `back`.
void bar_text(Window w, int x, const char* text, bool centre)
{
    XWindowAttributes a = attributes(w);
    int h = f8x13b->max_bounds.ascent + f8x13b->max_bounds.descent;
    // The x passed in is ignored when centring.
    if (centre) x = a.width / 2 - text_width(f8x13b, text) / 2;
    text_write_color(w, gc813b, x, a.height / 2 - h / 2, text, f8x13b, fore, back);
}

}  // namespace

void _ColorWindowBank1Expose(long)
{
    Window w = Event.xany.window;
    Clearwindow(w);
    int cb = cgbank[char_bank & 3].colbank;
    char text[16];
    // Bit 7 selects the direct form, which shows three low bits instead of two: 0x85 gives "COLOR
    // DIRECT 5", 0x02 gives "Color Bank 2". The longer text takes 15 of the 16 bytes with its
    // terminator.
    if (cb & 0x80)
        std::snprintf(text, sizeof text, "COLOR DIRECT %c", kDigits[cb & 7]);
    else
        std::snprintf(text, sizeof text, "Color Bank %c", kDigits[cb & 3]);
    bar_text(w, 2, text, false);
}

void _ColorWindowBank2Expose(long)
{
    Window w = Event.xany.window;
    Clearwindow(w);
    const BankRecord& r = cgbank[char_bank & 3];
    // The half is shown only for modes other than 8-bit; there the field stays cleared.
    if (r.bitmode == 2) return;
    bar_text(w, 0, r.half == 0 ? ": BG" : ": OBJ", false);
}

void _ColorWindowBank3Expose(long)
{
    Window w = Event.xany.window;
    Clearwindow(w);
    const BankRecord& r = cgbank[char_bank & 3];
    // The quarter applies to mode 0 alone, so other modes leave an empty field.
    if (r.bitmode != 0) return;
    char text[5] = {':', ' ', ' ', kDigits[r.quarter & 15], 0};
    bar_text(w, 0, text, true);
}

void _BitBigNumberExpose(long value_address)
{
    int v = value_at(value_address);
    // The digits follow the colour depth: 0x2B shows as "2B" in mode 2, as "B" in mode 1 and as
    // "3" in mode 0, where only two bits count.
    if (cgbank[char_bank & 3].bitmode == 2) {
        char t[3] = {kDigits[(v >> 4) & 15], kDigits[v & 15], 0};
        label(t);
    } else {
        char t[2] = {kDigits[v & (cgbank[char_bank & 3].bitmode == 0 ? 3 : 15)], 0};
        label(t);
    }
}

void _BitBigModeExpose(long sw_address)
{
    Window w = Event.xany.window;
    XWindowAttributes a = attributes(w);
    int sw = value_at(sw_address);
    if (sw == 0) {
        int h = afonts->max_bounds.ascent + afonts->max_bounds.descent;
        text_write_color(w, agcs, a.width / 2 - text_width(afonts, "OFF") / 2, a.height / 2 - h / 2,
                         "OFF", afonts, fore, back);
        return;
    }
    // Any value other than 0 and 1 gives the left arrow. The 24 x 24 picture is centred by
    // stepping back 12 pixels.
    Pixmap arrow = sw == 1 ? g_right_arrow_pix : g_left_arrow_pix;
    Copyarea2(arrow, &w, gc, 0, 0, 24, 24, a.width / 2 - 12, a.height / 2 - 12);
}

void _ChrSearchSWExpose(long sw_address)
{
    Window w = Event.xany.window;
    Clearwindow(w);
    if (value_at(sw_address) == 1) highlight(w, true);
}

void _FindChrExpose(long found_address)
{
    Window w = Event.xany.window;
    Clearwindow(w);
    const int* found = reinterpret_cast<const int*>(found_address);
    // The argument points at two ints: a negative second one means no number is shown, otherwise
    // the first appears as three hex digits, 0x1A5 as "1A5".
    if (found[1] < 0) return;
    int n = found[0];
    char t[4] = {kDigits[(n >> 8) & 15], kDigits[(n >> 4) & 15], kDigits[n & 15], 0};
    XWindowAttributes a = attributes(w);
    text_write(w, gc, a.width / 2 - text_width(font0, t) / 2, 3 * (a.height / 4) - font_h() / 2, t,
               font0);
}

void _SubCGBankExpose(long)
{
    Window w = Event.xany.window;
    XWindowAttributes a = attributes(w);
    char t[2] = {kDigits[WorkSubCG.bank & 3], 0};
    int h = f8x13b->max_bounds.ascent + f8x13b->max_bounds.descent;
    text_write_color(w, gc813b, 48, a.height / 2 - h / 2, t, f8x13b, fore, back);
}

void _SubCGHScrollExpose(long first_address)
{
    Window w = Event.xany.window;
    Clearwindow(w);
    XWindowAttributes a = attributes(w);
    // Masking the zoom keeps it inside the four entries the size tables are read for.
    int h = value_at(first_address), z = WorkSubCG.zoom & 3;
    // The frame moves 16 pixels per step, so h = 3 puts its left edge at x = 49; its length comes
    // from the zoom's table entry.
    boxw(w, gc, 16 * h + 1, 1, 16 * subcgwchrsuu[z], a.height - 2, fore);
}

void _SubCGVScrollExpose(long first_address)
{
    Window w = Event.xany.window;
    Clearwindow(w);
    XWindowAttributes a = attributes(w);
    int v = value_at(first_address), z = WorkSubCG.zoom & 3;
    boxw(w, gc, 1, 16 * v + 1, a.width - 2, 16 * subcghchrsuu[z], fore);
}

void _SubCGMakeExpose(long)
{
    Window w = Event.xany.window;
    XWindowAttributes a = attributes(w);
    int z = WorkSubCG.zoom & 3;
    // Marks where column 16 begins in the scrolled view: with h = 4 and characters 32 pixels wide,
    // x = 32 * 12 - 1 = 383. From h = 16 on, that edge has scrolled out and no line is drawn.
    if (WorkSubCG.h < 16) {
        int x = subcgonechrw[z] * (16 - WorkSubCG.h) - 1;
        Linewrite(w, gc, x, 0, x, a.height, fore);
    }
    if (WorkSubCG.v < 16) {
        int y = subcgonechrh[z] * (16 - WorkSubCG.v) - 1;
        Linewrite(w, gc, 0, y, a.width, y, fore);
    }
}

void _SwitchWrite(long sw_address)
{
    Window w = Event.xany.window;
    Clearwindow(w);
    // Any non-zero value counts as on, whereas _ChrSearchSWExpose lights up for exactly 1.
    if (value_at(sw_address) != 0) highlight(w, true);
}
