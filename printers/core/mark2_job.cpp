// The Mark II print job: the reader of its names, flags and data areas, the part decoding and the
// layouts of the OBJ2 object and sequence sheets.
#include "printers/core/mark2_job.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "printers/core/job_reader.hpp"
#include "printers/core/print_state.hpp"
#include "printers/core/row_packing.hpp"

char OBJMarkII_FileName[kMark2Name];
char OBJMarkII_Color_FileName[kMark2Name];
char OBJMarkII_Char0_FileName[kMark2Name];
char OBJMarkII_Char1_FileName[kMark2Name];
char OBJMarkII_Char2_FileName[kMark2Name];
char OBJMarkII_Char3_FileName[kMark2Name];
int OBJMarkII_ColorFlag;
int OBJMarkII_OBJSizeFlag;
int OBJMarkII_VModeFlag;
int OBJMarkII_StartNumber;
int OBJMarkII_EndNumber;
int OBJMarkII_ChrNumFlag;
int OBJMarkII_BorderFlag;
int OBJMarkII_BackFlag;
int OBJMarkII_RealFlag;
int OBJMarkII_PosFlag;
int OBJMarkII_TitleFlag;
int OBJMarkII_Mag;
uint8_t OBJMarkII_Char[kMark2Chars][64];
uint8_t OBJMarkII_Data[kMark2Objects * kMark2Parts][6];
uint8_t OBJMarkII_SEQ[16 * 64][2];

// Each size mode owns two neighbouring entries, small then large: mode 3 uses 6 and 7, 16 and 32
// pixels wide. objsz is the same table divided by 8, so the two must change together.
const int O2Width[12] = {8, 16, 8, 32, 8, 64, 16, 32, 16, 64, 32, 64};
const int objsz[12] = {1, 2, 1, 4, 1, 8, 2, 4, 2, 8, 4, 8};

// At most 255 bytes are taken, the NUL included, so the longest accepted name has 254 characters.
// On failure the last byte is set to NUL and the bytes read so far remain.
bool FileNameRead(char* buffer) {
    for (int i = 0; i < kMark2Name - 1; ++i) {
        int c = std::fgetc(fp);
        if (c == EOF) break;
        buffer[i] = static_cast<char>(c);
        if (c == 0) return true;
    }
    buffer[kMark2Name - 1] = '\0';
    return false;
}

// The reads follow the file's layout: six names, twelve flag bytes, colours, characters, objects,
// sequences. Moving one would shift all the areas after it.
void OBJMarkII_Initial() {
    open_job_file();
    for (char* name : {OBJMarkII_FileName, OBJMarkII_Color_FileName, OBJMarkII_Char0_FileName,
                       OBJMarkII_Char1_FileName, OBJMarkII_Char2_FileName,
                       OBJMarkII_Char3_FileName})
        if (!FileNameRead(name)) job_fail("%s READ ERROR (FILE NAME) !!!\n");
    uint8_t flags[12];
    // Flags cut short leave the colours short as well.
    if (read_records(fp, flags, 1, 12) != 12) job_fail("%s READ ERROR (COLOR) !!!\n");
    // The order of these pointers is the order of the bytes in the job.
    int* const fields[12] = {&OBJMarkII_ColorFlag,  &OBJMarkII_OBJSizeFlag, &OBJMarkII_VModeFlag,
                             &OBJMarkII_StartNumber, &OBJMarkII_EndNumber,  &OBJMarkII_ChrNumFlag,
                             &OBJMarkII_BorderFlag, &OBJMarkII_BackFlag,   &OBJMarkII_RealFlag,
                             &OBJMarkII_PosFlag,    &OBJMarkII_TitleFlag,  &OBJMarkII_Mag};
    // Unsigned bytes widen to 0-255, so no field can be negative, and OBJMarkII_Check gets by with
    // upper bounds for most of them.
    for (int i = 0; i < 12; ++i) *fields[i] = flags[i];
    if (read_records(fp, coldt, 6, kJobColours) != kJobColours)
        job_fail("%s READ ERROR (COLOR) !!!\n");
    if (read_records(fp, OBJMarkII_Char, 64, kMark2Chars) != kMark2Chars)
        job_fail("%s READ ERROR (CHARACTER) !!!\n");
    if (read_records(fp, OBJMarkII_Data, 6, kMark2Objects * kMark2Parts) !=
        kMark2Objects * kMark2Parts)
        job_fail("%s READ ERROR (OBJ2) !!!\n");
    if (read_records(fp, OBJMarkII_SEQ, 2, 1024) != 1024) job_fail("%s READ ERROR (OBJ2SEQ) !!!\n");
}

