// The printer program's frame: arguments, readers, display and fonts, the page image written
// band by band, and the end of the run with the printer command of the printer table.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "common/replace_file.hpp"
#include "printers/core/print_core.hpp"
#include "printers/core/mark2_job.hpp"
#include "printers/core/printer_table.hpp"

// Takes one print job from its arguments to its exit status. print_main runs the readers and the
// check, then _close_readfile opens the display and empties the job file, which becomes the page
// file behind fd. The sheet's page_setup calls set_page, then printer_color_set, which writes the
// page's header, and then data_write for each band. textp1 and picture are reused for band after
// band, and page_out counts the rows written. _last holds that count against the promised height
// before the printer's command sees the page.
PrHead pr_head;
XFontStruct* prfont0 = nullptr;
GC prgc0 = nullptr;
XFontStruct* prfont1 = nullptr;
GC prgc1 = nullptr;
int p_height0 = 0;
int p_height1 = 0;
Pixmap textp1 = 0;
Pixmap picture = 0;

PageFile page_out;

// Uses the font's largest ascent and descent, so the height fits whichever characters a text
// holds.
int font_height(XFontStruct* font) { return font->max_bounds.ascent + font->max_bounds.descent; }

// The display and fonts are opened before the job file is cut, so a failure there comes while the
// job's data is still in the file. The readers must be done by now, since fp is closed here.
void _close_readfile() {
    std::fclose(fp);
    fp = nullptr;
    print_X_initial();
    // The page goes over the job file that was read and nothing else: not through a link, not
    // over a file put under its name meanwhile, and it is cut only once it is known to be that.
    fd = ::open(filename.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 || !own_job_file(fd) || ::ftruncate(fd, 0) != 0) job_fail("%s OPEN ERROR (WRITE) !!!\n");
    // The 3 extra rows keep successive text lines apart. Sheets compute their page height from
    // these values, so they must be set before page_setup runs.
    p_height0 = font_height(prfont0) + 3;
    p_height1 = font_height(prfont1) + 3;
    textp1 = Open_pixmap(kPageWidth, p_height1, prgc1);
}

// Returns 0 for a finished job, 1 when the printer is not in the table or its command failed, and
// -1 when only the removal of the job file failed.
int _last() {
    Free_pixmap(textp1);
    textp1 = 0;
    // picture is 0 when the sheet opened no band pixmap.
    if (picture) Free_pixmap(picture);
    picture = 0;
    // The header promised a height; a page of any other length is no page.
    if (!page_out.ok() || page_out.rows_written() != page_out.promised_height())
        job_fail("%s WRITE ERROR (PAGE) !!!\n");
    // A delayed write error may show only at close, so its result counts as part of writing the
    // page. fd is set to -1 before the failure is reported, so that the descriptor is not taken
    // for an open one.
    if (::close(fd) != 0) {
        fd = -1;
        job_fail("%s WRITE ERROR (PAGE) !!!\n");
    }
    fd = -1;
    print_X_close();
    // For these two names the page file stays in place and no command is looked up.
    if (printername == "DISPLAY_cut" || printername == "DISPLAY") return 0;

    std::string table_path = printer_table_path();
    std::optional<std::string> command;
    // The failing cases have no break: they rely on job_fail_path not returning.
    switch (read_printer_table(table_path, printername, command)) {
    case TableRead::ok: break;
    case TableRead::not_a_file: job_fail_path("%s OPEN ERROR (NOT A REGULAR FILE) !!!\n", table_path);
    case TableRead::cannot_open: job_fail_path("%s OPEN ERROR (READ) !!!\n", table_path);
    case TableRead::cannot_read: job_fail_path("%s READ ERROR (TABLE) !!!\n", table_path);
    }
    // status is 0 for a missing command too, so the tests below look at command first.
    int status = command ? run_printer_command(*command, filename) : 0;
    if (!command) {
        std::printf("%s PRINTER ERROR (NOT FOUND) !!!\n", printername.c_str());
    } else if (status != 0) {
        std::printf("%s PRINTER ERROR (COMMAND) !!!\n", printername.c_str());
    }
    std::fflush(stdout);
    // A command that took the page away (moved it into a spool) leaves nothing to remove.
    bool removed = remove_job_file();
    // The job file's removal is tried even after a failed command, and the command's failure then
    // decides the result.
    if (!command || status != 0) return 1;
    return removed ? 0 : -1;
}

