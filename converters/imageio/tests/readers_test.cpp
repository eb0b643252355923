// The SGI, PPM, TIFF and character-file readers, against files made by ImageMagick and libtiff
// and against bytes written by hand; the P6 writer against netpbm.
#include "converters/imageio/tests/bank_fixture.hpp"

#include <vector>

#include "testing/process.hpp"

namespace {

using imageiotest::at;
using imageiotest::Rgb;

// A 7 x 5 picture with a colour of its own at every pixel.
Rgb colour(int x, int y) { return {x * 30 + 5, y * 50 + 3, (x * y * 7) % 256}; }
std::string ppm(int w, int h) {
    std::string s = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c : colour(x, y)) s += static_cast<char>(c);
    return s;
}

class Readers : public imageiotest::Banks {
protected:
    std::string convert(const std::vector<std::string>& args, const std::string& out) {
        kivtest::write_file(dir.file("in.ppm"), ppm(7, 5));
        std::vector<std::string> argv = {"/usr/bin/convert", dir.file("in.ppm")};
        argv.insert(argv.end(), args.begin(), args.end());
        argv.push_back(dir.file(out));
        auto r = kivtest::run(argv);
        EXPECT_EQ(r.status, 0) << r.err;
        return kivtest::read_file(dir.file(out));
    }
    void expect_picture(int w, int h) {
        EXPECT_EQ(xwide, w);
        EXPECT_EQ(ywide, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) EXPECT_EQ(at(0, x, y), colour(x, y)) << x << "," << y;
        EXPECT_EQ(at(0, w, 0), (Rgb{255, 255, 255}));  // beyond the picture the bank stays white
    }
};

TEST_F(Readers, SgiVerbatimAndRunLengthShowUpright) {
    for (const char* compress : {"None", "RLE"}) {
        clear_bank(0);
        std::string bytes = convert({"-compress", compress}, "p.sgi");
        ASSERT_EQ(load("p.sgi", bytes, [](FILE* f) { return readsgi(f, 0); }), 0);
        expect_picture(7, 5);
    }
}

TEST_F(Readers, SgiRunPastItsRowEndsAtThePicturesWidth) {
    // 3 x 1, one channel; its only row a run of 8 grey pixels.
    std::string s("\x01\xda\x01\x01\x00\x02\x00\x03\x00\x01\x00\x01", 12);
    s.resize(512, '\0');
    s += std::string("\x00\x00\x02\x08\x00\x00\x00\x03\x08\x40\x00", 11);
    ASSERT_EQ(load("run.sgi", s, [](FILE* f) { return readsgi(f, 0); }), 0);
    EXPECT_EQ(xwide, 3);
    EXPECT_EQ(at(0, 2, 0), (Rgb{0x40, 0x40, 0x40}));
    EXPECT_EQ(at(0, 3, 0), (Rgb{255, 255, 255}));
}

TEST_F(Readers, SgiRowsThatAllPointAtOneLongRunCostOnlyWhatTheBankShows) {
    // 65535 x 4096, three channels, every row the same 65535 pixels of repeated runs.
    std::string s;
    auto be = [&s](unsigned long v, int bytes) {
        for (int i = bytes - 1; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 255);
    };
    be(474, 2);
    be(0x0101, 2);
    be(3, 2);
    be(65535, 2);
    be(4096, 2);
    be(3, 2);
    s.resize(512, '\0');
    const unsigned long run = 512 + 3 * 4096 * 4;
    for (int i = 0; i < 3 * 4096; ++i) be(run, 4);
    for (int i = 0; i < 65535 / 127 + 1; ++i) s += "\x7f\x40";
    s += '\0';
    int got = -1;
    const kivtest::Cost cost = kivtest::cost_of([&] { got = load("runs.sgi", s, [](FILE* f) { return readsgi(f, 0); }); });
    EXPECT_EQ(got, 0);
    EXPECT_EQ(xwide, 512);
    EXPECT_EQ(at(0, 511, 511), (Rgb{0x40, 0x40, 0x40}));
    EXPECT_LT(cost.cpu_ms, 50);
    EXPECT_LT(cost.peak_growth_mb, 64);
    // A 512-byte header claiming 16384 x 16384, in both storages: read as far as the file goes.
    for (int storage : {0x0001, 0x0101}) {
        s.assign(512, '\0');
        const unsigned char head[12] = {0x01, 0xDA, static_cast<unsigned char>(storage >> 8), 1, 0, 3, 0x40, 0, 0x40, 0, 0, 3};
        s.replace(0, 12, reinterpret_cast<const char*>(head), 12);
        const kivtest::Cost small = kivtest::cost_of([&] { load("frame.sgi", s, [](FILE* f) { return readsgi(f, 0); }); });
        EXPECT_LT(small.cpu_ms, 50) << storage;
        EXPECT_LT(small.peak_growth_mb, 64) << storage;
    }
}

