// Seeds of the picture readers: the decoders' and readers' test fixtures, the converters' P6
// writer, and the editor's writers of character, screen and colour files; each format in every
// form its readers take (storage kinds, channel counts, colour depths, TIFF's photometric
// interpretations, bit depths, plane layouts, compression and strips), and with its sizes at the
// largest the readers take or the bank shows and one past them.
#include <cstdio>
#include <cstring>

#include "animtool/tests/sgi_fixture.hpp"
#include "converters/imageio/image_readers.hpp"
#include "converters/imageio/imageio_state.hpp"
#include "converters/imageio/tests/pic_mag_fixture.hpp"
#include "converters/quant/quant_state.hpp"
#include "converters/tests/fixtures.hpp"
#include "editor/files/data_files.hpp"
#include "editor/files/tests/pool_helpers.hpp"
#include "fuzz/seeds.hpp"

namespace seeds {

namespace {

// A MAG header of the given mode and corners whose streams are empty: the reader sizes the
// picture and finds its streams end at once.
std::string mag_sized(int mode, int x1, int y1) { return imageiotest::mag(mode, 0, x1, y1, "", "", "", 0); }

// A PIC header of the given size and depth followed by one run of new colours.
std::string pic_sized(unsigned w, unsigned h, unsigned depth) {
    imageiotest::Bits b = imageiotest::pic_header(w, h);
    b.bytes[b.bytes.size() - 6] = 0;  // the depth word, after the header's type word
    b.bytes[b.bytes.size() - 5] = static_cast<char>(depth);
    for (int i = 0; i < 4; ++i) {
        b.run(i);
        b.put(0, 1);
        b.put(0x1234u + 999u * i, 15);
        if (depth == 16) b.put(1, 1);
        b.put(0, 1);
    }
    return b.bytes;
}

animtest::Planes planes(int w, int h, int z) {
    animtest::Planes p(z, std::vector<std::vector<uint8_t>>(h, std::vector<uint8_t>(w)));
    for (int c = 0; c < z; ++c)
        for (int r = 0; r < h; ++r)
            for (int x = 0; x < w; ++x) p[c][r][x] = static_cast<uint8_t>(40 * c + 10 * r + x);
    return p;
}

using Tags = std::vector<convtest::TiffEntry>;

// A TIFF's entries with `tag` set (or added in tag order).
Tags with(Tags tags, const convtest::TiffEntry& e) {
    auto at = tags.begin();
    while (at != tags.end() && at->tag < e.tag) ++at;
    if (at != tags.end() && at->tag == e.tag)
        *at = e;
    else
        tags.insert(at, e);
    return tags;
}

std::string tiff(bool little, const Tags& tags, const std::string& pixels) {
    return convtest::make_tiff({little, tags, pixels});
}

std::string bytes_of(size_t n, int step) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * step);
    return s;
}

// A chunky RGB picture of `samples` 8-bit samples a pixel in one strip.
Tags rgb_tags(int w, int h, int samples = 3) {
    const uint32_t uw = static_cast<uint32_t>(w), uh = static_cast<uint32_t>(h), us = static_cast<uint32_t>(samples);
    return {{256, 3, {uw}}, {257, 3, {uh}}, {258, 3, std::vector<uint32_t>(us, 8)}, {259, 3, {1}}, {262, 3, {2}},
            {273, 4, {0}},  {277, 3, {us}}, {278, 3, {uh}}, {279, 4, {uw * uh * us}}};
}

// A palette picture of `bits` a pixel; its map holds 16-bit values, or with `narrow` values below
// 256 (which the readers take as 8-bit colours).
Tags palette_tags(int w, int h, int bits, bool narrow) {
    const uint32_t uw = static_cast<uint32_t>(w), uh = static_cast<uint32_t>(h);
    const uint32_t line = (uw * static_cast<uint32_t>(bits) + 7) / 8;
    std::vector<uint32_t> map(3u << bits);
    for (size_t i = 0; i < map.size(); ++i) map[i] = narrow ? (i * 5) & 255 : static_cast<uint32_t>(i * 85 % 65536);
    return {{256, 3, {uw}}, {257, 3, {uh}}, {258, 3, {static_cast<uint32_t>(bits)}}, {259, 3, {1}}, {262, 3, {3}},
            {273, 4, {0}},  {277, 3, {1}},  {278, 3, {uh}}, {279, 4, {line * uh}}, {320, 3, map}};
}