void OBJMarkII_Check(bool sequences) {
    const int last = sequences ? 15 : kMark2Objects - 1;
    if (OBJMarkII_ColorFlag > 1 || OBJMarkII_OBJSizeFlag > 5 || OBJMarkII_Mag < 1 ||
        OBJMarkII_Mag > 4)
        job_data_error("PARAMETER");
    if (OBJMarkII_StartNumber > OBJMarkII_EndNumber || OBJMarkII_EndNumber > last)
        job_data_error(sequences ? "SEQUENCE RANGE" : "OBJ RANGE");
    if (sequences)
        for (int s = OBJMarkII_StartNumber; s <= OBJMarkII_EndNumber; ++s)
            for (int i = 0; i < 64; ++i)
                if (OBJMarkII_SEQ[64 * s + i][0] != 0 && OBJMarkII_SEQ[64 * s + i][1] >= 64)
                    job_data_error("OBJ2SEQ");
}

// With size mode 3, bytes C1 23 F8 08 9A give a used large part: table 7, character 0x123, x -8, y
// 8, flip 2, priority 1, palette 5. Neither argument is checked, so both must be 0-63.
Mark2Part mark2_part(int object, int index) {
    const uint8_t* b = OBJMarkII_Data[kMark2Parts * object + index];
    Mark2Part p;
    p.used = (b[0] & 0x80) != 0;
    p.table = OBJMarkII_OBJSizeFlag * 2 + ((b[0] >> 6) & 1);
    p.character = (b[0] & 0x0F) << 8 | b[1];
    p.x = static_cast<int8_t>(b[2]);
    p.y = static_cast<int8_t>(b[3]);
    p.flip = b[4] >> 6;
    p.priority = (b[4] >> 4) & 3;
    p.palette = (b[4] >> 1) & 7;
    return p;
}

// A flip mirrors the order of the characters, not their pixels: in a part 4 characters wide column
// 0 moves to 24 and column 3 to 0.
int o2pos(int t, bool flip, int j) { return flip ? 8 * (objsz[t] - 1 - j) : 8 * j; }

int mark2_divisor() { return OBJMarkII_VModeFlag ? 2 : 1; }

// Row and column wrap separately without carrying: from 0x1FF, one row down and one column right
// is 0x100, not 0x210.
int mark2_part_char(const Mark2Part& p, int r, int c) {
    int row = ((p.character >> 4 & 15) + r) % 16;
    int col = ((p.character & 15) + c) % 16;
    return (p.character & 0xF00) + row * 16 + col;
}

Mark2Box mark2_box(int object, int mag, int min_width, int divisor) {
    Mark2Box box;
    int left = 0, right = 0, top = 0, bottom = 0;
    for (int i = 0; i < kMark2Parts; ++i) {
        Mark2Part p = mark2_part(object, i);
        if (!p.used) continue;
        int w = O2Width[p.table];
        // The first used part sets the bounds outright. Starting from the zeros would stretch the
        // box to the object's centre even when no part reaches it.
        if (!box.used) {
            left = p.x, right = p.x + w, top = p.y, bottom = p.y + w / divisor;
        } else {
            left = std::min(left, p.x);
            right = std::max(right, p.x + w);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y + w / divisor);
        }
        box.used = true;
        ++box.parts;
    }
    box.left = mag * left;
    box.right = mag * right;
    box.top = mag * top;
    box.bottom = mag * bottom;
    // The minimum applies to the column alone; right - left stays the true extent. An object
    // without used parts gets the minimum width, height 0 and used false.
    box.column_width = std::max(min_width, mag * (right - left));
    box.image_height = mag * (bottom - top);
    return box;
}

