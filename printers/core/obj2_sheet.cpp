// The OBJ2 sheets of a Mark II job: the title lines, the object sheet (each object magnified on a
// canvas with its centre cross, optionally a grid, a picture of the parts' numbers and a list of
// their positions) and the sequence sheet (each sequence's steps side by side in rows).
#include <cstring>

#include "printers/core/mark2_job.hpp"
#include "printers/core/print_core.hpp"
#include "printers/core/sheets.hpp"

namespace {

// Lays out and draws two pages from the Mark II tables, each entered through print_main with a
// PrintProgram that names a check and a page setup. A setup asks the outline function for a
// layout, derives the page height from it, passes that to set_page and then draws from the same
// layout, so height and bands agree. Text strips are written on textp1 and sent with
// data_write(0); bands are drawn on the shared picture and sent with data_write(1). Objects are
// first drawn on a square canvas with its origin in the middle, then their box is copied into the
// band.
void title_line(const std::string& text) {
    text_write_pixmap(textp1, prgc1, 5, 0, text.c_str(), prfont1);
    data_write(0);
}

}  // namespace

void OBJMarkII_Title() {
    static const char* sizes[6] = {"(8x8, 16x16)",   "(8x8, 32x32)",   "(8x8, 64x64)",
                                   "(16x16, 32x32)", "(16x16, 64x64)", "(32x32, 64x64)"};
    // The modulo keeps a flag above 5 inside the six-entry table: 7 selects entry 1, "(8x8,
    // 32x32)".
    title_line(std::string("OBJ2      : ") + OBJMarkII_FileName + "   " +
               sizes[OBJMarkII_OBJSizeFlag % 6]);
}

void OBJMarkII_ColorTitle() {
    title_line(std::string("COLOR     : ") + OBJMarkII_Color_FileName +
               (OBJMarkII_ColorFlag ? "( 80 - FF )" : "( 00 - 7F )"));
}

void OBJMarkII_CharTitle() {
    title_line(std::string("CHARACTER : ") + OBJMarkII_Char0_FileName);
    // The 12 blanks equal the length of "CHARACTER : ", so the three further names line up under
    // the first one.
    for (const char* name :
         {OBJMarkII_Char1_FileName, OBJMarkII_Char2_FileName, OBJMarkII_Char3_FileName})
        title_line(std::string(12, ' ') + name);
}

namespace {

// With the flag off nothing is written. Otherwise the order of the calls is the order of the
// strips on the page, and the date needs its own data_write(0) because date_set is not followed by
// a title_line.
void mark2_titles() {
    if (!OBJMarkII_TitleFlag) return;
    OBJMarkII_Title();
    OBJMarkII_ColorTitle();
    OBJMarkII_CharTitle();
    date_set();
    data_write(0);
}

// Wraps the number at kMark2Chars, so a part whose characters run past the end of the table
// continues at its start.
PrintChar mark2_char(int n) { return char_of(OBJMarkII_Char, n % kMark2Chars); }

// Draws the object's used parts in order onto the canvas centred at z: dot by dot (colour 0
// transparent) or through the character image.
void draw_parts(Pixmap canvas, XImage* image, uint8_t* buffer, int object, int m, int d, bool real) {
    // The canvas is 256 * m dots square, so 128 * m puts object position (0, 0) in its middle and
    // leaves room for negative positions. With m = 2, a part at x = -16 starts at 256 - 32 = 224.
    const int z = 128 * m;
    for (int i = 0; i < kMark2Parts; ++i) {
        const Mark2Part p = mark2_part(object, i);
        if (!p.used) continue;
        const int n = objsz[p.table];
        const int cx = m * p.x + z, cy = m * p.y + z;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                // Flip bit 0 is handed to o2pos for columns and bit 1 for rows, so a flipped part
                // has its characters rearranged as well as mirrored one by one by the rasteriser
                // chosen with p.flip. The divisor d shrinks only the vertical offset.
                const int x = cx + m * o2pos(p.table, p.flip & 1, c);
                const int y = cy + m * o2pos(p.table, (p.flip & 2) != 0, r) / d;
                const PrintChar ch = mark2_char(mark2_part_char(p, r, c));
                if (real) {
                    printer_real_chara[p.flip](canvas, 16 * p.palette, x, y, ch, 1, m, d);
                } else {
                    // This path uses image and buffer, and image->data must already point to
                    // buffer. The real path touches neither, which is why the sequence sheet can
                    // pass null for both.
                    printer_chara[p.flip](buffer, 16 * p.palette, ch, 1, m, d);
                    Imageputp(canvas, prgc0, image, 0, 0, x, y, 8 * m, 8 * m / d);
                }
            }
    }
}

// PrintProgram::check takes no arguments, so these two wrappers bind the flag that tells the
// object job from the sequence job.
void obj2_check() { OBJMarkII_Check(false); }
void obj2_seq_check() { OBJMarkII_Check(true); }

