// The image tool's readers of files from its settings directory, chosen when the harness is
// built (KIV_FUZZ_IMGTOOL): 0 its backup file at start-up, 1 bank 1's exchange files as the READ
// menu takes a bank (the input: the character file and the colour file, as parts; colour bank b's
// file is that one with b added to each byte), 2 a converter's raw RGB result, 3 the palette result of
// trvconv; each read into the working image as the tool reads it, and the picture goes on
// through the tool's colour count, the backup's fixed colours through the colour windows. The
// harness fails where the result is not what the file held: a backup taken is written back as
// it was read, a picture or palette taken is compared with the file's bytes (the exchange bank
// for a sample of its pixels), one refused changes nothing, and the colour count is compared with
// a count of its own.
#include <cstring>

#include "common/settings_dir.hpp"
#include "fuzz/file_bytes.hpp"
#include "fuzz/harness.hpp"
#include "imagetool/colour_panels.hpp"
#include "imagetool/colour_stats.hpp"
#include "imagetool/exchange.hpp"
#include "imagetool/filters.hpp"
#include "imagetool/image_view.hpp"
#include "imagetool/imgtool_state.hpp"

namespace {

constexpr size_t kBackup = 3 * kRawRgbBytes + 768 + 4, kCgx = 65539, kCol = 1280;

// The colours of the image in order of first appearance after the key colour (entry 0), as far
// as a 257th: the count the tool's colour count must give, and (`palette`) the same palette.
KIV_UNCHECKED void check_colour_count(const uint8_t* image, int count, bool palette = true) {
    static uint8_t seen[1 << 21];  // a bit per 24-bit colour
    static uint32_t order[257];
    auto rgb = [](const uint8_t* p) { return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]; };
    int n = 0;
    auto add = [&](uint32_t c) {
        if (seen[c >> 3] & (1 << (c & 7))) return;
        seen[c >> 3] = static_cast<uint8_t>(seen[c >> 3] | 1 << (c & 7));
        order[n++] = c;
    };
    add(uint32_t{color_nuki_r_num} << 16 | uint32_t{color_nuki_g_num} << 8 | color_nuki_b_num);
    for (int i = 0; i < kImgPixels && n < 257; ++i) add(rgb(image + 3 * i));
    for (int k = 0; k < n; ++k) seen[order[k] >> 3] = 0;
    if (count != n) fuzz::fail("harness: the colour count is %d where the picture has %d", count, n);
    for (int k = 0; palette && k < n && k < 256; ++k)
        if (rgb(color_work_palette[k]) != order[k])
            fuzz::fail("harness: the counted colour %d is %06x where it is %06x", k, rgb(color_work_palette[k]), order[k]);
}

KIV_UNCHECKED bool all_zero(const uint8_t* p, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (p[i]) return false;
    return true;
}

// The backup as the tool takes it: whole, with a fixed-colour count of 0-256; written back as read.
void backup(const uint8_t* data, size_t size, int read) {
    const int64_t count = size == kBackup ? static_cast<int32_t>(fuzz::Bytes{data, size}.be32(kBackup - 4)) : -1;
    const bool whole = size == kBackup && count >= 0 && count <= 256;
    if (read != whole) fuzz::fail("harness: a backup of %zu bytes and %lld fixed colours is %s", size, static_cast<long long>(count), read ? "taken" : "refused");
    if (!read) {
        if (fix_color_count != 0 || !all_zero(image_work_rgb, kRawRgbBytes)) fuzz::fail("harness: a refused backup changed the state");
        return;
    }
    if (data_save() != 1) fuzz::fail("harness: the backup taken cannot be written back");
    const std::string written = fuzz::file_text(settings_path("img_kiv_backup"));
    if (written.size() != size || std::memcmp(written.data(), data, size) != 0)
        fuzz::fail("harness: the backup written back is not the one read");
}

// The fixed colours as the colour windows take them: shown, passed to the reducer, a whole grid
// of swatches fixed and removed again.
void colour_windows() {
    static CellColours cells;
    colour_cells(cells, fix_color, fix_color_count);
    (void)fixed_reducer_args(255);
    swatches_fix(0, 16, 15);
    fix_swatches_remove(0, 16, 15);
    if (fix_color_count < 0 || fix_color_count > 256) fuzz::fail("harness: %d fixed colours", fix_color_count);
}

