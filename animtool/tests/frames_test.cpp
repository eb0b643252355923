// The frame store: file names, the SGI reader in both storages, preloading and the runs a
// frame is drawn in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "animtool/frames.hpp"
#include "animtool/tests/sgi_fixture.hpp"
#include "testing/process.hpp"

namespace {

using animtest::Planes;

// A picture whose three planes differ at every pixel: red = 10 r + x, green = 100 + it,
// blue = 200 - it, fourth = 50 + it.
Planes picture(int w, int h, int z) {
    // Indexed as p[channel][row][x], with row 0 at the top, as the sgi_fixture writers expect.
    Planes p(static_cast<size_t>(z),
             std::vector<std::vector<uint8_t>>(static_cast<size_t>(h),
                                               std::vector<uint8_t>(static_cast<size_t>(w))));
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) {
            // Unique per pixel only up to 10 columns; wider pictures repeat values, and large ones
            // wrap in the cast to a byte.
            int v = 10 * r + x;
            const int base[4] = {0, 100, 200, 50};
            // Row 2, x 1 has v = 21, which gives red 21, green 121, blue 179 and fourth 71.
            for (int c = 0; c < z; ++c) p[c][r][x] = static_cast<uint8_t>(c == 2 ? base[c] - v : base[c] + v);
        }
    return p;
}

// Passes the bytes through a real file, since readsgi takes a FILE*, and expects success. The
// record stays usable after the file is closed and deleted; the caller ends it with frame_release.
FrameRecord read(const std::string& bytes) {
    kivtest::TempDir d;
    kivtest::write_file(d.file("f"), bytes);
    FILE* f = std::fopen(d.file("f").c_str(), "rb");
    FrameRecord r;
    EXPECT_EQ(readsgi(f, &r), 1);
    std::fclose(f);
    return r;
}

// The record stores 6 bytes per pixel, rows from the top. In a picture 5 wide, x 2 of row 1 starts
// at byte (5 + 2) * 6 = 42.
const uint8_t* px(const FrameRecord& r, int x, int row) {
    return r.pixels + (static_cast<size_t>(row) * r.width + x) * 6;
}

TEST(SgiReader, BothStoragesPutEachChannelIntoItsByte) {
    const int w = 5, h = 3;
    // {storage, channels, byte that channel c fills}
    struct Case {
        bool rle;
        int z;
        std::vector<int> bytes;
    } cases[] = {
        {false, 3, {0, 1, 2}},
        {false, 4, {0, 1, 2, 3}},
        {true, 3, {0, 1, 2}},
        {true, 4, {3, 0, 1, 2}},  // four run-length channels: the first is the fourth byte
    };
    for (const Case& c : cases) {
        // All channels hold different values at a pixel, so a swapped channel or a flipped row
        // order shows up as a mismatch.
        Planes p = picture(w, h, c.z);
        FrameRecord r = read(c.rle ? animtest::sgi_rle(p) : animtest::sgi_verbatim(p));
        ASSERT_EQ(std::tie(r.width, r.height, r.channels), std::make_tuple(w, h, c.z));
        for (int row = 0; row < h; ++row)
            for (int x = 0; x < w; ++x) {
                const uint8_t* q = px(r, x, row);
                for (int ch = 0; ch < c.z; ++ch)
                    EXPECT_EQ(q[c.bytes[ch]], p[ch][row][x]) << c.rle << c.z << " " << x << "," << row;
                if (c.z == 3) {
                    // With three channels nothing in the file fills the fourth byte: the verbatim
                    // path leaves 255 there, the run-length path 0.
                    EXPECT_EQ(q[3], c.rle ? 0 : 255);
                }
                EXPECT_EQ(q[4] | q[5], 0);
            }
        frame_release(&r);
    }
}

