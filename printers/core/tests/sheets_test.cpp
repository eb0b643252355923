// The colour, screen, panel, map, OBJ sequence and OBJ2 sheets end to end: jobs made by the
// editor's own job writer from its pools, run on a private 8-bit Xvfb, the page read back and
// checked against pixels computed here, and by ImageMagick and netpbm; the Mark II reader's
// errors per area and the jobs every sheet refuses.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstring>
#include <functional>
#include <random>

#include "editor/files/files_state.hpp"
#include "editor/files/print_job.hpp"
#include "editor/obj2/obj2_state.hpp"
#include "editor/shell/shell_state.hpp"
#include "page_reference.hpp"
#include "testing/process.hpp"
#include "testing/xvfb.hpp"

namespace {

// The kept dot bits and the palette shift go by bit mode: 0 is 2-bit, 1 is 4-bit, 2 is 8-bit. In
// mode 1 a dot byte of 0xA7 with palette 5 gives 0x07 | 0x50 = 0x57. The last shift stays unused,
// since char_pixel adds no palette bits in mode 2.
const uint8_t kColourMask[3] = {0x03, 0x0F, 0xFF};
const int kPalShift[3] = {2, 4, 8};
// The cell banks are 64 cells wide, so 32 steps to the right half and 2048 = 32 * 64 steps 32 rows
// down; 2080 does both.
const int kQuadrantOffset[4] = {0, 32, 2048, 2080};  // cell index of each quadrant

// Pixel (px, py) of character `n` of bank `bank` drawn at magnification m (rows m / d high) with
// flip and palette, computed from the pool.
int char_pixel(int bank, int n, int flip, int pal, int mode, int m, int d, int px, int py) {
    // A dot covers m pixels across and m / d down: at m 4 and d 2 it is 4 wide and 2 high. The
    // integer quotient m / d must not be 0, so m may not be less than d.
    int sr = py / (m / d), sc = px / m;
    if (flip & 2) sr = 7 - sr;
    if (flip & 1) sc = 7 - sc;
    int palbits = mode == 2 ? 0 : (pal << kPalShift[mode]) & 0xFF;
    // `n` must be below 1024, or the index runs on into the next bank's characters; the callers
    // take it modulo 1024.
    return (chars[bank * 1024 + n]->dot[8 * sr + sc] & kColourMask[mode]) | palbits;
}

// The pixel of a screen or panel cell of `size` pixels (8 x 8 characters or 16 x 16 cells).
int cell_pixel(int bank, const ScreenCell& c, int mode, bool sixteen, int size, int px, int py) {
    if (!sixteen)
        return char_pixel(bank, c.character % 1024, c.flip, c.palette, mode, size / 8, 1, px, py);
    // A 16 x 16 cell is four characters, each a quarter of the drawn square. At size 32 a quarter
    // is 16 pixels and is drawn at magnification 2; at size 16 it is 8 pixels at magnification 1.
    const int q = size / 2;
    int i = px / q, k = py / q;
    // A flipped cell swaps its characters here, and char_pixel mirrors the dots inside each of
    // them. Both are needed: without the swap the four quarters would be mirrored where they stand
    // and the picture would fall apart.
    if (c.flip & 1) i = 1 - i;
    if (c.flip & 2) k = 1 - k;
    // The number wraps over the whole bank, not within its row of 16: character 15 has 16 to its
    // right, and 1023 has 0. obj2_pixel wraps differently, row and column each on its own.
    const int n = (c.character + 16 * k + i) % 1024;
    return char_pixel(bank, n, c.flip, c.palette, mode, q / 8, 1, px % q, py % q);
}

// The fixture keeps one X server, the font measures and the allocated pools for the whole suite,
// and refills the pools before each test. The pools are globals that the job writer reads, so a
// test first sets pools and parameters, then calls print or write_job, and then compares the page
// with pixels worked out from the same pools.
class Sheets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = new kivtest::Xvfb();
        // The fonts are measured on the server that the sheet programs will run on, so the
        // expected heights and columns follow the fonts it really serves. The connection is closed
        // again, as the tests need the numbers alone.
        Display* dpy = XOpenDisplay(server_->display_name().c_str());
        ASSERT_TRUE(dpy);
        XFontStruct* small = XLoadQueryFont(dpy, "6x10");
        XFontStruct* large = XLoadQueryFont(dpy, "8x16");
        ASSERT_TRUE(small && large);
        h0_ = small->max_bounds.ascent + small->max_bounds.descent;
        H1_ = large->max_bounds.ascent + large->max_bounds.descent;
        // A line of text takes three pixels more than its font's height; the expected page heights
        // are built from these steps.
        p0_ = h0_ + 3;
        p1_ = H1_ + 3;
        w0_ = small->max_bounds.width;
        w1_ = large->max_bounds.width;
        X1_ = XTextWidth(large, "X", 1);
        XFreeFont(dpy, small);
        XFreeFont(dpy, large);
        XCloseDisplay(dpy);
        // The two calls report success differently: alloc_pools with 0, OBJ2MainInitial with 1.
        // Both must come before the first SetUp, which writes through the pool pointers.
        ASSERT_EQ(alloc_pools(), 0);
        ASSERT_EQ(OBJ2MainInitial(), 1);
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        // The fixed seed gives each test the same characters and colours, so a failing pixel can
        // be reproduced. Tests that draw their own cells use generators of their own and leave
        // these values alone.
        std::mt19937 rng(1234);
        for (Character* c : chars)
            for (auto& p : c->dot) p = static_cast<uint8_t>(rng());
        for (auto& bank : color_data)
            for (ColorEntry& c : bank.colours) {
                // Components have 5 bits and are packed with red lowest: red 1, green 2 and blue 3
                // give 1 + 64 + 3072 = 3137. `word` must agree with the three components.
                c.red = static_cast<uint8_t>(rng() % 32);
                c.green = static_cast<uint8_t>(rng() % 32);
                c.blue = static_cast<uint8_t>(rng() % 32);
                c.word = static_cast<uint16_t>(c.red | c.green << 5 | c.blue << 10);
            }
        for (int s = 0; s < kFileSlots; ++s) {
            std::memset(fname_tbl[s], 0, kSlotPath);
            // These names are all 11 characters long. The Mark II tests reckon their byte offsets
            // from that length, so another pattern here would shift them.
            std::snprintf(fname_tbl[s], kSlotPath, "work/file%02d", s);
            file_para[s] = 0;
        }
        // Cells, parts, steps and bank records go back to empty, because the pools outlive a test
        // and what an earlier one placed would otherwise appear on the next page.
        for (ScreenCell* c : scchar) *c = ScreenCell{};
        for (ScreenCell* c : plchar) *c = ScreenCell{};
        for (MapCell* c : mpchar) *c = MapCell{};
        for (int b = 0; b < kBanks; ++b) {
            cgbank[b] = scbank[b] = plbank[b] = BankRecord{};
            objbk[b] = ObjBankRecord{};
            obj2param[b] = Obj2BankRecord{};
            map_pbank[b] = 0;
            for (Obj2Object* o : OBJ2Data[b].obj) *o = Obj2Object{};
            for (Sequence& s : OBJ2Data[b].seq) s = Sequence{};
        }
        for (int k = 0; k < kBanks * kObjObjects; ++k)
            for (ObjPart* p : objchr[k]) *p = ObjPart{};
        for (int s = 0; s < kBanks * kSequences; ++s) *seqdata[s] = Sequence{};
    }

    PrintParam param(int type) {
        // Value initialization leaves the fields not named here at zero, so a test sets just what
        // it varies, and banks, ranges and switches start at 0.
        PrintParam p{};
        p.type = type;
        std::strcpy(p.queue, "DISPLAY");
        std::strcpy(p.job_name, "job");
        return p;
    }

    std::string write_job(const PrintParam& p, const std::string& name = "job") {
        // The bytes are made from the pools as they are at this moment; later changes to the pools
        // do not reach a job already written. A second job of the same name replaces the first.
        std::vector<uint8_t> b = print_job_bytes(p);
        std::string path = dir_.file(name);
        kivtest::write_file(path, std::string(b.begin(), b.end()));
        return path;
    }

    kivtest::RunResult run_program(const std::string& program, const std::string& job) {
        kivtest::Process::Options opts;
        opts.env["DISPLAY"] = server_->display_name();
        opts.env["ASAN_OPTIONS"] = "detect_leaks=0";
        // The table path names a file that the tests do not create, so a run cannot pick up a
        // printer table installed on the machine. The printer name is DISPLAY, with which the page
        // stays in the job's own file for the caller to read.
        opts.env["KIV_PRINTER_TABLE"] = dir_.file("no-table");
        opts.cwd = dir_.path();
        return kivtest::run({kivtest::built_program(program), job, "DISPLAY"}, opts);
    }

    // Runs the type's program on the editor's job and returns the page, checked to be whole
    // (header height = rows in the file) and readable by the public tools.
    Page print(const PrintParam& p, bool public_tools = false) {
        // The path first holds the job and after the run the page, which the program writes in its
        // place. That is why the same path is read back and handed to the public tools.
        std::string path = write_job(p);
        auto r = run_program(print_program_name(p.type), path);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        std::string bytes = kivtest::read_file(path);
        Page page = parse_page(bytes);
        // A function that returns a value cannot use ASSERT_TRUE, so a bad page is only recorded
        // here. Callers must check page.valid themselves before they read pixels.
        EXPECT_TRUE(page.valid) << print_program_name(p.type);
        EXPECT_EQ(page.height, page.window_height);
        if (public_tools && page.valid) {
            // The file is called "job" without an extension, so the "xwd:" prefix has to tell
            // convert its format.
            auto png = kivtest::run({"/usr/bin/convert", "xwd:" + path, "png:" + dir_.file("p.png")});
            EXPECT_EQ(png.status, 0) << png.err;
            auto identify = kivtest::run({"/usr/bin/identify", "-format", "%w %h",
                                          dir_.file("p.png")});
            EXPECT_EQ(identify.out, "1280 " + std::to_string(page.height));
            // xwdtopnm writes to its standard output, so a shell does the redirection. The paths
            // go in as $1 and $2, after "sh" as $0, and need no quoting inside the script.
            auto pnm = kivtest::run({"sh", "-c", "xwdtopnm \"$1\" > \"$2\"", "sh", path,
                                     dir_.file("p.pnm")});
            EXPECT_EQ(pnm.status, 0) << pnm.err;
            std::string head = "P6\n1280 " + std::to_string(page.height) + "\n";
            EXPECT_EQ(kivtest::read_file(dir_.file("p.pnm")).substr(0, head.size()), head);
        }
        return page;
    }

    static kivtest::Xvfb* server_;
    // The digit 0 stands for the "6x10" font and 1 for "8x16": h0_ and H1_ are font heights, p0_
    // and p1_ line steps, w0_ and w1_ the widest letter. X1_ is the width of "X" in the larger
    // font, measured apart from w1_ because some columns are counted in it.
    static int h0_, H1_, p0_, p1_, w0_, w1_, X1_;
    kivtest::TempDir dir_;
};
kivtest::Xvfb* Sheets::server_ = nullptr;
int Sheets::h0_, Sheets::H1_, Sheets::p0_, Sheets::p1_, Sheets::w0_, Sheets::w1_, Sheets::X1_;