// Objects without used parts take no place on the sheet; their boxes stay in the result, marked
// unused.
Mark2Sheet OBJMarkIIOutLine(int mag, int min_width) {
    Mark2Sheet sheet;
    std::vector<int> used, widths;
    for (int i = OBJMarkII_StartNumber; i <= OBJMarkII_EndNumber && i < kMark2Objects; ++i) {
        sheet.box[i] = mark2_box(i, mag, min_width, mark2_divisor());
        if (!sheet.box[i].used) continue;
        used.push_back(i);
        widths.push_back(sheet.box[i].column_width + 8);
    }
    size_t k = 0;
    // pack_rows returns how many objects each line takes, and k runs on across the lines to match
    // those counts to the used objects in order. The 8 pixels added to each width are the space
    // between columns.
    for (int count : pack_rows(widths, 1280)) {
        Mark2Line line;
        for (int n = 0; n < count; ++n, ++k) {
            const Mark2Box& b = sheet.box[used[k]];
            line.objects.push_back(used[k]);
            line.parts = std::max(line.parts, b.parts);
            line.height = std::max(line.height, b.image_height);
        }
        sheet.lines.push_back(line);
    }
    return sheet;
}

// Character numbers double the picture and its text line; the position list adds a large line and
// one small line per part. With height 64, p1 16, p0 10, 3 parts and both flags it is 2 x 80 + 16
// + 30 = 206.
int mark2_band_height(const Mark2Line& line, int p0, int p1) {
    int k = OBJMarkII_ChrNumFlag ? 2 : 1;
    int h = k * (line.height + p1);
    if (OBJMarkII_PosFlag) h += p1 + line.parts * p0;
    return h;
}

int mark2_page_height(const Mark2Sheet& sheet, int p0, int p1) {
    int h = OBJMarkII_TitleFlag ? 8 * p1 : 0;
    for (const Mark2Line& line : sheet.lines) h += mark2_band_height(line, p0, p1);
    return h;
}

Mark2SeqSheet OBJMarkIISEQOutLine(int mag, int min_width, int gap, int divisor) {
    Mark2SeqSheet sheet;
    for (int s = OBJMarkII_StartNumber; s <= OBJMarkII_EndNumber && s < 16; ++s) {
        // Filled in place through the reference; a sequence whose steps are all empty keeps
        // present false and has no rows.
        Mark2Seq& q = sheet.seq[s];
        std::vector<int> steps, widths;
        for (int i = 0; i < 64; ++i) {
            const uint8_t* step = OBJMarkII_SEQ[64 * s + i];
            if (step[0] == 0) continue;
            q.present = true;
            // Boxes are stored under the step number, not the object number, so an object used in
            // several steps has a box for each. The remainder keeps the index inside the object
            // table.
            q.box[i] = mark2_box(step[1] % kMark2Objects, mag, min_width, divisor);
            steps.push_back(i);
            widths.push_back(q.box[i].column_width + gap);
        }
        size_t k = 0;
        for (int count : pack_rows(widths, 1280)) {
            Mark2SeqRow row;
            for (int n = 0; n < count; ++n, ++k) {
                // Rows hold original step numbers, gaps included: if steps 0, 2 and 5 are set, k
                // runs over 0-2 while the boxes are found at 0, 2 and 5.
                row.steps.push_back(steps[k]);
                row.height = std::max(row.height, q.box[steps[k]].image_height);
            }
            q.rows.push_back(row);
        }
    }
    return sheet;
}

// One large line heads the sequence and each row adds two more: rows 32 and 64 high with p1 16
// give 16 + 64 + 96 = 176.
int mark2_seq_band_height(const Mark2Seq& s, int p1) {
    int h = p1;
    for (const Mark2SeqRow& row : s.rows) h += row.height + 2 * p1;
    return h;
}

int mark2_seq_page_height(const Mark2SeqSheet& sheet, int p1) {
    int h = OBJMarkII_TitleFlag ? 8 * p1 : 0;
    // Goes over all 16 entries; those outside the printed range were left not present by the
    // layout and add nothing.
    for (const Mark2Seq& s : sheet.seq)
        if (s.present) h += mark2_seq_band_height(s, p1);
    return h;
}