std::string rgb_tiff(bool little, int w, int h) { return tiff(little, rgb_tags(w, h), bytes_of(size_t(w) * h * 3, 5)); }

std::string palette_tiff(bool little, int w, int h, int bits = 8, bool narrow = false) {
    const size_t line = (static_cast<size_t>(w) * bits + 7) / 8;
    return tiff(little, palette_tags(w, h, bits, narrow), bytes_of(line * h, 7));
}

// The three planes of an 8 x 4 RGB picture stored apart, one strip each.
std::string separate_planes_tiff(bool little) {
    Tags t = with(rgb_tags(8, 4), {284, 3, {2}});
    t = with(t, {273, 4, {0, 32, 64}});
    t = with(t, {279, 4, {32, 32, 32}});
    return tiff(little, t, bytes_of(96, 3));
}

// An 8 x 4 RGB picture in strips of one row.
Tags row_strips_tags() {
    Tags t = with(rgb_tags(8, 4), {278, 3, {1}});
    t = with(t, {273, 4, {0, 24, 48, 72}});
    return with(t, {279, 4, {24, 24, 24, 24}});
}
std::string row_strips_tiff(bool little) { return tiff(little, row_strips_tags(), bytes_of(96, 11)); }

// An 8 x 4 RGB picture of PackBits rows: each a literal run of its 24 bytes.
std::string packbits_tiff() {
    std::string rows;
    for (int y = 0; y < 4; ++y) rows += static_cast<char>(23) + bytes_of(24, 3 + y);
    Tags t = with(rgb_tags(8, 4), {259, 3, {32773}});
    t = with(t, {279, 4, {static_cast<uint32_t>(rows.size())}});
    return tiff(false, t, rows);
}

// A MAG picture of w x h (w a multiple of 8) whose flag lines take every copy value in both
// halves over the rows, so that every copy place is used (those above the first row and left of
// the first column too), with new pixels wherever a half's value is 0.
std::string mag_every_copy(bool colours256, int w, int h) {
    const int group = colours256 ? 4 : 8, positions = w / group;
    imageiotest::Bits a;
    std::string b, pixels;
    std::vector<int> line(positions, 0);
    for (int y = 0; y < h; ++y)
        for (int k = 0; k < positions; ++k) {
            const int value = ((y * positions + k) % 16) << 4 | ((y * 3 + k * 5) % 16);
            a.put(value != line[k], 1);
            if (value != line[k]) b += static_cast<char>(value ^ line[k]);
            line[k] = value;
            for (int half : {value >> 4, value & 15})
                if (half == 0) pixels += {static_cast<char>(y * 37 + k), static_cast<char>(k * 11 + 5)};
        }
    return imageiotest::mag(colours256 ? 0x80 : 0, 0, w - 1, h - 1, a.bytes, b, pixels, colours256 ? 256 : 16);
}

// A MAG picture after a text of `text` bytes (the longest taken, or one more).
std::string mag_text(size_t text) {
    std::string m = imageiotest::mag(0, 3, 100, 2, std::string(5, '\0'), "", std::string(160, '\x21'), 16);
    const size_t end = m.find('\x1a');
    return m.substr(0, 8) + std::string(text, 'c') + m.substr(end);
}

// A PIC picture after a text of `text` bytes, and its first run.
std::string pic_text(size_t text) {
    imageiotest::Bits b = imageiotest::pic_header(8, 2);
    b.bytes.insert(3, std::string(text, 'c'));  // after "PIC"
    b.run(20);
    return b.bytes;
}

// An 8 x 6 PIC whose chains take every code: two columns either way, one left, straight down and
// one right; one chain runs past the right edge, one left of the first column, one below the last
// row; a colour from the cache's head and one from behind it.
std::string pic_every_chain() {
    imageiotest::Bits b = imageiotest::pic_header(8, 6);
    auto colour = [&](unsigned c) {
        b.put(0, 1);
        b.put(c, 15);
    };
    auto cached = [&](unsigned entry) {
        b.put(1, 1);
        b.put(entry, 7);
    };
    auto chain = [&](std::initializer_list<int> moves) {
        b.put(1, 1);
        for (int m : moves) {
            if (m == 2 || m == -2) {
                b.put(0, 2);
                b.put(1, 1);
                b.put(m > 0, 1);
            } else {
                b.put(static_cast<unsigned>(m + 2), 2);
            }
        }
        b.put(0, 2);
        b.put(0, 1);
    };
    b.run(0);
    colour(imageiotest::kRed);
    chain({0, 1, -1, 2, -2});
    b.run(1);
    colour(imageiotest::kBlue);
    chain({-2, -2, -1, -1, 0});
    b.run(0);
    cached(0);
    b.put(0, 1);
    b.run(2);
    cached(1);
    chain({2, 2, 1});
    b.run(6);
    colour(imageiotest::kGreen);
    chain({0, 0, 0, 0, 0, 0, 0});
    b.run(30);
    return b.bytes;
}