// The page's colour entry i as its 8-bit red.
int page_red(const Page& page, int i) { return page.colours[12 * i + 4]; }
// Five bits widen to eight by a factor of 8, save that full intensity becomes 255 and not 248: 20
// gives 160, 30 gives 240, 31 gives 255.
int job_red(int v) { return v == 31 ? 255 : 8 * v; }

// Bit mode decides how the 256 colours are grouped, so each swatch is looked up at the place
// worked out from its group, row and column and must hold its own colour number.
TEST_F(Sheets, ColourSheetsPlaceEverySwatchByBitMode) {
    PrintParam p = param(3);
    p.bank_col = 2;
    p.bitmode = 0;
    Page page = print(p, true);
    ASSERT_TRUE(page.valid);
    EXPECT_EQ(page.name, "colour large");
    // One heading line is followed by eight rows, each a label line of h0_ + 3 and a swatch of 32:
    // 8 * (h0_ + 35) = 8 * h0_ + 280.
    ASSERT_EQ(page.height, static_cast<uint32_t>(8 * h0_ + 280 + p1_));
    // 2-bit: colour 0x47 in group 2, row 1, column 3; the page table is the bank's 256 colours.
    const int X2 = 2 * X1_;
    const int y = p1_ + p0_ + 1 * (p0_ + 32);
    EXPECT_EQ(page.at(X2 + 36 * 3 + 320 + 5, y + 5), 0x47);
    EXPECT_EQ(page_red(page, 0x47), job_red(color_data[2].colours[0x47].red));
    // Together the three loops reach all 256 numbers, 32 a group and 4 a row: group 2, row 1,
    // column 3 is 64 + 4 + 3 = 71 = 0x47. The offset of 16 samples the middle of a 32 pixel
    // swatch.
    for (int g = 0; g < 8; ++g)
        for (int r = 0; r < 8; ++r)
            for (int k = 0; k < 4; ++k)
                ASSERT_EQ(page.at(X2 + 36 * k + 160 * g + 16, p1_ + p0_ + r * (p0_ + 32) + 16),
                          32 * g + 4 * r + k);

    p.bitmode = 1;
    p.title_out = 1;
    page = print(p);
    ASSERT_TRUE(page.valid);
    // The title adds three p1_ lines above the swatches and leaves the rows as high as in 2-bit
    // mode. The pixel checked next is the last swatch of the right half: 128 + 16 * 7 + 15 = 255.
    EXPECT_EQ(page.height, static_cast<uint32_t>(8 * h0_ + 280 + 4 * p1_));
    EXPECT_EQ(page.at(640 + X2 + 36 * 15 + 3, 4 * p1_ + p0_ + 7 * (p0_ + 32) + 3), 255);

    // Small, 8-bit, no title: 17 lines of 18.
    p = param(4);
    p.bitmode = 2;
    page = print(p, true);
    ASSERT_TRUE(page.valid);
    EXPECT_EQ(page.name, "colour small");
    EXPECT_EQ(page.height, 306u);
    // Small, 2-bit: the first row of the second block shows 128-131, 160-163, 192-195, 224-227.
    p.bitmode = 0;
    page = print(p);
    ASSERT_TRUE(page.valid);
    ASSERT_EQ(page.height, 19u * 18);
    const int w = 6;  // "6x10" is six pixels a letter
    // A group takes 72 pixels of swatches and 36 letters of 6, so groups stand 288 apart. Group 1,
    // swatch 2 is sampled at x = 18 + 288 + 36 + 8 = 350 and must hold 128 + 32 + 2 = 162.
    for (int g = 0; g < 4; ++g)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(page.at(3 * w + g * (18 * 4 + 4 * 5 * w + 16 * w) + 18 * k + 8, 11 * 18 + 8),
                      128 + 32 * g + k);
}

