// The second object editor's print job (the Mark II form): its reader, its fields, the decoding of
// its parts and the layouts of its two sheets into lines and rows of at most 1280 pixels. No X.
#pragma once

#include <cstdint>
#include <vector>

constexpr int kMark2Name = 256;   // name buffers
constexpr int kMark2Chars = 4096;  // characters of the four banks
constexpr int kMark2Parts = 64;    // parts of one object
constexpr int kMark2Objects = 64;
// The colour half of the Mark II sheets' page colours: the job puts the selected half's 128
// colours first, whatever its colour flag says.
constexpr int kMark2Half = 0;

extern char OBJMarkII_FileName[kMark2Name];        // OBJ2 file of the printed bank
extern char OBJMarkII_Color_FileName[kMark2Name];  // colour file
extern char OBJMarkII_Char0_FileName[kMark2Name];  // character files of banks 0-3
extern char OBJMarkII_Char1_FileName[kMark2Name];
extern char OBJMarkII_Char2_FileName[kMark2Name];
extern char OBJMarkII_Char3_FileName[kMark2Name];
extern int OBJMarkII_ColorFlag;     // colour half 0/1 (title only)
extern int OBJMarkII_OBJSizeFlag;   // size mode 0-5
extern int OBJMarkII_VModeFlag;     // non-zero halves part heights
extern int OBJMarkII_StartNumber;   // first object or sequence
extern int OBJMarkII_EndNumber;     // last object or sequence
extern int OBJMarkII_ChrNumFlag;    // second picture with character numbers
extern int OBJMarkII_BorderFlag;    // read, used by no sheet
extern int OBJMarkII_BackFlag;      // grid on the canvas
extern int OBJMarkII_RealFlag;      // dot by dot, colour 0 transparent
extern int OBJMarkII_PosFlag;       // list of part positions
extern int OBJMarkII_TitleFlag;     // title lines
extern int OBJMarkII_Mag;           // canvas magnification
extern uint8_t OBJMarkII_Char[kMark2Chars][64];                 // characters, one byte a pixel
extern uint8_t OBJMarkII_Data[kMark2Objects * kMark2Parts][6];  // object i at parts 64 i ..
extern uint8_t OBJMarkII_SEQ[16 * 64][2];                       // sequence s at step 64 s

// Copies the job's next NUL-terminated name into `buffer` (kMark2Name bytes); false when the
// file ends first or the name does not end within the buffer.
bool FileNameRead(char* buffer);
// Reads the whole Mark II job named by `filename`; every failure ends the run (job_fail).
void OBJMarkII_Initial();
// Ends the run with a data error when a field makes no sense; `sequences` for the sequence sheet.
void OBJMarkII_Check(bool sequences);

// One part as the sheets decode it.
struct Mark2Part {
    bool used;
    int table;      // index of the size tables: size mode x 2 + large bit
    int character;  // 0-4095: bank bits 11-8, row bits 7-4, column bits 3-0
    int x, y;       // signed offsets from the object's centre
    int flip;       // bit 0 horizontal, bit 1 vertical
    int priority;   // 0-3
    int palette;    // 0-7
};
Mark2Part mark2_part(int object, int index);

extern const int O2Width[12];  // part width in pixels per table index
extern const int objsz[12];    // characters per side per table index
// Offset of character column (or row) j of a part of table index t, flipped or not.
int o2pos(int t, bool flip, int j);
// The V divisor: 2 in V mode, else 1.
int mark2_divisor();
// The character of row r, column c of a part: wrapping inside its 16 x 16 block.
int mark2_part_char(const Mark2Part& p, int r, int c);

// An object's box on the canvas, already magnified.
struct Mark2Box {
    bool used = false;
    int left = 0, right = 0, top = 0, bottom = 0;
    int parts = 0;         // used parts
    int column_width = 0;  // at least the minimum width
    int image_height = 0;
};
Mark2Box mark2_box(int object, int mag, int min_width, int divisor);

// The object sheet's lines: the objects of each line in order and the line's measures.
struct Mark2Line {
    std::vector<int> objects;
    int parts = 0;   // most used parts of an object of the line
    int height = 0;  // tallest image of the line
};
struct Mark2Sheet {
    Mark2Box box[kMark2Objects];
    std::vector<Mark2Line> lines;
};
// The layout of the objects StartNumber..EndNumber (minimum column width `min_width`).
Mark2Sheet OBJMarkIIOutLine(int mag, int min_width);
// The object sheet's band heights and the page height; p0/p1 the small/large line heights.
int mark2_band_height(const Mark2Line& line, int p0, int p1);
int mark2_page_height(const Mark2Sheet& sheet, int p0, int p1);

// The sequence sheet: per present sequence its steps' boxes and rows.
struct Mark2SeqRow {
    std::vector<int> steps;  // step numbers 0-63
    int height = 0;
};
struct Mark2Seq {
    bool present = false;
    Mark2Box box[64];
    std::vector<Mark2SeqRow> rows;
};
struct Mark2SeqSheet {
    Mark2Seq seq[16];
};
// The layout of the sequences StartNumber..EndNumber; `min_width` 5 widest large characters,
// `gap` the widest large character.
Mark2SeqSheet OBJMarkIISEQOutLine(int mag, int min_width, int gap, int divisor);
int mark2_seq_band_height(const Mark2Seq& s, int p1);
int mark2_seq_page_height(const Mark2SeqSheet& sheet, int p1);
