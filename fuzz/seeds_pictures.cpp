// Seeds of the picture readers: the decoders' and readers' test fixtures, the converters' P6
// writer, and the editor's writers of character, screen and colour files.
#include <cstdio>
#include <cstring>

#include "animtool/tests/sgi_fixture.hpp"
#include "converters/imageio/image_readers.hpp"
#include "converters/imageio/tests/pic_mag_fixture.hpp"
#include "converters/quant/quant_state.hpp"
#include "converters/tests/fixtures.hpp"
#include "editor/files/data_files.hpp"
#include "editor/files/tests/pool_helpers.hpp"
#include "fuzz/seeds.hpp"

namespace seeds {

Files pictures_mag() {
    using imageiotest::mag;
    std::string a(5, '\0');
    a[1] = '\x04';
    std::string pixels;
    for (int y = 0; y < 3; ++y)
        for (int x = y ? 8 : 0; x < 104; x += 2) pixels += static_cast<char>(((x + y) % 16) << 4 | ((x + 1 + y) % 16));
    return {mag(0, 3, 100, 2, a, "\x44", pixels, 16),
            mag(0x80, 0, 7, 0, std::string(1, '\x40'), std::string("\x11\x00", 2), "\x0a\x0b\x0c\x0d", 256),
            mag(0, 0, 31, 2, "\x08", "\x44", std::string(28, '\x12'), 16)};
}

Files pictures_pic() { return {imageiotest::pic(15), imageiotest::pic(16)}; }

namespace {
animtest::Planes planes(int w, int h, int z) {
    animtest::Planes p(z, std::vector<std::vector<uint8_t>>(h, std::vector<uint8_t>(w)));
    for (int c = 0; c < z; ++c)
        for (int r = 0; r < h; ++r)
            for (int x = 0; x < w; ++x) p[c][r][x] = static_cast<uint8_t>(40 * c + 10 * r + x);
    return p;
}

convtest::TiffSpec rgb_tiff(bool little, int w, int h) {
    std::string rgb(static_cast<size_t>(w) * h * 3, '\0');
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<char>(i * 5);
    const uint32_t uw = static_cast<uint32_t>(w), uh = static_cast<uint32_t>(h);
    return {little,
            {{256, 3, {uw}}, {257, 3, {uh}}, {258, 3, {8, 8, 8}}, {259, 3, {1}}, {262, 3, {2}},
             {273, 4, {0}}, {277, 3, {3}}, {278, 3, {uh}}, {279, 4, {uw * uh * 3}}},
            rgb};
}

convtest::TiffSpec palette_tiff(bool little, int w, int h) {
    std::string index(static_cast<size_t>(w) * h, '\0');
    for (size_t i = 0; i < index.size(); ++i) index[i] = static_cast<char>(i % 4);
    const uint32_t uw = static_cast<uint32_t>(w), uh = static_cast<uint32_t>(h);
    std::vector<uint32_t> map(768);
    for (size_t i = 0; i < map.size(); ++i) map[i] = static_cast<uint32_t>(i * 85);
    return {little,
            {{256, 3, {uw}}, {257, 3, {uh}}, {258, 3, {8}}, {259, 3, {1}}, {262, 3, {3}},
             {273, 4, {0}}, {277, 3, {1}}, {278, 3, {uh}}, {279, 4, {uw * uh}}, {320, 3, map}},
            index};
}
}  // namespace

Files pictures_sgi() {
    return {animtest::sgi_verbatim(planes(8, 4, 3)), animtest::sgi_rle(planes(8, 4, 3)),
            animtest::sgi_verbatim(planes(5, 3, 1)), animtest::sgi_rle(planes(6, 2, 4))};
}

Files pictures_ppm() {
    Files out;
    for (const auto& [w, h] : {std::pair{4, 8}, std::pair{3, 13}}) {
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
    return out;
}

Files pictures_tiff() {
    return {convtest::make_tiff(rgb_tiff(false, 8, 4)), convtest::make_tiff(palette_tiff(true, 8, 4))};
}

Files converters_imgtoraw() {
    return {convtest::make_tiff(rgb_tiff(false, 16, 8)), convtest::make_tiff(palette_tiff(false, 16, 8)),
            convtest::make_tiff(rgb_tiff(true, 5, 3))};
}

// What imgcopy leaves planetoraw: three channels, verbatim.
Files converters_planetoraw() { return {animtest::sgi_verbatim(planes(8, 4, 3)), animtest::sgi_verbatim(planes(3, 9, 3))}; }

Files converters_imgcopy() { return pictures_sgi(); }
Files anim_frames() { return pictures_sgi(); }

Files pictures_trv_cgx() {
    filetest::fresh_pools();
    filetest::randomise_state(3);
    Files out;
    for (int depth = 0; depth < 3; ++depth) {
        cgbank[0].bitmode = static_cast<uint8_t>(depth);
        const std::string cgx = scratch("T.CGX"), scr = scratch("T.SCR"), col = scratch("T.COL");
        if (cgx_write(cgx.c_str(), 0) != 0 || scr_write(scr.c_str(), 0) != 0 || col_write(col.c_str(), 0) != 0)
            return {};
        out.push_back(std::string(1, static_cast<char>(depth)) + part(slurp(cgx)) + part(slurp(scr)) + slurp(col));
    }
    return out;
}

}  // namespace seeds