// A screen filled with random cells (some empty) in bank 1 of every kind.
void random_screen(int s, unsigned seed, bool flips) {
    std::mt19937 rng(seed);
    for (int i = 0; i < kScreenCells; ++i) {
        ScreenCell& c = *scchar[s * kScreenCells + i];
        // About one cell in five is empty, yet it still gets a character and a palette below. A
        // sheet that drew cells without looking at `set` would therefore show them and fail the
        // comparison.
        c.set = rng() % 5 != 0;
        c.flip = flips ? static_cast<uint8_t>(rng() % 4) : 0;
        c.palette = static_cast<uint8_t>(rng() % 8);
        c.priority = static_cast<uint8_t>(rng() % 2);
        c.character = static_cast<uint16_t>(rng() % 1024);
    }
}

TEST_F(Sheets, LargeScreenSheetMatchesTheCellsOfItsQuadrant) {
    struct Case {
        int mode, size, quadrant, border;
    };
    // The three cases between them cover all bit modes, both cell sizes, and sheets with and
    // without border lines. Character bank 2 and colour bank 3 differ from the screen's own bank
    // 1, so a program that mixed up the bank numbers would draw other pixels.
    for (Case k : {Case{1, 0, 3, 1}, Case{0, 1, 1, 0}, Case{2, 0, 2, 1}}) {
        SCOPED_TRACE(k.mode);
        scbank[1] = BankRecord{};
        scbank[1].bitmode = k.mode;
        scbank[1].charbank = 2;
        scbank[1].colbank = 3;
        scbank[1].charsize = k.size;
        random_screen(1, 99 + static_cast<unsigned>(k.mode), true);
        PrintParam p = param(5);
        p.bank_scr = 1;
        p.scr_cell = static_cast<uint8_t>(k.quadrant);
        p.borderline = static_cast<uint8_t>(k.border);
        p.title_out = 1;
        Page page = print(p, k.mode == 1);
        ASSERT_TRUE(page.valid);
        EXPECT_EQ(page.name, "screen large");
        // Border lines widen the step from cell to cell from 32 to 34 pixels. The grid starts 6 *
        // p1_ down, so the seventh text line of the height lies below it.
        const int g = k.border ? 2 : 0, P = 32 + g;
        ASSERT_EQ(page.height, static_cast<uint32_t>(7 * p1_ + 32 * P));
        const int offset = kQuadrantOffset[k.quadrant];
        // The background value is read from the bottom right corner, outside the grid, because the
        // test does not fix it for each bit mode.
        const int back = page.at(1279, page.height - 1);
        for (int r = 0; r < 32; ++r)
            for (int c = 0; c < 32; ++c) {
                const ScreenCell& cell = *scchar[kScreenCells + 64 * r + c + offset];
                const int x = 10 * w1_ + c * P, y = 6 * p1_ + r * P;
                for (int py = 0; py < 32; ++py)
                    for (int px = 0; px < 32; ++px) {
                        int want = cell.set ? cell_pixel(2, cell, k.mode, k.size, 32, px, py)
                                            : back;
                        ASSERT_EQ(page.at(x + px, y + py), want)
                            << "cell " << r << "," << c << " at " << px << "," << py;
                    }
                if (k.border) {
                    // The column just right of the cell must hold one value at both heights. This
                    // checks that the line runs on beside the cell, not which colour it has.
                    ASSERT_EQ(page.at(x + 32, y + 5), page.at(x + 32, y + 20));
                }
            }
    }
}