// Checks the reader against files from an independent writer, so a misreading shared by the
// fixture and the reader can't go unnoticed. It needs the convert program at the path below.
TEST(SgiReader, ImageMagicksSgiFilesReadAsTheirPicture) {
    kivtest::TempDir d;
    // A 7x4 PPM with a colour per pixel, written as SGI verbatim and run-length by ImageMagick.
    std::string ppm = "P6\n7 4\n255\n";
    // Each value fits a byte: i * 9 reaches 243, 255 - i * 5 goes down to 120, and the last is 0,
    // 100 or 200.
    for (int i = 0; i < 28; ++i) ppm += {static_cast<char>(i * 9), static_cast<char>(255 - i * 5),
                                         static_cast<char>((i % 3) * 100)};
    kivtest::write_file(d.file("in.ppm"), ppm);
    for (const char* compress : {"None", "RLE"}) {
        std::string out = d.file(std::string("out-") + compress + ".sgi");
        auto r = kivtest::run({"/usr/bin/convert", d.file("in.ppm"), "-compress", compress, out});
        ASSERT_EQ(r.status, 0) << r.err;
        FrameRecord f = read(kivtest::read_file(out));
        ASSERT_EQ(f.width, 7);
        ASSERT_EQ(f.height, 4);
        for (int i = 0; i < 28; ++i) {
            // The PPM runs from the top row, 7 pixels to a row: i = 10 is x 3 of row 1.
            const uint8_t* q = px(f, i % 7, i / 7);
            // The PPM header is 11 characters long, so pixel i has its red at 11 + 3 * i, with
            // green and blue after it.
            EXPECT_EQ(q[0], static_cast<uint8_t>(ppm[11 + 3 * i]));
            EXPECT_EQ(q[1], static_cast<uint8_t>(ppm[12 + 3 * i]));
            EXPECT_EQ(q[2], static_cast<uint8_t>(ppm[13 + 3 * i]));
        }
        frame_release(&f);
    }
}

TEST(SgiReader, DamagedRunsStayInsideTheirScanline) {
    // A run longer than the scanline, a run cut off by the end of the file, and an offset past
    // the end: the picture keeps its size and nothing is written outside it.
    std::string s = animtest::sgi_header(true, 4, 2, 3);
    // The run data follows the 512-byte header and two tables of 4 bytes per scanline: 2 rows x 3
    // channels x 8 = 48 bytes, so it starts at 560.
    const unsigned long data = 512 + 2 * 3 * 8;
    for (int i = 0; i < 6; ++i) animtest::put32(s, i == 5 ? 99999 : data + (i == 1 ? 4 : 0));
    for (int i = 0; i < 6; ++i) animtest::put32(s, 0);
    s += "\x7f\x11\x00\x00";  // a repeat of 127
    s += "\x85\x01\x02";      // a literal of 5, cut off
    FrameRecord r = read(s);
    EXPECT_EQ(r.width, 4);
    // Scanlines are stored bottom first, so row 1 is the first scanline of channel 0. Its repeat
    // of 127 has to fill all four pixels and stop there.
    EXPECT_EQ(px(r, 3, 1)[0], 0x11);
    frame_release(&r);
}

TEST(SgiReader, DamagedFramesAreRefusedAtOnceAndLeaveTheRecordEmpty) {
    // Only the header: it promises 16384 x 16384 x 3 = 805,306,368 bytes that the file does not
    // have.
    std::string huge = animtest::sgi_header(false, 16384, 16384, 3);  // 512 bytes
    // A plane is 5 x 3 = 15 bytes, and this one stops after 14.
    std::string short_plane = animtest::sgi_verbatim(picture(5, 3, 3)).substr(0, 512 + 14);
    // Nine scanlines need 36 bytes of offsets, and this table has 35.
    std::string short_table = animtest::sgi_header(true, 5, 3, 3) + std::string(4 * 9 - 1, '\0');
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"header cut short", std::string("\x01\xda\x00\x01\x00\x03\x00", 7)},
        {"16384 x 16384", huge},
        {"4097 wide", animtest::sgi_header(true, 4097, 1, 1) + std::string(64, '\0')},
        {"first plane cut short", short_plane},
        {"offset table cut short", short_table},
    };
    kivtest::TempDir d;
    for (const Case& c : cases) {
        kivtest::write_file(d.file("f"), c.bytes);
        FILE* f = std::fopen(d.file("f").c_str(), "rb");
        FrameRecord r;
        int got = -1;
        // Only the reading is measured, not the writing of the file.
        const kivtest::Cost cost = kivtest::cost_of([&] { got = readsgi(f, &r); });
        std::fclose(f);
        EXPECT_EQ(got, 0) << c.what;
        EXPECT_EQ(r.pixels, nullptr) << c.what;
        EXPECT_EQ(r.width * r.height, 0) << c.what;
        EXPECT_LT(cost.cpu_ms, 50) << c.what;
        // At 6 bytes per pixel the 16384 x 16384 picture would take about 1.6 GB, so the refusal
        // has to come before any such buffer is filled.
        EXPECT_LT(cost.peak_growth_mb, 64) << c.what;
    }
    // A frame cut short after its first plane shows what it holds.
    FrameRecord r = read(animtest::sgi_verbatim(picture(5, 3, 3)).substr(0, 512 + 15 + 2));
    // The 17 data bytes are the whole red plane and two green bytes of the bottom row. Red at x 0
    // of row 2 is 20.
    EXPECT_EQ(px(r, 0, 2)[0], 20);
    // The second green byte, 100 + 21, is the last one in the file.
    EXPECT_EQ(px(r, 1, 2)[1], 121);
    // The third green byte is missing and reads as 0.
    EXPECT_EQ(px(r, 2, 2)[1], 0);
    frame_release(&r);
}