// Asks the server for the size, so it clears a band of whatever height the sheet chose. Returns -1
// when the size cannot be read.
int Clearpixmap(Pixmap p, GC gc) {
    Window root;
    int x, y;
    unsigned w, h, border, d;
    if (!Sizeofpixmap(p, &root, &x, &y, &w, &h, &border, &d)) return -1;
    Fillboxp(p, gc, 0, 0, static_cast<int>(w), static_cast<int>(h), back);
    return 0;
}

// fore and back are read at each call, so text drawn after printer_color_set uses the cells it
// moved.
void text_write_pixmap(Drawable d, GC gc, int x, int y, const char* text, XFontStruct* font) {
    text_write_pixmap_color(d, gc, x, y, text, font, fore, back);
}

// Only stores the values. It must come before printer_color_set, which writes them out, and height
// must equal the sum of all bands written later.
void set_page(const char* window_name, uint32_t height) {
    pr_head.window_name = window_name;
    pr_head.height = height;
}

void printer_color_set(int mode) { printer_color_set(mode, pr_word32(kPrHalf), pr_word32(kPrQuarter)); }

// Passes the current colour cells to build_page_colours, takes back the ones to use and then
// starts the page file. Drawing done before this call is lost, because both pixmaps are cleared.
void printer_color_set(int mode, int half, int quarter) {
    PageColours fixed;
    fixed.fore = fore;
    fixed.back = back;
    fixed.col_r = col_r;
    fixed.col_g = col_g;
    fixed.col_b = col_b;
    fixed.col_c = col_c;
    fixed.col_m = col_m;
    fixed.col_y = col_y;
    PageColours pc = build_page_colours(mode, half, quarter, coldt, fixed);
    fore = pc.fore;
    back = pc.back;
    col_r = pc.col_r;
    col_g = pc.col_g;
    col_b = pc.col_b;
    col_c = pc.col_c;
    col_m = pc.col_m;
    col_y = pc.col_y;
    // The pixmaps were filled with the earlier back value. If the table moved that cell, the old
    // pixel value would show another colour, so they are filled again.
    Clearpixmap(textp1, prgc1);
    if (picture) Clearpixmap(picture, prgc0);
    page_out.begin(fd, pr_head.height);
    std::vector<uint8_t> head = xwd_header_bytes(pr_head.window_name, pr_head.height);
    std::vector<uint8_t> table = colour_table_bytes(pc);
    // The order is that of an XWD file: header, window name, colour table, then pixel rows. The +
    // 1 writes the name's ending NUL.
    if (!page_out.write_bytes(head.data(), head.size()) ||
        !page_out.write_bytes(pr_head.window_name.c_str(), pr_head.window_name.size() + 1) ||
        !page_out.write_bytes(table.data(), table.size()))
        job_fail("%s WRITE ERROR (PAGE) !!!\n");
}

// Appends the whole pixmap to the page and clears it for the next band: 0 takes the title line,
// any other value the sheet's picture. Each call adds the pixmap's full height, even if nothing
// was drawn.
void data_write(int which) {
    Pixmap p = which == 0 ? textp1 : picture;
    Window root;
    int x, y;
    unsigned w, h, border, d;
    if (!Sizeofpixmap(p, &root, &x, &y, &w, &h, &border, &d))
        job_fail("%s WRITE ERROR (PAGE) !!!\n");
    XImage* image = Imagegetp(p, 0, 0, static_cast<int>(w), static_cast<int>(h), AllPlanes,
                              ZPixmap);
    if (!image || image->bits_per_pixel != 8) job_fail("%s WRITE ERROR (PAGE) !!!\n");
    // Rows past the promised height would make the header lie: refuse them.
    bool fits = page_out.rows_written() + h <= page_out.promised_height();
    // With 96 of 100 promised rows written, a band of 16 would make 112, so write_rows is not
    // called. bytes_per_line goes along with the page width because an image row may be padded.
    bool ok = fits && page_out.write_rows(reinterpret_cast<const uint8_t*>(image->data),
                                          static_cast<int>(h), kPageWidth, image->bytes_per_line);
    // Released before ok is tested, so a failed write does not keep the image.
    Imagedestroy(image);
    if (!ok) job_fail("%s WRITE ERROR (PAGE) !!!\n");
    Clearpixmap(p, which == 0 ? prgc1 : prgc0);
}