TEST_F(Sheets, LargeScreenLabelsStandOnSetCellsOnly) {
    // In 4-bit mode with palettes 0 to 7 a cell's pixels stay at or below 0x7F = 127. The label
    // colours 249 to 253 therefore cannot come from the picture, and counting them finds label
    // dots alone.
    scbank[0].bitmode = 1;
    random_screen(0, 21, true);
    PrintParam p = param(5);
    p.chr_no = 1;
    Page page = print(p);
    ASSERT_TRUE(page.valid);
    const int w = 6;  // "6x10" letters
    for (int r = 0; r < 32; ++r)
        for (int c = 0; c < 32; ++c) {
            const ScreenCell& cell = *scchar[64 * r + c];
            const int x = 10 * w1_ + 32 * c, y = p1_ + 32 * r;
            int red = 0, green = 0, magenta = 0, blue = 0;
            // Two text lines are scanned: the first for the red number, the second for three
            // letters side by side, 6 pixels each. The scanned width of 28 stays inside the 32
            // pixel cell, so a neighbour's label is not counted.
            for (int py = 0; py < 2 * h0_; ++py)
                for (int px = 0; px < 3 * w + 10; ++px) {
                    const int v = page.at(x + px, y + py);
                    red += py < h0_ && v == 253;
                    green += py >= h0_ && px < w && v == 252;
                    magenta += py >= h0_ && px >= w && px < 2 * w && v == 249;
                    blue += py >= h0_ && px >= 2 * w && v == 251;
                }
            if (cell.set) {
                ASSERT_GT(red, 0) << r << "," << c;
                ASSERT_GT(green, 0) << r << "," << c;
                ASSERT_GT(magenta, 0) << r << "," << c;
                // The blue letter is required on flipped cells; for a set cell without flip the
                // test makes no claim about it.
                if (cell.flip) {
                    ASSERT_GT(blue, 0) << r << "," << c;
                }
            } else {
                ASSERT_EQ(red + green + magenta + blue, 0) << r << "," << c;
            }
        }
}

TEST_F(Sheets, SmallScreenSheetPrintsItsRowsBetweenTwoHeaders) {
    scbank[0].bitmode = 1;
    scbank[0].charsize = 1;
    random_screen(0, 5, true);
    PrintParam p = param(6);
    p.scr_line_from = 62;
    p.scr_line_to = 63;
    p.borderline = 1;
    Page page = print(p, true);
    ASSERT_TRUE(page.valid);
    EXPECT_EQ(page.name, "screen small");
    // Each band is 17 pixels, a 16 pixel cell and its border line. Rows 62 and 63, the last of the
    // screen, lie between two header bands, which makes four.
    ASSERT_EQ(page.height, 17u * 4);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 64; ++c) {
            const ScreenCell& cell = *scchar[64 * (62 + r) + c];
            if (!cell.set) continue;
            for (int py = 0; py < 16; ++py)
                for (int px = 0; px < 16; ++px)
                    ASSERT_EQ(page.at(16 * w0_ + 17 * c + px, 17 * (r + 1) + py),
                              cell_pixel(0, cell, 1, true, 16, px, py))
                        << r << "," << c;
        }
    // One row: the band lies between the two header bands.
    p.scr_line_from = p.scr_line_to = 7;
    page = print(p);
    EXPECT_EQ(page.height, 17u * 3);
}

TEST_F(Sheets, PanelSheetDropsTrailingEmptyPanelsAndDrawsTheRest) {
    plbank[2].bitmode = 1;
    plbank[2].charbank = 1;
    plbank[2].pnl_w = 2;  // 4 x 2 characters, 8 panels a sheet row
    plbank[2].pnl_h = 1;
    std::mt19937 rng(3);
    // Panels 0-9 hold characters; 10-20 are empty.
    for (int t = 0; t < 10; ++t)
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 4; ++j) {
                // The panel bank has 32 characters a row, and a panel here takes two of its rows.
                // Panel 9 starts at 36 % 32 + 1 * 64 = 68; its lower half follows 32 cells later.
                ScreenCell& c = *plchar[2 * kPanelCells + (t * 4) % 32 + (t * 4 / 32) * 64 + 32 * i + j];
                // The fourth value marks the cell as set and the fifth is the character. Braced
                // values are evaluated left to right, so the random draws fall in a fixed order.
                c = {static_cast<uint8_t>(rng() % 4), 1, static_cast<uint8_t>(rng() % 8), 1,
                     static_cast<uint16_t>(rng() % 1024)};
            }
    PrintParam p = param(9);
    p.bank_pnl = 2;
    p.pnl_from = 0;
    p.pnl_to = 20;
    Page page = print(p, true);
    ASSERT_TRUE(page.valid);
    EXPECT_EQ(page.name, "panel");
    // Two characters of 32 with a line pixel each, and one closing line, make 67 a band. Panels 0
    // to 20 would need three bands of eight; with the empty tail 10 to 20 dropped, two are left.
    const int H = 33 * 2 + 1;
    ASSERT_EQ(page.height, static_cast<uint32_t>(2 * H + 2 * p1_));
    const int x0 = 12 * X1_, P = 33 * 4 + 1;
    // The loop goes on to the end of the second band, so panels 10 to 15 are checked too: their
    // places must show the background value 254.
    for (int t = 0; t < 16; ++t)
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 4; ++j) {
                const int index = (t * 4) % 32 + (t * 4 / 32) * 64 + 32 * i + j;
                const ScreenCell& cell = *plchar[2 * kPanelCells + index];
                const int x = x0 + (t % 8) * P + 33 * j, y = p1_ + (t / 8) * H + 33 * i;
                for (int py = 0; py < 32; ++py)
                    for (int px = 0; px < 32; ++px)
                        ASSERT_EQ(page.at(x + px, y + py),
                                  cell.set ? cell_pixel(1, cell, 1, false, 32, px, py) : 254)
                            << t << " " << i << "," << j;
            }
    // A range of empty panels prints the two header lines only.
    p.pnl_from = 12;
    p.pnl_to = 20;
    page = print(p);
    EXPECT_EQ(page.height, static_cast<uint32_t>(2 * p1_));
}

