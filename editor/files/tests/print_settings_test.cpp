// The PRINT sub-menu's plain rules: the printer list file, the range fields' digit steps, the
// option windows by type, the panel geometry, the job name and the queue rows.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>

#include "editor/files/files_state.hpp"
#include "editor/files/print_job.hpp"
#include "editor/files/print_settings.hpp"
#include "editor/files/tests/pool_helpers.hpp"
#include "testing/process.hpp"

namespace {

// Feeds a text to the reader as if it were the printer file; the result is left in the global prnm
// table. The cast is harmless because the stream is opened for reading. A failed ASSERT here
// returns from this helper alone, not from the calling test.
void read_list(const std::string& text) {
    FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    ASSERT_NE(f, nullptr);
    copy_read_printers_from(f);
    fclose(f);
}

// Lines are taken in pairs, queue then description, with leading blanks and tabs removed. A
// comment line does not count as half of a pair, and a missing last description reads as empty.
TEST(PrinterList, CommentsBlanksAndPairs) {
    read_list("# printers\n  lp1\n\tColour A\nlp2\n");
    EXPECT_STREQ(prnm[0].queue, "lp1");
    EXPECT_STREQ(prnm[0].desc, "Colour A");
    EXPECT_STREQ(prnm[1].queue, "lp2");
    EXPECT_STREQ(prnm[1].desc, "");
    // Entries after the last pair must be empty, also when an earlier list filled them.
    for (int k = 2; k < kPrinters; ++k) EXPECT_STREQ(prnm[k].queue, "") << k;

    // A "#" after blanks is no comment; an empty line counts.
    read_list(" #q\n\nq2\nd2\n");
    EXPECT_STREQ(prnm[0].queue, "#q");
    EXPECT_STREQ(prnm[0].desc, "");
    EXPECT_STREQ(prnm[1].queue, "q2");
    EXPECT_STREQ(prnm[1].desc, "d2");
}

TEST(PrinterList, LongLinesAreReadInPiecesAndOnly16PairsCount) {
    // 70 characters are read as 63 and 7. The remaining 7 count as the next line and become the
    // description, which pushes "d" into the second entry's queue.
    std::string longq(70, 'q');
    read_list(longq + "\nd\n");
    EXPECT_EQ(std::string(prnm[0].queue), std::string(63, 'q'));
    EXPECT_STREQ(prnm[0].desc, "qqqqqqq");
    EXPECT_STREQ(prnm[1].queue, "d");

    std::string many;
    // Four pairs more than the table holds. They must neither be written past its end nor replace
    // the last entry.
    for (int i = 0; i < 20; ++i) {
        const std::string n = std::to_string(i);
        many.append("q").append(n).append("\nd").append(n).append("\n");
    }
    read_list(many);
    EXPECT_STREQ(prnm[15].queue, "q15");
    EXPECT_STREQ(prnm[15].desc, "d15");
}

// HOME is pointed at an empty directory, so the first read finds no file. The defaults then take
// the first and last entries, with the 14 between them empty.
TEST(PrinterList, MissingFileGivesTheTwoDefaultsAndTheFileIsInTheSettingsDirectory) {
    kivtest::TempDir home;
    const char* old = getenv("HOME");
    std::string saved = old ? old : "";
    setenv("HOME", home.path().c_str(), 1);
    copy_read_printers();
    EXPECT_STREQ(prnm[0].queue, "pr801");
    EXPECT_STREQ(prnm[15].queue, "sjlbp");
    for (int k = 1; k < 15; ++k) EXPECT_STREQ(prnm[k].queue, "") << k;
    mkdir((home.path() + "/.KIV_QEV").c_str(), 0755);
    kivtest::write_file(home.path() + "/.KIV_QEV/KIV_prn.dat", "mine\nMine\n");
    EXPECT_EQ(printer_list_path(), home.path() + "/.KIV_QEV/KIV_prn.dat");
    copy_read_printers();
    EXPECT_STREQ(prnm[0].queue, "mine");
    // The second default is gone: a list that can be read replaces the defaults entirely.
    EXPECT_STREQ(prnm[15].queue, "");
    setenv("HOME", saved.c_str(), 1);
}

// Each case is one press on a column: step is added at that digit's place, then the pair is
// brought back into range. A column without a digit changes nothing. The row and max values matter
// to the panel range; the others pass 1 and 0.
TEST(PrintRanges, DigitStepsClampAndPullBack) {
    struct Case {
        DigitRange range;
        int col, step, from, to, row, max;
        int want_from, want_to;
    } cases[] = {
        // CHR NO: from at its top stays; to lowered below from becomes from + 15.
        {kRangeChr, 5, 1, 0x3F0, 0x3FF, 1, 0, 0x3F0, 0x3FF},
        {kRangeChr, 14, -1, 0x3F0, 0x3FF, 1, 0, 0x3F0, 0x3FF},
        {kRangeChr, 12, 1, 0x000, 0x3FF, 1, 0, 0x010, 0x3FF},
        {kRangeChr, 16, -1, 0x000, 0x3FF, 1, 0, 0x000, 0x3EF},
        {kRangeChr, 0, -1, 0x000, 0x3FF, 1, 0, 0x000, 0x3FF},
        {kRangeChr, 11, 1, 0x300, 0x320, 1, 0, 0x311, 0x320},
        // OBJ NO and the line ranges: from past to becomes to.
        {kRangeLine, 13, 1, 0x20, 0x28, 1, 0, 0x28, 0x28},
        {kRangeLine, 14, 1, 0x20, 0x28, 1, 0, 0x21, 0x28},
        {kRangeLine, 15, 1, 0x20, 0x28, 1, 0, 0x20, 0x38},
        {kRangeLine, 17, -1, 0x20, 0x20, 1, 0, 0x20, 0x20},
        {kRangeLine, 15, 1, 0x00, 0x3F, 1, 0, 0x00, 0x3F},
        {kRangeSeq, 14, 1, 0, 15, 1, 0, 1, 15},
        {kRangeSeq, 15, -1, 3, 3, 1, 0, 3, 3},
        // PNL NO with 2x2 panels (16 per row, last 4095).
        {kRangePnl, 10, 1, 4000, 4095, 16, 4095, 4080, 4095},
        {kRangePnl, 11, 1, 0, 4095, 16, 4095, 16, 4095},
        {kRangePnl, 13, -1, 0, 200, 16, 4095, 0, 15},
        {kRangePnl, 16, -1, 32, 40, 16, 4095, 32, 47},
    };
    // The edit works in place through pointers, so the values go into locals and the case keeps
    // its originals for the messages. For example, 0x300 to 0x320 with column 11 raised gives
    // 0x400, which is pulled back to 0x320 - 15 = 0x311. For panels the distance is a row: from
    // 32, an end lowered below the row becomes 32 + 15 = 47.
    for (const Case& c : cases) {
        int f = c.from, t = c.to;
        copy_digit_edit(c.range, c.col, c.step, &f, &t, c.row, c.max);
        EXPECT_EQ(f, c.want_from) << c.range << " col " << c.col << " from " << c.from;
        EXPECT_EQ(t, c.want_to) << c.range << " col " << c.col << " to " << c.to;
    }
}

// A digit stands for one window, the first being 47. Type 5 has "0111000" and so shows windows 48,
// 49 and 50. A type past the table gives a null pointer, which callers must check before indexing.
TEST(PrintOptions, WindowsShownByType) {
    // Windows 47-53 per type.
    const char* want[kPrintTypes] = {"1000000", "1000000", "1000000", "1000000", "1000000",
                                     "0111000", "0101000", "1011111", "1000000", "1010000",
                                     "0111000", "0101000", "1111111", "1000000"};
    for (int t = 0; t < kPrintTypes; ++t) {
        const unsigned char* shown = copy_options_of(t);
        ASSERT_NE(shown, nullptr);
        std::string got;
        for (int i = 0; i < 7; ++i) got += shown[i] ? '1' : '0';
        EXPECT_EQ(got, want[t]) << t;
    }
    EXPECT_EQ(copy_options_of(14), nullptr);
}

// The bank stores width and height less one, so 1 and 1 mean a 2 by 2 panel. Such panels take 4 of
// the 16384 cells, which makes 4095 the last number.
TEST(PrintOptions, PanelGeometryOfTheBank) {
    filetest::fresh_pools();
    plbank[2].pnl_w = 1;
    plbank[2].pnl_h = 1;
    PanelGeometry g = copy_panel_geometry(2);
    EXPECT_EQ(g.w, 2);
    EXPECT_EQ(g.h, 2);
    EXPECT_EQ(g.row, 16);
    EXPECT_EQ(g.max, 4095);
    plbank[2].pnl_w = 5;
    plbank[2].pnl_h = 3;
    g = copy_panel_geometry(2);
    EXPECT_EQ(g.row, 1);
    EXPECT_EQ(g.max, 63);
}

// The name is "_=", the file name without its directory, the extension, "=", a letter for size and
// bank, the time as hhmmss, and ".xwd". The row test below takes the same form apart again.
TEST(PrintJobName, SlotNameExtensionLetterAndTime) {
    memset(fname_tbl, 0, sizeof fname_tbl);
    memset(file_para, 0, sizeof file_para);
    // Slot 9 is bank 1 of the screens, whose slots start at 8.
    snprintf(fname_tbl[9], kSlotPath, "/usr/work/stage1");
    PrintParam p{};
    p.type = 5;
    p.bank_scr = 1;
    struct tm t{};
    t.tm_year = 95;
    t.tm_mon = 1;
    t.tm_mday = 17;
    t.tm_hour = 14;
    t.tm_min = 3;
    t.tm_sec = 27;
    // Lets mktime work out daylight saving itself, so the time converts back to 14:03:27 in the
    // machine's own zone.
    t.tm_isdst = -1;
    const time_t when = mktime(&t);
    EXPECT_EQ(copy_job_name(p, when), "_=stage1.SCR=1140327.xwd");

    struct Case {
        int type;
        int bank;
        char letter;
        int slot;
    } cases[] = {{0, 2, '2', 2},   {1, 1, 'A', 1},   {2, 3, 'S', 3},   {3, 0, '0', 4},
                 {4, 2, 'R', 6},   {6, 0, 'P', 8},   {7, 1, 'q', 13},  {8, 3, 'd', 15},
                 {9, 2, 'r', 22},  {10, 1, '1', 17}, {11, 3, 'S', 19}, {12, 0, 'p', 24},
                 {13, 2, 'c', 26}};
    // The letter is a base character plus the bank: type 1 counts from '@', so bank 1 gives 'A',
    // and type 2 from 'P', so bank 3 gives 'S'. The slot is the file kind's first slot plus the
    // bank, as 20 + 2 = 22 for type 9.
    for (const Case& c : cases) {
        PrintParam q{};
        q.type = c.type;
        // Every bank field gets the same number, so a case needs no knowledge of which field its
        // type reads.
        q.bank_chr = q.bank_col = q.bank_scr = q.bank_obj = q.bank_pnl = q.bank_map = q.bank_obj2 =
            static_cast<uint8_t>(c.bank);
        EXPECT_EQ(copy_job_letter(q), c.letter) << c.type;
        EXPECT_EQ(copy_job_slot(q), c.slot) << c.type;
    }
    // This value selects the ".obx" extension in place of the usual one for the object slot.
    file_para[12] = 0x8001;
    snprintf(fname_tbl[12], kSlotPath, "a/b/objs");
    PrintParam q{};
    q.type = 7;
    EXPECT_EQ(copy_job_name(q, when), "_=objs.obx=p140327.xwd");
}

// The queue shows nothing but what the job's file name tells. 'B' lies two past '@' and reads as
// Medium, bank 2; 'd' lies three past 'a' and reads as SEQ, bank 3. A name without the letter
// leaves size and bank empty, and one without the "_=" start leaves the whole row empty.
TEST(PrintJobName, QueueRowsShowNameSizeAndBank) {
    struct Case {
        const char* file;
        const char* name;
        const char* size;
        const char* bank;
    } cases[] = {
        {"_=stage1.SCR=1140327.xwd", "stage1.SCR", "Large", "BANK=1"},
        {"_=c.CGX=B120000.xwd", "c.CGX", "Medium", "BANK=2"},
        {"_=c.CGX=S120000.xwd", "c.CGX", "Small", "BANK=3"},
        {"_=o.OBJ=d120000.xwd", "o.OBJ", "SEQ", "BANK=3"},
        {"_=o.OBJ=q120000.xwd", "o.OBJ", "", "BANK=1"},
        {"_=only", "only", "", ""},
        {"plain", "", "", ""},
    };
    for (const Case& c : cases) {
        JobRow r = copy_job_row(c.file);
        EXPECT_EQ(r.name, c.name) << c.file;
        EXPECT_EQ(r.size, c.size) << c.file;
        EXPECT_EQ(r.bank, c.bank) << c.file;
    }
}

}  // namespace