void obj2_sheet() {
    const int m = OBJMarkII_Mag, d = mark2_divisor(), z = 128 * m;
    const int w0 = widest(prfont0), h0 = font_height(prfont0);
    // The list of positions below needs 14 * w0 plus a 10-dot arrow across, which fits in the 18 *
    // w0 handed over here as soon as w0 is at least 3.
    const Mark2Sheet sheet = OBJMarkIIOutLine(m, 18 * w0);
    // The band loop frees picture before it opens the next one, so a pixmap has to exist before
    // the first pass.
    picture = Open_pixmap(kPageWidth, 18, prgc0);
    set_page("OBJ Mark.II", static_cast<uint32_t>(mark2_page_height(sheet, p_height0, p_height1)));
    printer_color_set(1, kMark2Half, 0);
    mark2_titles();

    // At one byte a dot, 32 * 32 bytes hold an 8 x 8 character up to m = 4 (8 * 4 = 32 dots a
    // side).
    static uint8_t buffer[32 * 32];
    XImage* image = Imagecreate(8 * m, 8 * m / d);
    image->data = reinterpret_cast<char*>(buffer);
    Pixmap canvas = Open_pixmap(256 * m, 256 * m, prgc0);
    for (const Mark2Line& line : sheet.lines) {
        Free_pixmap(picture);
        picture = Open_pixmap(kPageWidth, mark2_band_height(line, p_height0, p_height1), prgc0);
        int x = 0;
        for (int object : line.objects) {
            const Mark2Box& box = sheet.box[object];
            // One canvas serves all objects of the sheet, so the previous object has to be wiped
            // before the grid and cross go down.
            Fillboxp(canvas, prgc0, 0, 0, 256 * m, 256 * m, 0);
            if (OBJMarkII_BackFlag) {
                for (int j = 1; j <= 16; ++j) {
                    // Lines every 8 object dots on both sides of the centre. With m = 2 and z =
                    // 256, j = 1 gives 272 and 240; j = 16 gives 512 and 0, the first of which
                    // lies just past the canvas and is clipped by X.
                    for (int v : {z + 8 * m * j, z - 8 * m * j}) {
                        DrawLinep(canvas, prgc0, v, 0, v, 256 * m, col_c);
                        DrawLinep(canvas, prgc0, 0, v, 256 * m, v, col_c);
                    }
                }
            }
            // The cross comes after the grid, to stay visible over it, and before the parts, which
            // may cover it.
            DrawLinep(canvas, prgc0, z, 0, z, 256 * m, col_m);
            DrawLinep(canvas, prgc0, 0, z, 256 * m, z, col_m);
            draw_parts(canvas, image, buffer, object, m, d, OBJMarkII_RealFlag != 0);
            text_at(picture, x, 0, hex_digits(static_cast<unsigned>(object), 2), prfont1, fore);
            // The box is relative to the centre and in magnified dots, hence the added z without
            // another factor m. The first p_height1 rows of the band belong to the object number.
            Copy_pix_pix(canvas, picture, prgc0, z + box.left, z + box.top, box.column_width,
                         box.image_height, x, p_height1);
            // Uses the height of the line, not of this box, so that the second pictures of all
            // objects in the line start at the same row. With line.height 64 and p_height1 16, b
            // is 96.
            int b = line.height + 2 * p_height1;
            if (OBJMarkII_ChrNumFlag) {
                Fillboxp(canvas, prgc0, 0, 0, 256 * m, 256 * m, back);
                // Runs from the last part down to 0, so where frames overlap the text of the
                // lower-numbered part is written later and stays readable.
                for (int i = kMark2Parts - 1; i >= 0; --i) {
                    const Mark2Part p = mark2_part(object, i);
                    if (!p.used) continue;
                    const int cx = m * p.x + z, cy = m * p.y + z, W = O2Width[p.table];
                    // An X rectangle outline covers one dot more than its width and height, hence
                    // the - 1: m = 2 and W = 16 give 31, a frame 32 dots wide.
                    boxp(canvas, prgc0, cx, cy, m * W - 1, m * W / d - 1, fore);
                    text_at(canvas, cx + 2, cy + 2,
                            hex_digits(static_cast<unsigned>(p.character), 3), prfont0, col_r);
                    text_at(canvas, cx + 2, cy + h0 + 4, number_text(p.palette), prfont0, col_g);
                    Copy_pix_pix(arw[p.flip], canvas, prgc0, 0, 0, 10, 10, cx + w0 + 2,
                                 cy + h0 + 4);
                }
                // Same source box as the picture above, so each number stands at the place of its
                // part.
                Copy_pix_pix(canvas, picture, prgc0, z + box.left, z + box.top,
                             box.column_width, box.image_height, x, b);
                // Moves b below the numbered picture. Without that picture the list starts
                // directly at the earlier b.
                b += p_height1 + line.height;
            }
            if (OBJMarkII_PosFlag) {
                int y = b;
                for (int i = kMark2Parts - 1; i >= 0; --i) {
                    const Mark2Part p = mark2_part(object, i);
                    if (!p.used) continue;
                    // The mask turns a signed position into two hex digits: -8 prints as F8. The y
                    // position comes before x.
                    text_at(picture, x, y, hex_digits(static_cast<unsigned>(p.y) & 0xFF, 2),
                            prfont0, fore);
                    text_at(picture, x + 3 * w0, y,
                            hex_digits(static_cast<unsigned>(p.x) & 0xFF, 2), prfont0, fore);
                    text_at(picture, x + 6 * w0, y,
                            hex_digits(static_cast<unsigned>(p.character), 3), prfont0, col_r);
                    text_at(picture, x + 10 * w0, y, number_text(p.palette), prfont0, col_g);
                    text_at(picture, x + 12 * w0, y, number_text(p.priority), prfont0, col_g);
                    Copy_pix_pix(arw[p.flip], picture, prgc0, 0, 0, 10, 10, x + 14 * w0, y);
                    y += p_height0;
                }
            }
            x += box.column_width + 8;
        }
        // Sent once per line, after every object of the line has been drawn side by side on
        // picture.
        data_write(1);
    }
    Free_pixmap(canvas);
    // buffer is static and XDestroyImage frees an image's data, so the pointer is detached before
    // the image is destroyed.
    image->data = nullptr;
    Imagedestroy(image);
}