TEST_F(Sheets, MapSheetsDrawThePanelsTheMapPlaces) {
    // The map reaches its pixels through three links: map bank 1 names panel bank 3, which names
    // character bank 3 and colour bank 1. A wrong link gives other cells or characters.
    map_pbank[1] = 3;
    plbank[3].bitmode = 0;
    plbank[3].charbank = 3;
    plbank[3].colbank = 1;
    plbank[3].pnl_w = 1;  // 2 x 2 characters
    plbank[3].pnl_h = 1;
    std::mt19937 rng(8);
    for (int i = 0; i < kPanelCells; ++i)
        *plchar[3 * kPanelCells + i] = {static_cast<uint8_t>(rng() % 4), 0,
                                        static_cast<uint8_t>(rng() % 8), 1,
                                        static_cast<uint16_t>(rng() % 1024)};
    // Panels of 2 x 2 characters cover two map rows and columns, so only even positions are
    // filled. Panel columns are even up to 30 and rows even up to 510, which keeps the whole panel
    // inside the 32 x 512 bank.
    for (int r = 0; r < 64; r += 2)
        for (int c = 0; c < 64; c += 2)
            if (rng() % 3)
                *mpchar[kMapCells + 64 * r + c] = {1, 0, static_cast<uint16_t>(rng() % 16 * 2),
                                                   static_cast<uint16_t>(rng() % 256 * 2)};
    struct Case {
        int type, quadrant, border, from, to;
    };
    for (Case k : {Case{10, 2, 1, 0, 0}, Case{11, 0, 0, 4, 9}}) {
        SCOPED_TRACE(k.type);
        PrintParam p = param(k.type);
        p.bank_map = 1;
        p.map_cell = static_cast<uint8_t>(k.quadrant);
        p.borderline = static_cast<uint8_t>(k.border);
        p.map_line_from = static_cast<uint8_t>(k.from);
        p.map_line_to = static_cast<uint8_t>(k.to);
        p.title_out = 1;
        Page page = print(p, true);
        ASSERT_TRUE(page.valid);
        const bool large = k.type == 10;
        EXPECT_EQ(page.name, large ? "map" : "map_small");
        const int g = k.border ? 2 : 0, c = large ? 32 : 16, n = large ? 32 : 64;
        // The band keeps its full height even if few rows are printed: 32 * 32 and 64 * 16 both
        // give 1024. Borders add 2 pixels for each row of panels, 32 on the large sheet.
        const int band = 1024 + (k.border ? (n / 2) * 2 : 0);
        ASSERT_EQ(page.height, static_cast<uint32_t>(band + 8 * p1_));
        const int x0 = 12 * w1_, PX = 2 * c + g, PY = 2 * c + g;
        const int offset = kQuadrantOffset[k.quadrant];
        const int top = 7 * p1_;
        const int r_first = large ? 0 : k.from, r_last = large ? 31 : k.to;
        // Map row and page position advance separately: the range's first row stands at the top of
        // the band, whatever its number. For rows 4 to 9 the panels of rows 4, 6 and 8 fill the
        // first three steps.
        for (int r0 = r_first, y = top; r0 <= r_last; r0 += 2, y += PY)
            for (int k2 = 0, x = x0; k2 < n; k2 += 2, x += PX) {
                const MapCell& m = *mpchar[kMapCells + 64 * r0 + k2 + offset];
                for (int i = 0; i < 2; ++i)
                    for (int j = 0; j < 2; ++j) {
                        const ScreenCell& cell =
                            *plchar[3 * kPanelCells + m.column + 32 * m.row + 32 * i + j];
                        for (int py = 0; py < c; ++py)
                            for (int px = 0; px < c; ++px)
                                ASSERT_EQ(page.at(x + c * j + px, y + c * i + py),
                                          m.used ? cell_pixel(3, cell, 0, false, c, px, py)
                                                 : 254)
                                    << r0 << "," << k2 << " " << px << "," << py;
                    }
            }
        // Three panel rows cover the range 4 to 9, so the band from the fourth step down must be
        // empty. Sampling every seventh line and fifth column keeps this quick.
        if (!large) {
            // Rows outside the range stay background.
            for (int y = top + 3 * PY; y < top + band; y += 7)
                for (int x = x0; x < x0 + 64 * c; x += 5) ASSERT_EQ(page.at(x, y), 254);
        }
    }
}