TEST(SgiReader, RunsThatGoOnPastTheirScanlineCostOnlyItsWidth) {
    // 1024 rows of 1024 pixels, every scanline pointing at one endless stream of runs.
    std::string s = animtest::sgi_header(true, 1024, 1024, 1);
    const unsigned long data = 512 + 1024 * 8;
    // All 1024 scanlines share one offset, so the same runs are decoded once per row.
    for (int i = 0; i < 1024; ++i) animtest::put32(s, data);
    s += std::string(1024 * 4, '\0');
    // The stream holds 40000 x 127, about 5 million pixels, yet 9 runs already cover a row of
    // 1024. Following it to the end for each row would mean some 5 billion pixels, far beyond the
    // time limit below.
    for (int i = 0; i < 40000; ++i) s += "\x7f\x21";
    FrameRecord r;
    const kivtest::Cost cost = kivtest::cost_of([&] { r = read(s); });
    EXPECT_EQ(px(r, 1023, 1023)[0], 0x21);
    frame_release(&r);
    EXPECT_LT(cost.cpu_ms, 50);
}

// Gives each test its own directory of frames. The image table is global, so it is emptied before
// and after, or one test's preloaded frames could answer another's loads.
class FrameFiles : public ::testing::Test {
protected:
    void frame(const std::string& name, int w, int h, int z = 3) {
        kivtest::write_file(dir.file(name), animtest::sgi_verbatim(picture(w, h, z)));
    }
    void SetUp() override { clear_image_table(); }
    void TearDown() override { clear_image_table(); }
    AnimState state_for(const std::string& base) {
        // file_name holds the directory and base name only; the number is added when a frame is
        // looked up.
        AnimState s;
        std::snprintf(s.file_name, sizeof s.file_name, "%s", dir.file(base).c_str());
        return s;
    }
    kivtest::TempDir dir;
};

TEST_F(FrameFiles, PlainAndZeroPaddedNumbersAreFoundFromTheStartNumber) {
    EXPECT_EQ(frame_file_name("walk", 105, 0), "walk.105");
    // The last argument is the count of zeros put before the number: two before "0" make "000".
    EXPECT_EQ(frame_file_name("walk", 0, 2), "walk.000");
    // The three files differ in width, so the width read back tells which file was opened.
    frame("walk.1", 2, 2);
    frame("walk.002", 3, 2);
    frame("walk.0003", 4, 2);
    AnimState s = state_for("walk");
    FrameRecord r;
    EXPECT_EQ(frame_load(s.file_name, 0, &r, 0), 0);  // no "walk.0"
    ASSERT_EQ(frame_load(s.file_name, 0, &r, 1), 1);
    EXPECT_EQ(r.width, 2);
    // The number in the file name is the index plus the start number: 2 + 1 finds "walk.0003",
    // which is 4 wide.
    ASSERT_EQ(frame_load(s.file_name, 2, &r, 1), 1);
    EXPECT_EQ(r.width, 4);
    frame_release(&r);
    EXPECT_EQ(check_frame_num(&s, 1), 3);
    // Counting begins at the start number itself, so the missing 0 gives no frames although 1 to 3
    // exist.
    EXPECT_EQ(check_frame_num(&s, 0), 0);
}

