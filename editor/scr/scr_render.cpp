// The screen editor's renders: the model's image bytes put into the mode's pixmaps, the
// palette of the current bank, and the repaints that follow a render.
#include "editor/scr/scr_windows.hpp"
#include "editor/scr/screen_raster.hpp"

// Each render converts the model into the caller's bytes and puts the image into its pixmap. The
// image must point at those same bytes, or other pixels are put. The edit and character renders
// also clear their windows so that they are repainted; scr_edit_refresh adds the position window,
// for changes of origin or cell size.
XImage* work_image;
XImage* scr_ximg;
XImage* chr_ximg;

void scr_palette_set()
{
    const BankRecord& r = scbank[scr_bank & 3];
    pixel_set(r.bitmode);
    colors_set(r.bitmode, r.colbank, r.half, r.quarter);
}

void scr_image_write(Pixmap p, XImage* image)
{
    Imageputp(p, gc, image, 0, 0, 0, 0, kScrImageW, kScrImageH);
}

void scr_image_write2(Pixmap p, XImage* image, int sx, int sy, int dx, int dy, int w, int h)
{
    if (w <= 0 || h <= 0) return;
    Imageputp(p, gc, image, sx, sy, dx, dy, w, h);
}

void scr_chimg_write(Pixmap p, XImage* image)
{
    // Clamped because it is a shift count: zoom 2 puts 512 x 2048, the whole image, and 3 would
    // exceed it.
    int z = c_element.zoom < 0 ? 0 : c_element.zoom > 2 ? 2 : c_element.zoom;
    Imageputp(p, gc, image, 0, 0, 0, 0, 128 << z, 512 << z);
}

void scr_data_cnv(Pixmap p, XImage* image, uint8_t* buffer)
{
    // A nonzero result from the conversion leaves the pixmap as it was.
    if (scr_data_cnv_buffer(buffer) == 0) scr_image_write(p, image);
}

void scr_rulers_and_cell_repaint()
{
    Clearwindowarea(SCREdit[0].window, 0, 0, 0, 0, 1);
    Clearwindowarea(SCREdit[1].window, 0, 0, 0, 0, 1);
    for (int i : {11, 12, 13}) Clearwindowarea(SCRSubMenu[i].window, 0, 0, 0, 0, 1);
}

void scr_edit_redraw(Pixmap p, XImage* image, uint8_t* buffer)
{
    scr_data_cnv(p, image, buffer);
    Clearwindowarea(SCREdit[2].window, 0, 0, 0, 0, 1);
    scr_rulers_and_cell_repaint();
}

void scr_edit_refresh()
{
    scr_edit_redraw(SCRwork_pix, work_image, scr_image);
    Clearwindowarea(SCRPos[2].window, 0, 0, 0, 0, 1);
}

void scr_chr_write_change(Pixmap p, XImage* image, uint8_t* bytes)
{
    char_data_cnv(bytes, scbank, scr_bank, c_element.zoom);
    // Points the image at the bytes just converted, so the put below sends those.
    image->data = reinterpret_cast<char*>(bytes);
    scr_chimg_write(p, image);
    Clearwindowarea(SCRSchr[kSwClient].window, 0, 0, 0, 0, 1);
}

void scr_scr_data_cnv(Pixmap p, XImage* image, uint8_t* bytes)
{
    if (scr_scr_data_cnv_buffer(bytes) == 0) scr_image_write(p, image);
}