// A run-length SGI picture of one channel, w x h, whose rows are the given runs (a count byte
// and its bytes) ending with a count of 0; a row offset of 0xFFFFFFFF where `far` is set.
std::string sgi_runs(int w, const std::vector<std::string>& rows, bool far = false) {
    const int h = static_cast<int>(rows.size());
    std::string s = patched(std::string(512, '\0'), 0, be(474, 2) + be(0x0101, 2) + be(2, 2) + be(w, 2) + be(h, 2) + be(1, 2));
    std::string data;
    const size_t start = 512 + 8 * rows.size();
    for (const std::string& r : rows) {
        s += far && &r == &rows.back() ? be(0xFFFFFFFFu, 4) : be(start + data.size(), 4);
        data += r + std::string(1, '\0');
    }
    for (const std::string& r : rows) s += be(r.size() + 1, 4);
    return s + data;
}

}  // namespace

std::string sgi_picture(bool rle, int w, int h, int z) {
    return rle ? animtest::sgi_rle(planes(w, h, z)) : animtest::sgi_verbatim(planes(w, h, z));
}

std::string sgi_with(std::string sgi, int word, unsigned value) {
    return patched(std::move(sgi), 2 * static_cast<size_t>(word), be(value, 2));
}

Files pictures_mag() {
    using imageiotest::mag;
    std::string a(5, '\0');
    a[1] = '\x04';
    std::string pixels;
    for (int y = 0; y < 3; ++y)
        for (int x = y ? 8 : 0; x < 104; x += 2) pixels += static_cast<char>(((x + y) % 16) << 4 | ((x + 1 + y) % 16));
    // The widest and highest pictures taken and one past (refused), a picture one row and one
    // column past what the bank shows, in both colour modes.
    return {mag(0, 3, 100, 2, a, "\x44", pixels, 16),
            mag(0x80, 0, 7, 0, std::string(1, '\x40'), std::string("\x11\x00", 2), "\x0a\x0b\x0c\x0d", 256),
            mag(0, 0, 31, 2, "\x08", "\x44", std::string(28, '\x12'), 16),
            mag_sized(0, kPictureMaxSide - 1, kPictureMaxSide - 1), mag_sized(0x80, kPictureMaxSide, 0),
            mag_sized(0, 0, kPictureMaxSide), mag_sized(0x80, kBankRowPixels, kBankShownRows),
            mag_sized(0, kBankRowPixels - 1, kBankShownRows - 1),
            // Every copy place in both colour modes; the longest text taken and one more.
            mag_every_copy(false, 64, 20), mag_every_copy(true, 32, 20), mag_text(kPictureMaxText),
            mag_text(kPictureMaxText + 1)};
}

Files pictures_pic() {
    // The fixture's picture in both depths; the widest and highest taken, one past each
    // (refused), no width, and a picture one row and one column past what the bank shows.
    return {imageiotest::pic(15),
            imageiotest::pic(16),
            pic_sized(kPictureMaxSide, 2, 15),
            pic_sized(2, kPictureMaxSide, 16),
            pic_sized(kPictureMaxSide + 1, 2, 15),
            pic_sized(2, kPictureMaxSide + 1, 15),
            pic_sized(0, 2, 15),
            pic_sized(kBankRowPixels + 1, kBankShownRows + 1, 16),
            // Every chain code and the chains' edges; the longest text taken and one more; the
            // longest run taken (24 bits, past the picture's end) and a longer one (the end).
            pic_every_chain(),
            pic_text(size_t(kPictureMaxText)),
            pic_text(size_t(kPictureMaxText) + 1),
            [] {
                imageiotest::Bits b = imageiotest::pic_header(8, 2);
                b.run(0);
                b.put(0, 1);
                b.put(imageiotest::kRed, 15);
                b.put(0, 1);
                b.run((1L << 24) - 2);
                return b.bytes;
            }(),
            [] {
                imageiotest::Bits b = imageiotest::pic_header(8, 2);
                b.put((1u << 24) - 1, 24);
                b.put(0, 8);
                return b.bytes;
            }()};
}

