// Print job files of every type against bytes laid out by hand, and the printer program's start
// without a shell: its two arguments, the background start, a missing program, a short write.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "editor/files/files_state.hpp"
#include "editor/files/print_job.hpp"
#include "editor/obj2/obj2_state.hpp"
#include "testing/process.hpp"
#include "testing/xvfb.hpp"

namespace {

using Bytes = std::vector<uint8_t>;

// Stores v high byte first, whatever the host's own byte order. The casts drop everything above
// the low 16 bits.
void put16(Bytes& b, size_t at, unsigned v) {
    b[at] = static_cast<uint8_t>(v >> 8);
    b[at + 1] = static_cast<uint8_t>(v);
}
// Built from two put16 calls, high half first: 2080 is 0x00000820 and is laid down as 00 00 08 20.
void put32(Bytes& b, size_t at, uint32_t v) {
    put16(b, at, v >> 16);
    put16(b, at + 2, v & 0xFFFF);
}
// Leaves the terminating NUL out, so the name ends properly only in a buffer that was zero-filled
// first and is long enough.
void put_name(Bytes& b, size_t at, const char* name) { std::memcpy(&b[at], name, std::strlen(name)); }

// The pools are shared by the whole suite and are not reset between tests. Bank settings written
// by one test stay for the next, so a test sets the bank fields its result depends on.
class PrintJob : public ::testing::Test {
protected:
    // Runs once for this suite and again for PrinterStart, which inherits it. The two allocations
    // are asserted first because the loops below write through the pool pointers.
    static void SetUpTestSuite() {
        ASSERT_EQ(alloc_pools(), 0);
        ASSERT_EQ(OBJ2MainInitial(), 1);
        // Distinct contents everywhere, so a byte taken from the wrong bank shows.
        for (int i = 0; i < kBanks * kCharsPerBank; ++i)
            for (int p = 0; p < 64; ++p) chars[i]->dot[p] = static_cast<uint8_t>(i * 7 + p);
        // The bank number is stored twice, in the first byte and in the top four bits of the word.
        // Colour 128 of bank 3 therefore has the word 0x3080.
        for (int b = 0; b < kBanks; ++b)
            for (int i = 0; i < 256; ++i) {
                ColorEntry& c = color_data[b].colours[i];
                c = {static_cast<uint8_t>(b), static_cast<uint8_t>(i & 31),
                     static_cast<uint8_t>(i >> 3), 0x5A, static_cast<uint16_t>(b << 12 | i)};
            }
        // A slot's number is part of its path, so a name found in a job tells which table entry it
        // came from.
        for (int s = 0; s < kFileSlots; ++s) {
            std::memset(fname_tbl[s], 0, kSlotPath);
            std::snprintf(fname_tbl[s], kSlotPath, "dir/slot%02d", s);
        }
        for (int i = 0; i < kBanks * kScreenCells; ++i)
            *scchar[i] = {1, 0, static_cast<uint8_t>(i % 8), 1, static_cast<uint16_t>(i % 1024)};
        // The last field is the running index over the banks: cell 5 of bank 1 holds 16384 + 5 and
        // so shows its bank.
        for (int i = 0; i < kBanks * kPanelCells; ++i)
            *plchar[i] = {2, 1, static_cast<uint8_t>(i % 8), 1, static_cast<uint16_t>(i)};
        for (int i = 0; i < kBanks * kMapCells; ++i)
            *mpchar[i] = {1, 0, static_cast<uint16_t>(i % 32), static_cast<uint16_t>(i)};
        // The -5 checks a signed field, which has to come out as the byte 0xFB. Object numbers run
        // on over the banks, so object 3 of bank 2 is k = 2 * 64 + 3 = 131.
        for (int k = 0; k < kBanks * kObjObjects; ++k)
            for (int p = 0; p < kObjParts; ++p)
                *objchr[k][p] = {0x81, 1, 2, 3, 4, -5, 6, 0, static_cast<uint16_t>(k * 2 + p)};
        // A step holds its sequence's running number and its own position, so both can be checked
        // from one two-byte record.
        for (int k = 0; k < kBanks * kSequences; ++k)
            for (int i = 0; i < kSeqSteps; ++i)
                seqdata[k]->step[i] = {static_cast<uint8_t>(k), static_cast<uint8_t>(i)};
    }

