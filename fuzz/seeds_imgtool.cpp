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

Files imgtool_backup() {
    picture();
    if (data_save() != 1) return {};
    return {slurp(settings_path("img_kiv_backup"))};
}

Files imgtool_exchange() {
    picture();
    Files out;
    for (int n : {1, 5}) {
        if (kiv_data_character_rw(n, 1) != 1 || kiv_data_color_rw(n, 1) != 1) return {};
        out.push_back(part(slurp(exchange_cgx_path(n))) + slurp(exchange_col_path(n)));
    }
    return out;
}

Files imgtool_work() {
    picture();
    const std::string path = work_file_path();
    if (rgb_data_save(path.c_str(), image_work_rgb) != 1) return {};
    return {slurp(path), slurp(path).substr(0, kRawRgbBytes)};
}

Files imgtool_palette() {
    imgtool_work();
    const std::string out = scratch("palette~");
    if (trvconv_run({"trvconv", "-q", "-z1", "-s", "0", "-l", "0", "-i", work_file_path(), "-o", out, "-p", "4", "-u", "000000"}) != 0)
        return {};
    return {slurp(out)};
}

// The work file after a byte of the reducers' options. trvconv reads a short file's missing
// pixels as white: its seeds are the picture's first 16 rows, which reduce fast.
Files converters_trvconv() {
    const Files work = imgtool_work();
    const std::string rows = work[0].substr(0, 3 * 256 * 16);
    return {std::string(1, '\x3f') + rows, std::string(1, '\x84') + rows};
}
// How the stand-in converter ends (0 without a result, 1, 127, a signal), then its standard error
// and its standard output as parts.
Files imgtool_converter() {
    auto said = [](char end, const std::string& err, const std::string& out) {
        return std::string(1, end) + part(err) + out;
    };
    return {
        said(1, "palshrink: /home/user/.KIV_QEV/img_kiv_work: No such file or directory\n", ""),
        said(1, "", "trvconv: img_kiv_work: Not a regular file\n"),
        said(1, "", convert_text("EUC-JP", "UTF-8", "読めません: 終わり\n", "?")),
        said(2, " \t\n  not a TIFF file\r\nsecond line\n", "out\n"),
        said(3, "\x80\x80ok " + std::string(300, 'x') + "\n", ""),
        said(0, "unexpected end\n", ""),
    };
}

Files imgtool_palshrink() {
    const Files work = imgtool_work();
    return {std::string(1, '\x0f') + work[1], std::string(1, '\xc3') + work[0]};
}

}  // namespace seeds