TEST_F(Readers, PpmRowsStopAtAMultipleOfEight) {
    std::string s = "P6\n3 13\n255\n";
    for (int i = 0; i < 3 * 13; ++i) s += {static_cast<char>(i), static_cast<char>(i + 1), static_cast<char>(i + 2)};
    ASSERT_EQ(load("p.ppm", s, [](FILE* f) { return readppm(f, 0); }), 0);
    EXPECT_EQ(xwide, 3);
    EXPECT_EQ(ywide, 8);
    EXPECT_EQ(at(0, 2, 7), (Rgb{23, 24, 25}));
    EXPECT_EQ(at(0, 0, 8), (Rgb{255, 255, 255}));
    // A picture larger than the bank is cut to it.
    clear_bank(0);
    ASSERT_EQ(load("big.ppm", "P6\n600 8\n255\n" + std::string(600 * 8 * 3, '\x11'),
                   [](FILE* f) { return readppm(f, 0); }),
              0);
    EXPECT_EQ(xwide, 512);
    EXPECT_EQ(at(0, 511, 7), (Rgb{17, 17, 17}));
    EXPECT_EQ(at(0, 0, 8), (Rgb{255, 255, 255}));
}

TEST_F(Readers, TiffRgbAndPalettePictures) {
    for (std::vector<std::string> args : {std::vector<std::string>{"-compress", "None"},
                                          std::vector<std::string>{"-compress", "LZW"},
                                          std::vector<std::string>{"-interlace", "Plane", "-compress", "LZW"},
                                          std::vector<std::string>{"-type", "Palette", "-depth", "8"}}) {
        clear_bank(0);
        std::string bytes = convert(args, "p.tif");
        ASSERT_EQ(load("p.tif", bytes, [](FILE* f) { return readtif(f, 0); }), 0) << args[0];
        expect_picture(7, 5);
    }
}

// Written by hand: a 4-bit palette TIFF of `width` x 1 and `samples` samples a pixel, its first
// three pixels 1, 2, 3, its palette of 16 with 8-bit values.
std::string palette4_tiff(unsigned width, unsigned samples) {
    std::string s = "II*";
    s += '\0';
    auto le16 = [&](unsigned v) { s += static_cast<char>(v & 255); s += static_cast<char>(v >> 8); };
    auto le32 = [&](unsigned long v) { le16(v & 0xFFFF); le16(static_cast<unsigned>(v >> 16)); };
    le32(8);
    const int entries = 9;
    le16(entries);
    const unsigned long data = 8 + 2 + entries * 12 + 4, map = data + 2;
    auto tag = [&](unsigned t, unsigned type, unsigned long count, unsigned long value) {
        le16(t); le16(type); le32(count); le32(value);
    };
    tag(256, 3, 1, width);      // width
    tag(257, 3, 1, 1);          // length
    tag(258, 3, 1, 4);          // bits per sample
    tag(259, 3, 1, 1);          // no compression
    tag(262, 3, 1, 3);          // palette
    tag(273, 4, 1, data);       // strip offset
    tag(277, 3, 1, samples);    // samples per pixel
    tag(279, 4, 1, 2);          // strip bytes
    tag(320, 3, 48, map);       // colour map
    le32(0);
    s += '\x12';  // pixels 1, 2
    s += '\x30';  // pixel 3
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 16; ++i) le16(static_cast<unsigned>(i * 10 + c));
    return s;
}

TEST_F(Readers, FourBitPaletteTiffHasTwoPixelsAByte) {
    const std::string s = palette4_tiff(3, 1);
    ASSERT_EQ(load("p4.tif", s, [](FILE* f) { return readtif(f, 0); }), 0);
    EXPECT_EQ(xwide, 3);
    EXPECT_EQ(at(0, 0, 0), (Rgb{10, 11, 12}));
    EXPECT_EQ(at(0, 1, 0), (Rgb{20, 21, 22}));
    EXPECT_EQ(at(0, 2, 0), (Rgb{30, 31, 32}));
}

TEST_F(Readers, TiffThatCannotBeReadEndsTheProgram) {
    std::string grey = convert({"-colorspace", "Gray", "-type", "Grayscale"}, "g.tif");
    EXPECT_EXIT(load("g.tif", grey, [](FILE* f) { return readtif(f, 0); }), ::testing::ExitedWithCode(1),
                "");
    std::snprintf(cfile, sizeof cfile, "%s", dir.file("missing.tif").c_str());
    EXPECT_EXIT(readtif(nullptr, 0), ::testing::ExitedWithCode(1), "");
    // 32769 samples of 65032 pixels would make a 2 GB scanline: refused before it is made.
    const std::string samples = palette4_tiff(65032, 32769);
    EXPECT_EXIT(load("s.tif", samples, [](FILE* f) { return readtif(f, 0); }), ::testing::ExitedWithCode(1), "");
}