    // Value initialisation zeroes the fields a test does not set: type 0, every bank 0, empty
    // ranges and options off.
    PrintParam base() {
        PrintParam p{};
        std::strcpy(p.queue, "pr801");
        std::strcpy(p.job_name, "job_=1");
        return p;
    }
};

// The sizes add up from fixed blocks. The header with its colours is 2196 bytes and a character
// bank 65536, giving 67732. Screen or map cells add 24576, panel cells 98304, objects 81920 and
// sequences 2048. Type 10 is 67732 + 98304 + 24576 = 190612.
TEST_F(PrintJob, SizesOfEveryType) {
    // Options, 256 colours of 6 bytes, four character banks of 65536, 64 objects of 64 six-byte
    // parts, and the sequences. The name block is added separately because its length depends on
    // the paths.
    const size_t obj2 = 3 * 0 + 12 + 1536 + 262144 + 24576 + 2048;
    // The six OBJ2 names: "dir/slotNN" + extension + NUL = 15 bytes each.
    const size_t sizes[kPrintTypes] = {67732,  67732,  67732,  2196,   2196,   92308,  92308,
                                       149652, 151700, 166036, 190612, 190612, obj2 + 6 * 15,
                                       obj2 + 6 * 15};
    for (int t = 0; t < kPrintTypes; ++t) {
        PrintParam p = base();
        p.type = t;
        EXPECT_EQ(print_job_bytes(p).size(), sizes[t]) << "type " << t;
    }
    PrintParam p = base();
    // The first number past the table. An unknown type gives an empty job, which the caller can
    // tell from any valid one.
    p.type = 14;
    EXPECT_TRUE(print_job_bytes(p).empty());
}

// Builds the whole expected job by hand and compares it byte for byte. The bank records are given
// values different from the PrintParam defaults, so the test shows which of the two a header field
// is taken from.
TEST_F(PrintJob, CharacterSheetByHand) {
    cgbank[2] = BankRecord{};
    cgbank[2].bitmode = 1;
    cgbank[2].colbank = 3;
    cgbank[2].half = 1;
    cgbank[2].quarter = 2;
    scbank[1].charsize = 1;
    PrintParam p = base();
    p.type = 1;
    p.bank_chr = 2;
    p.bank_scr = 1;
    p.bank_col = 0;
    p.title_out = 1;
    p.paper_cut = 1;
    p.scr_cell = 3;
    p.chr_no = 1;
    // These range values equal their offsets in the header, 9, 10, 11 and 14, so a swapped field
    // shows up at once in the expected bytes.
    p.scr_line_from = 9;
    p.scr_line_to = 10;
    p.obj_from = 11;
    p.seq_to = 14;
    p.chr_from = 0x123;
    // A negative end must survive as two's complement: -2 is written as FF FE at offset 618.
    p.chr_to = -2;
    p.pnl_from = 7;
    p.pnl_to = 8;
    p.bank_obj = 1;
    objbk[1].sizepair = 4;
    objbk[1].namebase1 = 2;
    objbk[1].namebase2 = 3;
    p.bank_pnl = 3;
    plbank[3].pnl_w = 5;
    plbank[3].pnl_h = 1;

    // Zero-filled, so padding, unset options and the tails of the name fields are compared as
    // zeros too.
    Bytes e(67732, 0);
    e[0] = 1, e[1] = 1, e[2] = 3, e[3] = 1, e[9] = 9, e[10] = 10, e[11] = 11, e[14] = 14;
    e[15] = 1;
    put_name(e, 16, "dir/slot07");   // COL of colour bank 3
    put_name(e, 116, "dir/slot02");  // CGX 2
    // Six name fields of 100 bytes fill offsets 16 to 615. The four that a character sheet has no
    // file of its own for get the colour slot of bank_col, 4 + 0.
    for (int k = 2; k < 6; ++k) put_name(e, 16 + 100 * k, "dir/slot04");  // COL of bank_col 0
    put16(e, 616, 0x123);
    put16(e, 618, 0xFFFE);
    put16(e, 620, 7);
    put16(e, 622, 8);
    put32(e, 624, 1);
    put32(e, 628, 2);
    put32(e, 632, 1);
    put32(e, 636, 2080);
    put32(e, 640, 4);
    put32(e, 644, 2);
    put32(e, 648, 3);
    put32(e, 652, 5);
    put32(e, 656, 1);
    // The colours come from bank 3, which the character bank names as its colbank, and not from
    // bank_col 0. The 256 records of 6 bytes run from 660 up to 2196, where the dots begin.
    for (int i = 0; i < 256; ++i) {
        size_t at = 660 + 6 * i;
        e[at] = 3, e[at + 1] = static_cast<uint8_t>(i & 31), e[at + 2] = static_cast<uint8_t>(i >> 3);
        e[at + 3] = 0x5A;
        put16(e, at + 4, 3 << 12 | i);
    }
    // Character 0 of bank 2 is number 2 * 1024 in the pool. Its 64 dots are stored one byte each.
    for (int n = 0; n < 1024; ++n)
        for (int q = 0; q < 64; ++q)
            e[2196 + 64 * n + q] = static_cast<uint8_t>((2048 + n) * 7 + q);
    Bytes got = print_job_bytes(p);
    ASSERT_EQ(got.size(), e.size());
    // ASSERT stops at the first difference, so a shifted block gives one message with its offset
    // instead of thousands.
    for (size_t i = 0; i < e.size(); ++i) ASSERT_EQ(got[i], e[i]) << "offset " << i;
}

// With no character bank involved, the bit mode comes from the PrintParam itself, and all six name
// fields get the colour slot 4 + 2 = 6.
TEST_F(PrintJob, ColourSheetNamesItsColourSlotSixTimes) {
    PrintParam p = base();
    p.type = 3;
    p.bank_col = 2;
    p.bitmode = 2;
    Bytes got = print_job_bytes(p);
    ASSERT_EQ(got.size(), 2196u);
    EXPECT_EQ(got[15], 2);
    for (int k = 0; k < 6; ++k)
        EXPECT_STREQ(reinterpret_cast<const char*>(&got[16 + 100 * k]), "dir/slot06");
    EXPECT_EQ(got[660], 2);  // colours of bank 2
}

// map_pbank links map 2 to panel bank 1, and that link must win over bank_pnl 0 in the parameters.
// The bit mode, panel size, panel file name and cells are then all those of bank 1.
TEST_F(PrintJob, MapSheetTakesTheMapsPanelBank) {
    map_pbank[2] = 1;
    plbank[1].bitmode = 2;
    plbank[1].charbank = 3;
    plbank[1].pnl_w = 3;
    plbank[1].pnl_h = 4;
    // Gives bank 0 a different width, so a job that followed bank_pnl would fail the width check
    // at offset 655.
    plbank[0].pnl_w = 1;
    PrintParam p = base();
    p.type = 10;
    p.bank_map = 2;
    p.bank_pnl = 0;
    p.map_cell = 1;
    p.scr_cell = 2;
    p.map_line_from = 5;
    p.map_line_to = 6;
    Bytes got = print_job_bytes(p);
    ASSERT_EQ(got.size(), 190612u);
    EXPECT_EQ(got[2], 1);
    // The map's line range lands in the same two header bytes that carry the screen lines in a
    // screen job.
    EXPECT_EQ(got[9], 5);
    EXPECT_EQ(got[10], 6);
    EXPECT_EQ(got[15], 2);
    EXPECT_STREQ(reinterpret_cast<const char*>(&got[416]), "dir/slot21");  // PNL 1
    EXPECT_STREQ(reinterpret_cast<const char*>(&got[516]), "dir/slot18");  // MAP 2
    EXPECT_EQ(got[639], 32);  // the cell value of map_cell 1
    // Offsets 655 and 659 are the low bytes of the big-endian 32-bit values at 652 and 656.
    EXPECT_EQ(got[655], 3);
    EXPECT_EQ(got[659], 4);
    EXPECT_EQ(got[2196], static_cast<uint8_t>(3 * 1024 * 7));  // character bank 3
    // Panel cell 5 of bank 1, then map cell 7 of map 2.
    const size_t cells = 2196 + 65536;
    const uint8_t cell5[6] = {2, 1, 5, 1, (16384 + 5) >> 8, (16384 + 5) & 0xFF};
    EXPECT_EQ(std::memcmp(&got[cells + 6 * 5], cell5, 6), 0);
    // Map cells follow the 16384 panel cells of 6 bytes: 67732 + 98304 = 166036. A map cell is two
    // bytes and two 16-bit words; cell 7 of map 2 has index 8199, or 0x2007, hence the bytes 20 07
    // at its end.
    const size_t map = cells + 6 * 16384;
    const int mi = 2 * 4096 + 7;
    const uint8_t map7[6] = {1, 0, 0, mi % 32, mi >> 8, mi & 0xFF};
    EXPECT_EQ(std::memcmp(&got[map + 6 * 7], map7, 6), 0);
}

TEST_F(PrintJob, ScreenAndObjectRecords) {
    scbank[3].charbank = 1;
    PrintParam p = base();
    p.type = 5;
    p.bank_scr = 3;
    Bytes got = print_job_bytes(p);
    // Index 13318 leaves 6 both modulo 8 and modulo 1024, so the expected cell is 1, 0, 6, 1, 0,
    // 6. Its place in the job counts from the start of the bank, not of the pool.
    const int si = 3 * 4096 + 1030;
    const uint8_t cell[6] = {1, 0, static_cast<uint8_t>(si % 8), 1,
                             static_cast<uint8_t>((si % 1024) >> 8),
                             static_cast<uint8_t>(si % 1024)};
    EXPECT_EQ(std::memcmp(&got[2196 + 65536 + 6 * 1030], cell, 6), 0);

    objbk[2].charbank = 0;
    objbk[2].vmode = 1;
    p = base();
    p.type = 8;
    p.bank_obj = 2;
    got = print_job_bytes(p);
    EXPECT_EQ(got[15], 1);
    EXPECT_EQ(got[635], 1);  // V mode
    // Object 131, part 9 holds the character word 131 * 2 + 9 = 271, written as 01 0F. An object
    // takes 1280 bytes, 128 parts of 10.
    const int k = 2 * 64 + 3;
    const uint16_t ch = static_cast<uint16_t>(k * 2 + 9);
    const uint8_t part[10] = {0x81, 1, 2, 3, 4, 0xFB, 6, 0, static_cast<uint8_t>(ch >> 8),
                              static_cast<uint8_t>(ch)};
    EXPECT_EQ(std::memcmp(&got[2196 + 65536 + 1280 * 3 + 10 * 9], part, 10), 0);
    // Sequences come after the bank's 64 objects, 128 bytes for each with two bytes per step.
    // Sequence 4 of bank 2 is number 36 in the pool.
    const size_t seqs = 2196 + 65536 + 1280 * 64;
    EXPECT_EQ(got[seqs + 128 * 4 + 2 * 10], 2 * 16 + 4);
    EXPECT_EQ(got[seqs + 128 * 4 + 2 * 10 + 1], 10);
}

// An OBJ2 job has its own layout: six NUL-ended names packed without padding, 12 option bytes,
// colours, four character banks, objects, then sequences. The colours start at 128, so the second
// half of the bank precedes the first.
TEST_F(PrintJob, Obj2JobPutsTheObjHalfFirst) {
    obj2param[1] = {2, 3, 1, 4, 1};
    // The extension's case follows file_para of the slot: 1 at slot 25 gives ".obz", 0 at slot 7
    // gives ".COL".
    file_para[24 + 1] = 1;  // lower-case OBZ slot
    file_para[4 + 3] = 0;
    OBJ2Data[1].obj[5]->part[6].b[0] = 0x9C;
    OBJ2Data[1].seq[2].step[3] = {7, 8};
    PrintParam p = base();
    p.type = 12;
    p.bank_obj2 = 1;
    p.obj_from = 3;
    p.obj_to = 60;
    p.print_size = 0;
    p.title_out = 1;
    Bytes got = print_job_bytes(p);
    std::string names(reinterpret_cast<const char*>(got.data()), 6 * 15);
    // The explicit length of 90 is needed because a string built from the bare literal would end
    // at the first NUL.
    EXPECT_EQ(names, std::string("dir/slot25.obz\0dir/slot07.COL\0dir/slot00.CGX\0"
                                 "dir/slot01.CGX\0dir/slot02.CGX\0dir/slot03.CGX\0", 90));
    const uint8_t options[12] = {1, 4, 1, 3, 60, 0, 0, 0, 0, 0, 1, 2};
    EXPECT_EQ(std::memcmp(&got[90], options, 12), 0);
    const size_t colours = 102;
    EXPECT_EQ(got[colours + 1], 128 & 31);    // colour 128 first
    EXPECT_EQ(got[colours + 4], 3 << 4);     // word 0x3080, big-endian
    EXPECT_EQ(got[colours + 5], 0x80);
    EXPECT_EQ(got[colours + 6 * 128 + 5], 0);  // then colour 0
    const size_t objs = colours + 1536 + 262144;
    // Parts are 6 bytes here, 64 to an object, so part 6 of object 5 lies 6 * 326 = 1956 bytes
    // into the block.
    EXPECT_EQ(got[objs + 386 * 0 + 6 * (64 * 5 + 6)], 0x9C);
    const size_t seqs = objs + 24576;
    EXPECT_EQ(got[seqs + 128 * 2 + 6], 7);
    EXPECT_EQ(got[seqs + 128 * 2 + 7], 8);
    // For the sequence type, option bytes 3 and 4 carry the sequence range where type 12 has the
    // object range.
    p.type = 13;
    p.seq_from = 1;
    p.seq_to = 2;
    got = print_job_bytes(p);
    EXPECT_EQ(got[90 + 3], 1);
    EXPECT_EQ(got[90 + 4], 2);
    EXPECT_EQ(got[90 + 11], 1);
}

// Job files are created under a relative name, so every test works inside its own temporary
// directory. PATH and the working directory belong to the whole process and are put back
// afterwards.
class PrinterStart : public PrintJob {
protected:
    kivtest::TempDir dir;
    std::string old_path, old_cwd;
    void SetUp() override {
        // Copied into a string at once, since the pointer from getenv may not outlive a later
        // setenv.
        old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
        char buf[4096];
        old_cwd = getcwd(buf, sizeof buf) ? buf : ".";
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
    }
    void TearDown() override {
        setenv("PATH", old_path.c_str(), 1);
        // Leaves the directory before the dir member is destroyed, which happens after TearDown.
        ASSERT_EQ(chdir(old_cwd.c_str()), 0);
    }
    // A stand-in printer program that records its arguments and the job's size.
    void fake_program(const std::string& name) {
        std::string path = dir.file(name);
        // printf repeats its format for each argument, giving "2|job|queue|", and wc adds the byte
        // count. Everything goes to args.tmp and is then renamed, so a test that waits for args
        // never reads a half-written file.
        kivtest::write_file(path, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"$(dirname \"$0\")/args.tmp\"\n"
                                  "wc -c < \"$1\" >> \"$(dirname \"$0\")/args.tmp\"\n"
                                  "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args\"\n");
        chmod(path.c_str(), 0755);
        // The old PATH stays behind the new directory because the script itself needs dirname, wc
        // and mv.
        setenv("PATH", (dir.path() + ":" + old_path).c_str(), 1);
    }
};

TEST_F(PrinterStart, ProgramGetsTheJobAndThePrinterNameAsTwoArguments) {
    fake_program("print_screen_large");
    PrintParam p = base();
    p.type = 5;
    p.paper_cut = 1;
    // A shell would run the command in this name and create the file x. It must arrive as one
    // unchanged argument.
    std::strcpy(p.job_name, "job_=1 $(touch x);'");
    // With 0 the call returns after the printer has ended, so args can be read straight away.
    // paper_cut adds "_cut" to the queue name.
    EXPECT_EQ(data_store2(p, 0), 1);
    EXPECT_EQ(kivtest::read_file(dir.file("args")), "2|job_=1 $(touch x);'|pr801_cut|92308\n");
    EXPECT_FALSE(kivtest::file_exists(dir.file("x")));

    // Without this the wait below would be satisfied by the file from the first run.
    std::remove(dir.file("args").c_str());
    p.paper_cut = 0;
    // With 1 the printer runs in the background, so the result has to be polled for.
    EXPECT_EQ(data_store2(p, 1), 1);
    EXPECT_TRUE(kivtest::eventually([&] { return kivtest::file_exists(dir.file("args")); }));
    EXPECT_EQ(kivtest::read_file(dir.file("args")), "2|job_=1 $(touch x);'|pr801|92308\n");
}

// Tells the two failures apart: -1 when no job file could be made, -3 when it was made but could
// not be written in full or printed. In both cases no job file may remain.
TEST_F(PrinterStart, RefusedTypesMissingProgramsAndShortWrites) {
    PrintParam p = base();
    p.type = 14;
    EXPECT_EQ(data_store2(p, 1), -1);
    EXPECT_FALSE(kivtest::file_exists(dir.file("job_=1")));

    // print_sprites is not delivered: the job file goes again and the failure is reported.
    setenv("PATH", dir.path().c_str(), 1);
    p.type = 7;
    EXPECT_EQ(data_store2(p, 1), -3);
    EXPECT_FALSE(kivtest::file_exists(dir.file("job_=1")));
    EXPECT_EQ(data_store2(p, 0), -3);
    EXPECT_FALSE(kivtest::file_exists(dir.file("job_=1")));

    // No such directory: nothing can be created.
    std::strcpy(p.job_name, "missing/job");
    EXPECT_EQ(data_store2(p, 1), -1);

    // A file-size limit cuts the write short: nothing is left behind.
    fake_program("print_chars_large");
    std::strcpy(p.job_name, "job_=2");
    p.type = 0;
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    // By default going over the limit kills the process with SIGXFSZ. Ignored, it makes the write
    // fail with an error that the code under test can handle.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Lowers the soft limit alone, so it can be raised again afterwards. 4096 bytes is well short
    // of the 67732 of a type 0 job.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    int rc = data_store2(p, 0);
    // Restored before the checks, so that the test's own output is not cut by the limit.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(rc, -3);
    EXPECT_FALSE(kivtest::file_exists(dir.file("job_=2")));
    EXPECT_FALSE(kivtest::file_exists(dir.file("args")));
}

// A link at the job's name: the printer would refuse it, so the job is not registered and the
// link's target (or where a dangling link points) stays as it is.
TEST_F(PrinterStart, ALinkAtTheJobsNameIsRefusedAndItsTargetKept) {
    fake_program("print_chars_large");
    PrintParam p = base();
    p.type = 0;
    kivtest::write_file(dir.file("precious"), "the user's file");
    // The second target does not exist: opening the job for creation through that link would make
    // the file, which is checked below.
    for (const char* target : {"precious", "nothing-yet"}) {
        SCOPED_TRACE(target);
        std::strcpy(p.job_name, "job_=link");
        // Clears the link left by the previous pass; on the first pass there is none, and the
        // failure does not matter.
        unlink(dir.file("job_=link").c_str());
        ASSERT_EQ(symlink(target, dir.file("job_=link").c_str()), 0);
        EXPECT_EQ(data_store2(p, 0), -1);
        EXPECT_EQ(kivtest::read_file(dir.file("precious")), "the user's file");
        EXPECT_FALSE(kivtest::file_exists(dir.file("nothing-yet")));
        struct stat st;
        // lstat looks at the link itself, where stat would follow it, so this shows that the
        // refusal left the link in place.
        EXPECT_TRUE(lstat(dir.file("job_=link").c_str(), &st) == 0 && S_ISLNK(st.st_mode));
        EXPECT_FALSE(kivtest::file_exists(dir.file("args"))) << "the printer was started";
    }
}

// The road from the pools to a printed page: the editor's job read by the real printer program.
TEST_F(PrinterStart, RealPrinterPrintsTheEditorsJob) {
    const std::string program = kivtest::built_program("print_chars_small");
    ASSERT_TRUE(kivtest::file_exists(program)) << "print_chars_small is not built in this tree";
    kivtest::Xvfb server;
    setenv("DISPLAY", server.display_name().c_str(), 1);
    // An empty program name gives the directory of the built programs, so the printer is found
    // there first.
    setenv("PATH", (kivtest::built_program("") + ":" + old_path).c_str(), 1);
    cgbank[0] = BankRecord{};
    PrintParam p = base();
    p.type = 2;
    p.chr_from = 0;
    p.chr_to = 255;
    std::strcpy(p.queue, "DISPLAY");
    EXPECT_EQ(data_store2(p, 0), 1);
    std::string page = kivtest::read_file(dir.file("job_=1"));
    // substr throws when its start lies past the end, so a short page has to stop the test here.
    ASSERT_GE(page.size(), 100u);
    // The length of 16 keeps the closing NUL in the comparison, so a longer title beginning with
    // the same words would fail.
    EXPECT_EQ(page.substr(100, 16), std::string("character small\0", 16));
}

}  // namespace