// An OBJ2 part's bytes.
Obj2Part o2part(bool large, int character, int x, int y, int flip, int palette) {
    Obj2Part p{};
    p.b[0] = static_cast<uint8_t>(0x80 | (large ? 0x40 : 0) | (character >> 8 & 15));
    p.b[1] = static_cast<uint8_t>(character);
    p.b[2] = static_cast<uint8_t>(x);
    p.b[3] = static_cast<uint8_t>(y);
    // Flip bit 0 moves to bit 6 and flip bit 1 to bit 7; the palette sits from bit 1 up. Flip 3
    // with palette 5 gives 0x40 | 0x80 | 0x0A = 0xCA.
    p.b[4] = static_cast<uint8_t>((flip & 1) << 6 | (flip & 2) << 6 | palette << 1);
    return p;
}

// The canvas pixel (u, v) relative to the object's centre of an OBJ2 object drawn through the
// character image at magnification m: the last part covering it wins; else `behind`. Dot by dot
// (`real`) a part's colour-0 dots let what is below show.
int obj2_pixel(const Obj2Object& o, int sizemode, int m, int d, int u, int v, int behind,
               bool real = false) {
    // Each size mode has a pair, the small width and then the large one: mode 0 is 8 and 16, mode
    // 1 is 8 and 32.
    static const int widths[12] = {8, 16, 8, 32, 8, 64, 16, 32, 16, 64, 32, 64};
    int value = behind;
    for (const Obj2Part& p : o.part) {
        if (!p.used()) continue;
        const int W = widths[sizemode * 2 + p.large()];
        // The part's offset is scaled by m alone, while its height is divided by d. With d 2 the
        // picture shrinks but the parts keep their distances.
        const int lx = u - m * p.x(), ly = v - m * p.y();
        if (lx < 0 || ly < 0 || lx >= m * W || ly >= m * W / d) continue;
        const int flip = (p.b[4] >> 6 & 1) | (p.b[4] >> 7) << 1;
        int c = lx / (8 * m), r = ly / (8 * m / d);
        const int n = W / 8;
        const int cc = (flip & 1) ? n - 1 - c : c, rr = (flip & 2) ? n - 1 - r : r;
        const int ch = p.character();
        // The row and column digits wrap on their own and the upper digit stays. The right
        // neighbour of 0x20F is 0x200, not 0x210.
        const int number = (ch & 0xF00) + (((ch >> 4 & 15) + rr) % 16) * 16 + ((ch & 15) + cc) % 16;
        const int palette = p.b[4] >> 1 & 7;
        // Palette 0 is passed so that `dot` is the bare colour number. It must be tested for 0
        // before the palette is added, since with palette 3 a transparent dot would otherwise read
        // 0x30.
        const int dot = char_pixel(number / 1024, number % 1024, flip, 0, 1, m, d, lx % (8 * m),
                                   ly % (8 * m / d));
        if (!real || dot != 0) value = dot | palette << 4;
    }
    return value;
}

TEST_F(Sheets, Obj2ObjectSheetMatchesItsParts) {
    obj2param[1] = {0, 2, 1, 0, 0};  // colour bank 2, upper half, size mode 0
    Obj2Object& a = *OBJ2Data[1].obj[3];
    a.part[0] = o2part(true, 0x20F, -8, -8, 0, 3);  // wraps from column 15 to column 0
    a.part[1] = o2part(false, 0x3FF, 0, -4, 3, 5);  // over part 0, doubly flipped
    Obj2Object& b = *OBJ2Data[1].obj[7];
    // The used part sits in slot 5 with empty slots before it, so a reader that stopped at the
    // first unused part would lose it.
    b.part[5] = o2part(true, 0x011, -20, -12, 1, 1);
    PrintParam p = param(12);
    p.bank_obj2 = 1;
    p.obj_from = 0;
    p.obj_to = 9;
    p.print_size = 1;  // magnification 4
    for (int vmode : {0, 1}) {
        SCOPED_TRACE(vmode);
        obj2param[1].vmode = vmode;
        Page page = print(p, vmode == 0);
        ASSERT_TRUE(page.valid);
        EXPECT_EQ(page.name, "OBJ Mark.II");
        const int m = 4, d = vmode ? 2 : 1;
        const int hb = m * 16 / d;  // both objects are 16 high
        ASSERT_EQ(page.height, static_cast<uint32_t>(p1_ + hb));
        // Page colours 0-127 are the bank's upper half.
        EXPECT_EQ(page_red(page, 5), job_red(color_data[2].colours[133].red));
        // `left` and `top` are the corner of the object's box relative to its centre; adding them,
        // magnified, turns a page position into the coordinates obj2_pixel takes.
        struct Obj {
            const Obj2Object* o;
            int x, left, top, width;
        };
        // A column is at least 18 small letters wide: with 6 pixel letters 108, more than the 64
        // pixel picture. The second object then starts at 108 + 8 = 116.
        const int colw_a = std::max(18 * w0_, m * 16), colw_b = std::max(18 * w0_, m * 16);
        for (Obj ob : {Obj{&a, 0, -8, -8, colw_a}, Obj{&b, colw_a + 8, -20, -12, colw_b}})
            for (int v = 0; v < hb; ++v)
                for (int u = 0; u < m * 16; ++u)
                    ASSERT_EQ(page.at(ob.x + u, p1_ + v),
                              obj2_pixel(*ob.o, 0, m, d, u + m * ob.left, v + m * ob.top, 0))
                        << u << "," << v;
    }
    // With the character-number picture and the position list the band grows by both.
    p.chr_no = 1;
    p.pos_data = 1;
    p.title_out = 1;
    obj2param[1].vmode = 0;
    Page page = print(p);
    ASSERT_TRUE(page.valid);
    // The title block takes 8 * p1_. Then come two pictures of 64 with a text line each, one more
    // p1_ line, and a p0_ line for each part of the object that has more of them, here two.
    EXPECT_EQ(page.height, static_cast<uint32_t>(8 * p1_ + 2 * (p1_ + 64) + p1_ + 2 * p0_));
}

