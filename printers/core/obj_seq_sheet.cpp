// The OBJ sequence sheet: for each sequence of a range a header line and a band of its steps
// side by side in rows, each step's object at its natural size under its number and time.
#include <algorithm>
#include <vector>

#include "printers/core/print_core.hpp"
#include "printers/core/row_packing.hpp"
#include "printers/core/sheets.hpp"

namespace {

// Draws the steps of each chosen sequence, working from one layout built before anything is
// written. seq_layouts measures each step's object with step_box and splits the steps into rows
// with pack_rows; obj_seq_sheet sums those rows into the page height and later walks the same rows
// to draw. draw_step paints one step on a pixmap of its own and copies it into the band. The job
// is read from pr_st, obj and seq, and obj_seq_check tests the values that index tables before the
// display opens.
const int part_width[12] = {8, 16, 8, 32, 8, 64, 16, 32, 16, 64, 32, 64};

// Read as signed, so a byte such as 0xFF becomes -1 and falls to the range test in obj_seq_check.
int first_seq() { return static_cast<int8_t>(pr_st[kPrSeqFrom]); }
int last_seq() { return static_cast<int8_t>(pr_st[kPrSeqTo]); }
// Halves vertical sizes and offsets when the size field is not zero; horizontal ones stay as they
// are.
int divisor() { return pr_word32(kPrCharSize) ? 2 : 1; }

struct Part {
    bool used;
    int t, n, flip, palette, x, y, number;
};
// Unpacks one part entry: the top bit of byte 0 marks it used, its lowest bit picks the size,
// positions are signed bytes with y before x, and the character number is stored high byte first.
Part obj_part(int object, int i) {
    const uint8_t* b = obj[object][i];
    Part p;
    p.used = (b[0] & 0x80) != 0;
    // Each size pair owns two neighbouring entries of part_width. Pair 2 with size bit 1 gives t =
    // 5, a width of 64 and n = 8 characters a side.
    p.t = pr_word32(kPrSizePair) * 2 + (b[0] & 1);
    p.n = part_width[p.t] / 8;
    p.flip = b[1] & 3;
    p.palette = b[3] & 15;
    p.y = static_cast<int8_t>(b[5]);
    p.x = static_cast<int8_t>(b[6]);
    p.number = b[8] << 8 | b[9];
    return p;
}

struct StepBox {
    bool used = false;
    int left = 0, top = 0, width = 0, height = 0;
};
// box is indexed by step number, and rows holds step numbers too, so steps left out of the rows
// just leave their boxes at the defaults.
struct SeqLayout {
    bool present = false;
    StepBox box[64];
    std::vector<std::vector<int>> rows;  // steps of each row
    std::vector<int> row_height;
};

// Encloses the used parts in object coordinates, where left and top may be negative. Parts 16 wide
// at x = -8 and x = 8 give left -8, right 24 and width 32. An object without used parts comes out
// with height 0 and width min_width.
StepBox step_box(int object, int min_width) {
    StepBox b;
    int right = 0, bottom = 0;
    for (int i = 0; i < kJobObjParts; ++i) {
        Part p = obj_part(object, i);
        if (!p.used) continue;
        const int w = part_width[p.t];
        if (!b.used) {
            b.left = p.x, right = p.x + w, b.top = p.y, bottom = p.y + w / divisor();
        } else {
            b.left = std::min(b.left, p.x);
            right = std::max(right, p.x + w);
            b.top = std::min(b.top, p.y);
            bottom = std::max(bottom, p.y + w / divisor());
        }
        b.used = true;
    }
    // The minimum leaves room for the two numbers that draw_step writes above the object.
    b.width = std::max(right - b.left, min_width);
    b.height = bottom - b.top;
    return b;
}

// The layout of every sequence of the range, the one source of the page height and the drawing.
std::vector<SeqLayout> seq_layouts(int min_width, int gap) {
    // One entry per possible sequence, so q indexes directly; those outside the range keep present
    // = false.
    std::vector<SeqLayout> out(16);
    for (int q = first_seq(); q <= last_seq(); ++q) {
        SeqLayout& s = out[static_cast<size_t>(q)];
        std::vector<int> steps, widths;
        for (int i = 0; i < kJobSeqSteps; ++i) {
            // A step with time 0 is left out, but later steps are still looked at.
            if (seq[q][2 * i] == 0) continue;
            s.present = true;
            s.box[i] = step_box(seq[q][2 * i + 1], min_width);
            steps.push_back(i);
            // The gap is part of the packed width because the drawing advances by width + gap.
            widths.push_back(s.box[i].width + gap);
        }
        // k runs on across the rows: counts 5 and 3 put steps[0] to steps[4] in the first row and
        // steps[5] to steps[7] in the second.
        size_t k = 0;
        for (int count : pack_rows(widths, kPageWidth)) {
            std::vector<int> row;
            int height = 0;
            for (int n = 0; n < count; ++n, ++k) {
                row.push_back(steps[k]);
                height = std::max(height, s.box[steps[k]].height);
            }
            s.rows.push_back(row);
            s.row_height.push_back(height);
        }
    }
    return out;
}

void obj_seq_check() {
    if (!pr_colour_fields_ok(pr_bitmode())) job_data_error("PARAMETER");
    int32_t pair = pr_word32(kPrSizePair);
    int32_t nb1 = pr_word32(kPrNameBase1), nb2 = pr_word32(kPrNameBase2);
    // A pair of at most 5 keeps t within the 12 entries of part_width, and a name base of at most
    // 3 keeps character numbers at or below 3 * 256 + 255 = 1023.
    if (pair < 0 || pair > 5 || nb1 < 0 || nb1 > 3 || nb2 < 0 || nb2 > 3)
        job_data_error("PARAMETER");
    // Tested ahead of the loop below, which uses these numbers as indexes into seq.
    if (first_seq() < 0 || last_seq() > 15 || first_seq() > last_seq())
        job_data_error("SEQUENCE RANGE");
    for (int q = first_seq(); q <= last_seq(); ++q)
        for (int i = 0; i < kJobSeqSteps; ++i)
            if (seq[q][2 * i] != 0 && seq[q][2 * i + 1] >= kJobObjects) job_data_error("OBJ[SEQ]");
    // File names matter only when the title lines are printed.
    if (pr_byte(kPrTitle) &&
        (!pr_name(kPrObjName) || !pr_name(kPrChrName) || !pr_name(kPrColName)))
        job_data_error("FILE NAME");
}

void draw_step(Pixmap band, int x, int y, int q, int step, const StepBox& box, int L) {
    const int mode = pr_bitmode(), d = divisor();
    const int object = seq[q][2 * step + 1];
    Pixmap pix = Open_pixmap(box.width, box.height + L, prgc0);
    // The fill leaves out the top L rows, which carry the numbers, and is skipped for an object
    // with no used parts.
    if (box.height > 0) Fillboxp(pix, prgc0, 0, L, box.width, box.height, 0);
    const int x1 = tw(prfont1, "X");
    text_at(pix, x1 / 2, 0, hex_digits(static_cast<unsigned>(object), 2), prfont1, col_b);
    text_at(pix, x1 / 2 + tw(prfont1, "XXX"), 0, hex_digits(seq[q][2 * step], 2), prfont1, col_m);
    for (int i = 0; i < kJobObjParts; ++i) {
        const Part p = obj_part(object, i);
        if (!p.used) continue;
        // Bit 8 of the number chooses between the two name bases; the low 8 bits select the
        // character within that page.
        const int page = (p.number & 0x100) ? pr_word32(kPrNameBase2) : pr_word32(kPrNameBase1);
        // Shifts the object so that its box starts at the pixmap's left edge, just below the
        // numbers.
        const int cx = p.x - box.left, cy = p.y - box.top + L;
        for (int r = 0; r < p.n; ++r)
            for (int c = 0; c < p.n; ++c) {
                // Row and column wrap separately inside the 16 x 16 page. Number 0x0F with c = 1
                // goes to column 0 of the same row, not to 0x10.
                const int ch = page * 256 + (((p.number >> 4 & 15) + r) % 16) * 16 +
                               ((p.number & 15) + c) % 16;
                // A flip reverses the order of the characters, while the rasteriser mirrors the
                // dots in each. With n = 2 and a horizontal flip, c = 0 lands at offset 8.
                const int ox = (p.flip & 1) ? 8 * (p.n - 1 - c) : 8 * c;
                const int oy = (p.flip & 2) ? 8 * (p.n - 1 - r) : 8 * r;
                printer_real_chara[p.flip](pix, 16 * p.palette, cx + ox, cy + oy / d,
                                           char_of(CHAR, ch), mode, 1, d);
            }
    }
    Copy_pix_pix(pix, band, prgc0, 0, 0, box.width, box.height + L, x, y);
    Free_pixmap(pix);
}

void obj_seq_sheet() {
    const int L = p_height1;
    const int gap = tw(prfont1, "XX");
    const std::vector<SeqLayout> layouts = seq_layouts(tw(prfont1, "XXXXXX"), gap);
    const bool title = pr_byte(kPrTitle) != 0;
    int height = title ? 5 * L : 0;
    for (const SeqLayout& s : layouts) {
        if (!s.present) continue;
        // The two extra lines are the header and the strip after the band, the two data_write(0)
        // calls made for each sequence.
        height += 2 * L;
        for (int h : s.row_height) height += h + L;
    }
    set_page("OBJ(SEQ)", static_cast<uint32_t>(height));
    picture = Open_pixmap(kPageWidth, 100, prgc0);
    printer_color_set(pr_bitmode());
    if (title) {
        title_set_obj();
        title_set_chr(0);
        title_set_col(0);
        date_set();
        data_write(0);
    }
    for (int q = first_seq(); q <= last_seq(); ++q) {
        const SeqLayout& s = layouts[static_cast<size_t>(q)];
        if (!s.present) continue;
        int band = 0;
        // Must be the same sum as in the page height above, since the rows written have to add up
        // to the height given to set_page.
        for (int h : s.row_height) band += h + L;
        Free_pixmap(picture);
        picture = Open_pixmap(kPageWidth, band, prgc0);
        text_at(textp1, 0, 0, "   ***   SEQ  " + hex_digits(static_cast<unsigned>(q), 2) + "   ***",
                prfont1, col_g);
        data_write(0);
        int y = 0;
        for (size_t r = 0; r < s.rows.size(); ++r) {
            int x = 0;
            for (int step : s.rows[r]) {
                draw_step(picture, x, y, q, step, s.box[step], L);
                x += s.box[step].width + gap;
            }
            y += s.row_height[r] + L;
        }
        data_write(1);
        data_write(0);
    }
}

}  // namespace

int obj_seq_sheet_main(int argc, char** argv) {
    // No arrows are requested because nothing on this sheet copies from arw.
    PrintProgram program{kReadChars | kReadObj | kReadSeq, false, obj_seq_check, obj_seq_sheet};
    return print_main(argc, argv, program);
}
