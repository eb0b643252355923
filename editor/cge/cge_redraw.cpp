// Redraw of the character editor's plain windows: each final Expose repaints the one window of
// CGEWindows it names from the current state; the canvas is copied from the work pixmap.
#include <cmath>
#include <cstdio>

#include "editor/cge/bank_image.hpp"
#include "editor/cge/canvas_view.hpp"
#include "editor/cge/cge_windows.hpp"
#include "editor/cge/dot_zoom.hpp"

namespace {

// Paints the plain control windows, the position map and the canvas from shared globals, chiefly
// the BankRecord of the current bank. Changes elsewhere reach the screen in two steps: cge_repaint
// or workpixmap_image_write clears a window with exposures, and the resulting Expose brings it to
// cge_exp, which finds its index and draws that one window. Text goes through the centring
// helpers, which measure the window anew on each draw. The canvas image must be in the work pixmap
// before its window is exposed, because cge_exp copies from there.
const char kDigits[] = "0123456789ABCDEF";

int font_h() { return font0->max_bounds.ascent + font0->max_bounds.descent; }

struct Size {
    int w, h;
};

Size size_of(Window w)
{
    // Zero-filled first, so a field the call leaves untouched reads as 0.
    XWindowAttributes a{};
    Get_window_atr(w, &a);
    return {a.width, a.height};
}

// Draws `text` with background, centred as `chars` characters (or by its own width when 0).
void centred(Window w, const char* text, int chars = 0)
{
    Size s = size_of(w);
    int width = chars ? chars * font0->max_bounds.width : text_width(font0, text);
    text_write(w, gc, s.w / 2 - width / 2, s.h / 2 - font_h() / 2, text, font0);
}

// Centres `first`, then draws `second` over it after `skip` characters.
void centred_with(Window w, const char* first, const char* second, int skip)
{
    Size s = size_of(w);
    // Only `first` sets the centring, so it carries blanks where `second` will land. The overlay
    // is placed in steps of the widest character, which matches the text beneath in a fixed-width
    // font.
    int x = s.w / 2 - text_width(font0, first) / 2, y = s.h / 2 - font_h() / 2;
    text_write(w, gc, x, y, first, font0);
    text_write(w, gc, x + skip * font0->max_bounds.width, y, second, font0);
}

// The digits of a value by the current bit mode.
void digits(Window w, int value)
{
    // Mode 2 shows two hex digits, mode 1 one, and mode 0 only the low two bits: 0x2B gives "2B",
    // "B" and "3".
    int m = cgbank[char_bank & 3].bitmode;
    if (m == 2) {
        char t[3] = {kDigits[(value >> 4) & 15], kDigits[value & 15], 0};
        centred(w, t, 2);
    } else {
        char t[2] = {kDigits[value & (m == 0 ? 3 : 15)], 0};
        centred(w, t, 1);
    }
}

}  // namespace

void cge_repaint(Window w)
{
    if (w) Clearwindowarea(w, 0, 0, 0, 0, 1);
}

int cge_window_width(Window w) { return size_of(w).w; }

void cge_colours_to_screen()
{
    const BankRecord& r = cgbank[char_bank & 3];
    // The cells have to be assigned for this bit mode before colours are loaded into them.
    pixel_set(r.bitmode);
    colors_set(r.bitmode, r.colbank, r.half, r.quarter);
}

void position_window(Window w)
{
    static const int box[3][2] = {{128, 96}, {64, 48}, {32, 24}};
    const BankRecord& r = cgbank[char_bank & 3];
    int z = char_zoom < 0 ? 0 : char_zoom > 2 ? 2 : char_zoom;
    Size s = size_of(w);
    Clearwindow(w);
    // The map uses 4 pixels per character, so the 128 x 96 box at zoom 0 stands for 32 x 24
    // visible characters. Each zoom step halves both sides, and col_sw halves the width again.
    Fillboxw(w, gc, 4 * r.view_x + 1, 4 * r.view_y + 1, box[z][0] / (col_sw ? 2 : 1), box[z][1],
             fore);
    Linewrite(w, xorgc, 0, s.h / 2, s.w, s.h / 2, fore);
    Linewrite(w, xorgc, s.w / 2, 0, s.w / 2, s.h, fore);
}