// The bank as READ takes it: character k's byte j is the pixel of its place in the four quadrants
// of 256 characters, 16 to a row; a 2- or 4-bit OBJ bank's colour numbers in the palette's upper
// half; each colour component eight times the file's. A sample of the pixels.
KIV_UNCHECKED void check_bank(std::string_view cgx, const std::string* cols) {
    const auto* d = reinterpret_cast<const uint8_t*>(cgx.data());
    const std::string& col = cols[cgx.size() == kCgx ? d[65536] % 4 : 0];
    const bool taken = cgx.size() == kCgx && col.size() == kCol;
    const auto* colours = reinterpret_cast<const uint8_t*>(col.data());
    for (int k = 0; k < 1024; k += 7)
        for (int j = k % 64; j < 64; j += 13) {
            const int q = k / 256, ch = k % 256;
            const int x = 128 * (q % 2) + 8 * (ch % 16) + j % 8, y = 128 * (q / 2) + 8 * (ch / 16) + j / 8;
            const uint8_t* px = image_master_rgb + 3 * (y * kImgSide + x);
            for (int c = 0; c < 3; ++c) {
                int want = 0;
                if (taken) {
                    const int number = d[64 * k + j] | (d[65538] != 2 && d[65537] == 1 ? 0x80 : 0);
                    want = (colours[5 * number + c] * 8) & 255;
                }
                if (px[c] != want)
                    fuzz::fail("harness: character %d byte %d component %d is %d where the bank gives %d", k, j, c, px[c], want);
            }
        }
}

// The palette result as the tool takes it: the picture, each pixel's colour number (its low four
// bits) and its tile's palette (the low three bits of the tile's byte) above them, 128 colours of
// eight times the file's components and the rest black.
KIV_UNCHECKED void check_palette(const uint8_t* data, size_t size, int read) {
    if (read != (size == kPaletteResultBytes)) fuzz::fail("harness: a palette result of %zu bytes is %s", size, read ? "taken" : "refused");
    if (!read) {
        if (!all_zero(image_work_rgb, kRawRgbBytes)) fuzz::fail("harness: a refused palette result changed the picture");
        return;
    }
    if (std::memcmp(image_work_rgb, data, kRawRgbBytes) != 0) fuzz::fail("harness: the picture is not the file's");
    const uint8_t* numbers = data + kRawRgbBytes;
    const uint8_t* tiles = numbers + kImgPixels;
    const uint8_t* colours = tiles + 1024;
    for (int i = 0; i < kImgPixels; i += 37) {
        const int tile = (i / kImgSide / 8) * 32 + (i % kImgSide) / 8;
        if (image_work_palette[i] != ((numbers[i] & 15) | (tiles[tile] & 7) << 4))
            fuzz::fail("harness: pixel %d has colour number %d", i, image_work_palette[i]);
    }
    for (int k = 0; k < 256; ++k)
        for (int c = 0; c < 3; ++c)
            if (color_work_palette[k][c] != (k < 128 ? (colours[3 * k + c] * 8) & 255 : 0))
                fuzz::fail("harness: palette entry %d is not the file's", k);
    if (color_work_palette_count != 128) fuzz::fail("harness: %d palette entries", color_work_palette_count);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    imgtool_state_reset();  // the tool's images and settings as a fresh process has them
    // The settings directory as a fresh start finds it: this input's files alone (a refused
    // backup of an earlier input kept aside as .BAD would be there otherwise).
    fuzz::remove_tree(fuzz::settings_dir());
    const std::string dir = fuzz::settings_dir();
    fuzz::returns([&] {
        int read = 0;
        switch (KIV_FUZZ_IMGTOOL) {
        case 0:
            fuzz::put_file(dir + "img_kiv_backup", data, size);
            read = data_load();
            backup(data, size, read);
            if (read == 1) {
                color_count(image_work_rgb);
                colour_windows();
            }
            break;
        case 1: {
            const std::vector<std::string_view> p = fuzz::parts(data, size, 2);
            fuzz::put_file(exchange_cgx_path(1), p[0]);
            static std::string cols[4];
            for (int bank = 0; bank < 4; ++bank) {
                cols[bank].assign(p[1]);
                for (char& c : cols[bank]) c = static_cast<char>(c + bank);
                fuzz::put_file(exchange_col_path(bank), cols[bank]);
            }
            read_cgx(1);
            check_bank(p[0], cols);
            read = 1;
            break;
        }
        case 2:
            fuzz::put_file(result_file_path(), data, size);
            read = rgb_data_load(result_file_path().c_str(), image_work_rgb);
            if (read != (size >= kRawRgbBytes && size <= kRawRgbBytes + 3))
                fuzz::fail("harness: a picture of %zu bytes is %s", size, read ? "taken" : "refused");
            if (read ? std::memcmp(image_work_rgb, data, kRawRgbBytes) != 0 : !all_zero(image_work_rgb, kRawRgbBytes))
                fuzz::fail("harness: the picture is not the file's");
            break;
        default:
            fuzz::put_file(result_file_path(), data, size);
            read = palette_data_load(result_file_path().c_str(), image_work_rgb);
            check_palette(data, size, read);
            // The count taken with the result, before its palette replaced the counted one.
            if (read == 1) check_colour_count(image_work_rgb, image_work_color_count, false);
            break;
        }
        if (read == 1) check_colour_count(image_work_rgb, color_count(image_work_rgb));
    });
    return 0;
}
