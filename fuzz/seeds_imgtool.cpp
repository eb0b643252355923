// Seeds of the image tool's readers: its own writers of the backup, the exchange files and the
// work file over a picture of gradients, trvconv's palette result of that picture, and the lines
// the converters write when they fail.
#include "common/settings_dir.hpp"
#include "common/text_convert.hpp"
#include "fuzz/seeds.hpp"
#include "imagetool/exchange.hpp"
#include "imagetool/filters.hpp"
#include "imagetool/imgtool_state.hpp"

namespace seeds {

namespace {
// The tool's files go to the settings directory of the seed maker's HOME.
void picture() {
    for (size_t i = 0; i < kRawRgbBytes; ++i) {
        const size_t p = i / 3;
        image_work_rgb[i] = static_cast<uint8_t>(i % 3 == 0 ? p % 256 : i % 3 == 1 ? p / 256 : (p / 37) * 11);
        image_master_rgb[i] = static_cast<uint8_t>(255 - image_work_rgb[i]);
    }
    for (int i = 0; i < 16; ++i) fix_color[i][0] = fix_color[i][1] = fix_color[i][2] = static_cast<uint8_t>(i * 16);
    fix_color_count = 16;
}
}  // namespace

// Each file whole, one byte short and one byte long (the tool takes each only at its size, the
// work file at its size to three bytes more); the backup's fixed-colour count at its least and
// largest, one past it and negative.
Files imgtool_backup() {
    picture();
    if (data_save() != 1) return {};
    const std::string backup = slurp(settings_path("img_kiv_backup"));
    const size_t count = backup.size() - 4;
    return {backup,
            backup.substr(0, backup.size() - 1),
            backup + '\0',
            patched(backup, count, be(0, 4)),
            patched(backup, count, be(256, 4)),
            patched(backup, count, be(257, 4)),
            patched(backup, count, be(0xffffffff, 4))};
}

Files imgtool_exchange() {
    picture();
    // Colour numbers and a palette of their own (the picture has more colours than a bank).
    for (int i = 0; i < kImgPixels; ++i) image_work_palette[i] = static_cast<uint16_t>((i * 7 + i / 256) & 255);
    for (int k = 0; k < 256; ++k) {
        color_work_palette[k][0] = static_cast<uint8_t>(k * 8);
        color_work_palette[k][1] = static_cast<uint8_t>(255 - k);
        color_work_palette[k][2] = static_cast<uint8_t>(k * 3);
    }
    Files out;
    std::string cgx, col;  // the BG bank's
    for (int n : {5, 1}) {
        if (kiv_data_character_rw(n, 1) != 1 || kiv_data_color_rw(n, 1) != 1) return {};
        cgx = slurp(exchange_cgx_path(n));
        col = slurp(exchange_col_path(n));
        out.push_back(part(cgx) + col);
    }
    for (const auto& [c, l] : {std::pair{cgx.substr(1), col}, std::pair{cgx + '\0', col}, std::pair{cgx, col.substr(1)},
                               std::pair{cgx, col + '\0'}})
        out.push_back(part(c) + l);
    // The trailer's forms: each colour bank and one past (taken modulo 4), a 2-bit and a 4-bit
    // OBJ bank (its colours from the upper half), an 8-bit OBJ bank, a half past OBJ; the colour
    // file's components past 5 bits.
    const size_t trailer = 65536;
    for (const char* t : {"\x00\x00\x00", "\x03\x01\x00", "\x04\x01\x01", "\x02\x01\x02", "\x01\x02\x01"})
        out.push_back(part(patched(cgx, trailer, std::string(t, 3))) + col);
    out.push_back(part(patched(cgx, trailer, std::string("\x01\x01\x01", 3))) + std::string(col.size(), '\xff'));
    return out;
}

Files imgtool_work() {
    picture();
    const std::string path = work_file_path();
    if (rgb_data_save(path.c_str(), image_work_rgb) != 1) return {};
    const std::string work = slurp(path);
    // Taken at its size to three bytes more (a converter's line end), refused one byte short or
    // four long.
    return {work, work.substr(0, kRawRgbBytes - 1), work + '\n', work + std::string(3, '\0'), work + std::string(4, '\0')};
}

Files imgtool_palette() {
    imgtool_work();
    const std::string out = scratch("palette~");
    if (trvconv_run({"trvconv", "-q", "-z1", "-s", "0", "-l", "0", "-i", work_file_path(), "-o", out, "-p", "4", "-u", "000000"}) != 0)
        return {};
    const std::string result = slurp(out);
    // Colour numbers, tile palettes and colour components past the bits the tool takes.
    const size_t numbers = kRawRgbBytes, tiles = numbers + 65536, colours = tiles + 1024;
    return {result, result.substr(0, result.size() - 1), result + '\0',
            patched(patched(patched(result, numbers, std::string(65536, '\xf3')), tiles, std::string(1024, '\x0f')), colours,
                    std::string(384, '\xff'))};
}

// The work file after a byte of the reducers' options. trvconv reads a short file's missing
// pixels as white: its seeds are the picture's first 16 rows, which reduce fast; the options at
// the ends of their ranges: one colour and the most (249), a palette of one sub-palette colour
// and of the most (8), each sort and light.
Files converters_trvconv() {
    const Files work = imgtool_work();
    const std::string rows = work[0].substr(0, 3 * 256 * 16);
    Files out;
    for (char options : {'\x3f', '\x84', '\x00', '\x1f', '\x80', '\x87', '\x60', '\xe7'}) out.push_back(options + rows);
    // The harness's key colour (10 20 30): a tile all of it, one half of it, and one of colours
    // that differ from it in one component only; and the whole picture with a byte more than read.
    std::string keyed = rows;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 24; ++x) {
            const size_t at = 3 * (256 * size_t(y) + size_t(x));
            if (x < 8 || (x < 16 && (x + y) % 2)) keyed.replace(at, 3, "\x10\x20\x30");
            if (x >= 16) keyed.replace(at, 3, x % 3 == 0 ? "\x10\x20\x31" : x % 3 == 1 ? "\x10\x21\x30" : "\x11\x20\x30");
        }
    for (char options : {'\x3f', '\x87', '\x80'}) out.push_back(options + keyed);
    out.push_back('\x87' + work[1] + '\x01');
    return out;
}
// How the stand-in converter ends (0 without a result, 1, 127, a signal), then its standard error
// and its standard output as parts; lines at the length the message window takes and one past,
// cut in a character and within the bytes kept of a stream, and past them.
Files imgtool_converter() {
    auto said = [](char end, const std::string& err, const std::string& out) {
        return std::string(1, end) + part(err) + out;
    };
    constexpr size_t kKept = 4096, kLine = 180;  // the bytes kept of a stream, of its line shown
    const std::string wide = convert_text("EUC-JP", "UTF-8", "\xe8\xaa\xad", "?");
    return {
        said(1, "palshrink: /home/user/.KIV_QEV/img_kiv_work: No such file or directory\n", ""),
        said(1, "", "trvconv: img_kiv_work: Not a regular file\n"),
        said(1, "", convert_text("EUC-JP", "UTF-8", "\xe8\xaa\xad\xe3\x82\x81\xe3\x81\xbe\xe3\x81\x9b\xe3\x82\x93: \xe7\xb5\x82\xe3\x82\x8f\xe3\x82\x8a\n", "?")),
        said(2, " \t\n  not a TIFF file\r\nsecond line\n", "out\n"),
        said(3, "\x80\x80ok " + std::string(300, 'x') + "\n", ""),
        said(0, "unexpected end\n", ""),
        said(1, std::string(kLine, 'a') + "\n" + std::string(kLine + 1, 'b') + "\n", ""),
        said(1, std::string(kLine - 1, 'c') + wide + "\n", ""),
        said(1, std::string(kKept - 1, ' ') + "d\n", std::string(kKept + 1, 'o')),
        said(1, std::string(kKept, '\n') + "e\n", ""),
        // Control characters at the ends of their range and the first past it, as blanks or kept.
        said(1, "\x1f\x01" "f\x1fg\x7fh\x20i\x7e\n", ""),
    };
}

// palshrink after a byte of its options: one colour and the most (253), no fixed colours and
// the most (9).
Files imgtool_palshrink() {
    const Files work = imgtool_work();
    return {std::string(1, '\x0f') + work[0], std::string(1, '\xc3') + work[0], std::string(1, '\x00') + work[0],
            std::string(1, '\xff') + work[0]};
}

}  // namespace seeds