TEST_F(Sheets, SequenceSheetsCountOnlyTheirPresentSequences) {
    // OBJ: sequence 2 with two steps of one object of one 16x16 part, sequence 3 empty.
    objbk[0] = {1, 0, 3, 0, 0, 0, 0};  // characters of bank 1, second name base page 3
    *objchr[4][0] = {0x81, 1, 0, 2, 0, -3, -5, 0, 0x10E};
    seqdata[2]->step[0] = {10, 4};
    seqdata[2]->step[5] = {0x3C, 4};
    PrintParam p = param(8);
    p.seq_from = 1;
    p.seq_to = 3;
    Page page = print(p, true);
    ASSERT_TRUE(page.valid);
    EXPECT_EQ(page.name, "OBJ(SEQ)");
    // Sequence 2 alone takes room: 1 and 3 are in the range but empty and add nothing to the
    // height.
    ASSERT_EQ(page.height, static_cast<uint32_t>(2 * p1_ + 16 + p1_));
    // The step's object at its natural size: page 3, characters wrapping at column 15, flipped
    // across; colour-0 dots leave pixel 0.
    for (int v = 0; v < 16; ++v)
        for (int u = 0; u < 16; ++u) {
            const int c = 1 - u / 8, r = v / 8;
            const int n = 3 * 256 + r * 16 + (14 + c) % 16;
            // The sheet draws the object from the corner of its box, so its position of -3, -5
            // does not shift it. Palette 2 is added only to dots that are not 0.
            const int dot = char_pixel(1, n, 1, 0, 1, 1, 1, u % 8, v % 8);
            ASSERT_EQ(page.at(u, 2 * p1_ + v), dot ? dot | 2 << 4 : 0) << u << "," << v;
        }

    // OBJ2: sequence 0 with three steps, sequence 1 empty, a step of an empty object.
    *OBJ2Data[0].obj[1] = Obj2Object{};
    OBJ2Data[0].obj[1]->part[0] = o2part(true, 0x100, -8, -8, 0, 2);
    OBJ2Data[0].seq[0].step[0] = {5, 1};
    OBJ2Data[0].seq[0].step[2] = {0xFF, 1};
    OBJ2Data[0].seq[0].step[3] = {1, 9};
    p = param(13);
    p.seq_from = 0;
    p.seq_to = 1;
    page = print(p, true);
    ASSERT_TRUE(page.valid);
    EXPECT_EQ(page.name, "OBJ SEQ Mark.II");
    // The step of the empty object adds no height; the row is as high as the 16 pixel object of
    // the other two steps.
    ASSERT_EQ(page.height, static_cast<uint32_t>(p1_ + 16 + 2 * p1_));
    // The first step's object, dot by dot over pixel 0, below its labels.
    for (int v = 0; v < 16; ++v)
        for (int u = 0; u < 16; ++u)
            ASSERT_EQ(page.at(u, 2 * p1_ + v),
                      obj2_pixel(*OBJ2Data[0].obj[1], 0, 1, 1, u - 8, v - 8, 0, true));
}

// The road of a page to the colour printer: the printer table pipes it through xwdprint, whose
// stream carries the page's palette and pixels unchanged.
TEST_F(Sheets, Pr801PrintsThePageThroughXwdprint) {
    PrintParam p = param(4);
    p.bitmode = 1;
    const Page page = print(p);
    ASSERT_TRUE(page.valid);
    const std::string out = dir_.file("stream");
    const std::string table = dir_.file("KIV_PRINTER.INF");
    // The page's name is appended to the command, so the closing `<` makes it the input of
    // xwdprint. The stream lands in `out` for the comparison.
    kivtest::write_file(table, "pr801\t'" + kivtest::built_program("xwdprint") + "' -bcut > '" +
                                   out + "' <\n");
    const std::string path = write_job(p);
    kivtest::Process::Options opts;
    opts.env["DISPLAY"] = server_->display_name();
    opts.env["ASAN_OPTIONS"] = "detect_leaks=0";
    opts.env["KIV_PRINTER_TABLE"] = table;
    opts.cwd = dir_.path();
    auto r = kivtest::run({kivtest::built_program("print_colours_small"), path, "pr801"}, opts);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // Sent to a printer, the job file is removed after the run, unlike with DISPLAY; so the
    // reference page had to be printed first and a new job written.
    EXPECT_FALSE(kivtest::file_exists(path));
    // The literals are split because a hex escape takes in all hex digits that follow: "\x1bc1"
    // would be read as one character, and "\x1ce" likewise.
    std::string expected = "\x1b" "c1" "\x1c" "y,1,8,0,." "\x1c" "e,,." "\x1c" "q0,0,768.";
    for (int i = 0; i < 256; ++i)
        for (int k = 0; k < 3; ++k) expected += static_cast<char>(page.colours[12 * i + 5 + 2 * k]);
    expected += "\x1cv0,,.\x1ci1280," + std::to_string(page.height) + ",,1/1,1/1,.";
    expected.append(page.pixels.begin(), page.pixels.end());
    expected += "\n\x1b" "c1";
    // Comparing inside EXPECT_TRUE keeps a mismatch from pouring the whole binary stream into the
    // test log.
    EXPECT_TRUE(kivtest::read_file(out) == expected);
}

