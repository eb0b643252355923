// The palette table's drawing and press handlers.
#include "editor/cge/palette_table_view.hpp"

#include "editor/cge/bank_image.hpp"
#include "editor/cge/cge_windows.hpp"
#include "editor/cge/palette_table.hpp"

namespace {

// Connects the palette table's windows to the plain table code. The press handlers read the global
// Event, let the palette_table functions change the state, and then redraw. An edited entry is
// first drawn into PalletteTablePix, then the table windows are repainted, and last
// pallette_table_reset reloads the current colours and their swatches. Paging draws nothing into
// the pixmap, where each of the 32 entries has a column of its own.
int bitmode() { return cgbank[char_bank & 3].bitmode; }

void repaint_table()
{
    cge_repaint(Pallette.window);
    cge_repaint(PalletteAttribute.window);
}

// The swatch pixels of the current colours (windows 46-49) and of colour 0 (window 70).
void swatches_to_screen()
{
    const int m = bitmode();
    const int pm = palette_mask(m), cm = colour_mask(m);
    const int c0 = now_colours[0];
    unsigned long px[3];
    px[0] = m == 2 ? c0 & 0xff : c0 & (pm | cm);
    // Swatches 1 and 2 show their own colour bits in word 0's palette, whatever palette bits their
    // words carry.
    for (int k = 1; k < 3; ++k)
        px[k] = m == 2 ? now_colours[k] & 0xff : (now_colours[k] & cm) | (c0 & pm);
    for (int k = 0; k < 3; ++k)
        if (CGEWindows[46 + k]) {
            SetBackground(CGEWindows[46 + k], px[k]);
            cge_repaint(CGEWindows[46 + k]);
        }
    if (CGEWindows[49]) SetBackground(CGEWindows[49], px[2]);
    if (CGEWindows[70]) {
        SetBackground(CGEWindows[70], static_cast<unsigned long>(c0 & pm));
        cge_repaint(CGEWindows[70]);
    }
}

int column_of_event() { return pallette_column(Event.xbutton.x); }

void page_changed()
{
    repaint_table();
    pallette_table_reset();
    pallette_page();
}

}  // namespace

void pallette_table_write(int e)
{
    e &= kPaletteRows - 1;
    int v[3];
    pallette_box_values(e, bitmode(), v);
    // Box 1 of entry 3 lands at (61, 21): a 17-pixel square in a 20-pixel step, the same column
    // width pallette_column divides by.
    for (int i = 0; i < 3; ++i)
        Fillboxp(PalletteTablePix, gc, 1 + 20 * e, 1 + 20 * i, 17, 17,
                 static_cast<unsigned long>(v[i]));
}

void pallette_page()
{
    pallette_page_text(pallette_page_label);
    cge_repaint(PallettePage.window);
}

void pallette_table_reset()
{
    // now_colours must be reloaded first, as the swatch pixels are computed from it.
    now_colours_set();
    swatches_to_screen();
}

void pallette_table_change(Window*)
{
    recovsw = 0;
    pallette_select(column_of_event());
    pallette_table_reset();
    cge_repaint(PallettePosition.window);
    if (CGEWindows[41]) pallette_position_window_move(&CGEWindows[41]);
}

void pallette_table_change2(Window*)
{
    if (pallette_page_step(-1)) page_changed();
}

void pallette_table_change3(Window*)
{
    if (pallette_page_step(1)) page_changed();
}

void _PalletteTablePress(long) { pallette_table_change(CGEWindows); }

void _PalletteTablePagePress(long)
{
    int step = get_ud(Event.xbutton);
    if (step > 0) pallette_table_change3(CGEWindows);
    if (step < 0) pallette_table_change2(CGEWindows);
}

void _PalletteTableAttrPress(long)
{
    if (pallette_attr_press(column_of_event(), get_ud(Event.xbutton), bitmode())) {
        pallette_table_write(plt_pix_pos + AttrPressNumber);
        repaint_table();
        pallette_table_reset();
    }
}

void _PalletteTableAttrRelease(long)
{
    if (!pallette_attr_release(column_of_event(), bitmode())) return;
    // Redraws the whole page rather than just the dragged range.
    for (int c = 0; c < 8; ++c) pallette_table_write(plt_pix_pos + c);
    repaint_table();
    pallette_table_reset();
}

// The long carries the address of an int switch; its lowest bit flips, so 0 becomes 1 and 1
// becomes 0.
void _PalletteTableAllAttrSWPress(long sw_address)
{
    *reinterpret_cast<int*>(sw_address) ^= 1;
    cge_repaint(Event.xany.window);
}