// Sets the date six characters in from the right edge. With 8-pixel characters, a text of 20
// starts at 1280 - 160 - 48 = 1072. It uses up one title-line band.
void date_set() {
    std::time_t now = std::time(nullptr);
    char buf[32];
    ctime_r(&now, buf);
    std::string text = date_text(buf);
    int x = kPageWidth - text_width(prfont1, text.c_str()) - text_width(prfont1, "XXXXXX");
    text_write_pixmap(textp1, prgc1, x, 0, text.c_str(), prfont1);
    data_write(0);
}

// Each title line is a band of p_height1 rows, which the height given to set_page must include.
static void title_line(const std::string& text) {
    text_write_pixmap(textp1, prgc1, 5, 0, text.c_str(), prfont1);
    data_write(0);
}

// The names were checked for their ending NUL before the display was opened.
static std::string name_at(int offset) { return pr_name(offset).value_or(""); }

// Kind 1 adds the bit mode and kind 2 the colour range; other values print the name alone.
void title_set_col(int kind) {
    std::string t = "COLOR     : " + name_at(kPrColName) + ".COL   ";
    if (kind == 1) t += std::string("( ") + bitmode_text(pr_bitmode()) + " )";
    if (kind == 2) t += colour_range_text(pr_bitmode(), pr_word32(kPrHalf));
    title_line(t);
}

void title_set_chr(int with_mode) {
    std::string t = "CHARACTER : " + name_at(kPrChrName) + ".CGX   ";
    if (with_mode) t += std::string("( ") + bitmode_text(pr_bitmode()) + " )";
    title_line(t);
}

void title_set_scr() {
    title_line("SCREEN    : " + name_at(kPrScrName) + ".SCR   ( " + bitmode_text(pr_bitmode()) +
               " , " + charsize_text(pr_word32(kPrCharSize)) + " )");
}

void title_set_obj() {
    title_line("OBJ       : " + name_at(kPrObjName) + ".OBJ   " +
               sizepair_text(pr_word32(kPrSizePair)));
}

void title_set_pnl(int with_mode) {
    std::string t = "PANEL     : " + name_at(kPrPnlName) + ".PNL";
    if (with_mode)
        t += std::string("   ( ") + bitmode_text(pr_bitmode()) + " , " +
             charsize_text(pr_word32(kPrCharSize)) + " )";
    title_line(t);
}

void title_set_map() {
    title_line("MAP       : " + name_at(kPrMapName) + ".MAP   ( " + bitmode_text(pr_bitmode()) +
               " , " + charsize_text(pr_word32(kPrCharSize)) + " )");
}

int widest(XFontStruct* font) { return font->max_bounds.width; }

int tw(XFontStruct* font, const char* text) { return text_width(font, text); }

// Pairs each GC with its own font: prfont0 draws through prgc0, any other font through prgc1.
void text_at(Drawable d, int x, int y, const std::string& text, XFontStruct* font,
             unsigned long foreground) {
    text_write_pixmap_color(d, font == prfont0 ? prgc0 : prgc1, x, y, text.c_str(), font,
                            foreground, back);
}

// Returns a copy, so changes to it do not reach the table. n is not checked here; the caller must
// keep it inside the table.
PrintChar char_of(const uint8_t (*chars)[64], int n) {
    PrintChar c;
    std::memcpy(c.dot, chars[n], 64);
    return c;
}

int print_main(int argc, char** argv, const PrintProgram& program) {
    if (argc != 3) {
        std::printf("input parameter error\n");
        return 1;
    }
    filename = argv[1];
    printername = argv[2];
    // A TERM, INT, HUP or QUIT while the printer's command runs ends the command first.
    discard_replacements_on_termination();
    initial_color();
    // The two initial readers exclude each other; the readers below run in a fixed order, whatever
    // the order of the bits.
    if (program.readers & kReadMarkII) {
        OBJMarkII_Initial();
    } else {
        _initial_read();
    }
    if (program.readers & kReadChars) _character_read();
    if (program.readers & kReadScreen) _screen_read();
    if (program.readers & kReadObj) _obj_read();
    if (program.readers & kReadSeq) _objseq_read();
    if (program.readers & kReadPanel) _panel_read();
    if (program.readers & kReadMap) _map_read();
    // Runs before _close_readfile, so bad job data is refused before the display is opened or the
    // file is cut.
    if (program.check) program.check();
    _close_readfile();
    // The arrows are made once the display is open and must be freed before _last closes it.
    if (program.arrows) printer_arrow();
    program.page_setup();
    if (program.arrows) printer_arrow_free();
    int status = _last();
    // -1 is turned into 255, the value it would have as an exit status byte.
    return status < 0 ? 255 : status;
}