TEST_F(Sheets, MarkIIJobsCutShortNameTheirArea) {
    PrintParam p = param(12);
    std::vector<uint8_t> bytes = print_job_bytes(p);
    // Six names of 16 bytes make 96, the offset at which the 12 parameter bytes begin. A cut
    // inside those is reported as COLOR, like one in the colours.
    const size_t names = 6 * (std::strlen("work/file00") + 5);
    struct Case {
        size_t length;
        const char* message;
    };
    // The cuts fall just short of an area's end: one byte for colours and sequences, one 64 byte
    // character, one 6 byte part. An area that is nearly whole must still be refused under its own
    // name.
    const Case cases[] = {
        {5, " READ ERROR (FILE NAME) !!!\n"},
        {names + 4, " READ ERROR (COLOR) !!!\n"},
        {names + 12 + 1535, " READ ERROR (COLOR) !!!\n"},
        {names + 12 + 1536 + 64 * 4095, " READ ERROR (CHARACTER) !!!\n"},
        {names + 12 + 1536 + 262144 + 6 * 4095, " READ ERROR (OBJ2) !!!\n"},
        {bytes.size() - 1, " READ ERROR (OBJ2SEQ) !!!\n"},
    };
    // The sum pins the layout that the cuts rely on: 96 + 12 + 1536 + 262144 + 24576 + 2048 =
    // 290412 bytes.
    ASSERT_EQ(bytes.size(), names + 12 + 1536 + 262144 + 24576 + 2048);
    for (const Case& c : cases)
        for (const char* program : {"print_sprites2", "print_sprite2_seqs"}) {
            // The job is written anew for each run because the program removes it even when it
            // fails. Both programs read all areas, so both must give the same message.
            std::string path = dir_.file("job");
            kivtest::write_file(path, std::string(bytes.begin(), bytes.begin() + static_cast<long>(c.length)));
            auto r = run_program(program, path);
            EXPECT_EQ(r.status, 1) << c.message;
            EXPECT_EQ(r.out, path + c.message);
            EXPECT_FALSE(kivtest::file_exists(path));
        }
    // A name that does not end within 255 characters.
    std::string path = dir_.file("job");
    kivtest::write_file(path, std::string(300, 'A'));
    auto r = run_program("print_sprites2", path);
    EXPECT_EQ(r.out, path + " READ ERROR (FILE NAME) !!!\n");
}

TEST_F(Sheets, JobsThatMakeNoSenseAreRefused) {
    struct Case {
        const char* what;
        int type;
        std::function<void(std::vector<uint8_t>&)> spoil;
        const char* message;
    };
    // Numbers in the job have their highest byte first, so the value is stored from the top byte
    // down.
    auto at32 = [](std::vector<uint8_t>& b, size_t o, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[o + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
    };
    // The first cell follows 660 bytes of names and parameters, 1536 of colours and 65536 of
    // characters (1024 of 64 bytes).
    const size_t cells = 660 + 1536 + 65536;
    const size_t mark2 = 6 * (std::strlen("work/file00") + 5);
    // Each case changes a complete job without changing its length, so the reader gets past its
    // length checks to the value. Many values are the first beyond the limit: row 64 of 0 to 63,
    // sequence 16 of 0 to 15, character 0x400 = 1024. Cell, map and step cases also set the byte
    // that marks the entry as used.
    const Case cases[] = {
        {"colour bit mode", 3, [](auto& b) { b[15] = 3; }, "PARAMETER"},
        {"colour name", 4, [](auto& b) { b[0] = 1; std::memset(&b[16], 'A', 100); }, "FILE NAME"},
        {"screen quadrant", 5, [&](auto& b) { at32(b, 636, 33); }, "PARAMETER"},
        {"screen character", 5, [&](auto& b) { b[cells + 3] = 1; b[cells + 4] = 4; }, "SCREEN"},
        {"screen palette", 6, [&](auto& b) { b[cells + 3] = 1; b[cells + 2] = 16; }, "SCREEN"},
        {"screen rows", 6, [](auto& b) { b[9] = 10; b[10] = 64; }, "LINE RANGE"},
        {"screen rows backwards", 6, [](auto& b) { b[9] = 10; b[10] = 9; }, "LINE RANGE"},
        {"character size", 5, [&](auto& b) { at32(b, 632, 2); }, "PARAMETER"},
        {"panel width", 9, [&](auto& b) { at32(b, 652, 6); }, "PARAMETER"},
        {"panel range", 9, [](auto& b) { b[622] = 0x40; }, "PANEL RANGE"},
        {"map rows", 11, [](auto& b) { b[9] = 3; b[10] = 70; }, "LINE RANGE"},
        {"map panel row", 10,
         [&](auto& b) { size_t m = cells + 6 * 16384; b[m] = 1; b[m + 4] = 2; }, "MAP"},
        {"sequence range", 8, [](auto& b) { b[13] = 2; b[14] = 16; }, "SEQUENCE RANGE"},
        {"size pair", 8, [&](auto& b) { at32(b, 640, 6); }, "PARAMETER"},
        {"step object", 8,
         [&](auto& b) { size_t s = cells + 64 * 1280; b[s] = 1; b[s + 1] = 64; }, "OBJ[SEQ]"},
        {"OBJ2 size mode", 12, [&](auto& b) { b[mark2 + 1] = 6; }, "PARAMETER"},
        {"OBJ2 magnification", 12, [&](auto& b) { b[mark2 + 11] = 8; }, "PARAMETER"},
        {"OBJ2 range", 12, [&](auto& b) { b[mark2 + 3] = 5; b[mark2 + 4] = 64; }, "OBJ RANGE"},
        {"OBJ2 sequences", 13, [&](auto& b) { b[mark2 + 4] = 16; }, "SEQUENCE RANGE"},
        {"OBJ2 step object", 13,
         [&](auto& b) { size_t s = b.size() - 2048; b[s] = 1; b[s + 1] = 70; }, "OBJ2SEQ"},
    };
    for (const Case& c : cases) {
        PrintParam p = param(c.type);
        p.pnl_to = 3;
        std::vector<uint8_t> b = print_job_bytes(p);
        c.spoil(b);
        std::string path = dir_.file("job");
        kivtest::write_file(path, std::string(b.begin(), b.end()));
        auto r = run_program(print_program_name(c.type), path);
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_EQ(r.out, path + " DATA ERROR (" + c.message + ") !!!\n") << c.what;
        EXPECT_FALSE(kivtest::file_exists(path)) << c.what;
    }
}

}  // namespace
