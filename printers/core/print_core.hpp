// The print core's X side: the display and fonts, the drawing operations of the sheets, the page
// image's colour table, title lines and bands, the flip arrows and the panel rasterisers, and the
// end of the run with the printer's command. Every printer program is a page setup over this.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <string>

#include "printers/core/chara_raster.hpp"
#include "printers/core/job_fields.hpp"
#include "printers/core/job_reader.hpp"
#include "printers/core/print_state.hpp"
#include "printers/core/print_xstate.hpp"
#include "editor/shell/xlayer/draw.hpp"
#include "printers/core/xwd_page.hpp"

// The header fields a page setup fills: the window name and the page height.
struct PrHead {
    std::string window_name;
    uint32_t height = 0;
};
extern PrHead pr_head;     // the page image's header fields of this run
extern PageFile page_out;  // the page image file as it is written
extern Pixmap arw[4];      // the flip arrows, index = flip value

// Frame.
void _close_readfile();
int _last();

// The page target (print_x.cpp on the X server): opening and closing the display with the fonts
// and GCs, and of the drawing operations Open_pixmap, DrawLinep, text_write_pixmap_color,
// Pixmapfrombitmap and Copy_pix_pix; besides these the core draws only with the X layer's shared
// primitives (Fillboxp, boxp, Imagecreate, Imageputp, Imagegetp, Imagedestroy, Free_pixmap,
// Sizeofpixmap, text_width).
void print_X_initial();
void print_X_close();

// Drawing operations.
Pixmap Open_pixmap(int width, int height, GC gc);
int Clearpixmap(Pixmap p, GC gc);
void DrawLinep(Drawable d, GC gc, int x1, int y1, int x2, int y2, unsigned long pixel);
void text_write_pixmap(Drawable d, GC gc, int x, int y, const char* text, XFontStruct* font);
void text_write_pixmap_color(Drawable d, GC gc, int x, int y, const char* text,
                             XFontStruct* font, unsigned long foreground,
                             unsigned long background);
Pixmap Pixmapfrombitmap(const unsigned char* bits, int width, int height,
                        unsigned long foreground, unsigned long background);
void Copy_pix_pix(Drawable src, Drawable dst, GC gc, int sx, int sy, int width, int height,
                  int dx, int dy);
// The font's maximum ascent plus its maximum descent.
int font_height(XFontStruct* font);

// The page image.
void set_page(const char* window_name, uint32_t height);
// The colour half and quarter from the print parameter block.
void printer_color_set(int mode);
void printer_color_set(int mode, int half, int quarter);
void data_write(int which);
void date_set();
void title_set_col(int kind);
void title_set_chr(int with_mode);
void title_set_scr();
void title_set_obj();
void title_set_pnl(int with_mode);
void title_set_map();

// Rasterisers drawing on pixmaps.
void printer_real_chara_standard(Drawable d, int palbits, int x, int y, PrintChar ch, int mode,
                                 int m, int div);
void printer_real_chara_hflip(Drawable d, int palbits, int x, int y, PrintChar ch, int mode,
                              int m, int div);
void printer_real_chara_vflip(Drawable d, int palbits, int x, int y, PrintChar ch, int mode,
                              int m, int div);
void printer_real_chara_vhflip(Drawable d, int palbits, int x, int y, PrintChar ch, int mode,
                               int m, int div);
using RealCharaRaster = void (*)(Drawable, int, int, int, PrintChar, int, int, int);
extern const RealCharaRaster printer_real_chara[4];

void printer_panel_nml08(Drawable d, XImage* image, int first, int columns, int rows, int mode,
                         int numbers, int gap, int cell_size, int scale,
                         const uint8_t (*cells)[6], const uint8_t (*chars)[64]);
void printer_panel_nml16(Drawable d, XImage* image, int first, int columns, int rows, int mode,
                         int numbers, int gap, int cell_size, int scale,
                         const uint8_t (*cells)[6], const uint8_t (*chars)[64]);
using PanelRaster = void (*)(Drawable, XImage*, int, int, int, int, int, int, int, int,
                             const uint8_t (*)[6], const uint8_t (*)[64]);
extern const PanelRaster printer_panel[2];
void printer_arrow();
void printer_arrow_free();

// Measures of the loaded fonts: the widest character and a text's width.
int widest(XFontStruct* font);
int tw(XFontStruct* font, const char* text);
// A text in the font at (x, y), `foreground` on back.
void text_at(Drawable d, int x, int y, const std::string& text, XFontStruct* font,
             unsigned long foreground);

// A character of CHAR (or another table) taken by value.
PrintChar char_of(const uint8_t (*chars)[64], int n);

// The program frame: what one printer program adds to the core.
enum PrintReaders : unsigned {
    kReadChars = 1,
    kReadScreen = 2,
    kReadObj = 4,
    kReadSeq = 8,
    kReadPanel = 16,
    kReadMap = 32,
    kReadMarkII = 64,  // the Mark II reader in place of all the others
};
struct PrintProgram {
    unsigned readers;     // PrintReaders after _initial_read, in their fixed order (or kReadMarkII)
    bool arrows;          // makes the flip arrows
    void (*check)();      // rejects a job that makes no sense (job_fail), before the display opens
    void (*page_setup)(); // computes the page, writes its header and draws it
};
int print_main(int argc, char** argv, const PrintProgram& program);