TEST_F(FrameFiles, ADamagedFrameCountsAsAMissingOne) {
    frame("run.0", 2, 2);
    frame("run.1", 2, 2);
    kivtest::write_file(dir.file("run.2"), std::string("\x01\xda\x01", 3));
    frame("run.3", 2, 2);
    AnimState s = state_for("run");
    // The count ends at the damaged third frame; the good "run.3" behind it is not reached.
    EXPECT_EQ(check_frame_num(&s, 0), 2);
    kivtest::write_file(dir.file("run.0"), animtest::sgi_header(false, 16384, 16384, 3));
    // The count may have left the old first frame in the table, and the load below must meet the
    // new file.
    clear_image_table();
    FrameRecord r;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(frame_load(s.file_name, 0, &r, 0), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "file name is wrong.\n");
    EXPECT_EQ(r.pixels, nullptr);
    EXPECT_EQ(check_frame_num(&s, 0), 0);
}

TEST_F(FrameFiles, PreloadedUpToExactly1999999Bytes) {
    frame("big.0", 1000, 1000, 1);
    frame("big.1", 999, 1001, 1);  // 1,000,000 + 999,999
    AnimState s = state_for("big");
    EXPECT_EQ(check_frame_num(&s, 0), 2);
    EXPECT_EQ(check_on_memory(), 1);
    FrameRecord work;
    ASSERT_EQ(frame_load(s.file_name, 1, &work, 0), 1);
    EXPECT_TRUE(work.borrowed);
    // A borrowed record points at the table's own pixels instead of a copy, so they must not be
    // freed through it.
    EXPECT_EQ(work.pixels, image_table[1].pixels);

    // One byte more: read from the files again, and the borrowed frame is never freed twice.
    frame("big.1", 1000, 1000, 1);
    // The sum is now 2,000,000, and the recount has to drop the preloaded state of the first one.
    EXPECT_EQ(check_frame_num(&s, 0), 2);
    EXPECT_EQ(check_on_memory(), 0);
    ASSERT_EQ(frame_load(s.file_name, 1, &work, 0), 1);
    // The record now owns its pixels, hence the release at the end.
    EXPECT_FALSE(work.borrowed);
    EXPECT_EQ(work.width, 1000);
    frame_release(&work);
}

TEST(FrameRuns, BottomRowFirstInRunsOfEqualColour) {
    // 3x2: top row red red blue, bottom row green green green.
    uint8_t pixels[6 * 6] = {};
    auto set = [&](int i, uint8_t r, uint8_t g, uint8_t b) {
        pixels[i * 6] = r;
        pixels[i * 6 + 1] = g;
        pixels[i * 6 + 2] = b;
        pixels[i * 6 + 3] = static_cast<uint8_t>(i);  // the fourth byte never splits a run
    };
    set(0, 255, 0, 0);
    set(1, 255, 0, 0);
    set(2, 0, 0, 255);
    for (int i = 3; i < 6; ++i) set(i, 0, 255, 0);
    FrameRecord f;
    f.width = 3;
    f.height = 2;
    f.pixels = pixels;
    // The pixels are a local array, so the record must not count as their owner.
    f.borrowed = true;
    std::vector<std::tuple<int, int, int, uint32_t>> runs;
    // a and b are the first and last column of a run, both included, and row counts from the top.
    // The colour has red in its low byte and blue in its third, so pure blue is 0xFF0000.
    for_each_run(f, [&](int a, int b, int row, uint32_t p) { runs.emplace_back(a, b, row, p); });
    EXPECT_EQ(runs, (std::vector<std::tuple<int, int, int, uint32_t>>{
                        {0, 2, 1, 0x00FF00}, {0, 1, 0, 0x0000FF}, {2, 2, 0, 0xFF0000}}));
}

}  // namespace