Files pictures_sgi() {
    using animtest::sgi_rle;
    using animtest::sgi_verbatim;
    // Every channel count 1-4 in both storages; two bytes a channel and no channel (refused); a
    // row one column and a picture one row past what the bank shows.
    return {sgi_verbatim(planes(8, 4, 3)),
            sgi_rle(planes(8, 4, 3)),
            sgi_verbatim(planes(5, 3, 1)),
            sgi_rle(planes(6, 2, 4)),
            sgi_verbatim(planes(4, 3, 2)),
            sgi_rle(planes(3, 2, 1)),
            sgi_with(sgi_verbatim(planes(4, 2, 3)), 1, 0x0002),
            sgi_with(sgi_verbatim(planes(4, 2, 1)), 5, 0),
            sgi_verbatim(planes(kBankRowPixels + 1, 1, 1)),
            sgi_verbatim(planes(1, kBankShownRows + 1, 1)),
            // Repeated and copied runs; a row just its width, one whose run passes its width, one
            // cut short by a count of 0, one without its end, and a row offset past the file's end;
            // a run-length picture taller than the bank (its lowest stored rows not shown).
            sgi_runs(6, {"\x06\x40", "\x83\x01\x02\x03\x03\x7f", "\x7f\x55", "\x02\x10", "\x04\x20"}, true),
            sgi_runs(4, {"\x02\x11\x82\x01\x02", "\x84\x01\x02\x03"}).substr(0, 512 + 16 + 6 + 4),
            sgi_runs(2, std::vector<std::string>(kBankShownRows + 2, "\x02\x33"))};
}

Files pictures_ppm() {
    Files out;
    // Heights on both sides of a multiple of 8, and pictures one column and eight rows past
    // what the bank shows.
    for (const auto& [w, h] : {std::pair{4, 8}, std::pair{3, 13}, std::pair{2, 7}, std::pair{kBankRowPixels + 1, 8},
                               std::pair{1, kBankShownRows + 8}, std::pair{0, 8}}) {
        std::vector<unsigned char> image(static_cast<size_t>(w) * h * 3);
        for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<unsigned char>(i * 7);
        msx = image.data();
        xwide = w;
        ywide = h;
        const std::string path = scratch("p.ppm");
        FILE* f = std::fopen(path.c_str(), "wb");
        ppmpress(f);
        std::fclose(f);
        out.push_back(slurp(path));
    }
    msx = nullptr;
    // The largest width read (its digits past 100000 not taken; a width of fewer digits would show
    // its second row), and a wider picture than the bank whose second row is cut at the file's end.
    out.push_back("P6\n1000000 16\n255\n" + bytes_of(3 * 10000 + 3 * kBankRowPixels, 3));
    out.push_back("P6\n700 16\n255\n" + bytes_of(3 * 700 + 30, 5));
    return out;
}

Files pictures_tiff() {
    // RGB and palette pictures of both byte orders; a palette of 4 bits a pixel (two pixels a
    // byte, an odd width) and one whose map holds 8-bit values; separate planes, strips of one
    // row, PackBits rows, an extra sample; what the reader refuses: another photometric
    // interpretation, 16 bits a sample, a palette of 2 bits; a picture one column and one row
    // past what the bank shows.
    return {rgb_tiff(false, 8, 4),
            palette_tiff(true, 8, 4),
            palette_tiff(false, 5, 2, 4),
            palette_tiff(true, 8, 2, 8, true),
            separate_planes_tiff(false),
            row_strips_tiff(true),
            packbits_tiff(),
            tiff(false, rgb_tags(4, 2, 4), bytes_of(32, 9)),
            tiff(true, with(rgb_tags(4, 2), {262, 3, {1}}), bytes_of(24, 9)),
            tiff(false, with(rgb_tags(2, 2), {258, 3, {16, 16, 16}}), bytes_of(24, 9)),
            palette_tiff(false, 8, 2, 2),
            rgb_tiff(false, kBankRowPixels + 1, 1),
            rgb_tiff(true, 1, kBankShownRows + 1)};
}

