// trvconv on a raw RGB work image as the image tool runs it: the input's first byte chooses the
// colour count, the sort and the light options and the palette mode, the rest is the picture.
#define main trvconv_main
#include "converters/trvconv.cpp"
#undef main

#include "fuzz/harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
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
    fuzz::run_main(trvconv_main, args);
    return 0;
}
