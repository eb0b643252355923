// xwdprint against command streams written out by hand for small pages, its options, the
// blocks of a tall page, and the inputs it must refuse.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "testing/process.hpp"

namespace {

// Most significant byte first, the order in which xwdprint_run puts the header words together:
// be32(0x01020304) gives the bytes 01 02 03 04.
std::string be32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// A page image as the printer programs lay it out: width x height pixels in lines of `bpl`.
struct TestPage {
    // Three pixels in a line of four bytes leave one byte of padding per line, which the filter
    // has to read but must not send.
    uint32_t width = 3, height = 2, bpl = 4, ncolors = 2;
    uint32_t depth = 8;
    std::string name = "p";
    // Components whose two bytes differ show which one reaches the palette: 0x1234 must come out
    // as 0x34.
    std::vector<uint16_t> rgb = {0x1234, 0x5656, 0xFFFF, 0x0000, 0x8080, 0x00AB};
    // The 0xEE bytes are the padding; one of them in the output means that whole lines were sent
    // instead of the first `width` bytes. A test that changes the size and expects success must
    // set this too, as bytes() appends it as it is.
    std::string pixels = std::string("\x01\x02\x03\xEE\x04\x05\x06\xEE", 8);
    std::string bytes() const {
        std::string s;
        // Word 0 is the header size: 100 bytes of words, the name and its NUL, so 102 for "p". The
        // filter also looks at words 2, 3, 4, 5, 11, 12 and 19 (format, depth, width, height, bits
        // per pixel, bytes per line and colours).
        const uint32_t words[25] = {static_cast<uint32_t>(101 + name.size()), 7, 2, depth, width,
                                    height, 0, 1, 32, 1, 32, depth, bpl, 3, 0, 0, 0, 8, 256,
                                    ncolors, width, height, 0, 0, 0};
        for (uint32_t w : words) s += be32(w);
        s += name;
        s += '\0';
        for (uint32_t i = 0; i < ncolors; ++i) {
            // A colour entry takes 12 bytes: the pixel number (4), three components (2 each),
            // flags and pad.
            s += be32(i);
            for (int k = 0; k < 3; ++k) {
                // The index wraps, so a page of 256 or 257 colours needs no longer table: entry 2
                // uses components 0 to 2 again.
                uint16_t v = rgb[(3 * i + k) % rgb.size()];
                s += static_cast<char>(v >> 8);
                s += static_cast<char>(v);
            }
            s += '\x07';
            s += '\0';
        }
        return s + pixels;
    }
};

class Xwdprint : public ::testing::Test {
protected:
    kivtest::RunResult run(const std::string& input, std::vector<std::string> args = {}) {
        std::string in = dir_.file("in.xwd");
        kivtest::write_file(in, input);
        args.insert(args.begin(), kivtest::built_program("xwdprint"));
        kivtest::Process::Options opts;
        opts.stdin_file = in;
        return kivtest::run(args, opts);
    }
    kivtest::TempDir dir_;
};

// The literals are split because a hex escape takes in every hex digit after it: "\x1bc1" would be
// read as one escape.
const std::string kHead = "\x1b" "c1" "\x1c" "y,1,8,0,." "\x1c" "e,,.";

TEST_F(Xwdprint, SmallPageByteForByte) {
    // Palette: the low byte of each 16-bit component; rows: the first 3 of every 4 bytes.
    const std::string palette = std::string("\x34\x56\xFF\x00\x80\xAB", 6);
    const std::string rows = std::string("\x01\x02\x03\x04\x05\x06", 6);
    struct Case {
        std::vector<std::string> args;
        std::string v, i, end;
    };
    // Options are examined from last to first, so the one written first decides: -bcut before
    // -bCut ends with a newline. A size outside 1-9 or without digits counts as 1, and still
    // overrides a later one: -bx0 before -bx7 gives 1/1.
    const Case cases[] = {
        {{}, "\x1cv0,,.", "\x1ci3,2,,1/1,1/1,.", "\x1b\\-"},
        {{"-bcut", "-bCut"}, "\x1cv0,,.", "\x1ci3,2,,1/1,1/1,.", "\n"},
        {{"-bCut", "-bcut"}, "\x1cv0,,.", "\x1ci3,2,,1/1,1/1,.", "\x1b\\-"},
        {{"-btv", "-bcr"}, "\x1cv4,,.", "\x1ci3,2,,1/1,1/1,.", "\x1b\\-"},
        {{"-bx12", "-by3", "ignored", "-bn"}, "\x1cv2,,.", "\x1ci3,2,,1/1,3/1,.", "\x1b\\-"},
        {{"-bx0", "-byz", "-bx7"}, "\x1cv0,,.", "\x1ci3,2,,1/1,1/1,.", "\x1b\\-"},
        {{"-bx9", "-bi", "-unknown"}, "\x1cv3,,.", "\x1ci3,2,,9/1,1/1,.", "\x1b\\-"},
    };
    for (const Case& c : cases) {
        auto r = run(TestPage{}.bytes(), c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string expected = kHead + "\x1cq0,0,6." + palette + c.v + c.i + rows + c.end +
                                     "\x1b" "c1";
        EXPECT_EQ(r.out, expected) << (c.args.empty() ? "" : c.args[0]);
    }
}

TEST_F(Xwdprint, TallPageGoesOutInBlocksAndAFullPalette) {
    TestPage page;
    page.width = 1;
    page.bpl = 1;
    page.height = 13000;
    page.ncolors = 256;
    page.pixels.assign(13000, '\x2A');
    auto r = run(page.bytes(), {"-bcut"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string q = "\x1cq0,0,768.";
    const size_t at = r.out.find(q);
    ASSERT_EQ(at, kHead.size());
    // The stream is followed by position from here on, past the 3 * 256 palette bytes, so that any
    // stray byte between commands shows.
    size_t p = at + q.size() + 768;
    const std::string v = "\x1cv0,,.";
    ASSERT_EQ(r.out.substr(p, v.size()), v);
    p += v.size();
    // 13000 rows make two full blocks of 6293 and a rest of 414. Each block repeats the i command
    // with its own row count, while v is sent just once before them.
    for (int rows : {6293, 6293, 414}) {
        const std::string cmd = "\x1ci1," + std::to_string(rows) + ",,1/1,1/1,.";
        ASSERT_EQ(r.out.substr(p, cmd.size()), cmd);
        p += cmd.size();
        ASSERT_EQ(r.out.substr(p, static_cast<size_t>(rows)),
                  std::string(static_cast<size_t>(rows), '\x2A'));
        p += static_cast<size_t>(rows);
    }
    EXPECT_EQ(r.out.substr(p), "\n\x1b" "c1");
}

TEST_F(Xwdprint, BrokenInputEndsWithAMessageAndStatusOne) {
    const std::string good = TestPage{}.bytes();
    // The cuts below count from here. With two colours the reads are 4 bytes (first pixel number),
    // 6 (components), 6 (flags, pad and next pixel number), 6 and 2; each cut ends inside one of
    // them.
    const size_t colours = 100 + 2;  // after the name "p" and its NUL
    struct Case {
        std::string input;
        std::string message;
    };
    TestPage many;
    many.ncolors = 257;
    TestPage wide;
    wide.width = 5;  // longer than a line
    TestPage deep;
    deep.depth = 24;
    const Case cases[] = {
        {good.substr(0, 60), "stdin int data"},
        {good.substr(0, 101), "stdin window name"},
        {good.substr(0, colours + 2), "stdin color data header start"},
        {good.substr(0, colours + 4 + 3), "stdin color data 0"},
        {good.substr(0, colours + 4 + 6 + 4), "stdin color data header 0"},
        {good.substr(0, colours + 4 + 12 + 6 + 1), "stdin color data header end"},
        {good.substr(0, good.size() - 1), "stdin image data"},
        {many.bytes(), "stdin header: more than 256 colours"},
        {wide.bytes(), "stdin header: width or bytes per line out of range"},
        {deep.bytes(), "stdin header: not an 8-bit ZPixmap image"},
        {good.substr(0, 100) + std::string((1 << 20) + 1, 'x'), "stdin header: window name out of range"},
    };
    for (const Case& c : cases) {
        auto r = run(c.input);
        EXPECT_EQ(r.status, 1) << c.message;
        // Only the start is compared, since a failed read adds a colon and its cause.
        EXPECT_EQ(r.err.substr(0, c.message.size()), c.message) << r.err;
        // Nothing goes to the printer before the header and colours are in.
        if (c.message != "stdin image data") {
            EXPECT_EQ(r.out, "") << c.message;
        }
    }
    // A directory or an endless device in place of the page.
    for (auto [input, message] : {std::pair{"/", "stdin int data: Is a directory\n"},
                                  {"/dev/zero", "stdin header: not an 8-bit ZPixmap image\n"}}) {
        // Opening "/" succeeds and the read then fails, so the system's cause is reported.
        // /dev/zero fills the header with zeros, and its format word is then not 2.
        kivtest::Process::Options opts;
        opts.stdin_file = input;
        auto r = kivtest::run({kivtest::built_program("xwdprint")}, opts);
        EXPECT_EQ(r.status, 1) << input;
        EXPECT_EQ(r.err, message);
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
