// Faces of the character editor's registered buttons: the Expose callbacks that repaint a
// button from the state it shows, and the builders of the faces drawn on work pixmaps.
#include "editor/cge/bank_image.hpp"
#include "editor/cge/cge_windows.hpp"

namespace {

const char kDigits[] = "0123456789ABCDEF";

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
    Clearwindow(w);
    text_write_color3(w, gc, a.width / 2 - text_width(font0, text) / 2,
                      a.height / 2 - font_h() / 2, text, font0, fore);
}

void highlight(Window w, bool inset)
{
    XWindowAttributes a = attributes(w);
    if (inset)
        Fillboxw(w, xorgc, 1, 1, a.width - 2, a.height - 2, fore);
    else
        Fillboxw(w, xorgc, 0, 0, a.width, a.height, fore);
}

int value_at(long address) { return *reinterpret_cast<int*>(address); }

}  // namespace

void _CGEMenuExpose(long tool_address)
{
    Window w = Event.xany.window;
    Clearwindow(w);
    if (value_at(tool_address) == (CGEMainMode >> 4)) highlight(w, false);
}

void _SprayMenuExpose(long value_address)
{
    static const char* const names[3] = {"S", "M", "L"};
    int v = value_at(value_address);
    label(names[((v % 3) + 3) % 3]);
    if (v == Spray) highlight(Event.xany.window, false);
}

void _CgeScrollTypeExpose(long) { label(scroll_type == 0 ? "Up-Down" : "Left-Right"); }

void _ScrollWidthExpose(long width_address)
{
    Window w = Event.xany.window;
    XWindowAttributes a = attributes(w);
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
    const int* pair = reinterpret_cast<const int*>(pair_address);
    Clearwindow(w);
    if (pair[1] != DotWidthMode) return;
    XWindowAttributes a = attributes(w);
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
    if (value_at(value_address) != BitMenuSwitch) return;
    Window w = Event.xany.window;
    Clearwindow(w);
    highlight(w, false);
}

void CharSortExpose(long)
{
    static const char* const modes[4] = {"SCR", "OBJ", "PNL", "OBJ2"};
    Window w = Event.xany.window;
    char bank[2] = {static_cast<char>('0' + cge_sort_bank), 0};
    const char* text = w == CharSortButton[0].window ? modes[cge_sort_mode & 3] : bank;
    XWindowAttributes a = attributes(w);
    text_write(w, gc, a.width / 2 - text_width(font0, text) / 2, a.height / 2 - font_h() / 2, text,
               font0);
}

void _ExposePalletteTable(long)
{
    Window w = Event.xany.window;
    Copyarea2(PalletteTablePix, &w, gc, 20 * plt_pix_pos, 0, 640, 80, 0, 0);
}

void _PallettePageExpose(long text_address) { label(reinterpret_cast<const char*>(text_address)); }

void _ExposePalletteTablePosition(long)
{
    Window w = Event.xany.window;
    Clearwindow(w);
    Copyarea2(g_up_triangle_pix, &w, gc, 0, 0, 19, 20, 20 * plt_pnt_pos, 0);
}

void _ExposePalletteTableAttr(long)
{
    Window w = Event.xany.window;
    Clearwindow(w);
    int m = cgbank[char_bank & 3].bitmode;
    if (m == 2) return;
    XWindowAttributes a = attributes(w);
    for (int k = 0; k < 8; ++k) {
        int col = (plt_pix_pos + k) & 31;
        uint32_t first = color_data[0].palette[col][0];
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

void CGEHNumberWrite(Window w)
{
    int z = char_zoom < 0 ? 0 : char_zoom > 2 ? 2 : char_zoom;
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
    char x_text[5] = {'X', ':', kDigits[(column >> 4) & 15], kDigits[column & 15], 0};
    char y_text[5] = {'Y', ':', kDigits[(row >> 4) & 15], kDigits[row & 15], 0};
    int left = a.width / 2 - text_width(font0, "XXXX") / 2;
    text_write(p, gc, left, a.height / 4 - font_h() / 2, x_text, font0);
    text_write(p, gc, left, 3 * (a.height / 4) - font_h() / 2, y_text, font0);
    ChangeBackgroundPixmap(w, p);
    Clearwindow(w);
}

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
