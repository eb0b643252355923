// imgtoraw's own TIFF parser: the program run on the input with an output in the scratch
// directory, its picture buffer fresh for each run as in a new process.
#define main imgtoraw_main
#include "converters/imgtoraw.cpp"
#undef main

#include "fuzz/harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string in = fuzz::scratch_file("in.tif"), out = fuzz::scratch_file("out.rgb"), name = "imgtoraw";
    fuzz::put_picture(in, data, size);
    rgb_data.assign(kRawSize, 0);
    tiffname = "";
    char* argv[] = {name.data(), in.data(), out.data(), nullptr};
    fuzz::returns([&] { imgtoraw_main(3, argv); });
    return 0;
}