void obj2_seq_sheet() {
    const int m = OBJMarkII_Mag, d = mark2_divisor(), z = 128 * m;
    const int w1 = widest(prfont1);
    // The two numbers above a step stand at 0 and 3 * w1 with two digits each, so they end at 5 *
    // w1. w1 is also the gap added after each step below.
    const Mark2SeqSheet sheet = OBJMarkIISEQOutLine(m, 5 * w1, w1, d);
    picture = Open_pixmap(kPageWidth, 18, prgc0);
    set_page("OBJ SEQ Mark.II", static_cast<uint32_t>(mark2_seq_page_height(sheet, p_height1)));
    printer_color_set(1, kMark2Half, 0);
    mark2_titles();

    Pixmap canvas = Open_pixmap(256 * m, 256 * m, prgc0);
    for (int q = OBJMarkII_StartNumber; q <= OBJMarkII_EndNumber; ++q) {
        const Mark2Seq& s = sheet.seq[q];
        // A sequence that is not present gets no band and no header.
        if (!s.present) continue;
        Free_pixmap(picture);
        picture = Open_pixmap(kPageWidth, mark2_seq_band_height(s, p_height1), prgc0);
        std::string head = "<<<   SEQ      >>>";
        // Position 10 lies in the blanks after "SEQ ", and two characters replace two, so q = 5
        // gives "<<<   SEQ 05   >>>" at unchanged length.
        head.replace(10, 2, hex_digits(static_cast<unsigned>(q), 2));
        text_at(picture, 0, 0, head, prfont1, col_g);
        int y = p_height1;
        for (const Mark2SeqRow& row : s.rows) {
            int x = 0;
            for (int step : row.steps) {
                // Sequences lie one after another with 64 two-byte steps each: q = 2, step 3 is
                // entry 131. Byte 1 is the object number used for drawing.
                const uint8_t* st = OBJMarkII_SEQ[64 * q + step];
                const Mark2Box& box = s.box[step];
                text_at(picture, x, y, hex_digits(st[1], 2), prfont1, col_b);
                text_at(picture, x + 3 * w1, y, hex_digits(st[0], 2), prfont1, col_r);
                Fillboxp(canvas, prgc0, 0, 0, 256 * m, 256 * m, 0);
                // A step whose box is unused still shows its two numbers and keeps its column, but
                // has no picture to copy.
                if (box.used) {
                    draw_parts(canvas, nullptr, nullptr, st[1], m, d, true);
                    Copy_pix_pix(canvas, picture, prgc0, z + box.left, z + box.top,
                                 box.column_width, box.image_height, x, y + p_height1);
                }
                x += box.column_width + w1;
            }
            // Each row takes the line of numbers, its tallest picture and one blank line.
            y += row.height + 2 * p_height1;
        }
        data_write(1);
    }
    Free_pixmap(canvas);
}

}  // namespace

int obj2_sheet_main(int argc, char** argv) {
    PrintProgram program{kReadMarkII, true, obj2_check, obj2_sheet};
    return print_main(argc, argv, program);
}

int obj2_seq_sheet_main(int argc, char** argv) {
    // Shares the reader and arrows with the object sheet; the sequence check and page setup are
    // what differ.
    PrintProgram program{kReadMarkII, true, obj2_seq_check, obj2_seq_sheet};
    return print_main(argc, argv, program);
}
