// The undo restores and their repaints.
#include "editor/cge/undo_view.hpp"

#include "editor/cge/cge_windows.hpp"
#include "editor/cge/dot_zoom.hpp"
#include "editor/cge/palette_table_view.hpp"
#include "editor/cge/undo.hpp"

namespace {

// Restores the last snapshot when undo is pressed and refreshes the windows it affects. The press
// picks a function from recover_table by recovsw; that function exchanges the data first and then
// repaints from the result. recovsw is left as it is, so pressing again redoes the edit.
void colours_to_screen()
{
    const BankRecord& r = cgbank[char_bank & 3];
    colors_set(r.bitmode, r.colbank, r.half, r.quarter);
}

void recover_none(Pixmap, XImage*, uint8_t**, uint8_t*) {}

void recover_image(Pixmap work_pixmap, XImage* ximage, uint8_t** image_slot, uint8_t* work_image)
{
    undo_swap_image();
    // The slot is read only now, because the exchange has put a different buffer into it.
    recover_put(work_pixmap, ximage, *image_slot, work_image);
}

void recover_colors(Pixmap, XImage*, uint8_t**, uint8_t*)
{
    if (undo_swap_colors()) colours_to_screen();
}

void recover_palette_entry(Pixmap, XImage*, uint8_t**, uint8_t*)
{
    undo_swap_palette_entry();
    // The saved row may lie on another page than the selection.
    pallette_table_write(backup_pallette->row);
    pallette_table_write(pl_number);
    Clearwindowarea(Pallette.window, 0, 0, 0, 0, 1);
    Clearwindowarea(PalletteAttribute.window, 0, 0, 0, 0, 1);
    Clearwindowarea(CGEWindows[40], 0, 0, 0, 0, 1);
}

void recover_tone_colors(Pixmap, XImage*, uint8_t**, uint8_t*)
{
    if (!undo_swap_colors()) return;
    // The tone route needs all three hooks; if one is missing, the colours are set directly.
    if (ToneColorInitialSet && ToneColorSet && ToneColorDisplay) {
        ToneColorInitialSet();
        ToneColorSet();
        ToneColorDisplay(ToneBright + 31);
    } else {
        colours_to_screen();
    }
}

void recover_subcg(Pixmap work_pixmap, XImage* ximage, uint8_t**, uint8_t* work_image)
{
    undo_swap_subcg();
    // The canvas is redrawn only when the restored bank is the one it shows.
    if ((WorkSubCG.bank & 3) == (char_bank & 3)) {
        dot_zoom(CGimage[char_bank & 3], work_image);
        workpixmap_image_write(CGEWindows, work_pixmap, ximage, work_image);
    }
}

}  // namespace

// The order must follow the kUndo constants 0 to 5, as recovsw is the index.
CGERecover recover_table[6] = {recover_none,          recover_image,       recover_colors,
                               recover_palette_entry, recover_tone_colors, recover_subcg};

void recover_put(Pixmap work_pixmap, XImage* ximage, uint8_t* image, uint8_t* work_image)
{
    CanvasRect r = recover_put_image(image, work_image);
    if (r.width <= 0 || r.height <= 0) return;
    // The pixmap is updated before the clear asks the canvas to repaint.
    Imageputp(work_pixmap, gc, ximage, r.x, r.y, r.x, r.y, r.width, r.height);
    Clearwindowarea(CGEWindows[36], r.x, r.y, r.width, r.height, 1);
}

void cge_undo_press(Pixmap* work_pixmap)
{
    // A kind outside 0 to 5 is treated as 0, which restores nothing.
    int kind = recovsw >= 0 && recovsw <= 5 ? recovsw : 0;
    recover_table[kind](*work_pixmap, X_Image, &CGimage[char_bank & 3], Work_Image);
    if (SubCGRewrite) SubCGRewrite();
}
