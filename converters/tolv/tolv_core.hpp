// The batch converter without its windows: the 512 x 512 display image with its backup and
// zoom, the mask and pointer colours, the readout text, picture loading, the file window's
// marking rules, the colour-count entry, and the two batches that write the character, colour
// and screen files beside each marked picture.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace tolv {

constexpr int kSide = 512;  // display image: 512 x 512 pixels of 4 bytes (-, blue, green, red)

extern uint8_t* image;            // display image, kSide * kSide * 4 bytes
extern uint8_t* backup;           // backup image the zoom returns to, 3 bytes a pixel (b, g, r)
extern int scrmag[4];             // zoom step of each quadrant (0-3)
extern int maskr, maskg, maskb;   // mask colour
extern int colorr, colorg, colorb;  // colour under the pointer
extern int cgxflag;               // palette groups at 4 bits (1) or 2 bits (0)
extern int convscreen;            // result quadrant 1 A, 2 B, 3 C
extern int swflag[2];             // current choice of each switch dialog
extern int debug;                 // traces on standard error
extern int fmode;                 // file window: 0 load, 2 select
extern int pic_w, pic_h;          // size of the picture last read
extern bool older_build;          // the older build: no palette trace, label not padded

// Display steps the batch calls; null ones are skipped.
struct Hooks {
    void (*busy_open)() = nullptr;   // busy window up and drawn
    void (*busy_close)() = nullptr;  // busy window gone
    void (*redraw)() = nullptr;      // the display image into the main window
};
extern Hooks hooks;

// Allocates the display and backup images (white) and the readers' banks; sets the defaults.
void init();

inline uint8_t* pixel(int x, int y) { return image + (static_cast<size_t>(y) * kSide + x) * 4; }
// Red, green, blue of a display pixel.
void get_rgb(int x, int y, int& r, int& g, int& b);
void imagebackup();
void restoreimage();
void pkset(int x, int y, int r, int g, int b, int n);
// Doubles the 128 x 128 region around (x, y) of quadrant q over the whole quadrant.
void kakudai(int q, int x, int y);
// Quadrant of a display pixel.
inline int quadrant_at(int x, int y) { return (y >= 256 ? 2 : 0) + (x >= 256 ? 1 : 0); }
// A press of `button` at display pixel (x, y): 1 pick mask / restore, 2 zoom. True when the
// display image changed (redraw it), false when only the readout did or nothing.
bool image_press(int button, int x, int y);

// Four upper-case hex digits of value's low 16 bits, leading zeros blank, the last `length`.
std::string dsphex(int length, int value);

// 0 SGI, 1 PIC, 2 MAG, 3 PPM, -1 other; the file is left at its start.
int getfileformat(FILE* f);
// Reads `path` into the display image's top-left corner. -1 when it cannot be opened, -2 for
// a format none of the readers takes (nothing read), else the format.
int load_image(const char* path);

// Work image and mask of the picture in the display image against the mask colour.
void makemask();
// The work image into the result quadrant.
void convout();
// Median-cut batch over the marked regular files of the listing, `palette` the entry of a
// colour file whose colours replace the median cut (-1 none). Palette-group batch with n
// sub-palettes. An unreadable file ends the program ("FILE READ ERROR!\n", status 1).
void cmdconv(int palette);
void conv4bit(int n);
// Writers of the three files named `name` + ".COL", ".CGX", ".SCR".
void writecgx16(const char* name);
void writecgx256(const char* name);
void writecgx4b(const char* name);
void writecgx04(const char* name);

// File window rules on the shared listing (`files`, `allfile`): a press on entry e in load
// mode with the chosen entry; in select mode with the palette entry. True when the directory
// changed (the listing was read again and the first row is 0).
bool press_load(int e, int& chosen);
bool press_select(int e, int& palette);
// OK in select mode: some entry other than the palette entry is marked.
bool select_ok(int palette);

// Colour-count entry: 32 characters and a cursor.
struct CountEntry {
    char text[33];
    int pos = 0;
    CountEntry();
    // One key (keysym, the single character it gives or 0): the value 2-255 on Return, else 0.
    int key(unsigned long keysym, int ch);
    // The count of the text before the cursor: 2-255, else 0.
    int value() const;
};

}  // namespace tolv
