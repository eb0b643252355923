// trvconv on a raw RGB work image as the image tool runs it: the input's first byte chooses the
// colour count, the sort and the light options and the palette mode, the rest is the picture. Its
// result is held against what a reduction to those colours must give (reduction_checks.hpp).
#define main trvconv_main
#include "converters/trvconv.cpp"
#undef main

#include <new>

#include "fuzz/harness.hpp"
#include "fuzz/reduction_checks.hpp"

namespace {
// The program's settings and buffers and the colour-reduction core's globals as a fresh process
// has them (the core's own caches are rebuilt by each call that uses them).
void fresh() {
    static const fuzz::FreshGlobals core(xwide, ywide, msx, mask, palet, fz, sc, usep, chist, colors, newcolors,
                                         axisflag, meanmode, maskrgb, bit2flag, h, hr, hg, hb, sqtbl, cell,
                                         ncolors, sortflag, lightflag, palmode, keycolor, keyflag, quiet);
    core.restore();
    std::string().swap(inname);
    std::string().swap(outname);
    std::vector<unsigned char>().swap(input);
    output.~OutFile();
    new (&output) OutFile();
    work_image.assign(kRawSize, 0);
    mask_plane.assign(kPixels, 0);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fresh();
    fuzz::put_file(fuzz::scratch_file("img_kiv_work"), data + 1, size - 1);
    const bool palette = data[0] & 0x80;
    const int colours = palette ? 1 + (data[0] & 7) : 1 + (data[0] & 0x1F) * 8;
    std::vector<std::string> args = {"trvconv", "-q"};
    if (palette) args.push_back("-z1");
    for (const std::string& w : {std::string("-s"), std::to_string((data[0] >> 5) & 1), std::string("-l"),
                                 std::to_string(((data[0] >> 5) & 3) % 3), std::string("-i"), std::string("img_kiv_work"),
                                 std::string("-o"), std::string("img_kiv_work~"), std::string("-p"),
                                 std::to_string(colours), std::string("-u"), std::string("102030")})
        args.push_back(w);
    static const std::string result = fuzz::scratch_file("img_kiv_work~");
    fuzz::put_file(result, nullptr, 0);
    int status = 1;
    fuzz::run_main(trvconv_main, args, "/dev/null", "/dev/null", &status);
    if (status != 0) fuzz::fail("trvconv harness: status %d", status);
    const fuzz::WorkImage in{data + 1, size - 1};
    if (palette)
        fuzz::check_palette_groups(in, colours, result);
    else
        fuzz::check_median_cut(in, colours, result);
    return 0;
}