Files converters_imgtoraw() {
    constexpr int kSide = 256;  // imgtoraw's picture
    // Its parser's forms: both byte orders, RGB and palette pictures with 16-bit and 8-bit maps,
    // strips of one row, a picture one column and one row past its 256; and each refusal: separate
    // planes, compression, 16 bits a sample, no strips, 0 rows a strip, fewer strips than rows,
    // four samples, a map of 257 colours or of 32-bit values.
    std::vector<uint32_t> map257(3 * 257, 7);
    std::vector<uint32_t> map256(3 * 256, 300);
    return {rgb_tiff(false, 16, 8),
            palette_tiff(false, 16, 8),
            rgb_tiff(true, 5, 3),
            palette_tiff(true, 4, 2, 8, true),
            row_strips_tiff(false),
            rgb_tiff(false, kSide + 1, 2),
            rgb_tiff(true, 1, kSide + 1),
            separate_planes_tiff(true),
            packbits_tiff(),
            tiff(false, with(rgb_tags(2, 2), {258, 3, {16, 16, 16}}), bytes_of(24, 9)),
            tiff(false, [] { Tags t = rgb_tags(2, 2); t.erase(t.begin() + 5); return t; }(), bytes_of(12, 9)),
            tiff(true, with(rgb_tags(2, 2), {278, 3, {0}}), bytes_of(12, 9)),
            tiff(false, with(row_strips_tags(), {273, 4, {0, 24, 48}}), bytes_of(96, 11)),
            tiff(false, rgb_tags(2, 2, 4), bytes_of(16, 9)),
            tiff(false, with(palette_tags(2, 2, 8, true), {320, 3, map257}), bytes_of(4, 9)),
            tiff(true, with(palette_tags(2, 2, 8, true), {320, 3, map256}), bytes_of(4, 9)),
            tiff(false, with(palette_tags(2, 2, 8, true), {320, 4, map256}), bytes_of(4, 9))};
}

// What imgcopy leaves planetoraw: three channels, verbatim; a fourth channel, a picture one
// column and one row past its 256, one byte short (also where the byte is past the columns read);
// the storage, depth and channel counts it refuses.
Files converters_planetoraw() {
    using animtest::sgi_verbatim;
    const std::string four = sgi_verbatim(planes(3, 2, 4)), wide = sgi_verbatim(planes(257, 1, 3));
    return {sgi_verbatim(planes(8, 4, 3)),
            sgi_verbatim(planes(3, 9, 3)),
            four,
            wide,
            wide.substr(0, wide.size() - 1),
            sgi_verbatim(planes(1, 257, 3)),
            four.substr(0, 512 + 3 * 3 * 2 - 1),
            animtest::sgi_rle(planes(3, 2, 3)),
            sgi_with(four, 1, 0x0002),
            sgi_verbatim(planes(3, 2, 2))};
}

// imgcopy's reader: the pictures of every channel count and storage, each dimension 1-3 and the
// ones it refuses, a run-length row longer than its picture, a verbatim file one byte short.
Files converters_imgcopy() {
    using animtest::sgi_verbatim;
    Files out = pictures_sgi();
    const std::string grey = sgi_verbatim(planes(4, 2, 1));
    for (unsigned dimension : {0u, 1u, 2u, 4u}) out.push_back(sgi_with(grey, 2, dimension));
    out.push_back(sgi_with(animtest::sgi_rle(planes(5, 2, 3)), 3, 4));
    out.push_back(sgi_with(grey, 1, 0x0201));
    out.push_back(grey.substr(0, grey.size() - 1));
    return out;
}

Files pictures_trv_cgx() {
    filetest::fresh_pools();
    filetest::randomise_state(3);
    Files out;
    for (int depth = 0; depth < 3; ++depth) {
        cgbank[0].bitmode = static_cast<uint8_t>(depth);
        const std::string cgx = scratch("T.CGX"), scr = scratch("T.SCR"), col = scratch("T.COL");
        if (cgx_write(cgx.c_str(), 0) != 0 || scr_write(scr.c_str(), 0) != 0 || col_write(col.c_str(), 0) != 0)
            return {};
        const std::string files = part(slurp(cgx)) + part(slurp(scr)) + slurp(col);
        out.push_back(std::string(1, static_cast<char>(depth)) + files);
        // Without the screen file, without the colour file (bits 2 and 3 of the first byte).
        if (depth == 1) {
            out.push_back(std::string(1, static_cast<char>(depth | 4)) + files);
            out.push_back(std::string(1, static_cast<char>(depth | 8)) + files);
        }
    }
    return out;
}

}  // namespace seeds