void work_window(Window* w, Pixmap work_pixmap)
{
    Copyarea2(work_pixmap, w, gc, 0, 0, col_sw ? 512 : 1024, 768, 0, 0);
}

void workpixmap_image_write(Window* windows, Pixmap pixmap, XImage* image, uint8_t* data)
{
    // The image keeps pointing at `data` after the call, so the buffer must outlive later uses of
    // the image.
    image->data = reinterpret_cast<char*>(data);
    Imageputp(pixmap, gc, image, 0, 0, 0, 0, kCanvasWidth, kCanvasHeight);
    // These indices count from the start of the array, whereas cge_exp receives a pointer to entry
    // 10. The clears follow the pixmap update so that the exposures copy the new picture.
    for (int i : {35, 36, 37, 38}) Clearwindowarea(windows[i], 0, 0, 0, 0, 1);
    Clearwindowarea(CGEHNumberStage.window, 0, 0, 0, 0, 1);
}

void cge_exp(Window* windows, Pixmap work_pixmap, int, XEvent event)
{
    // `windows` is entry 10 of CGEWindows.
    Window* cw = windows - 10;
    Window w = event.xany.window;
    const BankRecord& r = cgbank[char_bank & 3];
    const int m = r.bitmode;
    const int z = char_zoom < 0 ? 0 : char_zoom > 2 ? 2 : char_zoom;
    int index = -1;
    // A window outside entries 25 to 69 leaves index at -1 and nothing is drawn.
    for (int i = 25; i <= 69; ++i)
        if (cw[i] == w) {
            index = i;
            break;
        }
    switch (index) {
    case 25: {
        static const char* const bits[3] = {"2", "4", "8"};
        centred_with(w, "  bit", bits[m < 0 || m > 2 ? 2 : m], 0);
        break;
    }
    case 26: centred(w, "color"); break;
    case 27: {
        char text[16];
        int cb = r.colbank;
        // Bit 7 selects the direct form with a 3-bit number: 0x83 shows "COLOR DIRECT 3", 0x0A
        // shows "COLOR BANK = A".
        if (cb & 0x80)
            std::snprintf(text, sizeof text, "COLOR DIRECT %c", kDigits[cb & 7]);
        else
            std::snprintf(text, sizeof text, "COLOR BANK = %c", kDigits[cb & 15]);
        centred(w, text);
        break;
    }
    case 28:
        if (m != 2) centred_with(w, " :    ", r.half == 0 ? "BG " : "OBJ", 3);
        break;
    case 29:
        if (m == 0) {
            char q[2] = {kDigits[r.quarter & 15], 0};
            centred_with(w, " :  ", q, 3);
        }
        break;
    case 30: {
        char b[2] = {kDigits[char_bank & 15], 0};
        centred_with(w, "CHR BANK =  ", b, 11);
        break;
    }
    case 31: centred(w, "ZOOM"); break;
    case 32: centred(w, d_c_sw == 0 ? "DOT" : "CHR", 3); break;
    case 33: centred_with(w, "attr   ", atr_sw == 0 ? "OFF" : "ON ", 4); break;
    case 35: position_window(w); break;
    case 36: {
        work_window(&w, work_pixmap);
        int dot = canvas_dot_size(z);
        Size s = size_of(w);
        Line_attrchange(gc, 1, LineSolid, CapButt, JoinMiter);
        // Marks the edge between character columns 15 and 16 while it is in view. With view_x 12
        // and a dot size of 4, x = 8 * 4 * 4 - 1 = 127.
        if (r.view_x < 16) {
            int x = 8 * dot * (16 - r.view_x) - 1;
            Linewrite(w, gc, x, 0, x, s.h, fore);
        }
        if (r.view_y < 16) {
            int y = 8 * dot * (16 - r.view_y) - 1;
            Linewrite(w, gc, 0, y, s.w, y, fore);
        }
        // gc is shared with the other drawing here, so its line width goes back to 0.
        Line_attrchange(gc, 0, LineSolid, CapButt, JoinMiter);
        break;
    }
    case 37: CGEHNumberWrite(w); break;
    case 38: {
        int P = canvas_char_pixels(z), n = (32 >> z) / (col_sw ? 2 : 1);
        int cw1 = text_width(font0, "X");
        for (int i = 0; i < n; ++i) {
            // Each digit is right-aligned in its character column and wraps after F: from view_x
            // 14 the row reads E, F, 0, 1.
            char t[2] = {kDigits[(r.view_x + i) & 15], 0};
            text_write(w, gc, (i + 1) * P - cw1, 0, t, font0);
        }
        break;
    }
    case 40: Copyarea2(PalletteTablePix, &w, gc, 20 * plt_pix_pos, 0, 640, 80, 0, 0); break;
    case 46:
    case 47:
    case 48: digits(w, now_colours[index - 46]); break;
    case 50:
        if (m != 2) {
            int c0 = now_colours[0];
            // The palette number is what lies above the pixel bits, cut to three bits: 0x1E in
            // mode 0 gives 7, 0x35 in mode 1 gives 3.
            char t[6] = {'A', 'T', 'R', ' ', kDigits[(m == 0 ? c0 >> 2 : c0 >> 4) & 7], 0};
            centred(w, t, 5);
        }
        break;
    case 52: digits(w, bitno0); break;
    case 53: {
        const Pixmap arrows[3] = {g_double_arrow_pix, g_right_arrow_pix, g_left_arrow_pix};
        Size s = size_of(w);
        Copyarea2(arrows[bchgmod < 0 || bchgmod > 2 ? 0 : bchgmod], &w, gc, 0, 0, 24, 24,
                  s.w / 2 - 12, s.h / 2 - 12);
        break;
    }
    case 54: digits(w, bitno1); break;
    case 56: centred(w, "TRANSP"); break;
    case 57:
        if (transp_sw == -1) {
            centred(w, "OFF");
        } else {
            // This repaint also changes state: the masked value is stored back, so bits dropped in
            // a narrower mode do not return when the mode widens.
            transp &= colour_mask(m);
            digits(w, transp);
        }
        break;
    case 63: centred(w, "W:"); break;
    case 64:
    case 67: {
        double f = index == 64 ? sizew : sizeh;
        int k = static_cast<int>(std::rint(f * 10));
        // Works in tenths, and the clamp to 0-30 keeps both parts single digits: 2.0 becomes 20
        // and prints "2.0", while anything above 3 prints "3.0".
        k = k < 0 ? 0 : k > 30 ? 30 : k;
        char t[4] = {static_cast<char>('0' + k / 10), '.', static_cast<char>('0' + k % 10), 0};
        centred(w, t, 3);
        break;
    }
    case 65: centred(w, ","); break;
    case 66: centred(w, "H:"); break;
    case 69: {
        int y = nuki_sw == 0 ? 50 : 117;
        int W = size_of(w).w;
        // The arrow has two possible heights, so the old one must be erased first. Its tip touches
        // the left edge at y and its base spans 32 pixels on the right.
        Clearwindow(w);
        XPoint tri[3] = {{0, static_cast<short>(y)},
                         {static_cast<short>(W), static_cast<short>(y + 16)},
                         {static_cast<short>(W), static_cast<short>(y - 16)}};
        Fillpolygon(w, gc, tri, 3, fore);
        break;
    }
    default: break;
    }
}