// A 4-bit character file whose character 1 has colour 1 at its top-left dot only and colour 2
// along its right column; the rest of the characters are 0.
std::string cgx4() {
    std::string s(0x8500, '\0');
    const int base = 32;      // character 1
    s[base + 0] = '\x80';     // row 0, plane 0: dot 0
    for (int k = 0; k < 8; ++k) s[base + 2 * k + 1] = static_cast<char>(s[base + 2 * k + 1] | 0x01);  // plane 1: dot 7
    return s;
}

TEST_F(Readers, CharacterFilesWithoutScreenAndColoursShowTheBankInGrey) {
    ASSERT_EQ(load("a.CGX", cgx4(), [](FILE* f) { return readcgx(f, 1, 0); }), 0);
    EXPECT_EQ(xwide, 256);
    // Character 1 sits in the second cell of the top-left block; colour n is grey (3n) % 256.
    EXPECT_EQ(at(0, 8, 0), (Rgb{3, 3, 3}));
    EXPECT_EQ(at(0, 15, 3), (Rgb{6, 6, 6}));
    EXPECT_EQ(at(0, 9, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(scr[16], 256);   // the top-right block starts at character 256
    EXPECT_EQ(scr[32 * 16], 512);
    EXPECT_EQ(usep[0], 1);
}

TEST_F(Readers, ScreenWordsFlipAndPickTheSubPalette) {
    std::string screen(2048, '\0');
    auto word = [&](int cell, unsigned w) {
        screen[cell * 2] = static_cast<char>(w & 255);
        screen[cell * 2 + 1] = static_cast<char>(w >> 8);
    };
    word(0, 0x0001);
    word(1, 0x4001);                // mirrored
    word(2, 0x8001);                // upside down
    word(3, 0xC001 | (2 << 10));    // both, sub-palette 2
    std::string colours(512, '\0');
    auto col = [&](int n, int r, int g, int b) {
        unsigned v = r | g << 5 | b << 10;
        colours[n * 2] = static_cast<char>(v & 255);
        colours[n * 2 + 1] = static_cast<char>(v >> 8);
    };
    col(1, 31, 0, 0);
    col(2, 0, 31, 0);
    col(33, 0, 0, 31);
    col(34, 31, 31, 0);
    kivtest::write_file(dir.file("b.SCR"), screen);
    kivtest::write_file(dir.file("b.COL"), colours);
    ASSERT_EQ(load("b.CGX", cgx4(), [](FILE* f) { return readcgx(f, 1, 0); }), 0);
    const Rgb red{248, 0, 0}, green{0, 248, 0}, blue{0, 0, 248}, yellow{248, 248, 0};
    EXPECT_EQ(at(0, 0, 0), red);
    EXPECT_EQ(at(0, 7, 5), green);
    EXPECT_EQ(at(0, 8 + 7, 0), red);   // mirrored: the dot moves to the right
    EXPECT_EQ(at(0, 8 + 0, 5), green);
    EXPECT_EQ(at(0, 16 + 0, 7), red);  // upside down: to the bottom
    EXPECT_EQ(at(0, 24 + 7, 7), blue);
    EXPECT_EQ(at(0, 24 + 0, 2), yellow);
    EXPECT_EQ(usep[2], 1);
    EXPECT_EQ(szcl[33], 31 << 10);
}

TEST_F(Readers, ObjSourceMasksTheFirstColour) {
    ASSERT_EQ(load("c.CGX", cgx4(), [](FILE* f) { return readcgx(f, 1, 0); }), 0);
    std::vector<unsigned char> plane(128 * 128);
    mask = plane.data();
    xdx[0] = ydy[0] = 256;
    readobj();
    EXPECT_EQ(xwide, 128);
    EXPECT_EQ(at(1, 8, 0), at(0, 8, 0));
    EXPECT_EQ(plane[0], 1);      // colour 0 everywhere but in character 1
    EXPECT_EQ(plane[8], 0);      // its colour-1 dot
    EXPECT_EQ(plane[9], 1);
    mask = nullptr;
}

TEST_F(Readers, P6WriterIsReadByNetpbm) {
    std::vector<unsigned char> work = {1, 2, 3, 200, 100, 50};
    msx = work.data();
    xwide = 2;
    ywide = 1;
    FILE* f = std::fopen(dir.file("w.ppm").c_str(), "wb");
    ASSERT_EQ(ppmpress(f), 0);
    std::fclose(f);
    msx = nullptr;
    EXPECT_EQ(kivtest::read_file(dir.file("w.ppm")), std::string("P6\n2 1\n255\n\x01\x02\x03\xc8\x64\x32"));
    auto r = kivtest::run({"pnmfile", dir.file("w.ppm")});
    EXPECT_NE(r.out.find("2 by 1"), std::string::npos) << r.out << r.err;
}

}  // namespace
